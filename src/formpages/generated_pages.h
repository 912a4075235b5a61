#pragma once
// The pages the program draws itself and the picture files the build renders
// them into: E1 pages 1..4 and E2 pages 1..2 of both editions, and the
// statement form. The cars heading is drawn only in the print.
#include <string>
#include <vector>

#include "report/report_layout.h"

namespace kestrana {

struct Edition;

struct PagePictureFile {
    report::PageKey page;
    std::string file;  // inside WParams: "E1P1Color19.jpg", "EkaColor13.bmp"
};
const std::vector<PagePictureFile>& GeneratedPictureFiles();

// The edition a form page's key names; nullptr for any other key (another
// form, a page the form does not have, an edition year not built).
const Edition* EditionOfPage(const report::PageKey& key);

}  // namespace kestrana
