#include "printing/statement_print.h"

#include <cmath>

#include "editions/edition.h"
#include "engine/engine_state.h"
#include "printing/print_format.h"
#include "records/amount_text.h"

namespace kestrana {

namespace {

// ---- the design: one pass lays out frames and labels together ----

constexpr double kLeft = 40, kRight = 770, kMid = 405;
constexpr double kColW = kMid - kLeft - 5;  // a half-width block: 360
constexpr double kCaptionPx = 7.5, kValuePx = 9;
constexpr double kBandH = 15, kRowH = 14;

struct Design {
    std::vector<StatementBox> boxes;
    Layout* layout = nullptr;  // null while only the boxes are wanted
    int captions = 0;

    void Box(Rect r, StatementBoxStyle s) { boxes.push_back({r, s}); }
    void Text(const std::string& name, Rect r, const std::string& text, double px, bool bold, Align a) {
        if (!layout) return;
        Label l;
        l.name = name;
        l.rect = r;
        l.text = text;
        l.pixels = px;
        l.bold = bold;
        l.align = a;
        layout->Add(std::move(l));
    }
    void Caption(Rect r, const std::string& text, Align a = Align::Left, bool bold = false, double px = kCaptionPx) {
        Text("qrCap" + std::to_string(++captions), Rect{r.x + 2, r.y, r.w - 4, r.h}, text, px, bold, a);
    }
    void Value(const std::string& name, Rect r, Align a = Align::Right, double px = kValuePx) {
        Text(name, Rect{r.x + 2, r.y, r.w - 4, r.h}, "", px, true, a);
    }
    void Band(double x, double y, double w, const std::string& text) {
        Box({x, y, w, kBandH}, StatementBoxStyle::Band);
        Caption({x + 2, y, w - 4, kBandH}, text, Align::Left, true, 8.5);
    }
};

struct TwoColumnRow {
    const char* caption;
    const char* t;
    const char* s;
};

// A block of rows with a caption column and two value columns.
double Rows(Design& d, double x, double y, double w, const std::vector<TwoColumnRow>& rows, double valueW = 84,
            double rowH = kRowH) {
    const double capW = w - 2 * valueW;
    for (const TwoColumnRow& r : rows) {
        d.Box({x, y, w, rowH}, StatementBoxStyle::Frame);
        d.Box({x + capW, y, valueW, rowH}, StatementBoxStyle::Frame);
        d.Caption({x, y, capW, rowH}, r.caption);
        if (r.t) d.Value(r.t, {x + capW, y, valueW, rowH});
        if (r.s) d.Value(r.s, {x + capW + valueW, y, valueW, rowH});
        y += rowH;
    }
    return y;
}

double PersonHeads(Design& d, double x, double y, double w, double valueW = 84) {
    const double capW = w - 2 * valueW;
    d.Box({x + capW, y, valueW, kRowH}, StatementBoxStyle::HeadCell);
    d.Box({x + capW + valueW, y, valueW, kRowH}, StatementBoxStyle::HeadCell);
    d.Caption({x + capW, y, valueW, kRowH}, "Υπόχρεου", Align::Centre, true);
    d.Caption({x + capW + valueW, y, valueW, kRowH}, "Της συζύγου", Align::Centre, true);
    return y + kRowH;
}

const std::vector<TwoColumnRow>& G1Rows() {
    static const std::vector<TwoColumnRow> rows = {
        {"ΣΥΝΟΛ.ΔΗΛΩΘΕΝ ΕΙΣΟΔΗΜΑ", "qr1F", "qr1S"},      {"ΠΡΟΣΤ.ΔΙΑΦΟΡΑ ΤΕΚΜΗΡΙΩΝ", "qr2F", "qr2S"},
        {"ΕΚΠΤΩΣΕΙΣ ΕΙΣΟΔΗΜΑΤΟΣ", "qr3F", "qr3S"},       {"ΦΟΡΟΛΟΓΗΤΕΟ ΕΙΣΟΔΗΜΑ", "qr4F", "qr4S"},
        {"ΦΟΡΟΣ ΚΛΙΜΑΚΑΣ", "qr5F", "qr5S"},              {"ΕΠΙΒΑΡΥΝΣΗ ΑΠΟΔΕΙΞΕΩΝ (+)", "qr6F", "qr6S"},
        {"ΩΦΕΛΕΙΑ ΛΟΓΩ ΑΠΟΔΕΙΞΕΩΝ (-)", "qr7F", "qr7S"}, {"ΜΕΙΩΣΕΙΣ ΑΠΟ ΤΟ ΦΟΡΟ", "qr8F", "qr8S"},
        {"ΦΟΡΟΣ ΠΟΥ ΑΝΑΛΟΓΕΙ & ΣΥΜΠΛ.", "qr9F", "qr9S"}, {"ΦΟΡΟΣ ΠΟΥ ΠΑΡΑΚΡΑΤΗΘΗΚΕ", "qr10F", "qr10S"},
        {"ΚΥΡΙΟΣ ΦΟΡΟΣ (+/-)", "qr11F", "qr11S"},
    };
    return rows;
}

const std::vector<TwoColumnRow>& G2Rows() {
    static const std::vector<TwoColumnRow> rows = {
        {"ΣΥΝΟΛ.ΔΗΛΩΘΕΝ ΕΙΣΟΔΗΜΑ", "qrEisfora11", "qrEisfora12"},
        {"ΑΠΑΛΛΑΣΣΟΜΕΝΑ Δ', Ε', Ζ' ΠΗΓΗΣ", "qrEisfora21", "qrEisfora22"},
        {"ΑΥΤΟΤΕΛΗ ΦΟΡΟΛΟΓΟΥΜΕΝΑ", "qrEisfora31", "qrEisfora32"},
        {"ΦΟΡ. ΑΥΤΟΤ. ΦΟΡ/ΝΩΝ ΠΟΣΩΝ", "qrEisfora41", "qrEisfora42"},
        {"ΣΥΝΟΛΙΚΟ ΕΙΣΟΔΗΜΑ", "qrEisfora51", "qrEisfora52"},
        {"ΤΕΚΜΑΡΤΟ ΕΙΣΟΔΗΜΑ", "qrEisfora61", "qrEisfora62"},
        {"ΕΙΣΟΔΗΜΑ ΕΠΙΒΟΛΗΣ ΕΙΣΦΟΡΑΣ", "qrEisfora71", "qrEisfora72"},
        {"ΣΥΝΤΕΛΕΣΤΗΣ ΕΙΣΦΟΡΑΣ", "qrEisfora81", "qrEisfora82"},
        {"ΠΟΣΟ ΕΙΣΦΟΡΑΣ", "qrEisfora91", "qrEisfora92"},
        {"ΠΑΡΑΚΡ. ΕΙΣΦ. ΑΛΛΗΛΕΓΓΥΗΣ", "qrEisfora101", "qrEisfora102"},
    };
    return rows;
}

// Block Δ, left column: sub-block headings have no value labels.
const std::vector<TwoColumnRow>& DeltaLeft() {
    static const std::vector<TwoColumnRow> rows = {
        {"1. ΣΥΝΟΛΙΚΟ ΕΙΣΟΔΗΜΑ", nullptr, nullptr},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΑΚΙΝΗΤΑ", "qrPin11", "qrPin21"},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΚΙΝΗΤΕΣ ΑΞΙΕΣ", "qrPin12", "qrPin22"},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΜΙΣΘ. ΥΠΗΡΕΣΙΕΣ", "qrPin13", "qrPin23"},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΕΠΙΧ/ΚΗ ΔΡΑΣΤ.", "qrPin14", "qrPin24"},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΓΕΩΡΓ. ΕΠΙΧ/ΣΕΙΣ", "qrPin15", "qrPin25"},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΥΠΕΡΑΞΙΑ", "qrPin16", "qrPin26"},
        {"ΕΙΣΟΔΗΜΑ ΑΠΟ ΤΟ ΕΞΩΤΕΡΙΚΟ", "qrPin17", "qrPin27"},
        {"ΣΥΝΟΛΟ", "qrPin18", "qrPin28"},
        {"ΖΗΜΙΕΣ ΑΠΟ ΕΠΙΧΕΙΡΗΣΕΙΣ", "qrPin19", "qrPin29"},
        {"ΖΗΜΙΕΣ ΠΡΟΗΓΟΥΜΕΝΩΝ ΕΤΩΝ", "qrPin110", "qrPin210"},
        {"ΖΗΜΙΕΣ ΑΠΟ ΤΟ ΕΞΩΤΕΡΙΚΟ", "qrPin111", "qrPin211"},
        {"ΣΥΝΟΛΟ", "qrPin112", "qrPin212"},
        {"ΣΥΝΟΛΙΚΟ ΔΗΛΩΘΕΝ ΕΙΣΟΔΗΜΑ", "qrPin113", "qrPin213"},
        {"ΠΡΟΣΤΙΘ. ΔΙΑΦΟΡΑ ΤΕΚΜΗΡΙΩΝ", "qrPin114", "qrPin214"},
        {"ΕΙΣΟΔ. ΑΠΑΛΛΑΣΣΟΜΕΝΑ ΦΟΡΟΥ", "qrPin115", "qrPin215"},
        {"2. ΦΟΡΟΣ: ΚΛΙΜ.- ΣΥΜΠΛ.- ΠΡΟΚ/ΛΗ", nullptr, nullptr},
        {"ΦΟΡΟΣ ΠΟΥ ΑΝΑΛΟΓΕΙ", "qrPin51", "qrPin61"},
        {"ΣΥΜΠΛΗΡΩΜΑΤΙΚΟΣ ΦΟΡΟΣ", "qrPin52", "qrPin62"},
        {"ΠΡΟΚΑΤΑΒΟΛΗ ΕΠΟΜ. ΕΤΟΥΣ", "qrPin53", "qrPin63"},
        {"3. ΛΟΙΠΑ ΣΥΜΒΕΒΑΙΟΥΜΕΝΑ ΠΟΣΑ", nullptr, nullptr},
        {"ΧΑΡΤΟΣΗΜΟ", "qrPin71", "qrPin81"},
        {"ΟΓΑ ΧΑΡΤΟΣΗΜΟΥ", "qrPin72", "qrPin82"},
        {"ΕΚΠΡΟΘΕΣΜΟ ΧΑΡΤΟΣΗΜΟΥ", "qrPin73", "qrPin83"},
        {"ΧΑΡΤΟΣΗΜΟ ΕΛΓΑ", "qrPin74", "qrPin84"},
        {"ΣΥΝΟΛΟ", "qrPin75", "qrPin85"},
    };
    return rows;
}

const std::vector<TwoColumnRow>& DeltaRight() {
    static const std::vector<TwoColumnRow> rows = {
        {"4. ΕΚΠΤΩΣΕΙΣ-ΜΕΙΩΣΕΙΣ", nullptr, nullptr},
        {"ΜΕΙΩΣΕΙΣ ΑΠΟ ΤΟ ΦΟΡΟ", nullptr, nullptr},
        {"ΜΕΙΩΣΗ ΠΑΡ. 2  ΑΡΘΡΟΥ 9 2238/94", "qrPin37", "qrPin47"},
        {"ΧΡΗΜΑΤΟΔΟΤΗΣΗ ΚΟΜΜΑΤΩΝ", "qrPin312", "qrPin412"},
        {"ΔΩΡΕΕΣ ΙΑΤΡ. ΜΗΧΑΝΗΜΑΤΩΝ", "qrPin315", "qrPin415"},
        {"ΔΩΡΕΕΣ ΧΡ.ΠΟΣΩΝ ΣΤΟ ΔΗΜΟΣΙΟ", "qrPin317", "qrPin417"},
        {"ΔΩΡΕΕΣ ΑΠΟΣΒ. ΔΗΜ. ΧΡΕΟΥΣ", "qrPin318", "qrPin418"},
        {"ΔΙΑΤΡΟΦΗ", "qrPin38", "qrPin48"},
        {"ΜΙΣΘΩΜΑΤΑ (ΙΣΤΟΡΙΚΟ ΚΕΝΤΡΟ)", "qrPin313", "qrPin413"},
        {"ΜΕΙΩΣΗ ΛΟΓΩ ΑΝΑΠΗΡΙΑΣ", "qrPin311", "qrPin411"},
        {"ΣΥΝΟΛΟ", "qrTotalMiwseisF", "qrTotalMiwseisS"},
        {"ΕΚΠΤΩΣΕΙΣ ΑΠΟ ΤΟ ΕΙΣΟΔΗΜΑ", nullptr, nullptr},
        {"ΧΟΡΗΓΙΕΣ - ΧΡΗΜΑΤΟΔΟΤΗΣΕΙΣ", "qrPin310", "qrPin410"},
        {"ΕΠΕΝΔΥΣΗ ΣΕ ΚΙΝΗΜ/ΚΕΣ ΤΑΙΝΙΕΣ", "qrPin314", "qrPin414"},
        {"ΣΥΝΟΛΟ", "qrPin106", "qrPin107"},
        {"5. ΦΟΡΟΣ ΠΟΥ ΠΑΡΑΚΡΑΤΗΘΗΚΕ...ΚΤΛ", nullptr, nullptr},
        {"ΦΟΡΟΣ ΑΛΛΟΔΑΠΗΣ", "qrPin91", "qrPin101"},
        {"ΠΑΡΑΚΡΑΤΗΣΗ ΜΙΣΘΩΤΩΝ", "qrPin92", "qrPin102"},
        {"ΠΑΡΑΚΡΑΤΗΣΗ ΕΠΑΓΓΕΛΜΑΤΙΩΝ ", "qrPin94", "qrPin104"},
        {"ΠΡΟΚΑΤΑΒΟΛΗ ΠΡΟΗΓ. ΕΤΟΥΣ", "qrPin95", "qrPin105"},
    };
    return rows;
}

// Block Δ rows: a heading row is a tinted strip across the three columns.
double DeltaColumn(Design& d, double x, double y, double w, const std::vector<TwoColumnRow>& rows) {
    const double valueW = 84, rowH = 12.5;
    for (const TwoColumnRow& r : rows) {
        if (!r.t) {
            d.Box({x, y, w, rowH}, StatementBoxStyle::HeadCell);
            d.Caption({x, y, w, rowH}, r.caption, Align::Left, true);
            y += rowH;
            continue;
        }
        y = Rows(d, x, y, w, {r}, valueW, rowH);
    }
    return y;
}

// The Γ. table: its columns and the labels of each row.
struct GammaRow {
    const char* sideMark;  // "ΥΠΟΧ" / "ΣΥΖ" / "ΣΥΝ"
    const char* sign;      // "(+)" / "(-)"
    std::array<const char*, 8> cells;
};
const std::array<const char*, 9> kGammaHeads = {"ΠΟΣΑ", "KYPIOΣ ΦOPOΣ", "ΠΡΟΚΑΤΑΒ. ΦOPOY", "ΣYMBEB/ΝΑ ΠOΣA",
                                                "ΣYNOΛA Φ.Ε.", "EIΣΦ. AΛΛ/ΓΓYHΣ", "TEΛOΣ EΠIT/TOΣ",
                                                "ΦΟΡΟΣ ΠΟΛ. ΔΙΑΒ", "ΣYNOΛIKA ΠOΣA"};
const std::array<GammaRow, 5> kGammaRows = {{
    {"ΥΠΟΧ", "(+)", {"qr11", "qr12", "qr13", "qr14", "qrEisfora1", "qrTelosEpitidF", "qrForosPolF", "qrTotalPosa1"}},
    {"", "(-)", {"qr21", nullptr, nullptr, "qr24", "qrEisfora2", nullptr, nullptr, "qrTotalPosa2"}},
    {"ΣΥΖ", "(+)", {"qr31", "qr32", "qr33", "qr34", "qrEisfora3", "qrTelosEpitidS", "qrForosPolS", "qrTotalPosa3"}},
    {"", "(-)", {"qr41", nullptr, nullptr, "qr44", "qrEisfora4", nullptr, nullptr, "qrTotalPosa4"}},
    {"ΣΥΝ", "", {"qr51", "qr52", "qr53", "qr54", "qrEisfora5", "qrTelosEpitid", "qrForosPol", "qrTotalPosa5"}},
}};
constexpr double kGammaMarkW = 30, kGammaSignW = 40;
constexpr double kGammaCellW = (kRight - kLeft - kGammaMarkW - kGammaSignW) / 8;  // 82.5
constexpr double kGammaRowH = 16;

void DrawDesign(Design& d, const Edition* edition) {
    // Title and year above the picture.
    d.Text("qrTitle", {kLeft, 30, kRight - kLeft, 24}, "ΕΚΚΑΘΑΡΙΣΤΙΚΟ ΣΗΜΕΙΩΜΑ ΦΟΡΟΥ ΕΙΣΟΔΗΜΑΤΟΣ", 15, true, Align::Centre);
    if (edition) d.Text("qrYear", {kRight - 60, 30, 60, 24}, edition->incomeYearText, 12, true, Align::Right);

    // Α, Β and the spouse.
    double y = 66;
    d.Band(kLeft, y, kColW, "Α. ΣΤΟΙΧΕΙΑ ΥΠΗΡΕΣΙΑΣ");
    d.Band(kMid, y, kRight - kMid, "Β. ΣΤΟΙΧΕΙΑ ΦΟΡΟΛΟΓΟΥΜΕΝΟΥ");
    auto field = [&](double x, double yy, double capW, double w, const char* caption, const char* name) {
        d.Box({x, yy, w, kRowH + 2}, StatementBoxStyle::Frame);
        d.Caption({x, yy, capW, kRowH + 2}, caption);
        d.Value(name, {x + capW, yy, w - capW, kRowH + 2}, Align::Left);
    };
    field(kLeft, y + 18, 60, kColW, "Δ.Ο.Υ.:", "qrDoy");
    field(kMid, y + 18, 110, kRight - kMid, "Α.Φ.Μ.:", "qrAFM");
    field(kMid, y + 36, 110, kRight - kMid, "ΟΝΟΜΑΤΕΠΩΝΥΜΟ:", "qrBigName");
    field(kMid, y + 54, 110, kRight - kMid, "ΔΙΕΥΘΥΝΣΗ:", "qrAddress");
    d.Band(kLeft, y + 38, kColW, "ΣTOIXEIA ΣYZYΓOY:");
    field(kLeft, y + 56, 60, 150, "Α.Φ.Μ.:", "qrSyzAfm");
    field(kLeft + 150, y + 56, 60, kColW - 150, "ΟΝΟΜ/ΜΟ:", "qrSyzBigName");

    // Γ1 (left) and Γ2 (right).
    y = 150;
    d.Band(kLeft, y, kColW, "Γ1. ΕΚΚΑΘΑΡΙΣΗ Φ.Ε.");
    double left = PersonHeads(d, kLeft, y + kBandH + 2, kColW);
    left = Rows(d, kLeft, left, kColW, G1Rows());
    d.Band(kMid, y, kRight - kMid, "Γ2. EKK. EIΔ. EIΣΦOPAΣ AΛΛΗΛ.");
    double right = PersonHeads(d, kMid, y + kBandH + 2, kRight - kMid);
    right = Rows(d, kMid, right, kRight - kMid, G2Rows());

    // Γ4 under Γ1: persons as rows, the four figures as columns.
    left += 6;
    d.Band(kLeft, left, kColW, "Γ4. ΦΟΡΟΣ ΠΟΛΥΤΕΛΟΥΣ ΔΙΑΒΙΩΣΗΣ");
    left += kBandH + 2;
    const double g4CapW = 68, g4W = (kColW - g4CapW) / 4;
    const char* g4Heads[] = {"ΤΕΚΜ. ΔΑΠΑΝΗ 5%", "ΤΕΚΜ. ΔΑΠΑΝΗ 10%", "ΦΟΡΟΣ 5%", "ΦΟΡΟΣ 10%"};
    for (int k = 0; k < 4; ++k) {
        d.Box({kLeft + g4CapW + k * g4W, left, g4W, kRowH}, StatementBoxStyle::HeadCell);
        d.Caption({kLeft + g4CapW + k * g4W, left, g4W, kRowH}, g4Heads[k], Align::Centre, true, 7);
    }
    left += kRowH;
    const char* g4Names[2][4] = {{"qrTekmDap5F", "qrTekmDap10F", "qrForosPol5F", "qrForosPol10F"},
                                 {"qrTekmDap5S", "qrTekmDap10S", "qrForosPol5S", "qrForosPol10S"}};
    const char* persons[] = {"Υπόχρεου", "Της συζύγου"};
    for (int p = 0; p < 2; ++p) {
        d.Box({kLeft, left, kColW, kRowH}, StatementBoxStyle::Frame);
        d.Caption({kLeft, left, g4CapW, kRowH}, persons[p]);
        for (int k = 0; k < 4; ++k) {
            d.Box({kLeft + g4CapW + k * g4W, left, g4W, kRowH}, StatementBoxStyle::Frame);
            d.Value(g4Names[p][k], {kLeft + g4CapW + k * g4W, left, g4W, kRowH});
        }
        left += kRowH;
    }

    // Γ3 under Γ2.
    right += 6;
    d.Band(kMid, right, kRight - kMid, "Γ3. TΕΛOΣ EΠITHΔEYMATOΣ");
    right = Rows(d, kMid, right + kBandH + 2, kRight - kMid,
                 {{"ΠΟΣΟ ΕΔΡΑΣ", "qrEpitidEdraF", "qrEpitidEdraS"},
                  {"ΠΟΣΟ ΥΠΟΚΑΤΑΣΤΗΜΑΤΩΝ", "qrEpitidYpokF", "qrEpitidYpokS"}});

    // Γ. table across the page.
    y = std::max(left, right) + 8;
    d.Band(kLeft, y, kRight - kLeft, "Γ. ΕΚΚΑΘΑΡΙΣΗ Φ.Ε.");
    y += kBandH + 2;
    const double headH = 22;
    d.Box({kLeft, y, kGammaMarkW + kGammaSignW, headH}, StatementBoxStyle::HeadCell);
    d.Caption({kLeft + kGammaMarkW, y, kGammaSignW, headH}, kGammaHeads[0], Align::Centre, true, 7);
    for (int k = 0; k < 8; ++k) {
        const Rect cell{kLeft + kGammaMarkW + kGammaSignW + k * kGammaCellW, y, kGammaCellW, headH};
        d.Box(cell, StatementBoxStyle::HeadCell);
        d.Caption(cell, kGammaHeads[k + 1], Align::Centre, true, 7);
    }
    y += headH;
    const bool joint = edition && edition->statement.jointTotals;
    for (size_t r = 0; r < kGammaRows.size(); ++r) {
        const GammaRow& row = kGammaRows[r];
        const bool jointRow = r == 4;
        if (jointRow && edition && !joint) break;  // the ΣΥΝ row is the 2018 edition's
        const double ry = y + r * kGammaRowH;
        // The joint row prints below the drawn table (the picture is common to both editions).
        if (!jointRow) {
            if (r % 2 == 0) d.Box({kLeft, ry, kGammaMarkW, 2 * kGammaRowH}, StatementBoxStyle::Frame);
            d.Box({kLeft + kGammaMarkW, ry, kGammaSignW, kGammaRowH}, StatementBoxStyle::Frame);
            for (int k = 0; k < 8; ++k)
                d.Box({kLeft + kGammaMarkW + kGammaSignW + k * kGammaCellW, ry, kGammaCellW, kGammaRowH},
                      StatementBoxStyle::Frame);
        }
        if (!edition) continue;  // boxes only
        if (*row.sideMark) {
            // The letters of the side stand one above the other.
            std::string letters;
            const std::string mark = row.sideMark;
            const double h = jointRow ? kGammaRowH : 2 * kGammaRowH;
            const size_t n = Utf8Slice(mark, 0, 99).size() / 2;
            for (size_t i = 0; i < n; ++i)
                d.Caption({kLeft, ry + 1 + i * (h - 2) / n, kGammaMarkW, (h - 2) / n}, Utf8Slice(mark, i, 1),
                          Align::Centre, true, 6.5);
        }
        d.Caption({kLeft + kGammaMarkW, ry, kGammaSignW, kGammaRowH}, row.sign, Align::Centre, true);
        for (int k = 0; k < 8; ++k)
            if (row.cells[k])
                d.Value(row.cells[k], {kLeft + kGammaMarkW + kGammaSignW + k * kGammaCellW, ry, kGammaCellW, kGammaRowH});
    }
    y += 4 * kGammaRowH + (joint ? kGammaRowH : 0) + 4;

    // Set-off difference and the final amounts.
    d.Box({kLeft, y, kColW, kRowH + 2}, StatementBoxStyle::Frame);
    d.Caption({kLeft, y, 200, kRowH + 2}, "ΔIAΦOΡA ΣYMΨHΦIΣMOY");
    d.Value("qrDiaforaSimp", {kLeft + 200, y, kColW - 200, kRowH + 2});
    y += kRowH + 8;
    const double finalH = 40;
    if (joint) {
        d.Box({kLeft + 185, y, kColW, finalH}, StatementBoxStyle::Frame);
        d.Text("qrTelikoPosoStr", {kLeft + 187, y + 2, kColW - 4, 16}, kFinalPayJoint, 9, true, Align::Centre);
        d.Text("qrTelikoPoso", {kLeft + 187, y + 19, kColW - 4, 19}, "", 15, true, Align::Centre);
    } else {
        d.Box({kLeft, y, kColW, finalH}, StatementBoxStyle::Frame);
        d.Box({kMid, y, kRight - kMid, finalH}, StatementBoxStyle::Frame);
        if (edition) {
            d.Text("qrTelikoPosoStrF", {kLeft + 2, y + 2, kColW - 4, 16}, kFinalPayT, 9, true, Align::Centre);
            d.Text("qrTelikoPosoF", {kLeft + 2, y + 19, kColW - 4, 19}, "", 15, true, Align::Centre);
            d.Text("qrTelikoPosoStrS", {kMid + 2, y + 2, kRight - kMid - 4, 16}, kFinalPayS, 9, true, Align::Centre);
            d.Text("qrTelikoPosoS", {kMid + 2, y + 19, kRight - kMid - 4, 19}, "", 15, true, Align::Centre);
        }
    }
    y += finalH + 8;

    // Δ in two columns.
    d.Band(kLeft, y, kRight - kLeft, "Δ. ΑΝΑΛΥΣΗ ΕΙΣΟΔΗΜΑΤΩΝ, ΕΚΠΤΩΣΕΩΝ ΑΠΟ ΤΟ ΕΙΣΟΔΗΜΑ, ΜΕΙΩΣΕΩΝ ΦΟΡΩΝ...ΚΤΛ.");
    y += kBandH + 2;
    const double headY = y;
    PersonHeads(d, kLeft, y, kColW);
    PersonHeads(d, kMid, y, kRight - kMid);
    y += kRowH;
    const double leftEnd = DeltaColumn(d, kLeft, y, kColW, DeltaLeft());
    const double rightEnd = DeltaColumn(d, kMid, y, kRight - kMid, DeltaRight());
    (void)headY;

    // Notes: the four car numbers of the E1 window.
    y = std::max(leftEnd, rightEnd) + 4;
    d.Box({kLeft, y, kRight - kLeft, kRowH + 2}, StatementBoxStyle::Frame);
    d.Caption({kLeft, y, 90, kRowH + 2}, "ΣΗΜΕΙΩΣΕΙΣ", Align::Left, true);
    const double noteW = (kRight - kLeft - 90) / 4;
    for (int i = 1; i <= 4; ++i) {
        d.Value("edCarNumber" + std::to_string(i), {kLeft + 90 + (i - 1) * noteW, y, noteW - 8, kRowH + 2}, Align::Left);
        if (i < 4) d.Text("QRLabelSep" + std::to_string(i), {kLeft + 90 + i * noteW - 8, y, 8, kRowH + 2}, "-", 9, true, Align::Centre);
    }
}

std::string Money(double v) { return FormatAmount(v); }
std::string IfPositive(double v) { return v > 0 ? FormatAmount(v) : std::string(); }

}  // namespace

const std::vector<StatementBox>& StatementFormBoxes() {
    static const std::vector<StatementBox> boxes = [] {
        Design d;
        DrawDesign(d, nullptr);
        return d.boxes;
    }();
    return boxes;
}

std::string StatementPdfPath(const Edition& edition, const std::string& taxNumber) {
    if (!edition.statementPdf.empty()) return edition.statementPdf;
    return edition.statementFolder + "/" + taxNumber + ".pdf";
}

report::Layout BuildStatementLayout(const Edition& edition) {
    Layout layout;
    layout.name = "TfiEkaPrn";
    layout.title = "ΕΚΚΑΘΑΡΙΣΤΙΚΟ ΣΗΜΕΙΩΜΑ";
    layout.paper = report::Paper::A4Portrait;
    layout.designMargins = layout.margins = report::Margins{10, 10, 10, 10};
    layout.pictures.push_back({kStatementPictureRect, std::string("WParams/") + kStatementPicture,
                               {report::GeneratedPage::StatementForm}, true});
    Design d;
    d.layout = &layout;
    DrawDesign(d, &edition);
    // "ΩΦΕΛΕΙΑ ΛΟΓΩ ΑΠΟΔΕΙΞΕΩΝ (-)" is designed but never printed.
    for (Label& l : layout.labels)
        if (l.text == "ΩΦΕΛΕΙΑ ΛΟΓΩ ΑΠΟΔΕΙΞΕΩΝ (-)") l.enabled = false;
    layout.SetEnabled("qr7F", false);
    layout.SetEnabled("qr7S", false);
    return layout;
}

void FillStatementLayout(report::Layout& l, const StatementPrintInput& in, const Edition& edition) {
    const EngineState& st = *in.state;
    const EkaCells& cells = *in.cells;
    // Header.
    l.SetText("qrDoy", in.header.taxOffice == "lbDoy" ? "" : in.header.taxOffice);
    l.SetText("qrAFM", in.header.taxNumber);
    l.SetText("qrBigName", in.header.names);
    l.SetText("qrAddress", in.header.address);
    l.SetText("qrSyzAfm", in.header.spouseTaxNumber == "lbSyzAfm" ? "" : in.header.spouseTaxNumber);
    l.SetText("qrSyzBigName", in.header.spouseNames == "lbSyzBigName" ? "" : in.header.spouseNames);

    // Γ1 from the statement cells.
    const int g1Rows[] = {3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (int i = 0; i < 11; ++i) {
        const std::string t = "qr" + std::to_string(i + 1) + "F", s = "qr" + std::to_string(i + 1) + "S";
        if (i == 0) {
            l.SetText(t, Money(ReadPrintedAmount(cells.Cell(3, T))));
            l.SetText(s, Money(ReadPrintedAmount(cells.Cell(3, S))));
        } else {
            l.SetText(t, cells.Cell(g1Rows[i], T));
            l.SetText(s, cells.Cell(g1Rows[i], S));
        }
    }

    // Γ. table, per person.
    const char* plus[2][8] = {{"qr11", "qr12", "qr13", "qr14", "qrEisfora1", "qrTelosEpitidF", "qrForosPolF", "qrTotalPosa1"},
                              {"qr31", "qr32", "qr33", "qr34", "qrEisfora3", "qrTelosEpitidS", "qrForosPolS", "qrTotalPosa3"}};
    const char* minus[2][4] = {{"qr21", "qr24", "qrEisfora2", "qrTotalPosa2"}, {"qr41", "qr44", "qrEisfora4", "qrTotalPosa4"}};
    for (int p = 0; p < 2; ++p) {
        l.SetText(plus[p][0], IfPositive(st.MainTaxGross[p] - st.MainTaxCredit[p]));
        l.SetText(plus[p][1], IfPositive(st.Prepayment[p]));
        l.SetText(plus[p][2], IfPositive(st.StampDutyTotal[p]));
        l.SetText(plus[p][3], IfPositive(st.MainTaxGross[p] + st.Prepayment[p] + st.StampDutyTotal[p] + st.LumpSumTaxBalance[p]));
        l.SetText(minus[p][0], IfPositive(st.MainTaxCredit[p] - st.MainTaxGross[p]));
        l.SetText(minus[p][1], IfPositive(st.MainTaxCredit[p]));
    }
    // Γ2, Γ3, Γ4.
    const char* g2[10][2] = {{"qrEisfora11", "qrEisfora12"}, {"qrEisfora21", "qrEisfora22"}, {"qrEisfora31", "qrEisfora32"},
                             {"qrEisfora41", "qrEisfora42"}, {"qrEisfora51", "qrEisfora52"}, {"qrEisfora61", "qrEisfora62"},
                             {"qrEisfora71", "qrEisfora72"}, {"qrEisfora81", "qrEisfora82"}, {"qrEisfora91", "qrEisfora92"},
                             {"qrEisfora101", "qrEisfora102"}};
    for (int p = 0; p < 2; ++p) {
        l.SetText(g2[0][p], IfPositive(st.TotalDeclaredIncome[p]));
        l.SetText(g2[1][p], "");
        l.SetText(g2[2][p], IfPositive(st.SolidaritySeparatelyTaxed[p]));
        l.SetText(g2[3][p], IfPositive(st.SolidaritySeparateTax[p]));
        l.SetText(g2[4][p], IfPositive(st.TotalDeclaredIncome[p] + st.SolidaritySeparatelyTaxed[p] + st.SolidaritySeparateTax[p]));
        l.SetText(g2[5][p], IfPositive(st.PresumedExpenses[p]));
        l.SetText(g2[6][p], IfPositive(st.SolidarityBase[p]));
        l.SetText(g2[7][p], st.SolidarityRate[p] > 0 ? FormatAmountDecimals(st.SolidarityRate[p], 3) : "");
        l.SetText(g2[8][p], IfPositive(st.SolidarityContribution[p]));
        l.SetText(g2[9][p], IfPositive(st.SolidarityWithheld[p]));
        const char* side = p == T ? "F" : "S";
        l.SetText(std::string("qrEpitidEdra") + side, IfPositive(st.ProfessionalFee[p] - st.BranchFee[p]));
        l.SetText(std::string("qrEpitidYpok") + side, IfPositive(st.BranchFee[p]));
        l.SetText(std::string("qrTekmDap5") + side, IfPositive(st.LuxuryBase5[p]));
        l.SetText(std::string("qrTekmDap10") + side, IfPositive(st.LuxuryBase13[p]));
        l.SetText(std::string("qrForosPol5") + side, IfPositive(st.LuxuryTax5[p]));
        l.SetText(std::string("qrForosPol10") + side, IfPositive(st.LuxuryTax13[p]));
        // The remaining cells of the Γ. table.
        l.SetText(plus[p][4], IfPositive(st.SolidarityContribution[p] - st.SolidarityWithheld[p]));
        l.SetText(minus[p][2], IfPositive(st.SolidarityWithheld[p] - st.SolidarityContribution[p]));
        l.SetText(plus[p][5], IfPositive(st.ProfessionalFee[p]));
        l.SetText(plus[p][6], IfPositive(st.LuxuryTax5[p] + st.LuxuryTax13[p]));
    }
    // Row totals add what the row prints.
    auto printed = [&](const char* name) { return ReadPrintedAmount(l.Text(name)); };
    for (int p = 0; p < 2; ++p) {
        l.SetText(plus[p][7], IfPositive(printed(plus[p][3]) + printed(plus[p][4]) + printed(plus[p][5]) + printed(plus[p][6])));
        l.SetText(minus[p][3], IfPositive(printed(minus[p][1]) + printed(minus[p][2])));
    }
    if (edition.statement.jointTotals) {
        // ΣΥΝ: what the couple owes (+) or gets back (-) per column.
        const char* joint[8] = {"qr51", "qr52", "qr53", "qr54", "qrEisfora5", "qrTelosEpitid", "qrForosPol", "qrTotalPosa5"};
        const int minusOf[8] = {0, -1, -1, 1, 2, -1, -1, 3};
        for (int k = 0; k < 8; ++k) {
            double v = printed(plus[T][k]) + printed(plus[S][k]);
            if (minusOf[k] >= 0) v -= printed(minus[T][minusOf[k]]) + printed(minus[S][minusOf[k]]);
            l.SetText(joint[k], v != 0 ? Money(v) : "");
        }
    }
    l.SetText("qrDiaforaSimp", st.SetOffDifference != 0 ? Money(st.SetOffDifference) : "");

    // Final amounts: row 25 of the statement.
    const EkaAmounts amounts = ComputeEkaAmounts(st, edition);
    if (edition.statement.jointTotals) {
        const double final = amounts.value[25][T];
        const bool refund = final < 0;
        l.SetText("qrTelikoPosoStr", refund ? kFinalRefundJoint : kFinalPayJoint);
        l.SetText("qrTelikoPoso", Money(std::fabs(final)));
        for (const char* n : {"qrTelikoPosoStr", "qrTelikoPoso"}) l.SetColour(n, refund ? kPrintGreen : kPrintRed);
    } else {
        const char* caption[2] = {"qrTelikoPosoStrF", "qrTelikoPosoStrS"};
        const char* amount[2] = {"qrTelikoPosoF", "qrTelikoPosoS"};
        for (int p = 0; p < 2; ++p) {
            const double final = amounts.value[25][p];
            const bool refund = final < 0;
            l.SetText(caption[p], refund ? (p == T ? kFinalRefundT : kFinalRefundS) : (p == T ? kFinalPayT : kFinalPayS));
            l.SetText(amount[p], Money(final));
            l.SetColour(caption[p], refund ? kPrintGreen : kPrintRed);
            l.SetColour(amount[p], refund ? kPrintGreen : kPrintRed);
        }
    }

    // Δ: every value whatever its sign.
    auto pp = [](const PerPerson& v) { return std::array<double, 2>{v[T], v[S]}; };
    auto sum = [](std::initializer_list<std::array<double, 2>> parts) {
        std::array<double, 2> out{};
        for (const auto& a : parts) out[0] += a[0], out[1] += a[1];
        return out;
    };
    const auto& red = st.TaxReductionKinds;
    auto kind = [&](int k) { return std::array<double, 2>{red[T][k], red[S][k]}; };
    const std::vector<std::pair<std::array<const char*, 2>, std::array<double, 2>>> delta = {
        {{"qrPin11", "qrPin21"}, pp(st.RealEstateIncome)},
        {{"qrPin12", "qrPin22"}, pp(st.SecuritiesIncome)},
        {{"qrPin13", "qrPin23"}, pp(st.SalaryIncome)},
        {{"qrPin14", "qrPin24"}, pp(st.BusinessIncome)},
        {{"qrPin15", "qrPin25"}, pp(st.FarmingIncome)},
        {{"qrPin16", "qrPin26"}, pp(st.CapitalGainIncome)},
        {{"qrPin17", "qrPin27"}, pp(st.ForeignIncome)},
        {{"qrPin18", "qrPin28"}, sum({pp(st.DeclaredIncome), pp(st.ForeignIncome)})},
        {{"qrPin19", "qrPin29"}, pp(st.CurrentLossOffset)},
        {{"qrPin110", "qrPin210"}, pp(st.PriorLossOffset)},
        {{"qrPin111", "qrPin211"}, pp(st.ForeignLoss)},
        {{"qrPin112", "qrPin212"}, sum({pp(st.PriorLossOffset), pp(st.CurrentLossOffset), pp(st.ForeignLoss)})},
        {{"qrPin113", "qrPin213"}, pp(st.TotalDeclaredIncome)},
        {{"qrPin114", "qrPin214"}, pp(st.AddedDifference)},
        {{"qrPin115", "qrPin215"}, pp(st.SeparatelyTaxed)},
        {{"qrPin51", "qrPin61"}, pp(st.TaxAfterReductions)},
        {{"qrPin52", "qrPin62"}, pp(st.SupplementaryTax)},
        {{"qrPin53", "qrPin63"}, pp(st.Prepayment)},
        {{"qrPin71", "qrPin81"}, pp(st.StampDuty)},
        {{"qrPin72", "qrPin82"}, pp(st.StampDutyOGA)},
        {{"qrPin73", "qrPin83"}, pp(st.LateStampDuty)},
        {{"qrPin74", "qrPin84"}, pp(st.StampDutyELGA)},
        {{"qrPin75", "qrPin85"}, sum({pp(st.StampDutyTotal), pp(st.LateStampDuty)})},
        {{"qrPin37", "qrPin47"}, kind(0)},
        {{"qrPin312", "qrPin412"}, kind(14)},
        {{"qrPin315", "qrPin415"}, kind(9)},
        {{"qrPin317", "qrPin417"}, kind(10)},
        {{"qrPin318", "qrPin418"}, kind(11)},
        {{"qrPin38", "qrPin48"}, kind(6)},
        {{"qrPin313", "qrPin413"}, kind(15)},
        {{"qrPin311", "qrPin411"}, kind(13)},
        {{"qrTotalMiwseisF", "qrTotalMiwseisS"},
         sum({kind(0), kind(14), kind(9), kind(10), kind(11), kind(6), kind(15), kind(13)})},
        {{"qrPin310", "qrPin410"}, pp(st.DeductionDonations)},
        {{"qrPin314", "qrPin414"}, pp(st.DeductionCode663)},
        {{"qrPin106", "qrPin107"}, sum({pp(st.DeductionDonations), pp(st.DeductionCode663)})},
        {{"qrPin91", "qrPin101"}, pp(st.ForeignTaxCredit)},
        {{"qrPin92", "qrPin102"}, pp(st.SalaryTaxWithheld)},
        {{"qrPin94", "qrPin104"}, pp(st.ProfessionalWithholding)},
        {{"qrPin95", "qrPin105"}, pp(st.PriorYearPrepayment)},
    };
    for (const auto& [names, values] : delta) {
        l.SetText(names[0], Money(values[0]));
        l.SetText(names[1], Money(values[1]));
    }

    // Notes: the car numbers of the E1 window; the separators stay empty.
    for (int i = 1; i <= 4; ++i) l.SetText("edCarNumber" + std::to_string(i), in.carNumbers[i - 1]);
    for (int i = 1; i <= 3; ++i) l.SetText("QRLabelSep" + std::to_string(i), "");

    // Before print: zero amounts never print.
    l.ClearTexts("0,00");
}

}  // namespace kestrana
