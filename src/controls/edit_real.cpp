#include "controls/edit_real.h"

#include <QKeyEvent>

#include "platform/user_dialogs.h"
#include "records/amount_text.h"
#include "controls/entry_control.h"
#include "controls/key_filter.h"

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

// The significant digits of the number the text reads as (from the first
// digit that is not 0 to the last one that is not): what a double holds
// exactly is 15 of them. "999999999999999,00" has 15.
static int SignificantDigits(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    const int comma = text.indexOf(kDecimal);
    if (comma >= 0) {
        // Zeros closing the decimals add nothing to the number.
        int keep = digits.size();
        int decimals = 0;
        for (int i = comma + 1; i < text.size(); ++i)
            if (text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++decimals;
        while (decimals > 0 && keep > 0 && digits[keep - 1] == QLatin1Char('0')) {
            --keep;
            --decimals;
        }
        digits.truncate(keep);
    }
    int first = 0;
    while (first < digits.size() && digits[first] == QLatin1Char('0')) ++first;
    return digits.size() - first;
}

void TEditReal::OnTextChanged(const QString& text) {
    if (!rewriting_) {
        if (SignificantDigits(text) > kMaxAmountDigits) {
            // Refused as typed: the box keeps what it had.
            dialogs_.ShowError(kTooManyDigitsMessage);
            rewriting_ = true;
            setText(accepted_);
            rewriting_ = false;
            FitText();
            return;
        }
        value_ = 0;
        if (auto v = ParseAmount(text.toStdString()))
            value_ = *v;
        else
            ReportConversionError(text);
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
    QFont f = designedFont_;
    while (QFontMetrics(f).horizontalAdvance(text()) > room) {
        if (f.pixelSize() > 6) f.setPixelSize(f.pixelSize() - 1);
        else if (f.pointSizeF() > 4.5) f.setPointSizeF(f.pointSizeF() - 0.5);
        else break;
    }
    if (f != font()) setFont(f);
}

void TEditReal::ReportConversionError(const QString& text) {
    dialogs_.ShowError(FloatConversionError(text.toStdString()));
}

void TEditReal::keyPressEvent(QKeyEvent* event) {
    static_assert(kDecimal == QLatin1Char(','), "the narrowed comma types as the comma key");
    TypeIntoNumberBox(
        event, isReadOnly(),
        [this](const QString& typed) {
            // A comma outside the selection stays; one inside it is being overtyped.
            QString kept = text();
            if (hasSelectedText()) kept.remove(selectionStart(), selectedText().size());
            bool hasDecimal = kept.contains(kDecimal);
            QString accepted;
            for (QChar c : typed) {
                if (c == kThousands) c = kDecimal;
                if (c == kDecimal) {
                    if (hasDecimal) continue;
                    hasDecimal = true;
                } else if (c != QLatin1Char('-') && (c < QLatin1Char('0') || c > QLatin1Char('9'))) {
                    continue;
                }
                accepted += c;
            }
            return accepted;
        },
        [this](QKeyEvent* key) { QLineEdit::keyPressEvent(key); });
}

void TEditReal::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!focus_.Entering(event)) return;
    // The user overtypes a plain number: no thousands dots while editing.
    QString plain = text();
    plain.remove(kThousands);
    if (plain != text()) setText(plain);
    selectAll();
}

void TEditReal::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!focus_.Leaving(event)) return;
    const QString current = text();
    if (current.isEmpty()) {
        value_ = 0;
        emit exited();
        return;
    }
    auto v = ReadAmountOnLeave(current.toStdString());
    if (!v) {
        ReportConversionError(current);  // Value keeps what it had
        return;
    }
    // The text shows two decimals, Value keeps every digit read.
    value_ = *v;
    rewriting_ = true;
    setText(QString::fromStdString(FormatAmount(*v)));
    rewriting_ = false;
    emit exited();
}

}  // namespace kestrana
