#pragma once
// Text and colours shared by the E1 and E2 page pictures.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>
#include <string>

namespace kestrana::pagepaint {

inline const QColor kInk(20, 32, 64);
inline const QColor kFrame(70, 90, 120);
inline const QColor kTitleBand(150, 185, 215);
inline const QColor kHeadingBand(196, 216, 234);
inline const QColor kHeadBand(232, 240, 247);
inline const QColor kCodeBand(244, 236, 210);
inline const QColor kPaperTint(250, 251, 253);

// Liberation Sans (Arial) at a size in page dots, for a device of `dpi`
// whose painter maps page dots to its own (a picture at 96 dpi, a printer or
// a PDF at theirs).
QFont Font(double pixels, bool bold, double dpi = 96);

// Draws text into rect: one line at the style's size if it fits, else
// wrapped at a slightly smaller size, else shrunk, else elided, so a long
// caption never runs into its boxes. False when the text had to be cut.
bool FitText(QPainter& p, const QRectF& rect, const QString& text, double pixels, bool bold, int align);

// How a style of printed text looks on a page picture: the band under it
// (none when invalid) inside the label's place by `bandInset`, with a frame
// rule along its foot or not; the text inside the place by `textInset`, at
// its size, weight and alignment.
struct LabelLook {
    QColor band;
    QMarginsF bandInset;
    bool rule = false;
    QMarginsF textInset;
    double pixels = 8;
    bool bold = false;
    int align = Qt::AlignLeft;
};
// A label of the form at `place` (page dots); false when its text had to be cut.
bool DrawLabel(QPainter& p, const QRectF& place, const std::string& text, const LabelLook& look);

// The faint tint of the printed area, framed.
void DrawPaper(QPainter& p, const QRectF& paper);
// The empty white box under an entry box, framed.
void DrawEntryBox(QPainter& p, const QRectF& box);

// A picture `width` x `height` at 96 dpi on white, whose painter maps page
// dots by `scale`; `paint` draws the page.
QImage RenderPicture(int width, int height, double scale, const std::function<void(QPainter&)>& paint);

}  // namespace kestrana::pagepaint
