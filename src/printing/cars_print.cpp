/*
 * Builds and fills the one-page cars attachment. BuildCarsLayout places a generated heading
 * picture over the CarsColumns table, the title and taxpayer labels, one label per cell for cars 4
 * to 7 and a totals row. Each cell label is named after the record box or code box it shows.
 * FillCarsLayout blanks every label and writes the record's values under those names, so it
 * expects a layout made by BuildCarsLayout. Code amounts are summed by the parity of their code
 * into the two column totals.
 */
#include "printing/cars_print.h"

#include <iterator>

#include "e1/model/form_model.h"
#include "printing/print_format.h"
#include "records/amount_text.h"
#include "records/e1_box_names.h"
#include "records/e1_record.h"

namespace kestrana {

namespace {

using namespace e1box;

// Caption labels of the print alone, which FillCarsLayout fills with fixed text.
constexpr char kTaxNumberCaptionLabel[] = "QRLabel3";
constexpr char kNameCaptionLabel[] = "QRLabel4";

// The columns of a car, left to right, each label named after its box.
constexpr BoxRows kCarColumns[] = {kCarOwner, kCarPlate, kCarCapacity, kCarYear, kCarMonths, kCarShare};

// One label; its text stays empty until FillCarsLayout sets it.
Label Make(std::string name, Rect r, Align a, double px = 10, bool bold = false) {
    Label l;
    l.name = std::move(name);
    l.rect = r;
    l.align = a;
    l.pixels = px;
    l.bold = bold;
    return l;
}

}  // namespace

// Column 0 (Α/Α) gets no cell labels. Columns 1 to 6 take kCarColumns in order, and 7 and 8 take
// the taxpayer's and spouse's amounts. The table's right edge is 620 + 134 = 754.
const std::vector<CarsColumn>& CarsColumns() {
    static const std::vector<CarsColumn> columns = {
        {"Α/Α", 40, 30},
        {"Α.Φ.Μ. ιδιοκτήτη ή κατόχου", 70, 110},
        {"Αριθμός κυκλοφορίας", 180, 90},
        {"Κυβικά εκατοστά", 270, 50},
        {"Έτος 1ης άδειας", 320, 60},
        {"Μήνες", 380, 50},
        {"Ποσοστό %", 430, 56},
        {"Τεκμήριο υπόχρεου", 486, 134},
        {"Τεκμήριο συζύγου", 620, 134},
    };
    return columns;
}

report::Layout BuildCarsLayout() {
    report::Layout layout;
    layout.name = "TfiPrintAuto";
    layout.title = kCarsJobTitle;
    layout.paper = report::Paper::A4Portrait;
    layout.designMargins = layout.margins = report::Margins{10, 10, 10, 10};
    const auto& cols = CarsColumns();
    const double right = cols.back().x + cols.back().w;
    // The heading picture runs from the first column's left edge to 754 and is tall enough for the
    // heading plus five rows: four cars and the total.
    layout.pictures.push_back(
        {Rect{cols.front().x, kCarsHeadTop, right - cols.front().x, kCarsHeadHeight + 5 * kCarsRowHeight},
         "",
         {report::GeneratedPage::CarsHeading},
         true});
    layout.Add(Make("QRLabel1", Rect{40, 50, right - 40, 30}, Align::Centre, 16, true));
    // Whose cars: the taxpayer's tax number and name, as on page 1.
    layout.Add(Make(kTaxNumberCaptionLabel, Rect{40, 88, 60, 20}, Align::Left, 10, true));
    layout.Add(Make(kTaxNumber.text, Rect{100, 88, 120, 20}, Align::Left, 11));
    layout.Add(Make(kNameCaptionLabel, Rect{230, 88, 130, 20}, Align::Left, 10, true));
    layout.Add(Make(kSurname.text, Rect{360, 88, right - 360, 20}, Align::Left, 11));
    for (int n = 4; n <= 7; ++n) {
        // Car 4 takes the first row at y = 120 + 34 = 154, and car 7 takes the row at 154 + 3 × 24
        // = 226.
        const double y = kCarsHeadTop + kCarsHeadHeight + (n - 4) * kCarsRowHeight;
        // Each cell is inset 3 dots on both sides of its column.
        auto cell = [&](size_t c) { return Rect{cols[c].x + 3, y, cols[c].w - 6, kCarsRowHeight}; };
        // f + 1 skips column 0. Owner and plate (f < 2) align left, and the numbers align right.
        for (size_t f = 0; f < std::size(kCarColumns); ++f)
            layout.Add(Make(kCarColumns[f][n], cell(f + 1), f < 2 ? Align::Left : Align::Right));
        // Each car has an odd code for the taxpayer and the next even one for the spouse: car 4
        // gets 857/858, car 7 gets 863/864.
        layout.Add(Make(CodeBoxName(857 + 2 * (n - 4)), cell(7), Align::Right));
        layout.Add(Make(CodeBoxName(858 + 2 * (n - 4)), cell(8), Align::Right));
    }
    // The total row follows the four cars at 154 + 4 × 24 = 250, with ΣΥΝΟΛΟ in the share column.
    const double totalY = kCarsHeadTop + kCarsHeadHeight + 4 * kCarsRowHeight;
    layout.Add(Make("QRLabel2", Rect{cols[6].x + 3, totalY, cols[6].w - 6, kCarsRowHeight}, Align::Right, 10, true));
    layout.Add(Make("edTotalF", Rect{cols[7].x + 3, totalY, cols[7].w - 6, kCarsRowHeight}, Align::Right, 10, true));
    layout.Add(Make("edTotalS", Rect{cols[8].x + 3, totalY, cols[8].w - 6, kCarsRowHeight}, Align::Right, 10, true));
    return layout;
}

void FillCarsLayout(report::Layout& layout, const E1Record& r) {
    // Every label is cleared first, so texts from a record filled earlier do not remain.
    for (report::Label& l : layout.labels) l.text.clear();
    for (int n = 4; n <= 7; ++n) {
        for (const BoxRows& text : {kCarOwner, kCarPlate}) layout.SetText(text[n], r.GetText(text[n]));
        for (const BoxRows& count : {kCarCapacity, kCarYear}) layout.SetText(count[n], CountText(r.GetInt(count[n])));
        // Months and share print blank when zero, whereas capacity and year go through CountText.
        for (const BoxRows& count : {kCarMonths, kCarShare}) {
            const long long value = r.GetInt(count[n]);
            layout.SetText(count[n], value == 0 ? "" : std::to_string(value));
        }
    }
    double first = 0, second = 0;
    // Only codes whose box this layout holds (857 to 864) print and count; other codes of the
    // record are skipped. Odd codes add to the taxpayer's total and even codes to the spouse's:
    // 859 = 300 and 860 = 100 give totals 300 and 100.
    for (const CodeEntry& e : r.UsedCodes()) {
        const std::string box = CodeBoxName(e.code);
        if (!layout.Has(box)) continue;
        layout.SetText(box, FormatAmount(e.value));
        if (e.code % 2) first += e.value;
        else second += e.value;
    }
    layout.ClearTexts("0,00");
    // The totals are set after ClearTexts and only when positive, so a zero total stays blank.
    layout.SetText("edTotalF", first > 0 ? FormatAmount(first) : "");
    layout.SetText("edTotalS", second > 0 ? FormatAmount(second) : "");
    layout.SetText("QRLabel1", kCarsTitle);
    layout.SetText("QRLabel2", "ΣΥΝΟΛΟ");
    layout.SetText(kTaxNumberCaptionLabel, "Α.Φ.Μ. :");
    layout.SetText(kTaxNumber.text, r.TaxNumber());
    layout.SetText(kNameCaptionLabel, "ΟΝΟΜΑΤΕΠΩΝΥΜΟ :");
    std::string name = r.GetText(kSurname);
    // Surname, then first name, with a space only when both are present.
    if (const std::string first = r.GetText(kFirstName); !first.empty()) name += (name.empty() ? "" : " ") + first;
    layout.SetText(kSurname.text, name);
}

}  // namespace kestrana
