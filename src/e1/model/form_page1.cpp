// Page 1: identity of taxpayer, spouse and representative, the information
// tick boxes, income from salaried work and pensions.
#include "e1/model/form_builder.h"
#include "editions/edition.h"
#include "records/e1_box_names.h"

namespace kestrana::formlayout {

using namespace e1box;

// Every text box on this page goes through this helper, with its own typing limit.
static Cell Text(BoxName name, int maxLength) { return Named(name, ControlKind::Text, maxLength); }
// Tax-number boxes on this page always get a typing limit of 12.
static Cell Afm(BoxName name) { return Named(name, ControlKind::AFM, 12); }

// Every tick of this page sets the residence calculator going.
static Cell ResidencesOnClick(Cell c) { return OnClick(std::move(c), Calculator::Residences); }
// Only cells of kind Check are wrapped, in both columns. Amount, whole-number and None cells pass
// through unchanged. Cells added to the vector after the call are not touched.
static void TicksSetResidencesGoing(std::vector<Row>& rows) {
    for (Row& row : rows)
        for (Cell* c : {&row.taxpayer, &row.spouse})
            if (c->kind == ControlKind::Check) *c = ResidencesOnClick(std::move(*c));
}

static void Identity(FormBuilder& b) {
    const Edition& e = b.edition();
    b.Title("ΔΗΛΩΣΗ ΦΟΡΟΛΟΓΙΑΣ ΕΙΣΟΔΗΜΑΤΟΣ ΦΥΣΙΚΩΝ ΠΡΟΣΩΠΩΝ  (Ε1)   ΦΟΡΟΛΟΓΙΚΟ ΕΤΟΣ " + e.incomeYearText,
            e.formEditionText);

    Cell doy = Captioned(Text(kTaxOffice, 30), "Δ.Ο.Υ.");
    Cell doyButton = Captioned(Named(kTaxOfficeList, ControlKind::Button), "Κατάλογος Δ.Ο.Υ.");
    doyButton.hint = "Κατάλογος Δ.Ο.Υ.";
    // The registration number is both read-only and disabled, so the user cannot type into it.
    Cell regNo = OwnKeys(Named(kRegistrationNumber, ControlKind::Int, 0, 80));
    regNo.readOnly = true;
    regNo.enabled = false;
    // The married tick is not part of any Row, so TicksSetResidencesGoing never reaches it. It is
    // wrapped here by hand instead.
    Cell married = ResidencesOnClick(Named(kMarried, ControlKind::Check, 0, 96));
    married.caption = "Έγγαμος/ΜΣΣ";
    // The button sits right after the tax office box.
    b.Label({kMargin, b.y, 44, kBoxH}, "Δ.Ο.Υ.", LabelStyle::Caption);
    // Boxed returns the box's rectangle. Both the list button and the field line that follows are
    // placed from its right edge.
    FormRect doyRect = b.Boxed(doy, kMargin + 44, b.y, 180);
    b.Add(doyButton, {doyRect.Right() + 2, b.y, kTickW, kBoxH});
    // The married tick's entry has an empty caption of width 0, because its text is carried by the
    // tick's own caption.
    b.FieldLine({{"Κωδ. Δ.Ο.Υ.", 66, Text(kTaxOfficeCode, 6), 50},
                 {"Αριθμός καταχώρισης", 112, regNo, 80},
                 {"", 0, married, 96}},
                doyRect.Right() + 30);
    // Leaving the late-months box reruns the residence calculator as well.
    b.FieldLine({{"Εκπρόθεσμη υποβολή, μήνες καθυστέρησης", 216,
                  OnLeave(Named(kLateMonths, ControlKind::Int, 0, 40), Calculator::Residences), 40}});
    b.Gap(2);

    b.Heading("ΣΤΟΙΧΕΙΑ ΦΟΡΟΛΟΓΟΥΜΕΝΟΥ");
    b.FieldLine({{"Α.Φ.Μ.", 44, Afm(kTaxNumber), 96},
                 {"Επώνυμο ή επωνυμία", 108, Text(kSurname, 40), 250},
                 {"Όνομα", 40, Text(kFirstName, 40), 170}});
    // The spouse lines below use shorter limits for surname and first name than the taxpayer's,
    // and a longer limit for the phone.
    b.FieldLine({{"Όνομα πατέρα", 76, Text(kFatherName, 15), 110},
                 {"Αρ. ταυτότητας", 84, Text(kIdentityCard, 10), 86},
                 {"Α.Μ.Κ.Α.", 52, Text(kSocialSecurity, 15), 110},
                 {"Τηλέφωνο", 56, Text(kPhone, 10), 92}});
    b.FieldLine({{"Διεύθυνση κατοικίας (οδός, αριθμός, Τ.Κ., πόλη)", 252, Text(kAddress, 50), 440}});
    b.Gap(2);

    b.Heading("ΣΤΟΙΧΕΙΑ ΣΥΖΥΓΟΥ / ΜΕΡΟΥΣ ΣΥΜΦΩΝΟΥ ΣΥΜΒΙΩΣΗΣ");
    b.FieldLine({{"Α.Φ.Μ.", 44, Afm(kSpouseTaxNumber), 96},
                 {"Επώνυμο", 108, Text(kSpouseSurname, 25), 250},
                 {"Όνομα", 40, Text(kSpouseFirstName, 15), 170}});
    b.FieldLine({{"Όνομα πατέρα", 76, Text(kSpouseFatherName, 15), 110},
                 {"Αρ. ταυτότητας", 84, Text(kSpouseIdentityCard, 10), 86},
                 {"Α.Μ.Κ.Α.", 52, Text(kSpouseSocialSecurity, 15), 110},
                 {"Τηλέφωνο", 56, Text(kSpousePhone, 15), 92}});
    b.FieldLine({{"Διεύθυνση εργασίας (οδός, αριθμός, Τ.Κ., πόλη)", 252, Text(kSpouseWorkAddress, 50), 440}});
    b.Gap(2);

    b.Heading("ΣΤΟΙΧΕΙΑ ΕΚΠΡΟΣΩΠΟΥ");
    b.FieldLine({{"Α.Φ.Μ.", 44, Afm(kRepresentativeTaxNumber), 96},
                 {"Ονοματεπώνυμο ή επωνυμία", 138, Text(kRepresentative, 80), 420}});
    b.Gap(2);
}

static void Ticks(FormBuilder& b) {
    // The edition's form rules decide which rows exist, so the page's rows and codes differ by
    // income year.
    const FormRules& form = b.edition().form;
    b.Heading("ΜΕΤΑΒΟΛΕΣ ΚΑΙ ΕΙΔΙΚΑ ΣΤΟΙΧΕΙΑ");
    std::vector<Row> rows;
    // The income year 2017 form asks 025/026 of each spouse, and its
    // clearance takes 20 % of the business profits off the final taxable
    // income for a tick; the later form asks the couple once and computes
    // nothing with it.
    if (form.spouseSeparateDeclarationTick)
        rows.push_back(TickPair("Τελικό φορολογούμενο εισόδημα μειωμένο κατά 20% του κωδ. 401/402", 25));
    else rows.push_back(Pair("Υποβολή χωριστής δήλωσης από τους συζύγους", T(25), None()));
    rows.push_back(TickPair("Πρώτη δήλωση με επιχ. δραστηριότητα (προκαταβολή φόρου στο μισό)", 327));
    rows.push_back(TickPair("Φορολογικός κάτοικος εξωτερικού (χωρίς εκπτώσεις και μειώσεις φόρου)", 319));
    rows.push_back(TickPair("Ανήκει στην κατηγορία της παρ. 4 του άρθ. 30 Κ.Φ.Ε.", 15));
    rows.push_back(TickPair("Απαλλάσσεται από την προσκόμιση αποδείξεων", 23));
    rows.push_back(Pair("Δήλωση από κηδεμόνα, εκκαθαριστή κ.λπ. (χωρίς εκπτώσεις από το εισόδημα)", T(329), None()));
    rows.push_back(Pair("Δήλωση από επίτροπο ή δικαστικό συμπαραστάτη", T(330), None()));
    rows.push_back(Pair("Δήλωση από κληρονόμο αποβιώσαντος (χωρίς προκαταβολή φόρου)", T(331), None()));
    rows.push_back(TickPair("Συνταξιούχος γεννηθείς έως 31-12-1953 (τεκμήρια μειωμένα κατά 30%)", 13));
    rows.push_back(
        TickPair("Έναρξη επιχ. δραστηριότητας από 1/1/2016 (φόρος 11% έως 10.000 ευρώ, χωρίς τέλος επιτηδεύματος)",
                 17));
    // The 889/890 boxes keep their codes but carry printedCode 19 and 20. The same pattern is used
    // for the two fee-exemption ticks below, with 27 and 28.
    Cell c889 = T(889, "NAI"), c890 = T(890, "NAI");
    c889.printedCode = 19;
    c890.printedCode = 20;
    rows.push_back(
        Pair("Επιχ. δραστηριότητα περ. στ΄ παρ. 2 άρθ. 12 Κ.Φ.Ε. (τέλος επιτηδεύματος 500 ευρώ)", c889, c890));
    // These two ticks are built from box names rather than from a code, with the caption and
    // printedCode set by hand.
    Cell exF = Named(kFeeExemptTaxpayer, ControlKind::Check), exS = Named(kFeeExemptSpouse, ControlKind::Check);
    exF.caption = exS.caption = "NAI";
    exF.printedCode = 27;
    exS.printedCode = 28;
    rows.push_back(Pair("Έμπορος γεννηθείς έως 31-12-1956 (χωρίς τέλος επιτηδεύματος)", exF, exS));
    rows.push_back(TickPair("Επιχ. δραστηριότητα με ασφάλιση στον Ο.Γ.Α.", 21, "NAI"));
    rows.push_back(TickPair("Κατ' επάγγελμα αγρότης (μείωση φόρου και στο αγροτικό εισόδημα)", 37, "NAI"));
    rows.push_back(TickPair("Κάτοικος Ε.Ε./Ε.Ο.Χ. με 90% του εισοδήματος στην Ελλάδα", 385));
    rows.push_back(TickPair("Ακίνητη περιουσία στην αλλοδαπή", 29));
    rows.push_back(TickPair("Τυφλός ή βαριά κινητικά ανάπηρος 80% και άνω (χωρίς εισφορά αλληλεγγύης)", 905));
    rows.push_back(TickPair("Ανάπηρος με ποσοστό 80% και άνω (χωρίς εισφορά αλληλεγγύης)", 913));
    rows.push_back(TickPair("Ανήκει στην κατηγορία της παρ. 5 άρθ. 8 ν. 3023/2002", 11));
    rows.push_back(TickPair("Φιλοξενεί πρόσωπα που δεν είναι εξαρτώμενα μέλη", 7));
    rows.push_back(TickPair("Μείωση φόρου 200 ευρώ για αναπηρία 67% και άνω", 1));
    // The 005/006 pair holds whole numbers, not ticks, so TicksSetResidencesGoing leaves it alone.
    rows.push_back(Pair("Εξαρτώμενα μέλη με αναπηρία 67% και άνω (μείωση φόρου 200 ευρώ το καθένα)", I(5), I(6)));
    rows.push_back(TickPair("Μείωση φόρου 200 ευρώ λόγω αναπηρίας (άρθ. 17 Κ.Φ.Ε.)", 9));
    // The two film-investment ticks, 033 and 035, exist only when the edition's rules ask for
    // them.
    if (form.otherSpecialCaseTicks) {
        rows.push_back(TickPair("Επένδυση σε κινηματογραφικές ταινίες (κωδ. 663/664): έκπτωση 40%", 33));
        rows.push_back(TickPair("Επένδυση σε κινηματογραφικές ταινίες (κωδ. 663/664): έκπτωση 20%", 35));
    }
    // This must run after the last push so that the edition-dependent ticks are wrapped too.
    TicksSetResidencesGoing(rows);
    b.Rows(rows, 2, kCodeW + 40, kRow, "ΥΠΟΧΡ.", "ΣΥΖ.");
    b.Gap(2);
}

static void Salaries(FormBuilder& b) {
    // salaryCodes313And345 adds the informational rows 313 and 345.
    const bool old = b.edition().form.salaryCodes313And345;
    b.Heading("ΕΙΣΟΔΗΜΑΤΑ ΑΠΟ ΜΙΣΘΩΤΗ ΕΡΓΑΣΙΑ ΚΑΙ ΣΥΝΤΑΞΕΙΣ");
    std::vector<Row> rows;
    rows.push_back(AmountPair("Καθαρό ποσό μισθωτών υπηρεσιών", 301));
    rows.push_back(AmountPair("Καθαρό ποσό συντάξεων", 303));
    rows.push_back(AmountPair("Μισθωτές αμοιβές που φορολογούνται ως επιχειρηματική δραστηριότητα", 307));
    rows.push_back(AmountPair("Αμοιβές από μισθωτές υπηρεσίες με πρόσθετη παρακράτηση", 309));
    rows.push_back(AmountPair("Λοιπές αμοιβές μισθωτών υπηρεσιών", 311));
    if (old) rows.push_back(AmountPair("Ποσά μισθωτών υπηρεσιών κωδ. 313/314 (πληροφοριακό)", 313));
    rows.push_back(AmountPair("Φόρος μισθωτών υπηρεσιών που παρακρατήθηκε", 315));
    rows.push_back(AmountPair("Αναδρομικά μισθών και συντάξεων", 321));
    rows.push_back(AmountPair("Αμοιβές μελών Δ.Σ. ανωνύμων εταιριών", 325));
    rows.push_back(AmountPair("Εισφορά αλληλεγγύης που παρακρατήθηκε", 333));
    rows.push_back(AmountPair("Μισθωτές αμοιβές από λοιπούς εργοδότες", 343));
    if (old) rows.push_back(AmountPair("Ποσά μισθωτών υπηρεσιών κωδ. 345/346 (πληροφοριακό)", 345));
    rows.push_back(AmountPair("Φόρος που παρακρατήθηκε στις αμοιβές του κωδ. 343/344", 347));
    rows.push_back(AmountPair("Εισφορά αλληλεγγύης που παρακρατήθηκε στις αμοιβές του κωδ. 343/344", 349));
    // Amount 351 is paired with the category box 799, and 352 with 800. Those two boxes are added
    // as hidden controls after the rows.
    rows.push_back(Pair("Ασφαλιστικές εισφορές που αφαιρούνται από το εισόδημα (φορέας)", CategoryAmount(351, 799),
                        CategoryAmount(352, 800)));
    rows.push_back(AmountPair("Μισθοί αλλοδαπής", 389));
    rows.push_back(AmountPair("Συντάξεις αλλοδαπής", 391));
    rows.push_back(AmountPair("Λοιπά εισοδήματα μισθωτών υπηρεσιών αλλοδαπής", 393));
    Row lump = AmountPair("Αποζημιώσεις από ασφαλιστήρια συμβόλαια", 395);
    // The same hint goes on both the taxpayer and spouse boxes of 395.
    lump.taxpayer.hint = lump.spouse.hint =
        "Το ποσό του κωδικού αυτού αν δεν έχει επιλεγεί κανένα από τα παραπάνω υπολογίζεται ως  εφάπαξ καταβαλλόμενο";
    rows.push_back(lump);
    // The 971 and 973 ticks sit in the same rows vector. The call below therefore also makes them
    // set the residence calculator going.
    rows.push_back(TickPair("Το ποσό των αποζημιώσεων καταβάλλεται περιοδικά", 971, "Πριοδικά καταβαλλόμενο"));
    rows.push_back(TickPair("Το ποσό των αποζημιώσεων αφορά πρόωρη εξαγορά", 973, "Πρόωρη εξαγορά "));
    rows.push_back(AmountPair("Φόρος μισθών και συντάξεων αλλοδαπής που καταβλήθηκε στην αλλοδαπή", 651));
    TicksSetResidencesGoing(rows);
    b.Rows(rows, 1, kCodeW + 130);

    // Category of the amount of 351 / 352, chosen in a dialog.
    b.Hidden(A(799), "Φορέας των ασφαλιστικών εισφορών του κωδ. 351/352");
    b.Hidden(A(800), "Φορέας των ασφαλιστικών εισφορών του κωδ. 351/352");
}

void BuildPage1(FormBuilder& b) {
    // The call order fixes the vertical order on the page and the component order of every page-1
    // control.
    Identity(b);
    Ticks(b);
    Salaries(b);
}

}  // namespace kestrana::formlayout
