// The generated E2 page pictures: an empty framed box under every visible
// entry box of the model, so a value typed or printed there lands on it.
#include <gtest/gtest.h>

#include <QImage>

#include "e2/model/e2_form_model.h"
#include "editions/edition.h"
#include "formpages/window/e2_page_painter.h"
#include "support/page_picture.h"

namespace kestrana {
namespace {

using test::IsWhite;

void App() { test::PictureApp("test_e2formpages"); }

QPoint OnPicture(double x, double y) { return test::OnPicture(x, y, kE2PictureWidth, kE2PageWidth); }

TEST(E2FormPages, BoxesAreDrawnWhereTheModelPlacesThem) {
    App();
    for (const Edition* e : {&Edition2019(), &Edition2018()}) {
        const E2Form& form = E2FormModel(*e);
        for (int page = 1; page <= kE2PageCount; ++page) {
            QImage img = RenderE2Page(form, page);
            ASSERT_EQ(img.width(), kE2PictureWidth);
            ASSERT_EQ(img.height(), E2PictureHeight());
            int boxes = 0;
            for (const E2Control* c : form.ControlsOfPage(page)) {
                if (!c->visible || !c->IsEntry()) continue;
                ++boxes;
                const E2Rect& r = c->rect;
                EXPECT_TRUE(IsWhite(img.pixel(OnPicture(r.x + r.w / 2.0, r.y + r.h / 2.0)))) << c->name;
                // Frame: darker than the paper on the box's left edge.
                EXPECT_LT(test::DarkestAround(img, OnPicture(r.x + 0.3, r.y + r.h / 2.0), true), 200) << c->name;
            }
            EXPECT_GT(boxes, 50);
            // The grid runs between the rows: the cell border above row 2 is drawn.
            const E2Control* second = form.Find(page == 1 ? "edTopos2" : "edPin2Topos2");
            EXPECT_LT(test::DarkestAround(img, OnPicture(second->rect.x + 20, second->rect.y - 3), false), 200);
        }
    }
}

TEST(E2FormPages, NoTextIsCut) {
    App();
    for (const Edition* e : {&Edition2019(), &Edition2018()}) {
        for (int page = 1; page <= kE2PageCount; ++page) {
            std::vector<std::string> cut;
            RenderE2Page(E2FormModel(*e), page, &cut);
            for (const std::string& text : cut) ADD_FAILURE() << "'" << text << "' cut on page " << page;
        }
    }
}

// The build writes the four pictures into the program's WParams folder.
TEST(E2FormPages, BuildLeavesThePicturesInWParams) {
    App();
    test::ExpectBuiltPictures([](const Edition& e, int page) { return e.E2PagePicture(page); }, kE2PageCount,
                              kE2PictureWidth, E2PictureHeight());
    EXPECT_EQ(Edition2019().E2PagePicture(2), "E2P2Color19.jpg");
    EXPECT_EQ(Edition2018().E2PagePicture(1), "E2P1Color18.jpg");
}

}  // namespace
}  // namespace kestrana
