// What every code box of the E1 form means: one table of each box's meaning
// (the words its caption must say and what the program does with it), held
// against the captions of both editions and against the program itself. A
// box is typed into a declaration as the window does (its calculator run on
// leaving it), the declaration computed through the one intake, and the
// statement row, engine result or calculated box the table names must move,
// or nothing at all for a box the table calls informative.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "e1/calc/document_calculators.h"
#include "e1/model/e1_document.h"
#include "e1/model/e1_document_io.h"
#include "e1/model/form_model.h"
#include "editions/edition.h"
#include "engine/engine_state.h"
#include "engine/intake.h"
#include "statement/statement_cells.h"

namespace kestrana {
namespace {

// Sets how an entry is checked in TheProgramDoesWhatTheTableSays. Feeds and Calculates need every
// target to differ between the runs without and with the box. Stops needs the target non-zero
// without the box and zero with it. Nothing needs all engine results, statement rows and the
// receipts line unchanged.
enum class Does {
    Feeds,       // every target moves (a statement row by its caption, the receipts
                 // line, an engine result)
    Calculates,  // the calculator the box sets going writes the target code
    Stops,       // typed first, the box keeps the calculator from writing the target
                 // code
    Nothing,     // nothing computed reads it: the box is kept and printed only
};

// One box and the value typed into it; for a tick box a non-zero value ticks it and zero clears
// it.
struct Set {
    std::string box;
    double value;
};

// One row of the meaning table: a box, words its page caption must contain, and the effect typing
// it must have on the computed declaration, checked for the taxpayer's box and, unless alone, for
// the spouse's.
struct Meaning {
    std::string box;   // the taxpayer's box (or the only one)
    std::string says;  // words of the caption of the box (and of the spouse's)
    Does does = Does::Feeds;
    std::string target;     // what moves; several separated by "|"
    std::vector<Set> with;  // typed before it, so that the effect shows
    double value = 1000;    // typed into an amount or whole-number box (tick boxes are ticked)
    int edition = 0;        // 0: both editions
    bool alone = false;     // no spouse's box of the same meaning (the spouse's is a
                            // next even code)
    std::string spouse;     // a named spouse's box
    std::string keeps;      // what must not move; several separated by "|"

    // V, Only, Alone, Spouse and Keeps each return a changed copy, so entries chain them after
    // Feeds, Calc, Stops or Info without touching the original.
    Meaning V(double v) const {
        Meaning m = *this;
        m.value = v;
        return m;
    }
    Meaning Only(int year) const {
        Meaning m = *this;
        m.edition = year;
        return m;
    }
    Meaning Alone() const {
        Meaning m = *this;
        m.alone = true;
        return m;
    }
    Meaning Spouse(std::string box) const {
        Meaning m = *this;
        m.spouse = std::move(box);
        return m;
    }
    Meaning Keeps(std::string what) const {
        Meaning m = *this;
        m.keeps = std::move(what);
        return m;
    }
};

// Sets only the five fields every entry needs; value, edition, spouse and keeps keep their
// defaults (1000, both editions, spouse's box found by code, nothing held still).
Meaning Of(Does does, std::string box, std::string says, std::string target, std::vector<Set> with) {
    Meaning m;
    m.box = std::move(box);
    m.says = std::move(says);
    m.does = does;
    m.target = std::move(target);
    m.with = std::move(with);
    return m;
}
// With an empty background the box alone must move its target in an otherwise blank declaration.
Meaning Feeds(std::string box, std::string says, std::string target, std::vector<Set> with = {}) {
    return Of(Does::Feeds, std::move(box), std::move(says), std::move(target), std::move(with));
}
// A residence, boat or pool box: what its calculator writes (the box has no
// spouse's of its meaning).
Meaning Calc(std::string box, std::string says, std::string target, std::vector<Set> with) {
    // Alone means a single probe on the box itself, and a numeric target is then read as that very
    // code with no shift.
    return Of(Does::Calculates, std::move(box), std::move(says), std::move(target), std::move(with)).Alone();
}
// The target is a code the calculator writes; the probe types this box ahead of its background, so
// the calculator runs with the stop already in place.
Meaning Stops(std::string box, std::string says, std::string target, std::vector<Set> with) {
    return Of(Does::Stops, std::move(box), std::move(says), std::move(target), std::move(with)).Alone();
}

// Statement row captions, compared byte for byte; Shown tries a target as a caption before trying
// it as an engine result name or a code number.
constexpr char kIncomeRealEstate[] = "ΕΙΣΟΔΗΜΑ ΑΠΟ ΑΚΙΝΗΤΑ";
constexpr char kIncomeSalary[] = "ΕΙΣΟΔΗΜΑ ΑΠΟ ΜΙΣΘΩΤΕΣ ΥΠΗΡΕΣΙΕΣ";
constexpr char kIncomeBusiness[] = "ΕΙΣΟΔΗΜΑ ΑΠΟ ΕΠΙΧΕΙΡΗΜΑΤΙΚΗ ΔΡΑΣΤ.";
constexpr char kIncomeSecurities[] = "ΕΙΣΟΔΗΜΑ ΑΠΟ ΚΙΝΗΤΕΣ ΑΞΙΕΣ";
constexpr char kIncomeForeign[] = "ΕΙΣΟΔΗΜΑ ΑΛΛΟΔΑΠΗΣ ΠΡΟΕΛΕΥΣΗΣ";
constexpr char kWithheld[] = "ΦΟΡΟΣ ΠΟΥ ΠΑΡΑΚΡΑΤΗΘΗΚΕ";
constexpr char kSalaryWithheld[] = "ΠΑΡΑΚΡΑΤΗΣΗ ΜΙΣΘΩΤΩΝ";
constexpr char kBusinessWithheld[] = "ΠΑΡΑΚΡΑΤΗΣΗ ΕΠΑΓΓΕΛΜΑΤΙΩΝ κλπ";
constexpr char kStampDuty[] = "ΧΑΡΤΟΣΗΜΟ";
constexpr char kSolidarityIncome[] = "ΕΙΣΟΔΗΜΑ ΕΠΙΒΟΛΗΣ ΕΙΣΦΟΡΑΣ";
constexpr char kAddedDifference[] = "ΠΡΟΣΤΙΘΕΜΕΝΗ ΔΙΑΦΟΡΑ ΤΕΚΜΗΡΙΩΝ";
constexpr char kFee[] = "ΤΕΛΟΣ ΕΠΙΤΗΔΕΥΜΑΤΟΣ";
// Edition 2018 shows the couple's prepayment in one column: the result itself.
constexpr char kPrepayment[] = "Prepayment";
constexpr char kDisability[] = "ΜΕΙΩΣΗ ΛΟΓΩ ΑΝΑΠΗΡΙΑΣ";
constexpr char kSolidarity[] = "ΠΟΣΟ ΕΙΣΦΟΡΑΣ";
constexpr char kSeparatelyTaxed[] = "ΑΥΤΟΤΕΛΗ ΦΟΡΟΛ. ΠΟΣΑ ... ΚΛΠ.";
// Latin names such as this are engine result names rather than statement captions.
constexpr char kPresumed[] = "PresumedExpenses";
constexpr char kForeignCredit[] = "ForeignTaxCredit";
// Caption word of a box with no effect; InformativeAmountsSayTheyAre searches for its stem.
constexpr char kInfo[] = "πληροφοριακό";

// Backgrounds typed before a box: a salary, so reductions and deductions have tax to act on, and
// business profit, for the fee and prepayment boxes.
const std::vector<Set> kSalary = {{"edP301", 30000}};
const std::vector<Set> kBusiness = {{"edP401", 20000}};
// Presumed expenses of 30000 against a salary of 10000, the background for the boxes that feed the
// added difference.
const std::vector<Set> kShortOfIncome = {{"edP301", 10000}, {"edP707", 30000}};

// Informative boxes are typed over a salary so that there is a computed result that must stay
// unchanged; alone and edition are set directly instead of through Alone and Only.
Meaning Info(std::string box, std::string says, bool alone = false, int edition = 0) {
    Meaning m = Of(Does::Nothing, std::move(box), std::move(says), "", kSalary);
    m.alone = alone;
    m.edition = edition;
    return m;
}

// The table: every code box of both editions' forms and the named boxes
// whose value the computation reads.
std::vector<Meaning> Table() {
    // A box may have more than one entry. cbP025 and edP663 have one per edition, and edP661 has
    // two for both editions, so its caption must hold both phrases and both targets must move with
    // their own backgrounds. Entries naming a box of the other edition are skipped by every test
    // through InEdition.
    std::vector<Meaning> t = {
        // Page 1: married, late filing, the information ticks.
        Feeds("cbMarried", "Έγγαμος/ΜΣΣ", kPresumed, kSalary).Alone(),
        Feeds("edEkprot", "μήνες καθυστέρησης", "ΕΚΠΡΟΘΕΣΜΟ ΦΟΡΟΥ", kSalary).V(2).Alone(),
        Info("cbP025", "χωριστής δήλωσης", true, 2019),
        Feeds("cbP025", "20% του κωδ. 401/402", "ΤΕΛΙΚΟ ΦΟΡΟΛΟΓΟΥΜΕΝΟ ΕΙΣΟΔΗΜΑ", kBusiness).Only(2018),
        Feeds("cbP327", "προκαταβολή φόρου στο μισό", kPrepayment, kBusiness),
        Feeds("cbP319", "χωρίς εκπτώσεις και μειώσεις φόρου", "ΜΕΙΩΣΕΙΣ ΦΟΡΟΥ (-)", kSalary),
        Info("cbP015", "παρ. 4 του άρθ. 30"),
        Feeds("cbP023", "προσκόμιση αποδείξεων", "ΕΠΙΒΑΡΥΝΣΗ ΛΟΓΩ ΑΠΟΔΕΙΞΕΩΝ (+)", kSalary),
        Feeds("cbP329", "χωρίς εκπτώσεις από το εισόδημα", "ΕΚΠΤΩΣΕΙΣ ΕΙΣΟΔΗΜΑΤΟΣ",
              {{"edP301", 30000}, {"edP061", 1000}})
            .Alone(),
        Info("cbP330", "επίτροπο ή δικαστικό συμπαραστάτη", true),
        Feeds("cbP331", "χωρίς προκαταβολή φόρου", kPrepayment, kBusiness).Alone(),
        Feeds("cbP013", "τεκμήρια μειωμένα κατά 30%", kPresumed, {{"edP301", 30000}, {"edP707", 10000}}),
        Feeds("cbP017", "φόρος 11% έως 10.000 ευρώ, χωρίς τέλος επιτηδεύματος", std::string("BusinessScaleTax|") + kFee,
              {{"edP427", 8000}, {"cbP889", 1}}),
        Feeds("cbP889", "τέλος επιτηδεύματος 500 ευρώ", kFee, kBusiness),
        Feeds("cbExairesiF", "χωρίς τέλος επιτηδεύματος", kFee, {{"edP401", 20000}, {"cbP889", 1}})
            .Spouse("cbExairesiS"),
        Info("cbP021", "ασφάλιση στον Ο.Γ.Α."),
        Feeds("cbP037", "μείωση φόρου και στο αγροτικό εισόδημα", "FarmingTaxReduction", {{"edP461", 20000}}),
        Feeds("cbP385", "90% του εισοδήματος", kPresumed, kSalary).Alone(),
        Feeds("cbP386", "90% του εισοδήματος", "ΜΕΙΩΣΕΙΣ ΦΟΡΟΥ (-)", {{"edP302", 30000}, {"cbP320", 1}}).Alone(),
        Info("cbP029", "Ακίνητη περιουσία στην αλλοδαπή"),
        Feeds("cbP905", "χωρίς εισφορά αλληλεγγύης", kSolidarity, kSalary),
        Feeds("cbP913", "χωρίς εισφορά αλληλεγγύης", kSolidarity, kSalary),
        Info("cbP011", "παρ. 5 άρθ. 8 ν. 3023/2002"),
        Info("cbP007", "δεν είναι εξαρτώμενα μέλη"),
        Feeds("cbP001", "αναπηρία 67%", kDisability, kSalary),
        Feeds("edP005", "μείωση φόρου 200 ευρώ το καθένα", kDisability, kSalary).V(2),
        Feeds("cbP009", "λόγω αναπηρίας", kDisability, kSalary),
        Feeds("cbP033", "κινηματογραφικές ταινίες (κωδ. 663/664): έκπτωση 40%", "ΕΠΕΝΔΥΣΗ ΣΕ ΚΙΝΗΜ/ΚΕΣ ΤΑΙΝΙΕΣ",
              {{"edP301", 30000}, {"edP663", 1000}})
            .Only(2018),
        Feeds("cbP035", "κινηματογραφικές ταινίες (κωδ. 663/664): έκπτωση 20%", "ΕΠΕΝΔΥΣΗ ΣΕ ΚΙΝΗΜ/ΚΕΣ ΤΑΙΝΙΕΣ",
              {{"edP301", 30000}, {"edP663", 1000}})
            .Only(2018),

        // Page 1: salaries and pensions.
        Feeds("edP301", "Καθαρό ποσό μισθωτών υπηρεσιών", kIncomeSalary),
        Feeds("edP303", "Καθαρό ποσό συντάξεων", kIncomeSalary),
        Feeds("edP307", "φορολογούνται ως επιχειρηματική δραστηριότητα", "BusinessScaleTax", kSalary),
        Feeds("edP309", "μισθωτές υπηρεσίες με πρόσθετη παρακράτηση", kIncomeSalary),
        Feeds("edP311", "Λοιπές αμοιβές μισθωτών υπηρεσιών", kIncomeSalary),
        Info("edP313", kInfo, false, 2018),
        Feeds("edP315", "Φόρος μισθωτών υπηρεσιών που παρακρατήθηκε", kSalaryWithheld),
        Feeds("edP321", "Αναδρομικά μισθών και συντάξεων", kIncomeSalary),
        Feeds("edP325", "Αμοιβές μελών Δ.Σ.", kIncomeSalary),
        Feeds("edP333", "Εισφορά αλληλεγγύης που παρακρατήθηκε", "SolidarityWithheld"),
        Feeds("edP343", "Μισθωτές αμοιβές από λοιπούς εργοδότες", kIncomeSalary),
        Info("edP345", kInfo, false, 2018),
        Feeds("edP347", "Φόρος που παρακρατήθηκε στις αμοιβές του κωδ. 343/344", kSalaryWithheld),
        Feeds("edP349", "Εισφορά αλληλεγγύης που παρακρατήθηκε", "SolidarityWithheld"),
        Feeds("edP351", "Ασφαλιστικές εισφορές που αφαιρούνται από το εισόδημα", kIncomeSalary,
              {{"edP301", 30000}, {"edP799", 2}}),
        Feeds("edP799", "Φορέας των ασφαλιστικών εισφορών", kIncomeSalary, {{"edP301", 30000}, {"edP351", 1000}}).V(2),
        Feeds("edP389", "Μισθοί αλλοδαπής", kIncomeForeign),
        Feeds("edP391", "Συντάξεις αλλοδαπής", kIncomeForeign),
        Feeds("edP393", "μισθωτών υπηρεσιών αλλοδαπής", kIncomeForeign),
        Feeds("edP395", "Αποζημιώσεις από ασφαλιστήρια συμβόλαια", "ΕΙΣΟΔΗΜΑ ΑΣΦΑΛ. ΑΠΟΖΗΜΙΩΣΕΩΝ"),
        Feeds("cbP971", "καταβάλλεται περιοδικά", "InsuranceTax", {{"edP395", 10000}}),
        Feeds("cbP973", "πρόωρη εξαγορά", "InsuranceTax", {{"edP395", 10000}}),
        Feeds("edP651", "αλλοδαπής που καταβλήθηκε στην αλλοδαπή", kForeignCredit, {{"edP389", 20000}}),

        // Page 2: real estate.
        Feeds("edP101", "με χαρτόσημο", std::string(kIncomeRealEstate) + "|" + kStampDuty),
        Feeds("edP103", "κατοικιών (έκπτωση 5%)", kIncomeRealEstate).Keeps(kStampDuty),
        Feeds("edP105", "έκπτωση 5%, με χαρτόσημο", std::string(kIncomeRealEstate) + "|" + kStampDuty),
        Feeds("edP107", "γης (με χαρτόσημο)", std::string(kIncomeRealEstate) + "|" + kStampDuty),
        Feeds("edP109", "λοιπών ακινήτων (έκπτωση 5%)", kIncomeRealEstate).Keeps(kStampDuty),
        Feeds("edP111", "Υπεκμίσθωση ακινήτων (έκπτωση 5%, με χαρτόσημο)",
              std::string(kIncomeRealEstate) + "|" + kStampDuty),
        Feeds("edP113", "υπεκμίσθωση του κωδ. 111/112", kIncomeRealEstate, {{"edP111", 5000}}),
        Feeds("edP129", "ιδιοχρησιμοποίηση ακινήτων", kIncomeRealEstate).Keeps(kStampDuty),
        Feeds("edP141", "δωρεάν παραχώρηση ακινήτων", kIncomeRealEstate).Keeps(kStampDuty),
        Feeds("edP143", "δημόσιο ή φορείς (έκπτωση 5%)", kIncomeRealEstate).Keeps(kStampDuty),
        Feeds("edP145", "με έκπτωση 5%", kIncomeRealEstate).Keeps(kStampDuty),
        Feeds("edP147", "Λοιπά εισοδήματα από ακίνητη περιουσία", kIncomeRealEstate).Keeps(kStampDuty),
        Feeds("edP515", "υπεκμίσθωση, πίνακας Ε2 (με χαρτόσημο)", std::string(kIncomeRealEstate) + "|" + kStampDuty),
        Feeds("edP517", "για τον κωδ. 515/516", kIncomeRealEstate, {{"edP515", 5000}}),

        // Page 2: lump sums, capital.
        Feeds("edP201", "Συντελεστής φορολογίας των εφάπαξ ποσών", "LumpSumTax", {{"edP251", 10000}}).V(1),
        Feeds("edP251", "Εφάπαξ αποζημίωση", "LumpSumIncome"),
        Feeds("edP253", "εφάπαξ ποσών με φόρο 10% (συντελεστής 3)", "LumpSumTax", {{"edP251", 10000}, {"edP201", 3}}),
        Feeds("edP255", "Εφάπαξ παροχές", "LumpSumIncome"),
        Feeds("edP257", "Φόρος που παρακρατήθηκε στα εφάπαξ", kWithheld),
        Feeds("edP259", "Φόρος που καταβλήθηκε για τα εφάπαξ", kWithheld),
        Feeds("edP261", "Εισφορά αλληλεγγύης που παρακρατήθηκε", "SolidarityWithheld"),
        Feeds("edP263", "Εφάπαξ ποσά που αποκτήθηκαν στην αλλοδαπή", kIncomeForeign),
        Feeds("edP265", "εφάπαξ ποσών που καταβλήθηκε στην αλλοδαπή", kForeignCredit,
              {{"edP263", 10000}, {"edP201", 1}}),
        Feeds("edP267", "εφάπαξ ποσών αλλοδαπής με φόρο 10%", "LumpSumTax", {{"edP263", 10000}, {"edP201", 3}}),
        Feeds("edP291", "Μερίσματα", kIncomeSecurities),
        Feeds("edP293", "Φόρος που παρακρατήθηκε στα μερίσματα", kWithheld),
        Feeds("edP295", "Μερίσματα αλλοδαπής", kIncomeForeign),
        Feeds("edP297", "Λοιπός φόρος που παρακρατήθηκε στα μερίσματα", kWithheld),
        Feeds("edP667", "Τόκοι", kIncomeSecurities),
        Feeds("edP669", "Τόκοι αλλοδαπής", kIncomeForeign),
        Feeds("edP671", "Δικαιώματα", kIncomeSecurities),
        Feeds("edP673", "Δικαιώματα αλλοδαπής", kIncomeForeign),
        Feeds("edP675", "Φόρος που παρακρατήθηκε στους τόκους", kWithheld),
        Feeds("edP677", "Φόρος που παρακρατήθηκε στα δικαιώματα", kWithheld),
        Feeds("edP679", "Λοιπός φόρος που παρακρατήθηκε στους τόκους", kWithheld),
        Feeds("edP681", "Λοιπός φόρος που παρακρατήθηκε στα δικαιώματα", kWithheld),
        Feeds("edP683", "Φόρος μερισμάτων, τόκων, δικαιωμάτων αλλοδαπής", kForeignCredit,
              {{"edP295", 10000}, {"edP699", 1}}),
        Feeds("edP699", "Είδος του φόρου αλλοδαπής", kForeignCredit, {{"edP295", 10000}, {"edP683", 1000}}).V(1),
        Info("edP802", kInfo, true),

        // Page 2: business and farming, withholdings.
        Feeds("edP401", "Καθαρά κέρδη από επιχειρηματική δραστηριότητα", kIncomeBusiness, kSalary),
        Feeds("edP403", "Καθαρά κέρδη από ελευθέρια επαγγέλματα", kIncomeBusiness, kBusiness),
        Feeds("edP409", "Κέρδη από συμμετοχή σε προσωπικές εταιρίες", kIncomeBusiness, kBusiness),
        Feeds("edP411", "επιχ. δραστηριότητα στην αλλοδαπή", kIncomeForeign),
        Feeds("edP413", "Ζημιά της χρήσης", "ΖΗΜΙΕΣ ΑΠΟ ΕΠΙΧΕΙΡΗΣΕΙΣ", kBusiness),
        Feeds("edP415", "Ζημιές προηγούμενων ετών", "ΖΗΜΙΕΣ ΑΠΟ ΠΡΟΗΓΟΥΜΕΝΑ ΕΤΗ", kBusiness),
        Feeds("edP425", "Ακαθάριστα έσοδα ατομικής επιχείρησης", "ΑΚΑΘΑΡΙΣΤΑ ΕΣΟΔΑ ΑΠΟ ΑΤΟΜ ΕΠΙΧ"),
        Feeds("edP427", "Λοιπά κέρδη από επιχειρηματική δραστηριότητα", kIncomeBusiness),
        Feeds("edP475", "Ακαθάριστα έσοδα από ατομική επιχείρηση", "ΑΚΑΘΑΡΙΣΤΑ ΕΣΟΔΑ ΑΠΟ ΑΤΟΜ ΕΠΙΧ"),
        Feeds("edP461", "Καθαρό εισόδημα από αγροτική δραστηριότητα", "ΕΙΣΟΔΗΜΑ ΑΠΟ ΓΕΩΡΓΙΚΕΣ ΕΠΙΧΕΙΡΗΣΕΙΣ"),
        Feeds("edP463", "αγροτική δραστηριότητα στην αλλοδαπή", kIncomeForeign),
        Feeds("edP465", "Ζημιά της χρήσης από αγροτική", "ΖΗΜΙΕΣ ΑΠΟ ΕΠΙΧΕΙΡΗΣΕΙΣ", {{"edP461", 20000}}),
        Feeds("edP467", "Ζημιές προηγούμενων ετών από αγροτική", "ΖΗΜΙΕΣ ΑΠΟ ΠΡΟΗΓΟΥΜΕΝΑ ΕΤΗ", {{"edP461", 20000}}),
        Feeds("edP469", "αγροτικού εισοδήματος που καταβλήθηκε στην αλλοδαπή", kForeignCredit, {{"edP463", 20000}}),
        Feeds("edP601", "παρακρατήθηκε σε αμοιβές επιχ. δραστηριότητας", kBusinessWithheld),
        Feeds("edP605", "παρακρατήθηκε σε αμοιβές ελ. επαγγελματιών", kBusinessWithheld),
        Info("edP607", kInfo, false, 2019),
        Feeds("edP611", "Λοιπός φόρος που παρακρατήθηκε σε επιχ. δραστηριότητα", kBusinessWithheld),
        Feeds("edP653", "επιχ. δραστηριότητας που καταβλήθηκε στην αλλοδαπή", kForeignCredit, {{"edP411", 20000}}),

        // Page 3: real estate continued.
        Feeds("edP121", "σε ιδιώτες (έκπτωση 5%)", kIncomeRealEstate).Keeps(kStampDuty),
        Info("edP125", kInfo),
        Feeds("edP131", "σε επιχειρήσεις (έκπτωση 5%, με χαρτόσημο)",
              std::string(kIncomeRealEstate) + "|" + kStampDuty),
        Feeds("edP133", "σε φορείς (έκπτωση 5%)", kIncomeRealEstate).Keeps(kStampDuty),
        Feeds("edP149", "χωρίς έκπτωση", kIncomeRealEstate).Keeps(kStampDuty),
        Feeds("edP159", "Μισθώματα που δεν εισπράχθηκαν", kIncomeRealEstate, {{"edP101", 10000}}),
        Feeds("edP163", "αφαιρείται από το εισόδημα ακινήτων, έως τον κωδ. 165/166", kIncomeRealEstate,
              {{"edP101", 10000}, {"edP165", 5000}}),
        Feeds("edP165", "Ανώτατο ποσό που αφαιρείται με τον κωδ. 163/164", kIncomeRealEstate,
              {{"edP101", 10000}, {"edP163", 5000}}),
        Feeds("edP171", "ακίνητα στην αλλοδαπή", kIncomeForeign),
        Feeds("edP175", "ακινήτων αλλοδαπής που καταβλήθηκε στην αλλοδαπή", kForeignCredit, {{"edP171", 20000}}),

        // Page 3: the residences' descriptions (the calculator's inputs follow
        // below).
        Info("edP208", "Κύρια κατοικία: Τ.Κ.", true),
        Info("edP205", "Δευτερεύουσα κατοικία 1: Τ.Κ.", true),
        Info("edP206", "Δευτερεύουσα κατοικία 2: Τ.Κ.", true),
        Info("cbP203", "Κύρια κατοικία: μίσθωση ή δωρεάν παραχώρηση", true),
        Info("cbP207", "Δευτερεύουσα κατοικία 1: μίσθωση", true),
        Info("cbP209", "Δευτερεύουσα κατοικία 2: μίσθωση", true),
        Info("cbP204", "Δευτερεύουσα κατοικία 1: δωρεάν παραχώρηση", true),
        Info("cbP205", "Δευτερεύουσα κατοικία 2: δωρεάν παραχώρηση", true),
        Feeds("edP115", "Κύρια κατοικία: τεκμήριο διαβίωσης", kPresumed),
        Feeds("edP117", "Δευτερεύουσα κατοικία 1: τεκμήριο διαβίωσης", kPresumed),
        Feeds("edP119", "Δευτερεύουσα κατοικία 2: τεκμήριο διαβίωσης", kPresumed),
        Info("edP234", kInfo, true),
        Info("edP235", kInfo, true),
        Info("edP236", kInfo, true),
        Stops("edP992", "κατοικιών (115-120) δεν υπολογίζονται", "115",
              {{"edP211", 100}, {"edP213", 100}, {"edP215", 12}, {"edP216", 1000}})
            .V(1),

        // Page 3: boats, aircraft, pools.
        Feeds("edP711", "Σκάφος 1: τεκμήριο", kPresumed),
        Feeds("edP713", "Σκάφος 2: τεκμήριο", kPresumed),
        Calc("edP961", "Σκάφος 1: έτος 1ης άδειας", "711",
             {{"edScafosLen", 8}, {"edScafosMonths", 12}, {"edScafosPososto1", 100}})
            .V(2015),
        Calc("edP963", "Σκάφος 2: έτος 1ης άδειας", "713",
             {{"edScafosLen2", 8}, {"edScafosMonths2", 12}, {"edScafosPososto3", 100}})
            .V(2015),
        Stops("edP993", "σκαφών (711-714) δεν υπολογίζονται", "711",
              {{"edScafosLen", 8}, {"edScafosMonths", 12}, {"edScafosPososto1", 100}, {"edP961", 2015}})
            .V(1),
        Info("edP962", "Αεροσκάφος: έτος 1ης άδειας", true),
        Feeds("edP715", "Αεροσκάφος: τεκμήριο", kPresumed),
        Feeds("edP765", "Πισίνες: τεκμήριο", kPresumed),
        Calc("edP740", "Υπαίθρια πισίνα: μήνες κατοχής", "765", {{"edDexamOutMetr", 50}, {"edDexamPosOut", 100}}).V(12),
        Calc("edP749", "Εσωτερική πισίνα: μήνες κατοχής", "765", {{"edDexamInMetr", 50}, {"edDexamPosIn", 100}}).V(12),
        Stops("edP994", "πισινών (765, 766) δεν υπολογίζονται", "765",
              {{"edDexamOutMetr", 50}, {"edDexamPosOut", 100}, {"edP740", 12}})
            .V(1),

        // Page 3: living and acquisition expenses, capital gains. Acquisitions
        // are all a resident abroad is presumed to spend.
        Feeds("edP707", "Λοιπά τεκμήρια διαβίωσης", kPresumed),
        Feeds("edP731", "Λοιπές δαπάνες διαβίωσης", kPresumed),
        Feeds("edP769", "Κοινή δαπάνη διαβίωσης των συζύγων", kPresumed, kSalary),
        Feeds("edP741", "Μισθώματα που δεν υπόκεινται σε χαρτόσημο", kStampDuty, {{"edP101", 10000}}),
        Info("edP965", "Έτη κατοχής και λοιπά στοιχεία"),
        Feeds("edP655", "Μέρος του εισοδήματος χωρίς προκαταβολή φόρου", kPrepayment, kBusiness).V(10000),
        Feeds("edP829", "Υπεραξία από μεταβίβαση κεφαλαίου", "ΕΙΣΟΔΗΜΑ ΑΠΟ ΥΠΕΡΑΞΙΑ"),
        Feeds("edP865", "Υπεραξία από μεταβίβαση τίτλων", "ΕΙΣΟΔΗΜΑ ΑΠΟ ΥΠΕΡΑΞΙΑ"),
        Feeds("edP867", "Φόρος υπεραξίας τίτλων που καταβλήθηκε στην αλλοδαπή", kForeignCredit, {{"edP865", 10000}}),
        Feeds("edP871", "Ζημιά από μεταβίβαση τίτλων", "ΕΙΣΟΔΗΜΑ ΑΠΟ ΥΠΕΡΑΞΙΑ", {{"edP829", 10000}}),

        // Page 4: receipts, reductions, deductions, prepayment.
        Info("edP031", kInfo),
        Feeds("edP049", "ηλεκτρονικά μέσα πληρωμής (αποδείξεις)", "ΕΠΙΒΑΡΥΝΣΗ ΛΟΓΩ ΑΠΟΔΕΙΞΕΩΝ (+)|ReceiptsDeclared",
              kSalary),
        Feeds("edP055", "Ιατρικά έξοδα", "ΙΑΤΡΙΚΑ ΕΞΟΔΑ", kSalary),
        Feeds("edP057", "Λοιπά ιατρικά έξοδα", "ΙΑΤΡΙΚΑ ΕΞΟΔΑ", kSalary),
        Feeds("edP059", "Δωρεές χρηματικών ποσών στο Δημόσιο", "ΔΩΡΕΕΣ ΧΡ. ΠΟΣΩΝ ΣΤΟ ΔΗΜΟΣΙΟ", kSalary),
        Feeds("edP061", "Χορηγίες - χρηματοδοτήσεις", "ΧΟΡΗΓΙΕΣ - ΧΡΗΜΑΤΟΔΟΤΗΣΕΙΣ", kSalary),
        Feeds("edP075", "Δωρεές για την απόσβεση του δημόσιου χρέους", "ΔΩΡΕΕΣ ΑΠΟΣΒΕΣΗΣ ΔΗΜ.ΧΡΕΟΥΣ ", kSalary),
        Feeds("edP077", "Μισθώματα ακινήτων στο ιστορικό κέντρο", "ΜΙΣΘΩΜΑΤΑ ΣΤΟ ΙΣΤΟΡΙΚΟ ΚΕΝΤΡΟ", {{"edP291", 10000}}),
        Feeds("edP901", "Προκαταβολή φόρου προηγούμενου οικονομικού έτους", "ΠΡΟΚΑΤΑΒΟΛΗ ΠΡΟΗΓ. ΟΙΚΟΝ. ΕΤΟΥΣ"),
        Feeds("edP995", "εισόδημα της εισφοράς αλληλεγγύης", kSolidarityIncome, kSalary),

        // Page 4: exempt and separately taxed amounts, coverage of expenses.
        Feeds("edP305", "Αποδοχές που απαλλάσσονται", kSolidarityIncome, kSalary),
        Feeds("edP335", "απαλλασσόμενες παροχές", kSolidarityIncome, kSalary),
        Feeds("edP421", "Μισθώματα που υπόκεινται σε χαρτόσημο", kStampDuty),
        Info("edP429", kInfo),
        Feeds("edP431", "Απαλλασσόμενα ποσά επιχειρηματικής δραστηριότητας", kSolidarityIncome, kSalary),
        Feeds("edP433", "Κέρδη από τυχερά παίγνια", kSolidarityIncome, kSalary),
        Feeds("edP435", "Λοιπά απαλλασσόμενα ποσά", kSolidarityIncome, kSalary).Only(2019),
        Feeds("edP613", "Ποσά που φορολογούνται αυτοτελώς", kSolidarityIncome, {{"edP301", 30000}, {"cbMarried", 1}}),
        Feeds("edP617", "Απαλλασσόμενα ποσά από λοιπές πηγές", kAddedDifference, kShortOfIncome),
        Feeds("edP599", "Είδος του ποσού του κωδ. 617/618", "CoverSalaryLike", {{"edP617", 1000}}).V(1),
        Feeds("edP619", "Αυτοτελώς φορολογούμενα ποσά", kSeparatelyTaxed),
        Feeds("edP399", "Είδος του ποσού του κωδ. 619/620", "CoverSalaryLike", {{"edP619", 1000}}).V(1),
        Feeds("edP657", "Απαλλασσόμενα ποσά από ειδικές διατάξεις", kAddedDifference, kShortOfIncome),
        Feeds("edP499", "Είδος του ποσού του κωδ. 657/658", "CoverSalaryLike", {{"edP657", 1000}}).V(1),
        Feeds("edP659", "Ποσά που φορολογήθηκαν με ειδικό τρόπο", kSeparatelyTaxed),
        Feeds("edP299", "Είδος του ποσού του κωδ. 659/660", "CoverSalaryLike", {{"edP659", 1000}}).V(1),
        Feeds("edP661", "ως μισθός με εισόδημα άνω των 10.000 ευρώ", kIncomeSalary, kSalary),
        Feeds("edP661", "Ποσά αυτοτελώς φορολογούμενα", kSeparatelyTaxed, {{"edP301", 5000}}),
        Feeds("edP663", "Επένδυση σε κινηματογραφικές ταινίες", "ΕΠΕΝΔΥΣΗ ΣΕ ΚΙΝΗΜ/ΚΕΣ ΤΑΙΝΙΕΣ", kSalary).Only(2019),
        Feeds("edP663", "Επένδυση σε κινηματογραφικές ταινίες", "ΕΠΕΝΔΥΣΗ ΣΕ ΚΙΝΗΜ/ΚΕΣ ΤΑΙΝΙΕΣ",
              {{"edP301", 30000}, {"cbP033", 1}})
            .Only(2018),
        Feeds("edP781", "Ποσά από δάνεια που λήφθηκαν", kAddedDifference, kShortOfIncome),
        Feeds("edP783", "Ποσά από πώληση περιουσιακών στοιχείων", kAddedDifference,
              {{"edP301", 10000}, {"edP725", 30000}}),
        Feeds("edP787", "Ποσά από ανάληψη καταθέσεων", kAddedDifference, kShortOfIncome),

        // Page 4: rents paid, dependants.
        Info("edP419", "Ενοίκιο λοιπών ακινήτων: ενοίκιο"),
        Info("edP817", "ενοίκιο κατοικίας τέκνων (πληροφοριακό)", true),
        Info("edP819", "ενοίκιο κατοικίας τέκνων (πληροφοριακό)", true),
        Info("edP821", "ενοίκιο κατοικίας τέκνων (πληροφοριακό)", true),
        Info("edP823", "ενοίκιο κατοικίας τέκνων (πληροφοριακό)", true),
        Feeds("edP003", "Αριθμός εξαρτώμενων τέκνων", "ΜΕΙΩΣΗ ΠΑΡ. 2  ΑΡΘΡΟΥ 9 2238/94", kSalary).V(1),
        Info("edP806", kInfo, true),
        Info("edP998", kInfo, true),

        // Special cases page.
        Feeds("cbP777", "μακροχρόνια άνεργος", kSolidarity, kSalary),
        Feeds("cbTelos500F", "πληθυσμό πάνω από 200.000", kFee, kBusiness).Spouse("cbTelos500S"),
        Feeds("cbTelos400F", "τουριστικό τόπο", kFee, kBusiness).Spouse("cbTelos400S"),
        Feeds("cbP887", "ΧΩΡΙΣ εξαρτημένη σχέση εργασίας", kFee, kBusiness),
        Feeds("edP931", "υποκαταστήματα εισάγετε τον αριθμό", kFee, {{"edP401", 20000}, {"cbP887", 1}}).V(2),
        Feeds("edP933", "διακοπής δραστηριότητας", kFee, {{"edP401", 20000}, {"cbP887", 1}}).V(6),
        Feeds("edP935", "διακοπής του υποκαταστήματος", kFee, {{"edP401", 20000}, {"cbP887", 1}, {"edP931", 2}}).V(6),
        Info("edp093", "200.000 κατοίκων", true),
        Info("edp095", "200.000 κατοίκων", true),
    };

    // Acquisitions (group B): all that counts for a resident abroad.
    for (const char* box : {"edP719", "edP721", "edP723", "edP725", "edP727", "edP735", "edP743", "edP759"}) {
        // Static, so built on the first pass only; at() needs every box of the loop to be a key
        // here.
        static const std::map<std::string, std::string> says = {
            {"edP719", "Χρηματικές δωρεές και γονικές παροχές"}, {"edP721", "αγορά αυτοκινήτων, σκαφών"},
            {"edP723", "κινητών αντικειμένων άνω των 10.000"},   {"edP725", "ανέγερση ή αγορά ακινήτων"},
            {"edP727", "αγορά επιχειρήσεων ή μεριδίων"},         {"edP735", "αποπληρωμής δανείων"},
            {"edP743", "δανείων που χορηγήθηκαν σε τρίτους"},    {"edP759", "δαπάνες απόκτησης περιουσιακών"}};
        // Each acquisition is typed over a 30000 salary with cbP319 ticked and must move the
        // presumed expenses.
        t.push_back(Feeds(box, says.at(box), kPresumed, {{"edP301", 30000}, {"cbP319", 1}}));
    }
    // Cars: the presumption of each row.
    for (int n = 1; n <= 7; ++n)
        t.push_back(Feeds(CodeBoxName(849 + 2 * n), "Αυτοκίνητο " + std::to_string(n) + ": τεκμήριο", kPresumed));
    // Residences: each input moves the taxpayer's presumption of its
    // residence, the spouse's share the spouse's.
    for (int r = 0; r < 3; ++r) {
        // Each residence has consecutive codes starting at 211, 218 or 225. From first they are
        // main area, auxiliary area, the taxpayer's share, the spouse's share, months and zone.
        // For r = 1 that is 218 to 223, the zone 223 named in the residence range error.
        const int first = 211 + 7 * r;
        // The taxpayer's presumption code of the residence: 115, 117 or 119.
        const std::string result = std::to_string(115 + 2 * r);
        const std::string name = r == 0 ? "Κύρια κατοικία: " : "Δευτερεύουσα κατοικία " + std::to_string(r) + ": ";
        // Background values for the four inputs; each input below is typed with the other three.
        // The zone background 1000 has factor 1 and the typed 3000 has 1.4, so typing the zone
        // changes the result.
        const Set area{CodeBoxName(first), 100}, share{CodeBoxName(first + 2), 100}, months{CodeBoxName(first + 4), 12},
            zone{CodeBoxName(first + 5), 1000};
        // Adds one Calculates entry whose caption words carry the residence's name prefix.
        auto input = [&](int code, const char* says, std::vector<Set> with, double value, std::string target) {
            t.push_back(Calc(CodeBoxName(code), name + says, target, std::move(with)).V(value));
        };
        input(first, "επιφάνεια κύριων χώρων", {share, months, zone}, 100, result);
        input(first + 1, "επιφάνεια βοηθητικών χώρων", {area, share, months, zone}, 20, result);
        input(231 + r, "επιφάνεια ν. 4178/13", {area, share, months, zone}, 50, result);
        input(first + 5, "τιμή ζώνης", {area, share, months}, 3000, result);
        input(first + 2, "ποσοστό συνιδιοκτησίας υπόχρεου", {area, months, zone}, 100, result);
        // The spouse's share writes the spouse's code, 116, 118 or 120. The entry is alone, so
        // that code is read with no shift, and the background carries no taxpayer's share.
        input(first + 3, "ποσοστό συνιδιοκτησίας συζύγου", {area, months, zone}, 100, std::to_string(116 + 2 * r));
        input(first + 4, "μήνες ιδιοκατοίκησης", {area, share, zone}, 12, result);
        // The detached tick takes the default value 1000, which Compute turns into a tick, over
        // all four inputs.
        t.push_back(
            Calc(CodeBoxName(240 + r, true), name + "μονοκατοικία (+20%)", result, {area, share, months, zone}));
    }
    // Rents paid for the main residence, rows 1-3.
    for (int n = 1; n <= 3; ++n) {
        // Rent rows 1 to 3 use amounts 811, 813 and 815, ticks 92, 94 and 96, and months 97, 98
        // and 99; only the amount entries are not alone, so they are probed for the spouse's box
        // as well.
        const std::string row = "Ενοίκιο, σειρά " + std::to_string(n) + ": ";
        t.push_back(Info(CodeBoxName(809 + 2 * n), row + "ενοίκιο"));
        t.push_back(Info(CodeBoxName(90 + 2 * n, true), row + "φιλοξενία", true));
        t.push_back(Info(CodeBoxName(96 + n), row + "μήνες", true));
    }
    // Child ticks for codes 846 to 849, one per child, taxpayer's only.
    for (int n = 1; n <= 4; ++n)
        t.push_back(Info(CodeBoxName(845 + n, true), "Τέκνο " + std::to_string(n) + ": ανήλικο", true));
    return t;
}

// Edition 0 marks an entry for both editions; otherwise the entry's year must equal the edition's.
bool InEdition(const Meaning& m, const Edition& e) { return m.edition == 0 || m.edition == e.year; }

// Splits a '|' list in order: 'A|B' gives A and B. An empty list gives no parts, so an entry
// without keeps checks nothing there.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size() && !list.empty()) {
        const size_t bar = list.find('|', start);
        out.push_back(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

// The spouse's box of an entry, "" when it has none.
std::string SpouseBox(const Meaning& m, const FormModel& form) {
    // Alone wins over a named spouse's box, and a named box wins over the code rule below.
    if (m.alone) return "";
    if (!m.spouse.empty()) return m.spouse;
    const FormControl* c = form.Find(m.box);
    if (!c || !c->IsCodeBox()) return "";
    // The spouse's box is the next code under the same prefix for the control kind: edP301 gives
    // edP302. If the form has no such box there is no spouse's probe.
    const FormControl* s = form.Find((c->kind == ControlKind::Check ? "cbP" : "edP") + CodeDigits(c->code + 1));
    return s ? s->name : "";
}

// The spouse's counterpart of a box typed around it: the next even code of
// an odd code box that has one.
std::string SpouseOf(const std::string& box, const FormModel& form) {
    const FormControl* c = form.Find(box);
    // Even codes are already the spouse's and non-code boxes are shared, so both come back
    // unchanged: edP301 becomes edP302, while cbMarried and edScafosLen stay as they are.
    if (!c || !c->IsCodeBox() || c->code % 2 == 0) return box;
    const FormControl* s = form.Find((c->kind == ControlKind::Check ? "cbP" : "edP") + CodeDigits(c->code + 1));
    return s ? s->name : box;
}

// What one computed declaration shows, compared between the run without and the run with the
// probed box.
struct Outcome {
    std::map<std::string, std::vector<double>> results;      // engine results by name
    std::map<std::string, std::array<std::string, 2>> rows;  // statement rows by caption, all views
    // The receipts line, empty when the statement does not show it.
    std::string receipts;
    std::vector<double> codes;  // the document's code values 0..1000
};

// The boxes typed in order as the window takes them (each left, so that the
// calculator it sets going runs), then the clearance through the intake.
Outcome Compute(const Edition& edition, const std::vector<Set>& typed) {
    // A fresh document per call, so the before and after runs share no state.
    E1Document doc(E1FormModel(edition));
    for (const Set& s : typed) {
        const int i = doc.IndexOf(s.box);
        // An unknown box name is reported and skipped rather than ending the probe.
        EXPECT_GE(i, 0) << s.box;
        if (i < 0) continue;
        const FormControl& c = doc.Control(static_cast<size_t>(i));
        // Ticks take whether the value is non-zero and run their click calculator, while other
        // boxes take the number and run their leave calculator. Order matters: a calculator sees
        // only the boxes typed before it.
        if (c.kind == ControlKind::Check) doc.SetChecked(static_cast<size_t>(i), s.value != 0);
        else doc.SetNumber(static_cast<size_t>(i), s.value);
        RunCalculator(c.kind == ControlKind::Check ? c.onClick : c.onLeave, doc, edition);
    }
    EngineState st;
    // The engine reads the document only through the intake, after every calculator has written
    // its codes.
    PrepareFromE1(st, IntakeOf(doc), edition);
    ComputeClearance(st, edition);

    Outcome o;
    // Copies each engine result's values under its name.
    ForEachResult(st, [&](const char* name, const double* values, int count) {
        o.results[name].assign(values, values + count);
    });
    const EkaCells cells = BuildEkaCells(st, edition);
    o.receipts = cells.receiptsShown ? cells.receiptsText : "";
    // Appends each row's shown amount per person with a ';', so one string holds a caption across
    // the statement and every breakdown view, and a change in any view makes the strings differ.
    auto take = [&](const StatementView& v) {
        for (int r = 1; r <= kEkaRows; ++r) {
            // Row slots with no caption are skipped; slots are read from 1 to kEkaRows.
            if (v.rows[r].caption.empty()) continue;
            auto& shown = o.rows[v.rows[r].caption];
            for (int p = T; p <= S; ++p) shown[p] += v.rows[r].amount[p] + ";";
        }
    };
    take(cells);
    for (EkaView kind : kBreakdownViews) take(BuildBreakdownView(kind, st, edition));
    // Keeps every code value after the calculators ran, so calculated codes can serve as targets.
    for (int code = 0; code < kCodeCount; ++code) o.codes.push_back(doc.CodeValue(code));
    return o;
}

// What a target shows for one person: a statement row by its caption, the
// receipts line, an engine result by name, or a code box by its number (the
// spouse's, the next even one).
std::string Shown(const Outcome& o, const std::string& target, int person, int codeShift) {
    // Lookup order is statement caption, then engine result name, then code number.
    if (auto row = o.rows.find(target); row != o.rows.end()) return row->second[person];
    if (auto result = o.results.find(target); result != o.results.end()) {
        const auto& v = result->second;
        // A two-value result gives the person's value; any other size gives the first value, or 0
        // if empty, the same for both persons, as for the one-column prepayment of 2018.
        return std::to_string(v.size() == 2 ? v[person] : v.empty() ? 0 : v[0]);
    }
    // An all-digit target is a code number, shifted by codeShift for the spouse: '115' read for
    // the spouse is code 116. to_string prints six decimals, which the Stops check compares with
    // '0.000000'.
    if (!target.empty() && target.find_first_not_of("0123456789") == std::string::npos)
        return std::to_string(o.codes[std::stoi(target) + codeShift]);
    // An unknown target fails the test here; returning an empty string lets the caller go on.
    ADD_FAILURE() << "no statement row, engine result or code '" << target << "'";
    return "";
}

class CodeMeanings : public ::testing::TestWithParam<int> {
protected:
    // The parameter is the edition's year, 2019 or 2018, and form() is that edition's layout that
    // every check reads.
    const Edition& edition() const { return EditionForYear(GetParam()); }
    const FormModel& form() const { return E1FormModel(edition()); }
};

// The table knows every code box of the edition's form, and every box it
// names says on the page what the table says it means.
TEST_P(CodeMeanings, EveryCodeBoxHasItsMeaningAndItsCaptionSaysIt) {
    // Names of every box some entry of this edition covers, its own or its spouse's.
    std::set<std::string> known;
    for (const Meaning& m : Table()) {
        if (!InEdition(m, edition())) continue;
        for (const std::string& box : {m.box, SpouseBox(m, form())}) {
            if (box.empty()) continue;
            const FormControl* c = form().Find(box);
            if (!c) {
                ADD_FAILURE() << box << " is not on the form";
                continue;
            }
            known.insert(c->name);
            // The caption must contain the entry's words, for the spouse's box as well as the
            // taxpayer's.
            EXPECT_NE(c->pageCaption.find(m.says), std::string::npos)
                << box << ": '" << c->pageCaption << "' does not say '" << m.says << "'";
        }
    }
    // Every code control of the form must be covered, so a box added without an entry fails here.
    for (const FormControl* c : form().ListCodeControls())
        EXPECT_TRUE(known.count(c->name)) << c->name << " (" << c->pageCaption << ") has no meaning in the table";
}

// An amount box that nothing computes with says so on the page, and only
// such a box does.
TEST_P(CodeMeanings, InformativeAmountsSayTheyAre) {
    // Boxes split by the effect of their entries; a box with entries of both kinds would land in
    // both sets.
    std::set<std::string> informative, computed;
    for (const Meaning& m : Table()) {
        if (!InEdition(m, edition())) continue;
        for (const std::string& box : {m.box, SpouseBox(m, form())})
            if (!box.empty()) (m.does == Does::Nothing ? informative : computed).insert(box);
    }
    for (const FormControl* c : form().ListCodeControls()) {
        // Only amount boxes are held to the caption rule.
        if (c->kind != ControlKind::Real) continue;
        // The stem matches the word whatever its ending.
        const bool says = c->pageCaption.find("πληροφοριακ") != std::string::npos;
        // Hidden informative boxes need not say they are informative.
        if (informative.count(c->name) && c->visible) {
            EXPECT_TRUE(says) << c->name << ": " << c->pageCaption;
        }
        // A box with any computing entry must not call itself informative.
        if (computed.count(c->name)) {
            EXPECT_FALSE(says) << c->name << ": " << c->pageCaption;
        }
    }
}

// Typed as the table says, each box moves what the table names (for the
// taxpayer and, in the spouse's box, for the spouse), keeps what it says it
// keeps, and an informative box moves nothing the program computes.
TEST_P(CodeMeanings, TheProgramDoesWhatTheTableSays) {
    // Each entry of the edition is probed for its own box and, if it has one, once more for its
    // spouse's box.
    for (const Meaning& m : Table()) {
        if (!InEdition(m, edition())) continue;
        struct Probe {
            std::string box;
            std::vector<Set> with;
            int person;     // whose statement column and results move
            int codeShift;  // 1 when the calculated code is the spouse's
        };
        std::vector<Probe> probes;
        const FormControl* own = form().Find(m.box);
        if (!own) continue;  // reported by the first test
        // An alone entry on an even code is a spouse's box with no taxpayer's twin, so its effect
        // is read in the spouse's column; other own-box probes read the taxpayer's.
        const int ownPerson = own->IsCodeBox() && own->code % 2 == 0 ? S : T;
        probes.push_back({m.box, m.with, m.alone ? ownPerson : T, 0});
        if (const std::string spouse = SpouseBox(m, form()); !spouse.empty()) {
            std::vector<Set> with;
            // The spouse's probe types the spouse's counterparts of the background, so 30000 in
            // edP301 becomes 30000 in edP302; shared boxes are typed as they are.
            for (const Set& s : m.with) with.push_back({SpouseOf(s.box, form()), s.value});
            probes.push_back({spouse, with, S, 1});
        }
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.box + " (" + m.says + ")");
            // The run with the background alone, the baseline for every comparison below.
            const Outcome before = Compute(edition(), p.with);
            std::vector<Set> typed = p.with;
            // A Stops box goes first so the calculators run with the stop already set; every other
            // box is typed last, after the background.
            if (m.does == Does::Stops) typed.insert(typed.begin(), {p.box, m.value});
            else typed.push_back({p.box, m.value});
            const Outcome after = Compute(edition(), typed);
            switch (m.does) {
                case Does::Feeds:
                case Does::Calculates:
                    // Each listed target must move on its own; one target moving is not enough.
                    for (const std::string& target : Split(m.target))
                        EXPECT_NE(Shown(before, target, p.person, p.codeShift),
                                  Shown(after, target, p.person, p.codeShift))
                            << "'" << target << "' did not move";
                    break;
                case Does::Stops:
                    // The calculator must write a non-zero code without the stop and leave it at 0
                    // with it.
                    EXPECT_NE(Shown(before, m.target, p.person, p.codeShift), "0.000000")
                        << "the calculator did not run";
                    EXPECT_EQ(Shown(after, m.target, p.person, p.codeShift), "0.000000")
                        << "the calculator was not stopped";
                    break;
                case Does::Nothing:
                    // Every engine result is compared whole, both persons, not only the probed
                    // column; at() needs the same result names in both runs.
                    for (const auto& [name, values] : before.results)
                        EXPECT_EQ(values, after.results.at(name)) << name << " moved";
                    EXPECT_EQ(before.rows, after.rows) << "the statement moved";
                    EXPECT_EQ(before.receipts, after.receipts);
                    break;
            }
            // Keeps applies to every effect: for the 5% rents it holds the stamp duty still while
            // the real-estate income moves.
            for (const std::string& target : Split(m.keeps))
                EXPECT_EQ(Shown(before, target, p.person, p.codeShift), Shown(after, target, p.person, p.codeShift))
                    << "'" << target << "' moved";
        }
    }
}

// A rent whose caption names the 5 % allowance counts 950 of every 1000;
// the others count whole.
TEST_P(CodeMeanings, RentsCountAsTheirCaptionsSay) {
    // Real-estate income over the salary background alone, taxpayer's column; each rent is
    // measured as the rise over it.
    const double base = Compute(edition(), kSalary).results.at("RealEstateIncome")[T];
    for (const Meaning& m : Table()) {
        // Takes only entries whose first target starts with the real-estate caption and which have
        // no background; edP113 and edP159 are left out, since their effect needs edP111 or edP101
        // typed.
        if (!InEdition(m, edition()) || m.target.rfind(kIncomeRealEstate, 0) != 0 || !m.with.empty()) continue;
        std::vector<Set> typed = kSalary;
        // Only the taxpayer's box is typed, with 1000.
        typed.push_back({m.box, 1000});
        const double counted = Compute(edition(), typed).results.at("RealEstateIncome")[T] - base;
        const std::string& caption = form().Find(m.box)->pageCaption;
        // The second check keeps a caption that mentions the allowance only in 'χωρίς έκπτωση'
        // from counting 950.
        const bool allowance = caption.find("έκπτωση 5%") != std::string::npos &&
                               caption.find("χωρίς έκπτωση") == std::string::npos;
        EXPECT_DOUBLE_EQ(counted, allowance ? 950 : 1000) << m.box << ": " << caption;
    }
}

// Every test of the suite runs once per edition, named Edition2019 and Edition2018.
INSTANTIATE_TEST_SUITE_P(BothEditions, CodeMeanings, ::testing::Values(2019, 2018),
                         [](const auto& info) { return "Edition" + std::to_string(info.param); });

}  // namespace
}  // namespace kestrana
