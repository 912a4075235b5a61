// Page 3: the rest of the real-estate codes, the assets tables of the
// presumed living expenses (residences, cars, boats, aircraft, pools) and
// the presumption and capital-gain codes.
#include <string>

#include "e1/model/form_builder.h"
#include "e1/model/residences.h"
#include "editions/edition.h"
#include "records/e1_box_names.h"

namespace kestrana::formlayout {

using namespace e1box;

static constexpr int kSlot = kCodeW + 92;

static Cell Text(std::string name, int maxLength) { return Named(std::move(name), ControlKind::Text, maxLength); }
static Cell Int(std::string name) { return Named(std::move(name), ControlKind::Int); }
static Cell Real(std::string name) { return Named(std::move(name), ControlKind::Real); }
static Cell Tagged(Cell c, int tag) { c.tag = tag; return c; }
static Cell ResidenceBox(Cell c) { return OnLeave(std::move(c), Calculator::Residences); }
static Cell ResidenceTick(int code, std::string caption = "") {
    return OnClick(T(code, std::move(caption)), Calculator::Residences);
}

static void EstateContinued(FormBuilder& b) {
    const bool old = b.edition().form.code145OnPage3;
    b.Heading("ΕΙΣΟΔΗΜΑ ΑΠΟ ΑΚΙΝΗΤΗ ΠΕΡΙΟΥΣΙΑ (συνέχεια)");
    std::vector<Row> rows = {
        AmountPair("Εισόδημα από εκμίσθωση ακινήτων σε ιδιώτες", 121),
        AmountPair("Δαπάνες επισκευής και συντήρησης ακινήτων", 125),
        AmountPair("Εισόδημα από εκμίσθωση ακινήτων σε επιχειρήσεις", 131),
        AmountPair("Εισόδημα από εκμίσθωση ακινήτων σε φορείς", 133),
    };
    if (old) rows.push_back(AmountPair("Εισόδημα από ακίνητα με έκπτωση 5%", 145));
    rows.push_back(AmountPair("Εισόδημα από ακίνητα χωρίς έκπτωση", 149));
    rows.push_back(AmountPair("Μισθώματα που δεν εισπράχθηκαν", 159));
    rows.push_back(AmountPair("Μισθώματα προηγούμενων ετών που εισπράχθηκαν", 163));
    rows.push_back(AmountPair("Μισθώματα που συμψηφίστηκαν", 165));
    rows.push_back(AmountPair("Εισόδημα από ακίνητα στην αλλοδαπή", 171));
    rows.push_back(AmountPair("Φόρος ακινήτων που καταβλήθηκε στην αλλοδαπή", 175));
    b.Rows(rows, 2, kSlot, 22);
}

// Main residence and two secondary residences, one column each. Every box
// that feeds the residence calculator sets it going.
static void ResidenceTable(FormBuilder& b) {
    b.Heading("ΚΑΤΟΙΚΙΕΣ (ΚΥΡΙΑ ΚΑΙ ΔΕΥΤΕΡΕΥΟΥΣΕΣ)");
    const int capW = 166, colW = 198, half = 97;
    auto xs = b.GridHeader({{"", capW},
                            {kResidenceRows[0].formHeading, colW},
                            {kResidenceRows[1].formHeading, colW},
                            {kResidenceRows[2].formHeading, colW}},
                           14);
    const char* captions[] = {
        "Διεύθυνση (οδός, αριθμός, περιμετρικοί δρόμοι)",
        "Τ.Κ. / Αριθμός παροχής ηλεκτρικού ρεύματος",
        "Μίσθωση ή δωρεάν παραχώρηση / Παραχώρηση",
        "Μονοκατοικία (+20%) / Θέση ορόφου",
        "Επιφάνεια κύριων / βοηθητικών χώρων (τ.μ.)",
        "Επιφάνεια ν. 4178/13 (τ.μ.) / Τιμή ζώνης",
        "Ποσοστό συνιδιοκτησίας υπόχρεου / συζύγου",
        "Μήνες ιδιοκατοίκησης",
        "Τεκμήριο διαβίωσης υπόχρεου / συζύγου",
    };
    const int top = b.y;
    const int rows = static_cast<int>(std::size(captions));
    for (int r = 0; r < rows; ++r)
        b.Label({xs[0], top + r * kRow, capW - 4, kBoxH}, captions[r], LabelStyle::Caption);

    const BoxName supply[] = {kMainResidenceSupply, kSecondResidenceSupply, kThirdResidenceSupply};
    const std::string halfHint =
        "Η επιφάνεια που συμπληρώνεται σε αυτόν τον κωδικό πρέπει να συμπεριλαμβάνεται και στον αντίστοιχο "
        "κωδικό επιφάνειας κύριων χώρων";
    for (int r = 0; r < 3; ++r) {
        const ResidenceRow& home = kResidenceRows[r];
        const int x = xs[r + 1];
        const int first = 211 + 7 * r;  // 211, 218, 225: main area, then auxiliary, shares, months, zone
        auto at = [&](int row) { return top + row * kRow; };
        b.Boxed(Tagged(Text(kResidenceAddress[r + 1], 255), r + 1), x, at(0), colW - 4);
        b.Boxed(ResidenceBox(I(home.postalCode)), x, at(1), 52);
        b.Boxed(Text(supply[r], 15), x + kCodeW + 56, at(1), colW - kCodeW - 60);
        b.Boxed(ResidenceTick(home.leased, home.leasedCaption), x, at(2), half - kCodeW - 3);
        if (home.granted) b.Boxed(ResidenceTick(home.granted, "Παραχ."), x + half, at(2), half - kCodeW - 3);
        b.Boxed(ResidenceTick(home.detached), x, at(3), kTickW);
        b.Boxed(Tagged(Text(kResidenceFloor[r + 1], 5), r + 1), x + half + kCodeW, at(3), 48);
        b.Boxed(ResidenceBox(I(first)), x, at(4), half - kCodeW - 3);
        b.Boxed(ResidenceBox(I(first + 1)), x + half, at(4), half - kCodeW - 3);
        Cell halfArea = ResidenceBox(I(231 + r));
        halfArea.hint = halfHint;
        b.Boxed(halfArea, x, at(5), half - kCodeW - 3);
        b.Boxed(ResidenceBox(A(first + 5)), x + half, at(5), half - kCodeW - 3);
        b.Boxed(ResidenceBox(I(first + 2)), x, at(6), half - kCodeW - 3);
        b.Boxed(ResidenceBox(I(first + 3)), x + half, at(6), half - kCodeW - 3);
        b.Boxed(ResidenceBox(I(first + 4)), x, at(7), half - kCodeW - 3);
        b.Boxed(A(115 + 2 * r), x, at(8), half - kCodeW - 3);
        b.Boxed(A(116 + 2 * r), x + half, at(8), half - kCodeW - 3);
    }
    b.y = top + rows * kRow + 2;
}

static void Cars(FormBuilder& b) {
    b.Heading("ΕΠΙΒΑΤΙΚΑ ΑΥΤΟΚΙΝΗΤΑ ΙΔΙΩΤΙΚΗΣ ΧΡΗΣΗΣ");
    const int top = b.y;
    auto xs = b.GridHeader({{"α/α", 16},
                            {"Α.Φ.Μ. ιδιοκτήτη ή κατόχου", 86},
                            {"Μείω- ση", 26},
                            {"Αριθμός κυκλοφορίας", 72},
                            {"Κυβικά εκατοστά", 46},
                            {"Μήνες", 32},
                            {"Ποσοστό %", 40},
                            {"Έτος 1ης άδειας", 42},
                            {"Τεκμήριο υπόχρεου", kCodeW + 98},
                            {"Σύζ.", 22},
                            {"Τεκμήριο συζύγου", kCodeW + 98}},
                           26);
    // Every box of a car sets the cars calculator going; the reduction mark
    // of rows 1-4 shows its legend, and that of rows 5-7 keeps the keys.
    auto cars = [](Cell c) { return OnLeave(std::move(c), Calculator::Cars); };
    for (int i = 1; i <= 7; ++i) {
        const int y = b.y + (i - 1) * kRow;
        const std::string car = "Αυτοκίνητο " + std::to_string(i) + ": ";
        b.Label({xs[0], y, 14, kBoxH}, std::to_string(i), LabelStyle::ColumnHeader);
        b.Boxed(Tagged(Named(kCarOwner[i], ControlKind::AFM, 10), i), xs[1], y, 84);
        Cell reduction = Tagged(Text(kCarReduction[i], 1), i);
        b.Boxed(i <= 4 ? CarLegend(cars(reduction)) : OwnKeys(reduction), xs[2], y, 22);
        b.Boxed(Tagged(Text(kCarPlate[i], 10), i), xs[3], y, 70);
        b.Boxed(cars(Tagged(Titled(Int(kCarCapacity[i]), car + "κυβικά εκατοστά"), i)), xs[4], y, 44);
        b.Boxed(cars(Tagged(Titled(Int(kCarMonths[i]), car + "μήνες"), i)), xs[5], y, 30);
        b.Boxed(cars(Tagged(Titled(Int(kCarShare[i]), car + "ποσοστό %"), i)), xs[6], y, 38);
        b.Boxed(ExpandsYear(cars(Tagged(Titled(Int(kCarYear[i]), car + "έτος 1ης άδειας"), i))), xs[7], y, 40);
        b.Boxed(A(849 + 2 * i, i), xs[8], y, 96);
        b.Boxed(OnClick(Tagged(Named(kCarOfSpouse[i], ControlKind::Check), i), Calculator::Cars), xs[9] + 1, y, kTickW);
        b.Boxed(A(850 + 2 * i, i), xs[10], y, 96);
    }
    b.y += 7 * kRow;
    // Buttons and the reduction-mark legend to the right of the table.
    const int sideX = xs[10] + kCodeW + 100;
    const int sideW = kMargin + kContentWidth - sideX;
    Cell print = Named(kPrintCars, ControlKind::Button);
    print.caption = "Εκτύπωση Κατάστασης";
    b.Add(print, {sideX, top, sideW, 20});
    Cell table = Named(kHorsepowerTable, ControlKind::Button);
    table.caption = "Πίνακας Ίππων - K.E.";
    b.Add(table, {sideX, top + 22, sideW, 20});
    Cell legend = Named(kCarReductionLegend, ControlKind::Picture);
    legend.visible = false;
    b.Add(legend, {sideX, top + 46, sideW, b.y - top - 46});
    b.y += 2;
}

static void Boats(FormBuilder& b) {
    b.Heading("ΣΚΑΦΗ ΑΝΑΨΥΧΗΣ");
    auto xs = b.GridHeader({{"α/α", 16},
                            {"Α.Φ.Μ. ιδιοκτήτη ή κατόχου", 92},
                            {"Αρ. νηολογίου και λιμάνι", 102},
                            {"Ιστιοφ. παραδ.", 40},
                            {"Ενδιαί- τηση", 40},
                            {"% υπόχρ.", 32},
                            {"% συζ.", 32},
                            {"Έτος 1ης άδειας", kCodeW + 44},
                            {"Μήνες", 32},
                            {"Μήκος (μ.)", 34},
                            {"Τεκμήριο υπόχρεου", kCodeW + 94},
                            {"Τεκμήριο συζύγου", kCodeW + 94}},
                           26);
    struct Boat {
        BoxName name, port, sail, cabin, shareT, shareS;
        int year;
        BoxName months, length;
        int result;
    } boats[] = {
        {kBoat1Owner, kBoat1Port, kBoat1Sailing, kBoat1Cabin, kBoat1TaxpayerShare, kBoat1SpouseShare, 961,
         kBoat1Months, kBoat1Length, 711},
        {kBoat2Owner, kBoat2Port, kBoat2Sailing, kBoat2Cabin, kBoat2TaxpayerShare, kBoat2SpouseShare, 963,
         kBoat2Months, kBoat2Length, 713},
    };
    // The type, shares, year, months and length set the boats calculator going.
    auto leave = [](Cell c) { return OnLeave(std::move(c), Calculator::Boats); };
    auto click = [](Cell c) { return OnClick(std::move(c), Calculator::Boats); };
    for (int i = 0; i < 2; ++i) {
        const Boat& s = boats[i];
        const int y = b.y + i * kRow;
        const std::string boat = "Σκάφος " + std::to_string(i + 1) + ": ";
        b.Label({xs[0], y, 14, kBoxH}, std::to_string(i + 1), LabelStyle::ColumnHeader);
        b.Boxed(Text(s.name, 40), xs[1], y, 90);
        b.Boxed(Text(s.port, 40), xs[2], y, 100);
        b.Boxed(click(Named(s.sail, ControlKind::Check)), xs[3] + (40 - kTickW) / 2, y, kTickW);
        b.Boxed(click(Named(s.cabin, ControlKind::Check)), xs[4] + (40 - kTickW) / 2, y, kTickW);
        b.Boxed(leave(Titled(Int(s.shareT), boat + "% υπόχρεου")), xs[5], y, 30);
        b.Boxed(leave(Titled(Int(s.shareS), boat + "% συζύγου")), xs[6], y, 30);
        b.Boxed(ExpandsYear(leave(I(s.year))), xs[7], y, 42);
        b.Boxed(leave(Titled(Int(s.months), boat + "μήνες")), xs[8], y, 30);
        b.Boxed(leave(Titled(Int(s.length), boat + "μήκος (μ.)")), xs[9], y, 32);
        b.Boxed(A(s.result), xs[10], y, 92);
        b.Boxed(A(s.result + 1), xs[11], y, 92);
    }
    b.y += 2 * kRow + 2;
}

static void Aircraft(FormBuilder& b) {
    b.Heading("ΑΕΡΟΣΚΑΦΗ");
    auto xs = b.GridHeader({{"Εθνικότητα και στοιχεία νηολόγησης", 102},
                            {"Τύπος", 80},
                            {"Αριθμός σειράς κατασκευαστή", 96},
                            {"Αεροδρόμιο στάθμευσης", 82},
                            {"Μήνες", 34},
                            {"Ίπποι ή λίβρες", 52},
                            {"Έτος 1ης άδειας", kCodeW + 44},
                            {"Τεκμήριο υπόχρεου", kCodeW + 94},
                            {"Τεκμήριο συζύγου", kCodeW + 94}},
                           26);
    const int y = b.y;
    b.Boxed(Text(kAircraftRegistry, 40), xs[0], y, 100);
    b.Boxed(Text(kAircraftType, 20), xs[1], y, 78);
    b.Boxed(Text(kAircraftSerial, 40), xs[2], y, 94);
    b.Boxed(Text(kAircraftAirfield, 20), xs[3], y, 80);
    b.Boxed(Titled(Int(kAircraftMonths), "Αεροσκάφος: μήνες"), xs[4], y, 32);
    b.Boxed(Titled(Int(kAircraftPower), "Αεροσκάφος: ίπποι ή λίβρες"), xs[5], y, 50);
    b.Boxed(I(962), xs[6], y, 42);
    b.Boxed(A(715), xs[7], y, 92);
    b.Boxed(A(716), xs[8], y, 92);
    b.y += kRow + 2;
}

static void Pools(FormBuilder& b) {
    b.Heading("ΠΙΣΙΝΕΣ");
    auto xs = b.GridHeader({{"", 110},
                            {"Επιφάνεια (τ.μ.)", 72},
                            {"% υπόχρεου", 62},
                            {"% συζύγου", 62},
                            {"Μήνες", kCodeW + 44},
                            {"", 60},
                            {"Τεκμήριο υπόχρεου", kCodeW + 94},
                            {"Τεκμήριο συζύγου", kCodeW + 94}},
                           14);
    struct Pool { const char* caption; BoxName area, shareT, shareS; int months; } pools[] = {
        {"Υπαίθρια πισίνα", kOutdoorPoolArea, kOutdoorPoolTaxpayerShare, kOutdoorPoolSpouseShare, 740},
        {"Εσωτερική πισίνα", kIndoorPoolArea, kIndoorPoolTaxpayerShare, kIndoorPoolSpouseShare, 749},
    };
    // Area, shares and months set the pools calculator going.
    auto leave = [](Cell c) { return OnLeave(std::move(c), Calculator::Pools); };
    for (int i = 0; i < 2; ++i) {
        const Pool& p = pools[i];
        const int y = b.y + i * kRow;
        b.Label({xs[0], y, 106, kBoxH}, p.caption, LabelStyle::Caption);
        const std::string pool = std::string(p.caption) + ": ";
        b.Boxed(leave(Titled(Real(p.area), pool + "επιφάνεια (τ.μ.)")), xs[1], y, 70);
        b.Boxed(leave(Titled(Real(p.shareT), pool + "% υπόχρεου")), xs[2], y, 60);
        b.Boxed(leave(Titled(Real(p.shareS), pool + "% συζύγου")), xs[3], y, 60);
        b.Boxed(leave(I(p.months)), xs[4], y, 42);
        if (i == 0) {
            b.Boxed(A(765), xs[6], y, 92);
            b.Boxed(A(766), xs[7], y, 92);
        }
    }
    b.y += 2 * kRow + 2;
}

static void Presumptions(FormBuilder& b) {
    b.Heading("ΔΑΠΑΝΕΣ ΔΙΑΒΙΩΣΗΣ, ΑΠΟΚΤΗΣΗΣ ΠΕΡΙΟΥΣΙΑΚΩΝ ΣΤΟΙΧΕΙΩΝ ΚΑΙ ΥΠΕΡΑΞΗ");
    b.Rows({AmountPair("Λοιπά τεκμήρια διαβίωσης", 707),
            AmountPair("Δαπάνες για οικιακούς βοηθούς, οδηγούς, δασκάλους", 719),
            AmountPair("Δαπάνες για αγορά αυτοκινήτων, σκαφών, αεροσκαφών", 721),
            AmountPair("Δαπάνες για αγορά κινητών αντικειμένων άνω των 10.000 ευρώ", 723),
            AmountPair("Δαπάνες για ανέγερση ή αγορά ακινήτων", 725),
            AmountPair("Δαπάνες για αγορά επιχειρήσεων ή μεριδίων", 727),
            AmountPair("Λοιπές δαπάνες διαβίωσης", 731),
            AmountPair("Ποσά αποπληρωμής δανείων και πιστώσεων", 735),
            AmountPair("Μισθώματα που δεν υπόκεινται σε χαρτόσημο", 741),
            AmountPair("Ποσά που καλύπτουν τη διαφορά τεκμηρίων", 743),
            AmountPair("Χρηματικά ποσά από πώληση περιουσιακών στοιχείων", 759),
            AmountPair("Κοινή δαπάνη διαβίωσης των συζύγων", 769),
            Pair("Έτη κατοχής και λοιπά στοιχεία (κωδ. 965/966)", ResidenceBox(I(965)), ResidenceBox(I(966))),
            AmountPair("Φόρος που παρακρατήθηκε σε λοιπά ποσά", 655),
            AmountPair("Υπεραξία από μεταβίβαση κεφαλαίου", 829),
            AmountPair("Υπεραξία από μεταβίβαση τίτλων", 865),
            AmountPair("Φόρος υπεραξίας που καταβλήθηκε", 867),
            AmountPair("Ζημιά από μεταβίβαση τίτλων", 871)},
           2, kSlot, 22);
}

void BuildPage3(FormBuilder& b) {
    b.Title("ΣΤΟΙΧΕΙΑ ΓΙΑ ΤΟΝ ΥΠΟΛΟΓΙΣΜΟ ΤΗΣ ΕΤΗΣΙΑΣ ΑΝΤΙΚΕΙΜΕΝΙΚΗΣ ΔΑΠΑΝΗΣ", "");
    EstateContinued(b);
    ResidenceTable(b);
    Cars(b);
    Boats(b);
    Aircraft(b);
    Pools(b);
    Presumptions(b);

    // Filled by the program: 234-236 beside the residences, the calculator
    // switches 992-994, the area of rent rows 4-7 (no visible box).
    for (int code : {234, 235, 236}) b.Hidden(ResidenceBox(I(code)));
    for (int code : {992, 993, 994}) b.Hidden(A(code));
    for (int i = 4; i <= 7; ++i) b.Hidden(Tagged(Real(kRentArea[i]), i));
}

}  // namespace kestrana::formlayout
