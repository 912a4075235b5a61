/*
 * Keeps one value per form control in a vector that runs parallel to the form's control table.
 * Every write goes through the index setters, which compare before storing, so the listener hears
 * only real changes. The name accessors resolve names through the form's IndexOf and do nothing
 * for a name the form lacks. The code helpers choose among a code's boxes as the form lists them:
 * the first numeric box or the first tick box for writing, and the last box for reading.
 */
#include "e1/model/e1_document.h"

#include <algorithm>
#include <cctype>

#include "records/amount_text.h"
#include "records/cp1253.h"

namespace kestrana {

// values_ gets one entry per control, so every place the form hands out is a valid index here;
// only a pointer to the form is kept, so the form must outlive the document.
E1Document::E1Document(const FormModel& form) : form_(&form), values_(form.Controls().size()) {}

int E1Document::IndexOf(std::string_view name) const { return form_->IndexOf(name); }

std::string E1Document::Text(std::string_view name) const {
    const int i = IndexOf(name);
    return i < 0 ? std::string() : values_[i].text;
}

std::optional<double> E1Document::Number(std::string_view name) const {
    const int i = IndexOf(name);
    return i < 0 ? std::nullopt : values_[i].number;
}

bool E1Document::Checked(std::string_view name) const {
    const int i = IndexOf(name);
    return i >= 0 && values_[i].checked;
}

void E1Document::Changed(size_t i) {
    if (listener_) listener_(i);
}

void E1Document::SetText(size_t i, std::string_view text) {
    // The limit is applied before the comparison, so a text that differs from the stored one only
    // past the typing limit counts as unchanged and the listener is not called; a negative
    // maxLength is clamped to 0 first.
    const std::string_view cut = Utf8Prefix(text, static_cast<size_t>(std::max(0, Control(i).maxLength)));
    if (values_[i].text == cut) return;
    values_[i].text = std::string(cut);
    Changed(i);
}

void E1Document::SetNumber(size_t i, std::optional<double> value) {
    if (values_[i].number == value) return;
    values_[i].number = value;
    Changed(i);
}

void E1Document::SetChecked(size_t i, bool on) {
    if (values_[i].checked == on) return;
    values_[i].checked = on;
    Changed(i);
}

void E1Document::SetText(std::string_view name, std::string_view text) {
    if (const int i = IndexOf(name); i >= 0) SetText(static_cast<size_t>(i), text);
}

void E1Document::SetNumber(std::string_view name, std::optional<double> value) {
    if (const int i = IndexOf(name); i >= 0) SetNumber(static_cast<size_t>(i), value);
}

void E1Document::SetChecked(std::string_view name, bool on) {
    if (const int i = IndexOf(name); i >= 0) SetChecked(static_cast<size_t>(i), on);
}

void E1Document::SetAmount(size_t i, double value) {
    // Zero is stored as no value at all, so Number() of that box returns nullopt and the box reads
    // empty; any other amount is stored as its rounded-to-cents value.
    SetNumber(i, value == 0 ? std::nullopt : std::optional<double>(RoundAmountToCents(value)));
}

void E1Document::SetWhole(size_t i, int32_t value) {
    // As with amounts, a zero whole number is stored empty rather than as 0.
    SetNumber(i, value == 0 ? std::nullopt : std::optional<double>(value));
}

const std::vector<size_t>& E1Document::BoxesOfCode(int code) const { return form_->BoxesOfCode(code); }

// A code's boxes come in component order, so of two numeric boxes the earlier one is the one
// written.
int E1Document::NumericBox(int code) const {
    for (size_t i : BoxesOfCode(code))
        if (Control(i).IsNumeric()) return static_cast<int>(i);
    return -1;
}

int E1Document::TickBox(int code) const {
    for (size_t i : BoxesOfCode(code))
        if (Control(i).kind == ControlKind::Check) return static_cast<int>(i);
    return -1;
}

void E1Document::SetCodeNumber(int code, double value) {
    const int i = NumericBox(code);
    if (i < 0) return;
    // A value that RoundToInt32 cannot fit yields no number, which value_or turns into 0, and
    // SetWhole then leaves the box empty.
    if (Control(i).kind == ControlKind::Real) SetAmount(i, value);
    else SetWhole(i, RoundToInt32(value).value_or(0));
}

double E1Document::CodeValue(int code) const {
    const std::vector<size_t>& boxes = BoxesOfCode(code);
    if (boxes.empty()) return 0;
    const size_t last = boxes.back();
    // The last box decides: for 205 (postal code, then tick) CodeValue reads the tick and gives 1
    // or 0, never the postal code.
    if (Control(last).kind == ControlKind::Check) return values_[last].checked ? 1 : 0;
    return values_[last].number.value_or(0);
}

void E1Document::Clear() {
    for (size_t i = 0; i < values_.size(); ++i) {
        // Boxes that are already empty are skipped, so Clear notifies only the controls that
        // actually held something.
        if (values_[i] == FieldValue{}) continue;
        values_[i] = FieldValue{};
        Changed(i);
    }
    // The extra codes have no control place, so clearing them sends no notification.
    extraCodes.clear();
}

}  // namespace kestrana
