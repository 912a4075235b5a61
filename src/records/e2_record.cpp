/*
 * Lays out an E2 record as a table of named fields, most of them grouped into repeated rows, and
 * pairs it with the display texts the E2 screens need. Each table-1 row has a 5-byte column-mark
 * block. ColumnMarks and SetColumnMarks reach that block by offset arithmetic that matches the
 * table layout, while LeaseColumnMarks works out which mark a lease type sets for a given edition.
 * Use codes map to three text tables through one bounds-checked helper, and position codes map to
 * short or picker labels. The lease-type picker is chosen per edition between two cached lists.
 */
#include "records/e2_record.h"

#include "editions/edition.h"

namespace kestrana {

namespace {

using K = FieldKind;

std::vector<RecordField> BuildE2Fields() {
    std::vector<RecordField> v;
    FieldTableBuilder b(v);
    b.Single("SerialNumber", 0, K::Int32);
    b.Single("edAFM", 4, K::String, 12);
    b.Single("edBigName", 17, K::String, 40);
    b.Single("edName", 58, K::String, 40);
    b.Single("edFatherName", 153, K::String, 15);
    // Sixteen 162-byte rows: row 16 starts at 251 + 162 × 15 = 2681 and ends at 2842, just before
    // table 2 at 2843.
    b.Rows("table1", 251, 162, 1, 16,
           {{"edTopos", 0, K::String, 30},
            {"edPlace", 31, K::String, 4},
            {"edInUse", 36, K::String, 4},
            {"edSurfa", 41, K::String, 5},
            {"edEName", 47, K::String, 23},
            {"edAFM", 71, K::String, 12},
            {"edDate1", 84, K::String, 10},
            {"edDate2", 95, K::String, 10},
            {"edMonths", 106, K::Real48},
            {"edEnoikio", 112, K::Real48},
            {"edSinid", 118, K::String, 8},
            {"edKat", 127, K::Real48},
            {"edGr", 133, K::Real48},
            {"edGi", 139, K::Real48},
            {"edLi", 145, K::Real48},
            {"ColumnMarks", 157, K::Bytes, 5}});
    // Nine 137-byte rows end at 2843 + 1233 = 4076, where table 3 begins.
    b.Rows("table2", 2843, 137, 1, 9,
           {{"edPin2Topos", 0, K::String, 30},
            {"edPin2Place", 31, K::String, 4},
            {"edPin2InUse", 36, K::String, 4},
            {"edPin2Surfa", 41, K::String, 4},
            {"edPin2SName", 46, K::String, 30},
            {"edPin2SAFM", 77, K::String, 12},
            {"edPin2Addre", 90, K::String, 34},
            {"edPin2Sinid", 125, K::String, 5},
            {"edPin2Misto", 131, K::Real48}});
    // Four 82-byte rows end at 4076 + 328 = 4404, the single sbCalcOff byte.
    b.Rows("table3", 4076, 82, 1, 4,
           {{"edPin3Topos", 0, K::String, 30},
            {"edPin3Place", 31, K::String, 4},
            {"edPin3InUse", 36, K::String, 4},
            {"edPin3Surfa", 41, K::String, 4},
            {"edPin3Title", 46, K::String, 35}});
    b.Single("sbCalcOff", 4404, K::Byte);
    // Four 6-byte reals, at 4405, 4411, 4417 and 4423.
    b.Rows("totals", 4405, 6, 1, 4, {{"edTotal", 0, K::Real48}});
    // Each of these per-row arrays shares the name rows but has its own start, stride and row
    // count; the two byte arrays take 4436–4464 and 4465–4493.
    b.Rows("rows", 4436, 1, 1, 29, {{"edXrisiID", 0, K::Byte}});
    b.Rows("rows", 4465, 1, 1, 29, {{"edThesiID", 0, K::Byte}});
    b.Rows("rows", 4660, 16, 1, 29, {{"edParoxesDEH", 0, K::String, 15}});
    b.Rows("rows", 5460, 51, 1, 25, {{"edEidosMist", 0, K::String, 50}});
    b.Rows("rows", 6990, 21, 1, 16, {{"edArMist", 0, K::String, 20}});
    return v;
}

// UseText indexes these three tables by use code, so each needs an entry for every code from 0 to
// kLastUseCode, kept in the same order.
const char* const kUsePicker[] = {
    "ΧΩΡΙΣ ΧΡΗΣΗ",        "Οικία",
    "Μονοκατοικία",       "Επαγγελματική Στέγη",
    "Οικόπεδο",           "Αποθήκη",
    "Θέση Στάθμευσης",    "Σταθμοί Αυτοκινήτων Δ.Χ.",
    "Βιομηχανικό Κτίριο", "Ξενοδοχεία - Νοσηλευτήρια",
    "Εκπαιδευτήρια",      "Αθλητικές Εγκαταστάσεις",
    "Άλλα Κτίρια",        "Αγροτεμάχια",
    "Άλλη Χρήση",
};
// "Μονοκατοκία" is the window's own spelling.
const char* const kUseDisplay[] = {
    "",
    "Οικία",
    "Μονοκατοκία",
    "Επαγγ. Στέγη",
    "Οικόπεδο",
    "Αποθήκη",
    "Θέση Σταθμ.",
    "Σταθμ.Αυτ.Δ.Χ.",
    "Βιομ/κό Κτίριο",
    "Ξενοδ. Νοσηλ.",
    "Εκπαιδευτήρια",
    "Αθλητ. Εγκατ.",
    "Άλλα Κτίρια",
    "Αγροτεμάχια",
    "Άλλη Χρήση",
};
// Entry 0 is empty here and in the display table, so code 0 shows as blank there while the picker
// offers its own first text.
const char* const kUseShort[] = {
    "",          "Οικία",     "Μον/κία",   "Επ.Στέγη", "Οικόπεδο", "Αποθήκη", "Θ. Σταθμ.", "Στ.Αυτ.ΔΧ",
    "Βιομηχ/κό", "Ξεν.Νοσηλ", "Εκπ/τήρια", "Αθλ.Εγκ.", "Άλλα Κτ.", "Αγρός",   "Άλλη Χρ.",
};

// Codes outside 0..kLastUseCode, such as −1, give an empty string instead of reading past the
// table.
std::string UseText(const char* const* table, int code) { return code >= 0 && code <= kLastUseCode ? table[code] : ""; }

// Picker of income year 2018 (edition 2019), entries 0..63.
const std::vector<std::string>& LeasePicker2019() {
    // Built once on first use. The index of each text equals the number it starts with, so lease
    // type t reads texts[t] for t from 0 to 63.
    static const std::vector<std::string> texts = {
        "ΧΩΡΙΣ ΕΙΔΟΣ ΜΙΣΘΩΣΗΣ",
        "1.εκμίσθωση ξενοδοχείων κωδικός Ε1 (105)",
        "2.εκμίσθωση κλινικών κωδικός Ε1 (105)",
        "3.εκμίσθωση εκπαιδευτικών ιδρυμάτων κωδικός Ε1 (105)",
        "4.εκμίσθωση αιθουσών θεαμάτων κωδικός Ε1 (105)",
        "5.εκμίσθωση καταστημάτων κωδικός Ε1 (105)",
        "6.εκμίσθωση γραφείων κωδικός Ε1 (105)",
        "7.εκμίσθωση αποθηκών κ.τ.λ κωδικός Ε1 (105)",
        "8.εκμίσθωση γαιών κωδικός Ε1 (101)",
        "9.εκμίσθωση εγκαταστάσεων ή κατασκευών κωδικός Ε1 (101)",
        "10.εκμίσθωση κατοικιών κωδικός Ε1 (103)",
        "11.εκμίσθωση βιομηχανοστασίων με ΦΠΑ κωδικός Ε1 (109)",
        "12.εκμίσθωση εμπ. κέντρων με ΦΠΑ κωδικός Ε1 (109)",
        "13.δωρεάν παραχώρηση κατοικιών κωδικός Ε1 (129)",
        "14.δωρεάν παραχώρηση ξενοδοχείων κωδικός Ε1 (143)",
        "15.δωρεάν παραχώρηση κλινικών κωδικός Ε1 (143)",
        "16.δωρεάν παραχώρηση εκπαιδευτικών ιδρυμάτων κωδικός Ε1 (143)",
        "17.δωρεάν παραχώρηση αιθουσών θεαμάτων κωδικός Ε1 (143)",
        "18.δωρεάν παραχώρηση καταστημάτων κωδικός Ε1 (143)",
        "19.δωρεάν παραχώρηση γραφείων κωδικός Ε1 (143)",
        "20.δωρεάν παραχώρηση αποθηκών κ.τ.λ κωδικός Ε1 (143)",
        "21.δωρεάν παραχώρηση γαιών κωδικός Ε1 (141)",
        "22.δωρεάν παραχώρηση εγκαταστάσεων ή κατασκευών κωδικός Ε1 (141)",
        "23.εκμίσθωση χώρων τοποθέτησης επιγραφών κωδικός Ε1 (107)",
        "24.υπεκμίσθωση ακίνητης περιουσίας κωδικός Ε1 (111)",
        "25.εκμίσθωση κοινόχρηστων χώρων (εκτός κατοικιών) κωδικός Ε1 (131)",
        "26.δωρεάν παραχώρηση χώρων τοποθέτησης επιγραφών κωδικός Ε1 (147)",
        "27.ιδιοχρησιμοποίηση ξενοδοχείων κωδικός Ε1 (145)",
        "28.ιδιοχρησιμοποίηση κλινικών κωδικός Ε1 (145)",
        "29.ιδιοχρησιμοποίηση σχολείων κωδικός Ε1 (145)",
        "30.ιδιοχρησιμοποίηση αιθουσών κιν/φου ή θεάτρων κωδικός Ε1 (145)",
        "31.ιδιοχρησιμοποίηση καταστημάτων κωδικός Ε1 (145)",
        "32.ιδιοχρησιμοποίηση γραφείων κωδικός Ε1 (145)",
        "33.ιδιοχρησιμοποίηση αποθηκών κ.τ.λ. κωδικός Ε1 (145)",
        "34.ιδιοχρησιμοποίηση γαιών κωδικός Ε1 (149)",
        "35.ιδιοχρησιμοποίηση εγκαταστάσεων ή κατασκευών κωδικός Ε1 (149)",
        "36.ιδιοχρησιμοποίηση χώρων τοποθέτησης επιγραφών κωδικός Ε1 (145)",
        "37.εκμίσθωση κοινόχρηστων χώρων (κατοικίες) κωδικός Ε1 (133)",
        "38.δωρεάν παραχώρηση-ιδ/ποίηση κοινόχρηστων χώρων κωδικός Ε1 (133)",
        "39.ΚΕΝΟ",
        "40.-----------------Εκχώρηση στο Δημόσιο (καταργήθηκε το 2016)-----------------",
        "41.Ανείπσπρακτα εισοδήματα από εκμίσθωση ακινήτων Ε1 (125)",
        "42.Yπεκμίσθωση γαιών - γης Ε1 (115)",
        "43.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση ξενοδοχείων Ε1 (105)",
        "44.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση κλινικών Ε1 (105)",
        "45.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση εκπ/κών ιδρυμάτων Ε1 (105",
        "46.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση αιθουσών θεαμάτων Ε1 (105)",
        "47.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση καταστημάτων Ε1 (105)",
        "48.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση γραφείων Ε1 (105)",
        "49.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση αποθηκών κ.τ.λ Ε1 (105)",
        "50.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση γαιών-γης Ε1 (101)",
        "51.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση εγκ/σεων ή κατασκευών Ε1 (101)",
        "52.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση κατοικιών Ε1 (103)",
        "53.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση βιομ/σίων με Φ.Π.Α. Ε1 (109)",
        "54.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση εμπ. κέντρων με Φ.Π.Α Ε1 (109)",
        "55.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση χώρων τοπ. επιγραφών  Ε1 (107)",
        "56.Εισπραχθέντα εισοδήματα πρ. έτους από υπεκμίσθωση ακίνητης περιουσίας Ε1 (111)",
        "57.Εισπραχθέντα εισοδήματα πρ. έτους από υπεκμίσθωση γαιών - γης Ε1 (115)",
        "58.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση κοιν. χώρων (εκτός κατοικιών) Ε1 (131)",
        "59.Εισπραχθέντα εισοδήματα πρ. έτους από εκμίσθωση κοιν. χώρων (κατοικίες) Ε1 (133)",
        "60.Βραχυχρόνια εκμίσθωση ακινήτων άρθρου 39Α του ν 4172/2013 Ε1 (103)",
        "61.Βραχυχρόνια υπεκμίσθωση ακινήτων άρθρου 39Α του ν 4172/2013 Ε1 (111)",
        "62.Εκμίσθωση κατοικίας που υπεκμισθώνεται  Ε1 (105)",
        "63.Εκμίσθωση κατοικίας που υπεκμισθώνεται για βραχυχρόνια μίσθωση μέσω ψηφ. πλατφ.  Ε1 (105)",
    };
    return texts;
}

const std::vector<std::string>& LeasePicker2018() {
    static const std::vector<std::string> texts = [] {
        // Takes entries 0 to 59 from the later list, then appends 60 to 62 in their shorter
        // wording, giving 63 entries indexed 0 to 62; the later list must keep at least 60
        // entries.
        std::vector<std::string> t(LeasePicker2019().begin(), LeasePicker2019().begin() + 60);
        t.push_back("60.Βραχυχρόνια εκμίσθωση ακινήτων άρθρου 39Α του ν 4172/2013");
        t.push_back("61.Βραχυχρόνια υπεκμίσθωση ακινήτων άρθρου 39Α του ν 4172/2013");
        t.push_back("62.Εκμίσθωση κατοικίας που υπεκμισθώνεται");
        return t;
    }();
    return texts;
}

}  // namespace

const std::vector<RecordField>& E2Fields() {
    static const std::vector<RecordField> fields = BuildE2Fields();
    return fields;
}

// Position-based like the E1 accessors: index 0 is SerialNumber and index 1 is edAFM only while
// BuildE2Fields adds them first.
int32_t E2Record::SerialNumber() const { return static_cast<int32_t>(GetInt(E2Fields()[0])); }
void E2Record::SetSerialNumber(int32_t n) { SetInt(E2Fields()[0], n); }
std::string E2Record::TaxNumber() const { return GetText(E2Fields()[1]); }

// Row 2's marks, for example, are the five bytes from 251 + 162 + 157 = 570, the same place the
// ColumnMarks column of the table1 rows describes; rows outside 1..kTable1Rows throw.
std::array<uint8_t, 5> E2Record::ColumnMarks(int row) const {
    if (row < 1 || row > kTable1Rows) throw std::out_of_range("table-1 row " + std::to_string(row));
    std::array<uint8_t, 5> m{};
    const uint8_t* p = bytes_.data() + 251 + 162 * static_cast<size_t>(row - 1) + 157;
    for (size_t i = 0; i < 5; ++i) m[i] = p[i];
    return m;
}

// Copies the five bytes as given to the offset that ColumnMarks reads, after the same row check.
void E2Record::SetColumnMarks(int row, const std::array<uint8_t, 5>& marks) {
    if (row < 1 || row > kTable1Rows) throw std::out_of_range("table-1 row " + std::to_string(row));
    uint8_t* p = bytes_.data() + 251 + 162 * static_cast<size_t>(row - 1) + 157;
    for (size_t i = 0; i < 5; ++i) p[i] = marks[i];
}

// Sets at most one of the first four marks to 1 and never touches the fifth: types 1–12, 23–25 and
// 37 mark slot 0, types 13–22, 26 and 38 mark slot 1, and types 27–36 mark slot 2. When the
// edition sets e2LeaseTypesFrom41Marked, types 42–63 also go to slot 0 and type 41 to slot 3.
// Otherwise those types, like 0, 39 and 40, return all zeros, so type 45 gives {1,0,0,0,0} only in
// such editions.
std::array<uint8_t, 5> LeaseColumnMarks(int t, const Edition& edition) {
    std::array<uint8_t, 5> m{};
    bool late = edition.e2LeaseTypesFrom41Marked;
    if ((t >= 1 && t <= 12) || (t >= 23 && t <= 25) || t == 37 || (late && t >= 42 && t <= 63)) m[0] = 1;
    else if ((t >= 13 && t <= 22) || t == 26 || t == 38) m[1] = 1;
    else if (t >= 27 && t <= 36) m[2] = 1;
    else if (late && t == 41) m[3] = 1;
    return m;
}

std::string UsePickerText(int code) { return UseText(kUsePicker, code); }
std::string UseDisplayText(int code) { return UseText(kUseDisplay, code); }
std::string UseShortText(int code) { return UseText(kUseShort, code); }

// Code 1 gives its fixed label, and codes from 2 up are shown as code − 2, so 2 shows 0 and 5
// shows 3. Code 0 and anything past kLastPositionCode give an empty string.
std::string PositionText(int code) {
    if (code == 1) return "Υπ.";
    if (code >= 2 && code <= kLastPositionCode) return std::to_string(code - 2);
    return "";
}

// Differs from PositionText by giving code 0 and code 2 their own labels, so numbers start at code
// 3, which shows 1.
std::string PositionPickerText(int code) {
    if (code == 0) return "ΧΩΡΙΣ ΘΕΣΗ";
    if (code == 1) return "Υπ.";
    if (code == 2) return "Ισογ.";
    if (code >= 3 && code <= kLastPositionCode) return std::to_string(code - 2);
    return "";
}

// Editions whose last lease type is 63 or more get the 64-entry list, and any other edition gets
// the 63-entry one.
const std::vector<std::string>& LeasePickerTexts(const Edition& edition) {
    return edition.e2LastLeaseType >= 63 ? LeasePicker2019() : LeasePicker2018();
}

}  // namespace kestrana
