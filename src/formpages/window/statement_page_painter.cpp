/*
 * Paints the statement form's boxes from StatementFormBoxes, each by its style: bands and head
 * cells are filled and framed, frames are outlined only, and rules are a line along their top.
 * RenderStatementForm draws the same boxes at scale 1 into a picture cut out at
 * kStatementPictureRect by shifting the origin.
 */
#include "formpages/window/statement_page_painter.h"

#include "formpages/window/page_text.h"
#include "printing/statement_print.h"

namespace kestrana {

using namespace pagepaint;

void PaintStatementForm(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const StatementBox& b : StatementFormBoxes()) {
        const QRectF r(b.rect.x, b.rect.y, b.rect.w, b.rect.h);
        switch (b.style) {
            case StatementBoxStyle::Band:
                p.fillRect(r, kHeadingBand);
                p.setPen(QPen(kFrame, 0.8));
                p.drawRect(r);
                break;
            case StatementBoxStyle::HeadCell:
                p.fillRect(r, kHeadBand);
                p.setPen(QPen(kFrame, 0.6));
                p.drawRect(r);
                break;
            case StatementBoxStyle::Frame:
                p.setPen(QPen(kFrame, 0.6));
                // Clears the brush so that drawRect only outlines the frame.
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
                break;
            case StatementBoxStyle::Rule:
                p.setPen(QPen(kFrame, 0.8));
                // A rule uses only the top edge of its rect.
                p.drawLine(r.topLeft(), r.topRight());
                break;
        }
    }
    p.restore();
}

QImage RenderStatementForm() {
    const report::Rect& at = kStatementPictureRect;
    return RenderPicture(int(at.w), int(at.h), 1, [&](QPainter& p) {
        // Shifts the page so the picture rect's corner falls on the image's origin; int() drops
        // any fraction of the rect's size.
        p.translate(-at.x, -at.y);
        PaintStatementForm(p);
    });
}

}  // namespace kestrana
