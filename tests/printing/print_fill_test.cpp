// The page fills: what each label of the E1, E2 and cars layouts shows for a
// record, and where the labels lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "e1/model/e1_document.h"
#include "e1/model/e1_document_io.h"
#include "e1/model/form_model.h"
#include "e2/model/e2_form_model.h"
#include "editions/edition.h"
#include "printing/cars_print.h"
#include "printing/e1_print.h"
#include "printing/e2_print.h"
#include "printing/print_format.h"
#include "records/e1_record.h"
#include "records/e2_record.h"

namespace kestrana {
namespace {

// Each case gives one amount and the text every helper below should make of it. Whole parts are
// truncated and grouped with dots: 1234.9 gives "1.234" and "90". RoundedWhole rounds half to
// even: 2.5 gives "2", 3.5 gives "4" and 1234.5 gives "1234". With its second argument true,
// WholePart drops the dots.
TEST(PrintFormat, ValueFormats) {
    // One row per value: `whole` and `cents` are what SplitAmount should give, `rounded` is for
    // RoundedWhole, and `part` and `partNoDots` are for WholePart with and without its flag.
    struct Case {
        double value;
        const char *whole, *cents, *rounded, *part, *partNoDots;
    } cases[] = {
        {1234.5, "1.234", "50", "1234", "1.234", "1234"},
        {0, "0", "00", "0", "0", "0"},
        {2.6, "2", "60", "3", "2", "2"},
        {2.5, "2", "50", "2", "2", "2"},  // half to even
        {3.5, "3", "50", "4", "3", "3"},
        {1234.9, "1.234", "90", "1235", "1.234", "1234"},
        {-20, "-20", "00", "-20", "-20", "-20"},
        {1.005, "1", "01", "1", "1", "1"},  // the amount text rounds half away first
    };
    for (const Case& c : cases) {
        // Names the failing value in the test output, since the same checks run for every case.
        SCOPED_TRACE(c.value);
        const SplitAmountText split = SplitAmount(c.value);
        EXPECT_EQ(split.whole, c.whole);
        EXPECT_EQ(split.cents, c.cents);
        EXPECT_EQ(RoundedWhole(c.value), c.rounded);
        EXPECT_EQ(WholePart(c.value), c.part);
        EXPECT_EQ(WholePart(c.value, true), c.partNoDots);
    }
    // MonthsText prints a whole count bare and any fraction with a comma and two decimals: 6.5
    // becomes "6,50", while 0 still prints "0".
    EXPECT_EQ(MonthsText(12), "12");
    EXPECT_EQ(MonthsText(6.5), "6,50");
    EXPECT_EQ(MonthsText(0), "0");
    // CountText leaves zero and negative counts blank, unlike MonthsText.
    EXPECT_EQ(CountText(0), "");
    EXPECT_EQ(CountText(-3), "");
    EXPECT_EQ(PositiveAmount(-5), "");
    // ReadPrintedAmount reads the printed form back, with dots grouping thousands and a comma
    // before decimals: "1.234,56" reads as 1234.56, and empty text reads as 0.
    EXPECT_EQ(ReadPrintedAmount("1.234,56"), 1234.56);
    EXPECT_EQ(ReadPrintedAmount(""), 0);
}

// A record with code entries in stored order.
E1Record WithCodes(std::initializer_list<std::pair<int, double>> codes) {
    E1Record r;
    // `k` is the slot index, so the codes fill slots 0, 1, 2 and so on in the order given, each
    // code narrowed to int16_t.
    int k = 0;
    for (auto [code, value] : codes) r.SetCode(k++, static_cast<int16_t>(code), value);
    return r;
}

// Finds the page of the form control named by CodeBoxName for `code`, or of its tick box when
// `tick` is set, in the edition's E1 form model; 0 when the form has no such control.
int PageOf(int code, const Edition& e, bool tick = false) {
    const FormControl* c = E1FormModel(e).Find(CodeBoxName(code, tick));
    return c ? c->page : 0;
}

// Builds the empty layout of the sheet for the edition, then fills it from the record; the edition
// defaults to 2019.
report::Layout Filled(E1Sheet sheet, const E1Record& r, const Edition& e = Edition2019()) {
    report::Layout l = BuildE1Layout(sheet, e);
    FillE1Layout(l, sheet, r, e);
    return l;
}

TEST(E1Fill, CodeAmountsBySheetAndPage) {
    const Edition& e = Edition2019();
    const E1Record r = WithCodes({{301, 1234.5}, {302, 0}, {5, 2.6}, {211, 1234.9}, {208, 1234.9}, {201, 2.5}});
    const report::Layout p1 = Filled(E1Sheet::Page1, r);
    EXPECT_EQ(p1.Text("edP301"), "1.234");
    EXPECT_EQ(p1.Text("edFP301"), "50");
    EXPECT_EQ(p1.Text("edP302"), "0");  // a filled zero prints 0 and 00
    EXPECT_EQ(p1.Text("edFP302"), "00");
    // Code 5 has only a whole-amount box: 2.6 rounds to "3", and no cents label is built for it.
    EXPECT_EQ(p1.Text("edP005"), "3");
    EXPECT_FALSE(p1.Has("edFP005"));
    EXPECT_FALSE(p1.Has("edP211")) << "page 3's codes are not on page 1";
    const report::Layout p3 = Filled(E1Sheet::Page3, r);
    EXPECT_EQ(p3.Text("edP211"), "1.234");
    EXPECT_EQ(p3.Text("edP208"), "1234");
    // Asserts that 201 sits on page 2, so the lines below compare the A4 page 2 sheet with the A3
    // side that carries pages 2 and 3.
    ASSERT_EQ(PageOf(201, e), 2);
    // 2.5 prints "2" on both sheets, rounding to even on A4 and truncating on A3, so it cannot
    // tell them apart; 2.6 can: "3" on A4, "2" on A3.
    EXPECT_EQ(Filled(E1Sheet::Page2, r).Text("edP201"), "2");      // rounded whole on A4
    EXPECT_EQ(Filled(E1Sheet::A3Pages23, r).Text("edP201"), "2");  // whole part on the A3 side
    EXPECT_EQ(Filled(E1Sheet::A3Pages23, WithCodes({{201, 2.6}})).Text("edP201"), "2");
    EXPECT_EQ(Filled(E1Sheet::Page2, WithCodes({{201, 2.6}})).Text("edP201"), "3");
    // No label keeps its design caption, and no "0,00" is left.
    for (const report::Layout* l : {&p1, &p3})
        for (const report::Label& label : l->labels) {
            // "kwdikos" is the caption a label carries before it is filled.
            EXPECT_NE(label.text, "kwdikos") << label.name;
            EXPECT_NE(label.text, "0,00") << label.name;
        }
}

TEST(E1Fill, LabelsLieOverTheirBoxes) {
    const Edition& e = Edition2019();
    const FormModel& form = E1FormModel(e);
    for (E1Sheet sheet : {E1Sheet::Page1, E1Sheet::A3Pages41}) {
        const report::Layout l = BuildE1Layout(sheet, e);
        // On A3Pages41, page 1 lies on the right half, so its form boxes are shifted by
        // kA3RightPageX; on the A4 sheet they are not shifted.
        const double dx = sheet == E1Sheet::A3Pages41 ? kA3RightPageX : 0;
        for (const char* name : {"edP301", "edAFM"}) {
            const FormRect box = form.Find(name)->rect;
            const report::Label* label = l.Find(name);
            ASSERT_NE(label, nullptr) << name;
            // The label must fit within its box horizontally and share the box's top edge.
            EXPECT_GE(label->rect.x, box.x + dx);
            EXPECT_LE(label->rect.Right(), box.Right() + dx);
            EXPECT_EQ(label->rect.y, box.y);
        }
        // The cents label sits to the right of the whole-amount label and still inside the code's
        // box.
        const report::Label* cents = l.Find("edFP301");
        EXPECT_LE(cents->rect.Right(), form.Find("edP301")->rect.Right() + dx);
        EXPECT_GE(cents->rect.x, l.Find("edP301")->rect.Right());
    }
}

TEST(E1Fill, CheckBoxesByPageAndSide) {
    const Edition& e = Edition2019();
    // Every tick box of pages 1 and 4 that the form has, ticked and not.
    std::vector<int> page1, page4;
    for (const FormControl* c : E1FormModel(e).ListCodeControls())
        if (c->kind == ControlKind::Check && c->visible)
            (c->page == 1 ? page1 : c->page == 4 ? page4 : page1).push_back(c->code);
    std::erase_if(page1, [&](int code) { return PageOf(code, e, true) != 1; });
    ASSERT_FALSE(page1.empty());
    ASSERT_FALSE(page4.empty());
    // One tick box of each page is enough; each is written as 1 for ticked and 0 for not.
    const int t1 = page1.front(), t4 = page4.front();
    const E1Record r = WithCodes({{t1, 1}, {t4, 1}});
    const E1Record off = WithCodes({{t1, 0}, {t4, 0}});
    EXPECT_EQ(Filled(E1Sheet::Page1, r).Text(CodeBoxName(t1, true)), "X");
    EXPECT_EQ(Filled(E1Sheet::Page1, off).Text(CodeBoxName(t1, true)), "");
    // On page 4, codes 846 to 849 print an X when ticked; the other tick boxes there print "NAI"
    // or "OXI".
    const bool t4Marked = t4 >= 846 && t4 <= 849;
    EXPECT_EQ(Filled(E1Sheet::Page4, r).Text(CodeBoxName(t4, true)), t4Marked ? "X" : "NAI");
    EXPECT_EQ(Filled(E1Sheet::Page4, off).Text(CodeBoxName(t4, true)), t4Marked ? "" : "OXI");
    // The A3 side of pages 4 and 1 writes page 1's ticks as yes/no too.
    EXPECT_EQ(Filled(E1Sheet::A3Pages41, r).Text(CodeBoxName(t1, true)), "NAI");
    EXPECT_EQ(Filled(E1Sheet::A3Pages41, off).Text(CodeBoxName(t1, true)), "OXI");
}

TEST(E1Fill, Page1NamedFieldsAndMarks) {
    // Only the two exemption boxes and the married box are set; the second exemption box stays
    // unticked and so prints empty.
    E1Record r;
    r.SetText("edAFM", "123456783");
    r.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    r.SetBool("cbExairesiF", true);
    r.SetBool("cbMarried", true);
    const report::Layout l = Filled(E1Sheet::Page1, r);
    EXPECT_EQ(l.Text("edAFM"), "123456783");
    EXPECT_EQ(l.Text("edBigName"), "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    EXPECT_EQ(l.Text("cbExairesiF"), "Χ");  // Greek chi
    EXPECT_EQ(l.Text("cbExairesiS"), "");
    EXPECT_EQ(l.Text("cbMarried"), "X");  // Latin X
}

// Car n gets the name "12345678n", the number "ΙΖΑ" followed by 1000+n (car 2 gets the all-digit
// "1234567"), power 10+n, 12 months and year 2010. It also gets code 849+2n worth 1000·n and code
// 850+2n worth 10·n, except car 6, whose second code is -50. For example, car 4 gets 857 = 4000
// and 858 = 40.
E1Record WithCars(int count) {
    E1Record r;
    int k = 0;
    for (int n = 1; n <= count; ++n) {
        r.SetText("edCarName" + std::to_string(n), "12345678" + std::to_string(n));
        r.SetText("edCarNumber" + std::to_string(n), n == 2 ? "1234567" : "ΙΖΑ" + std::to_string(1000 + n));
        r.SetInt("edCarIppoi" + std::to_string(n), 10 + n);
        r.SetInt("edCarMonths" + std::to_string(n), 12);
        r.SetInt("edCarYear" + std::to_string(n), 2010);
        r.SetCode(k++, static_cast<int16_t>(849 + 2 * n), 1000.0 * n);
        r.SetCode(k++, static_cast<int16_t>(850 + 2 * n), n == 6 ? -50.0 : 10.0 * n);
    }
    return r;
}

// Every row the page draws prints its own car, the seventh as the first.
TEST(E1Fill, CarRowsOfPage3) {
    E1Record r = WithCars(7);
    r.SetText("edCarMeiwsi6", "2");
    r.SetBool("cbCarWhich7", true);
    const report::Layout l = Filled(E1Sheet::Page3, r);
    // A car number is split into its letters and its digits: "ΙΖΑ1001" prints as "ΙΖΑ" and "1001",
    // and car 2's "1234567" leaves the letter box empty.
    EXPECT_EQ(l.Text("edCarDigits1"), "ΙΖΑ");
    EXPECT_EQ(l.Text("edCarNbr1"), "1001");
    EXPECT_EQ(l.Text("edCarDigits2"), "");
    EXPECT_EQ(l.Text("edCarNbr2"), "1234567");
    // Rows 4 to 7 carry cars 4 to 7; for example, row 5's code 859 holds 5000 and prints "5.000".
    for (int n = 4; n <= 7; ++n) {
        const std::string row = std::to_string(n);
        EXPECT_EQ(l.Text("edCarName" + row), "12345678" + row);
        EXPECT_EQ(l.Text("edCarIppoi" + row), std::to_string(10 + n));
        EXPECT_EQ(l.Text("edCarYear" + row), "2010");
        EXPECT_EQ(l.Text(CodeBoxName(849 + 2 * n)), std::to_string(n) + ".000");
    }
    EXPECT_EQ(l.Text("edP862"), "-50");  // a negative amount prints as it is
    EXPECT_EQ(l.Text("edCarMeiwsi6"), "2");
    EXPECT_EQ(l.Text("cbCarWhich7"), "X");
    EXPECT_EQ(l.Text("cbCarWhich6"), "");
    for (const report::Label& label : l.labels) EXPECT_EQ(label.text.find("συνημμένη"), std::string::npos);
}

// The free-grant boxes of the secondary residences print in their own
// boxes, not in the lease boxes beside them; 205 is also the second
// residence's postal code, told apart by its value.
TEST(E1Fill, Page3ResidenceSpecialCodes) {
    // Code 205 appears twice: the entry worth 1 ticks cbP205, and the entry worth 11527 fills the
    // postal code box edP205.
    const report::Layout l = Filled(E1Sheet::Page3, WithCodes({{204, 1}, {205, 1}, {205, 11527}}));
    EXPECT_EQ(l.Text("cbP204"), "X");
    EXPECT_EQ(l.Text("cbP205"), "X");
    EXPECT_EQ(l.Text("cbP207"), "");
    EXPECT_EQ(l.Text("cbP209"), "");
    EXPECT_EQ(l.Text("edP205"), "11527");
    // With only the lease box 207 ticked, the free-grant boxes stay empty, and 11527 in 205 still
    // does not tick cbP205.
    const report::Layout leased = Filled(E1Sheet::Page3, WithCodes({{207, 1}, {205, 11527}}));
    EXPECT_EQ(leased.Text("cbP207"), "X");
    EXPECT_EQ(leased.Text("cbP204"), "");
    EXPECT_EQ(leased.Text("cbP205"), "") << "a postal code is no tick";
}

TEST(E1Fill, Page4BankBoxesAndIban) {
    E1Record r;
    r.SetText("edIBAN", "GR160110125000000012300695X");  // 27 characters, the field keeps 26
    r.SetText("edTrapezaCode", "011");
    r.SetText("edTrapezaName", "ΕΘΝΙΚΗ");
    const report::Layout l = Filled(E1Sheet::Page4, r);
    // One character per box, from box 1: the 25th character, '9', lands in edIBAN25, and the
    // layout has no edIBAN26.
    EXPECT_EQ(l.Text("edIBAN1"), "G");
    EXPECT_EQ(l.Text("edIBAN25"), "9");
    EXPECT_FALSE(l.Has("edIBAN26"));
    // The bank code "011" also goes one character per box, so box 1 shows "0" and box 3 shows "1".
    EXPECT_EQ(l.Text("edTrapezaCode1"), "0");
    EXPECT_EQ(l.Text("edTrapezaCode3"), "1");
    EXPECT_EQ(l.Text("edTrapeza1"), "ΕΘΝΙΚΗ");
}

TEST(E1Fill, PlaceFieldsByEdition) {
    E1Record r;
    // Only edPlace2 is set, so any edPlace3 box prints with no place text of its own.
    const std::string place = "ΟΔΟΣ ΑΘΗΝΑΣ 12 ΠΕΡΙΜΕΤΡΙΚΑ ΟΔΟΣ ΕΡΜΟΥ ΚΑΙ ΟΔΟΣ ΑΙΟΛΟΥ 3";  // 58 characters
    r.SetText("edPlace2", place);
    // The 2019 page has a single line, holding the slice of 48 from 0, and no edPlace22. The 2018
    // page adds edPlace22 with the slice from 48 onward, prints "-" in edPlace32, and uses its own
    // picture.
    const report::Layout l19 = Filled(E1Sheet::Page3, r, Edition2019());
    EXPECT_EQ(l19.Text("edPlace21"), Utf8Slice(place, 0, 48));
    EXPECT_FALSE(l19.Has("edPlace22"));
    const report::Layout l18 = Filled(E1Sheet::Page3, r, Edition2018());
    EXPECT_EQ(l18.Text("edPlace21"), Utf8Slice(place, 0, 48));
    EXPECT_EQ(l18.Text("edPlace22"), Utf8Slice(place, 48, 48));
    EXPECT_EQ(l18.Text("edPlace32"), "-");
    EXPECT_EQ(l18.pictures.front().file, "WParams/E1P3Color18.jpg");
}

// Every box a page picture draws prints, on each sheet that carries the
// page, the value typed into that very box: every box of a page gets a
// value of its own in a document, which is saved as the window saves it,
// and what prints over each box (the labels whose middle lies in it) shows
// that value.
TEST(E1Fill, EveryBoxPrintsWhatWasTypedIntoIt) {
    for (const Edition* e : {&Edition2019(), &Edition2018()}) {
        const FormModel& form = E1FormModel(*e);
        for (int page = 1; page <= 4; ++page) {
            SCOPED_TRACE(std::to_string(e->year) + " page " + std::to_string(page));
            E1Document doc(form);
            std::map<const FormControl*, std::string> expected;  // what prints over the box, at its start
            int n = 0;
            for (const FormControl* c : form.ControlsOfPage(page)) {
                if (!c->visible || c->kind == ControlKind::Button || c->kind == ControlKind::Picture) continue;
                const size_t i = static_cast<size_t>(doc.IndexOf(c->name));
                // Values run from 100 to 249: n = 1 gives 101, n = 149 gives 249, n = 150 gives
                // 100 and n = 151 gives 101 again.
                const int unique = 100 + (++n % 150);  // fits a byte field too
                switch (c->kind) {
                    case ControlKind::Real:
                        // A real gets .25 added, but only its whole part is expected at the start
                        // of what prints, since the check below compares a prefix.
                        doc.SetNumber(i, unique + 0.25);
                        expected[c] = std::to_string(unique);
                        break;
                    case ControlKind::Int:
                        doc.SetNumber(i, unique);
                        expected[c] = std::to_string(unique);
                        break;
                    case ControlKind::Check:
                        doc.SetChecked(i, true);
                        expected[c] = "";
                        break;
                    default: {
                        // AFM boxes get "999" followed by the value and other text boxes get "Τ"
                        // followed by it; a one-character box gets the last digit only. The
                        // expected text is read back from the document, so it is whatever SetText
                        // kept.
                        std::string text = (c->kind == ControlKind::AFM ? "999" : "Τ") + std::to_string(unique);
                        if (c->maxLength == 1) text = std::to_string(unique % 10);
                        doc.SetText(i, text);
                        expected[c] = doc.Value(i).text;
                    }
                }
            }
            E1Record record;
            // The record must save without error and without too many code entries, or the sheets
            // below would not hold every box's value.
            const RecordOutcome saved = DocumentToRecord(doc, record);
            ASSERT_TRUE(saved.ok) << saved.error;
            ASSERT_FALSE(saved.tooManyCodes);
            // The registration number is the record's own; the window only shows it.
            if (const FormControl* reg = form.Find("edAACode"); expected.count(reg))
                record.SetInt("edAACode", std::stoi(expected[reg]));
            // Each page is checked on its own A4 sheet and on the A3 sheet that carries it: pages
            // 1 and 4 on A3Pages41, pages 2 and 3 on A3Pages23.
            const E1Sheet a3 = page == 1 || page == 4 ? E1Sheet::A3Pages41 : E1Sheet::A3Pages23;
            for (E1Sheet sheet : {static_cast<E1Sheet>(page), a3}) {
                const std::vector<int> pages = E1SheetPages(sheet);
                // On an A3 sheet the page listed first lies at x 0 and the other is shifted by
                // kA3RightPageX; label middles are shifted back before they are compared with form
                // boxes.
                const double dx = pages.front() == page ? 0 : kA3RightPageX;
                const report::Layout l = Filled(sheet, record, *e);
                for (const auto& [c, value] : expected) {
                    std::vector<const report::Label*> over;
                    for (const report::Label& label : l.labels) {
                        // A label counts as over the box when its middle lies strictly inside the
                        // box rectangle.
                        const double mx = label.rect.x + label.rect.w / 2 - dx, my = label.rect.y + label.rect.h / 2;
                        if (mx > c->rect.x && mx < c->rect.Right() && my > c->rect.y && my < c->rect.Bottom())
                            over.push_back(&label);
                    }
                    // Reads the labels top to bottom, then left to right, so boxes split into
                    // parts (whole and cents, or one box per character) join in reading order.
                    std::sort(over.begin(), over.end(), [](auto* a, auto* b) {
                        return a->rect.y != b->rect.y ? a->rect.y < b->rect.y : a->rect.x < b->rect.x;
                    });
                    std::string shown;
                    for (const report::Label* label : over) shown += label->text;
                    // Numeric boxes drop their dots and commas, so grouping and the decimal comma
                    // do not get in the way of the prefix check.
                    std::erase_if(shown, [&](char ch) { return c->IsNumeric() && (ch == '.' || ch == ','); });
                    const std::string where = c->name + " on " + E1SheetLayoutName(sheet);
                    // A ticked box may print a Latin X, "NAI" or a Greek chi, depending on the box
                    // and the sheet.
                    if (c->kind == ControlKind::Check) {
                        EXPECT_TRUE(shown == "X" || shown == "NAI" || shown == "Χ") << where << ": '" << shown << "'";
                    } else {
                        EXPECT_EQ(shown.substr(0, value.size()), value) << where << ": '" << shown << "'";
                    }
                }
            }
        }
    }
}

TEST(E1Layouts, PaperPicturesAndTitles) {
    const Edition& e = Edition2019();
    // The A3 side is landscape and carries page 4's picture on the left and page 1's on the right,
    // under a title marked "(A3)".
    const report::Layout a3 = BuildE1Layout(E1Sheet::A3Pages41, e);
    EXPECT_EQ(a3.paper, report::Paper::A3Landscape);
    ASSERT_EQ(a3.pictures.size(), 2u);
    EXPECT_EQ(a3.pictures[0].file, "WParams/E1P4Color19.jpg");
    EXPECT_EQ(a3.pictures[1].file, "WParams/E1P1Color19.jpg");
    EXPECT_EQ(a3.title, "E1 Σελ.1 (A3)");
    EXPECT_EQ(BuildE1Layout(E1Sheet::Page2, e).title, "E1 Σελ.2");
    EXPECT_EQ(E1SheetLayoutName(E1Sheet::A3Pages23), "TfiE1_23_Prn");
}

// ---- E2 ----

TEST(E2Fill, RowsTotalsNumberingAndZeroPass) {
    const Edition& e = Edition2019();
    E2Record r;
    // The place "0" prints, but the topos "0" prints empty; use id 1 prints as "Οικία".
    r.SetText("edTopos1", "0");
    r.SetText("edPlace1", "0");
    r.SetInt("edXrisiID1", 1);
    r.SetReal("edMonths1", 12);
    r.SetReal("edMonths2", 6.5);
    r.SetReal("edKat1", 1000);
    r.SetReal("edKat2", 234.5);
    r.SetReal("edTotal1", 5);
    report::Layout l = BuildE2Layout(1, e);
    // With 0 the sixteen rows are numbered 1 to 16; with 17, below, they are numbered 17 to 32.
    NumberE2Rows(l, 0);
    FillE2Layout(l, 1, r);
    EXPECT_EQ(l.Text("qrNbr1"), "1");
    EXPECT_EQ(l.Text("qrNbr16"), "16");
    EXPECT_EQ(l.Text("edMonths1"), "12");
    EXPECT_EQ(l.Text("edMonths2"), "6,50");
    EXPECT_EQ(l.Text("edMonths3"), "");  // an empty row prints nothing
    EXPECT_EQ(l.Text("edKat3"), "");
    EXPECT_EQ(l.Text("edInUse1"), "Οικία");
    EXPECT_EQ(l.Text("edPlace1"), "0");  // a ground floor stays
    EXPECT_EQ(l.Text("edTopos1"), "");
    // The computed total sums the rows, 1000 + 234.5 = 1234.5, and ignores edTotal1; once
    // sbCalcOff is 1, the typed 5 prints as "5,00".
    EXPECT_EQ(l.Text("edKatTotal"), "1.234,50");
    r.SetInt("sbCalcOff", 1);  // totals typed by hand
    report::Layout byHand = BuildE2Layout(1, e);
    NumberE2Rows(byHand, 17);
    FillE2Layout(byHand, 1, r);
    EXPECT_EQ(byHand.Text("edKatTotal"), "5,00");
    EXPECT_EQ(byHand.Text("qrNbr1"), "17");
    EXPECT_EQ(byHand.Text("qrNbr16"), "32");
    // Page 1 is laid out in tenths of a millimetre, page 2 in millimetres.
    EXPECT_EQ(byHand.unit, report::Unit::TenthMillimetre);
}

TEST(E2Fill, Page2Tables) {
    E2Record r;
    r.SetText("edParoxesDEH17", "123456789");
    r.SetText("edPin2SName1", "ΣΥΝΙΔΙΟΚΤΗΤΗΣ");
    r.SetReal("edPin2Misto1", 300);
    // Use id 4 in row 26 shows up as "Οικόπεδο" in the first row of the third table.
    r.SetInt("edXrisiID26", 4);
    r.SetText("edPin3Title1", "ΑΓΟΡΑ");
    report::Layout l = BuildE2Layout(2, Edition2019());
    FillE2Layout(l, 2, r);
    EXPECT_EQ(l.Text("edParoxesDEH17"), "123456789");
    EXPECT_EQ(l.Text("edPin2SName1"), "ΣΥΝΙΔΙΟΚΤΗΤΗΣ");
    EXPECT_EQ(l.Text("edPin2Misto1"), "300,00");
    EXPECT_EQ(l.Text("edPin2Misto2"), "");
    EXPECT_EQ(l.Text("edPin3InUse1"), "Οικόπεδο");
    EXPECT_EQ(l.Text("edPin3Title1"), "ΑΓΟΡΑ");
    // Both tables number their rows (Α/Α), as the window does.
    EXPECT_EQ(l.Text("qrPin2Nbr1"), "1");
    EXPECT_EQ(l.Text("qrPin2Nbr9"), "9");
    EXPECT_EQ(l.Text("qrPin3Nbr4"), "4");
    EXPECT_EQ(l.unit, report::Unit::Millimetre);
}

// ---- cars attachment ----

TEST(CarsFill, CarsFourToSevenAndTotals) {
    // Four cars, of which the sheet shows only car 4: the name in row 4 and a first total of 4000.
    // The fifth row stays empty.
    const report::Layout empty = [] {
        report::Layout l = BuildCarsLayout();
        FillCarsLayout(l, WithCars(4));
        return l;
    }();
    EXPECT_EQ(empty.Text("QRLabel1"), kCarsTitle);
    EXPECT_EQ(empty.Text("edCarName4"), "123456784");
    EXPECT_EQ(empty.Text("edCarName5"), "");
    EXPECT_EQ(empty.Text("edTotalF"), "4.000,00") << "car 4 alone; cars 1 to 3 are not counted";
    E1Record seven = WithCars(7);
    seven.SetText("edAFM", "123456783");
    seven.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    seven.SetText("edName", "ΝΙΚΟΣ");
    // For seven cars, the first total is 4000 + 5000 + 6000 + 7000 = 22000, and the second is 40 +
    // 50 - 50 + 70 = 110.
    report::Layout l = BuildCarsLayout();
    FillCarsLayout(l, seven);
    // The sheet says whose cars these are, and its column holds the capacity.
    EXPECT_EQ(l.Text("edAFM"), "123456783");
    // Surname and first name are joined by one space in a single box.
    EXPECT_EQ(l.Text("edBigName"), "ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ");
    EXPECT_EQ(l.Text("edCarIppoi7"), "17");
    EXPECT_EQ(std::string(CarsColumns()[3].head), "Κυβικά εκατοστά");
    EXPECT_EQ(l.Text("edP857"), "4.000,00");
    EXPECT_EQ(l.Text("edP863"), "7.000,00");
    EXPECT_EQ(l.Text("edTotalF"), "22.000,00");
    EXPECT_EQ(l.Text("edP862"), "-50,00");
    EXPECT_EQ(l.Text("edTotalS"), "110,00");
    EXPECT_EQ(l.Text("QRLabel2"), "ΣΥΝΟΛΟ");
    // With no cars at all, both totals stay empty rather than printing zero.
    report::Layout none = BuildCarsLayout();
    FillCarsLayout(none, E1Record());
    EXPECT_EQ(none.Text("edTotalF"), "");
    EXPECT_EQ(none.Text("edTotalS"), "");
}

}  // namespace
}  // namespace kestrana
