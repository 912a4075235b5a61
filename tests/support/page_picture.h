#pragma once
// Looking at a generated page picture: where a point of the form page falls
// on it, paper against frame, and the pictures the build left in WParams.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "editions/edition.h"
#include "support/qt_app.h"

namespace kestrana::test {

// The painters need a Qt application; run by hand, they draw offscreen too.
inline QGuiApplication& PictureApp(const char* programName) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return SharedApp<QGuiApplication>(programName);
}

// A point of the form page (dots) on a picture `pictureWidth` wide.
inline QPoint OnPicture(double x, double y, int pictureWidth, int pageWidth) {
    const double s = double(pictureWidth) / pageWidth;
    return QPoint(int(x * s), int(y * s));
}

inline bool IsWhite(QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; }

// The darkest grey of the three pixels across `at`, side by side
// (`horizontal`) or one above the other: a frame line there is dark.
inline int DarkestAround(const QImage& image, QPoint at, bool horizontal) {
    int darkest = 255;
    for (int d = -1; d <= 1; ++d)
        darkest = std::min(darkest, qGray(image.pixel(at.x() + (horizontal ? d : 0), at.y() + (horizontal ? 0 : d))));
    return darkest;
}

// Pages 1..`pages` of both editions, as `nameOf` names them, are in the
// program's WParams folder at the given size.
inline void ExpectBuiltPictures(const std::function<std::string(const Edition&, int)>& nameOf, int pages, int width,
                                int height) {
    const char* bin = std::getenv("KESTRANA_BIN_DIR");
    if (!bin) GTEST_SKIP() << "KESTRANA_BIN_DIR not set";
    QDir wparams(QString::fromLocal8Bit(bin) + "/WParams");
    for (const Edition* e : {&Edition2019(), &Edition2018()}) {
        for (int page = 1; page <= pages; ++page) {
            const QString name = QString::fromStdString(nameOf(*e, page));
            QImage img(wparams.filePath(name));
            ASSERT_FALSE(img.isNull()) << name.toStdString();
            EXPECT_EQ(img.width(), width);
            EXPECT_EQ(img.height(), height);
        }
    }
}

}  // namespace kestrana::test
