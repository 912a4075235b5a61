/*
 * Paints an E1 form page from the form model's labels and controls in page dots, and renders it to
 * a picture. PaintFormPage draws the paper first, then each label of the page with the look its
 * style picks from kLooks, then each control's box, then the page foot. RenderFormPage runs the
 * same painting through RenderPicture, scaled from the page width to the picture width. Labels
 * whose text had to be cut are appended to cutTexts when it is given. The painter is saved at the
 * start and restored at the end, so the caller's pen and font survive.
 */
#include "formpages/window/form_page_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QTextOption>
#include <iterator>

#include "e1/model/form_model.h"
#include "editions/edition.h"
#include "formpages/window/page_text.h"

namespace kestrana {

namespace {

using namespace pagepaint;

QRectF ToQt(const FormRect& r) { return QRectF(r.x, r.y, r.w, r.h); }

// By LabelStyle: title, heading, caption, column head, code number, note.
const LabelLook kLooks[] = {
    {kTitleBand, {}, false, {6, 0, 6, 0}, 12.5, true, Qt::AlignHCenter},
    {kHeadingBand, {}, true, {5, 0, 5, 0}, 10, true, Qt::AlignLeft},
    {QColor(), {}, false, {1, 0, 0, 0}, 8, false, Qt::AlignLeft},
    {kHeadBand, {}, false, {1, 0, 1, 0}, 8, true, Qt::AlignHCenter},
    {kCodeBand, {1, 1, 0, 1}, false, {0, 0, 2, 0}, 8.5, true, Qt::AlignRight},
    {QColor(), {}, false, {}, 8, false, Qt::AlignHCenter},
};
// kLooks is indexed by LabelStyle cast to size_t, so it needs one entry per style in the enum's
// order; the build stops when the count and Note's value disagree.
static_assert(std::size(kLooks) == size_t(LabelStyle::Note) + 1);

// Hidden controls, buttons and pictures draw nothing. Tick boxes get a square, with the caption
// beside it only when printed. Every other kind gets a plain entry box.
void DrawBox(QPainter& p, const FormControl& c, bool printed) {
    if (!c.visible) return;
    QRectF r = ToQt(c.rect);
    switch (c.kind) {
        case ControlKind::Button:
        case ControlKind::Picture: return;  // the window's own widgets
        case ControlKind::Check: {
            // The square; the window's tick box shows its own caption ("NAI",
            // "Έγγαμος/ΜΣΣ") beside it, the paper prints it there.
            const double s = std::min(r.height(), r.width()) - 2;
            // The side is the rect's smaller side less 2, placed 1 dot in from the left and
            // centred vertically; for a 14 x 60 rect the side is 12 and the square starts at y +
            // 1.
            QRectF square(r.x() + 1, r.y() + (r.height() - s) / 2, s, s);
            p.fillRect(square, Qt::white);
            p.setPen(QPen(kFrame, 0.9));
            p.drawRect(square);
            if (printed && !c.caption.empty()) {
                p.setPen(kInk);
                FitText(p, QRectF(square.right() + 3, r.y(), r.right() - square.right() - 3, r.height()),
                        QString::fromUtf8(c.caption.c_str()), 9, false, Qt::AlignLeft);
            }
            return;
        }
        default: DrawEntryBox(p, r); return;
    }
}

}  // namespace

// Adding half the page width before the integer division rounds the scaled height to the nearest
// dot instead of truncating it.
int FormPictureHeight() { return (kFormPageHeight * kFormPictureWidth + kFormPageWidth / 2) / kFormPageWidth; }

void PaintFormPage(QPainter& p, const FormModel& model, int page, bool printed, std::vector<std::string>* cutTexts) {
    p.save();
    // A faint tint under the printed area, as on the paper form, framed.
    DrawPaper(p, QRectF(8, 8, kFormPageWidth - 16, kFormPageHeight - 16));
    for (const FormLabel* l : model.LabelsOfPage(page))
        if (!DrawLabel(p, ToQt(l->rect), l->text, kLooks[size_t(l->style)]) && cutTexts) cutTexts->push_back(l->text);
    for (const FormControl* c : model.ControlsOfPage(page)) {
        DrawBox(p, *c, printed);
        // The printed form keeps the cents of an amount in a box of their own.
        if (printed && c->visible && c->kind == ControlKind::Real && c->IsCodeBox()) {
            // The dotted divider stands kCentsBoxWidth plus one dot left of the box's right edge,
            // and stops 3 dots short of its top and bottom.
            const double x = c->rect.Right() - kCentsBoxWidth - 1;
            p.setPen(QPen(kFrame, 0.6, Qt::DotLine));
            p.drawLine(QLineF(x, c->rect.y + 3, x, c->rect.Bottom() - 3));
        }
    }

    p.setPen(kInk);
    // The foot font is sized for the device's logical dpi, or for 96 when the painter has no
    // device, so it keeps its page size on any device.
    p.setFont(Font(7.5, false, p.device() ? p.device()->logicalDpiY() : 96));
    const QRectF foot(16, kFormPageHeight - 22, kFormPageWidth - 32, 12);
    // The page count in the foot is always four, whatever the page number.
    p.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Σελίδα %1 από 4").arg(page));
    p.restore();
}

QImage RenderFormPage(const FormModel& model, const Edition&, int page, std::vector<std::string>* cutTexts) {
    // The scale maps page dots onto picture dots. The window's picture is painted with printed
    // false, so it has no cents dividers and no tick box captions.
    return RenderPicture(kFormPictureWidth, FormPictureHeight(), double(kFormPictureWidth) / kFormPageWidth,
                         [&](QPainter& p) { PaintFormPage(p, model, page, false, cutTexts); });
}

}  // namespace kestrana
