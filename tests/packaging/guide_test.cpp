// The guides the build writes into the program folder: one per edition,
// its sections each with a picture of the real window, sharp enough to print.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "support/tool_test.h"

namespace fs = std::filesystem;
using namespace kestrana;

namespace {

fs::path BinDir() {
    const char* bin = std::getenv("KESTRANA_BIN_DIR");
    return bin ? fs::path(bin) : fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

// The pages of the PDF as text, one string a page.
std::vector<std::string> PageTexts(const fs::path& pdf) {
    const std::string text = ShellOutput("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
    std::vector<std::string> pages(1);
    for (char c : text) {
        if (c == '\f') pages.emplace_back();
        else pages.back() += c;
    }
    if (pages.back().empty()) pages.pop_back();
    return pages;
}

// Width and height of every picture, in the order of the pages.
std::vector<std::pair<int, int>> Pictures(const fs::path& pdf) {
    std::istringstream list(ShellOutput("pdfimages -list '" + pdf.string() + "' 2>/dev/null"));
    std::vector<std::pair<int, int>> out;
    std::string line;
    int page, num, width, height;
    std::string type;
    while (std::getline(list, line)) {
        std::istringstream row(line);
        if (row >> page >> num >> type >> width >> height && type == "image") out.push_back({width, height});
    }
    return out;
}

TEST(Guide, EachEditionHasItsGuideWithThePicturesOfItsWindows) {
    // The sections that carry a picture, in order: each begins a page of its own.
    const std::vector<std::string> sections = {"Το κεντρικό παράθυρο",   "Η δήλωση Ε1",
                                               "Το εκκαθαριστικό",       "Σύντομη δήλωση με κωδικούς",
                                               "Η δήλωση μισθωμάτων Ε2", "Εκτύπωση και PDF"};
    for (const Edition* edition : {&Edition2019(), &Edition2018()}) {
        SCOPED_TRACE(edition->leaflet);
        const fs::path guide = BinDir() / edition->leaflet;
        ASSERT_TRUE(fs::exists(guide));
        const std::vector<std::string> pages = PageTexts(guide);
        ASSERT_GE(pages.size(), sections.size());
        EXPECT_NE(pages[0].find(edition->title + " — Φυλλάδιο οδηγιών"), std::string::npos);
        EXPECT_NE(pages[0].find("εισοδήματα του " + edition->incomeYearText), std::string::npos);
        size_t page = 0;
        for (const std::string& section : sections) {
            while (page < pages.size() && pages[page].find(section) == std::string::npos) ++page;
            ASSERT_LT(page, pages.size()) << section << " missing or out of order";
        }
        std::string all;
        for (const std::string& p : pages) all += p;
        for (const char* topic : {"Πλήκτρα", "Ctrl + PgDn", "Πού φυλάσσονται τα αρχεία", "kestrana-calc clear"})
            EXPECT_NE(all.find(topic), std::string::npos) << topic;
        EXPECT_NE(all.find("~/.local/share/kestrana/" + std::to_string(edition->year)), std::string::npos);
        EXPECT_EQ(all.find("--edition 2018") != std::string::npos, edition->year == 2018);

        // Six pictures of windows, drawn at twice the screen's pixels.
        const auto pictures = Pictures(guide);
        ASSERT_EQ(pictures.size(), sections.size());
        for (const auto& [width, height] : pictures) {
            EXPECT_GE(width, 600);
            EXPECT_GE(height, 600);
        }
    }
}

}  // namespace
