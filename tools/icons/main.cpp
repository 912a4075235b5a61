// kestrana-icons OUTDIR: the program icons of both editions in the icon
// theme's layout, OUTDIR/<n>x<n>/apps/<id>.png, drawn by the program's own
// icon drawing.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>

#include "controls/program_icon.h"

// Writes one PNG for each edition and each icon size; a wrong argument count exits 2, and the
// first folder or file that cannot be written exits 1.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrana-icons OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const struct {
        const char* yy;
        const char* id;
    } editions[] = {{"19", "gr.kestrana.Kestrana2019"}, {"18", "gr.kestrana.Kestrana2018"}};
    for (const auto& e : editions)
        for (int size : kestrana::kProgramIconSizes) {
            // Size 48 gives OUTDIR/48x48/apps/gr.kestrana.Kestrana2019.png.
            const QString folder = out.filePath(QStringLiteral("%1x%1/apps").arg(size));
            const QString file = QDir(folder).filePath(QString::fromLatin1(e.id) + ".png");
            // mkpath also succeeds when the folder already exists, as it does for the second
            // edition.
            if (!QDir().mkpath(folder) || !kestrana::ProgramIcon(e.yy, size).save(file, "PNG")) {
                std::fprintf(stderr, "kestrana-icons: cannot write %s\n", file.toLocal8Bit().constData());
                return 1;
            }
        }
    return 0;
}
