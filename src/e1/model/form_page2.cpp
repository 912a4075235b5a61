// Page 2: real estate, lump sums, capital, business and farming income,
// withholdings and prepaid taxes.
#include "e1/model/form_builder.h"
#include "editions/edition.h"

namespace kestrana::formlayout {

// Every two-column row on this page gets a slot of the code width plus 92 dots for each code box.
static constexpr int kSlot = kCodeW + 92;

void BuildPage2(FormBuilder& b) {
    // The edition's rules decide whether codes 145 and 607 appear on this page.
    const FormRules& form = b.edition().form;
    b.Title("ΕΙΣΟΔΗΜΑΤΑ ΑΠΟ ΑΚΙΝΗΤΑ, ΚΕΦΑΛΑΙΟ, ΕΠΙΧΕΙΡΗΜΑΤΙΚΗ ΚΑΙ ΑΓΡΟΤΙΚΗ ΔΡΑΣΤΗΡΙΟΤΗΤΑ", "");

    b.Heading("ΕΙΣΟΔΗΜΑ ΑΠΟ ΑΚΙΝΗΤΗ ΠΕΡΙΟΥΣΙΑ");
    std::vector<Row> estate = {
        AmountPair("Ακαθάριστο εισόδημα από εκμίσθωση ακινήτων", 101),
        AmountPair("Ακαθάριστο εισόδημα από εκμίσθωση κατοικιών", 103),
        AmountPair("Ακαθάριστο εισόδημα από εκμίσθωση επαγγελματικών χώρων", 105),
        AmountPair("Ακαθάριστο εισόδημα από εκμίσθωση γης", 107),
        AmountPair("Ακαθάριστο εισόδημα από εκμίσθωση λοιπών ακινήτων", 109),
        AmountPair("Ακαθάριστο εισόδημα από υπεκμίσθωση ακινήτων", 111),
        AmountPair("Μίσθωμα που καταβλήθηκε για την υπεκμίσθωση", 113),
        AmountPair("Εισόδημα από ιδιοχρησιμοποίηση ακινήτων", 129),
        AmountPair("Εισόδημα από δωρεάν παραχώρηση ακινήτων", 141),
        AmountPair("Εισόδημα από παραχώρηση σε δημόσιο ή φορείς", 143),
    };
    // Page 3 adds 145 exactly when code145OnPage3 is set. The code therefore appears on one of the
    // two pages, never on both.
    if (!form.code145OnPage3) estate.push_back(AmountPair("Εισόδημα από ακίνητα με έκπτωση 5%", 145));
    estate.push_back(AmountPair("Λοιπά εισοδήματα από ακίνητη περιουσία", 147));
    estate.push_back(AmountPair("Εισόδημα από υπεκμίσθωση (πίνακας Ε2)", 515));
    estate.push_back(AmountPair("Μίσθωμα που καταβάλλεται στον εκμισθωτή", 517));
    b.Rows(estate, 2, kSlot, 24);

    b.Heading("ΕΦΑΠΑΞ ΚΑΙ ΑΥΤΟΤΕΛΩΣ ΦΟΡΟΛΟΓΟΥΜΕΝΑ ΠΟΣΑ");
    // The lump-sum rates change the cars' age relief too.
    b.Rows({Pair("Συντελεστής φορολογίας των εφάπαξ ποσών (1 έως 3)", OnLeave(I(201), Calculator::Cars),
                 OnLeave(I(202), Calculator::Cars)),
            AmountPair("Εφάπαξ αποζημίωση λόγω λύσης σχέσης εργασίας", 251),
            AmountPair("Φόρος που αναλογεί στα εφάπαξ ποσά", 253),
            AmountPair("Εφάπαξ παροχές από ασφαλιστικά ταμεία", 255),
            AmountPair("Φόρος που παρακρατήθηκε στα εφάπαξ ποσά", 257),
            AmountPair("Φόρος που καταβλήθηκε για τα εφάπαξ ποσά", 259),
            AmountPair("Εισφορά αλληλεγγύης που παρακρατήθηκε στα εφάπαξ", 261),
            AmountPair("Εφάπαξ ποσά που αποκτήθηκαν στην αλλοδαπή", 263),
            AmountPair("Φόρος που καταβλήθηκε στην αλλοδαπή", 265),
            AmountPair("Λοιπά αυτοτελώς φορολογούμενα ποσά", 267)},
           2, kSlot, 24);

    b.Heading("ΕΙΣΟΔΗΜΑ ΑΠΟ ΚΕΦΑΛΑΙΟ");
    b.Rows({AmountPair("Μερίσματα", 291),
            AmountPair("Φόρος που παρακρατήθηκε στα μερίσματα", 293),
            AmountPair("Μερίσματα αλλοδαπής", 295),
            AmountPair("Φόρος μερισμάτων που καταβλήθηκε στην αλλοδαπή", 297),
            AmountPair("Τόκοι", 667),
            AmountPair("Τόκοι αλλοδαπής", 669),
            AmountPair("Δικαιώματα", 671),
            AmountPair("Δικαιώματα αλλοδαπής", 673)},
           2, kSlot, 24);

    b.Heading("ΕΙΣΟΔΗΜΑ ΑΠΟ ΕΠΙΧΕΙΡΗΜΑΤΙΚΗ ΔΡΑΣΤΗΡΙΟΤΗΤΑ");
    b.Rows({AmountPair("Καθαρά κέρδη από επιχειρηματική δραστηριότητα", 401),
            AmountPair("Καθαρά κέρδη από ελευθέρια επαγγέλματα", 403),
            AmountPair("Κέρδη από συμμετοχή σε προσωπικές εταιρίες", 409),
            AmountPair("Εισόδημα από επιχ. δραστηριότητα στην αλλοδαπή", 411),
            AmountPair("Ζημιά της χρήσης", 413),
            AmountPair("Ζημιές προηγούμενων ετών", 415),
            AmountPair("Ακαθάριστα έσοδα από ελευθέρια επαγγέλματα", 425),
            AmountPair("Λοιπά κέρδη από επιχειρηματική δραστηριότητα", 427),
            AmountPair("Ακαθάριστα έσοδα από ατομική επιχείρηση", 475)},
           2, kSlot, 24);

    b.Heading("ΕΙΣΟΔΗΜΑ ΑΠΟ ΑΓΡΟΤΙΚΗ ΔΡΑΣΤΗΡΙΟΤΗΤΑ");
    b.Rows({AmountPair("Καθαρό εισόδημα από αγροτική δραστηριότητα", 461),
            AmountPair("Εισόδημα από αγροτική δραστηριότητα στην αλλοδαπή", 463),
            AmountPair("Ζημιά της χρήσης από αγροτική δραστηριότητα", 465),
            AmountPair("Ζημιές προηγούμενων ετών από αγροτική δραστηριότητα", 467),
            AmountPair("Φόρος που παρακρατήθηκε στα αγροτικά εισοδήματα", 469)},
           2, kSlot, 24);

    b.Heading("ΠΡΟΚΑΤΑΒΟΛΕΣ, ΠΑΡΑΚΡΑΤΗΣΕΙΣ ΚΑΙ ΦΟΡΟΙ ΠΟΥ ΚΑΤΑΒΛΗΘΗΚΑΝ");
    std::vector<Row> taxes = {
        AmountPair("Προκαταβολή φόρου που βεβαιώθηκε", 601),
        AmountPair("Φόρος που παρακρατήθηκε σε αμοιβές ελ. επαγγελματιών", 605),
    };
    // Code 607 is added only when the edition's rules show it.
    if (form.code607Shown) taxes.push_back(AmountPair("Φόρος που παρακρατήθηκε σε λοιπές αμοιβές", 607));
    taxes.push_back(AmountPair("Φόρος που παρακρατήθηκε σε εισοδήματα αλλοδαπής", 611));
    taxes.push_back(AmountPair("Φόρος που παρακρατήθηκε σε λοιπά εισοδήματα", 653));
    taxes.push_back(AmountPair("Φόρος που παρακρατήθηκε στους τόκους", 675));
    taxes.push_back(AmountPair("Φόρος που παρακρατήθηκε στα δικαιώματα", 677));
    taxes.push_back(AmountPair("Φόρος τόκων που καταβλήθηκε στην αλλοδαπή", 679));
    taxes.push_back(AmountPair("Φόρος δικαιωμάτων που καταβλήθηκε στην αλλοδαπή", 681));
    // Amount 683 is paired with the category box 699, and 684 with 700. Those two boxes are
    // created as hidden controls at the end of the page.
    taxes.push_back(Pair("Λοιπά ποσά που φορολογούνται αυτοτελώς (είδος)", CategoryAmount(683, 699),
                         CategoryAmount(684, 700)));
    b.Rows(taxes, 2, kSlot, 24);

    // Category of the amount of 683 / 684, chosen in a dialog; 802 is filled by the program.
    b.Hidden(A(699));
    b.Hidden(A(700));
    b.Hidden(A(802));
}

}  // namespace kestrana::formlayout
