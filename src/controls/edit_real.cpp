#include "controls/edit_real.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "controls/entry_control.h"
#include "controls/fit_text.h"
#include "controls/key_filter.h"
#include "platform/user_dialogs.h"
#include "records/amount_text.h"
#include "records/entry_checks.h"

namespace kestrana {

namespace {

constexpr QChar kDecimal = QLatin1Char(',');
constexpr QChar kThousands = QLatin1Char('.');

}  // namespace

TEditReal::TEditReal(UserDialogs& dialogs, QWidget* parent) : QLineEdit(parent), dialogs_(dialogs) {
    SetAlignment(Qt::AlignRight);
    connect(this, &QLineEdit::textChanged, this, &TEditReal::OnTextChanged);
}

void TEditReal::SetAlignment(Qt::Alignment horizontal) {
    setAlignment((alignment() & ~Qt::AlignHorizontal_Mask) | (horizontal & Qt::AlignHorizontal_Mask));
}

void TEditReal::SetValue(double x) {
    const std::string text = x == 0 ? std::string() : FormatAmount(x);
    // Value is set here, not re-read by the change handler, so that whoever
    // listens to changed() already sees it.
    value_ = x == 0 ? 0.0 : RoundAmountToCents(x);
    rewriting_ = true;
    setText(QString::fromStdString(text));
    rewriting_ = false;
}

void TEditReal::ShowNumber(std::optional<double> value) {
    value_ = value.value_or(0);
    rewriting_ = true;
    setText(value ? QString::fromStdString(FormatAmount(*value)) : QString());
    rewriting_ = false;
}

void TEditReal::Rewrite(const QString& text) {
    rewriting_ = true;
    setText(text);
    rewriting_ = false;
}

void TEditReal::Refuse(const QString& refused, const std::string& message) {
    // The cursor stays where the refused keys would have left off.
    const int cursor = std::clamp(cursorPosition() - int(refused.size() - accepted_.size()), 0, int(accepted_.size()));
    Rewrite(accepted_);
    setCursorPosition(cursor);
    FitText();
    dialogs_.ShowError(message);
}

void TEditReal::OnTextChanged(const QString& text) {
    if (!rewriting_) {
        const std::string typed = text.toStdString();
        const std::optional<double> v = AmountInProgressValue(typed);
        if (!v) return Refuse(text, NotAnAmountMessage(title_, typed));
        // An amount the file cannot hold is refused as it grows; one read
        // from an older file may still be typed down.
        if (!FitsDeclarationFile(*v) && std::fabs(*v) > std::fabs(value_))
            return Refuse(text, AmountRangeMessage(title_));
        value_ = *v;
    }
    accepted_ = text;
    FitText();
    emit changed();
}

void TEditReal::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    FitText();
}

void TEditReal::FitText() {
    if (!fontCaptured_) {
        designedFont_ = font();
        fontCaptured_ = true;
    }
    const int room = contentsRect().width() - 6;
    if (room <= 0) return;
    const QFont f = FontToFit(designedFont_, text(), room);
    if (f != font()) setFont(f);
}

void TEditReal::keyPressEvent(QKeyEvent* event) {
    static_assert(kDecimal == QLatin1Char(','), "the narrowed comma types as the comma key");
    TypeIntoNumberBox(
        event, isReadOnly(), [this](const QString& typed) { return KeepAmountKeys(*this, typed); },
        [this](QKeyEvent* key) { QLineEdit::keyPressEvent(key); });
}

void TEditReal::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!focus_.Entering(event)) return;
    // The user overtypes a plain number: no thousands dots while editing.
    QString plain = text();
    plain.remove(kThousands);
    if (plain != text()) Rewrite(plain);
    selectAll();
}

void TEditReal::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!focus_.Leaving(event)) return;
    // What the box holds, written as an amount: a text without a digit ("-",
    // ",") is no amount and leaves the box empty.
    const std::optional<double> v = AmountInProgressValue(text().toStdString());
    bool digits = false;
    for (QChar c : text()) digits = digits || c.isDigit();
    if (!digits) {
        value_ = 0;
        if (!text().isEmpty()) Rewrite(QString());
    } else if (v) {
        value_ = *v;
        Rewrite(QString::fromStdString(FormatAmount(*v)));
    }
    emit exited();
}

}  // namespace kestrana
