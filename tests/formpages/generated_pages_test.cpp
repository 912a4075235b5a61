// Generated pages are known by their key: the build writes one picture per
// listed page, and the print draws a page from its key alone.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <set>

#include "formpages/generated_pages.h"
#include "formpages/window/generated_page_painter.h"
#include "formpages/window/print_page_drawer.h"
#include "report/window/report_painter.h"
#include "support/page_picture.h"

namespace kestrana {
namespace {

using report::GeneratedPage;
using report::PageKey;

void App() { test::PictureApp("test_generated_pages"); }

// How many pixels of `image` are not white, inside and outside `area`.
std::pair<int, int> InkIn(const QImage& image, const QRect& area) {
    // Walks every pixel of the image and counts each non-white one as in or out, depending on
    // whether it lies in area; an empty area contains no point, so then all ink counts as out.
    int in = 0, out = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!test::IsWhite(image.pixel(x, y))) ++(area.contains(x, y) ? in : out);
    return {in, out};
}

// Skips when KESTRANA_BIN_DIR is unset, since the built pictures are read from its WParams folder.
TEST(GeneratedPages, EveryListedPageIsInWParamsAsTheBuildsOwnPicture) {
    App();
    const char* bin = std::getenv("KESTRANA_BIN_DIR");
    if (!bin) GTEST_SKIP() << "KESTRANA_BIN_DIR not set";
    std::set<std::string> files;
    for (const PagePictureFile& f : GeneratedPictureFiles()) {
        SCOPED_TRACE(f.file);
        // A second entry with the same file name makes insert return false, so duplicate listings
        // fail here.
        EXPECT_TRUE(files.insert(f.file).second);
        const std::string path = std::string(bin) + "/WParams/" + f.file;
        EXPECT_TRUE(report::IsGeneratedPictureFile(path));
        const QImage built(QString::fromStdString(path));
        ASSERT_FALSE(built.isNull());
        // Only the size is compared: the file on disk must match what RenderPagePicture draws for
        // the same key now.
        EXPECT_EQ(built.size(), RenderPagePicture(f.page).size());
    }
    // 4 E1 plus 2 E2 pages for each of the two editions gives 12, and the statement form makes 13.
    EXPECT_EQ(files.size(), 13u);  // 4 E1 and 2 E2 pages of each edition, the statement form
}

TEST(GeneratedPages, TheKeyAloneDrawsThePageIntoItsPlace) {
    App();
    // The target leaves a white border on every side of the 400x500 image, so any ink outside it
    // shows up as out.
    const QRect target(40, 30, 300, 424);
    const PageKey pages[] = {{GeneratedPage::E1Form, 3, 2018},
                             {GeneratedPage::E2Form, 2, 2019},
                             {GeneratedPage::StatementForm},
                             {GeneratedPage::CarsHeading}};
    const report::GeneratedPageDrawer drawer = PrintPageDrawer();
    for (const PageKey& key : pages) {
        SCOPED_TRACE(int(key.form));
        QImage image(400, 500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        ASSERT_TRUE(drawer(p, QRectF(target), report::Picture{{}, "", key, true}));
        p.end();
        // Widening the target by one pixel lets ink on its edge pixels count as in.
        const auto [in, out] = InkIn(image, target.adjusted(-1, -1, 1, 1));
        EXPECT_GT(in, 1000);
        EXPECT_EQ(out, 0);
    }
}

TEST(GeneratedPages, AKeyOfNoPageDrawsNothing) {
    App();
    const PageKey none[] = {{},
                            {GeneratedPage::E1Form, 0, 2019},
                            {GeneratedPage::E1Form, 5, 2019},  // the special-cases page has no picture
                            {GeneratedPage::E2Form, 3, 2018},
                            {GeneratedPage::E1Form, 1, 2017},
                            {GeneratedPage::E2Form, 1, 0}};
    for (const PageKey& key : none) {
        SCOPED_TRACE(std::to_string(int(key.form)) + " " + std::to_string(key.page) + " " +
                     std::to_string(key.edition));
        EXPECT_EQ(EditionOfPage(key), nullptr);
        EXPECT_TRUE(RenderPagePicture(key).isNull());
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        EXPECT_FALSE(PrintPageDrawer()(p, QRectF(0, 0, 100, 100), report::Picture{{}, "", key, true}));
        p.end();
        // The empty rect makes every non-white pixel count as out, so zero means the drawer left
        // the image untouched.
        EXPECT_EQ(InkIn(image, {}).second, 0);
    }
}

}  // namespace
}  // namespace kestrana
