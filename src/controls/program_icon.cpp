/*
 * Paints the program icon on a 256-unit grid scaled to the size asked, so every size is drawn
 * afresh rather than shrunk from a larger picture. ProgramIconSet gathers one pixmap per installed
 * size into a QIcon. The edition's short year picks the card colour and, from 32 pixels up, is
 * written on a badge.
 */
#include "controls/program_icon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kestrana {

namespace {

// The editions differ by colour, so both can sit side by side in a menu.
QColor EditionColour(const std::string& yy) { return yy == "18" ? QColor(46, 125, 50) : QColor(21, 101, 192); }

}  // namespace

QImage ProgramIcon(const std::string& yy, int size) {
    // A transparent fill keeps the corners outside the rounded card see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // At 16 pixels the scale is 16/256 = 0.0625, so every coordinate below is in grid units.
    p.scale(size / 256.0, size / 256.0);

    // The card.
    const QColor colour = EditionColour(yy);
    // The gradient runs from top to bottom, from a lighter to a darker shade of the edition
    // colour.
    QLinearGradient card(0, 0, 0, 256);
    card.setColorAt(0, colour.lighter(125));
    card.setColorAt(1, colour.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(card);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    // The form page with its folded corner.
    QPainterPath page;
    // The outline skips the corner from (164,34) to (200,70), and the fold triangle below fills
    // that gap in a grey-blue.
    page.moveTo(60, 34);
    page.lineTo(164, 34);
    page.lineTo(200, 70);
    page.lineTo(200, 222);
    page.lineTo(60, 222);
    page.closeSubpath();
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(page);
    QPainterPath fold;
    fold.moveTo(164, 34);
    fold.lineTo(164, 70);
    fold.lineTo(200, 70);
    fold.closeSubpath();
    p.setBrush(QColor(200, 214, 230));
    p.drawPath(fold);

    // A heading bar and the rows of boxes; fewer, bolder rows when small.
    p.setBrush(colour);
    p.drawRect(QRectF(76, 52, 72, 16));
    // At 16 and 24 pixels, three thicker bars 40 units apart replace five thin bars 26 apart, and
    // the boxes beside them are left out.
    const bool small = size < 32;
    const int rows = small ? 3 : 5;
    const qreal step = small ? 40 : 26;
    for (int i = 0; i < rows; ++i) {
        const qreal y = 90 + i * step;
        p.setBrush(QColor(120, 134, 150));
        p.drawRect(QRectF(76, y, small ? 108 : 70, small ? 14 : 9));
        if (!small) {
            p.setBrush(QColor(255, 255, 255));
            // The pen is set only for the box's outline and removed again, so the next bar has no
            // border.
            p.setPen(QPen(colour, 4));
            p.drawRect(QRectF(154, y - 5, 30, 18));
            p.setPen(Qt::NoPen);
        }
    }

    // The edition's year on a badge.
    if (size >= 32) {
        // Uses the same 32-pixel limit as the rows, so the badge appears exactly when the full
        // five rows are drawn.
        p.setBrush(QColor(239, 108, 0));
        p.drawEllipse(QRectF(140, 150, 100, 100));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(54);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(140, 150, 100, 100), Qt::AlignCenter, QString::fromStdString(yy));
    }
    p.end();
    return image;
}

QIcon ProgramIconSet(const std::string& yy) {
    QIcon icon;
    // Each of the seven sizes is painted separately by ProgramIcon, and the icon chooses among
    // them by size.
    for (int size : kProgramIconSizes) icon.addPixmap(QPixmap::fromImage(ProgramIcon(yy, size)));
    return icon;
}

}  // namespace kestrana
