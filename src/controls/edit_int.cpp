/*
 * Keeps the box's 32-bit value in step with its text. Each text change passes through
 * OnTextChanged, which either takes typed text (updating the value and accepted_) or puts back
 * accepted_ and reports the refusal. Text the program sets goes through Rewrite, whose flag makes
 * the handler take it unchecked without touching the value. Keys are filtered before they reach
 * the text, and leaving the box clears a lone minus.
 */
#include "controls/edit_int.h"

#include <QKeyEvent>
#include <algorithm>

#include "controls/entry_control.h"
#include "controls/key_filter.h"
#include "platform/user_dialogs.h"
#include "records/amount_text.h"

namespace kestrana {

TEditInt::TEditInt(UserDialogs& dialogs, QWidget* parent) : QLineEdit(parent), dialogs_(dialogs) {
    connect(this, &QLineEdit::textChanged, this, &TEditInt::OnTextChanged);
}

// The value is set before the text so that listeners of changed(), which fires inside setText,
// already see it.
void TEditInt::SetValue(int32_t n) {
    value_ = n;
    Rewrite(QString::fromStdString(FormatIntegerBlankZero(n)));
}

// Unlike SetValue, a held 0 shows as "0", and a fraction is cut toward zero: 2.7 gives 2 and the
// text "2".
void TEditInt::ShowNumber(std::optional<double> value) {
    value_ = value ? static_cast<int32_t>(*value) : 0;
    Rewrite(value ? QString::number(value_) : QString());
}

void TEditInt::Rewrite(const QString& text) {
    // textChanged fires inside setText, so the flag covers exactly the handler call this text
    // causes.
    settingValue_ = true;
    setText(text);
    settingValue_ = false;
}

void TEditInt::OnTextChanged(const QString& text) {
    if (!settingValue_) {
        const std::string typed = text.toStdString();
        const std::optional<int64_t> v = WholeInProgressValue(typed);
        std::string refusal;
        // Besides the text not being a whole number, a number out of range is refused only when it
        // grows: with 12345 held and a maximum of 999, erasing the last digit takes 1234, but then
        // typing a 9 to make 12349 is refused.
        if (!v || !IsWholeInProgress(typed, range_)) refusal = NotAWholeNumberMessage(title_, typed);
        // Beyond the range it is refused as it grows; a number out of it
        // that came from elsewhere may still be typed down.
        else if ((*v < range_.min || *v > range_.max) && std::llabs(*v) > std::llabs(int64_t{value_}))
            refusal = WholeRangeMessage(title_, range_);
        if (!refusal.empty()) {
            // Moves the cursor back by what the refused text added: "12" pasted into to "12999"
            // leaves it at 5, and 5 − 3 puts it at 2. The clamp bounds it when the refused text
            // was shorter.
            const int cursor = std::clamp(cursorPosition() - int(text.size() - accepted_.size()), 0,
                                          int(accepted_.size()));
            Rewrite(accepted_);
            setCursorPosition(cursor);
            dialogs_.ShowError(refusal);
            return;
        }
        // The 64-bit reading is clamped before narrowing, so 3000000000 holds as 2147483647.
        value_ = static_cast<int32_t>(std::clamp<int64_t>(*v, INT32_MIN, INT32_MAX));
    }
    // Program text reaches here too, so a later refusal returns to whatever was last set or typed.
    accepted_ = text;
    emit changed();
}

void TEditInt::keyPressEvent(QKeyEvent* event) {
    TypeIntoNumberBox(
        event, isReadOnly(), [this](const QString& typed) { return KeepWholeKeys(*this, typed, range_); },
        [this](QKeyEvent* key) { QLineEdit::keyPressEvent(key); });
}

void TEditInt::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!focus_.Leaving(event)) return;
    // A lone "-" is no number: the box is left empty, as its value says.
    if (text() == QLatin1String("-")) Rewrite(QString());
    emit exited();
}

}  // namespace kestrana
