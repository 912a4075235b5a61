/*
 * Gives each paper its size in dots and millimetres, converts margin units, and implements the
 * label lookups and edits of Layout. PlaceBand turns the design and print margins into the shift
 * and shrink that the painter applies before drawing the band. Label edits by name act only on the
 * first label with that name.
 */
#include "report/report_layout.h"

#include <algorithm>

namespace kestrana::report {

namespace {
// 96 dots per inch over 25.4 mm per inch, about 3.78 dots per millimetre.
constexpr double kDotsPerMm = 96.0 / 25.4;
}

PaperDots DotsOf(Paper paper) {
    switch (paper) {
        case Paper::A4Portrait: return {794, 1123};
        case Paper::A4Landscape: return {1123, 794};
        case Paper::A3Landscape: return {1587, 1123};
    }
    // Reached only for a value outside the enum; it falls back to A4 portrait.
    return {794, 1123};
}

double PaperWidthMm(Paper paper) {
    switch (paper) {
        case Paper::A4Portrait: return 210;
        case Paper::A4Landscape: return 297;
        case Paper::A3Landscape: return 420;
    }
    return 210;
}

double PaperHeightMm(Paper paper) {
    switch (paper) {
        case Paper::A4Portrait: return 297;
        case Paper::A4Landscape: return 210;
        case Paper::A3Landscape: return 297;
    }
    return 297;
}

// With tenths, 125 becomes 12.5 mm.
double ToMillimetres(double value, Unit unit) { return unit == Unit::TenthMillimetre ? value / 10 : value; }
double FromMillimetres(double millimetres, Unit unit) {
    return unit == Unit::TenthMillimetre ? millimetres * 10 : millimetres;
}

Label* Layout::Find(std::string_view name) {
    for (Label& l : labels)
        if (l.name == name) return &l;
    return nullptr;
}

const Label* Layout::Find(std::string_view name) const {
    for (const Label& l : labels)
        if (l.name == name) return &l;
    return nullptr;
}

std::string Layout::Text(std::string_view name) const {
    const Label* l = Find(name);
    return l ? l->text : std::string();
}

bool Layout::SetText(std::string_view name, std::string_view text) {
    Label* l = Find(name);
    if (!l) return false;
    l->text = std::string(text);
    return true;
}

void Layout::SetColour(std::string_view name, uint32_t rgb) {
    if (Label* l = Find(name)) l->colour = rgb;
}

void Layout::SetEnabled(std::string_view name, bool on) {
    if (Label* l = Find(name)) l->enabled = on;
}

void Layout::ClearTexts(std::string_view text, std::string_view keep) {
    // An empty keep spares no label.
    for (Label& l : labels)
        if (l.text == text && (keep.empty() || l.name.find(keep) == std::string::npos)) l.text.clear();
}

void Layout::ApplyFontFamily(const std::string& family) {
    for (Label& l : labels) l.family = family;
}

Label& Layout::Add(Label label) {
    labels.push_back(std::move(label));
    // The reference lives only until the next Add, which may move the vector.
    return labels.back();
}

Placement PlaceBand(const Layout& layout) {
    auto mm = [&](double v) { return ToMillimetres(v, layout.unit); };
    const Margins& d = layout.designMargins;
    const Margins& m = layout.margins;
    const double width = PaperWidthMm(layout.paper), height = PaperHeightMm(layout.paper);
    const double designW = width - mm(d.left) - mm(d.right), designH = height - mm(d.top) - mm(d.bottom);
    const double printW = width - mm(m.left) - mm(m.right), printH = height - mm(m.top) - mm(m.bottom);
    Placement p;
    // If either printable area or design area is not positive, the scale stays 1.
    if (designW > 0 && designH > 0 && printW > 0 && printH > 0)
        p.scale = std::min({1.0, printW / designW, printH / designH});
    // The band's top left corner goes from the design margins to the new ones.
    const double bandX = mm(d.left) * kDotsPerMm, bandY = mm(d.top) * kDotsPerMm;
    // The painter scales after it translates, so the design corner lands at bandX times scale plus
    // dx. For example, on A4 with design margins of 10 mm and print margins of left 20 and top 20:
    // the scale is min(180/190, 267/277) = 0.947, and dx = 75.59 − 37.80 × 0.947 = 39.79 dots.
    p.dx = mm(m.left) * kDotsPerMm - bandX * p.scale;
    p.dy = mm(m.top) * kDotsPerMm - bandY * p.scale;
    return p;
}

}  // namespace kestrana::report
