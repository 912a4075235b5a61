// kestrana-formpages OUTDIR: writes every page picture the program generates
// (E1P<n>Color<yy>.jpg, E2P<n>Color<yy>.jpg of both editions, EkaColor13.bmp).
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>

#include "formpages/generated_pages.h"
#include "formpages/window/generated_page_painter.h"
#include "report/report_layout.h"

namespace {

// Written whole, then marked as the build's own picture (a scan saved under
// the same name carries no mark, and prints as the scan).
bool Save(const QImage& image, const QString& outDir, const std::string& name) {
    const QString path = QDir(outDir).filePath(QString::fromStdString(name));
    const char* format = name.ends_with(".bmp") ? "BMP" : "JPEG";
    QFile file(path);
    if (!image.isNull() && image.save(path, format, 92) && file.open(QIODevice::Append) &&
        file.write(kestrana::report::kGeneratedPictureMark) ==
            qint64(sizeof kestrana::report::kGeneratedPictureMark - 1))
        return true;
    std::fprintf(stderr, "kestrana-formpages: cannot write %s\n", path.toLocal8Bit().constData());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrana-formpages OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "kestrana-formpages: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const kestrana::PagePictureFile& f : kestrana::GeneratedPictureFiles())
        if (!Save(kestrana::RenderPagePicture(f.page), outDir, f.file)) return 1;
    return 0;
}
