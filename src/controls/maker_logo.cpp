/*
 * Draws the logo into a transparent pixmap: a letter on a filled circle, with a word beside it in
 * the same colour. It is laid out on a 150 by 36 grid scaled to the height asked.
 */
#include "controls/maker_logo.h"

#include <QFont>
#include <QPainter>

namespace kestrana {

QPixmap MakerLogo(int height) {
    // A height of 72 gives k = 2 and a pixmap 300 pixels wide.
    const qreal k = height / 36.0;
    QPixmap pix(qRound(150 * k), height);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(k, k);
    p.setBrush(QColor(21, 101, 192));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 4, 28, 28));
    p.setPen(Qt::white);
    p.setFont(QFont("Arial", 14, QFont::Bold));
    p.drawText(QRectF(2, 4, 28, 28), Qt::AlignCenter, "Κ");
    p.setPen(QColor(21, 101, 192));
    p.setFont(QFont("Arial", 13, QFont::Bold));
    p.drawText(QRectF(36, 0, 114, 36), Qt::AlignVCenter | Qt::AlignLeft, "ΚΕΣΤΡΑΝΑ");
    return pix;
}

}  // namespace kestrana
