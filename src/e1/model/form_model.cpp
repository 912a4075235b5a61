/*
 * Turns the controls and labels that the page builders emit into the lookup table for the E1 form.
 * The constructor takes both lists and builds two indexes over the controls: a lower-cased name
 * map, and a list of control positions for each code. Lookups by name, code or page read only
 * these members. The free functions convert between code numbers and the six-letter box names.
 * Build runs the four form pages and then the special-cases page through one builder, and
 * E1FormModel keeps one model per edition.
 */
#include "e1/model/form_model.h"

#include <cctype>
#include <cstdio>

#include "e1/model/form_builder.h"
#include "editions/edition.h"
#include "records/ascii_case.h"
#include "records/built_once.h"
#include "records/form_table.h"

namespace kestrana {

FormModel::FormModel(std::vector<FormControl> controls, std::vector<FormLabel> labels)
    : controls_(std::move(controls)), labels_(std::move(labels)) {
    for (size_t i = 0; i < controls_.size(); ++i) {
        byName_.emplace(AsciiLower(controls_[i].name), i);  // the first of a name wins
        // A negative code still counts as a code box for IsCodeBox, but it is left out of byCode_.
        if (!controls_[i].IsCodeBox() || controls_[i].code < 0) continue;
        const auto code = static_cast<size_t>(controls_[i].code);
        // byCode_ grows to the largest code seen plus one. A box of code 301 makes it at least 302
        // long and appends the box's index to slot 301. Slots of codes that have no box stay
        // empty.
        if (byCode_.size() <= code) byCode_.resize(code + 1);
        byCode_[code].push_back(i);
    }
}

int FormModel::IndexOf(std::string_view name) const {
    const auto it = byName_.find(AsciiLower(name));
    return it == byName_.end() ? -1 : static_cast<int>(it->second);
}

// Code 0, negative codes and codes beyond the largest indexed code all return the function-local
// empty vector. The returned reference therefore always points at a vector that outlives the call.
const std::vector<size_t>& FormModel::BoxesOfCode(int code) const {
    static const std::vector<size_t> kNone;
    return code > 0 && static_cast<size_t>(code) < byCode_.size() ? byCode_[code] : kNone;
}

const FormControl* FormModel::Find(std::string_view name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &controls_[i];
}

std::vector<const FormControl*> FormModel::FindCode(int code) const {
    std::vector<const FormControl*> out;
    if (code <= 0) return out;
    for (const FormControl& c : controls_)
        if (c.code == code) out.push_back(&c);
    return out;
}

std::vector<const FormControl*> FormModel::ListCodeControls() const {
    std::vector<const FormControl*> out;
    for (const FormControl& c : controls_)
        if (c.IsCodeBox()) out.push_back(&c);
    return out;
}

std::vector<const FormControl*> FormModel::ControlsOfPage(int page) const { return ItemsOnPage(controls_, page); }

std::vector<const FormLabel*> FormModel::LabelsOfPage(int page) const { return ItemsOnPage(labels_, page); }

std::string FormPageCaption(int page) {
    if (page == kSpecialCasesPage) return "Ειδικές Περιπτώσεις";
    return "Σελίδα " + std::to_string(page);
}

// Codes 0 to 999 are padded to three digits by hand: 93 gives "093" and 5 gives "005". Any other
// value gets plain decimal text, so 1000 gives "1000" and -3 gives "-3".
std::string CodeDigits(int code) {
    if (code < 0 || code > 999) return std::to_string(code);
    return {static_cast<char>('0' + code / 100), static_cast<char>('0' + code / 10 % 10),
            static_cast<char>('0' + code % 10)};
}

std::string CodeBoxName(int code, bool tickBox) { return (tickBox ? "cbP" : "edP") + CodeDigits(code); }

const FormControl* FindCodeControl(const FormModel& form, std::string_view typed) {
    if (typed.empty()) return nullptr;
    // The typed text is not padded, so "5" looks up "edP5" and "cbP5"; only "005" reaches the box
    // of code 5. The first match that is a code box ends the search, so a hidden edP box returns
    // nullptr without trying cbP. A match with code 0 is passed over.
    for (const char* prefix : {"edP", "cbP"}) {
        const FormControl* c = form.Find(std::string(prefix) + std::string(typed));
        if (c && c->IsCodeBox()) return c->visible ? c : nullptr;
    }
    return nullptr;
}

int CodeOfBoxName(std::string_view name) {
    // The name must be exactly one of the two prefixes plus three digits. "CBP205" gives 205,
    // while "edP30" and "edP3011" give 0. "edP000" also gives 0, the same result as a name that is
    // not a code box.
    if (name.size() != 6) return 0;
    if (!SameAsciiNoCase(name.substr(0, 3), "edP") && !SameAsciiNoCase(name.substr(0, 3), "cbP")) return 0;
    int code = 0;
    for (char ch : name.substr(3)) {
        if (ch < '0' || ch > '9') return 0;
        code = code * 10 + (ch - '0');
    }
    return code;
}

// Each BeginPage sets the page of the controls that follow it. The order in which the builder
// emits controls becomes the component order that the model indexes.
static FormModel Build(const Edition& edition) {
    formlayout::FormBuilder b(edition);
    b.BeginPage(1);
    formlayout::BuildPage1(b);
    b.BeginPage(2);
    formlayout::BuildPage2(b);
    b.BeginPage(3);
    formlayout::BuildPage3(b);
    b.BeginPage(4);
    formlayout::BuildPage4(b);
    b.BeginPage(kSpecialCasesPage);
    formlayout::BuildSpecialCases(b);
    return FormModel(b.TakeControls(), b.TakeLabels());
}

const FormModel& E1FormModel(const Edition& edition) {
    // Built on first use for each edition object and kept for the run.
    static BuiltOnce<Edition, FormModel> built;
    return built.Get(edition, Build);
}

}  // namespace kestrana
