/*
 * Sends a generated page key to its painter. The statement form needs no edition. E1 and E2 pages
 * are drawn from the model built for the key's edition. When no edition is found for the key, the
 * result is a null image or false.
 */
#include "formpages/window/generated_page_painter.h"

#include "e1/model/form_model.h"
#include "e2/model/e2_form_model.h"
#include "editions/edition.h"
#include "formpages/generated_pages.h"
#include "formpages/window/e2_page_painter.h"
#include "formpages/window/form_page_painter.h"
#include "formpages/window/statement_page_painter.h"
#include "printing/statement_print.h"

namespace kestrana {

using report::GeneratedPage;

QImage RenderPagePicture(const report::PageKey& key, std::vector<std::string>* cutTexts) {
    if (key.form == GeneratedPage::StatementForm) return RenderStatementForm();
    const Edition* edition = EditionOfPage(key);
    if (!edition) return {};
    if (key.form == GeneratedPage::E1Form) return RenderFormPage(E1FormModel(*edition), *edition, key.page, cutTexts);
    // Any other form that has an edition is treated as an E2 page.
    return RenderE2Page(E2FormModel(*edition), key.page, cutTexts);
}

bool DrawGeneratedPage(QPainter& p, const QRectF& target, const report::PageKey& key) {
    // The page's own dots from (x, y), w x h, onto the target.
    auto fitted = [&](double x, double y, double w, double h, auto paint) {
        p.save();
        p.translate(target.topLeft());
        p.scale(target.width() / w, target.height() / h);
        p.translate(-x, -y);
        paint();
        p.restore();
        return true;
    };
    if (key.form == GeneratedPage::StatementForm) {
        const report::Rect& at = kStatementPictureRect;
        return fitted(at.x, at.y, at.w, at.h, [&] { PaintStatementForm(p); });
    }
    const Edition* edition = EditionOfPage(key);
    if (!edition) return false;
    if (key.form == GeneratedPage::E1Form)
        return fitted(0, 0, kFormPageWidth, kFormPageHeight,
                      [&] { PaintFormPage(p, E1FormModel(*edition), key.page, true); });
    return fitted(0, 0, kE2PageWidth, kE2PageHeight, [&] { PaintE2Page(p, E2FormModel(*edition), key.page); });
}

}  // namespace kestrana
