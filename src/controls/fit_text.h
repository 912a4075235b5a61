#pragma once
// A number is seen whole or not at all: where a box or a cell is too narrow
// for its text, the text is set smaller rather than cut.
#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace kestrana {

// `designed`, or a smaller size of it at which `text` fits `room` pixels
// (down to a size still legible).
inline QFont FontToFit(const QFont& designed, const QString& text, int room) {
    QFont f = designed;
    if (room <= 0) return f;
    while (QFontMetrics(f).horizontalAdvance(text) > room) {
        if (f.pixelSize() > 6) f.setPixelSize(f.pixelSize() - 1);
        else if (f.pointSizeF() > 4.5) f.setPointSizeF(f.pointSizeF() - 0.5);
        else break;
    }
    return f;
}

}  // namespace kestrana
