/*
 * Draws one page of the E2 form as a blank picture: a tinted paper with a frame, then the page's
 * labels in their band styles, its ruled lines, and white boxes for the entry controls, all in
 * page units. PaintE2Page saves and restores the painter, so a caller can keep drawing with the
 * same pen and font afterwards. RenderE2Page wraps it in a picture kE2PictureWidth pixels wide,
 * scaled from page units. Labels whose text could not be shown whole are collected into cutTexts
 * when the caller passes a vector.
 */
#include "e2_page_painter.h"

#include <QPainter>
#include <QString>

#include "e2/model/e2_form_model.h"
#include "page_text.h"

namespace kestrana {

namespace {

using namespace pagepaint;

QRectF ToQt(const E2Rect& r) { return QRectF(r.x, r.y, r.w, r.h); }

// Returns FitText's answer, false when the text had to be elided. Each style picks its band,
// inset, size and weight; Caption and Note draw straight on the paper with no fill.
bool DrawLabel(QPainter& p, const E2Label& l) {
    const QRectF r = ToQt(l.rect);
    const QString text = QString::fromUtf8(l.text.c_str());
    p.setPen(kInk);
    switch (l.style) {
        case E2LabelStyle::Title:
            p.fillRect(r, kTitleBand);
            return FitText(p, r.adjusted(6, 0, -6, 0), text, 13, true, Qt::AlignHCenter);
        case E2LabelStyle::Heading:
            p.fillRect(r, kHeadingBand);
            return FitText(p, r.adjusted(5, 0, -5, 0), text, 10, true, Qt::AlignLeft);
        case E2LabelStyle::ColumnHeader:
            p.fillRect(r, kHeadBand);
            return FitText(p, r.adjusted(1, 0, -1, 0), text, 8, true, Qt::AlignHCenter);
        case E2LabelStyle::Caption:
            return FitText(p, r.adjusted(1, 0, 0, 0), text, 9, false, Qt::AlignLeft);
        case E2LabelStyle::Note:
            return FitText(p, r, text, 8, false, Qt::AlignHCenter);
    }
    // Reached only for a style value the switch does not list; nothing is drawn and the label
    // counts as fitted.
    return true;
}

void DrawBox(QPainter& p, const E2Control& c) {
    if (!c.visible || !c.IsEntry()) return;  // buttons and row numbers are the window's own widgets
    const QRectF r = ToQt(c.rect);
    p.fillRect(r, Qt::white);
    p.setPen(QPen(kFrame, 0.8));
    p.drawRect(r.adjusted(0.4, 0.4, -0.4, -0.4));
}

}  // namespace

// Keeps the page's proportions at the picture's width, rounded to the nearest pixel by adding half
// the divisor before the integer division: a page 1000 wide and 1400 high at width 964 gives
// (1349600 + 500) / 1000 = 1350.
int E2PictureHeight() { return (kE2PageHeight * kE2PictureWidth + kE2PageWidth / 2) / kE2PageWidth; }

void PaintE2Page(QPainter& p, const E2Form& form, int page, std::vector<std::string>* cutTexts) {
    p.save();
    // A 6-unit margin of untinted paper is left on every side of the frame.
    const QRectF paper(6, 6, kE2PageWidth - 12, kE2PageHeight - 12);
    p.fillRect(paper, kPaperTint);
    p.setPen(QPen(kFrame, 0.8));
    p.drawRect(paper);

    // Labels, then lines, then boxes: the white boxes cover any line that crosses them.
    for (const E2Label* l : form.LabelsOfPage(page))
        if (!DrawLabel(p, *l) && cutTexts) cutTexts->push_back(l->text);
    for (const E2Line* l : form.LinesOfPage(page)) {
        p.setPen(QPen(kFrame, l->heavy ? 1.2 : 0.6));
        p.drawLine(QLineF(l->x1, l->y1, l->x2, l->y2));
    }
    for (const E2Control* c : form.ControlsOfPage(page)) DrawBox(p, *c);
    p.restore();
}

QImage RenderE2Page(const E2Form& form, int page, std::vector<std::string>* cutTexts) {
    // The scale makes the painter take page units, so PaintE2Page never deals with pixels.
    return RenderPicture(kE2PictureWidth, E2PictureHeight(), double(kE2PictureWidth) / kE2PageWidth,
                         [&](QPainter& p) { PaintE2Page(p, form, page, cutTexts); });
}

}  // namespace kestrana
