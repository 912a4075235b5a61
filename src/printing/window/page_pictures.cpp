/*
 * Draws the pictures that a report layout names by key instead of by file. It recognizes keys for
 * E1 and E2 form pages, the statement form and the cars heading, and paints each one with its own
 * painter. DrawFitted maps the painter's page dots onto the target rectangle.
 */
#include "printing/window/page_pictures.h"

#include <QPainter>
#include <QRectF>
#include <cstdio>

#include "e1/model/form_model.h"
#include "e2/model/e2_form_model.h"
#include "e2_page_painter.h"
#include "editions/edition.h"
#include "form_page_painter.h"
#include "page_text.h"
#include "printing/cars_print.h"
#include "printing/statement_print.h"
#include "statement_page_painter.h"

namespace kestrana {

namespace {

// The page drawn in its own dots, fitted to `target`.
template <typename Paint>
void DrawFitted(QPainter& p, const QRectF& target, double width, double height, double originX, double originY,
                Paint paint) {
    // The save and restore keep these transforms from leaking to the caller. The order of steps
    // places the page's origin at the target's top-left corner. For example, the statement picture
    // is 730 wide with origin 40,62; in a 365-wide target it scales by 0.5, and dot 40,62 lands on
    // the corner.
    p.save();
    p.translate(target.topLeft());
    p.scale(target.width() / width, target.height() / height);
    p.translate(-originX, -originY);
    paint();
    p.restore();
}

void PaintCarsHeading(QPainter& p) {
    using namespace pagepaint;
    // Falls back to 96 dpi when the painter has no device.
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
        for (int row = 0; row < 5; ++row) {
            const QRectF cell(c.x, kCarsHeadTop + kCarsHeadHeight + row * kCarsRowHeight, c.w, kCarsRowHeight);
            // Reads cols[7], so at least eight columns are needed; the fifth row is drawn only
            // from that column rightward.
            if (row == 4 && c.x < cols[7].x) continue;  // the totals row holds only the amounts
            p.setPen(QPen(kFrame, 0.8));
            p.drawRect(cell);
            // The address comparison picks out the first column, whose four body rows are numbered
            // 4 to 7.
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
        const std::string& key = picture.generated;
        int page = 0, yy = 0;
        char tail = 0;
        // All three fields must match. For example, "E1P2Color19.jpg" gives page 2 of the 2019
        // edition.
        if (std::sscanf(key.c_str(), "E1P%dColor%d.jp%c", &page, &yy, &tail) == 3 && page >= 1 && page <= 4) {
            const Edition& edition = EditionForYear(2000 + yy);
            DrawFitted(p, target, kFormPageWidth, kFormPageHeight, 0, 0,
                       [&] { PaintFormPage(p, E1FormModel(edition), page, true); });
            return true;
        }
        if (std::sscanf(key.c_str(), "E2P%dColor%d.jp%c", &page, &yy, &tail) == 3 && page >= 1 && page <= 2) {
            const Edition& edition = EditionForYear(2000 + yy);
            DrawFitted(p, target, kE2PageWidth, kE2PageHeight, 0, 0, [&] { PaintE2Page(p, E2FormModel(edition), page); });
            return true;
        }
        if (key == kStatementPicture) {
            const report::Rect& at = kStatementPictureRect;
            DrawFitted(p, target, at.w, at.h, at.x, at.y, [&] { PaintStatementForm(p); });
            return true;
        }
        if (key == kCarsHeadingPicture) {
            const auto& cols = CarsColumns();
            // The span runs from the first column's left edge to the last column's right edge.
            const double x = cols.front().x, w = cols.back().x + cols.back().w - x;
            DrawFitted(p, target, w, kCarsHeadHeight + 5 * kCarsRowHeight, x, kCarsHeadTop, [&] { PaintCarsHeading(p); });
            return true;
        }
        // False tells the caller the key is not one of these generated pictures.
        return false;
    };
}

}  // namespace kestrana
