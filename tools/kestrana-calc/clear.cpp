// kestrana-calc clear: the clearance of one declaration without the windows.
//
//   kestrana-calc clear [--edition 2018|2019] [--json] FILE.dta
//   kestrana-calc clear [--edition 2018|2019] [--json] --codes 301=20000,049=2500
//                       [--tick 327,...] [--married] [--late-months N] [--set NAME=VALUE ...]
//   kestrana-calc clear [--edition 2018|2019] --all DIR
//   --one-instalment (edition 2018): the statement's cbOneDosi ticked
//
// --codes and --tick fill the boxes of an E1 document as typed in the E1
// window, --married and --late-months their boxes, --set any control of the
// form by its name; a file is read as the window opens it. Either way the
// clearance goes through the document's intake, as the window's does. Codes
// and names must exist on the edition's E1 form.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "clear_options.h"
#include "e1/model/e1_document.h"
#include "e1/model/e1_document_io.h"
#include "e1/model/form_model.h"
#include "editions/edition.h"
#include "engine/engine_state.h"
#include "engine/intake.h"
#include "records/amount_text.h"
#include "records/declaration_kind.h"
#include "records/e1_box_names.h"
#include "records/e1_record.h"
#include "records/errors.h"
#include "records/record_damage.h"
#include "records/record_files.h"
#include "records/record_json.h"
#include "statement/statement_cells.h"
#include "verbs.h"

namespace kestrana {
namespace {

constexpr int kUsageError = 2;

const char* const kUsage =
    "usage: kestrana-calc clear [--edition 2018|2019] [--json] FILE.dta\n"
    "       kestrana-calc clear [--edition 2018|2019] [--json] --codes CODE=VALUE,...\n"
    "                           [--tick CODE,...] [--married] [--late-months N]\n"
    "                           [--set NAME=VALUE ...]   any box of the E1 form by its name\n"
    "       kestrana-calc clear [--edition 2018|2019] --all DIR\n"
    "       --one-instalment (edition 2018): row 19 as paid in one instalment\n";

std::vector<std::string_view> SplitList(std::string_view list) {
    std::vector<std::string_view> items;
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        items.push_back(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return items;
}

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A code number as typed ("049", "301"): digits only, 1..1000, on the form.
int ParseCode(std::string_view text, const Edition& edition) {
    if (!AllDigits(text)) throw ClearUsageError{"not a code number: '" + std::string(text) + "'"};
    std::string_view digits = text;
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);  // "0049" is 49
    if (digits.size() > 4 || std::stoi(std::string(digits)) > 1000)
        throw ClearUsageError{"code " + std::string(text) + " is above 1000"};
    const int code = std::stoi(std::string(digits));
    if (code == 0 || E1FormModel(edition).FindCode(code).empty())
        throw ClearUsageError{"unknown code " + std::string(text) + " (not on the E1 form of edition " +
                              std::to_string(edition.year) + ")"};
    return code;
}

// The code's whole-number box on the form (a count, a month, a year), if it has one.
const FormControl* WholeNumberBox(int code, const Edition& edition) {
    for (const FormControl* c : E1FormModel(edition).FindCode(code))
        if (c->kind == ControlKind::Int) return c;
    return nullptr;
}

// What a box would take if the value were typed into it: a whole-number box
// a whole number in its range, an amount box an amount of two decimals at
// most that a declaration file holds to the cent (the checks of the window's
// boxes). `item` names the box in the message.
void CheckTypedValue(const FormControl* wholeBox, const std::string& item, std::string_view text, double value) {
    const std::string given = ", not '" + std::string(text) + "'";
    if (const FormControl* box = wholeBox) {
        if (value != std::floor(value)) throw ClearUsageError{item + " takes a whole number" + given};
        if (value < static_cast<double>(box->range.min) || value > static_cast<double>(box->range.max))
            throw ClearUsageError{item + " takes whole numbers from " + std::to_string(box->range.min) + " to " +
                                  std::to_string(box->range.max) + given};
        return;
    }
    std::string typed(text);
    for (char& c : typed)
        if (c == '.') c = ',';
    if (!IsAmountInProgress(typed)) throw ClearUsageError{item + " takes at most two decimals" + given};
    if (!FitsDeclarationFile(value)) {
        char bound[32];
        std::snprintf(bound, sizeof bound, "%.2f", kMaxFileAmount);
        throw ClearUsageError{item + " takes amounts from -" + std::string(bound) + " to " + bound +
                              " (what a declaration file holds to the cent)" + given};
    }
}

// A plain decimal number with "." before the decimals: "20000", "-12.5".
double ParseValue(std::string_view text, std::string_view code) {
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
    const size_t dot = digits.find('.');
    const bool wellFormed = dot == std::string_view::npos
                                ? AllDigits(digits)
                                : AllDigits(digits.substr(0, dot)) && AllDigits(digits.substr(dot + 1));
    double value = 0;
    if (wellFormed) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) value = NAN;
    }
    if (!wellFormed || !std::isfinite(value))
        throw ClearUsageError{"not a number for code " + std::string(code) + ": '" + std::string(text) + "'"};
    return value;
}

// Characters of a UTF-8 text: what a box counts against its typing limit,
// and the width of a text in the statement's columns.
size_t DisplayWidth(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// --set NAME=VALUE: the control by its name (letter case ignored) and the
// value as its kind takes it, or why not.
BoxSetting ParseSetting(std::string_view item, const Edition& edition) {
    const size_t eq = item.find('=');
    if (eq == std::string_view::npos || eq == 0)
        throw ClearUsageError{"--set expects NAME=VALUE, not '" + std::string(item) + "'"};
    const std::string name(item.substr(0, eq));
    const std::string_view value = item.substr(eq + 1);
    const FormControl* c = E1FormModel(edition).Find(name);
    if (!c)
        throw ClearUsageError{"no box named '" + name + "' on the E1 form of edition " + std::to_string(edition.year) +
                              " (kestrana-calc form lists them)"};
    BoxSetting s;
    s.name = c->name;
    const std::string what = "--set " + c->name;
    switch (c->kind) {
        case ControlKind::Check:
            if (value != "0" && value != "1")
                throw ClearUsageError{what + " is a tick box: 1 ticks it, 0 leaves it empty, not '" +
                                      std::string(value) + "'"};
            s.checked = value == "1";
            break;
        case ControlKind::Real:
            s.number = ParseValue(value, c->name);
            CheckTypedValue(nullptr, what, value, s.number);
            break;
        case ControlKind::Int: {
            std::string_view digits = value;
            if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
            if (!AllDigits(digits))
                throw ClearUsageError{what + " takes a whole number, not '" + std::string(value) + "'"};
            const double n = ParseValue(value, c->name);
            CheckTypedValue(c, what, value, n);
            s.number = n;
            break;
        }
        case ControlKind::AFM:
        case ControlKind::Text:
            if (c->maxLength > 0 && DisplayWidth(value) > static_cast<size_t>(c->maxLength))
                throw ClearUsageError{what + " takes at most " + std::to_string(c->maxLength) + " characters"};
            s.text = std::string(value);
            break;
        case ControlKind::Button:
        case ControlKind::Picture: throw ClearUsageError{what + ": a button or picture holds no value"};
    }
    return s;
}

}  // namespace

ClearOptions ParseClearOptions(int argc, char** argv) {
    ClearOptions o;
    std::vector<std::string> codeLists, tickLists, settings;
    auto needValue = [&](int& i) -> std::string {
        if (i + 1 >= argc) throw ClearUsageError{std::string(argv[i]) + " needs a value"};
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--edition") {
            const std::string year = needValue(i);
            if (year == "2019") o.edition = &Edition2019();
            else if (year == "2018") o.edition = &Edition2018();
            else throw ClearUsageError{"unknown edition '" + year + "' (2018 or 2019)"};
        } else if (arg == "--json") {
            o.json = true;
        } else if (arg == "--all") {
            if (!o.allDir.empty()) throw ClearUsageError{"--all given twice"};
            o.allDir = needValue(i);
            if (o.allDir.empty()) throw ClearUsageError{"--all needs a folder"};
        } else if (arg == "--codes") {
            o.haveCodes = true;
            codeLists.push_back(needValue(i));
        } else if (arg == "--tick") {
            o.haveCodes = true;
            tickLists.push_back(needValue(i));
        } else if (arg == "--set") {
            o.haveCodes = true;
            settings.push_back(needValue(i));
        } else if (arg == "--one-instalment") {
            o.oneInstalment = true;
        } else if (arg == "--married") {
            o.married = true;
        } else if (arg == "--late-months") {
            const std::string n = needValue(i);
            if (!AllDigits(n) || n.size() > 3 || std::stoi(n) > 255)
                throw ClearUsageError{"--late-months needs a whole number from 0 to 255, not '" + n + "'"};
            o.lateMonths = std::stoi(n);
            o.haveLateMonths = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw ClearUsageError{"unknown option " + arg};
        } else {
            if (!o.file.empty()) throw ClearUsageError{"more than one declaration file given"};
            o.file = arg;
        }
    }

    const int sources = !o.file.empty() + o.haveCodes + !o.allDir.empty();
    if (sources == 0) throw ClearUsageError{"give a declaration file, --codes/--tick/--set or --all"};
    if (sources > 1) throw ClearUsageError{"give only one of a declaration file, --codes/--tick/--set and --all"};
    if (!o.haveCodes && (o.married || o.haveLateMonths))
        throw ClearUsageError{"--married and --late-months go with --codes, --tick or --set"};
    if (!o.allDir.empty() && o.json) throw ClearUsageError{"--all writes CSV; --json does not apply"};
    if (o.oneInstalment && !o.edition->statement.oneInstalmentOption)
        throw ClearUsageError{"--one-instalment is not offered by edition " + std::to_string(o.edition->year)};
    if (o.oneInstalment && !o.allDir.empty()) throw ClearUsageError{"--one-instalment changes the statement only"};

    // A code may have a value and a tick (205: the postal code and its box),
    // but not two values or two ticks.
    std::map<int, std::string> seenValues, seenTicks;  // code -> how it was given
    auto remember = [](std::map<int, std::string>& seen, int code, std::string_view item) {
        if (!seen.emplace(code, std::string(item)).second)
            throw ClearUsageError{"code " + std::to_string(code) + " given twice ('" + seen[code] + "', '" +
                                  std::string(item) + "')"};
    };
    for (const std::string& list : codeLists) {
        for (std::string_view item : SplitList(list)) {
            const size_t eq = item.find('=');
            if (eq == std::string_view::npos)
                throw ClearUsageError{"expected CODE=VALUE, not '" + std::string(item) + "'"};
            const std::string_view codeText = item.substr(0, eq);
            const int code = ParseCode(codeText, *o.edition);
            const double value = ParseValue(item.substr(eq + 1), codeText);
            CheckTypedValue(WholeNumberBox(code, *o.edition), "code " + std::string(codeText), item.substr(eq + 1),
                            value);
            remember(seenValues, code, item);
            o.codes.emplace_back(code, value);
        }
    }
    for (const std::string& list : tickLists) {
        for (std::string_view item : SplitList(list)) {
            const int code = ParseCode(item, *o.edition);
            remember(seenTicks, code, item);
            o.ticks.push_back(code);
        }
    }
    // One value for each box, whichever option gives it.
    const FormModel& form = E1FormModel(*o.edition);
    std::map<std::string, std::string> seenBoxes;  // control name -> how it was given
    if (o.married) seenBoxes[form.Find(e1box::kMarried)->name] = "--married";
    if (o.haveLateMonths) seenBoxes[form.Find(e1box::kLateMonths)->name] = "--late-months";
    for (const std::string& item : settings) {
        BoxSetting s = ParseSetting(item, *o.edition);
        const FormControl* c = form.Find(s.name);
        if (c->IsCodeBox() && (seenValues.count(c->code) || seenTicks.count(c->code)))
            throw ClearUsageError{"code " + std::to_string(c->code) + " given twice ('" +
                                  (seenValues.count(c->code) ? seenValues[c->code] : seenTicks[c->code]) +
                                  "', '--set " + item + "')"};
        if (!seenBoxes.emplace(s.name, "--set " + item).second)
            throw ClearUsageError{s.name + " given twice ('" + seenBoxes[s.name] + "', '--set " + item + "')"};
        o.sets.push_back(std::move(s));
    }
    return o;
}

namespace {

// Name and address shown above the statement (from a declaration file).
struct Heading {
    std::string taxNumber, surname, firstName, address;
};

// The declaration the options describe, as the E1 window would hold it
// after typing: --codes typed into the code's boxes, --tick ticking them,
// --married and --late-months into their boxes.
void FillFromOptions(const ClearOptions& o, E1Document& doc) {
    std::vector<CodeEntry> values;
    for (const auto& [code, value] : o.codes) values.push_back({static_cast<int16_t>(code), value});
    FillFromCodes(doc, values, o.ticks, {CodeFill::Values::Typed, false});
    doc.SetChecked(e1box::kMarried, o.married);
    if (o.haveLateMonths) doc.SetNumber(e1box::kLateMonths, o.lateMonths);
    for (const BoxSetting& s : o.sets) {
        const int found = doc.IndexOf(s.name);
        if (found < 0) continue;  // names are checked when the options are read
        const size_t i = static_cast<size_t>(found);
        switch (doc.Control(i).kind) {
            case ControlKind::Check: doc.SetChecked(i, s.checked); break;
            case ControlKind::Real:
            case ControlKind::Int: doc.SetNumber(i, s.number); break;
            default: doc.SetText(i, s.text); break;
        }
    }
}

// The clearance of a declaration, through the same intake as the window.
void Clear(const E1Document& doc, const Edition& edition, EngineState& st) {
    st = EngineState{};
    PrepareFromE1(st, IntakeOf(doc), edition);
    ComputeClearance(st, edition);
}

Heading HeadingOf(const E1Record& r) {
    return {r.TaxNumber(), r.GetText(e1box::kSurname), r.GetText(e1box::kFirstName), r.GetText(e1box::kAddress)};
}

// --- text output ----------------------------------------------------------

std::string PadRight(const std::string& s, size_t width) {
    const size_t w = DisplayWidth(s);
    return w >= width ? s : s + std::string(width - w, ' ');
}

std::string PadLeft(const std::string& s, size_t width) {
    const size_t w = DisplayWidth(s);
    return w >= width ? s : std::string(width - w, ' ') + s;
}

constexpr size_t kCaptionWidth = 40;
constexpr size_t kAmountWidth = 16;

std::string Rule() { return std::string(kCaptionWidth + 2 * kAmountWidth, '-') + "\n"; }

// Captions stand right-aligned against the amounts as in the window's grid;
// a row centred there is centred here.
std::string RowLine(const StatementRow& row) {
    const size_t w = DisplayWidth(row.caption);
    const std::string caption = row.centredHorizontally && w < kCaptionWidth
                                    ? PadRight(std::string((kCaptionWidth - w) / 2, ' ') + row.caption, kCaptionWidth)
                                    : PadLeft(row.caption, kCaptionWidth);
    std::string line = caption + PadLeft(row.amount[T], kAmountWidth) + PadLeft(row.amount[S], kAmountWidth);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}

std::string ViewText(const StatementView& v, bool drawLines) {
    std::string out = "[" + v.title + "]\n";
    StatementRow headings = v.rows[0];
    headings.caption.clear();
    out += RowLine(headings);
    int last = kEkaRows;
    if (v.view != EkaView::Main)
        while (last > 0 && v.rows[last].caption.empty() && v.rows[last].amount[T].empty() &&
               v.rows[last].amount[S].empty())
            --last;
    bool ruleDue = false;  // the line of a hidden row goes before the next row shown
    for (int r = 1; r <= last; ++r) {
        const StatementRow& row = v.rows[r];
        if (row.height == 0) {
            ruleDue = ruleDue || row.lineAbove;
            continue;
        }
        if (drawLines && (row.lineAbove || ruleDue)) out += Rule();
        ruleDue = false;
        out += RowLine(row);
        if (drawLines && row.lineBelow) out += Rule();
    }
    return out;
}

std::string StatementText(const EkaCells& cells, const EngineState& st, const Edition& edition,
                          const std::optional<Heading>& heading) {
    std::string out = std::string(kEkaCaption) + " - " + edition.title + "\n";
    if (heading) {
        out += "Α.Φ.Μ. : " + heading->taxNumber + "\n";
        out += "ΟΝΟΜΑΤΕΠΩΝΥΜΟ : " + heading->surname + " " + heading->firstName + "\n";
        out += "ΔΙΕΥΘΥΝΣΗ : " + heading->address + "\n";
    }
    out += "\n" + ViewText(cells, true);
    if (cells.receiptsShown) out += "\n" + std::string(kReceiptsCaption) + cells.receiptsText + "\n";
    if (cells.breakdownsEnabled)
        for (EkaView kind : kBreakdownViews) out += "\n" + ViewText(BuildBreakdownView(kind, st, edition), false);
    return out;
}

// --- JSON output ----------------------------------------------------------

std::string JsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    if (v == 0) return "0";  // no "-0"
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "null";
}

std::string JsonArray(const double* values, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) out += (i ? ", " : "") + JsonNumber(values[i]);
    return out + "]";
}

std::string StatementJson(const EkaCells& cells, const EngineState& st, const Edition& edition,
                          const std::optional<Heading>& heading) {
    std::ostringstream out;
    out << "{\n  \"edition\": " << edition.year << ",\n";
    if (heading) {
        out << "  \"AFM\": " << JsonString(heading->taxNumber) << ",\n  \"Surname\": " << JsonString(heading->surname)
            << ",\n  \"FirstName\": " << JsonString(heading->firstName) << ",\n";
    }
    out << "  \"NothingDeclared\": " << (st.NothingDeclared ? "true" : "false") << ",\n";
    out << "  \"Married\": " << (st.Married ? "true" : "false") << ",\n  \"LateMonths\": " << st.LateMonths << ",\n";
    ForEachResult(st, [&out](const char* name, const double* values, int count) {
        if (std::strcmp(name, "NothingDeclared") == 0) return;
        out << "  " << JsonString(name) << ": ";
        if (count == 1) {
            out << JsonNumber(values[0]);
        } else if (count == 2) {
            out << JsonArray(values, 2);
        } else {
            // Tables of both persons: the taxpayer's entries, then the spouse's.
            const int half = count / 2;
            out << "[" << JsonArray(values, half) << ", " << JsonArray(values + half, half) << "]";
        }
        out << ",\n";
    });
    out << "  \"EkaCells\": {\n    \"rows\": [\n";
    for (int r = 1; r <= kEkaRows; ++r) {
        const StatementRow& row = cells.rows[r];
        out << "      {\"row\": " << r << ", \"caption\": " << JsonString(row.caption)
            << ", \"taxpayer\": " << JsonString(row.amount[T]) << ", \"spouse\": " << JsonString(row.amount[S]) << "}"
            << (r < kEkaRows ? "," : "") << "\n";
    }
    out << "    ],\n    \"requiredReceipts\": "
        << (cells.receiptsShown ? JsonString(cells.receiptsText) : std::string("null"))
        << ",\n    \"breakdownsEnabled\": " << (cells.breakdownsEnabled ? "true" : "false") << "\n  }\n}\n";
    return out.str();
}

// --- CSV of a folder ------------------------------------------------------

// A text of the file may hold NUL bytes within its length; the CSV never does.
std::string CsvField(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c != '\0') s += c;
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Two decimals with "." and no grouping, rounded like the statement.
std::string CsvAmount(double v) {
    std::string s = FormatAmount(v);
    std::string out;
    for (char c : s) {
        if (c == '.') continue;
        out += c == ',' ? '.' : c;
    }
    return out;
}

// One line per readable declaration file of the folder, in tax-number
// order (then by file name). The files are taken as the index takes them:
// every entry whose name holds "E1", read by its own name, so a copy under
// another name or two files of one tax number each get their line.
int ClearAll(const ClearOptions& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(o.allDir, ec)) {
        std::cerr << "kestrana-calc clear: " << o.allDir << ": no such folder\n";
        return 1;
    }
    std::vector<std::string> names;
    for (fs::directory_iterator it(o.allDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsDeclarationFileName(name, DeclarationKind::E1)) names.push_back(name);
    }
    if (ec) {
        std::cerr << "kestrana-calc clear: " << o.allDir << ": " << ec.message() << "\n";
        return 1;
    }

    struct Line {
        std::string taxNumber, name, csv;
    };
    std::vector<Line> lines;
    int skipped = 0;
    for (const std::string& name : names) {
        const std::string path = (fs::path(o.allDir) / name).string();
        E1Record record;
        try {
            record = ReadDeclaration(path);
        } catch (const std::exception& e) {
            std::cerr << "kestrana-calc clear: skipped " << path << ": not a readable E1 declaration (" << e.what()
                      << ")\n";
            ++skipped;
            continue;
        }
        EngineState st;
        ClearRecord(record, *o.edition, st);
        const EkaAmounts amounts = ComputeEkaAmounts(st, *o.edition);
        const Heading h = HeadingOf(record);
        lines.push_back({h.taxNumber, name,
                         CsvField(h.taxNumber) + ',' + CsvField(h.surname) + ',' + CsvField(h.firstName) + ',' +
                             CsvAmount(st.NothingDeclared ? 0 : amounts.value[25][T]) + ',' +
                             CsvAmount(st.NothingDeclared ? 0 : amounts.value[25][S]) + ',' +
                             CsvAmount(st.FinalBalance) + "\n"});
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.taxNumber != b.taxNumber ? a.taxNumber < b.taxNumber : a.name < b.name;
    });

    std::cout << "AFM,Surname,FirstName,FinalTaxpayer,FinalSpouse,FinalBalance\n";
    for (const Line& line : lines) std::cout << line.csv;
    // The readable ones are listed; the run still tells that some were left out.
    return skipped ? 1 : 0;
}

int Print(const std::string& text) {
    std::cout << text;
    return 0;
}

}  // namespace

E1Record ReadDeclaration(const std::string& path) {
    // An E2 file read as E1 puts its rental rows where the amounts belong:
    // a statement of trillions.
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (KindOfFileNamed(std::filesystem::path(path).filename().string(), ec ? 0 : size) == DeclarationKind::E2)
        throw IoError(path, "damaged: an E2 declaration, not an E1 one");
    E1Record record;
    ReadFilePrefix(path, record.Data(), E1Record::kSize);
    if (const std::string why = E1RecordDamage(record); !why.empty()) throw IoError(path, "damaged: " + why);
    return record;
}

void ClearRecord(const E1Record& record, const Edition& edition, EngineState& st, StatementHeader* header) {
    E1Document doc(E1FormModel(edition));
    DocumentFromRecord(record, doc);
    Clear(doc, edition, st);
    if (header) *header = StatementHeaderOf(doc);
}

std::string StatementOf(const ClearOptions& o, const E1Record* record) {
    EngineState st;
    std::optional<Heading> heading;
    if (record) {
        ClearRecord(*record, *o.edition, st);
        heading = HeadingOf(*record);
    } else {
        E1Document doc(E1FormModel(*o.edition));
        FillFromOptions(o, doc);
        Clear(doc, *o.edition, st);
        // Name and tax number typed with --set head the statement as a file's do.
        const Heading typed{doc.Text(e1box::kTaxNumber), doc.Text(e1box::kSurname), doc.Text(e1box::kFirstName),
                            doc.Text(e1box::kAddress)};
        if (!(typed.taxNumber + typed.surname + typed.firstName + typed.address).empty()) heading = typed;
    }
    const EkaCells cells = BuildEkaCells(st, *o.edition, {.oneInstalment = o.oneInstalment});
    return o.json ? StatementJson(cells, st, *o.edition, heading) : StatementText(cells, st, *o.edition, heading);
}

}  // namespace kestrana

int ClearMain(int argc, char** argv) {
    using namespace kestrana;
    ClearOptions o;
    try {
        o = ParseClearOptions(argc, argv);
    } catch (const ClearUsageError& e) {
        std::cerr << "kestrana-calc clear: " << e.message << "\n" << kUsage;
        return kUsageError;
    }
    if (!o.allDir.empty()) return ClearAll(o);

    if (o.haveCodes) return Print(StatementOf(o, nullptr));
    E1Record record;
    try {
        record = ReadDeclaration(o.file);
    } catch (const std::exception& e) {
        std::cerr << "kestrana-calc clear: " << o.file << ": " << e.what() << "\n";
        return 1;
    }
    return Print(StatementOf(o, &record));
}
