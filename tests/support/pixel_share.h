#pragma once
// How much of a widget, as it is drawn, is close to a colour.
#include <cstdlib>

#include <QColor>
#include <QImage>
#include <QWidget>

namespace kestrana::test {

inline double ShareOf(QWidget* w, QColor colour) {
    const QImage image = w->grab().toImage();
    int near = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60)
                ++near;
        }
    return double(near) / (image.width() * image.height());
}

}  // namespace kestrana::test
