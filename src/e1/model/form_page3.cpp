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

// Page 3 uses the same slot width as page 2 for its two-column rows.
static constexpr int kSlot = kCodeW + 92;

static Cell Text(std::string name, int maxLength) { return Named(std::move(name), ControlKind::Text, maxLength); }
static Cell Int(std::string name) { return Named(std::move(name), ControlKind::Int); }
static Cell Real(std::string name) { return Named(std::move(name), ControlKind::Real); }
// Sets the row number of a table box, such as 1 to 3 for the residences, 1 to 7 for the cars and 4
// to 7 for the rent areas. The other boxes of that row can then be told apart by it.
static Cell Tagged(Cell c, int tag) {
    c.tag = tag;
    return c;
}
// ResidenceBox reruns the residence calculator when the box is left. ResidenceTick does the same
// when the tick changes.
static Cell ResidenceBox(Cell c) { return OnLeave(std::move(c), Calculator::Residences); }
static Cell ResidenceTick(int code, std::string caption = "") {
    return OnClick(T(code, std::move(caption)), Calculator::Residences);
}

static void EstateContinued(FormBuilder& b) {
    // When code145OnPage3 is set, code 145 is added here instead of on page 2.
    const bool old = b.edition().form.code145OnPage3;
    b.Heading("ΕΙΣΟΔΗΜΑ ΑΠΟ ΑΚΙΝΗΤΗ ΠΕΡΙΟΥΣΙΑ (συνέχεια)");
    std::vector<Row> rows = {
        AmountPair("Εκμίσθωση ακινήτων σε ιδιώτες (έκπτωση 5%)", 121),
        AmountPair("Δαπάνες επισκευής και συντήρησης ακινήτων (πληροφοριακό)", 125),
        AmountPair("Εκμίσθωση σε επιχειρήσεις (έκπτωση 5%, με χαρτόσημο)", 131),
        AmountPair("Εκμίσθωση ακινήτων σε φορείς (έκπτωση 5%)", 133),
    };
    if (old) rows.push_back(AmountPair("Εισόδημα από ακίνητα με έκπτωση 5%", 145));
    rows.push_back(AmountPair("Εισόδημα από ακίνητα χωρίς έκπτωση", 149));
    rows.push_back(AmountPair("Μισθώματα που δεν εισπράχθηκαν", 159));
    rows.push_back(AmountPair("Ποσό που αφαιρείται από το εισόδημα ακινήτων, έως τον κωδ. 165/166", 163));
    rows.push_back(AmountPair("Ανώτατο ποσό που αφαιρείται με τον κωδ. 163/164", 165));
    rows.push_back(AmountPair("Εισόδημα από ακίνητα στην αλλοδαπή", 171));
    rows.push_back(AmountPair("Φόρος ακινήτων αλλοδαπής που καταβλήθηκε στην αλλοδαπή", 175));
    b.Rows(rows, 2, kSlot, 22);
}

// Main residence and two secondary residences, one column each. Every box
// that feeds the residence calculator sets it going.
static void ResidenceTable(FormBuilder& b) {
    b.Heading("ΚΑΤΟΙΚΙΕΣ (ΚΥΡΙΑ ΚΑΙ ΔΕΥΤΕΡΕΥΟΥΣΕΣ)");
    // Each residence column is 198 dots wide and split into two halves 97 dots apart. The caption
    // column takes 166 dots, so the table spans 166 + 3 × 198 = 760 dots.
    const int capW = 166, colW = 198, half = 97;
    // GridHeader returns the left x of each column. xs[0] is the caption column, and xs[1] to
    // xs[3] are the three residences.
    auto xs = b.GridHeader({{"", capW},
                            {kResidenceRows[0].formHeading, colW},
                            {kResidenceRows[1].formHeading, colW},
                            {kResidenceRows[2].formHeading, colW}},
                           14);
    // There are nine captions, one for each grid row 0 to 8. The at(0) to at(8) positions in the
    // loop below use the same row order.
    const char* captions[] = {
        "Διεύθυνση (οδός, αριθμός, περιμετρικοί δρόμοι)", "Τ.Κ. / Αριθμός παροχής ηλεκτρικού ρεύματος",
        "Μίσθωση ή δωρεάν παραχώρηση / Παραχώρηση",       "Μονοκατοικία (+20%) / Θέση ορόφου",
        "Επιφάνεια κύριων / βοηθητικών χώρων (τ.μ.)",     "Επιφάνεια ν. 4178/13 (τ.μ.) / Τιμή ζώνης",
        "Ποσοστό συνιδιοκτησίας υπόχρεου / συζύγου",      "Μήνες ιδιοκατοίκησης",
        "Τεκμήριο διαβίωσης υπόχρεου / συζύγου",
    };
    const int top = b.y;
    const int rows = static_cast<int>(std::size(captions));
    // Captions are placed from the saved top, so the boxes placed later at at(row) line up with
    // them.
    for (int r = 0; r < rows; ++r) b.Label({xs[0], top + r * kRow, capW - 4, kBoxH}, captions[r], LabelStyle::Caption);

    const BoxName supply[] = {kMainResidenceSupply, kSecondResidenceSupply, kThirdResidenceSupply};
    const std::string halfHint =
        "Η επιφάνεια που συμπληρώνεται σε αυτόν τον κωδικό πρέπει να συμπεριλαμβάνεται και στον αντίστοιχο "
        "κωδικό επιφάνειας κύριων χώρων";
    const char* residence[] = {"Κύρια κατοικία", "Δευτερεύουσα κατοικία 1", "Δευτερεύουσα κατοικία 2"};
    for (int r = 0; r < 3; ++r) {
        const ResidenceRow& home = kResidenceRows[r];
        const int x = xs[r + 1];
        // For r = 1, the codes are 218 main area, 219 auxiliary area, 220 and 221 taxpayer and
        // spouse shares, 222 months and 223 zone price. The boxes below use first to first + 5 in
        // that order.
        const int first = 211 + 7 * r;  // 211, 218, 225: main area, then auxiliary, shares, months, zone
        auto at = [&](int row) { return top + row * kRow; };
        auto box = [&](Cell c, const char* what) {
            return Captioned(std::move(c), std::string(residence[r]) + ": " + what);
        };
        // Address and floor boxes are looked up with index r + 1 and tagged with r + 1. The arrays
        // of box names are used from index 1.
        b.Boxed(box(Tagged(Text(kResidenceAddress[r + 1], 255), r + 1), "διεύθυνση"), x, at(0), colW - 4);
        b.Boxed(box(ResidenceBox(I(home.postalCode)), "Τ.Κ."), x, at(1), 52);
        // The supply box starts after the postal code slot and takes the rest of the column width.
        b.Boxed(box(Text(supply[r], 15), "αριθμός παροχής ηλεκτρικού ρεύματος"), x + kCodeW + 56, at(1),
                colW - kCodeW - 60);
        b.Boxed(box(ResidenceTick(home.leased, home.leasedCaption), r == 0 ? "μίσθωση ή δωρεάν παραχώρηση" : "μίσθωση"),
                x, at(2), half - kCodeW - 3);
        // A residence whose granted code is 0 gets no second tick in the right half of row 2.
        if (home.granted)
            b.Boxed(box(ResidenceTick(home.granted, "Παραχ."), "δωρεάν παραχώρηση"), x + half, at(2),
                    half - kCodeW - 3);
        b.Boxed(box(ResidenceTick(home.detached), "μονοκατοικία (+20%)"), x, at(3), kTickW);
        b.Boxed(box(Tagged(Text(kResidenceFloor[r + 1], 5), r + 1), "θέση ορόφου"), x + half + kCodeW, at(3), 48);
        b.Boxed(box(ResidenceBox(I(first)), "επιφάνεια κύριων χώρων (τ.μ.)"), x, at(4), half - kCodeW - 3);
        b.Boxed(box(ResidenceBox(I(first + 1)), "επιφάνεια βοηθητικών χώρων (τ.μ.)"), x + half, at(4),
                half - kCodeW - 3);
        // Gives the areas 231, 232 and 233 for the three residences.
        Cell halfArea = box(ResidenceBox(I(231 + r)), "επιφάνεια ν. 4178/13 (τ.μ.)");
        halfArea.hint = halfHint;
        b.Boxed(halfArea, x, at(5), half - kCodeW - 3);
        b.Boxed(box(ResidenceBox(A(first + 5)), "τιμή ζώνης"), x + half, at(5), half - kCodeW - 3);
        b.Boxed(box(ResidenceBox(I(first + 2)), "ποσοστό συνιδιοκτησίας υπόχρεου"), x, at(6), half - kCodeW - 3);
        b.Boxed(box(ResidenceBox(I(first + 3)), "ποσοστό συνιδιοκτησίας συζύγου"), x + half, at(6), half - kCodeW - 3);
        b.Boxed(box(ResidenceBox(I(first + 4)), "μήνες ιδιοκατοίκησης"), x, at(7), half - kCodeW - 3);
        // The results 115 to 120 are paired by residence: r = 0 gives 115/116, r = 1 gives 117/118
        // and r = 2 gives 119/120. They are plain amount boxes with no calculator of their own.
        b.Boxed(box(A(115 + 2 * r), "τεκμήριο διαβίωσης υπόχρεου"), x, at(8), half - kCodeW - 3);
        b.Boxed(box(A(116 + 2 * r), "τεκμήριο διαβίωσης συζύγου"), x + half, at(8), half - kCodeW - 3);
    }
    // Every box was placed at an absolute position, so the cursor is set explicitly to just below
    // the nine rows.
    b.y = top + rows * kRow + 2;
}

static void Cars(FormBuilder& b) {
    b.Heading("ΕΠΙΒΑΤΙΚΑ ΑΥΤΟΚΙΝΗΤΑ ΙΔΙΩΤΙΚΗΣ ΧΡΗΣΗΣ");
    // top is taken before GridHeader, so the side buttons start level with the column heads.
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
    // With results at 849 + 2i and 850 + 2i, car 1 gets 851/852 and car 7 gets 863/864.
    for (int i = 1; i <= 7; ++i) {
        const int y = b.y + (i - 1) * kRow;
        auto car = [&](Cell c, const char* what) {
            return Captioned(std::move(c), "Αυτοκίνητο " + std::to_string(i) + ": " + what);
        };
        b.Label({xs[0], y, 14, kBoxH}, std::to_string(i), LabelStyle::ColumnHeader);
        // The owner's tax-number box here has a limit of 10, not the 12 used on page 1.
        b.Boxed(car(Tagged(Named(kCarOwner[i], ControlKind::AFM, 10), i), "Α.Φ.Μ. ιδιοκτήτη ή κατόχου"), xs[1], y, 84);
        Cell reduction = car(Tagged(Text(kCarReduction[i], 1), i), "μείωση τεκμηρίου (1, 2, 3: χωρίς τεκμήριο)");
        // Only rows 1 to 4 pass the reduction box through cars(). For rows 5 to 7 it is wrapped
        // only in OwnKeys, so leaving it does not rerun the cars calculator. The owner and plate
        // boxes of every row are not wrapped either.
        b.Boxed(i <= 4 ? CarLegend(cars(reduction)) : OwnKeys(reduction), xs[2], y, 22);
        b.Boxed(car(Tagged(Text(kCarPlate[i], 10), i), "αριθμός κυκλοφορίας"), xs[3], y, 70);
        b.Boxed(car(cars(Tagged(Int(kCarCapacity[i]), i)), "κυβικά εκατοστά"), xs[4], y, 44);
        b.Boxed(car(cars(Tagged(Int(kCarMonths[i]), i)), "μήνες κατοχής"), xs[5], y, 30);
        b.Boxed(car(cars(Tagged(Int(kCarShare[i]), i)), "ποσοστό συνιδιοκτησίας %"), xs[6], y, 38);
        // The first-registration year expands a two-digit entry as well as rerunning the cars
        // calculator.
        b.Boxed(car(ExpandsYear(cars(Tagged(Int(kCarYear[i]), i))), "έτος 1ης άδειας"), xs[7], y, 40);
        b.Boxed(car(A(849 + 2 * i, i), "τεκμήριο υπόχρεου"), xs[8], y, 96);
        // This is the only box in a car row that works by click. Ticking it reruns the cars
        // calculator.
        b.Boxed(car(OnClick(Tagged(Named(kCarOfSpouse[i], ControlKind::Check), i), Calculator::Cars),
                    "του συζύγου (το τεκμήριο στη στήλη του συζύγου)"),
                xs[9] + 1, y, kTickW);
        b.Boxed(car(A(850 + 2 * i, i), "τεκμήριο συζύγου"), xs[10], y, 96);
    }
    b.y += 7 * kRow;
    // Buttons and the reduction-mark legend to the right of the table.
    const int sideX = xs[10] + kCodeW + 100;
    const int sideW = kMargin + kContentWidth - sideX;
    Cell print = Captioned(Named(kPrintCars, ControlKind::Button), "Εκτύπωση της συνημμένης κατάστασης αυτοκινήτων");
    print.caption = "Εκτύπωση Κατάστασης";
    // The two buttons are 20 dots high and stacked 22 dots apart from the top of the table.
    b.Add(print, {sideX, top, sideW, 20});
    Cell table = Captioned(Named(kHorsepowerTable, ControlKind::Button),
                           "Πίνακας φορολογήσιμων ίππων και κυβικών εκατοστών");
    table.caption = "Πίνακας Ίππων - K.E.";
    b.Add(table, {sideX, top + 22, sideW, 20});
    // The legend starts hidden. It fills the space from below the buttons down to the bottom of
    // the seven car rows.
    Cell legend = Captioned(Named(kCarReductionLegend, ControlKind::Picture), "Υπόμνημα της μείωσης τεκμηρίου");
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
    // Each boat holds its year and result codes as numbers and its other boxes as names. Boat 1
    // uses 961 and 711/712, and boat 2 uses 963 and 713/714.
    struct Boat {
        BoxName name, port, sail, cabin, shareT, shareS;
        int year;
        BoxName months, length;
        int result;
    } boats[] = {
        {kBoat1Owner, kBoat1Port, kBoat1Sailing, kBoat1Cabin, kBoat1TaxpayerShare, kBoat1SpouseShare, 961, kBoat1Months,
         kBoat1Length, 711},
        {kBoat2Owner, kBoat2Port, kBoat2Sailing, kBoat2Cabin, kBoat2TaxpayerShare, kBoat2SpouseShare, 963, kBoat2Months,
         kBoat2Length, 713},
    };
    // The type, shares, year, months and length set the boats calculator going.
    auto leave = [](Cell c) { return OnLeave(std::move(c), Calculator::Boats); };
    auto click = [](Cell c) { return OnClick(std::move(c), Calculator::Boats); };
    for (int i = 0; i < 2; ++i) {
        const Boat& s = boats[i];
        const int y = b.y + i * kRow;
        auto boat = [&](Cell c, const char* what) {
            return Captioned(std::move(c), "Σκάφος " + std::to_string(i + 1) + ": " + what);
        };
        b.Label({xs[0], y, 14, kBoxH}, std::to_string(i + 1), LabelStyle::ColumnHeader);
        // The owner column of a boat is a free text box of up to 40 characters, not a tax-number
        // box.
        b.Boxed(boat(Text(s.name, 40), "Α.Φ.Μ. ιδιοκτήτη ή κατόχου"), xs[1], y, 90);
        b.Boxed(boat(Text(s.port, 40), "αριθμός νηολογίου και λιμάνι"), xs[2], y, 100);
        // The tick is centred in its 40-dot column by offsetting it by half the spare width.
        b.Boxed(boat(click(Named(s.sail, ControlKind::Check)), "ιστιοφόρο ή παραδοσιακό (τεκμήριο στο μισό)"),
                xs[3] + (40 - kTickW) / 2, y, kTickW);
        b.Boxed(boat(click(Named(s.cabin, ControlKind::Check)), "με ενδιαίτηση"), xs[4] + (40 - kTickW) / 2, y, kTickW);
        b.Boxed(boat(leave(Int(s.shareT)), "ποσοστό υπόχρεου %"), xs[5], y, 30);
        b.Boxed(boat(leave(Int(s.shareS)), "ποσοστό συζύγου %"), xs[6], y, 30);
        // The year box both expands a two-digit entry and reruns the boats calculator on leaving.
        b.Boxed(boat(ExpandsYear(leave(I(s.year))), "έτος 1ης άδειας"), xs[7], y, 42);
        b.Boxed(boat(leave(Int(s.months)), "μήνες κατοχής"), xs[8], y, 30);
        b.Boxed(boat(leave(Int(s.length)), "μήκος (μ.)"), xs[9], y, 32);
        b.Boxed(boat(A(s.result), "τεκμήριο υπόχρεου"), xs[10], y, 92);
        b.Boxed(boat(A(s.result + 1), "τεκμήριο συζύγου"), xs[11], y, 92);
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
    // None of the aircraft boxes is wrapped with a calculator. The year is code 962 and the
    // results are 715/716.
    const int y = b.y;
    auto plane = [](Cell c, const char* what) { return Captioned(std::move(c), std::string("Αεροσκάφος: ") + what); };
    b.Boxed(plane(Text(kAircraftRegistry, 40), "εθνικότητα και στοιχεία νηολόγησης"), xs[0], y, 100);
    b.Boxed(plane(Text(kAircraftType, 20), "τύπος"), xs[1], y, 78);
    b.Boxed(plane(Text(kAircraftSerial, 40), "αριθμός σειράς κατασκευαστή"), xs[2], y, 94);
    b.Boxed(plane(Text(kAircraftAirfield, 20), "αεροδρόμιο στάθμευσης"), xs[3], y, 80);
    b.Boxed(plane(Int(kAircraftMonths), "μήνες κατοχής"), xs[4], y, 32);
    b.Boxed(plane(Int(kAircraftPower), "ίπποι ή λίβρες"), xs[5], y, 50);
    b.Boxed(plane(I(962), "έτος 1ης άδειας"), xs[6], y, 42);
    b.Boxed(plane(A(715), "τεκμήριο υπόχρεου"), xs[7], y, 92);
    b.Boxed(plane(A(716), "τεκμήριο συζύγου"), xs[8], y, 92);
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
    // The two pools keep their month codes 740 and 749 apart, but share one result pair.
    struct Pool {
        const char* caption;
        BoxName area, shareT, shareS;
        int months;
    } pools[] = {
        {"Υπαίθρια πισίνα", kOutdoorPoolArea, kOutdoorPoolTaxpayerShare, kOutdoorPoolSpouseShare, 740},
        {"Εσωτερική πισίνα", kIndoorPoolArea, kIndoorPoolTaxpayerShare, kIndoorPoolSpouseShare, 749},
    };
    // Area, shares and months set the pools calculator going.
    auto leave = [](Cell c) { return OnLeave(std::move(c), Calculator::Pools); };
    for (int i = 0; i < 2; ++i) {
        const Pool& p = pools[i];
        const int y = b.y + i * kRow;
        auto pool = [&](Cell c, const char* what) {
            return Captioned(std::move(c), std::string(p.caption) + ": " + what);
        };
        b.Label({xs[0], y, 106, kBoxH}, p.caption, LabelStyle::Caption);
        // Area and both shares are Real boxes, so they take amounts rather than whole numbers.
        b.Boxed(pool(leave(Real(p.area)), "επιφάνεια (τ.μ.)"), xs[1], y, 70);
        b.Boxed(pool(leave(Real(p.shareT)), "ποσοστό υπόχρεου %"), xs[2], y, 60);
        b.Boxed(pool(leave(Real(p.shareS)), "ποσοστό συζύγου %"), xs[3], y, 60);
        b.Boxed(pool(leave(I(p.months)), "μήνες κατοχής"), xs[4], y, 42);
        // The results 765/766 are placed once, on the first pool's row, and hold the figure for
        // both pools.
        if (i == 0) {
            b.Boxed(Captioned(A(765), "Πισίνες: τεκμήριο υπόχρεου"), xs[6], y, 92);
            b.Boxed(Captioned(A(766), "Πισίνες: τεκμήριο συζύγου"), xs[7], y, 92);
        }
    }
    b.y += 2 * kRow + 2;
}

static void Presumptions(FormBuilder& b) {
    b.Heading("ΔΑΠΑΝΕΣ ΔΙΑΒΙΩΣΗΣ, ΑΠΟΚΤΗΣΗΣ ΠΕΡΙΟΥΣΙΑΚΩΝ ΣΤΟΙΧΕΙΩΝ ΚΑΙ ΥΠΕΡΑΞΗ");
    // The only calculator-linked boxes in this block are 965/966, which rerun the residence
    // calculator on leaving.
    b.Rows({AmountPair("Λοιπά τεκμήρια διαβίωσης", 707),
            AmountPair("Χρηματικές δωρεές και γονικές παροχές σε τρίτους", 719),
            AmountPair("Δαπάνες για αγορά αυτοκινήτων, σκαφών, αεροσκαφών", 721),
            AmountPair("Δαπάνες για αγορά κινητών αντικειμένων άνω των 10.000 ευρώ", 723),
            AmountPair("Δαπάνες για ανέγερση ή αγορά ακινήτων", 725),
            AmountPair("Δαπάνες για αγορά επιχειρήσεων ή μεριδίων", 727),
            AmountPair("Λοιπές δαπάνες διαβίωσης (οικιακοί βοηθοί, οδηγοί κ.λπ.)", 731),
            AmountPair("Ποσά αποπληρωμής δανείων και πιστώσεων", 735),
            AmountPair("Μισθώματα που δεν υπόκεινται σε χαρτόσημο", 741),
            AmountPair("Ποσά δανείων που χορηγήθηκαν σε τρίτους", 743),
            AmountPair("Λοιπές δαπάνες απόκτησης περιουσιακών στοιχείων", 759),
            AmountPair("Κοινή δαπάνη διαβίωσης των συζύγων", 769),
            Pair("Έτη κατοχής και λοιπά στοιχεία (κωδ. 965/966)", ResidenceBox(I(965)), ResidenceBox(I(966))),
            AmountPair("Μέρος του εισοδήματος χωρίς προκαταβολή φόρου", 655),
            AmountPair("Υπεραξία από μεταβίβαση κεφαλαίου", 829), AmountPair("Υπεραξία από μεταβίβαση τίτλων", 865),
            AmountPair("Φόρος υπεραξίας τίτλων που καταβλήθηκε στην αλλοδαπή", 867),
            AmountPair("Ζημιά από μεταβίβαση τίτλων", 871)},
           2, kSlot, 22);
}

void BuildPage3(FormBuilder& b) {
    b.Title("ΣΤΟΙΧΕΙΑ ΓΙΑ ΤΟΝ ΥΠΟΛΟΓΙΣΜΟ ΤΗΣ ΕΤΗΣΙΑΣ ΑΝΤΙΚΕΙΜΕΝΙΚΗΣ ΔΑΠΑΝΗΣ", "");
    // The sections are stacked in this order, each one continuing from the cursor the previous one
    // left.
    EstateContinued(b);
    ResidenceTable(b);
    Cars(b);
    Boats(b);
    Aircraft(b);
    Pools(b);
    Presumptions(b);

    // Not on the page: 234-236 travel with the file, the calculator
    // switches 992-994 come from fast entry or a file, the area of rent
    // rows 4-7 has no column.
    for (int code : {234, 235, 236})
        b.Hidden(ResidenceBox(I(code)), "Κωδικός " + CodeDigits(code) + " του αρχείου (πληροφοριακό)");
    // These three boxes hold switches. Their captions, shown as what a hidden box holds, state
    // which results the program then leaves uncalculated.
    b.Hidden(A(992), "Τα τεκμήρια των κατοικιών (115-120) δεν υπολογίζονται από το πρόγραμμα");
    b.Hidden(A(993),
             "Τα τεκμήρια των σκαφών (711-714) δεν υπολογίζονται, ούτε μπαίνουν στον φόρο πολυτελούς διαβίωσης");
    b.Hidden(A(994), "Τα τεκμήρια των πισινών (765, 766) δεν υπολογίζονται από το πρόγραμμα");
    // The rent areas of rows 4 to 7 are tagged with their row number, like the visible table rows,
    // so each stays tied to its row.
    for (int i = 4; i <= 7; ++i)
        b.Hidden(Tagged(Real(kRentArea[i]), i), "Ενοίκιο, σειρά " + std::to_string(i) + ": επιφάνεια (τ.μ.)");
}

}  // namespace kestrana::formlayout
