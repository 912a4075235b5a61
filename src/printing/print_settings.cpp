/*
 * Holds the logic of the print settings window as plain data. InitialPrnSettings sets up the four
 * page boxes for a kind, and ApplyPageBoxRules recaptions, shows and hides them whenever paper or
 * duplex changes. TickFormPages ticks the boxes that carry requested form pages, and PlanPrint
 * turns the visible ticked boxes into ordered production steps. PrepareLayout then builds,
 * numbers, fills and sets margins for each planned layout. Box i must mean the same form pages in
 * the rules, the ticking and the plan, and the rules must run before ticking because ticking skips
 * hidden boxes.
 */
#include "printing/print_settings.h"

#include <algorithm>

#include "printing/e2_print.h"
#include "records/e1_record.h"
#include "records/e2_record.h"

namespace kestrana {

std::string PaperText(report::Paper paper) {
    switch (paper) {
        case report::Paper::A4Portrait: return "Α4 κατακόρυφο";
        case report::Paper::A4Landscape: return "Α4 οριζόντιο";
        case report::Paper::A3Landscape: return "Α3 οριζόντιο";
    }
    // Reached only for a value outside the three enumerators.
    return "Α4 κατακόρυφο";
}

std::string PrinterPaperMessage(const std::string& printer, report::Paper paper) {
    const std::string who = printer.empty() ? "Ο εκτυπωτής" : "Ο εκτυπωτής \"" + printer + "\"";
    // Only an A3 page gets the advice to print on A4 instead.
    const std::string advice = paper == report::Paper::A3Landscape
                                   ? "Επιλέξτε άλλον εκτυπωτή ή την εκτύπωση σε χαρτί Α4."
                                   : "Επιλέξτε άλλον εκτυπωτή.";
    return who + " δεν τυπώνει σε χαρτί " + PaperText(paper) + ". Δεν εκτυπώθηκε καμία σελίδα. " + advice;
}

// Both 0 and 5 are accepted. NaN fails both comparisons and is rejected.
bool MarginIncreaseInRange(double mm) { return mm >= 0 && mm <= kMarginIncreaseMaxMm; }

std::string DeclarationPdfName(PrintKind kind) { return kind == PrintKind::E2 ? "KestraE2.Pdf" : "KestraE1.Pdf"; }

// A tick on a hidden box does not count.
bool PrnSettings::AnyPageTicked() const {
    for (const PageBox& p : pages)
        if (p.visible && p.ticked) return true;
    return false;
}

PrnSettings InitialPrnSettings(PrintKind kind) {
    PrnSettings s;
    s.kind = kind;
    const char* captions[] = {"1η Σελίδα", "2η Σελίδα", "3η Σελίδα", "4η Σελίδα"};
    for (int i = 0; i < 4; ++i) s.pages[i].caption = captions[i];
    // E2 has two pages, so boxes 3 and 4 are disabled, the paper is fixed at A4 and the colour
    // choice is hidden.
    if (kind == PrintKind::E2) {
        s.pages[2].enabled = s.pages[3].enabled = false;
        s.paperEnabled = false;
        s.paper = PaperType::A4;
        s.e2FieldsVisible = true;
        s.colourVisible = false;
    }
    return s;
}

void ApplyPageBoxRules(PrnSettings& s) {
    auto hide = [](PageBox& b) {
        b.ticked = false;
        b.visible = false;
    };
    const bool a3 = s.paper == PaperType::A3;
    if (s.duplex) {
        // Double-sided A4 E1 prints two sheets of two pages each. A3 or any E2 prints the whole
        // form as one job in box 0.
        if (!a3 && s.kind == PrintKind::E1) {
            s.pages[0].caption = "1η και 2η Σελίδα του Εντύπου";
            s.pages[1].caption = "3η και 4η Σελίδα του Εντύπου";
            s.pages[1].visible = true;
        } else {
            s.pages[0].caption = "Ολες οι σελίδες του Εντύπου";
            hide(s.pages[1]);
        }
        // Double-sided printing never uses boxes 3 and 4.
        hide(s.pages[2]);
        hide(s.pages[3]);
        s.flipBindingVisible = true;
    } else {
        // Single-sided A3 prints two sides, form pages 4+1 and 2+3.
        if (a3) {
            s.pages[0].caption = "1η Σελίδα ( 4η και 1η του Εντύπου)";
            s.pages[1].caption = "2η Σελίδα ( 2η και 3η του Εντύπου)";
            hide(s.pages[2]);
            hide(s.pages[3]);
        } else {
            s.pages[0].caption = "1η Σελίδα";
            s.pages[1].caption = "2η Σελίδα";
            // For E2 boxes 3 and 4 become visible but stay disabled from InitialPrnSettings, so
            // they can never be ticked.
            s.pages[2].visible = s.pages[3].visible = true;
        }
        s.pages[1].visible = true;
        // The flip choice only affects double-sided steps, so it is cleared and hidden here.
        s.flipBinding = false;
        s.flipBindingVisible = false;
    }
    s.pages[0].visible = true;
}

bool TickFormPages(PrnSettings& s, const std::vector<int>& pages) {
    // E2 paper is always A4, so only E1 can be A3.
    const bool a3 = s.kind == PrintKind::E1 && s.paper == PaperType::A3;
    using Boxes = std::vector<std::vector<int>>;  // the form's pages on each box
    Boxes carried;
    // Lists the form pages on each box in the order the rules above use. For example, single-sided
    // A3 E1 with pages {1} ticks box 0, which carries {4, 1}, and nothing else.
    if (s.kind == PrintKind::E2) carried = s.duplex ? Boxes{{1, 2}} : Boxes{{1}, {2}};
    else if (s.duplex) carried = a3 ? Boxes{{1, 2, 3, 4}} : Boxes{{1, 2}, {3, 4}};
    else carried = a3 ? Boxes{{4, 1}, {2, 3}} : Boxes{{1}, {2}, {3}, {4}};
    bool any = false;
    for (size_t box = 0; box < s.pages.size(); ++box) {
        PageBox& b = s.pages[box];
        // Every box is unticked first, so ticks from an earlier state never survive, including on
        // hidden or unused boxes.
        b.ticked = false;
        if (box >= carried.size() || !b.visible || !b.enabled) continue;
        for (int page : carried[box])
            if (pages.empty() || std::find(pages.begin(), pages.end(), page) != pages.end()) b.ticked = true;
        any = any || b.ticked;
    }
    return any;
}

PdfRunCheck CheckPdfRun(const PrnSettings& s) {
    // PDF export runs only single-sided with a page ticked. No pages is checked before duplex, so
    // a duplex run with nothing ticked reports NoPages.
    if (s.AnyPageTicked() && !s.duplex) return PdfRunCheck::Run;
    if (!s.AnyPageTicked()) return PdfRunCheck::NoPages;
    return PdfRunCheck::Duplex;
}

std::vector<PrintStep> PlanPrint(const PrnSettings& s) {
    std::vector<PrintStep> steps;
    auto ticked = [&](int i) { return s.pages[i].visible && s.pages[i].ticked; };
    auto e1 = [](E1Sheet sheet) { return PlannedLayout{PrintKind::E1, static_cast<int>(sheet)}; };
    auto e2 = [](int page) { return PlannedLayout{PrintKind::E2, page}; };
    // The flip choice picks the binding for A3 and E2 double-sided jobs only. Double-sided A4 E1
    // always binds on the long edge.
    const report::Binding flipped = s.flipBinding ? report::Binding::LongEdge : report::Binding::ShortEdge;
    if (s.kind == PrintKind::E1) {
        if (s.duplex && s.paper == PaperType::A4) {
            if (ticked(0))
                steps.push_back({{e1(E1Sheet::Page1), e1(E1Sheet::Page2)}, true, report::Binding::LongEdge, false});
            if (ticked(1))
                steps.push_back({{e1(E1Sheet::Page3), e1(E1Sheet::Page4)}, true, report::Binding::LongEdge, false});
        } else if (s.duplex) {
            if (ticked(0)) steps.push_back({{e1(E1Sheet::A3Pages41), e1(E1Sheet::A3Pages23)}, true, flipped, true});
        } else if (s.paper == PaperType::A4) {
            // Box n prints sheet n + 1, which relies on E1Sheet's Page1..Page4 having the values 1
            // to 4.
            for (int n = 0; n < 4; ++n)
                if (ticked(n))
                    steps.push_back({{e1(static_cast<E1Sheet>(n + 1))}, false, report::Binding::LongEdge, false});
        } else {
            if (ticked(0)) steps.push_back({{e1(E1Sheet::A3Pages41)}, false, report::Binding::LongEdge, true});
            if (ticked(1)) steps.push_back({{e1(E1Sheet::A3Pages23)}, false, report::Binding::LongEdge, true});
        }
    } else {
        if (s.duplex) {
            // Both E2 pages go out as one landscape composite job.
            if (ticked(0)) steps.push_back({{e2(1), e2(2)}, true, flipped, true});
        } else {
            if (ticked(0)) steps.push_back({{e2(1)}, false, report::Binding::LongEdge, true});
            if (ticked(1)) steps.push_back({{e2(2)}, false, report::Binding::LongEdge, true});
        }
    }
    return steps;
}

PreparedLayout PrepareLayout(const PlannedLayout& planned, bool alone, const PrnSettings& settings,
                             const PrepareInput& in) {
    PreparedLayout out;
    report::Layout& l = out.layout;
    const bool isE1 = planned.kind == PrintKind::E1;
    // For E2 the cast value is only read behind an isE1 check, since id is then a page number.
    const E1Sheet sheet = static_cast<E1Sheet>(planned.id);
    l = isE1 ? BuildE1Layout(sheet, *in.edition) : BuildE2Layout(planned.id, *in.edition);
    // The font is applied right after building, before numbering and filling.
    l.ApplyFontFamily(in.font);
    // Only E2 page 1 has the table 1 numbers. A zero or negative first number keeps the designed
    // ones.
    if (!isE1 && planned.id == 1) NumberE2Rows(l, settings.e2FirstNumber);
    l.copies = in.copies;
    l.printer = in.printer;
    // Fill step 1: the page pictures.
    for (report::Picture& p : l.pictures) {
        // Without a findPicture the name is kept as it is, and an empty result clears the picture.
        // Only A4 E1 pages report the loss to the user.
        const std::string found = in.findPicture ? in.findPicture(p.file) : p.file;
        if (found.empty() && isE1 && !IsA3(sheet)) out.missingPicture = true;
        p.file = found;
    }
    // The record pointer for the planned kind must be set, and the edition is needed in every
    // case.
    if (isE1) FillE1Layout(l, sheet, *in.e1, *in.edition);
    else FillE2Layout(l, planned.id, *in.e2);
    // The boxes are millimetres whatever unit the layout keeps its margins in.
    const double moreTop = report::FromMillimetres(settings.moreMargin, l.unit);
    const double moreLeft = report::FromMillimetres(settings.moreMarginLeft, l.unit);
    if (alone) {
        if (isE1) {
            // E1 alone gets 10 at top and bottom in its own unit, and its left and right margins
            // keep their design values.
            l.margins.top = 10;
            l.margins.bottom = 10;
        } else {
            // 5 mm on every side, whatever unit the page keeps its margins in
            // (page 1 keeps tenths): both pages land at the same place.
            const double edge = report::FromMillimetres(5, l.unit);
            // The order is top, bottom, left, right. With moreTop 2, page 2 gets a 7 mm top and a
            // 5 mm bottom.
            l.margins = report::Margins{edge + moreTop, edge, edge + moreLeft, edge};
        }
    } else if (!isE1) {
        // In the double-sided job the printed area keeps its size and moves.
        l.margins.top += moreTop;
        l.margins.bottom -= moreTop;
        l.margins.left += moreLeft;
        l.margins.right -= moreLeft;
    }
    return out;
}

}  // namespace kestrana
