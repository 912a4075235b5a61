/*
 * Shared drawing helpers for the page pictures: fonts sized in page dots, text fitting that wraps,
 * shrinks or elides, label bands, paper, entry boxes and an off-screen picture renderer. Sizes are
 * turned into points by the device's dpi, so text keeps its page size on pictures, printers and
 * PDFs alike.
 */
#include "formpages/window/page_text.h"

#include <QFontMetricsF>

namespace kestrana::pagepaint {

QFont Font(double pixels, bool bold, double dpi) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // Points are dots times 72 over dpi; at 96 dpi, 8 dots become 6 points.
    f.setPointSizeF(pixels * 72.0 / dpi);  // fractional sizes in page dots
    f.setBold(bold);
    return f;
}

bool FitText(QPainter& p, const QRectF& rect, const QString& text, double pixels, bool bold, int align) {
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
        // Small overflows of 1.5 dots in height and 0.5 in width are accepted, and the drawing
        // rect is grown by a dot above and below to allow for them.
        if (need.height() <= rect.height() + 1.5 && need.width() <= rect.width() + 0.5) {
            p.setFont(f);
            p.drawText(rect.adjusted(0, -1, 0, 1), Qt::TextWordWrap | align | Qt::AlignVCenter, text);
            return true;
        }
    }
    // Next, one line is tried from 90% down to 60%. If even that is too wide, the text is elided
    // at 60% and false is returned.
    for (double size = pixels * 0.9; size >= pixels * 0.6; size -= 0.25)
        if (oneLine(size)) return true;
    QFont f = Font(pixels * 0.6, bold);
    p.setFont(f);
    p.drawText(rect, align | Qt::AlignVCenter, Metrics(f).elidedText(text, Qt::ElideRight, rect.width()));
    return false;
}

bool DrawLabel(QPainter& p, const QRectF& place, const std::string& text, const LabelLook& look) {
    // An invalid colour means the label has no band.
    if (look.band.isValid()) p.fillRect(place.marginsRemoved(look.bandInset), look.band);
    if (look.rule) {
        p.setPen(QPen(kFrame, 0.6));
        p.drawLine(place.bottomLeft(), place.bottomRight());
    }
    p.setPen(kInk);
    return FitText(p, place.marginsRemoved(look.textInset), QString::fromUtf8(text.c_str()), look.pixels, look.bold,
                   look.align);
}

void DrawPaper(QPainter& p, const QRectF& paper) {
    p.fillRect(paper, kPaperTint);
    p.setPen(QPen(kFrame, 0.8));
    p.drawRect(paper);
}

void DrawEntryBox(QPainter& p, const QRectF& box) {
    p.fillRect(box, Qt::white);
    p.setPen(QPen(kFrame, 0.8));
    p.drawRect(box.adjusted(0.4, 0.4, -0.4, -0.4));
}

QImage RenderPicture(int width, int height, double scale, const std::function<void(QPainter&)>& paint) {
    QImage image(width, height, QImage::Format_RGB32);
    // 3780 dots per metre is about 96 dpi, which Font reads back as the device's logical dpi.
    image.setDotsPerMeterX(3780);  // 96 dpi, so point sizes map to the page's dots
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    paint(p);
    p.end();
    return image;
}

}  // namespace kestrana::pagepaint
