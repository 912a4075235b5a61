// Page 4: rent paid, dependants, tax reductions, separately taxed and exempt
// amounts, the bank account for a refund.
#include <string>

#include "e1/model/form_builder.h"
#include "editions/edition.h"
#include "records/e1_box_names.h"

namespace kestrana::formlayout {

using namespace e1box;

static constexpr int kSlot = kCodeW + 92;
static const char* const kGreekYes = "\u039D\u0391\u0399";  // "ΝΑΙ" in Greek letters

static Cell Text(std::string name, int maxLength) { return Named(std::move(name), ControlKind::Text, maxLength); }
static Cell Afm(std::string name) { return Named(std::move(name), ControlKind::AFM, 10); }
static Cell Tagged(Cell c, int tag) {
    c.tag = tag;
    return c;
}

// Lays out two informational rent tables. The first table's rows are placed relative to an
// unchanging b.y, and b.y is moved only once, after the whole table and its note.
static void Rents(FormBuilder& b) {
    // What this table and the next hold is kept and printed; the clearance
    // computes nothing with it.
    b.Heading("ΕΝΟΙΚΙΟ ΚΥΡΙΑΣ ΚΑΤΟΙΚΙΑΣ ΚΑΙ ΚΑΤΟΙΚΙΑΣ ΤΕΚΝΩΝ ΠΟΥ ΣΠΟΥΔΑΖΟΥΝ (ΠΛΗΡΟΦΟΡΙΑΚΑ ΣΤΟΙΧΕΙΑ)");
    // GridHeader returns the x position of each column, used below as xs[0] to xs[7]. The widths
    // are repeated in the second table so that its cells line up under these headers.
    auto xs = b.GridHeader({{"α/α", 16},
                            {"Ονοματεπώνυμο εκμισθωτή", 160},
                            {"Α.Φ.Μ. εκμισθωτή", 92},
                            {"Φιλοξενία", kCodeW + 24},
                            {"Επιφάνεια (τ.μ.)", 64},
                            {"Μήνες", kCodeW + 40},
                            {"Ενοίκιο υπόχρεου", kCodeW + 98},
                            {"Ενοίκιο συζύγου", kCodeW + 98},
                            {"", 34}},
                           26);
    for (int i = 1; i <= 7; ++i) {
        // b.y stays fixed inside the loop, so each row's position is worked out from its number.
        // For example, row 3 sits at b.y + 2 * kRow.
        const int y = b.y + (i - 1) * kRow;
        b.Label({xs[0], y, 14, kBoxH}, std::to_string(i), LabelStyle::ColumnHeader);
        auto rent = [&](Cell c, const char* what) {
            return Captioned(std::move(c), "Ενοίκιο, σειρά " + std::to_string(i) + ": " + what);
        };
        Cell name = rent(Text(kRentLandlord[i], 30), "ονοματεπώνυμο εκμισθωτή");
        Cell afm = rent(Text(kRentLandlordTaxNumber[i], 10), "Α.Φ.Μ. εκμισθωτή");
        // Both landlord cells carry the row number as their tag, as the area cell and the A(...,
        // i) amounts of rows 1-3 do.
        name.tag = afm.tag = i;
        b.Boxed(name, xs[1], y, 158);
        b.Boxed(afm, xs[2], y, 90);
        // Rows 1-3 get a hosting tick, an area, months and two rent amounts. Rows 4-7 get only one
        // rent, in the taxpayer column. For example, i = 2 gives tick T(94), months I(98) and
        // rents A(813) and A(814).
        if (i <= 3) {
            // 092, 094, 096: hosted free of charge; a tick sets the residence calculator going.
            b.Boxed(rent(OnClick(T(90 + 2 * i), Calculator::Residences), "φιλοξενία"), xs[3], y, kTickW);
            Cell area = rent(Named(kRentArea[i], ControlKind::Real), "επιφάνεια (τ.μ.)");
            area.tag = i;
            b.Boxed(area, xs[4], y, 62);
            b.Boxed(rent(I(96 + i), "μήνες"), xs[5], y, 38);                                    // 097-099
            b.Boxed(rent(A(809 + 2 * i, i), "ενοίκιο υπόχρεου (πληροφοριακό)"), xs[6], y, 96);  // 811, 813, 815
            b.Boxed(rent(A(810 + 2 * i, i), "ενοίκιο συζύγου (πληροφοριακό)"), xs[7], y, 96);   // 812, 814, 816
        } else {
            // 817, 819, 821, 823: children's housing
            b.Boxed(rent(A(817 + 2 * (i - 4), i), "ενοίκιο κατοικίας τέκνων (πληροφοριακό)"), xs[6], y, 96);
        }
    }
    b.Label({xs[1], b.y + 7 * kRow, 400, 12},
            "Σειρές 1-3: κύρια κατοικία. Σειρές 4-7: κατοικία τέκνων που σπουδάζουν στην ημεδαπή.", LabelStyle::Note);
    b.y += 7 * kRow + 14;

    b.Heading("ΕΝΟΙΚΙΟ ΛΟΙΠΩΝ ΑΚΙΝΗΤΩΝ (ΠΛΗΡΟΦΟΡΙΑΚΑ ΣΤΟΙΧΕΙΑ)");
    // Columns left without a heading stay empty in this one-row table. They keep the amounts under
    // the same x positions as the rent columns above.
    xs = b.GridHeader({{"", 16},
                       {"Ονοματεπώνυμο εκμισθωτή", 160},
                       {"Α.Φ.Μ. εκμισθωτή", 92},
                       {"", kCodeW + 24},
                       {"Επιφάνεια (τ.μ.)", 64},
                       {"", kCodeW + 40},
                       {"Ενοίκιο υπόχρεου", kCodeW + 98},
                       {"Ενοίκιο συζύγου", kCodeW + 98}},
                      26);
    // This lambda captures nothing because the table has a single row and no row number goes into
    // the caption.
    auto other = [](Cell c, const char* what) {
        return Captioned(std::move(c), std::string("Ενοίκιο λοιπών ακινήτων: ") + what);
    };
    b.Boxed(other(Text(kOtherRentLandlord, 25), "ονοματεπώνυμο εκμισθωτή"), xs[1], b.y, 158);
    b.Boxed(other(Text(kOtherRentLandlordTaxNumber, 10), "Α.Φ.Μ. εκμισθωτή"), xs[2], b.y, 90);
    b.Boxed(other(Named(kOtherRentArea, ControlKind::Real), "επιφάνεια (τ.μ.)"), xs[4], b.y, 62);
    b.Boxed(other(A(419), "ενοίκιο υπόχρεου (πληροφοριακό)"), xs[6], b.y, 96);
    b.Boxed(other(A(420), "ενοίκιο συζύγου (πληροφοριακό)"), xs[7], b.y, 96);
    b.y += kRow + 2;
}

// Builds two grids of four rows each, then advances b.y past each grid. The count of dependent
// children sits between the two grids.
static void Dependants(FormBuilder& b) {
    b.Heading("ΕΞΑΡΤΩΜΕΝΑ ΤΕΚΝΑ");
    auto xs = b.GridHeader({{"α/α", 16},
                            {"Όνομα", 116},
                            {"Έτος γέννησης", 48},
                            {"Σχολή ή σχολείο", 116},
                            {"Α.Φ.Μ.", 96},
                            {"Α.Μ.Κ.Α.", 126},
                            {"Ανήλικο με υποχρέωση δήλωσης", kCodeW + 70}},
                           26);
    for (int i = 1; i <= 4; ++i) {
        const int y = b.y + (i - 1) * kRow;
        b.Label({xs[0], y, 14, kBoxH}, std::to_string(i), LabelStyle::ColumnHeader);
        // Each cell of a child row is tagged with the row number before it is captioned, so one
        // call both tags and captions it.
        auto child = [&](Cell c, const char* what) {
            return Captioned(Tagged(std::move(c), i), "Τέκνο " + std::to_string(i) + ": " + what);
        };
        b.Boxed(child(Text(kChildName[i], 15), "όνομα"), xs[1], y, 114);
        b.Boxed(child(Text(kChildBirthYear[i], 4), "έτος γέννησης"), xs[2], y, 46);
        b.Boxed(child(Text(kChildSchool[i], 15), "σχολή ή σχολείο"), xs[3], y, 114);
        b.Boxed(child(Afm(kChildTaxNumber[i - 1]), "Α.Φ.Μ."), xs[4], y, 94);
        b.Boxed(child(Text(kChildSocialSecurity[i], 20), "Α.Μ.Κ.Α."), xs[5], y, 124);
        // 846-849: a tick sets the residence calculator going.
        Cell minor = child(OnClick(T(845 + i, kGreekYes), Calculator::Residences), "ανήλικο με υποχρέωση δήλωσης");
        // child() tagged this tick with the row number; setting the tag back to 0 leaves it as the
        // only cell in the row without one.
        minor.tag = 0;
        b.Boxed(minor, xs[6], y, 60);
    }
    b.y += 4 * kRow;
    // Codes 003 and 004 share one line. The second entry has an empty label and zero label width,
    // so its box follows straight after the first.
    b.FieldLine({{"Αριθμός εξαρτώμενων τέκνων", 226, I(3), 48}, {"", 0, I(4), 48}});
    b.Gap(2);

    b.Heading("ΛΟΙΠΑ ΕΞΑΡΤΩΜΕΝΑ ΜΕΛΗ");
    xs = b.GridHeader({{"α/α", 16},
                       {"Α.Φ.Μ.", 96},
                       {"Α.Μ.Κ.Α.", 126},
                       {"Συγγένεια με τον υπόχρεο", 116},
                       {"Συγγένεια με τη σύζυγο", 116}},
                      26);
    for (int i = 1; i <= 4; ++i) {
        const int y = b.y + (i - 1) * kRow;
        b.Label({xs[0], y, 14, kBoxH}, std::to_string(i), LabelStyle::ColumnHeader);
        auto member = [&](Cell c, const char* what) {
            return Captioned(Tagged(std::move(c), i), "Εξαρτώμενο μέλος " + std::to_string(i) + ": " + what);
        };
        b.Boxed(member(Afm(kDependantTaxNumber[i]), "Α.Φ.Μ."), xs[1], y, 94);
        b.Boxed(member(Text(kDependantSocialSecurity[i - 1], 20), "Α.Μ.Κ.Α."), xs[2], y, 124);
        b.Boxed(member(Text(kDependantToTaxpayer[i], 10), "συγγένεια με τον υπόχρεο"), xs[3], y, 114);
        b.Boxed(member(Text(kDependantToSpouse[i], 10), "συγγένεια με τη σύζυγο"), xs[4], y, 114);
    }
    b.y += 4 * kRow + 2;
}

static void Reductions(FormBuilder& b) {
    const bool old = !b.edition().form.code435Shown;
    b.Heading("ΑΠΟΔΕΙΞΕΙΣ, ΔΑΠΑΝΕΣ ΠΟΥ ΜΕΙΩΝΟΥΝ ΤΟ ΕΙΣΟΔΗΜΑ Ή ΤΟΝ ΦΟΡΟ, ΠΡΟΚΑΤΑΒΟΛΗ ΦΟΡΟΥ");
    // AmountPair rows are built from a caption and one code number. The Pair rows further down
    // instead give their two cells explicitly.
    b.Rows({AmountPair("Ποσά διατροφής που καταβάλλονται (πληροφοριακό)", 31),
            AmountPair("Δαπάνες με ηλεκτρονικά μέσα πληρωμής (αποδείξεις)", 49), AmountPair("Ιατρικά έξοδα", 55),
            AmountPair("Λοιπά ιατρικά έξοδα", 57), AmountPair("Δωρεές χρηματικών ποσών στο Δημόσιο", 59),
            AmountPair("Χορηγίες - χρηματοδοτήσεις (αφαιρούνται από το εισόδημα)", 61),
            AmountPair("Δωρεές για την απόσβεση του δημόσιου χρέους", 75),
            AmountPair("Μισθώματα ακινήτων στο ιστορικό κέντρο", 77),
            AmountPair("Προκαταβολή φόρου προηγούμενου οικονομικού έτους", 901),
            AmountPair("Λοιπά αφορολόγητα ποσά (στο εισόδημα της εισφοράς αλληλεγγύης)", 995)},
           2, kSlot, 24);

    b.Heading("ΠΟΣΑ ΑΠΑΛΛΑΣΣΟΜΕΝΑ, ΑΥΤΟΤΕΛΩΣ ΦΟΡΟΛΟΓΟΥΜΕΝΑ ΚΑΙ ΠΟΣΑ ΚΑΛΥΨΗΣ ΔΑΠΑΝΩΝ");
    std::vector<Row> rows = {
        AmountPair("Αποδοχές που απαλλάσσονται από τον φόρο", 305),
        AmountPair("Επιδόματα και λοιπές απαλλασσόμενες παροχές", 335),
        AmountPair("Μισθώματα που υπόκεινται σε χαρτόσημο", 421),
        AmountPair("Κέρδη από μετοχές εισηγμένες στο χρηματιστήριο (πληροφοριακό)", 429),
        AmountPair("Απαλλασσόμενα ποσά επιχειρηματικής δραστηριότητας", 431),
        AmountPair("Κέρδη από τυχερά παίγνια", 433),
    };
    // When 435 is left out, the rows after it simply move up one place; nothing else in the table
    // changes.
    if (!old) rows.push_back(AmountPair("Λοιπά απαλλασσόμενα ποσά", 435));
    rows.push_back(AmountPair("Ποσά που φορολογούνται αυτοτελώς", 613));
    // Each CategoryAmount joins an amount code to a category code. The category codes 599/600,
    // 399/400, 499/500 and 299/300 are the ones BuildPage4 adds as hidden boxes for 617, 619, 657
    // and 659.
    rows.push_back(
        Pair("Απαλλασσόμενα ποσά από λοιπές πηγές (είδος)", CategoryAmount(617, 599), CategoryAmount(618, 600)));
    rows.push_back(Pair("Αυτοτελώς φορολογούμενα ποσά (είδος)", CategoryAmount(619, 399), CategoryAmount(620, 400)));
    rows.push_back(
        Pair("Απαλλασσόμενα ποσά από ειδικές διατάξεις (είδος)", CategoryAmount(657, 499), CategoryAmount(658, 500)));
    rows.push_back(
        Pair("Ποσά που φορολογήθηκαν με ειδικό τρόπο (είδος)", CategoryAmount(659, 299), CategoryAmount(660, 300)));
    rows.push_back(AmountPair("Ποσά αυτοτελώς φορολογούμενα (ως μισθός με εισόδημα άνω των 10.000 ευρώ)", 661));
    rows.push_back(AmountPair("Επένδυση σε κινηματογραφικές ταινίες (αφαιρείται από το εισόδημα)", 663));
    rows.push_back(AmountPair("Ποσά από δάνεια που λήφθηκαν", 781));
    rows.push_back(AmountPair("Ποσά από πώληση περιουσιακών στοιχείων", 783));
    rows.push_back(AmountPair("Ποσά από ανάληψη καταθέσεων", 787));
    b.Rows(rows, 2, kSlot, 24);
}

static void Bank(FormBuilder& b) {
    b.Heading("ΣΤΟΙΧΕΙΑ ΤΡΑΠΕΖΙΚΟΥ ΛΟΓΑΡΙΑΣΜΟΥ ΓΙΑ ΤΗΝ ΕΠΙΣΤΡΟΦΗ ΦΟΡΟΥ");
    // The label ends in "GR", so the 25-character box takes the remainder of the IBAN.
    b.FieldLine({{"Τράπεζα", 50, Text(kBankName, 20), 160},
                 {"Κωδικός τράπεζας", 96, Text(kBankCode, 3), 40},
                 {"IBAN  GR", 54, Text(kIban, 25), 260}});
}

// The sections run in page order. Each one starts at the b.y the one before it left and advances
// b.y itself, so changing their order moves them on the page.
void BuildPage4(FormBuilder& b) {
    b.Title("ΣΤΟΙΧΕΙΑ ΓΙΑ ΤΗ ΔΑΠΑΝΗ ΕΝΟΙΚΙΟΥ, ΤΑ ΕΞΑΡΤΩΜΕΝΑ ΜΕΛΗ ΚΑΙ ΤΙΣ ΜΕΙΩΣΕΙΣ ΤΟΥ ΦΟΡΟΥ", "");
    Rents(b);
    Dependants(b);
    Reductions(b);
    Bank(b);
    // Categories chosen in a dialog for 659/660, 619/620, 657/658, 617/618;
    // 806 and 998 only travel with the file.
    for (int amount : {659, 619, 657, 617}) {
        // This picks the first category code for each amount. For example, amount 657 gives kind
        // 499, and hidden boxes A(499) and A(500) both get the caption for 657/658, matching
        // CategoryAmount(657, 499) and (658, 500) in Reductions.
        const int kind = amount == 659 ? 299 : amount == 619 ? 399 : amount == 657 ? 499 : 599;
        const std::string holds = "Είδος του ποσού του κωδ. " + std::to_string(amount) + "/" +
                                  std::to_string(amount + 1);
        b.Hidden(A(kind), holds);
        b.Hidden(A(kind + 1), holds);
    }
    // 806 and 998 have no visible box on this page; they exist only as hidden boxes.
    b.Hidden(A(806), "Κωδικός 806 του αρχείου (πληροφοριακό)");
    b.Hidden(A(998), "Κωδικός 998 του αρχείου (πληροφοριακό)");
}

}  // namespace kestrana::formlayout
