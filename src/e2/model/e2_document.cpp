/*
 * Keeps one value and one lock flag per control of an E2 form, by the control's place. The
 * constructor looks up each table-1 row field and the mode button once, and throws logic_error if
 * the form lacks any. It also starts locked exactly the numeric controls the form disables. Every
 * setter compares before writing and calls the listener only on a real change, so each Value, Lock
 * or Mode change is reported once. SetValue and the shown-text pair handle the rules for rounding,
 * truncating and empty boxes.
 */
#include "e2/model/e2_document.h"

#include <algorithm>
#include <stdexcept>

#include "records/amount_text.h"
#include "records/cp1253.h"

namespace kestrana {

// The order must match E2RowField, because the constructor pairs each field number with the name
// at that index.
const std::array<const char*, kE2RowFieldCount> kE2RowColumns = {
    "edTopos", "edPlace",      "edInUse",   "edSurfa",   "edEName",     "edAFM",    "edDate1",
    "edDate2", "edMonths",     "edEnoikio", "edSinid",   "edKat",       "edGr",     "edGi",
    "edLi",    "edParoxesDEH", "edThesiID", "edXrisiID", "edEidosMist", "edArMist",
};

E2Document::E2Document(const E2Form& form)
    : form_(&form), values_(static_cast<size_t>(form.Count())), locked_(static_cast<size_t>(form.Count())) {
    for (int i = 0; i < form.Count(); ++i) {
        const E2Control& c = form.At(i);
        // The initial lock holds only for numeric controls the form disables; text boxes start
        // unlocked.
        locked_[static_cast<size_t>(i)] = c.IsNumeric() && !c.enabled;
    }
    rowBoxes_.resize(kE2Table1Rows);
    for (int row = 1; row <= kE2Table1Rows; ++row)
        for (int f = 0; f < kE2RowFieldCount; ++f) {
            // Rows are 1-based in the form, and they are stored at row - 1 to match RowBox.
            const int i = form.IndexOf(kE2RowColumns[static_cast<size_t>(f)], row);
            if (i < 0) throw std::logic_error(std::string("E2 form without ") + kE2RowColumns[static_cast<size_t>(f)]);
            rowBoxes_[static_cast<size_t>(row - 1)][static_cast<size_t>(f)] = static_cast<size_t>(i);
        }
    const int mode = form.IndexOf("sbCalcOff");
    if (mode < 0) throw std::logic_error("E2 form without sbCalcOff");
    modeButton_ = static_cast<size_t>(mode);
}

std::string E2Document::Text(std::string_view name) const {
    const int i = IndexOf(name);
    return i < 0 ? std::string() : values_[static_cast<size_t>(i)].text;
}

double E2Document::Amount(std::string_view name) const {
    const int i = IndexOf(name);
    return i < 0 ? 0 : Amount(static_cast<size_t>(i));
}

void E2Document::Changed(size_t i, Change what) {
    if (listener_) listener_(i, what);
}

void E2Document::SetText(size_t i, std::string_view text) {
    // A negative maxLength is treated as 0, so such a box always holds empty text.
    const std::string_view cut = Utf8Prefix(text, static_cast<size_t>(std::max(0, Control(i).maxLength)));
    if (values_[i].text == cut) return;
    values_[i].text = std::string(cut);
    Changed(i, Change::Value);
}

void E2Document::SetNumber(size_t i, std::optional<double> value) {
    if (values_[i].number == value) return;
    values_[i].number = value;
    Changed(i, Change::Value);
}

void E2Document::SetText(std::string_view name, std::string_view text) {
    if (const int i = IndexOf(name); i >= 0) SetText(static_cast<size_t>(i), text);
}

void E2Document::SetValue(size_t i, double value) {
    // Zero is never stored: it becomes the empty number, as ShownText then shows "".
    if (value == 0) return SetNumber(i, std::nullopt);
    SetNumber(i, Control(i).kind == E2ControlKind::Real ? RoundAmountToCents(value) : value);
}

std::string E2Document::ShownText(size_t i) const {
    const E2Value& v = values_[i];
    switch (Control(i).kind) {
        case E2ControlKind::Real: return v.number ? FormatAmount(*v.number) : "";
        // A whole-number box shows its value truncated toward zero through the long long cast.
        case E2ControlKind::Int: return v.number ? std::to_string(static_cast<long long>(*v.number)) : "";
        default: return v.text;
    }
}

void E2Document::SetShownText(size_t i, std::string_view text) {
    switch (Control(i).kind) {
        case E2ControlKind::Real: {
            // Text that does not read as an amount or integer leaves the box empty rather than
            // keeping the old value.
            const auto v = text.empty() ? std::nullopt : ReadAmountOnLeave(text);
            return SetNumber(i, v);
        }
        case E2ControlKind::Int: {
            const auto v = text.empty() ? std::nullopt : ParseInteger(text);
            return SetNumber(i, v ? std::optional<double>(*v) : std::nullopt);
        }
        default: return SetText(i, text);
    }
}

void E2Document::SetAutoCalc(bool on) {
    if (autoCalc_ == on) return;
    autoCalc_ = on;
    // A mode change is reported with the mode button's place, which the constructor checked
    // exists.
    Changed(modeButton_, Change::Mode);
}

void E2Document::SetLocked(size_t i, bool locked) {
    if (locked_[i] == locked) return;
    locked_[i] = locked;
    Changed(i, Change::Lock);
}

void E2Document::Clear() {
    for (size_t i = 0; i < values_.size(); ++i) {
        // Boxes that are already empty are skipped, so the listener hears only about boxes that
        // really changed.
        if (values_[i] == E2Value{}) continue;
        values_[i] = E2Value{};
        Changed(i, Change::Value);
    }
}

}  // namespace kestrana
