// The print settings: page boxes, the plan of a run, margins, Font.txt and
// where a layout lands on paper.
#include <gtest/gtest.h>

#include "editions/edition.h"
#include "printing/layout_font.h"
#include "printing/print_settings.h"
#include "records/e1_record.h"
#include "records/e2_record.h"

namespace kestrana {
namespace {

// Collects the captions of the visible page boxes in their stored order, so a case can compare
// what the window would show without looking at ticks or enabled state.
std::vector<std::string> Visible(const PrnSettings& s) {
    std::vector<std::string> out;
    for (const PageBox& b : s.pages)
        if (b.visible) out.push_back(b.caption);
    return out;
}

// Each case starts from fresh settings, sets paper and duplex, and reruns the box rules. Duplex on
// A4 pairs the four form pages into two boxes, while duplex on A3 or on E2 merges them into one
// box. Single-sided A3 shows two boxes, each carrying two form pages. In every case here the flip
// binding box is visible exactly when duplex is on.
TEST(PrnSettings, PageBoxRules) {
    struct Case {
        PrintKind kind;
        PaperType paper;
        bool duplex;
        std::vector<std::string> boxes;
        bool flipVisible;
    } cases[] = {
        {PrintKind::E1, PaperType::A4, true, {"1η και 2η Σελίδα του Εντύπου", "3η και 4η Σελίδα του Εντύπου"}, true},
        {PrintKind::E1, PaperType::A3, true, {"Ολες οι σελίδες του Εντύπου"}, true},
        {PrintKind::E2, PaperType::A4, true, {"Ολες οι σελίδες του Εντύπου"}, true},
        {PrintKind::E1,
         PaperType::A3,
         false,
         {"1η Σελίδα ( 4η και 1η του Εντύπου)", "2η Σελίδα ( 2η και 3η του Εντύπου)"},
         false},
        {PrintKind::E1, PaperType::A4, false, {"1η Σελίδα", "2η Σελίδα", "3η Σελίδα", "4η Σελίδα"}, false},
        {PrintKind::E2, PaperType::A4, false, {"1η Σελίδα", "2η Σελίδα", "3η Σελίδα", "4η Σελίδα"}, false},
    };
    // Paper and duplex are set before ApplyPageBoxRules, because the captions and visibility
    // checked next are derived from those two fields.
    for (const Case& c : cases) {
        PrnSettings s = InitialPrnSettings(c.kind);
        s.paper = c.paper;
        s.duplex = c.duplex;
        ApplyPageBoxRules(s);
        EXPECT_EQ(Visible(s), c.boxes);
        EXPECT_EQ(s.flipBindingVisible, c.flipVisible);
    }
    // Fresh E2 settings, with no rules rerun: the third box starts disabled, the paper choice is
    // locked, the E2-only fields are shown and the colour choice is hidden.
    const PrnSettings e2 = InitialPrnSettings(PrintKind::E2);
    EXPECT_FALSE(e2.pages[2].enabled);
    EXPECT_FALSE(e2.paperEnabled);
    EXPECT_TRUE(e2.e2FieldsVisible);
    EXPECT_FALSE(e2.colourVisible);
}

// The first box keeps its tick when A3 switches to duplex and that box becomes the single
// all-pages box. It keeps it again when duplex is switched back off. The second box was ticked
// before duplex hid it, and it comes back unticked.
TEST(PrnSettings, DuplexOnA3KeepsTheFirstTick) {
    PrnSettings s = InitialPrnSettings(PrintKind::E1);
    s.paper = PaperType::A3;
    ApplyPageBoxRules(s);
    s.pages[0].ticked = s.pages[1].ticked = true;
    s.duplex = true;
    ApplyPageBoxRules(s);
    EXPECT_TRUE(s.pages[0].ticked);
    EXPECT_EQ(s.pages[0].caption, "Ολες οι σελίδες του Εντύπου");
    s.duplex = false;
    ApplyPageBoxRules(s);
    EXPECT_TRUE(s.pages[0].ticked);
    EXPECT_TRUE(s.pages[1].visible);
    EXPECT_FALSE(s.pages[1].ticked);
}

// With nothing ticked the check gives NoPages, and one ticked A4 page gives Run. Once duplex is on
// and its boxes are rebuilt, a ticked box gives Duplex instead of Run.
TEST(PrnSettings, PdfRunChecks) {
    PrnSettings s = InitialPrnSettings(PrintKind::E1);
    EXPECT_EQ(CheckPdfRun(s), PdfRunCheck::NoPages);
    s.pages[1].ticked = true;
    EXPECT_EQ(CheckPdfRun(s), PdfRunCheck::Run);
    s.duplex = true;
    ApplyPageBoxRules(s);
    s.pages[0].ticked = true;
    EXPECT_EQ(CheckPdfRun(s), PdfRunCheck::Duplex);
    // The PDF file name depends only on the print kind, not on paper, duplex or the pages ticked.
    EXPECT_EQ(DeclarationPdfName(PrintKind::E1), "KestraE1.Pdf");
    EXPECT_EQ(DeclarationPdfName(PrintKind::E2), "KestraE2.Pdf");
}

// Flattens a plan into one vector of layout ids per print step, so a whole plan compares in a
// single expectation.
std::vector<std::vector<int>> Ids(const std::vector<PrintStep>& steps) {
    std::vector<std::vector<int>> out;
    for (const PrintStep& s : steps) {
        out.emplace_back();
        for (const PlannedLayout& l : s.layouts) out.back().push_back(l.id);
    }
    return out;
}

// Ids 1 to 4 are the A4 form pages and 5 and 6 are the A3 sides. Boxes 3 and 0 are ticked in that
// order, yet the plan is page 1 then page 4, so the plan follows page order and not tick order.
// Single-sided steps are not composite.
TEST(PrnSettings, PlansInPageOrder) {
    using V = std::vector<std::vector<int>>;
    PrnSettings a4 = InitialPrnSettings(PrintKind::E1);
    a4.pages[3].ticked = a4.pages[0].ticked = true;
    EXPECT_EQ(Ids(PlanPrint(a4)), (V{{1}, {4}}));
    EXPECT_FALSE(PlanPrint(a4)[0].composite);

    // Duplex A4 with both pair boxes ticked plans two jobs of two layouts each. Each job is
    // composite and bound on the long edge. Setting flipBinding leaves the binding unchanged on
    // A4.
    PrnSettings duplex = a4;
    duplex.duplex = true;
    ApplyPageBoxRules(duplex);
    duplex.pages[0].ticked = duplex.pages[1].ticked = true;
    const auto jobs = PlanPrint(duplex);
    EXPECT_EQ(Ids(jobs), (V{{1, 2}, {3, 4}})) << "two separate jobs";
    EXPECT_TRUE(jobs[0].composite);
    EXPECT_EQ(jobs[0].binding, report::Binding::LongEdge);
    duplex.flipBinding = true;
    EXPECT_EQ(PlanPrint(duplex)[0].binding, report::Binding::LongEdge) << "the flip box has no effect on A4";

    // Duplex A3 shows one box, and ticking it plans one job holding both sides. That job is bound
    // on the short edge by default and on the long edge once flipBinding is set.
    PrnSettings a3 = InitialPrnSettings(PrintKind::E1);
    a3.paper = PaperType::A3;
    a3.duplex = true;
    ApplyPageBoxRules(a3);
    a3.pages[0].ticked = true;
    EXPECT_EQ(Ids(PlanPrint(a3)), (V{{5, 6}}));  // pages 4|1, then 2|3
    EXPECT_EQ(PlanPrint(a3)[0].binding, report::Binding::ShortEdge);
    a3.flipBinding = true;
    EXPECT_EQ(PlanPrint(a3)[0].binding, report::Binding::LongEdge);

    // Single-sided E2 with box 1 ticked prints only layout 2. In duplex its one box plans layouts
    // 1 and 2 as a single landscape job.
    PrnSettings e2 = InitialPrnSettings(PrintKind::E2);
    e2.pages[1].ticked = true;
    EXPECT_EQ(Ids(PlanPrint(e2)), (V{{2}}));
    e2.duplex = true;
    ApplyPageBoxRules(e2);
    e2.pages[0].ticked = true;
    EXPECT_EQ(Ids(PlanPrint(e2)), (V{{1, 2}}));
    EXPECT_TRUE(PlanPrint(e2)[0].landscape);

    // With no box ticked the plan is an empty vector, not a step without layouts.
    PrnSettings none = InitialPrnSettings(PrintKind::E1);
    EXPECT_TRUE(PlanPrint(none).empty());
}

// The form's pages asked for (kestrana-calc print --pages) become the page
// boxes that carry them, and so the layouts of the plan.
TEST(PrnSettings, FormPagesTickTheBoxesThatCarryThem) {
    using V = std::vector<std::vector<int>>;
    // `pages` lists the form pages asked for and `plan` the layout ids expected afterwards.
    // TickFormPages must return true exactly when that plan is non-empty. No pages on E1 A4 ticks
    // every box, and pages 3 and 1 still plan 1 before 3. Duplex A4 page 3 ticks the 3-4 box. On
    // A3, page 1 picks side 5 and page 3 picks side 6, while in duplex any page picks the single
    // two-sided box. E2 pages 3 and 4 tick nothing, so the call returns false.
    struct Case {
        PrintKind kind;
        PaperType paper;
        bool duplex;
        std::vector<int> pages;
        V plan;  // empty: nothing to print
    } cases[] = {
        {PrintKind::E1, PaperType::A4, false, {}, {{1}, {2}, {3}, {4}}},
        {PrintKind::E1, PaperType::A4, false, {3, 1}, {{1}, {3}}},
        {PrintKind::E1, PaperType::A4, true, {3}, {{3, 4}}},
        {PrintKind::E1, PaperType::A3, false, {1}, {{5}}},  // the side with pages 4 and 1
        {PrintKind::E1, PaperType::A3, false, {3}, {{6}}},
        {PrintKind::E1, PaperType::A3, true, {2}, {{5, 6}}},
        {PrintKind::E2, PaperType::A4, false, {2, 3}, {{2}}},
        {PrintKind::E2, PaperType::A4, true, {}, {{1, 2}}},
        {PrintKind::E2, PaperType::A4, false, {3, 4}, {}},
    };
    // ApplyPageBoxRules runs before TickFormPages so the asked pages map onto the boxes that the
    // current paper and duplex show.
    for (const Case& c : cases) {
        PrnSettings s = InitialPrnSettings(c.kind);
        s.paper = c.paper;
        s.duplex = c.duplex;
        ApplyPageBoxRules(s);
        EXPECT_EQ(TickFormPages(s, c.pages), !c.plan.empty());
        EXPECT_EQ(Ids(PlanPrint(s)), c.plan) << int(c.kind) << " paper " << int(c.paper) << " duplex " << c.duplex;
    }
}

TEST(PrnSettings, MarginsOfPreparedLayouts) {
    E1Record e1;
    E2Record e2;
    PrepareInput in;
    // The inputs are empty records, a font, a copy count and a picture finder that returns an
    // empty path for every name, so every picture counts as missing.
    in.edition = &Edition2019();
    in.e1 = &e1;
    in.e2 = &e2;
    in.font = "DejaVu Serif";
    in.copies = 3;
    in.findPicture = [](const std::string&) { return std::string(); };
    PrnSettings s = InitialPrnSettings(PrintKind::E2);
    // The loop below checks that these two margin fields move the page in millimetres. The first
    // number, 17, is what page 1 shows in its qrNbr1 field.
    s.moreMargin = 2;
    s.moreMarginLeft = 1;
    s.e2FirstNumber = 17;

    // Page 2 printed alone gets margins {7,5,6,5}, three copies and the chosen font on its labels.
    // It reports no missing picture even though the finder finds nothing.
    const PreparedLayout page2 = PrepareLayout({PrintKind::E2, 2}, true, s, in);
    EXPECT_EQ(page2.layout.margins, (report::Margins{7, 5, 6, 5}));
    EXPECT_EQ(page2.layout.copies, 3);
    EXPECT_EQ(page2.layout.labels.front().family, "DejaVu Serif");
    EXPECT_FALSE(page2.missingPicture) << "only the E1 A4 pages tell";
    const PreparedLayout page1 = PrepareLayout({PrintKind::E2, 1}, false, s, in);
    EXPECT_EQ(page1.layout.margins, (report::Margins{55, 45, 50, 40}));  // tenths, moved not resized
    // e2FirstNumber reaches page 1 as plain text.
    EXPECT_EQ(page1.layout.Text("qrNbr1"), "17");

    // The boxes count millimetres on both pages, whatever unit the page keeps
    // its margins in: 2 mm down and 1 mm right, alone or double-sided.
    for (int page : {1, 2})
        for (bool alone : {false, true}) {
            // Each pass prepares the same page once with default settings and once with the extra
            // margins, then compares where PlaceBand puts the band. Placement offsets are 96 dpi
            // pixels, so times 25.4/96 gives millimetres: a 2 mm rise in the top margin should
            // move dy by about 7.56 pixels.
            const PrnSettings plainSettings = InitialPrnSettings(PrintKind::E2);
            const report::Layout plain = PrepareLayout({PrintKind::E2, page}, alone, plainSettings, in).layout;
            const report::Layout more = PrepareLayout({PrintKind::E2, page}, alone, s, in).layout;
            const report::Placement a = report::PlaceBand(plain), b = report::PlaceBand(more);
            const double mm = 25.4 / 96;
            SCOPED_TRACE(testing::Message() << "page " << page << (alone ? " alone" : " double-sided"));
            EXPECT_NEAR((b.dy - a.dy) * mm, 2.0, 0.2);
            EXPECT_NEAR((b.dx - a.dx) * mm, 1.0, 0.2);
        }

    // Printed alone, both pages stand 5 mm inside the paper: page 1 is not
    // drawn up and left of it because it keeps its margins in tenths.
    const PrnSettings plain = InitialPrnSettings(PrintKind::E2);
    // With default settings, pages 1 and 2 printed alone must land at the same offset and scale.
    // Positive dx and dy mean the band starts inside the paper, not above or left of it.
    const report::Placement alone1 = report::PlaceBand(PrepareLayout({PrintKind::E2, 1}, true, plain, in).layout);
    const report::Placement alone2 = report::PlaceBand(PrepareLayout({PrintKind::E2, 2}, true, plain, in).layout);
    EXPECT_NEAR(alone1.dx, alone2.dx, 1e-9);
    EXPECT_NEAR(alone1.dy, alone2.dy, 1e-9);
    EXPECT_NEAR(alone1.scale, alone2.scale, 1e-9);
    EXPECT_GT(alone1.dx, 0);
    EXPECT_GT(alone1.dy, 0);

    // E1 page 3 printed alone, with a finder that finds nothing, reports the missing picture,
    // keeps an empty picture path and gets margins {10,10,8,8}.
    const PreparedLayout e1Page = PrepareLayout({PrintKind::E1, 3}, true, InitialPrnSettings(PrintKind::E1), in);
    EXPECT_TRUE(e1Page.missingPicture);
    EXPECT_EQ(e1Page.layout.margins, (report::Margins{10, 10, 8, 8}));
    EXPECT_EQ(e1Page.layout.pictures.front().file, "");
    // Layout 5 is an A3 side; it gets the same empty finder but reports nothing.
    const PreparedLayout a3 = PrepareLayout({PrintKind::E1, 5}, true, InitialPrnSettings(PrintKind::E1), in);
    EXPECT_FALSE(a3.missingPicture) << "an A3 side skips a missing picture silently";
}

// A band whose design margins equal its margins is placed one to one: scale 1 and dy 0. Raising
// top and bottom to 10 mm shrinks the band so its top lands on the new top margin and its bottom
// on the new bottom one. Here 1123 is the A4 height in 96 dpi pixels (297 × 96 / 25.4 ≈ 1122.5).
TEST(Placement, BandStaysOnPaper) {
    report::Layout l;
    l.paper = report::Paper::A4Portrait;
    l.designMargins = l.margins = report::Margins{3.5, 6.5, 8, 8};
    EXPECT_DOUBLE_EQ(report::PlaceBand(l).scale, 1);
    EXPECT_NEAR(report::PlaceBand(l).dy, 0, 1e-9);
    l.margins.top = l.margins.bottom = 10;  // printed alone
    const report::Placement p = report::PlaceBand(l);
    EXPECT_LT(p.scale, 1);
    const double mm = 96 / 25.4;
    // Worked check: the 3.5 mm design top is about 13.2 pixels, and once scaled and shifted by dy
    // it must sit at 10 mm, about 37.8 pixels.
    EXPECT_NEAR(p.dy + 3.5 * mm * p.scale, 10 * mm, 1e-9) << "the band starts at the new top margin";
    EXPECT_NEAR(p.dy + (1123 - 6.5 * mm) * p.scale, 1123 - 10 * mm, 0.1) << "and ends at the new bottom one";
}

// Only the first line of the font file counts, trimmed of spaces. A missing file, an empty file, a
// blank first line or a NUL byte falls back to Arial. Leading byte order marks are dropped, even
// when there are two of them.
TEST(LayoutFont, FirstLineOfTheFile) {
    struct Case {
        std::optional<std::string> bytes;
        const char* family;
    } cases[] = {
        {std::nullopt, "Arial"},
        {std::string(""), "Arial"},
        {std::string("\r\nTimes"), "Arial"},
        {std::string("Liberation Serif\r\nsecond line"), "Liberation Serif"},
        {std::string("  DejaVu Sans  \n"), "DejaVu Sans"},
        {std::string("\xC1\xF1\xE9\xE1\xEB"), "Αριαλ"},  // Windows-1253
        {std::string("\xEF\xBB\xBF"
                     "Courier"),
         "Courier"},
        {std::string("\xEF\xBB\xBF\xEF\xBB\xBF"
                     "Courier"),
         "Courier"},  // a mark added twice
        {std::string("A\0B", 3), "Arial"},
    };
    // The optional string becomes an optional string_view, so nullopt stands for a file that is
    // not there rather than an empty one.
    for (const Case& c : cases)
        EXPECT_EQ(LayoutFontFromBytes(c.bytes ? std::optional<std::string_view>(*c.bytes) : std::nullopt), c.family);
    // Writing uses the same single-byte encoding the reader accepts, with a CRLF ending. Reading
    // those bytes back gives the family unchanged.
    EXPECT_EQ(LayoutFontFileBytes("Αριαλ"), "\xC1\xF1\xE9\xE1\xEB\r\n");
    EXPECT_EQ(LayoutFontFromBytes(LayoutFontFileBytes("Liberation Sans")), "Liberation Sans");
}

}  // namespace
}  // namespace kestrana
