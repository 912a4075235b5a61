// kestrana-calc form [--edition 2018|2019] [--json]: the boxes of the E1 and
// E2 forms as the windows build them (name, code, kind, page, place on the
// page, caption, hidden or not), so the forms can be read without a window.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "e1/model/form_model.h"
#include "e2/model/e2_form_model.h"
#include "editions/edition.h"
#include "records/record_json.h"
#include "verbs.h"

namespace kestrana {
namespace {

// Printed after each argument error in FormMain, below the message that names the bad argument.
const char* const kUsage = "usage: kestrana-calc form [--edition 2018|2019] [--json]\n";

// Gives the kind word used in both the text and the JSON listing. The return after the switch
// covers a value outside the listed enumerators, which then shows as an empty kind.
const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Real: return "amount";
        case ControlKind::Int: return "whole";
        case ControlKind::AFM: return "taxNumber";
        case ControlKind::Text: return "text";
        case ControlKind::Check: return "tick";
        case ControlKind::Button: return "button";
        case ControlKind::Picture: return "picture";
    }
    return "";
}

// The E2 kinds use the same words as the E1 ones where both forms have them (text, amount, whole,
// taxNumber), so the two listings read alike.
const char* KindName(E2ControlKind kind) {
    switch (kind) {
        case E2ControlKind::Text: return "text";
        case E2ControlKind::Real: return "amount";
        case E2ControlKind::Int: return "whole";
        case E2ControlKind::AFM: return "taxNumber";
        case E2ControlKind::Picker: return "picker";
        case E2ControlKind::Toggle: return "toggle";
        case E2ControlKind::RowNumber: return "rowNumber";
    }
    return "";
}

// The count comes from ListCodeControls(). It is the "codeBoxes" figure in the JSON and the "code
// boxes" figure in the text heading.
size_t CodeBoxCount(const FormModel& form) { return form.ListCodeControls().size(); }

// Returns the four members without braces or a trailing comma, so callers splice it into the
// middle of an object. For example, Place(10, 20, 30, 4) gives "x": 10, "y": 20, "w": 30, "h": 4.
std::string Place(int x, int y, int w, int h) {
    return "\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"w\": " + std::to_string(w) +
           ", \"h\": " + std::to_string(h);
}

// Builds the JSON by hand, with every string passed through JsonString. For E1, "caption" is the
// page caption and "text" is the control's own caption. For E2, "caption" is the table head.
// "hidden" is the inverse of visible.
std::string Json(const Edition& edition) {
    const FormModel& e1 = E1FormModel(edition);
    const E2Form& e2 = E2FormModel(edition);
    std::string out = "{\n  \"edition\": " + std::to_string(edition.year) +
                      ",\n  \"incomeYear\": " + std::to_string(edition.incomeYear) +
                      ",\n  \"E1\": {\n    \"codeBoxes\": " + std::to_string(CodeBoxCount(e1)) +
                      ",\n    \"controls\": [\n";
    const auto& controls = e1.Controls();
    // A comma follows every element but the last (i + 1 < size), so the array has no trailing
    // comma. An empty form gives an empty array.
    for (size_t i = 0; i < controls.size(); ++i) {
        const FormControl& c = controls[i];
        out += "      {\"name\": " + JsonString(c.name) +
               ", \"code\": " + (c.IsCodeBox() ? std::to_string(c.code) : std::string("null")) + ", \"kind\": \"" +
               KindName(c.kind) + "\", \"page\": " + std::to_string(c.page) + ", " +
               Place(c.rect.x, c.rect.y, c.rect.w, c.rect.h) + ", \"caption\": " + JsonString(c.pageCaption) +
               ", \"text\": " + JsonString(c.caption) + ", \"hidden\": " + (c.visible ? "false" : "true") + "}" +
               (i + 1 < controls.size() ? ",\n" : "\n");
    }
    out += "    ]\n  },\n  \"E2\": {\n    \"controls\": [\n";
    const auto& boxes = e2.Controls();
    // E2 boxes have no code. They carry their table and row instead.
    for (size_t i = 0; i < boxes.size(); ++i) {
        const E2Control& c = boxes[i];
        out += "      {\"name\": " + JsonString(c.name) + ", \"kind\": \"" + KindName(c.kind) +
               "\", \"page\": " + std::to_string(c.page) + ", \"table\": " + std::to_string(c.table) +
               ", \"row\": " + std::to_string(c.row) + ", " + Place(c.rect.x, c.rect.y, c.rect.w, c.rect.h) +
               ", \"caption\": " + JsonString(c.head) + ", \"text\": " + JsonString(c.caption) +
               ", \"hidden\": " + (c.visible ? "false" : "true") + "}" + (i + 1 < boxes.size() ? ",\n" : "\n");
    }
    out += "    ]\n  }\n}\n";
    return out;
}

// Counts UTF-8 characters rather than bytes: a byte of the form 10xxxxxx continues a character and
// is not counted. A two-byte letter therefore counts as one and the columns still line up. A
// string already at or past width is returned unchanged, not cut.
std::string Padded(std::string s, size_t width) {
    size_t shown = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++shown;
    if (shown < width) s.append(width - shown, ' ');
    return s;
}

std::string Line(int page, const std::string& name, const std::string& code, const char* kind, int x, int y, int w,
                 int h, bool visible, const std::string& caption) {
    char place[48];
    // The widths 4, 4, 4 and 3 match the x, y, w and h columns of the heading. Four ints of at
    // most 11 characters each, plus 3 spaces and the terminator, fill at most 48 bytes.
    std::snprintf(place, sizeof place, "%4d %4d %4d %3d", x, y, w, h);
    // Both the blank and the "  hidden" marker are 8 characters wide, so the caption column starts
    // in the same place for every row.
    return "  " + std::to_string(page) + "  " + Padded(name, 18) + Padded(code, 5) + Padded(kind, 10) + place +
           (visible ? "        " : "  hidden") + "  " + caption + "\n";
}

std::string Text(const Edition& edition) {
    const FormModel& e1 = E1FormModel(edition);
    const E2Form& e2 = E2FormModel(edition);
    const std::string head = "  p  " + Padded("name", 18) + Padded("code", 5) + Padded("kind", 10) +
                             "   x    y    w   h          caption\n";
    std::string out = "E1 form, edition " + std::to_string(edition.year) + " (income year " +
                      std::to_string(edition.incomeYear) + "): " + std::to_string(e1.Controls().size()) +
                      " controls, " + std::to_string(CodeBoxCount(e1)) + " code boxes\n" + head;
    for (const FormControl& c : e1.Controls()) {
        // Shows the page caption alone when the control has no caption of its own or the same one.
        // Otherwise the control's caption follows in brackets, as "Page [own]".
        const std::string caption = c.caption.empty() || c.caption == c.pageCaption
                                        ? c.pageCaption
                                        : c.pageCaption + " [" + c.caption + "]";
        // Only code boxes fill the code column, through CodeDigits; every other row leaves it
        // blank.
        out += Line(c.page, c.name, c.IsCodeBox() ? CodeDigits(c.code) : "", KindName(c.kind), c.rect.x, c.rect.y,
                    c.rect.w, c.rect.h, c.visible, caption);
    }
    // The E2 heading takes its figure from Count(), while the rows below come from Controls().
    out += "\nE2 form, edition " + std::to_string(edition.year) + ": " + std::to_string(e2.Count()) + " controls\n" +
           head;
    for (const E2Control& c : e2.Controls()) {
        // The table head is always shown, and the control's own caption is added in brackets when
        // it has one.
        const std::string caption = c.caption.empty() ? c.head : c.head + " [" + c.caption + "]";
        out += Line(c.page, c.name, "", KindName(c.kind), c.rect.x, c.rect.y, c.rect.w, c.rect.h, c.visible, caption);
    }
    return out;
}

}  // namespace
}  // namespace kestrana

// argv[0] is the verb, so parsing starts at 1. The edition is 2019 unless --edition says
// otherwise.
int FormMain(int argc, char** argv) {
    using namespace kestrana;
    const Edition* edition = &Edition2019();
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--json")) {
            json = true;
        } else if (!std::strcmp(argv[i], "--edition") && i + 1 < argc) {
            const std::string year = argv[++i];
            if (year == "2019") edition = &Edition2019();
            else if (year == "2018") edition = &Edition2018();
            else {
                std::cerr << "kestrana-calc form: unknown edition '" << year << "' (2018 or 2019)\n" << kUsage;
                // Status 2 marks bad arguments, matching the other verbs.
                return 2;
            }
        } else {
            std::cerr << "kestrana-calc form: unexpected argument '" << argv[i] << "'\n" << kUsage;
            return 2;
        }
    }
    // Nothing is written until every argument has been accepted, so a bad argument never leaves
    // half a listing.
    std::cout << (json ? Json(*edition) : Text(*edition));
    return 0;
}
