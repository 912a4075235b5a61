/*
 * Builds the two printable E2 pages and writes an E2 record into them. BuildE2Layout turns each
 * visible control of the form model's page into a named label over a background picture of the
 * page. NumberE2Rows can then renumber table 1, and FillE2Layout sets label texts by name from the
 * record. Fill and numbering only find labels whose names the build created, so label names must
 * match on both sides: control names, N(base, row) row numbers and the kTotals names.
 */
#include "printing/e2_print.h"

#include "e2/model/e2_form_model.h"
#include "editions/edition.h"
#include "printing/print_format.h"
#include "records/amount_text.h"
#include "records/e2_record.h"

namespace kestrana {

namespace {

// Text size of every value label on both pages.
constexpr double kValuePixels = 9;

// Per-row text fields of table 1, copied unchanged under their numbered names, such as "edTopos3"
// for row 3.
const char* const kRowTexts[] = {"edParoxesDEH", "edTopos", "edPlace", "edEidosMist", "edArMist", "edSurfa",
                                 "edEName",      "edAFM",   "edDate1", "edDate2",     "edSinid"};
const char* const kRowAmounts[] = {"edEnoikio", "edKat", "edGr", "edGi", "edLi"};
// kTotals[k] holds the total of column kTotalColumns[k], so these two arrays must list their
// columns in the same order.
const char* const kTotals[] = {"edKatTotal", "edGrTotal", "edGiTotal", "edLiTotal"};
const char* const kTotalColumns[] = {"edKat", "edGr", "edGi", "edLi"};
const char* const kPin2Texts[] = {"edPin2Topos", "edPin2Place", "edPin2Surfa", "edPin2SName",
                                  "edPin2SAFM",  "edPin2Addre", "edPin2Sinid"};
const char* const kPin3Texts[] = {"edPin3Topos", "edPin3Place", "edPin3Surfa", "edPin3Title"};

// Decides right alignment. The row amounts, the months, table 2's amount and the totals count as
// numbers, and every other column is laid out as left-aligned text.
bool IsAmountColumn(const std::string& column) {
    for (const char* a : kRowAmounts)
        if (column == a) return true;
    return column == "edMonths" || column == "edPin2Misto" || column == "edTotal";
}

// Narrows the box by 1.5 on each side so the text stays off the printed grid lines. For example, a
// box at x 100 and 40 wide gives a label at 101.5 that is 37 wide.
void AddLabel(Layout& layout, const std::string& name, const E2Rect& r, Align align) {
    Label l;
    l.name = name;
    l.rect = Rect{r.x + 1.5, double(r.y), r.w - 3.0, double(r.h)};
    l.align = align;
    l.pixels = kValuePixels;
    layout.Add(std::move(l));
}

std::string Amount(double v) { return FormatAmount(v); }

}  // namespace

// Any page number other than 1 gets page 2's name, and the same holds for the title below.
std::string E2LayoutName(int page) { return page == 1 ? "TfiE21Prn" : "TfiE22Prn"; }
std::string E2Title(int page) { return page == 1 ? "E2 Σελ.1" : "E2 Σελ.2"; }

// Only an exact ",00" ending is cut, so a text shorter than three characters or with other cents
// comes back as FormatAmount wrote it.
std::string MonthsText(double months) {
    std::string text = FormatAmount(months);
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, ",00") == 0) text.resize(text.size() - 3);
    return text;
}

report::Layout BuildE2Layout(int page, const Edition& edition) {
    const E2Form& form = E2FormModel(edition);
    Layout layout;
    layout.name = E2LayoutName(page);
    layout.title = E2Title(page);
    layout.paper = report::Paper::A4Landscape;
    // Design margins 3.5 / 6.5 / 4 / 5 mm; page 1 keeps them in tenths.
    layout.unit = page == 1 ? report::Unit::TenthMillimetre : report::Unit::Millimetre;
    layout.designMargins = page == 1 ? report::Margins{35, 65, 40, 50} : report::Margins{3.5, 6.5, 4, 5};
    // Only margins is changed later, when PrepareLayout moves or replaces it, while designMargins
    // keeps the design values.
    layout.margins = layout.designMargins;
    const std::string picture = edition.E2PagePicture(page);
    // The page's picture covers the whole design area and is named relative to the working folder.
    // PrepareLayout resolves it to a real file later.
    layout.pictures.push_back({Rect{0, 0, double(kE2PageWidth), double(kE2PageHeight)},
                               "WParams/" + picture,
                               {report::GeneratedPage::E2Form, page, edition.year},
                               true});
    // Hidden controls get no label, so texts that the fill sets for them have no label to land in.
    for (const E2Control* c : form.ControlsOfPage(page)) {
        if (!c->visible) continue;
        if (c->kind == E2ControlKind::RowNumber) {
            // Table 1 numbers its rows from the print settings' start; the
            // tables of page 2 print their rows' own numbers (Α/Α).
            const char* base = c->table == 1 ? "qrNbr" : c->table == 2 ? "qrPin2Nbr" : "qrPin3Nbr";
            // Each table names its row numbers differently: table 2's row 3 becomes "qrPin2Nbr3".
            // The text is the row's own number, which NumberE2Rows may overwrite for table 1 only.
            AddLabel(layout, N(base, c->row), c->rect, Align::Centre);
            layout.labels.back().text = std::to_string(c->row);
            continue;
        }
        // Controls that are neither row numbers nor entries produce no label.
        if (!c->IsEntry()) continue;
        if (c->column == "edTotal") {
            // Total controls take the fixed total names so the fill can reach them. Tag 1 to 4
            // picks kTotals[0] to [3], and the & 3 keeps any other tag inside the array.
            AddLabel(layout, kTotals[(c->tag - 1) & 3], c->rect, Align::Right);
            continue;
        }
        AddLabel(layout, c->name, c->rect, IsAmountColumn(c->column) ? Align::Right : Align::Left);
    }
    return layout;
}

void NumberE2Rows(report::Layout& layout, int start) {
    // Zero or a negative start leaves the designed 1, 2, 3 …
    if (start <= 0) return;
    // With start 17, qrNbr1 shows "17" and qrNbr16 shows "32".
    for (int n = 1; n <= kE2Table1Rows; ++n) layout.SetText(N("qrNbr", n), std::to_string(start + n - 1));
}

void FillE2Layout(report::Layout& l, int page, const E2Record& r) {
    if (page == 1) {
        for (const char* name : {"edAFM", "edBigName", "edName", "edFatherName"}) l.SetText(name, r.GetText(name));
        // Column sums in kTotalColumns order, added up over every row of table 1.
        double sums[4] = {};
        for (int n = 1; n <= kE2Table1Rows; ++n) {
            for (const char* t : kRowTexts) l.SetText(N(t, n), r.GetText(N(t, n)));
            l.SetText(N("edInUse", n), UseShortText(static_cast<int>(r.GetInt(N("edXrisiID", n)))));
            l.SetText(N("edMonths", n), MonthsText(r.GetReal(N("edMonths", n))));
            for (const char* a : kRowAmounts) l.SetText(N(a, n), Amount(r.GetReal(N(a, n))));
            // The sums are always accumulated but are only printed when the totals are not typed
            // by hand.
            for (int k = 0; k < 4; ++k) sums[k] += r.GetReal(N(kTotalColumns[k], n));
        }
        // A nonzero sbCalcOff prints the record's own edTotal1..edTotal4 instead of the sums. For
        // example, edKat rows of 100 and 50 print 150 unless this flag is set.
        const bool byHand = r.GetInt("sbCalcOff") != 0;
        for (int k = 0; k < 4; ++k) l.SetText(kTotals[k], Amount(byHand ? r.GetReal(N("edTotal", k + 1)) : sums[k]));
    } else {
        // Page 2 carries on the numbered series of these two fields past table 1, up to their own
        // last rows.
        for (int k = kE2FirstTable2Row; k <= kE2SharedRows; ++k)
            l.SetText(N("edParoxesDEH", k), r.GetText(N("edParoxesDEH", k)));
        for (int k = kE2FirstTable2Row; k <= kE2LeaseRows; ++k)
            l.SetText(N("edEidosMist", k), r.GetText(N("edEidosMist", k)));
        for (int n = 1; n <= kE2Table2Rows; ++n) {
            for (const char* t : kPin2Texts) l.SetText(N(t, n), r.GetText(N(t, n)));
            // Use ids of tables 2 and 3 come from the same edXrisiID series, offset by 16 and 25.
            // Table 2 row 1 reads edXrisiID17.
            l.SetText(N("edPin2InUse", n), UseShortText(static_cast<int>(r.GetInt(N("edXrisiID", 16 + n)))));
            l.SetText(N("edPin2Misto", n), Amount(r.GetReal(N("edPin2Misto", n))));
        }
        for (int n = 1; n <= kE2Table3Rows; ++n) {
            for (const char* t : kPin3Texts) l.SetText(N(t, n), r.GetText(N(t, n)));
            l.SetText(N("edPin3InUse", n), UseShortText(static_cast<int>(r.GetInt(N("edXrisiID", 25 + n)))));
        }
    }
    // Zero pass: the position boxes keep a ground floor "0".
    l.ClearTexts("0,00", "edPlace");
    l.ClearTexts("0", "edPlace");
}

}  // namespace kestrana
