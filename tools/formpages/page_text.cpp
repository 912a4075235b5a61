/*
 * Text fitting and picture rendering for the page painters. Font turns a size in page dots into a
 * point size for the device's dpi. FitText tries layouts of falling size in a fixed order until
 * one fits. RenderPicture makes a white 96-dpi image and hands a painter scaled to page units to a
 * drawing callback.
 */
#include "page_text.h"

#include <QFontMetricsF>

namespace kestrana::pagepaint {

// Point size is pixels * 72 / dpi: at 96 dpi a 13-dot title becomes 9.75 pt and lands 13 dots tall
// on the page.
QFont Font(double pixels, bool bold, double dpi) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setPointSizeF(pixels * 72.0 / dpi);  // fractional sizes in page dots
    f.setBold(bold);
    return f;
}

// Tries in turn: one line at full size; wrapped lines from 94% down to 70% in steps of 0.25; one
// line from 90% down to 60%; and last, one line at 60% elided at the right, which alone returns
// false. For 10 dots: wrapping at 9.4, 9.15 … 7.0, then single lines at 9.0 … 6.0.
bool FitText(QPainter& p, const QRectF& rect, const QString& text, double pixels, bool bold, int align) {
    // With no device, 96 dpi is assumed, the same as RenderPicture's images.
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96;
    auto Font = [dpi](double size, bool b) { return pagepaint::Font(size, b, dpi); };
    auto Metrics = [&p](const QFont& f) { return QFontMetricsF(f, p.device()); };
    auto oneLine = [&](double size) {
        QFont f = Font(size, bold);
        if (Metrics(f).horizontalAdvance(text) > rect.width()) return false;
        p.setFont(f);
        p.drawText(rect, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
        return true;
    };
    if (oneLine(pixels)) return true;
    // A single word is shrunk rather than broken.
    for (double size = text.contains(u' ') ? pixels * 0.94 : 0; size >= pixels * 0.7; size -= 0.25) {
        QFont f = Font(size, bold);
        QRectF need = Metrics(f).boundingRect(rect, Qt::TextWordWrap | align, text);
        // Up to 1.5 units of height and 0.5 of width over the box still count as fitting.
        if (need.height() <= rect.height() + 1.5 && need.width() <= rect.width() + 0.5) {
            p.setFont(f);
            // The box is widened by one unit above and below, within the 1.5 units of slack
            // accepted above.
            p.drawText(rect.adjusted(0, -1, 0, 1), Qt::TextWordWrap | align | Qt::AlignVCenter, text);
            return true;
        }
    }
    for (double size = pixels * 0.9; size >= pixels * 0.6; size -= 0.25)
        if (oneLine(size)) return true;
    QFont f = Font(pixels * 0.6, bold);
    p.setFont(f);
    p.drawText(rect, align | Qt::AlignVCenter, Metrics(f).elidedText(text, Qt::ElideRight, rect.width()));
    return false;
}

QImage RenderPicture(int width, int height, double scale, const std::function<void(QPainter&)>& paint) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi, so point sizes map to the page's dots
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaled before the callback runs, so the callback draws in page units.
    p.scale(scale, scale);
    paint(p);
    // The painter is ended before the image is returned, so it no longer holds the image.
    p.end();
    return image;
}

}  // namespace kestrana::pagepaint
