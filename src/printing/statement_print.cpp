/*
 * Lays out and fills the income tax clearance statement page. One table-driven description serves
 * both steps: the heading fields, the Γ1–Γ4 rows, the Γ table's columns and rows, the set-off, the
 * final amounts, the two Δ columns and the car numbers. DrawDesign walks it to place frames and
 * labels, and Fill walks the same entries to set each value label from engine results, main
 * statement cells or the header, so every label name is written once. Without an edition or
 * layout, DrawDesign only collects frame boxes, which StatementFormBoxes keeps.
 * FillStatementLayout expects a layout from BuildStatementLayout and returns the names it could
 * not set.
 */
#include "printing/statement_print.h"

#include <algorithm>

#include "editions/edition.h"
#include "engine/engine_state.h"
#include "printing/print_format.h"
#include "records/amount_text.h"

namespace kestrana {

namespace {

// Page dots: the statement's frames span 40..770, its two halves meet at 405.
constexpr double kLeft = 40, kRight = 770, kMid = 405;
constexpr double kColW = kMid - kLeft - 5;  // a half-width block: 360
// Captions are smaller than the values. Most blocks use the 14-dot row, while block Δ uses its own
// 12.5.
constexpr double kCaptionPx = 7.5, kValuePx = 9;
constexpr double kBandH = 15, kRowH = 14;

// ---- what each value label shows ----

using PersonResult = PerPerson EngineState::*;
using JointResult = double EngineState::*;
using HeadingText = std::string StatementHeader::*;

// Where a value label takes its text from. Amounts are statement cells or
// engine results, written as the statement window writes them; the page
// never adds figures of its own.
struct Figure {
    // Selects which member Texts reads: index for Cell, ReductionKind and CarNumber, or person,
    // joint or heading.
    enum class From { Nothing, Cell, Person, Joint, ReductionKind, Heading, CarNumber };
    // How an engine amount is written: every sign, only above zero, only
    // below zero (without its sign: the credit side of a figure), a rate.
    enum class Written { Amount, IfPositive, IfNegative, Rate };
    From from = From::Nothing;
    // Only Person and Joint figures pass through Written. Cell, ReductionKind, Heading and
    // CarNumber texts ignore it.
    Written written = Written::Amount;
    int index = 0;  // statement row, tax reduction kind, car number
    PersonResult person = nullptr;
    JointResult joint = nullptr;
    HeadingText heading = nullptr;
    // A window label the opener never filled still holds its own name; the
    // page leaves such a label empty.
    const char* unfilled = nullptr;
};

// A figure of Nothing gives both labels an empty text.
Figure Nothing() { return {}; }
// Row `row` of the window's main statement, both columns.
Figure Cell(int row) { return {.from = Figure::From::Cell, .index = row}; }
// Written with its sign through ShownAmount, whatever the value.
Figure Amount(PersonResult r) { return {.from = Figure::From::Person, .person = r}; }
Figure IfPositive(PersonResult r) {
    return {.from = Figure::From::Person, .written = Figure::Written::IfPositive, .person = r};
}
// The value is negated before being written as IfPositive. A credit of -30 is written from 30.
Figure IfNegative(PersonResult r) {
    return {.from = Figure::From::Person, .written = Figure::Written::IfNegative, .person = r};
}
Figure Rate(PersonResult r) { return {.from = Figure::From::Person, .written = Figure::Written::Rate, .person = r}; }
Figure Joint(JointResult r) { return {.from = Figure::From::Joint, .joint = r}; }
// Indexes TaxReductionKinds for both persons. The index is a reduction kind, not a row position.
Figure ReductionKind(int kind) { return {.from = Figure::From::ReductionKind, .index = kind}; }
// With no unfilled name, the header text is always printed as it stands.
Figure Heading(HeadingText field, const char* unfilled = nullptr) {
    return {.from = Figure::From::Heading, .heading = field, .unfilled = unfilled};
}
// Indexes header.carNumbers, from 0 to 3.
Figure CarNumber(int i) { return {.from = Figure::From::CarNumber, .index = i}; }

// One row of the page: its caption, the value labels of the taxpayer and of
// the spouse (nullptr: none) and what they show. The design lays the row out
// and the fill fills it from the same entry, so a label is named once.
struct PrintRow {
    const char* caption = nullptr;
    // Indexed by T and S. A null entry designs and fills nothing in that column.
    std::array<const char*, 2> labels{};
    Figure figure;
    // The design disables the label while the fill still sets its text.
    bool printed = true;  // false: designed, never printed
};

// Header (blocks Α, Β and the spouse): single labels with their own place.
struct HeadingField {
    // The caption takes captionW of the block's width w, and the value label takes the rest.
    double x, dy, captionW, w;  // dy: below the top of block Α
    PrintRow row;
};
// Built on first call and kept. The order matters because kSpouseFieldsFrom counts into it.
const std::vector<HeadingField>& HeadingFields() {
    static const std::vector<HeadingField> fields = {
        {kLeft, 18, 60, kColW, {"Δ.Ο.Υ.:", {"qrDoy"}, Heading(&StatementHeader::taxOffice, "lbDoy")}},
        {kMid, 18, 110, kRight - kMid, {"Α.Φ.Μ.:", {"qrAFM"}, Heading(&StatementHeader::taxNumber)}},
        {kMid, 36, 110, kRight - kMid, {"ΟΝΟΜΑΤΕΠΩΝΥΜΟ:", {"qrBigName"}, Heading(&StatementHeader::names)}},
        {kMid, 54, 110, kRight - kMid, {"ΔΙΕΥΘΥΝΣΗ:", {"qrAddress"}, Heading(&StatementHeader::address)}},
        // Below the band of the spouse.
        {kLeft, 56, 60, 150, {"Α.Φ.Μ.:", {"qrSyzAfm"}, Heading(&StatementHeader::spouseTaxNumber, "lbSyzAfm")}},
        {kLeft + 150,
         56,
         60,
         kColW - 150,
         {"ΟΝΟΜ/ΜΟ:", {"qrSyzBigName"}, Heading(&StatementHeader::spouseNames, "lbSyzBigName")}},
    };
    return fields;
}
// DrawDesign draws the spouse band just before the field at this index, so it must stay on the
// first spouse entry.
constexpr size_t kSpouseFieldsFrom = 4;

// Γ1: the main statement's cells.
const std::vector<PrintRow>& G1Rows() {
    // Each Cell index is a row of the window's main statement, read for both persons.
    static const std::vector<PrintRow> rows = {
        {"ΣΥΝΟΛ.ΔΗΛΩΘΕΝ ΕΙΣΟΔΗΜΑ", {"qr1F", "qr1S"}, Cell(3)},
        {"ΠΡΟΣΤ.ΔΙΑΦΟΡΑ ΤΕΚΜΗΡΙΩΝ", {"qr2F", "qr2S"}, Cell(4)},
        {"ΕΚΠΤΩΣΕΙΣ ΕΙΣΟΔΗΜΑΤΟΣ", {"qr3F", "qr3S"}, Cell(6)},
        {"ΦΟΡΟΛΟΓΗΤΕΟ ΕΙΣΟΔΗΜΑ", {"qr4F", "qr4S"}, Cell(7)},
        {"ΦΟΡΟΣ ΚΛΙΜΑΚΑΣ", {"qr5F", "qr5S"}, Cell(8)},
        {"ΕΠΙΒΑΡΥΝΣΗ ΑΠΟΔΕΙΞΕΩΝ (+)", {"qr6F", "qr6S"}, Cell(9)},
        {"ΩΦΕΛΕΙΑ ΛΟΓΩ ΑΠΟΔΕΙΞΕΩΝ (-)", {"qr7F", "qr7S"}, Cell(10), false},
        {"ΜΕΙΩΣΕΙΣ ΑΠΟ ΤΟ ΦΟΡΟ", {"qr8F", "qr8S"}, Cell(11)},
        {"ΦΟΡΟΣ ΠΟΥ ΑΝΑΛΟΓΕΙ & ΣΥΜΠΛ.", {"qr9F", "qr9S"}, Cell(12)},
        {"ΦΟΡΟΣ ΠΟΥ ΠΑΡΑΚΡΑΤΗΘΗΚΕ", {"qr10F", "qr10S"}, Cell(13)},
        {"ΚΥΡΙΟΣ ΦΟΡΟΣ (+/-)", {"qr11F", "qr11S"}, Cell(14)},
    };
    return rows;
}

// Γ2: the solidarity contribution, each figure only above zero.
const std::vector<PrintRow>& G2Rows() {
    // The second row has no figure and prints empty in both columns.
    static const std::vector<PrintRow> rows = {
        {"ΣΥΝΟΛ.ΔΗΛΩΘΕΝ ΕΙΣΟΔΗΜΑ", {"qrEisfora11", "qrEisfora12"}, IfPositive(&EngineState::TotalDeclaredIncome)},
        {"ΑΠΑΛΛΑΣΣΟΜΕΝΑ Δ', Ε', Ζ' ΠΗΓΗΣ", {"qrEisfora21", "qrEisfora22"}, Nothing()},
        {"ΑΥΤΟΤΕΛΗ ΦΟΡΟΛΟΓΟΥΜΕΝΑ", {"qrEisfora31", "qrEisfora32"}, IfPositive(&EngineState::SolidaritySeparatelyTaxed)},
        {"ΦΟΡ. ΑΥΤΟΤ. ΦΟΡ/ΝΩΝ ΠΟΣΩΝ", {"qrEisfora41", "qrEisfora42"}, IfPositive(&EngineState::SolidaritySeparateTax)},
        {"ΣΥΝΟΛΙΚΟ ΕΙΣΟΔΗΜΑ", {"qrEisfora51", "qrEisfora52"}, IfPositive(&EngineState::SolidarityIncome)},
        {"ΤΕΚΜΑΡΤΟ ΕΙΣΟΔΗΜΑ", {"qrEisfora61", "qrEisfora62"}, IfPositive(&EngineState::PresumedExpenses)},
        {"ΕΙΣΟΔΗΜΑ ΕΠΙΒΟΛΗΣ ΕΙΣΦΟΡΑΣ", {"qrEisfora71", "qrEisfora72"}, IfPositive(&EngineState::SolidarityBase)},
        {"ΣΥΝΤΕΛΕΣΤΗΣ ΕΙΣΦΟΡΑΣ", {"qrEisfora81", "qrEisfora82"}, Rate(&EngineState::SolidarityRate)},
        {"ΠΟΣΟ ΕΙΣΦΟΡΑΣ", {"qrEisfora91", "qrEisfora92"}, IfPositive(&EngineState::SolidarityContribution)},
        {"ΠΑΡΑΚΡ. ΕΙΣΦ. ΑΛΛΗΛΕΓΓΥΗΣ", {"qrEisfora101", "qrEisfora102"}, IfPositive(&EngineState::SolidarityWithheld)},
    };
    return rows;
}

// Γ3: the professional fee.
const std::vector<PrintRow>& G3Rows() {
    static const std::vector<PrintRow> rows = {
        {"ΠΟΣΟ ΕΔΡΑΣ", {"qrEpitidEdraF", "qrEpitidEdraS"}, IfPositive(&EngineState::SeatFee)},
        {"ΠΟΣΟ ΥΠΟΚΑΤΑΣΤΗΜΑΤΩΝ", {"qrEpitidYpokF", "qrEpitidYpokS"}, IfPositive(&EngineState::BranchFee)},
    };
    return rows;
}

// Γ4: the luxury tax, persons as rows and these four as columns.
const std::vector<PrintRow>& G4Columns() {
    // Unlike Rows, the design turns each entry into a column and uses labels[p] as the person's
    // row.
    static const std::vector<PrintRow> columns = {
        {"ΤΕΚΜ. ΔΑΠΑΝΗ 5%", {"qrTekmDap5F", "qrTekmDap5S"}, IfPositive(&EngineState::LuxuryBase5)},
        {"ΤΕΚΜ. ΔΑΠΑΝΗ 10%", {"qrTekmDap10F", "qrTekmDap10S"}, IfPositive(&EngineState::LuxuryBase13)},
        {"ΦΟΡΟΣ 5%", {"qrForosPol5F", "qrForosPol5S"}, IfPositive(&EngineState::LuxuryTax5)},
        {"ΦΟΡΟΣ 10%", {"qrForosPol10F", "qrForosPol10S"}, IfPositive(&EngineState::LuxuryTax13)},
    };
    return columns;
}

// The Γ. table: per column, the (+) cells of both persons, their (-) cells
// and the joint cell (edition 2018 only). Its totals are the engine's sums of
// the printed cells; its joint principal tax and prepayment are the window's
// rows 16 and 17 of that edition.
struct GammaColumn {
    // Heading of the column, drawn in the head row.
    const char* head;
    PrintRow debit;
    // Left empty ({}) where a column has no credit cells, so its labels are null and nothing is
    // designed or filled.
    PrintRow credit;
    // Holds one label only, the couple's cell, filled and laid out only when the edition has joint
    // totals.
    PrintRow joint;
};
const std::vector<GammaColumn>& GammaColumns() {
    // Columns left to right, eight of them, which is what kGammaCellW divides the width by.
    static const std::vector<GammaColumn> columns = {
        {"KYPIOΣ ΦOPOΣ",
         {nullptr, {"qr11", "qr31"}, IfPositive(&EngineState::PrincipalTax)},
         {nullptr, {"qr21", "qr41"}, IfNegative(&EngineState::PrincipalTax)},
         {nullptr, {"qr51"}, Joint(&EngineState::JointPrincipalTax)}},
        {"ΠΡΟΚΑΤΑΒ. ΦOPOY",
         {nullptr, {"qr12", "qr32"}, IfPositive(&EngineState::Prepayment)},
         {},
         {nullptr, {"qr52"}, Joint(&EngineState::JointPrepayment)}},
        {"ΣYMBEB/ΝΑ ΠOΣA",
         {nullptr, {"qr13", "qr33"}, IfPositive(&EngineState::StampDutyTotal)},
         {},
         {nullptr, {"qr53"}, Joint(&EngineState::JointPaperStampDuty)}},
        {"ΣYNOΛA Φ.Ε.",
         {nullptr, {"qr14", "qr34"}, IfPositive(&EngineState::IncomeTaxTotal)},
         {nullptr, {"qr24", "qr44"}, IfPositive(&EngineState::MainTaxCredit)},
         {nullptr, {"qr54"}, Joint(&EngineState::JointPaperIncomeTax)}},
        {"EIΣΦ. AΛΛ/ΓΓYHΣ",
         {nullptr, {"qrEisfora1", "qrEisfora3"}, IfPositive(&EngineState::SolidarityBalance)},
         {nullptr, {"qrEisfora2", "qrEisfora4"}, IfNegative(&EngineState::SolidarityBalance)},
         {nullptr, {"qrEisfora5"}, Joint(&EngineState::JointPaperSolidarity)}},
        {"TEΛOΣ EΠIT/TOΣ",
         {nullptr, {"qrTelosEpitidF", "qrTelosEpitidS"}, IfPositive(&EngineState::ProfessionalFee)},
         {},
         {nullptr, {"qrTelosEpitid"}, Joint(&EngineState::JointPaperFee)}},
        {"ΦΟΡΟΣ ΠΟΛ. ΔΙΑΒ",
         {nullptr, {"qrForosPolF", "qrForosPolS"}, IfPositive(&EngineState::LuxuryTax)},
         {},
         {nullptr, {"qrForosPol"}, Joint(&EngineState::JointPaperLuxuryTax)}},
        {"ΣYNOΛIKA ΠOΣA",
         {nullptr, {"qrTotalPosa1", "qrTotalPosa3"}, IfPositive(&EngineState::PaperDebitTotal)},
         {nullptr, {"qrTotalPosa2", "qrTotalPosa4"}, IfPositive(&EngineState::PaperCreditTotal)},
         {nullptr, {"qrTotalPosa5"}, Joint(&EngineState::JointPaperTotal)}},
    };
    return columns;
}

// The rows of the Γ. table, top to bottom: which cells of a column they hold.
struct GammaRow {
    const char* sideMark;  // "ΥΠΟΧ" / "ΣΥΖ" / "ΣΥΝ", written downwards
    const char* sign;
    // Picks the cell of a column that this row shows. It is null for a column with no such cell.
    const char* (*label)(const GammaColumn&);
};
// Five rows. Index 4 is the joint row, which DrawDesign tests as r == 4, and its even rows start
// the two-row side marks.
const std::array<GammaRow, 5> kGammaRows = {{
    {"ΥΠΟΧ", "(+)", [](const GammaColumn& c) { return c.debit.labels[T]; }},
    {"", "(-)", [](const GammaColumn& c) { return c.credit.labels[T]; }},
    {"ΣΥΖ", "(+)", [](const GammaColumn& c) { return c.debit.labels[S]; }},
    {"", "(-)", [](const GammaColumn& c) { return c.credit.labels[S]; }},
    {"ΣΥΝ", "", [](const GammaColumn& c) { return c.joint.labels[0]; }},
}};

constexpr char kSetOffCaption[] = "ΔIAΦOΡA ΣYMΨHΦIΣMOY";
// Written as a Joint figure, so only the single label gets text.
const PrintRow kSetOff = {kSetOffCaption, {"qrDiaforaSimp"}, Joint(&EngineState::SetOffDifference)};

// The final amounts: row 25 of the statement, the caption by its sign.
struct FinalAmount {
    // Horizontal place and width of the text inside its frame.
    double x, w;
    const char* captionLabel;
    const char* amountLabel;
    // Column of statement row 25 that this amount reads.
    int person;
    // Captions for a debit (pay) or a credit (refund).
    const char* pay;
    const char* refund;
    bool unsigned_;  // the amount is written without its minus sign
};
// Built once each. Joint editions get one amount, the others one per person.
const std::vector<FinalAmount>& FinalAmounts(bool joint) {
    static const std::vector<FinalAmount> perPerson = {
        {kLeft + 2, kColW - 4, "qrTelikoPosoStrF", "qrTelikoPosoF", T, kFinalPayT, kFinalRefundT, false},
        {kMid + 2, kRight - kMid - 4, "qrTelikoPosoStrS", "qrTelikoPosoS", S, kFinalPayS, kFinalRefundS, false},
    };
    // The couple's amount in the first of the two frames.
    static const std::vector<FinalAmount> couple = {
        {kLeft + 2, kColW - 4, "qrTelikoPosoStr", "qrTelikoPoso", T, kFinalPayJoint, kFinalRefundJoint, true},
    };
    return joint ? couple : perPerson;
}

// Block Δ, left column: sub-block headings have no value labels.
const std::vector<PrintRow>& DeltaLeft() {
    // Heading rows have no labels, which is how DeltaColumn tells them from value rows.
    static const std::vector<PrintRow> rows = {
        {"1. ΣΥΝΟΛΙΚΟ ΕΙΣΟΔΗΜΑ", {}, Nothing()},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΑΚΙΝΗΤΑ", {"qrPin11", "qrPin21"}, Amount(&EngineState::RealEstateIncome)},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΚΙΝΗΤΕΣ ΑΞΙΕΣ", {"qrPin12", "qrPin22"}, Amount(&EngineState::SecuritiesIncome)},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΜΙΣΘ. ΥΠΗΡΕΣΙΕΣ", {"qrPin13", "qrPin23"}, Amount(&EngineState::SalaryIncome)},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΕΠΙΧ/ΚΗ ΔΡΑΣΤ.", {"qrPin14", "qrPin24"}, Amount(&EngineState::BusinessIncome)},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΓΕΩΡΓ. ΕΠΙΧ/ΣΕΙΣ", {"qrPin15", "qrPin25"}, Amount(&EngineState::FarmingIncome)},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΥΠΕΡΑΞΙΑ", {"qrPin16", "qrPin26"}, Amount(&EngineState::CapitalGainIncome)},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΤΟ ΕΞΩΤΕΡΙΚΟ", {"qrPin17", "qrPin27"}, Amount(&EngineState::ForeignIncome)},
        {"ΣΥΝΟΛΟ", {"qrPin18", "qrPin28"}, Amount(&EngineState::GrossIncome)},
        {"ΖΗΜΙΕΣ ΑΠΟ ΕΠΙΧΕΙΡΗΣΕΙΣ", {"qrPin19", "qrPin29"}, Amount(&EngineState::CurrentLossOffset)},
        {"ΖΗΜΙΕΣ ΠΡΟΗΓΟΥΜΕΝΩΝ ΕΤΩΝ", {"qrPin110", "qrPin210"}, Amount(&EngineState::PriorLossOffset)},
        {"ΖΗΜΙΕΣ ΑΠΟ ΤΟ ΕΞΩΤΕΡΙΚΟ", {"qrPin111", "qrPin211"}, Amount(&EngineState::ForeignLoss)},
        {"ΣΥΝΟΛΟ", {"qrPin112", "qrPin212"}, Amount(&EngineState::TotalLosses)},
        {"ΣΥΝΟΛΙΚΟ ΔΗΛΩΘΕΝ ΕΙΣΟΔΗΜΑ", {"qrPin113", "qrPin213"}, Amount(&EngineState::TotalDeclaredIncome)},
        {"ΠΡΟΣΤΙΘ. ΔΙΑΦΟΡΑ ΤΕΚΜΗΡΙΩΝ", {"qrPin114", "qrPin214"}, Amount(&EngineState::AddedDifference)},
        {"ΕΙΣΟΔ. ΑΠΑΛΛΑΣΣΟΜΕΝΑ ΦΟΡΟΥ", {"qrPin115", "qrPin215"}, Amount(&EngineState::SeparatelyTaxed)},
        {"2. ΦΟΡΟΣ: ΚΛΙΜ.- ΣΥΜΠΛ.- ΠΡΟΚ/ΛΗ", {}, Nothing()},
        {"ΦΟΡΟΣ ΠΟΥ ΑΝΑΛΟΓΕΙ", {"qrPin51", "qrPin61"}, Amount(&EngineState::TaxAfterReductions)},
        {"ΣΥΜΠΛΗΡΩΜΑΤΙΚΟΣ ΦΟΡΟΣ", {"qrPin52", "qrPin62"}, Amount(&EngineState::SupplementaryTax)},
        {"ΠΡΟΚΑΤΑΒΟΛΗ ΕΠΟΜ. ΕΤΟΥΣ", {"qrPin53", "qrPin63"}, Amount(&EngineState::Prepayment)},
        {"3. ΛΟΙΠΑ ΣΥΜΒΕΒΑΙΟΥΜΕΝΑ ΠΟΣΑ", {}, Nothing()},
        {"ΧΑΡΤΟΣΗΜΟ", {"qrPin71", "qrPin81"}, Amount(&EngineState::StampDuty)},
        {"ΟΓΑ ΧΑΡΤΟΣΗΜΟΥ", {"qrPin72", "qrPin82"}, Amount(&EngineState::StampDutyOGA)},
        {"ΕΚΠΡΟΘΕΣΜΟ ΧΑΡΤΟΣΗΜΟΥ", {"qrPin73", "qrPin83"}, Amount(&EngineState::LateStampDuty)},
        {"ΧΑΡΤΟΣΗΜΟ ΕΛΓΑ", {"qrPin74", "qrPin84"}, Amount(&EngineState::StampDutyELGA)},
        // The total of the statement window's certified amounts, the late
        // ELGA duty included.
        {"ΣΥΝΟΛΟ", {"qrPin75", "qrPin85"}, Amount(&EngineState::CertifiedTotal)},
    };
    return rows;
}

// The reduction rows read kinds out of order, each by its own TaxReductionKinds index.
const std::vector<PrintRow>& DeltaRight() {
    static const std::vector<PrintRow> rows = {
        {"4. ΕΚΠΤΩΣΕΙΣ-ΜΕΙΩΣΕΙΣ", {}, Nothing()},
        {"ΜΕΙΩΣΕΙΣ ΑΠΟ ΤΟ ΦΟΡΟ", {}, Nothing()},
        {"ΜΕΙΩΣΗ ΠΑΡ. 2  ΑΡΘΡΟΥ 9 2238/94", {"qrPin37", "qrPin47"}, ReductionKind(0)},
        {"ΧΡΗΜΑΤΟΔΟΤΗΣΗ ΚΟΜΜΑΤΩΝ", {"qrPin312", "qrPin412"}, ReductionKind(14)},
        {"ΔΩΡΕΕΣ ΙΑΤΡ. ΜΗΧΑΝΗΜΑΤΩΝ", {"qrPin315", "qrPin415"}, ReductionKind(9)},
        {"ΔΩΡΕΕΣ ΧΡ.ΠΟΣΩΝ ΣΤΟ ΔΗΜΟΣΙΟ", {"qrPin317", "qrPin417"}, ReductionKind(10)},
        {"ΔΩΡΕΕΣ ΑΠΟΣΒ. ΔΗΜ. ΧΡΕΟΥΣ", {"qrPin318", "qrPin418"}, ReductionKind(11)},
        {"ΔΙΑΤΡΟΦΗ", {"qrPin38", "qrPin48"}, ReductionKind(6)},
        {"ΜΙΣΘΩΜΑΤΑ (ΙΣΤΟΡΙΚΟ ΚΕΝΤΡΟ)", {"qrPin313", "qrPin413"}, ReductionKind(15)},
        {"ΜΕΙΩΣΗ ΛΟΓΩ ΑΝΑΠΗΡΙΑΣ", {"qrPin311", "qrPin411"}, ReductionKind(13)},
        {"ΣΥΝΟΛΟ", {"qrTotalMiwseisF", "qrTotalMiwseisS"}, Amount(&EngineState::ListedTaxReductions)},
        {"ΕΚΠΤΩΣΕΙΣ ΑΠΟ ΤΟ ΕΙΣΟΔΗΜΑ", {}, Nothing()},
        {"ΧΟΡΗΓΙΕΣ - ΧΡΗΜΑΤΟΔΟΤΗΣΕΙΣ", {"qrPin310", "qrPin410"}, Amount(&EngineState::DeductionDonations)},
        {"ΕΠΕΝΔΥΣΗ ΣΕ ΚΙΝΗΜ/ΚΕΣ ΤΑΙΝΙΕΣ", {"qrPin314", "qrPin414"}, Amount(&EngineState::DeductionCode663)},
        {"ΣΥΝΟΛΟ", {"qrPin106", "qrPin107"}, Amount(&EngineState::ListedDeductions)},
        {"5. ΦΟΡΟΣ ΠΟΥ ΠΑΡΑΚΡΑΤΗΘΗΚΕ...ΚΤΛ", {}, Nothing()},
        {"ΦΟΡΟΣ ΑΛΛΟΔΑΠΗΣ", {"qrPin91", "qrPin101"}, Amount(&EngineState::ForeignTaxCredit)},
        {"ΠΑΡΑΚΡΑΤΗΣΗ ΜΙΣΘΩΤΩΝ", {"qrPin92", "qrPin102"}, Amount(&EngineState::SalaryTaxWithheld)},
        {"ΠΑΡΑΚΡΑΤΗΣΗ ΕΠΑΓΓΕΛΜΑΤΙΩΝ ", {"qrPin94", "qrPin104"}, Amount(&EngineState::ProfessionalWithholding)},
        {"ΠΡΟΚΑΤΑΒΟΛΗ ΠΡΟΗΓ. ΕΤΟΥΣ", {"qrPin95", "qrPin105"}, Amount(&EngineState::PriorYearPrepayment)},
    };
    return rows;
}

// The notes line: the E1 window's four car numbers; the small separators
// between them are always printed empty.
const std::array<PrintRow, 4> kCarNumbers = {{
    {nullptr, {"edCarNumber1"}, CarNumber(0)},
    {nullptr, {"edCarNumber2"}, CarNumber(1)},
    {nullptr, {"edCarNumber3"}, CarNumber(2)},
    {nullptr, {"edCarNumber4"}, CarNumber(3)},
}};
// A separator's caption is its text in the design.
const std::array<PrintRow, 3> kCarSeparators = {{
    {"-", {"QRLabelSep1"}, Nothing()},
    {"-", {"QRLabelSep2"}, Nothing()},
    {"-", {"QRLabelSep3"}, Nothing()},
}};

// ---- the design: one pass lays out frames and labels together ----

struct Design {
    // Frames are always collected, even when no layout is attached.
    std::vector<StatementBox> boxes;
    Layout* layout = nullptr;  // null while only the boxes are wanted
    // Numbers caption labels qrCap1, qrCap2 … in drawing order, so reordering DrawDesign renames
    // them.
    int captions = 0;

    void Box(Rect r, StatementBoxStyle s) { boxes.push_back({r, s}); }
    void Text(const std::string& name, Rect r, const std::string& text, double px, bool bold, Align a,
              bool printed = true) {
        // In the boxes-only pass labels are dropped and only frames remain.
        if (!layout) return;
        Label l;
        l.name = name;
        l.rect = r;
        l.text = text;
        l.pixels = px;
        l.bold = bold;
        l.align = a;
        // A row that is not printed keeps its label but disables it.
        l.enabled = printed;
        layout->Add(std::move(l));
    }
    void Caption(Rect r, const std::string& text, Align a = Align::Left, bool bold = false, double px = kCaptionPx,
                 bool printed = true) {
        // Insets the text by 2 on each side. Band insets first, so a band caption at x 40 and 360
        // wide ends up at 44 and 352 wide.
        Text("qrCap" + std::to_string(++captions), Rect{r.x + 2, r.y, r.w - 4, r.h}, text, px, bold, a, printed);
    }
    void Value(const char* name, Rect r, Align a = Align::Right, double px = kValuePx, bool printed = true) {
        // A null name draws nothing. Value labels start empty and bold and wait for the fill.
        if (name) Text(name, Rect{r.x + 2, r.y, r.w - 4, r.h}, "", px, true, a, printed);
    }
    void Band(double x, double y, double w, const std::string& text) {
        Box({x, y, w, kBandH}, StatementBoxStyle::Band);
        Caption({x + 2, y, w - 4, kBandH}, text, Align::Left, true, 8.5);
    }
};

// A block of rows with a caption column and two value columns.
double Rows(Design& d, double x, double y, double w, const std::vector<PrintRow>& rows, double valueW = 84,
            double rowH = kRowH) {
    // Two value columns sit at the right. For 360 wide and 84 per value, the caption gets 192.
    const double capW = w - 2 * valueW;
    for (const PrintRow& r : rows) {
        // One frame spans the row and a second frames the first value column. The outer frame
        // supplies the second column's edges.
        d.Box({x, y, w, rowH}, StatementBoxStyle::Frame);
        d.Box({x + capW, y, valueW, rowH}, StatementBoxStyle::Frame);
        d.Caption({x, y, capW, rowH}, r.caption, Align::Left, false, kCaptionPx, r.printed);
        d.Value(r.labels[T], {x + capW, y, valueW, rowH}, Align::Right, kValuePx, r.printed);
        d.Value(r.labels[S], {x + capW + valueW, y, valueW, rowH}, Align::Right, kValuePx, r.printed);
        y += rowH;
    }
    return y;
}

// Head cells cover only the two value columns and leave the caption column open. Returns the y
// below the head row.
double PersonHeads(Design& d, double x, double y, double w, double valueW = 84) {
    const double capW = w - 2 * valueW;
    d.Box({x + capW, y, valueW, kRowH}, StatementBoxStyle::HeadCell);
    d.Box({x + capW + valueW, y, valueW, kRowH}, StatementBoxStyle::HeadCell);
    d.Caption({x + capW, y, valueW, kRowH}, "Υπόχρεου", Align::Centre, true);
    d.Caption({x + capW + valueW, y, valueW, kRowH}, "Της συζύγου", Align::Centre, true);
    return y + kRowH;
}

// Block Δ rows: a heading row is a tinted strip across the three columns.
double DeltaColumn(Design& d, double x, double y, double w, const std::vector<PrintRow>& rows) {
    const double valueW = 84, rowH = 12.5;
    for (const PrintRow& r : rows) {
        // A row without labels[T] is drawn as a tinted heading strip across the whole width.
        if (!r.labels[T]) {
            d.Box({x, y, w, rowH}, StatementBoxStyle::HeadCell);
            d.Caption({x, y, w, rowH}, r.caption, Align::Left, true);
            y += rowH;
            continue;
        }
        // A value row reuses Rows with a one-row list at Δ's own sizes.
        y = Rows(d, x, y, w, {r}, valueW, rowH);
    }
    return y;
}

constexpr char kGammaSignHead[] = "ΠΟΣΑ";
constexpr double kGammaMarkW = 30, kGammaSignW = 40;
// The eight here must match the number of GammaColumns, or the table runs off or short of the
// frame width.
constexpr double kGammaCellW = (kRight - kLeft - kGammaMarkW - kGammaSignW) / 8;  // 82.5
constexpr double kGammaRowH = 16;

// Lays out every block top to bottom, each below the one before. A null edition skips every text
// that needs it, but frames come out the same, so the boxes pass matches the real page.
void DrawDesign(Design& d, const Edition* edition) {
    // Title and year above the picture.
    d.Text("qrTitle", {kLeft, 30, kRight - kLeft, 24}, "ΕΚΚΑΘΑΡΙΣΤΙΚΟ ΣΗΜΕΙΩΜΑ ΦΟΡΟΥ ΕΙΣΟΔΗΜΑΤΟΣ", 15, true,
           Align::Centre);
    // The year label needs the edition's text and is not drawn without one.
    if (edition) d.Text("qrYear", {kRight - 60, 30, 60, 24}, edition->incomeYearText, 12, true, Align::Right);

    // Α, Β and the spouse.
    double y = 66;
    d.Band(kLeft, y, kColW, "Α. ΣΤΟΙΧΕΙΑ ΥΠΗΡΕΣΙΑΣ");
    d.Band(kMid, y, kRight - kMid, "Β. ΣΤΟΙΧΕΙΑ ΦΟΡΟΛΟΓΟΥΜΕΝΟΥ");
    const std::vector<HeadingField>& fields = HeadingFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        // The spouse band sits 38 below block Α, just above the spouse fields at dy 56.
        if (i == kSpouseFieldsFrom) d.Band(kLeft, y + 38, kColW, "ΣTOIXEIA ΣYZYΓOY:");
        const HeadingField& f = fields[i];
        // Heading frames are 16 high, two more than a row.
        d.Box({f.x, y + f.dy, f.w, kRowH + 2}, StatementBoxStyle::Frame);
        d.Caption({f.x, y + f.dy, f.captionW, kRowH + 2}, f.row.caption);
        d.Value(f.row.labels[T], {f.x + f.captionW, y + f.dy, f.w - f.captionW, kRowH + 2}, Align::Left);
    }

    // Γ1 (left) and Γ2 (right).
    y = 150;
    d.Band(kLeft, y, kColW, "Γ1. ΕΚΚΑΘΑΡΙΣΗ Φ.Ε.");
    // Person heads start 2 below the 15-high band, and rows follow under them.
    double left = PersonHeads(d, kLeft, y + kBandH + 2, kColW);
    left = Rows(d, kLeft, left, kColW, G1Rows());
    d.Band(kMid, y, kRight - kMid, "Γ2. EKK. EIΔ. EIΣΦOPAΣ AΛΛΗΛ.");
    double right = PersonHeads(d, kMid, y + kBandH + 2, kRight - kMid);
    right = Rows(d, kMid, right, kRight - kMid, G2Rows());

    // Γ4 under Γ1: persons as rows, the four figures as columns.
    left += 6;
    d.Band(kLeft, left, kColW, "Γ4. ΦΟΡΟΣ ΠΟΛΥΤΕΛΟΥΣ ΔΙΑΒΙΩΣΗΣ");
    left += kBandH + 2;
    const std::vector<PrintRow>& g4 = G4Columns();
    // Splits the columns evenly: (360 − 68) / 4 = 73 each.
    const double g4CapW = 68, g4W = (kColW - g4CapW) / static_cast<double>(g4.size());
    for (size_t k = 0; k < g4.size(); ++k) {
        d.Box({kLeft + g4CapW + k * g4W, left, g4W, kRowH}, StatementBoxStyle::HeadCell);
        d.Caption({kLeft + g4CapW + k * g4W, left, g4W, kRowH}, g4[k].caption, Align::Centre, true, 7);
    }
    left += kRowH;
    const char* persons[] = {"Υπόχρεου", "Της συζύγου"};
    // Persons become rows here, each reading its labels[p] across the four figures.
    for (int p : {T, S}) {
        d.Box({kLeft, left, kColW, kRowH}, StatementBoxStyle::Frame);
        d.Caption({kLeft, left, g4CapW, kRowH}, persons[p]);
        for (size_t k = 0; k < g4.size(); ++k) {
            d.Box({kLeft + g4CapW + k * g4W, left, g4W, kRowH}, StatementBoxStyle::Frame);
            d.Value(g4[k].labels[p], {kLeft + g4CapW + k * g4W, left, g4W, kRowH});
        }
        left += kRowH;
    }

    // Γ3 under Γ2.
    right += 6;
    d.Band(kMid, right, kRight - kMid, "Γ3. TΕΛOΣ EΠITHΔEYMATOΣ");
    right = Rows(d, kMid, right + kBandH + 2, kRight - kMid, G3Rows());

    // Γ. table across the page.
    y = std::max(left, right) + 8;
    d.Band(kLeft, y, kRight - kLeft, "Γ. ΕΚΚΑΘΑΡΙΣΗ Φ.Ε.");
    y += kBandH + 2;
    const double headH = 22;
    d.Box({kLeft, y, kGammaMarkW + kGammaSignW, headH}, StatementBoxStyle::HeadCell);
    // The head caption sits over the sign column only. The side mark column stays blank.
    d.Caption({kLeft + kGammaMarkW, y, kGammaSignW, headH}, kGammaSignHead, Align::Centre, true, 7);
    const std::vector<GammaColumn>& columns = GammaColumns();
    for (size_t k = 0; k < columns.size(); ++k) {
        const Rect cell{kLeft + kGammaMarkW + kGammaSignW + k * kGammaCellW, y, kGammaCellW, headH};
        d.Box(cell, StatementBoxStyle::HeadCell);
        d.Caption(cell, columns[k].head, Align::Centre, true, 7);
    }
    y += headH;
    // A null edition counts as no joint totals.
    const bool joint = edition && edition->statement.jointTotals;
    for (size_t r = 0; r < kGammaRows.size(); ++r) {
        const GammaRow& row = kGammaRows[r];
        const bool jointRow = r == 4;
        // Stops the joint row only for an edition without joint totals. In the boxes pass it
        // continues but draws nothing, since it has no frames.
        if (jointRow && edition && !joint) break;  // the ΣΥΝ row is the 2018 edition's
        const double ry = y + r * kGammaRowH;
        // The joint row prints in the strip the picture leaves free below the
        // table (the picture is common to both editions).
        if (!jointRow) {
            // The mark frame is drawn on even rows and spans two rows: 0–1 and 2–3.
            if (r % 2 == 0) d.Box({kLeft, ry, kGammaMarkW, 2 * kGammaRowH}, StatementBoxStyle::Frame);
            d.Box({kLeft + kGammaMarkW, ry, kGammaSignW, kGammaRowH}, StatementBoxStyle::Frame);
            for (size_t k = 0; k < columns.size(); ++k)
                d.Box({kLeft + kGammaMarkW + kGammaSignW + k * kGammaCellW, ry, kGammaCellW, kGammaRowH},
                      StatementBoxStyle::Frame);
        }
        if (!edition) continue;  // boxes only
        if (jointRow) {
            // One row has no height for letters one above the other.
            d.Caption({kLeft, ry, kGammaMarkW, kGammaRowH}, row.sideMark, Align::Centre, true, 6.5);
        } else if (*row.sideMark) {
            // The letters of the side stand one above the other, over its two rows.
            const std::string mark = row.sideMark;
            const double h = 2 * kGammaRowH;
            // Counts the letters of the mark as its bytes over two, since these Greek letters take
            // two bytes each in UTF-8. "ΥΠΟΧ" gives 4 letters, each (32 − 2) / 4 = 7.5 high.
            const size_t n = Utf8Slice(mark, 0, 99).size() / 2;
            for (size_t i = 0; i < n; ++i)
                d.Caption({kLeft, ry + 1 + i * (h - 2) / n, kGammaMarkW, (h - 2) / n}, Utf8Slice(mark, i, 1),
                          Align::Centre, true, 6.5);
        }
        d.Caption({kLeft + kGammaMarkW, ry, kGammaSignW, kGammaRowH}, row.sign, Align::Centre, true);
        // A null label from an empty credit cell leaves that cell without a value.
        for (size_t k = 0; k < columns.size(); ++k)
            d.Value(row.label(columns[k]),
                    {kLeft + kGammaMarkW + kGammaSignW + k * kGammaCellW, ry, kGammaCellW, kGammaRowH});
    }
    // Always advances by five rows, so the blocks below sit at the same height whether or not the
    // joint row prints.
    y += 5 * kGammaRowH + 4;

    // Set-off difference and the final amounts.
    d.Box({kLeft, y, kColW, kRowH + 2}, StatementBoxStyle::Frame);
    // Caption 200 wide, value in the rest of the half-width frame.
    d.Caption({kLeft, y, 200, kRowH + 2}, kSetOff.caption);
    d.Value(kSetOff.labels[T], {kLeft + 200, y, kColW - 200, kRowH + 2});
    y += kRowH + 8;
    const double finalH = 40;
    d.Box({kLeft, y, kColW, finalH}, StatementBoxStyle::Frame);
    d.Box({kMid, y, kRight - kMid, finalH}, StatementBoxStyle::Frame);
    // Designed with the pay caption as its text. Fill::Final replaces it by the pay or refund
    // caption and colours it.
    if (edition)
        for (const FinalAmount& f : FinalAmounts(joint)) {
            d.Text(f.captionLabel, {f.x, y + 2, f.w, 16}, f.pay, 9, true, Align::Centre);
            d.Text(f.amountLabel, {f.x, y + 19, f.w, 19}, "", 15, true, Align::Centre);
        }
    y += finalH + 8;

    // Δ in two columns.
    d.Band(kLeft, y, kRight - kLeft, "Δ. ΑΝΑΛΥΣΗ ΕΙΣΟΔΗΜΑΤΩΝ, ΕΚΠΤΩΣΕΩΝ ΑΠΟ ΤΟ ΕΙΣΟΔΗΜΑ, ΜΕΙΩΣΕΩΝ ΦΟΡΩΝ...ΚΤΛ.");
    y += kBandH + 2;
    // Both heads share one row, so y advances once, by hand.
    PersonHeads(d, kLeft, y, kColW);
    PersonHeads(d, kMid, y, kRight - kMid);
    y += kRowH;
    const double leftEnd = DeltaColumn(d, kLeft, y, kColW, DeltaLeft());
    const double rightEnd = DeltaColumn(d, kMid, y, kRight - kMid, DeltaRight());

    // Notes: the four car numbers of the E1 window.
    y = std::max(leftEnd, rightEnd) + 4;
    d.Box({kLeft, y, kRight - kLeft, kRowH + 2}, StatementBoxStyle::Frame);
    d.Caption({kLeft, y, 90, kRowH + 2}, "ΣΗΜΕΙΩΣΕΙΣ", Align::Left, true);
    // Four slots of (730 − 90) / 4 = 160. Each number is 152 wide, and the separators take the
    // last 8 of the first three slots only.
    const double noteW = (kRight - kLeft - 90) / static_cast<double>(kCarNumbers.size());
    for (size_t i = 0; i < kCarNumbers.size(); ++i) {
        d.Value(kCarNumbers[i].labels[T], {kLeft + 90 + i * noteW, y, noteW - 8, kRowH + 2}, Align::Left);
        if (i < kCarSeparators.size())
            d.Text(kCarSeparators[i].labels[T], {kLeft + 90 + (i + 1) * noteW - 8, y, 8, kRowH + 2},
                   kCarSeparators[i].caption, 9, true, Align::Centre);
    }
}

// ---- the fill ----

// Sets value labels from the input, and keeps the names the layout lacks.
class Fill {
public:
    // Keeps references, so the layout, input and cells must outlive the Fill.
    Fill(Layout& layout, const StatementPrintInput& input, const EkaCells& cells)
        : layout_(layout), in_(input), cells_(cells) {}

    // Null names are skipped. A name that SetText reports as not found is kept for the caller.
    void Put(const char* name, const std::string& text) {
        if (name && !layout_.SetText(name, text)) unknown_.push_back(name);
    }
    // Works out both texts once, then puts the labels[T] and labels[S] ones.
    void Row(const PrintRow& row) {
        const std::array<std::string, 2> texts = Texts(row.figure);
        Put(row.labels[T], texts[T]);
        Put(row.labels[S], texts[S]);
    }
    void Rows(const std::vector<PrintRow>& rows) {
        for (const PrintRow& r : rows) Row(r);
    }
    // Row 25's cell text decides the side: a '-' anywhere means refund. "-120,00" gets the refund
    // caption in green, and the couple's amount drops the sign to print "120,00".
    void Final(const FinalAmount& f) {
        const std::string& cell = cells_.Cell(25, f.person);
        const bool refund = cell.find('-') != std::string::npos;
        Put(f.captionLabel, refund ? f.refund : f.pay);
        Put(f.amountLabel, f.unsigned_ && refund ? cell.substr(cell.find('-') + 1) : cell);
        // Colours go to the same two labels. A missing name is already recorded by Put.
        for (const char* name : {f.captionLabel, f.amountLabel})
            layout_.SetColour(name, refund ? kPrintGreen : kPrintRed);
    }
    // Callable only on an rvalue, so the list is moved out once, at the end of the fill.
    std::vector<std::string> Unknown() && { return std::move(unknown_); }

private:
    static std::string Write(Figure::Written how, double value) {
        switch (how) {
            case Figure::Written::IfPositive: return ShownIfPositive(value);
            // Negated so that only a value below zero shows, without its sign.
            case Figure::Written::IfNegative: return ShownIfPositive(-value);
            case Figure::Written::Rate: return ShownRate(value);
            case Figure::Written::Amount: break;
        }
        // Amount and any unlisted value fall through to ShownAmount.
        return ShownAmount(value);
    }

    std::array<std::string, 2> Texts(const Figure& f) const {
        const EngineState& st = in_.results;
        switch (f.from) {
            case Figure::From::Nothing: break;
            // Statement cells come as the window wrote them, text for text.
            case Figure::From::Cell: return {cells_.Cell(f.index, T), cells_.Cell(f.index, S)};
            case Figure::From::Person:
                return {Write(f.written, (st.*f.person)[T]), Write(f.written, (st.*f.person)[S])};
            // Joint figures fill only the first label, since joint rows have one.
            case Figure::From::Joint: return {Write(f.written, st.*f.joint), ""};
            case Figure::From::ReductionKind:
                return {ShownAmount(st.TaxReductionKinds[T][f.index]), ShownAmount(st.TaxReductionKinds[S][f.index])};
            case Figure::From::Heading: {
                const std::string& text = in_.header.*f.heading;
                // A header that still holds its label's own name, such as taxOffice equal to
                // "lbDoy", prints empty.
                return {f.unfilled && text == f.unfilled ? std::string() : text, ""};
            }
            case Figure::From::CarNumber: return {in_.header.carNumbers[f.index], ""};
        }
        // Nothing, and any unlisted source, gives two empty texts, so those labels are cleared.
        return {};
    }

    Layout& layout_;
    const StatementPrintInput& in_;
    const EkaCells& cells_;
    std::vector<std::string> unknown_;
};

}  // namespace

// Runs the design once with no edition and no layout, then keeps only its frames.
const std::vector<StatementBox>& StatementFormBoxes() {
    static const std::vector<StatementBox> boxes = [] {
        Design d;
        DrawDesign(d, nullptr);
        return d.boxes;
    }();
    return boxes;
}

std::string StatementPdfPath(const Edition& edition, const std::string& taxNumber) {
    // An edition's own PDF path wins. Otherwise the name is the tax number in the statement
    // folder: folder "out" gives "out/<taxNumber>.pdf".
    if (!edition.statementPdf.empty()) return edition.statementPdf;
    return edition.statementFolder + "/" + taxNumber + ".pdf";
}

report::Layout BuildStatementLayout(const Edition& edition) {
    Layout layout;
    layout.name = "TfiEkaPrn";
    layout.title = "ΕΚΚΑΘΑΡΙΣΤΙΚΟ ΣΗΜΕΙΩΜΑ";
    layout.paper = report::Paper::A4Portrait;
    // Margins are 10 on every side and equal to the design's.
    layout.designMargins = layout.margins = report::Margins{10, 10, 10, 10};
    layout.pictures.push_back({kStatementPictureRect,
                               std::string("WParams/") + kStatementPicture,
                               {report::GeneratedPage::StatementForm},
                               true});
    Design d;
    d.layout = &layout;
    // The same walk as the boxes pass, now also adding captions and value labels.
    DrawDesign(d, &edition);
    return layout;
}

std::vector<std::string> FillStatementLayout(report::Layout& layout, const StatementPrintInput& input,
                                             const Edition& edition) {
    // The window's main statement, built as the window builds it.
    const EkaCells cells = BuildEkaCells(input.results, edition, input.options);
    Fill fill(layout, input, cells);
    for (const HeadingField& f : HeadingFields()) fill.Row(f.row);
    fill.Rows(G1Rows());
    fill.Rows(G2Rows());
    fill.Rows(G3Rows());
    fill.Rows(G4Columns());
    const bool joint = edition.statement.jointTotals;
    for (const GammaColumn& c : GammaColumns()) {
        fill.Row(c.debit);
        fill.Row(c.credit);
        // Joint labels exist only when the edition has joint totals, so filling them otherwise
        // would report them unknown.
        if (joint) fill.Row(c.joint);
    }
    fill.Row(kSetOff);
    // Uses the same joint flag as the design, so the final amount labels match what was laid out.
    for (const FinalAmount& f : FinalAmounts(joint)) fill.Final(f);
    fill.Rows(DeltaLeft());
    fill.Rows(DeltaRight());
    for (const PrintRow& r : kCarNumbers) fill.Row(r);
    // Separators get Nothing, which overwrites the "-" the design gave them with an empty text.
    for (const PrintRow& r : kCarSeparators) fill.Row(r);
    // The names no label answered to, in fill order and possibly repeated.
    return std::move(fill).Unknown();
}

}  // namespace kestrana
