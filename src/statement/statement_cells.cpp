/*
 * Turns one engine run and the edition's statement rules into the clearance statement as plain
 * data: texts, blank cells, row heights, lines and inks. ComputeEkaAmounts picks one number per
 * row and person and flags whether the cell is shown. BuildEkaCells formats those numbers and then
 * adjusts them in a fixed order: edition captions, the receipts line, blanking when nothing was
 * declared, the row-25 caption, the one-instalment amount, and finally the styles, which read the
 * finished texts. BuildBreakdownView fills one of the six breakdown views row by row. Both
 * builders share SetHeadings and ApplyCommonRowMarks, so any mark that depends on the view is set
 * after those.
 */
#include "statement/statement_cells.h"

#include <cmath>

#include "editions/edition.h"
#include "engine/engine_state.h"
#include "records/amount_text.h"

namespace kestrana {

namespace {

// Indexed by row, 0..kEkaRows. BuildEkaCells replaces the empty entries at 15 and 19 with the
// edition's own captions. Rows 0, 10 and 20 keep no caption: row 0 carries the headings in its
// amount columns, and row 20 is hidden.
const char* const kMainCaptions[kEkaRows + 1] = {
    "",
    "ΔΗΛΩΘΕΝ ΕΙΣΟΔΗΜΑ",
    "ΕΙΣΟΔΗΜΑ ΣΤΗΝ ΑΛΛΟΔΑΠΗ",
    "ΣΥΝΟΛΙΚΟ ΔΗΛΩΘΕΝ ΕΙΣΟΔΗΜΑ",
    "ΠΡΟΣΤΙΘΕΜΕΝΗ ΔΙΑΦΟΡΑ ΤΕΚΜΗΡΙΩΝ",
    "ΦΟΡΟΛΟΓΟΥΜΕΝΟ ΕΙΣΟΔΗΜΑ",
    "ΕΚΠΤΩΣΕΙΣ ΕΙΣΟΔΗΜΑΤΟΣ",
    "ΤΕΛΙΚΟ ΦΟΡΟΛΟΓΟΥΜΕΝΟ ΕΙΣΟΔΗΜΑ",
    "ΦΟΡΟΣ ΚΛΙΜΑΚΑΣ",
    "ΕΠΙΒΑΡΥΝΣΗ ΛΟΓΩ ΑΠΟΔΕΙΞΕΩΝ (+)",
    "",
    "ΜΕΙΩΣΕΙΣ ΦΟΡΟΥ (-)",
    "ΦΟΡΟΣ ΠΟΥ ΑΝΑΛΟΓΕΙ ΚΑΙ ΣΥΜΠΛ/ΚΟΣ",
    "ΦΟΡΟΣ ΠΟΥ ΠΑΡΑΚΡΑΤΗΘΗΚΕ",
    "ΚΥΡΙΟΣ ΦΟΡΟΣ",
    "",  // 15: edition's heading
    "ΚΥΡΙΟΣ ΦΟΡΟΣ",
    "ΠΡΟΚΑΤΑΒΟΛΗ ΦΟΡΟΥ",
    "ΛΟΙΠΑ ΣΥΜΒΕΒΑΙΟΥΜΕΝΑ ΠΟΣΑ",
    "",  // 19: edition's caption
    "",
    "ΕΙΣΟΔΗΜΑ ΕΠΙΒΟΛΗΣ ΕΙΣΦΟΡΑΣ",
    "ΠΟΣΟ ΕΙΣΦΟΡΑΣ",
    "ΤΕΛΟΣ ΕΠΙΤΗΔΕΥΜΑΤΟΣ",
    "ΦΟΡΟΣ ΠΟΛΥΤΕΛΟΥΣ ΔΙΑΒΙΩΣΗΣ",
    kFinalPaymentCaption,
};

// StartsWithMinus looks only at the first character, while HasMinus finds a minus anywhere. Both
// return false for an empty text, so a blank cell never counts as negative.
bool StartsWithMinus(const std::string& s) { return !s.empty() && s[0] == '-'; }
bool HasMinus(const std::string& s) { return s.find('-') != std::string::npos; }

// Row marks that hold in every view: row 20 hidden, rows 7, 19 and 25
// vertically centred. Row 15 is centred both ways where the edition centres
// it; edition 2018 keeps it a plain row, as it never grows taller there.
void ApplyCommonRowMarks(StatementView& v, const Edition& edition) {
    for (int r : {7, 19, 25}) v.rows[r].centredVertically = true;
    v.rows[15].centredVertically = edition.statement.row15Centred;
    v.rows[15].centredHorizontally = edition.statement.row15Centred;
    // A height of 0 makes ShowView hide the row. The cell painter then draws this row's lineAbove
    // on the top edge of row 21 instead.
    v.rows[20].height = 0;
}

// The headings go in row 0's amount texts, not in the captions, so the cell painter draws them
// under the same rules as any amount.
void SetHeadings(StatementView& v) { v.rows[0].amount = {kTaxpayerHeading, kSpouseHeading}; }

}  // namespace

std::string ShownAmount(double value) { return FormatAmountBlankZero(WithoutBinaryNoise(value)); }

// Zero and negative values give "" without being formatted. A positive value still passes through
// ShownAmount, so one that rounds to 0,00 is blank as well.
std::string ShownIfPositive(double value) { return value > 0 ? ShownAmount(value) : std::string(); }

// Unlike ShownAmount, a rate is not cleaned of binary noise first, and it is not blanked at zero
// by the formatter; only the check above zero blanks it.
std::string ShownRate(double value) { return value > 0 ? FormatAmountDecimals(value, 3) : std::string(); }

// The enum holds the buttons' Tag integers, so a cast from an int outside the listed values
// reaches the final return and gets an empty title.
std::string ViewTitle(EkaView view) {
    switch (view) {
        case EkaView::Incomes: return "ΕΙΣΟΔΗΜΑTA";  // Latin T and A, as on the button
        case EkaView::Reductions: return "ΜΕΙΩΣΕΙΣ";
        case EkaView::Supplementary: return "ΣΥΜΠΛΗΡΩΜΑΤΙΚΟΣ ΦΟΡΟΣ";
        case EkaView::Withholdings: return "ΠΑΡΑΚΡΑΤΗΣΗ";
        case EkaView::Prepayment: return "ΠΡΟΚΑΤΑΒΟΛΗ";
        case EkaView::Certified: return "ΣΥΜΒΕΒΑΙΟΥΜΕΝΑ ΠΟΣΑ";
        case EkaView::Main: return "ΕΚΚΑΘΑΡΙΣΗ";
    }
    return {};
}

// Works from the cells as already formatted. A blank side (zero, hidden or cleared because nothing
// was declared) adds nothing, and two blank cells give an empty caption. The spouse part starts
// with "/ " even when the taxpayer part is missing. For example, a taxpayer cell holding a minus
// and a blank spouse cell give " ΤΕΛΙΚΗ ΕΠΙΣΤΡΟΦΗ (Υ) ".
std::string FinalRowCaption(const std::string& taxpayerCell, const std::string& spouseCell) {
    std::string caption;
    if (!taxpayerCell.empty()) caption += HasMinus(taxpayerCell) ? " ΤΕΛΙΚΗ ΕΠΙΣΤΡΟΦΗ (Υ) " : " ΤΕΛΙΚΗ ΠΛΗΡΩΜΗ (Υ) ";
    if (!spouseCell.empty()) caption += HasMinus(spouseCell) ? "/ ΕΠΙΣΤΡΟΦΗ (Σ) " : "/ ΠΛΗΡΩΜΗ (Σ) ";
    return caption;
}

// Every row from 1 to 25 is set for both persons, either in the per-person loop or in one of the
// two branches for rows 16-19 and 25. Row 0 keeps value 0 and shown false.
EkaAmounts ComputeEkaAmounts(const EngineState& st, const Edition& edition) {
    EkaAmounts a;
    auto set = [&a](int row, int p, double v, bool shown = true) {
        a.value[row][p] = v;
        a.shown[row][p] = shown;
    };
    for (int p : {T, S}) {
        set(1, p, st.NetDeclaredIncome[p]);
        set(2, p, st.NetForeignIncome[p] > 0 ? st.NetForeignIncome[p] : 0, st.NetForeignIncome[p] > 0);
        set(3, p, st.TotalDeclaredIncome[p]);
        set(4, p, st.AddedDifference[p]);
        set(5, p, st.TaxableIncome[p]);
        set(6, p, st.IncomeDeductions[p]);
        set(7, p, st.FinalTaxableIncome[p]);
        set(8, p, st.ScaleTax[p]);
        // Exactly one of rows 9 and 10 is shown for each person. A negative difference goes to row
        // 9 as its absolute value: -300 shows 300 in row 9 and leaves row 10 blank. A difference
        // of 0 goes to row 10, where ShownAmount blanks it.
        const double receipts = st.ReceiptsDifference[p];
        set(9, p, receipts < 0 ? std::fabs(receipts) : 0, receipts < 0);
        set(10, p, receipts >= 0 ? receipts : 0, receipts >= 0);
        set(11, p, st.TotalTaxReductions[p]);
        set(12, p, st.TaxDue[p]);
        set(13, p, st.TaxWithheld[p]);
        set(14, p, st.PrincipalTax[p]);
        set(15, p, 0, false);
        set(20, p, 0, false);
        set(21, p, st.SolidarityBase[p]);
        set(22, p, st.SolidarityContribution[p]);
        set(23, p, st.ProfessionalFee[p]);
        set(24, p, st.LuxuryTax[p]);
    }
    // Joint editions put the couple's totals in the taxpayer column and hide the spouse cells.
    // Other editions show each person's own figures.
    if (edition.statement.jointTotals) {
        set(16, T, st.JointPrincipalTax);
        set(17, T, st.JointPrepayment);
        set(18, T, st.OtherCertifiedTotal);
        set(19, T, st.JointPartialAmount);
        set(25, T, st.FinalBalance);
        for (int row : {16, 17, 18, 19, 25}) set(row, S, 0, false);
    } else {
        for (int p : {T, S}) {
            set(16, p, st.PrincipalTax[p]);
            set(17, p, st.Prepayment[p]);
            set(18, p, st.OtherCertifiedAmounts[p]);
            set(19, p, st.PartialAmount[p]);
            set(25, p, st.FinalAmount[p]);
        }
    }
    return a;
}

EkaCells BuildEkaCells(const EngineState& st, const Edition& edition, const EkaOptions& options) {
    const StatementRules& rules = edition.statement;
    EkaCells cells;
    cells.view = EkaView::Main;
    cells.title = ViewTitle(EkaView::Main);
    SetHeadings(cells);
    for (int r = 1; r <= kEkaRows; ++r) cells.rows[r].caption = kMainCaptions[r];
    cells.rows[15].caption = rules.row15Caption;
    cells.rows[19].caption = rules.row19Caption;

    const EkaAmounts amounts = ComputeEkaAmounts(st, edition);
    // A cell that is not flagged as shown keeps the "" of the default-built row.
    for (int r = 1; r <= kEkaRows; ++r)
        for (int p : {T, S})
            if (amounts.shown[r][p]) cells.rows[r].amount[p] = ShownAmount(amounts.value[r][p]);

    // The line is there whenever receipts fall short, even when what they
    // would have needed comes to 0 or less (negative receipts declared).
    cells.receiptsRequired = st.RequiredReceipts;
    // The two persons' differences are summed before the sign test, so one person's surplus can
    // cancel the other's shortfall. For example, T = -500 and S = +200 give a shortfall of 300 and
    // the line is shown. T = -100 and S = +100 give 0 and the line stays hidden.
    const long double shortfall = -(static_cast<long double>(st.ReceiptsDifference[T]) + st.ReceiptsDifference[S]);
    if (shortfall > 0) {
        cells.receiptsShown = true;
        cells.receiptsText = FormatAmount(WithoutBinaryNoise(cells.receiptsRequired));
    }

    // Rows 1..25 are cleared after formatting, and row 0's headings are kept. Because this runs
    // before the row-25 caption is built, FinalRowCaption then sees two blank cells.
    if (st.NothingDeclared) {
        for (int r = 1; r <= kEkaRows; ++r) cells.rows[r].amount = {"", ""};
        cells.breakdownsEnabled = false;
    }

    // Must follow the blanking above, so the caption matches what the cells actually show.
    if (rules.finalCaptionBySign) cells.rows[25].caption = FinalRowCaption(cells.Cell(25, T), cells.Cell(25, S));

    // Overrides only the taxpayer's row-19 text. It uses FormatAmount rather than ShownAmount and
    // runs before styling, so the minus test and the frame colour of row 19 apply to this amount.
    if (rules.oneInstalmentOption && options.oneInstalment && !st.NothingDeclared && st.OneInstalmentAmount > 0)
        cells.rows[19].amount[T] = FormatAmount(WithoutBinaryNoise(st.OneInstalmentAmount));

    // Drawing marks of the main view.
    ApplyCommonRowMarks(cells, edition);
    // The tall rows are the ones ApplyCommonRowMarks centres vertically; rows 15 and 25 grow only
    // where the edition asks for it.
    cells.rows[7].height = 36;
    cells.rows[19].height = 36;
    if (rules.tallRows15And25) {
        cells.rows[15].height = 36;
        cells.rows[25].height = 36;
    }
    cells.rows[8].lineAbove = true;
    cells.rows[20].lineAbove = true;
    cells.rows[6].lineBelow = true;
    cells.rows[18].lineBelow = true;
    cells.rows[14].lineBelow = rules.lineUnderRow14;

    // The "marked" ink is red in editions that flag negatives and the grid's own navy otherwise.
    // Black is used for every other amount.
    const Ink marked = rules.negativesRed ? Ink::Red : Ink::GridText;
    for (int r = 0; r <= kEkaRows; ++r) {
        StatementRow& row = cells.rows[r];
        // Rows 9 and 10 get a bold italic caption; every other caption is plain. Amount cells are
        // always bold and are italic only in these two rows.
        const bool italic = r == 9 || r == 10;
        row.style[0].bold = italic;
        row.style[0].italic = italic;
        for (int c = 1; c <= 2; ++c) {
            CellStyle& s = row.style[c];
            const std::string& text = row.amount[c - 1];
            s.bold = true;
            s.italic = italic;
            const bool alwaysMarked = r == 10 || r == 11 || r == 13;
            const bool markedWhenNegative = (r == 14 || r == 16 || r == 19) && StartsWithMinus(text);
            s.ink = alwaysMarked || markedWhenNegative ? marked : Ink::Black;
            // In editions with framed finals, rows 19 and 25 draw a frame whatever the text: green
            // when it holds a minus, and red otherwise, including a blank cell.
            if (rules.framedFinals && (r == 19 || r == 25)) {
                s.ink = HasMinus(text) ? Ink::Green : Ink::Red;
                s.framed = true;
            }
        }
    }
    return cells;
}

// Unlike the main view, no row heights or lines are set here, so rows 7, 19 and 25 stay 18 pixels
// high while still centred vertically. PlaceCellText's fallback keeps their text inside the cell.
// Rows never passed to put keep an empty caption and empty amounts.
StatementView BuildBreakdownView(EkaView kind, const EngineState& st, const Edition& edition) {
    StatementView v;
    v.view = kind;
    v.title = ViewTitle(kind);
    SetHeadings(v);
    auto put = [&v](int row, const char* caption, const PerPerson& values) {
        v.rows[row].caption = caption;
        for (int p : {T, S}) v.rows[row].amount[p] = ShownAmount(values[p]);
    };
    // Picks one entry of each person's TaxReductionKinds by its position; the rows below choose
    // which positions are shown and in what order.
    auto kindEntry = [&st](int entry) {
        return PerPerson{st.TaxReductionKinds[T][entry], st.TaxReductionKinds[S][entry]};
    };

    switch (kind) {
        case EkaView::Incomes: {
            put(1, "ΕΙΣΟΔΗΜΑ ΑΠΟ ΑΚΙΝΗΤΑ", st.RealEstateIncome);
            put(2, "ΕΙΣΟΔΗΜΑ ΑΠΟ ΚΙΝΗΤΕΣ ΑΞΙΕΣ", st.SecuritiesIncome);
            put(3, "ΕΙΣΟΔΗΜΑ ΑΠΟ ΜΙΣΘΩΤΕΣ ΥΠΗΡΕΣΙΕΣ", st.SalaryIncome);
            put(4, "ΕΙΣΟΔΗΜΑ ΑΠΟ ΕΠΙΧΕΙΡΗΜΑΤΙΚΗ ΔΡΑΣΤ.", st.BusinessIncome);
            put(5, "ΕΙΣΟΔΗΜΑ ΑΠΟ ΓΕΩΡΓΙΚΕΣ ΕΠΙΧΕΙΡΗΣΕΙΣ", st.FarmingIncome);
            put(6, "ΕΙΣΟΔΗΜΑ ΑΠΟ ΥΠΕΡΑΞΙΑ", st.CapitalGainIncome);
            put(7, "ΕΙΣΟΔΗΜΑ ΑΛΛΟΔΑΠΗΣ ΠΡΟΕΛΕΥΣΗΣ", st.ForeignIncome);
            put(8, "ΕΙΣΟΔΗΜΑ ΑΣΦΑΛ. ΑΠΟΖΗΜΙΩΣΕΩΝ", st.InsuranceIncome);
            put(9, "ΣΥΝΟΛΙΚΟ ΕΙΣΟΔΗΜΑ", st.GrossIncome);
            put(10, "ΖΗΜΙΕΣ ΑΠΟ ΕΠΙΧΕΙΡΗΣΕΙΣ", st.CurrentLossOffset);
            put(11, "ΖΗΜΙΕΣ ΑΠΟ ΠΡΟΗΓΟΥΜΕΝΑ ΕΤΗ", st.PriorLossOffset);
            put(12, "ΖΗΜΙΕΣ ΑΠΟ ΤΗΝ ΑΛΛΟΔΑΠΗ", st.ForeignLoss);
            put(13, "ΣΥΝΟΛΙΚΗ ΖΗΜΙΑ", st.TotalLosses);
            put(15, "ΣΥΝΟΛΙΚΟ ΔΗΛΩΘΕΝ ΕΙΣΟΔΗΜΑ", st.TotalDeclaredIncome);
            put(17, "ΑΥΤΟΤΕΛΗ ΦΟΡΟΛ. ΠΟΣΑ ... ΚΛΠ.", st.SeparatelyTaxed);
            put(18, "ΑΚΑΘΑΡΙΣΤΑ ΕΣΟΔΑ ΑΠΟ ΑΤΟΜ ΕΠΙΧ", st.BusinessGross);
            break;
        }
        case EkaView::Reductions:
            put(1, "ΜΕΙΩΣΗ ΠΑΡ. 2  ΑΡΘΡΟΥ 9 2238/94", kindEntry(0));
            put(2, "ΙΑΤΡΙΚΑ ΕΞΟΔΑ", kindEntry(14));
            put(3, "ΔΩΡΕΕΣ ΙΑΤΡΙΚΩΝ ΜΗΧΑΝΗΜΑΤΩΝ", kindEntry(9));
            put(4, "ΔΩΡΕΕΣ ΧΡ. ΠΟΣΩΝ ΣΤΟ ΔΗΜΟΣΙΟ", kindEntry(10));
            put(5, "ΔΩΡΕΕΣ ΑΠΟΣΒΕΣΗΣ ΔΗΜ.ΧΡΕΟΥΣ ", kindEntry(11));
            put(6, "ΔΙΑΤΡΟΦΗ", kindEntry(6));
            put(7, "ΜΙΣΘΩΜΑΤΑ ΣΤΟ ΙΣΤΟΡΙΚΟ ΚΕΝΤΡΟ", kindEntry(15));
            put(8, "ΜΕΙΩΣΗ ΛΟΓΩ ΑΝΑΠΗΡΙΑΣ", kindEntry(13));
            // A caption with no amounts, standing as a sub-heading over rows 13 and 14.
            v.rows[11].caption = "ΕΚΠΤΩΣΕΙΣ ΑΠΟ ΤΟ ΕΙΣΟΔΗΜΑ";
            put(13, "ΧΟΡΗΓΙΕΣ - ΧΡΗΜΑΤΟΔΟΤΗΣΕΙΣ", st.DeductionDonations);
            put(14, "ΕΠΕΝΔΥΣΗ ΣΕ ΚΙΝΗΜ/ΚΕΣ ΤΑΙΝΙΕΣ", st.DeductionCode663);
            break;
        case EkaView::Supplementary:
            put(1, "ΦΟΡΟΣ ΠΟΥ ΑΝΑΛΟΓΕΙ", st.TaxAfterReductions);
            put(2, "ΣΥΜΠΛΗΡΩΜΑΤΙΚΟΣ ΦΟΡΟΣ", st.SupplementaryTax);
            break;
        case EkaView::Withholdings:
            put(1, "ΠΑΡΑΚΡΑΤΗΣΗ ΜΙΣΘΩΤΩΝ", st.SalaryTaxWithheld);
            put(2, "ΠΑΡΑΚΡΑΤΗΣΗ ΕΠΑΓΓΕΛΜΑΤΙΩΝ κλπ", st.ProfessionalWithholding);
            put(3, "ΠΡΟΚΑΤΑΒΟΛΗ ΠΡΟΗΓ. ΟΙΚΟΝ. ΕΤΟΥΣ", st.PriorYearPrepayment);
            break;
        case EkaView::Prepayment: put(1, "ΠΡΟΚΑΤΑΒΟΛΗ ΕΠΟΜΕΝΟΥ ΕΤΟΥΣ", st.PrepaymentBeforeHalving); break;
        case EkaView::Certified:
            put(1, "ΧΑΡΤΟΣΗΜΟ", st.StampDuty);
            put(2, "ΟΓΑ ΧΑΡΤΟΣΗΜΟΥ", st.StampDutyOGA);
            put(3, "ΕΚΠΡΟΘΕΣΜΟ ΧΑΡΤΟΣΗΜΟΥ", st.LateStampDuty);
            put(4, "ΧΑΡΤΟΣΗΜΟ ΕΛΓΑ", st.StampDutyELGA);
            put(5, "ΕΚΠΡΟΘΕΣΜΟ ΧΑΡΤΟΣΗΜΟΥ ΕΛΓΑ", st.LateStampDutyELGA);
            put(6, "ΣΥΝΟΛΟ ΣΥΜΒΕΒΑΙΟΥΜΕΝΩΝ ΠΟΣΩΝ", st.CertifiedTotal);
            put(7, "ΕΚΠΡΟΘΕΣΜΟ ΦΟΡΟΥ", st.LateFilingTax);
            break;
        // Main is built only by BuildEkaCells; here it yields just the headings and the common row
        // marks.
        case EkaView::Main: break;
    }
    ApplyCommonRowMarks(v, edition);
    return v;
}

}  // namespace kestrana
