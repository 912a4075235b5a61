/*
 * Lays the E1 form pages out for printing and fills them from a record. BuildE1Layout takes the
 * edition's form model. For each page a sheet carries, it adds the page picture, named labels over
 * the record's boxes and a label over every visible code box. On an A3 side the second page is
 * shifted right by kA3RightPageX. Code labels start with the caption "kwdikos". FillE1Layout
 * clears those captions, fills the named labels of pages 1, 3 and 4, then prints each used code in
 * its check, amount or cents label. Filling finds labels by name, so the layout must come from
 * BuildE1Layout with the same sheet and edition.
 */
#include "printing/e1_print.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>

#include "e1/model/form_model.h"
#include "editions/edition.h"
#include "printing/print_format.h"
#include "records/e1_box_names.h"
#include "records/e1_record.h"

namespace kestrana {

namespace {

using namespace e1box;

// Labels of the print alone, beside those named after the box they lie on:
// a car plate's letters and number, the bank name, the two lines of a long
// residence address.
constexpr char kCarPlateLetters[] = "edCarDigits";
constexpr char kCarPlateNumber[] = "edCarNbr";
constexpr char kBankNameLabel[] = "edTrapeza1";
std::string AddressLine(int residence, int line) { return kResidenceAddress[residence] + std::to_string(line); }
// The cents of an amount code box print in a label of their own.
std::string CentsLabel(int code) { return "edFP" + CodeDigits(code); }

constexpr double kValuePixels = 10;
constexpr double kCentsWidth = 18;  // the cents box at the right end of an amount box
constexpr int kCarRows = 7;         // every row the page draws prints its car

// The layout name and print title of one sheet.
struct SheetInfo {
    const char* name;
    const char* title;
};

// The empty pair is returned only for a value outside the six enumerators.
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

// Both ends are included.
bool InRange(int code, int from, int to) { return code >= from && code <= to; }

// Whole-number codes of a page on a sheet, and how they are written.
enum class WholeFormat { None, Rounded, Part, PartNoDots };

// Decides whether an amount code prints as a whole number and which formatter it goes through.
// None means it splits into whole and cents labels. Examples: on page 3, 208 gives PartNoDots, 211
// gives Part and 5 gives None.
WholeFormat WholeFormatOf(int code, int page, E1Sheet sheet) {
    const bool a3Side41 = sheet == E1Sheet::A3Pages41, a3Side23 = sheet == E1Sheet::A3Pages23;
    auto page3List = [](int c) {
        return c == 208 || InRange(c, 211, 215) || InRange(c, 218, 222) || InRange(c, 225, 229) || c == 238 ||
               c == 239 || c == 740 || c == 749 || InRange(c, 961, 963) || c == 965 || c == 966 || InRange(c, 97, 99) ||
               // Postal codes of the secondary residences and the half-area boxes
               // are whole numbers of this page too.
               c == 205 || c == 206 || InRange(c, 231, 233);
    };
    auto page3Format = [](int c) {
        const bool noDots = c == 208 || c == 238 || c == 239 || c == 205 || c == 206;
        return noDots ? WholeFormat::PartNoDots : WholeFormat::Part;
    };
    // On the A3 sides the page is not consulted. The side with pages 4 and 1 rounds the codes that
    // A4 pages 1 and 4 round between them (3 to 6 and 97 to 99).
    if (a3Side41) {
        if (InRange(code, 3, 6) || InRange(code, 97, 99)) return WholeFormat::Rounded;
        return WholeFormat::None;
    }
    if (a3Side23) {
        // On the A3 side 201 and 202 use WholePart, whereas A4 page 2 rounds them.
        if (code == 201 || code == 202) return WholeFormat::Part;
        if (page3List(code)) return page3Format(code);
        return WholeFormat::None;
    }
    // Page 0, used when a code's box is not on the sheet, falls through to None.
    switch (page) {
        case 1: return code == 5 || code == 6 ? WholeFormat::Rounded : WholeFormat::None;
        case 2: return code == 201 || code == 202 ? WholeFormat::Rounded : WholeFormat::None;
        case 3: return page3List(code) ? page3Format(code) : WholeFormat::None;
        case 4: return code == 3 || code == 4 || InRange(code, 97, 99) ? WholeFormat::Rounded : WholeFormat::None;
    }
    return WholeFormat::None;
}

// None yields an empty text; FillE1Layout maps None to Part before calling.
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
    // Example: on page 4, code 850 prints yes/no and 846 prints a mark. On the A3 side with pages
    // 2 and 3, every box uses a mark.
    const bool yesNoRule = page == 4 || sheet == E1Sheet::A3Pages41;
    if (yesNoRule && !InRange(code, 846, 849)) return YesNo(on);
    return Mark(on);
}

// Moves the form rectangle horizontally only, into the page's place on the sheet.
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
    // Box 14 × 14 at x = 100 with dx = 0 gives side 12 and centre 100 + 1 + 6 = 107, so the label
    // spans 94 to 120.
    const double side = std::min(box.w, box.h) - 2;
    const double centre = box.x + dx + 1 + side / 2;
    return Rect{centre - 13, double(box.y), 26, double(box.h)};
}

// A box split in `n` equal cells (the IBAN and bank-code boxes), labels
// named after the box and the cell.
void AddCells(Layout& layout, const FormRect& box, double dx, const char* base, int n) {
    // Cells are of equal, possibly fractional width: a 250-dot IBAN box gives 25 cells of 10. Cell
    // k starts at (k − 1) × w and is named with k from 1.
    const double w = double(box.w) / n;
    for (int k = 1; k <= n; ++k)
        layout.Add(
            ValueLabel(N(base, k), Rect{box.x + dx + (k - 1) * w, double(box.y), w, double(box.h)}, Align::Centre));
}

// Check boxes get one centred label under the check name. Whole amounts get one right-aligned
// label 3 dots short of the edge. Other amounts get a whole-part label and a kCentsWidth-wide
// cents label at the right end.
void AddCodeLabels(Layout& layout, const FormModel& form, int page, double dx, E1Sheet sheet) {
    for (const FormControl* c : form.ControlsOfPage(page)) {
        if (!c->IsCodeBox() || !c->visible) continue;
        const int code = c->code;
        if (c->kind == ControlKind::Check) {
            layout.Add(ValueLabel(CodeBoxName(code, true), OverSquare(c->rect, dx), Align::Centre, "kwdikos"));
            continue;
        }
        const Rect r = Shift(c->rect, dx);
        // Only Real controls can split; any other code control prints as one label, and filling
        // then finds no cents label for it.
        const bool whole = c->kind != ControlKind::Real || WholeFormatOf(code, page, sheet) != WholeFormat::None;
        if (whole) {
            layout.Add(ValueLabel(CodeBoxName(code), Rect{r.x, r.y, r.w - 3, r.h}, Align::Right, "kwdikos"));
            continue;
        }
        layout.Add(ValueLabel(CodeBoxName(code), Rect{r.x, r.y, r.w - kCentsWidth - 3, r.h}, Align::Right, "kwdikos"));
        layout.Add(ValueLabel(CentsLabel(code), Rect{r.Right() - kCentsWidth, r.y, kCentsWidth, r.h}, Align::Centre,
                              "kwdikos"));
    }
}

// A named label over the box of the same (or another) window control.
void AddNamed(Layout& layout, const FormModel& form, const std::string& name, double dx, std::string_view boxName = {},
              Align align = Align::Left) {
    // The label keeps `name` but may lie over another control's box, so a label of the print alone
    // can sit on a record box. When no such control exists, no label is added.
    const FormControl* c = form.Find(boxName.empty() ? std::string_view(name) : boxName);
    if (!c) return;
    Rect r = Shift(c->rect, dx);
    // A 2-dot inset at the left and 1 at the right.
    r.x += 2;
    r.w -= 3;
    // Over a check box the label is centred on the square, whatever alignment was asked for.
    if (c->kind == ControlKind::Check) {
        r = OverSquare(c->rect, dx);
        align = Align::Centre;
    }
    layout.Add(ValueLabel(name, r, align));
}

// Page 1 fields printed as text. AddPage and FillPage1 both walk this list, so a name added here
// is both placed and filled.
constexpr BoxName kPage1Texts[] = {kTaxNumber,
                                   kSurname,
                                   kFirstName,
                                   kFatherName,
                                   kPhone,
                                   kTaxOffice,
                                   kTaxOfficeCode,
                                   kIdentityCard,
                                   kAddress,
                                   kSocialSecurity,
                                   kSpouseSurname,
                                   kSpouseFirstName,
                                   kSpouseFatherName,
                                   kSpouseIdentityCard,
                                   kSpouseWorkAddress,
                                   kSpouseTaxNumber,
                                   kSpousePhone,
                                   kSpouseSocialSecurity,
                                   kRepresentative,
                                   kRepresentativeTaxNumber};
// Printed right-aligned through CountText.
constexpr BoxName kPage1Counts[] = {kRegistrationNumber, kLateMonths};

// Per boat: text fields, count fields, and two marks whose print label differs from the record box
// they show.
struct BoatNames {
    BoxName texts[3];
    BoxName counts[4];
    struct Mark {
        const char* label;  // of the print alone
        BoxName box;
    } marks[2];
};
// Boats 1 and 2; AddPage3Named and FillPage3 walk it in the same way.
const BoatNames kBoats[] = {
    {{kBoat1Owner, kBoat1Port, kSecondResidenceSupply},
     {kBoat1Months, kBoat1Length, kBoat1TaxpayerShare, kBoat1SpouseShare},
     {{"cbPEndBoat1", kBoat1Cabin}, {"cbPIstBoat1", kBoat1Sailing}}},
    {{kBoat2Owner, kBoat2Port, kThirdResidenceSupply},
     {kBoat2Months, kBoat2Length, kBoat2TaxpayerShare, kBoat2SpouseShare},
     {{"cbPEndBoat2", kBoat2Cabin}, {"cbPIstBoat2", kBoat2Sailing}}},
};
constexpr BoxName kAircraftTexts[] = {kAircraftRegistry, kAircraftType, kAircraftSerial, kAircraftAirfield};
constexpr BoxName kAircraftCounts[] = {kAircraftMonths, kAircraftPower};
constexpr BoxName kPools[] = {kOutdoorPoolArea, kOutdoorPoolTaxpayerShare, kOutdoorPoolSpouseShare,
                              kIndoorPoolArea,  kIndoorPoolTaxpayerShare,  kIndoorPoolSpouseShare};
// Car fields printed through CountText, indexed by car row 1 to kCarRows.
constexpr BoxRows kCarCounts[] = {kCarCapacity, kCarMonths, kCarShare, kCarYear};
// Dependant fields printed as text, indexed by row 1 to 4.
constexpr BoxRows kDependantTexts[] = {kChildName,           kChildBirthYear,      kChildSchool,
                                       kChildSocialSecurity, kDependantToTaxpayer, kDependantToSpouse,
                                       kDependantTaxNumber};

void AddPage3Named(Layout& layout, const FormModel& form, double dx, const Edition& edition) {
    AddNamed(layout, form, kMainResidenceSupply, dx);
    for (int i = 1; i <= 3; ++i) AddNamed(layout, form, kResidenceFloor[i], dx);
    for (int i = 1; i <= 3; ++i) {
        const FormControl* c = form.Find(kResidenceAddress[i]);
        if (!c) continue;
        Rect r = Shift(c->rect, dx);
        r.x += 2;
        r.w -= 3;
        const std::string first = AddressLine(i, 1);
        // In the 2018 edition residences 2 and 3 get two half-height lines at 7.5 pixels;
        // FillPage3 tests the same condition to fill the second line.
        if (edition.year == 2018 && i >= 2) {
            // Two lines: characters 1-48 above, 49-96 below.
            const double half = r.h / 2;
            Label top = ValueLabel(first, Rect{r.x, r.y, r.w, half}, Align::Left);
            Label bottom = ValueLabel(AddressLine(i, 2), Rect{r.x, r.y + half, r.w, half}, Align::Left);
            top.pixels = bottom.pixels = 7.5;
            layout.Add(top);
            layout.Add(bottom);
        } else {
            layout.Add(ValueLabel(first, r, Align::Left));
        }
    }
    for (const BoatNames& b : kBoats) {
        for (BoxName t : b.texts) AddNamed(layout, form, t, dx);
        for (BoxName t : b.counts) AddNamed(layout, form, t, dx, {}, Align::Right);
        for (const auto& m : b.marks) AddNamed(layout, form, m.label, dx, m.box);
    }
    for (BoxName t : kAircraftTexts) AddNamed(layout, form, t, dx);
    for (BoxName t : kAircraftCounts) AddNamed(layout, form, t, dx, {}, Align::Right);
    for (BoxName t : kPools) AddNamed(layout, form, t, dx, {}, Align::Right);
    for (int n = 1; n <= kCarRows; ++n) {
        AddNamed(layout, form, kCarOwner[n], dx);
        AddNamed(layout, form, kCarReduction[n], dx, {}, Align::Centre);
        AddNamed(layout, form, kCarOfSpouse[n], dx);
        if (const FormControl* c = form.Find(kCarPlate[n])) {
            const Rect r = Shift(c->rect, dx);
            // Letters take 42% of the box: with w = 100, split is 42, letters span x + 2 to x + 42
            // right-aligned and the number spans x + 43 to x + 99 left-aligned, so the two meet
            // near the split.
            const double split = std::round(r.w * 0.42);
            layout.Add(ValueLabel(N(kCarPlateLetters, n), Rect{r.x + 2, r.y, split - 2, r.h}, Align::Right));
            layout.Add(
                ValueLabel(N(kCarPlateNumber, n), Rect{r.x + split + 1, r.y, r.w - split - 2, r.h}, Align::Left));
        }
        for (const BoxRows& t : kCarCounts) AddNamed(layout, form, t[n], dx, {}, Align::Right);
    }
}

// Landlord fields for rows 1 to 7, but an area label only for rows 1 to 3. FillPage4 keeps the
// same limits.
void AddPage4Named(Layout& layout, const FormModel& form, double dx) {
    AddNamed(layout, form, kOtherRentLandlord, dx);
    AddNamed(layout, form, kOtherRentLandlordTaxNumber, dx);
    AddNamed(layout, form, kOtherRentArea, dx, {}, Align::Right);
    for (int n = 1; n <= 7; ++n) {
        AddNamed(layout, form, kRentLandlord[n], dx);
        AddNamed(layout, form, kRentLandlordTaxNumber[n], dx);
        if (n <= 3) AddNamed(layout, form, kRentArea[n], dx, {}, Align::Right);
    }
    for (int n = 1; n <= 4; ++n)
        for (const BoxRows& t : kDependantTexts) AddNamed(layout, form, t[n], dx);
    for (BoxName t : kChildTaxNumber) AddNamed(layout, form, t, dx);
    for (BoxName t : kDependantSocialSecurity) AddNamed(layout, form, t, dx);
    AddNamed(layout, form, kBankNameLabel, dx, kBankName);
    // The bank code is printed in 3 cells and the IBAN in 25, one character each.
    if (const FormControl* c = form.Find(kBankCode)) AddCells(layout, c->rect, dx, kBankCode.text, 3);
    if (const FormControl* c = form.Find(kIban)) AddCells(layout, c->rect, dx, kIban.text, 25);
}

// Page 2 has no named labels, only code labels.
void AddPage(Layout& layout, const FormModel& form, int page, double dx, E1Sheet sheet, const Edition& edition) {
    if (page == 1) {
        for (BoxName name : kPage1Texts) AddNamed(layout, form, name, dx);
        for (BoxName name : kPage1Counts) AddNamed(layout, form, name, dx, {}, Align::Right);
        for (BoxName mark : {kFeeExemptTaxpayer, kFeeExemptSpouse, kMarried}) AddNamed(layout, form, mark, dx);
    } else if (page == 3) {
        AddPage3Named(layout, form, dx, edition);
    } else if (page == 4) {
        AddPage4Named(layout, form, dx);
    }
    AddCodeLabels(layout, form, page, dx, sheet);
}

// ---- filling ----

// The label over a box shows the record field of the same name.
void FillText(Layout& l, const E1Record& r, std::string_view name) { l.SetText(name, r.GetText(name)); }
// Counts go through CountText and areas through PositiveAmount.
void FillCount(Layout& l, const E1Record& r, std::string_view name) { l.SetText(name, CountText(r.GetInt(name))); }
void FillAmount(Layout& l, const E1Record& r, std::string_view name) {
    l.SetText(name, PositiveAmount(r.GetReal(name)));
}

void FillPage1(Layout& l, const E1Record& r) {
    for (BoxName name : kPage1Texts) FillText(l, r, name);
    for (BoxName name : kPage1Counts) FillCount(l, r, name);
    // The fee exemptions use GreekMark and the married box uses Mark.
    l.SetText(kFeeExemptTaxpayer, GreekMark(r.GetBool(kFeeExemptTaxpayer)));
    l.SetText(kFeeExemptSpouse, GreekMark(r.GetBool(kFeeExemptSpouse)));
    l.SetText(kMarried, Mark(r.GetBool(kMarried)));
}

void FillPage3(Layout& l, const E1Record& r, const Edition& edition) {
    FillText(l, r, kMainResidenceSupply);
    for (int i = 1; i <= 3; ++i) {
        FillText(l, r, kResidenceFloor[i]);
        const std::string place = r.GetText(kResidenceAddress[i]);
        // The first 48 characters. Example: a 60-character address in 2018 prints characters 1 to
        // 48 above and 49 to 60 below, while one of 48 or fewer prints "-" below. Elsewhere,
        // characters past 48 are not printed.
        l.SetText(AddressLine(i, 1), Utf8Slice(place, 0, 48));
        if (edition.year == 2018 && i >= 2) {
            const std::string rest = Utf8Slice(place, 48, 48);
            l.SetText(AddressLine(i, 2), rest.empty() ? "-" : rest);
        }
    }
    for (const BoatNames& b : kBoats) {
        for (BoxName t : b.texts) FillText(l, r, t);
        for (BoxName t : b.counts) FillCount(l, r, t);
        for (const auto& m : b.marks) l.SetText(m.label, Mark(r.GetBool(m.box)));
    }
    for (BoxName t : kAircraftTexts) FillText(l, r, t);
    for (BoxName t : kAircraftCounts) FillCount(l, r, t);
    for (BoxName t : kPools) FillAmount(l, r, t);
    for (int n = 1; n <= kCarRows; ++n) {
        FillText(l, r, kCarOwner[n]);
        FillText(l, r, kCarReduction[n]);
        l.SetText(kCarOfSpouse[n], Mark(r.GetBool(kCarOfSpouse[n])));
        const std::string number = r.GetText(kCarPlate[n]);
        // Splits the plate at its first ASCII digit, which never matches a byte of a multi-byte
        // UTF-8 letter. "ΙΚΑ1234" gives "ΙΚΑ" and "1234"; a plate with no digit prints entirely in
        // the number label.
        const size_t digit = number.find_first_of("0123456789");
        l.SetText(N(kCarPlateLetters, n), digit == std::string::npos ? "" : number.substr(0, digit));
        l.SetText(N(kCarPlateNumber, n), digit == std::string::npos ? number : number.substr(digit));
        for (const BoxRows& t : kCarCounts) FillCount(l, r, t[n]);
    }
}

void FillPage4(Layout& l, const E1Record& r) {
    FillText(l, r, kOtherRentLandlord);
    FillText(l, r, kOtherRentLandlordTaxNumber);
    FillAmount(l, r, kOtherRentArea);
    for (int n = 1; n <= 7; ++n) {
        FillText(l, r, kRentLandlord[n]);
        FillText(l, r, kRentLandlordTaxNumber[n]);
        if (n <= 3) FillAmount(l, r, kRentArea[n]);
    }
    for (int n = 1; n <= 4; ++n)
        for (const BoxRows& t : kDependantTexts) FillText(l, r, t[n]);
    for (BoxName t : kChildTaxNumber) FillText(l, r, t);
    for (BoxName t : kDependantSocialSecurity) FillText(l, r, t);
    l.SetText(kBankNameLabel, r.GetText(kBankName));
    const std::string code = r.GetText(kBankCode);
    // One character per cell; cells past the end of a shorter code get what Utf8Slice returns
    // there.
    for (int k = 1; k <= 3; ++k) l.SetText(N(kBankCode.text, k), Utf8Slice(code, k - 1, 1));
    const std::string iban = r.GetText(kIban);
    for (int k = 1; k <= 25; ++k) l.SetText(N(kIban.text, k), Utf8Slice(iban, k - 1, 1));
}

}  // namespace

std::string E1SheetLayoutName(E1Sheet sheet) { return InfoOf(sheet).name; }
std::string E1SheetTitle(E1Sheet sheet) { return InfoOf(sheet).title; }

// For the A4 sheets the enumerator value is the page number, so Page1 to Page4 must stay 1 to 4.
std::vector<int> E1SheetPages(E1Sheet sheet) {
    switch (sheet) {
        case E1Sheet::A3Pages41: return {4, 1};
        case E1Sheet::A3Pages23: return {2, 3};
        default: return {static_cast<int>(sheet)};
    }
}

// Builds the labels and pictures only; no record is read.
report::Layout BuildE1Layout(E1Sheet sheet, const Edition& edition) {
    const FormModel& form = E1FormModel(edition);
    Layout layout;
    layout.name = E1SheetLayoutName(sheet);
    layout.title = E1SheetTitle(sheet);
    const bool a3 = IsA3(sheet);
    layout.paper = a3 ? report::Paper::A3Landscape : report::Paper::A4Portrait;
    // The A3 and A4 design margins differ only in their third value.
    layout.designMargins = a3 ? report::Margins{3.5, 6.5, 4, 8} : report::Margins{3.5, 6.5, 8, 8};
    layout.margins = layout.designMargins;
    const std::vector<int> pages = E1SheetPages(sheet);
    for (size_t i = 0; i < pages.size(); ++i) {
        // The first page lies at 0 and the second at kA3RightPageX. An A3 picture is kA3RightPageX
        // wide; an A4 picture is a full form page wide.
        const double dx = i == 0 ? 0 : kA3RightPageX;
        const std::string picture = edition.E1PagePicture(pages[i]);
        layout.pictures.push_back({Rect{dx, 0, a3 ? kA3RightPageX : double(kFormPageWidth), double(kFormPageHeight)},
                                   "WParams/" + picture,
                                   {report::GeneratedPage::E1Form, pages[i], edition.year},
                                   false});
        AddPage(layout, form, pages[i], dx, sheet, edition);
    }
    return layout;
}

void FillE1Layout(report::Layout& layout, E1Sheet sheet, const E1Record& record, const Edition& edition) {
    const FormModel& form = E1FormModel(edition);
    // Clears the designed "kwdikos" captions first, so code labels that no entry fills print
    // blank.
    layout.ClearTexts("kwdikos");
    const std::vector<int> pages = E1SheetPages(sheet);
    // Pages 1, 3 and 4 have named labels to fill; page 2 has only code labels.
    for (int page : pages) {
        if (page == 1) FillPage1(layout, record);
        if (page == 3) FillPage3(layout, record, edition);
        if (page == 4) FillPage4(layout, record);
    }
    // Code pass, in stored order. Each entry prints in the box it was typed
    // into: code 205 is the second residence's postal code and the third's
    // free grant, told apart by the value.
    for (const CodeEntry& e : record.UsedCodes()) {
        const int code = e.code;
        // Code 205 ticks its check label unless IsPostalCode205 holds; a postal code falls through
        // to the amount box.
        const bool tick = code != 205 || !IsPostalCode205(e);
        const std::string check = CodeBoxName(code, true);
        const std::string box = CodeBoxName(code);
        int page = 0;  // the page of the sheet that has the code's box
        // The page is that of the first visible control for the code on this sheet. It stays 0
        // when none is found, which selects None in WholeFormatOf and marks in CheckText except on
        // the A3 side with pages 4 and 1.
        for (const FormControl* c : form.FindCode(code))
            if (c->visible && std::find(pages.begin(), pages.end(), c->page) != pages.end()) {
                page = c->page;
                break;
            }
        // A check label takes precedence over the amount box. An entry for a code seen earlier
        // writes the same labels again.
        if (tick && layout.Has(check)) {
            layout.SetText(check, CheckText(code, page, sheet, e.value != 0));
        } else if (layout.Has(box)) {
            const WholeFormat whole = WholeFormatOf(code, page, sheet);
            // The amount prints whole when its format asks for it or when no cents label was laid
            // out; None becomes Part here.
            if (whole != WholeFormat::None || !layout.Has(CentsLabel(code))) {
                layout.SetText(box, WholeText(e.value, whole == WholeFormat::None ? WholeFormat::Part : whole));
            } else {
                // Otherwise the whole part goes in the box and the cents in its own label.
                const SplitAmountText split = SplitAmount(e.value);
                layout.SetText(box, split.whole);
                layout.SetText(CentsLabel(code), split.cents);
            }
        }
    }
    // Runs after every value is set, so it sees the final texts.
    layout.ClearTexts("0,00");
}

}  // namespace kestrana
