#pragma once
// A printed page as plain data: fixed paper, one band of named text labels
// and background pictures, margins in the layout's own unit, copies, printer
// and job title. The page fills (src/printing) build and fill layouts; the
// painter (report/window) draws them to a printer or into a PDF. No Qt here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrana::report {

// Paper of a layout, in dots at 96 dpi.
enum class Paper { A4Portrait, A4Landscape, A3Landscape };
struct PaperDots {
    int width = 0, height = 0;
};
PaperDots DotsOf(Paper paper);  // 794 x 1123, 1123 x 794, 1587 x 1123
double PaperWidthMm(Paper paper);
double PaperHeightMm(Paper paper);
inline bool IsLandscape(Paper paper) { return paper != Paper::A4Portrait; }

// Unit of a layout's margins.
enum class Unit { Millimetre, TenthMillimetre };
double ToMillimetres(double value, Unit unit);
double FromMillimetres(double millimetres, Unit unit);

struct Margins {
    double top = 0, bottom = 0, left = 0, right = 0;
    bool operator==(const Margins&) const = default;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;  // dots of the page at 96 dpi
    double Right() const { return x + w; }
    double Bottom() const { return y + h; }
    bool operator==(const Rect&) const = default;
};

enum class Align { Left, Right, Centre };

struct Label {
    std::string name;  // "edP301", "qrDoy": how fills and callers reach it
    Rect rect;
    std::string text;  // UTF-8, one line
    std::string family = "Arial";
    double pixels = 9;  // font height in dots
    bool bold = false;
    bool italic = false;
    uint32_t colour = 0x000000;  // RGB
    Align align = Align::Left;
    bool enabled = true;  // a disabled label is never printed
    bool visible = true;
};

// A page the program draws itself: the build renders it into a picture
// file, the print draws it as vectors.
enum class GeneratedPage { None, E1Form, E2Form, StatementForm, CarsHeading };
struct PageKey {
    GeneratedPage form = GeneratedPage::None;
    int page = 0;     // 1.. of the E1 and E2 forms
    int edition = 0;  // edition year (2019, 2018) of the E1 and E2 forms
    bool operator==(const PageKey&) const = default;
};

// A background picture. `file` is read at print time (empty: none).
// `generated` is the page the build renders into that file: when the file
// is the build's own picture, or missing while the layout carries the
// picture itself, the painter draws that page as vectors instead of the
// pixels.
struct Picture {
    Rect rect;
    std::string file;
    PageKey generated;
    bool builtIn = false;  // part of the layout: drawn even without a file
};

// Bytes that the picture generator appends to the pictures it writes;
// image readers ignore what follows the picture, so a scan saved under the
// same name never carries them.
inline constexpr char kGeneratedPictureMark[] = "\nKESTRANA-GENERATED-PAGE\n";

struct Layout {
    std::string name;  // "TfiE11PrnFull"
    Paper paper = Paper::A4Portrait;
    Unit unit = Unit::Millimetre;
    Margins designMargins;  // where the design puts the band
    Margins margins;        // what this run prints with (starts as the design)
    int copies = 1;
    std::string printer;  // empty: the default printer
    std::string title;    // names the print job
    std::vector<Picture> pictures;
    std::vector<Label> labels;

    // By name, letter case counting; nullptr when the layout has no such label.
    Label* Find(std::string_view name);
    const Label* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The text of a label ("" when absent); setting an absent label does nothing.
    std::string Text(std::string_view name) const;
    bool SetText(std::string_view name, std::string_view text);
    void SetColour(std::string_view name, uint32_t rgb);
    void SetEnabled(std::string_view name, bool on);
    // Empties every label whose text is exactly `text`, except those whose
    // name contains `keep` (when given).
    void ClearTexts(std::string_view text, std::string_view keep = {});
    // The family of every label (sizes, styles and colours stay).
    void ApplyFontFamily(const std::string& family);

    Label& Add(Label label);
};

// Where the band lands on paper: the design puts it inside the design
// margins; printing with other margins moves it by the difference of top and
// left, and shrinks it (never enlarges) when the space between the new
// margins is smaller. Offsets and sizes in dots.
struct Placement {
    double dx = 0, dy = 0, scale = 1;
};
Placement PlaceBand(const Layout& layout);

// Binding edge of a double-sided job: 2 long edge, 3 short edge.
enum class Binding { LongEdge = 2, ShortEdge = 3 };

// Several prepared layouts printed as one job.
struct CompositeJob {
    std::vector<const Layout*> layouts;
    bool duplex = false;
    Binding binding = Binding::LongEdge;
    bool landscape = false;
    int copies = 1;
    std::string printer;
    std::string title;
};

}  // namespace kestrana::report
