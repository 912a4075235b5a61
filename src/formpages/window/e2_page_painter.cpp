/*
 * Paints one E2 page onto a QPainter: the paper, then labels in the look of their style, then
 * frame lines, then a box for each visible entry control. RenderE2Page draws that page into a
 * picture kE2PictureWidth wide, scaled from page units and with proportional height.
 */
#include "formpages/window/e2_page_painter.h"

#include <QPainter>
#include <QString>
#include <iterator>

#include "e2/model/e2_form_model.h"
#include "formpages/window/page_text.h"

namespace kestrana {

namespace {

using namespace pagepaint;

QRectF ToQt(const E2Rect& r) { return QRectF(r.x, r.y, r.w, r.h); }

// By E2LabelStyle: title, table heading, column head, caption, note.
const LabelLook kLooks[] = {
    {kTitleBand, {}, false, {6, 0, 6, 0}, 13, true, Qt::AlignHCenter},
    {kHeadingBand, {}, false, {5, 0, 5, 0}, 10, true, Qt::AlignLeft},
    {kHeadBand, {}, false, {1, 0, 1, 0}, 8, true, Qt::AlignHCenter},
    {QColor(), {}, false, {1, 0, 0, 0}, 9, false, Qt::AlignLeft},
    {QColor(), {}, false, {}, 8, false, Qt::AlignHCenter},
};
// kLooks is indexed by E2LabelStyle, so it needs one entry per style through Note.
static_assert(std::size(kLooks) == size_t(E2LabelStyle::Note) + 1);

void DrawBox(QPainter& p, const E2Control& c) {
    if (!c.visible || !c.IsEntry()) return;  // buttons and row numbers are the window's own widgets
    DrawEntryBox(p, ToQt(c.rect));
}

}  // namespace

// Adding half the page width rounds the scaled height to the nearest pixel rather than down.
int E2PictureHeight() { return (kE2PageHeight * kE2PictureWidth + kE2PageWidth / 2) / kE2PageWidth; }

void PaintE2Page(QPainter& p, const E2Form& form, int page, std::vector<std::string>* cutTexts) {
    // The painter is saved and restored so that the pens set for lines do not leak to the caller.
    p.save();
    DrawPaper(p, QRectF(6, 6, kE2PageWidth - 12, kE2PageHeight - 12));
    for (const E2Label* l : form.LabelsOfPage(page))
        if (!DrawLabel(p, ToQt(l->rect), l->text, kLooks[size_t(l->style)]) && cutTexts) cutTexts->push_back(l->text);
    for (const E2Line* l : form.LinesOfPage(page)) {
        p.setPen(QPen(kFrame, l->heavy ? 1.2 : 0.6));
        p.drawLine(QLineF(l->x1, l->y1, l->x2, l->y2));
    }
    for (const E2Control* c : form.ControlsOfPage(page)) DrawBox(p, *c);
    p.restore();
}

QImage RenderE2Page(const E2Form& form, int page, std::vector<std::string>* cutTexts) {
    return RenderPicture(kE2PictureWidth, E2PictureHeight(), double(kE2PictureWidth) / kE2PageWidth,
                         [&](QPainter& p) { PaintE2Page(p, form, page, cutTexts); });
}

}  // namespace kestrana
