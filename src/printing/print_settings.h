#pragma once
// What the print settings window decides, as plain data: the page boxes by
// paper type and double-sided printing, which layouts a run prepares and
// how each is produced (alone or in a double-sided job), their margins.
// The window only shows this state and hands the plan to the painter.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "printing/e1_print.h"
#include "records/declaration_kind.h"
#include "report/report_layout.h"

namespace kestrana {

struct Edition;
class E1Record;
class E2Record;

using PrintKind = DeclarationKind;

inline constexpr char kPrnParamsCaption[] = "Παράμετροι Εκτύπωσης Δηλώσεων";
inline constexpr char kPdfLockedMessage[] =
    "Το ορχείο PDF που δημιουργήσατε είναι ανοικτό. Για τη συνέχεια της διαδιακασίας είναι απαραίτητο να το "
    "κλείσετε.";
inline constexpr char kNoPdfPagesMessage[] = "Δεν έχετε επιλέξει σελίδες για εκτύπωση σε μορφή PDF.";
inline constexpr char kPdfNoDuplexMessage[] = "Η εκτύπωση σε μορφή PDF γίνεται χωρίς διπλή όψη";
inline constexpr char kCompositeJobTitle[] = "Εκτύπωση Εντύπων";

// The paper of a page as the user is told it: "Α4 κατακόρυφο", "Α4 οριζόντιο",
// "Α3 οριζόντιο".
std::string PaperText(report::Paper paper);
// Told before anything is sent when the chosen printer cannot take the paper
// of a page of the run (`printer` empty: the default printer).
std::string PrinterPaperMessage(const std::string& printer, report::Paper paper);

// The E2 margin boxes take millimetres, from 0 to 5: they move the page away
// from the top and left edges, into the room its design leaves at the bottom
// (6.5 mm) and right (5 mm). A double-sided job moves the page without
// shrinking it, so up to 5 mm no edge of the form leaves the sheet; a page
// printed alone shrinks by at most 5 mm in 200. Less than 0 is no increase.
inline constexpr double kMarginIncreaseMaxMm = 5;
bool MarginIncreaseInRange(double mm);
inline constexpr char kMarginIncreaseRangeMessage[] = "Η αύξηση του περιθωρίου δίνεται σε χιλιοστά, από 0 έως 5.";

// "KestraE1.Pdf" / "KestraE2.Pdf" in the working folder.
std::string DeclarationPdfName(PrintKind kind);

enum class PaperType { A4 = 0, A3 = 1 };

struct PageBox {
    std::string caption;
    bool visible = true;
    bool enabled = true;
    bool ticked = false;
};

// The window's state.
struct PrnSettings {
    PrintKind kind = PrintKind::E1;
    PaperType paper = PaperType::A4;
    bool paperEnabled = true;
    bool duplex = false;
    bool flipBinding = false;  // cbDupE2Ver
    bool flipBindingVisible = false;
    std::array<PageBox, 4> pages;
    int copies = 1;
    int e2FirstNumber = 0;      // edE2FirstNbr
    double moreMargin = 0;      // edMoreMargin, millimetres
    double moreMarginLeft = 0;  // edMoreMarginLeft, millimetres
    bool e2FieldsVisible = false;
    bool colourVisible = true;  // cbColoredPrint (E1 only)

    bool AnyPageTicked() const;
};

// The designed state set up for the kind.
PrnSettings InitialPrnSettings(PrintKind kind);
// Captions, visibility and ticks of the page boxes by paper and duplex.
void ApplyPageBoxRules(PrnSettings& settings);

// Ticks the page boxes (as the rules above left them) that carry any of the
// form's `pages` (1 to 4; E2 1 and 2): an A3 side holds pages 4 and 1 or 2
// and 3, a double-sided A4 sheet 1 and 2 or 3 and 4, a double-sided A3 or
// E2 job the whole form. Empty `pages`: every box. False when no box is
// left ticked.
bool TickFormPages(PrnSettings& settings, const std::vector<int>& pages);

// "Εξαγωγή PDF": what happens on the click.
enum class PdfRunCheck { Run, NoPages, Duplex };
PdfRunCheck CheckPdfRun(const PrnSettings& settings);

// A layout the run prepares: an E1 sheet or E2 page 1/2.
struct PlannedLayout {
    PrintKind kind = PrintKind::E1;
    int id = 1;  // E1Sheet value, or the E2 page
    bool operator==(const PlannedLayout&) const = default;
};

// One production step: a layout printed (or exported) alone, or a
// double-sided job of several.
struct PrintStep {
    std::vector<PlannedLayout> layouts;
    bool composite = false;
    report::Binding binding = report::Binding::LongEdge;
    bool landscape = false;
};

// RunE1Print / RunE2Print as a list of steps, in the order they run.
std::vector<PrintStep> PlanPrint(const PrnSettings& settings);

// What the prepared layouts need besides the settings.
struct PrepareInput {
    const Edition* edition = nullptr;
    const E1Record* e1 = nullptr;
    const E2Record* e2 = nullptr;
    std::string font = "Arial";
    int copies = 1;
    std::string printer;
    // The file of a page picture named relative to the working folder
    // ("WParams/E1P1Color19.jpg"); "" when it is missing.
    std::function<std::string(const std::string&)> findPicture;
};

struct PreparedLayout {
    report::Layout layout;
    bool missingPicture = false;  // an A4 E1 page whose picture is missing: tell the user
};

// PrepareLayout: created, font applied, numbered (E2 page 1), copies,
// printer and title set, filled; margins as a layout produced alone gets
// them, or as the double-sided job moves them.
PreparedLayout PrepareLayout(const PlannedLayout& planned, bool alone, const PrnSettings& settings,
                             const PrepareInput& input);

}  // namespace kestrana
