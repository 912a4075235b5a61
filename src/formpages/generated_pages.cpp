/*
 * Builds the list of picture files for the self-drawn pages once, on first call: E1 pages 1 to 4
 * and every E2 page for the 2019 and 2018 editions, then the single statement form. EditionOfPage
 * goes the other way: it checks the page number against the form's page count and then finds the
 * edition by year.
 */
#include "formpages/generated_pages.h"

#include "e1/model/form_model.h"
#include "e2/model/e2_form_model.h"
#include "editions/edition.h"
#include "printing/statement_print.h"

namespace kestrana {

using report::GeneratedPage;

const std::vector<PagePictureFile>& GeneratedPictureFiles() {
    static const std::vector<PagePictureFile> files = [] {
        std::vector<PagePictureFile> out;
        for (const Edition* e : {&Edition2019(), &Edition2018()}) {
            for (int page = 1; page <= 4; ++page)
                out.push_back({{GeneratedPage::E1Form, page, e->year}, e->E1PagePicture(page)});
            for (int page = 1; page <= kE2PageCount; ++page)
                out.push_back({{GeneratedPage::E2Form, page, e->year}, e->E2PagePicture(page)});
        }
        out.push_back({{GeneratedPage::StatementForm}, kStatementPicture});
        return out;
    }();
    return files;
}

const Edition* EditionOfPage(const report::PageKey& key) {
    int pages = 0;
    if (key.form == GeneratedPage::E1Form) pages = 4;
    else if (key.form == GeneratedPage::E2Form) pages = kE2PageCount;
    // Any form other than E1 and E2 keeps a page count of 0, so a statement form key always
    // returns nullptr here.
    if (key.page < 1 || key.page > pages) return nullptr;
    for (const Edition* e : {&Edition2019(), &Edition2018()})
        if (e->year == key.edition) return e;
    return nullptr;
}

}  // namespace kestrana
