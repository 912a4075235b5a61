#include "printing/e1_print.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cctype>
#include <set>

#include "e1/model/form_model.h"
#include "editions/edition.h"
#include "printing/print_format.h"
#include "records/e1_record.h"

namespace kestrana {

namespace {

constexpr double kValuePixels = 10;
constexpr double kCentsWidth = 18;  // the cents box at the right end of an amount box
constexpr int kPrintedCarRows = 4;

struct SheetInfo {
    const char* name;
    const char* title;
};

SheetInfo InfoOf(E1Sheet sheet) {
    switch (sheet) {
        case E1Sheet::Page1: return {"TfiE11PrnFull", "E1 Σελ.1"};
        case E1Sheet::Page2: return {"TfiE12PrnFull", "E1 Σελ.2"};
        case E1Sheet::Page3: return {"TfiE13PrnFull", "E1 Σελ.3"};
        case E1Sheet::Page4: return {"TfiE14PrnFull", "E1 Σελ.4"};
        case E1Sheet::A3Pages41: return {"TfiE1_41_Prn", "E1 Σελ.1 (A3)"};
        case E1Sheet::A3Pages23: return {"TfiE1_23_Prn", "E1 Σελ.2 (A3)"};
    }
    return {"", ""};
}

bool InRange(int code, int from, int to) { return code >= from && code <= to; }

// Whole-number codes of a page on a sheet, and how they are written.
enum class WholeFormat { None, Rounded, Part, PartNoDots };

WholeFormat WholeFormatOf(int code, int page, E1Sheet sheet) {
    const bool a3Side41 = sheet == E1Sheet::A3Pages41, a3Side23 = sheet == E1Sheet::A3Pages23;
    auto page3List = [](int c) {
        return c == 208 || InRange(c, 211, 215) || InRange(c, 218, 222) || InRange(c, 225, 229) || c == 238 ||
               c == 239 || c == 740 || c == 749 || InRange(c, 961, 963) || c == 965 || c == 966 ||
               InRange(c, 97, 99) ||
               // Postal codes of the secondary residences and the half-area boxes
               // are whole numbers of this page too.
               c == 205 || c == 206 || InRange(c, 231, 233);
    };
    auto page3Format = [](int c) {
        const bool noDots = c == 208 || c == 238 || c == 239 || c == 205 || c == 206;
        return noDots ? WholeFormat::PartNoDots : WholeFormat::Part;
    };
    if (a3Side41) {
        if (InRange(code, 3, 6) || InRange(code, 97, 99)) return WholeFormat::Rounded;
        return WholeFormat::None;
    }
    if (a3Side23) {
        if (code == 201 || code == 202) return WholeFormat::Part;
        if (page3List(code)) return page3Format(code);
        return WholeFormat::None;
    }
    switch (page) {
        case 1: return code == 5 || code == 6 ? WholeFormat::Rounded : WholeFormat::None;
        case 2: return code == 201 || code == 202 ? WholeFormat::Rounded : WholeFormat::None;
        case 3: return page3List(code) ? page3Format(code) : WholeFormat::None;
        case 4: return code == 3 || code == 4 || InRange(code, 97, 99) ? WholeFormat::Rounded : WholeFormat::None;
    }
    return WholeFormat::None;
}

std::string WholeText(double value, WholeFormat f) {
    switch (f) {
        case WholeFormat::Rounded: return RoundedWhole(value);
        case WholeFormat::Part: return WholePart(value);
        case WholeFormat::PartNoDots: return WholePart(value, true);
        case WholeFormat::None: break;
    }
    return "";
}

// Check boxes: page 4 (and every box of the A3 side with pages 4 and 1)
// writes yes/no except 846-849, which are marked like the other pages.
std::string CheckText(int code, int page, E1Sheet sheet, bool on) {
    const bool yesNoRule = page == 4 || sheet == E1Sheet::A3Pages41;
    if (yesNoRule && !InRange(code, 846, 849)) return YesNo(on);
    return Mark(on);
}

Rect Shift(const FormRect& r, double dx) { return Rect{r.x + dx, double(r.y), double(r.w), double(r.h)}; }

Label ValueLabel(std::string name, Rect rect, Align align, std::string text = "") {
    Label l;
    l.name = std::move(name);
    l.rect = rect;
    l.align = align;
    l.pixels = kValuePixels;
    l.text = std::move(text);
    return l;
}

// A tick box's square is at the left of its control (a caption may follow);
// the label is centred on it, wide enough for "NAI".
Rect OverSquare(const FormRect& box, double dx) {
    const double side = std::min(box.w, box.h) - 2;
    const double centre = box.x + dx + 1 + side / 2;
    return Rect{centre - 13, double(box.y), 26, double(box.h)};
}

// A box split in `n` equal cells (the IBAN and bank-code boxes).
void AddCells(Layout& layout, const FormRect& box, double dx, const char* base, int n) {
    const double w = double(box.w) / n;
    for (int k = 1; k <= n; ++k)
        layout.Add(ValueLabel(N(base, k), Rect{box.x + dx + (k - 1) * w, double(box.y), w, double(box.h)}, Align::Centre));
}

// Cars beyond the printed rows are the attachment's (the layout has no label for them).
bool IsUnprintedCarCode(int code) { return InRange(code, 851 + 2 * kPrintedCarRows, 864); }

void AddCodeLabels(Layout& layout, const FormModel& form, int page, double dx, E1Sheet sheet) {
    for (const FormControl* c : form.ControlsOfPage(page)) {
        if (!c->IsCodeBox() || !c->visible) continue;
        const int code = c->code;
        if (IsUnprintedCarCode(code)) continue;
        if (c->kind == ControlKind::Check) {
            if (page == 3 && (code == 204 || code == 205)) continue;  // printed in 207 / 209
            layout.Add(ValueLabel(CodeBoxName(code, true), OverSquare(c->rect, dx), Align::Centre, "kwdikos"));
            continue;
        }
        const Rect r = Shift(c->rect, dx);
        const bool whole = c->kind != ControlKind::Real || WholeFormatOf(code, page, sheet) != WholeFormat::None;
        if (whole) {
            layout.Add(ValueLabel(CodeBoxName(code), Rect{r.x, r.y, r.w - 3, r.h}, Align::Right, "kwdikos"));
            continue;
        }
        layout.Add(ValueLabel(CodeBoxName(code), Rect{r.x, r.y, r.w - kCentsWidth - 3, r.h}, Align::Right, "kwdikos"));
        layout.Add(ValueLabel("edFP" + CodeDigits(code), Rect{r.Right() - kCentsWidth, r.y, kCentsWidth, r.h},
                              Align::Centre, "kwdikos"));
    }
}

// A named label over the box of the same (or another) window control.
void AddNamed(Layout& layout, const FormModel& form, const std::string& name, double dx,
              const std::string& boxName = "", Align align = Align::Left) {
    const FormControl* c = form.Find(boxName.empty() ? name : boxName);
    if (!c) return;
    Rect r = Shift(c->rect, dx);
    r.x += 2;
    r.w -= 3;
    if (c->kind == ControlKind::Check) {
        r = OverSquare(c->rect, dx);
        align = Align::Centre;
    }
    layout.Add(ValueLabel(name, r, align));
}

const std::vector<std::string>& Page1Texts() {
    static const std::vector<std::string> names = {
        "edAFM", "edBigName", "edName", "edFatherName", "edPhone", "edDoy", "edTaytNum", "edAdress", "edAMKA",
        "edSyzBigName", "edSyzName", "edSyzFatherName", "edSyzTaytNum", "edSyzJobAdr", "edSyzAFM", "edSyzPhone",
        "edSyzAMKA", "edEkprosopos", "edEkprosAFM"};
    return names;
}

struct BoatNames {
    const char* texts[3];
    const char* counts[4];
    const char* marks[2][2];  // print label, record field
};
const BoatNames kBoats[] = {
    {{"edScafosName", "edScafosLimani", "edScafosCountry"},
     {"edScafosMonths", "edScafosLen", "edScafosPososto1", "edScafosPososto2"},
     {{"cbPEndBoat1", "cbBoatType0"}, {"cbPIstBoat1", "cbBoatType1"}}},
    {{"edScafosName2", "edScafosLimani2", "edScafosCountry2"},
     {"edScafosMonths2", "edScafosLen2", "edScafosPososto3", "edScafosPososto4"},
     {{"cbPEndBoat2", "cbBoatType2"}, {"cbPIstBoat2", "cbBoatType3"}}},
};
const char* const kAircraftTexts[] = {"edAeroPlaneName", "edAeroPlaneTipos", "edAeroPlaneNum", "edAeroPlaneLimani"};
const char* const kAircraftCounts[] = {"edAeroPlaneMonths", "edAeroPlaneKoroi"};
const char* const kPools[] = {"edDexamOutMetr", "edDexamPosOut", "edDexamSPosOut",
                              "edDexamInMetr",  "edDexamPosIn",  "edDexamSPosIn"};
const char* const kCarCounts[] = {"edCarIppoi", "edCarMonths", "edCarPosost", "edCarYear"};

void AddPage3Named(Layout& layout, const FormModel& form, double dx, const Edition& edition) {
    AddNamed(layout, form, "edParoxi", dx);
    for (int i = 1; i <= 3; ++i) AddNamed(layout, form, N("edThesi", i), dx);
    for (int i = 1; i <= 3; ++i) {
        const FormControl* c = form.Find(N("edPlace", i));
        if (!c) continue;
        Rect r = Shift(c->rect, dx);
        r.x += 2;
        r.w -= 3;
        const std::string first = "edPlace" + std::to_string(i) + "1";
        if (edition.year == 2018 && i >= 2) {
            // Two lines: characters 1-48 above, 49-96 below.
            const double half = r.h / 2;
            Label top = ValueLabel(first, Rect{r.x, r.y, r.w, half}, Align::Left);
            Label bottom = ValueLabel("edPlace" + std::to_string(i) + "2", Rect{r.x, r.y + half, r.w, half}, Align::Left);
            top.pixels = bottom.pixels = 7.5;
            layout.Add(top);
            layout.Add(bottom);
        } else {
            layout.Add(ValueLabel(first, r, Align::Left));
        }
    }
    for (const BoatNames& b : kBoats) {
        for (const char* t : b.texts) AddNamed(layout, form, t, dx);
        for (const char* t : b.counts) AddNamed(layout, form, t, dx, "", Align::Right);
        for (const auto& m : b.marks) AddNamed(layout, form, m[0], dx, m[1]);
    }
    for (const char* t : kAircraftTexts) AddNamed(layout, form, t, dx);
    for (const char* t : kAircraftCounts) AddNamed(layout, form, t, dx, "", Align::Right);
    for (const char* t : kPools) AddNamed(layout, form, t, dx, "", Align::Right);
    for (int n = 1; n <= kPrintedCarRows; ++n) {
        if (const FormControl* name = form.Find(N("edCarName", n))) {
            // Wide enough for "ως συνημμένη κατάσταση" across the reduction column.
            const FormControl* number = form.Find(N("edCarNumber", n));
            Rect r = Shift(name->rect, dx);
            r.x += 2;
            r.w = (number ? number->rect.x + dx - 2 : r.Right()) - r.x;
            layout.Add(ValueLabel(N("edCarName", n), r, Align::Left));
        }
        if (const FormControl* c = form.Find(N("edCarNumber", n))) {
            const Rect r = Shift(c->rect, dx);
            const double split = std::round(r.w * 0.42);
            layout.Add(ValueLabel(N("edCarDigits", n), Rect{r.x + 2, r.y, split - 2, r.h}, Align::Right));
            layout.Add(ValueLabel(N("edCarNbr", n), Rect{r.x + split + 1, r.y, r.w - split - 2, r.h}, Align::Left));
        }
        for (const char* t : kCarCounts) AddNamed(layout, form, N(t, n), dx, "", Align::Right);
    }
}

void AddPage4Named(Layout& layout, const FormModel& form, double dx) {
    AddNamed(layout, form, "edCompName9", dx);
    AddNamed(layout, form, "edCompAFM9", dx);
    AddNamed(layout, form, "edCompEpifania9", dx, "", Align::Right);
    for (int n = 1; n <= 7; ++n) {
        AddNamed(layout, form, N("edEnoikioName", n), dx);
        AddNamed(layout, form, N("ed80", n), dx);
        if (n <= 3) AddNamed(layout, form, N("edEnoikioEpif", n), dx, "", Align::Right);
    }
    for (int n = 1; n <= 4; ++n)
        for (const char* t : {"edP2Name", "edP2Year", "edP2School", "edP2BigName", "edP2Ypox", "edP2Syz", "edP2AFM"})
            AddNamed(layout, form, N(t, n), dx);
    for (const char* t : {"edCompany8AFM1", "edCompany8AFM2", "edCompany8AFM3", "edCompany12cAFM", "edCompany8aName",
                          "edCompany8aDiax", "edCompany8aDOY", "edCompany8bName"})
        AddNamed(layout, form, t, dx);
    AddNamed(layout, form, "edTrapeza1", dx, "edTrapezaName");
    if (const FormControl* c = form.Find("edTrapezaCode")) AddCells(layout, c->rect, dx, "edTrapezaCode", 3);
    if (const FormControl* c = form.Find("edIBAN")) AddCells(layout, c->rect, dx, "edIBAN", 25);
}

void AddPage(Layout& layout, const FormModel& form, int page, double dx, E1Sheet sheet, const Edition& edition) {
    if (page == 1) {
        for (const std::string& name : Page1Texts()) AddNamed(layout, form, name, dx);
        for (const char* mark : {"cbExairesiF", "cbExairesiS", "cbMarried"}) AddNamed(layout, form, mark, dx);
    } else if (page == 3) {
        AddPage3Named(layout, form, dx, edition);
    } else if (page == 4) {
        AddPage4Named(layout, form, dx);
    }
    AddCodeLabels(layout, form, page, dx, sheet);
}

// ---- filling ----

std::string Field(const E1Record& r, const std::string& name) { return r.GetText(name); }

void FillText(Layout& l, const E1Record& r, const std::string& name) { l.SetText(name, Field(r, name)); }
void FillCount(Layout& l, const E1Record& r, const std::string& name) { l.SetText(name, CountText(r.GetInt(name))); }
void FillAmount(Layout& l, const E1Record& r, const std::string& name) { l.SetText(name, PositiveAmount(r.GetReal(name))); }

void FillPage1(Layout& l, const E1Record& r) {
    for (const std::string& name : Page1Texts()) FillText(l, r, name);
    l.SetText("cbExairesiF", GreekMark(r.GetBool("cbExairesiF")));
    l.SetText("cbExairesiS", GreekMark(r.GetBool("cbExairesiS")));
    l.SetText("cbMarried", Mark(r.GetBool("cbMarried")));
}

int PrintedCarRows(const E1Record& r) { return r.GetText("edCarName5").empty() ? kPrintedCarRows : kPrintedCarRows - 1; }

void FillPage3(Layout& l, const E1Record& r, const Edition& edition) {
    FillText(l, r, "edParoxi");
    for (int i = 1; i <= 3; ++i) {
        FillText(l, r, N("edThesi", i));
        const std::string place = r.GetText(N("edPlace", i));
        l.SetText("edPlace" + std::to_string(i) + "1", Utf8Slice(place, 0, 48));
        if (edition.year == 2018 && i >= 2) {
            const std::string rest = Utf8Slice(place, 48, 48);
            l.SetText("edPlace" + std::to_string(i) + "2", rest.empty() ? "-" : rest);
        }
    }
    for (const BoatNames& b : kBoats) {
        for (const char* t : b.texts) FillText(l, r, t);
        for (const char* t : b.counts) FillCount(l, r, t);
        for (const auto& m : b.marks) l.SetText(m[0], Mark(r.GetBool(m[1])));
    }
    for (const char* t : kAircraftTexts) FillText(l, r, t);
    for (const char* t : kAircraftCounts) FillCount(l, r, t);
    for (const char* t : kPools) FillAmount(l, r, t);
    const int rows = PrintedCarRows(r);
    for (int n = 1; n <= rows; ++n) {
        l.SetText(N("edCarName", n), r.GetText(N("edCarName", n)));
        const std::string number = r.GetText(N("edCarNumber", n));
        const size_t digit = number.find_first_of("0123456789");
        l.SetText(N("edCarDigits", n), digit == std::string::npos ? "" : number.substr(0, digit));
        l.SetText(N("edCarNbr", n), digit == std::string::npos ? number : number.substr(digit));
        for (const char* t : kCarCounts) FillCount(l, r, N(t, n));
    }
}

void FillPage4(Layout& l, const E1Record& r) {
    FillText(l, r, "edCompName9");
    FillText(l, r, "edCompAFM9");
    FillAmount(l, r, "edCompEpifania9");
    for (int n = 1; n <= 7; ++n) {
        FillText(l, r, N("edEnoikioName", n));
        FillText(l, r, N("ed80", n));
        if (n <= 3) FillAmount(l, r, N("edEnoikioEpif", n));
    }
    for (int n = 1; n <= 4; ++n)
        for (const char* t : {"edP2Name", "edP2Year", "edP2School", "edP2BigName", "edP2Ypox", "edP2Syz", "edP2AFM"})
            FillText(l, r, N(t, n));
    for (const char* t : {"edCompany8AFM1", "edCompany8AFM2", "edCompany8AFM3", "edCompany12cAFM", "edCompany8aName",
                          "edCompany8aDiax", "edCompany8aDOY", "edCompany8bName"})
        FillText(l, r, t);
    l.SetText("edTrapeza1", r.GetText("edTrapezaName"));
    const std::string code = r.GetText("edTrapezaCode");
    for (int k = 1; k <= 3; ++k) l.SetText(N("edTrapezaCode", k), Utf8Slice(code, k - 1, 1));
    const std::string iban = r.GetText("edIBAN");
    for (int k = 1; k <= 25; ++k) l.SetText(N("edIBAN", k), Utf8Slice(iban, k - 1, 1));
}

// The sum of the car codes of rows 4 to 7 in one amount column.
struct CarSums {
    double first = 0, second = 0;
};

}  // namespace

std::string E1SheetLayoutName(E1Sheet sheet) { return InfoOf(sheet).name; }
std::string E1SheetTitle(E1Sheet sheet) { return InfoOf(sheet).title; }

std::vector<int> E1SheetPages(E1Sheet sheet) {
    switch (sheet) {
        case E1Sheet::A3Pages41: return {4, 1};
        case E1Sheet::A3Pages23: return {2, 3};
        default: return {static_cast<int>(sheet)};
    }
}

report::Layout BuildE1Layout(E1Sheet sheet, const Edition& edition) {
    const FormModel& form = E1FormModel(edition);
    Layout layout;
    layout.name = E1SheetLayoutName(sheet);
    layout.title = E1SheetTitle(sheet);
    const bool a3 = IsA3(sheet);
    layout.paper = a3 ? report::Paper::A3Landscape : report::Paper::A4Portrait;
    layout.designMargins = a3 ? report::Margins{3.5, 6.5, 4, 8} : report::Margins{3.5, 6.5, 8, 8};
    layout.margins = layout.designMargins;
    const std::vector<int> pages = E1SheetPages(sheet);
    for (size_t i = 0; i < pages.size(); ++i) {
        const double dx = i == 0 ? 0 : kA3RightPageX;
        const std::string picture = edition.E1PagePicture(pages[i]);
        layout.pictures.push_back({Rect{dx, 0, a3 ? kA3RightPageX : double(kFormPageWidth), double(kFormPageHeight)},
                                   "WParams/" + picture, {report::GeneratedPage::E1Form, pages[i], edition.year}, false});
        AddPage(layout, form, pages[i], dx, sheet, edition);
    }
    return layout;
}

void FillE1Layout(report::Layout& layout, E1Sheet sheet, const E1Record& record, const Edition& edition) {
    const FormModel& form = E1FormModel(edition);
    layout.ClearTexts("kwdikos");
    const std::vector<int> pages = E1SheetPages(sheet);
    const bool hasPage3 = std::find(pages.begin(), pages.end(), 3) != pages.end();
    for (int page : pages) {
        if (page == 1) FillPage1(layout, record);
        if (page == 3) FillPage3(layout, record, edition);
        if (page == 4) FillPage4(layout, record);
    }
    // Code pass, in stored order.
    CarSums cars;
    for (const CodeEntry& e : record.UsedCodes()) {
        const int code = e.code;
        if (code == 857 || code == 859 || code == 861 || code == 863) cars.first += e.value;
        if (code == 858 || code == 860 || code == 862 || code == 864) cars.second += e.value;
        const bool tick205 = code == 205 && !IsPostalCode205(e);
        if (hasPage3 && (code == 204 || tick205)) {
            if (e.value != 0) layout.SetText(code == 204 ? "cbP207" : "cbP209", kLatinMark);
            continue;
        }
        const std::string check = CodeBoxName(code, true);
        const std::string box = CodeBoxName(code);
        int page = 0;  // the page of the sheet that has the code's box
        for (const FormControl* c : form.FindCode(code))
            if (c->visible && std::find(pages.begin(), pages.end(), c->page) != pages.end()) {
                page = c->page;
                break;
            }
        if (layout.Has(check)) {
            layout.SetText(check, CheckText(code, page, sheet, e.value != 0));
        } else if (layout.Has(box)) {
            const WholeFormat whole = WholeFormatOf(code, page, sheet);
            if (whole != WholeFormat::None || !layout.Has("edFP" + CodeDigits(code))) {
                layout.SetText(box, WholeText(e.value, whole == WholeFormat::None ? WholeFormat::Part : whole));
            } else {
                const SplitAmountText split = SplitAmount(e.value);
                layout.SetText(box, split.whole);
                layout.SetText("edFP" + CodeDigits(code), split.cents);
            }
        }
    }
    // Page 3: three car rows and the attachment's totals in the fourth.
    if (hasPage3 && PrintedCarRows(record) < kPrintedCarRows) {
        const int n = kPrintedCarRows;
        layout.SetText(N("edCarName", n), kCarsAttachedText);
        for (const char* t : {"edCarDigits", "edCarNbr", "edCarIppoi", "edCarMonths", "edCarPosost", "edCarYear"})
            layout.SetText(N(t, n), "");
        auto put = [&](int code, double sum) {
            const SplitAmountText split = SplitAmount(sum > 0 ? sum : 0);
            layout.SetText(CodeBoxName(code), sum > 0 ? split.whole : "0,00");
            layout.SetText("edFP" + CodeDigits(code), sum > 0 ? split.cents : "0,00");
        };
        put(857, cars.first);
        put(858, cars.second);
    }
    layout.ClearTexts("0,00");
}

}  // namespace kestrana
