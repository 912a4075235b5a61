#include <gtest/gtest.h>

#include <QImage>

#include "e1/model/form_model.h"
#include "editions/edition.h"
#include "formpages/window/form_page_painter.h"
#include "formpages/window/page_text.h"
#include "support/page_picture.h"

namespace kestrana {
namespace {

using test::IsWhite;

void App() { test::PictureApp("test_formpages"); }

QPoint OnPicture(double x, double y) { return test::OnPicture(x, y, kFormPictureWidth, kFormPageWidth); }

// The picture shows an empty framed box under every visible entry box, so a
// value typed or printed at the model position lands inside it.
TEST(FormPages, BoxesAreDrawnWhereTheModelPlacesThem) {
    App();
    for (const Edition* e : {&Edition2019(), &Edition2018()}) {
        const FormModel& m = E1FormModel(*e);
        for (int page = 1; page <= 4; ++page) {
            QImage img = RenderFormPage(m, *e, page);
            ASSERT_EQ(img.width(), kFormPictureWidth);
            ASSERT_EQ(img.height(), FormPictureHeight());
            for (const FormControl* c : m.ControlsOfPage(page)) {
                if (!c->visible || c->kind == ControlKind::Button || c->kind == ControlKind::Picture) continue;
                const FormRect& r = c->rect;
                const double cx = c->kind == ControlKind::Check ? r.x + r.h / 2.0 : r.x + r.w / 2.0;
                EXPECT_TRUE(IsWhite(img.pixel(OnPicture(cx, r.y + r.h / 2.0)))) << c->name;
                // Frame: darker than the paper on the box's left edge.
                EXPECT_LT(test::DarkestAround(img, OnPicture(r.x + 0.5, r.y + r.h / 2.0), true), 180) << c->name;
            }
            // A heading band is tinted.
            for (const FormLabel* l : m.LabelsOfPage(page)) {
                if (l->style != LabelStyle::Heading) continue;
                QRgb band = img.pixel(OnPicture(l->rect.Right() - 3, l->rect.y + 3));
                EXPECT_FALSE(IsWhite(band)) << l->text;
                break;
            }
        }
    }
}

// Every heading, caption and code number is printed whole, shrunk or
// wrapped at most, never cut.
TEST(FormPages, NoTextIsCut) {
    App();
    for (const Edition* e : {&Edition2019(), &Edition2018()}) {
        for (int page = 1; page <= 4; ++page) {
            std::vector<std::string> cut;
            RenderFormPage(E1FormModel(*e), *e, page, &cut);
            for (const std::string& text : cut) ADD_FAILURE() << "'" << text << "' cut on page " << page;
        }
    }
}

// A tick box's caption ("Έγγαμος/ΜΣΣ", "NAI", "Παραχ.") is the window's
// tick box's own text; the printed page prints it beside the square, so the
// mark on paper is never in a box without a caption.
TEST(FormPages, PrintedTickBoxesCarryTheirCaptions) {
    App();
    const Edition& e = Edition2019();
    const FormModel& m = E1FormModel(e);
    for (int page = 1; page <= 4; ++page) {
        auto render = [&](bool printed) {
            return pagepaint::RenderPicture(kFormPageWidth, kFormPageHeight, 1,
                                            [&](QPainter& p) { PaintFormPage(p, m, page, printed); });
        };
        const QImage window = render(false), paper = render(true);
        for (const FormControl* c : m.ControlsOfPage(page)) {
            if (c->kind != ControlKind::Check || !c->visible || c->caption.empty()) continue;
            int inkWindow = 0, inkPaper = 0;  // dark pixels right of the square
            for (int x = c->rect.x + c->rect.h + 2; x < c->rect.Right(); ++x)
                for (int y = c->rect.y + 2; y < c->rect.Bottom() - 2; ++y) {
                    inkWindow += qGray(window.pixel(x, y)) < 128;
                    inkPaper += qGray(paper.pixel(x, y)) < 128;
                }
            EXPECT_EQ(inkWindow, 0) << c->name << ": the window's tick box shows its own caption";
            EXPECT_GT(inkPaper, 10) << c->name << " prints without '" << c->caption << "'";
        }
    }
}

// The build writes the eight pictures into the program's WParams folder.
TEST(FormPages, BuildLeavesThePicturesInWParams) {
    App();
    test::ExpectBuiltPictures([](const Edition& e, int page) { return e.E1PagePicture(page); }, 4, kFormPictureWidth,
                              FormPictureHeight());
}

}  // namespace
}  // namespace kestrana
