/*
 * Gives the print a drawer for generated pages. It paints the cars table heading here and passes
 * every other key to DrawGeneratedPage. The heading is drawn in the cars print's own coordinates
 * and fitted to its target the same way the other pages are.
 */
#include "formpages/window/print_page_drawer.h"

#include <QPainter>
#include <QRectF>

#include "formpages/window/generated_page_painter.h"
#include "formpages/window/page_text.h"
#include "printing/cars_print.h"

namespace kestrana {

namespace {

void PaintCarsHeading(QPainter& p) {
    using namespace pagepaint;
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96;
    const auto& cols = CarsColumns();
    p.save();
    for (const CarsColumn& c : cols) {
        const QRectF head(c.x, kCarsHeadTop, c.w, kCarsHeadHeight);
        p.fillRect(head, kHeadBand);
        p.setPen(QPen(kFrame, 0.8));
        p.drawRect(head);
        p.setPen(kInk);
        FitText(p, head.adjusted(2, 1, -2, -1), QString::fromUtf8(c.head), 9, true, Qt::AlignHCenter);
        // Each column has five rows under its head. In the first column, the first four rows are
        // numbered 4 to 7. In the fifth, the totals row, only columns from the eighth onward get a
        // cell, so at least eight columns are needed.
        for (int row = 0; row < 5; ++row) {
            const QRectF cell(c.x, kCarsHeadTop + kCarsHeadHeight + row * kCarsRowHeight, c.w, kCarsRowHeight);
            if (row == 4 && c.x < cols[7].x) continue;  // the totals row holds only the amounts
            p.setPen(QPen(kFrame, 0.8));
            p.drawRect(cell);
            if (&c == &cols.front() && row < 4) {
                p.setPen(kInk);
                p.setFont(Font(10, false, dpi));
                p.drawText(cell, Qt::AlignCenter, QString::number(row + 4));
            }
        }
    }
    p.restore();
}

}  // namespace

report::GeneratedPageDrawer PrintPageDrawer() {
    return [](QPainter& p, const QRectF& target, const report::Picture& picture) {
        if (picture.generated.form != report::GeneratedPage::CarsHeading)
            return DrawGeneratedPage(p, target, picture.generated);
        const auto& cols = CarsColumns();
        // The heading spans from the first column's left edge to the last column's right edge, and
        // down from kCarsHeadTop over the head and five rows.
        const double x = cols.front().x, w = cols.back().x + cols.back().w - x;
        p.save();
        p.translate(target.topLeft());
        p.scale(target.width() / w, target.height() / (kCarsHeadHeight + 5 * kCarsRowHeight));
        p.translate(-x, -kCarsHeadTop);
        PaintCarsHeading(p);
        p.restore();
        return true;
    };
}

}  // namespace kestrana
