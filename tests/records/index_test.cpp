// The declarations scan, index lines, the stable grid sort and quick search.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "records/cp1253.h"
#include "records/declarations_index.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/errors.h"
#include "records/record_files.h"

namespace kestrana {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder named after the process id, with a Tables subfolder, cleared before and
// after the test.
class IndexScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("kestrana_index_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        fs::create_directories(dir + "/Tables");
    }
    void TearDown() override { fs::remove_all(dir); }
    // With no file name, WriteE1File picks the name: the expectations below show E1<afm>.dta, and
    // E1.dta for an empty AFM. With a name, the raw record bytes go straight into Tables.
    void SaveE1(const char* afm, const char* surname, const char* name, const std::string& file = "") {
        E1Record r;
        r.SetText("edAFM", afm);
        r.SetText("edBigName", surname);
        r.SetText("edName", name);
        if (file.empty()) {
            WriteE1File(r, dir);
        } else {
            std::ofstream(dir + "/Tables/" + file, std::ios::binary)
                .write(reinterpret_cast<const char*>(r.Data()), r.kSize);
        }
    }
    std::string dir;
};

TEST_F(IndexScanTest, ListsEveryNameContainingE1AndReportsUnreadableOnes) {
    SaveE1("094014201", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "ΓΙΩΡΓΟΣ");
    SaveE1("", "ΧΩΡΙΣ", "ΑΦΜ");
    SaveE1("123456783", "BACKUP", "X", "backupE1.txt");
    // A file under E1 size cannot be read as a record and must be listed as unreadable.
    std::ofstream(dir + "/Tables/E1short.dta") << "too short";
    fs::create_directory(dir + "/Tables/E1folder");
    // A named pipe would block a plain open for ever.
    ASSERT_EQ(::mkfifo((dir + "/Tables/E1pipe.dta").c_str(), 0600), 0);
    // Big enough for either record, but it has no E1 in its name, so the scan neither lists it nor
    // reports it.
    std::ofstream(dir + "/Tables/notes.txt") << std::string(8000, 'x');
    E2Record e2;
    e2.SetText("edAFM", "094014201");
    e2.SetText("edBigName", "ΕΝΟΙΚΙΑ");
    WriteE2File(e2, dir);

    // The folder, the pipe and the short file must appear only in unreadable, not in lines.
    IndexScan scan = ListE1Files(dir + "/Tables");
    // Each line names the entry it was read from; the backup's tax number is not in its name.
    ASSERT_EQ(scan.files.size(), scan.lines.size());
    std::map<std::string, std::string> fileOf;
    for (size_t i = 0; i < scan.lines.size(); ++i) fileOf[scan.lines[i]] = scan.files[i];
    EXPECT_EQ(fileOf, (std::map<std::string, std::string>{{"BACKUP;X;123456783", "backupE1.txt"},
                                                          {"ΠΑΠΑΔΟΠΟΥΛΟΣ;ΓΙΩΡΓΟΣ;094014201", "E1094014201.dta"},
                                                          {"ΧΩΡΙΣ;ΑΦΜ;", "E1.dta"}}));
    // Sorted here so the check does not depend on the scan's order.
    std::sort(scan.lines.begin(), scan.lines.end());
    std::vector<std::string> expect = {"BACKUP;X;123456783", "ΠΑΠΑΔΟΠΟΥΛΟΣ;ΓΙΩΡΓΟΣ;094014201", "ΧΩΡΙΣ;ΑΦΜ;"};
    EXPECT_EQ(scan.lines, expect);
    std::sort(scan.unreadable.begin(), scan.unreadable.end());
    EXPECT_EQ(scan.unreadable, (std::vector<std::string>{"E1folder", "E1pipe.dta", "E1short.dta"}));
    E1Record r;
    // Reading the pipe throws IoError instead of waiting for a writer.
    EXPECT_THROW(ReadFilePrefix(dir + "/Tables/E1pipe.dta", r.Data(), r.kSize), IoError);

    IndexScan e2scan = ListE2Files(dir + "/Tables");
    EXPECT_EQ(e2scan.lines, (std::vector<std::string>{"ΕΝΟΙΚΙΑ;;094014201"}));
    // An E1 file of 6991 bytes is too short for an E2 record.
    EXPECT_TRUE(e2scan.unreadable.empty());

    // A missing folder gives an empty result rather than an error.
    EXPECT_TRUE(ListE1Files(dir + "/NoTables").lines.empty());
}

TEST(IndexLine, RunningLimitsAndSplit) {
    E1Record r;
    r.SetText("edBigName", std::string(40, 'S'));
    r.SetText("edName", std::string(40, 'N'));
    r.SetText("edAFM", "EL0940142011");
    // Length bytes above the capacities are clamped to the fields.
    r.Data()[17] = 200;
    r.Data()[58] = 200;
    r.Data()[4] = 200;
    std::string line = IndexLine(r.Data());
    // With the lengths clamped, the line is 40 + 1 + 40 + 1 + 12 = 94 characters:
    // surname;name;afm.
    EXPECT_EQ(line.size(), 94u);
    auto parts = SplitIndexLine(line);
    EXPECT_EQ(parts[0], std::string(40, 'S'));
    EXPECT_EQ(parts[1], std::string(40, 'N'));
    EXPECT_EQ(parts[2], "EL0940142011");
    // Splitting stops after two separators, so the rest, including any ";", stays in the third
    // part.
    EXPECT_EQ(SplitIndexLine("A;B;C;D")[2], "C;D");
    EXPECT_EQ(SplitIndexLine("plain")[0], "plain");
    // IndexGrid adds a header row above the data rows.
    TextGrid g = IndexGrid({"Α;Β;1"});
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0], (std::vector<std::string>{"Επώνυμο/ία", "Όνομα", "Α.Φ.Μ."}));
    EXPECT_EQ(g[1], (std::vector<std::string>{"Α", "Β", "1"}));
}

// Case and accents are folded, Latin letters sort before Greek ones, and a prefix sorts before the
// longer text.
TEST(CompareGreekText, FoldsCaseAndAccents) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"άλφα", "ΑΛΦΑ", 0},   {"Ωμέγα", "ωμεγα", 0},   {"ΐ", "ι", 0},      {"Ϋ", "υ", 0},
        {"ΠΑΠΑΣ", "παπας", 0}, {"Άρης", "Βασίλης", -1}, {"ΩΡΑ", "αλφα", 1}, {"abc", "ABD", -1},
        {"Zeta", "Άλφα", -1},  {"ΑΒ", "ΑΒΓ", -1},       {"", "", 0},
    };
    for (const auto& c : cases) {
        int r = CompareGreekText(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(SortGrid, StableInEveryModeAndDirection) {
    TextGrid g = {{"head", ""}, {"Βήτα", "1"}, {"άλφα", "2"}, {"ΒΗΤΑ", "3"}, {"Άλφα", "4"}, {"γάμμα", "5"}};
    // Equal keys keep their order: άλφα (2) stays before Άλφα (4), and Βήτα (1) before ΒΗΤΑ (3).
    // The header row stays first.
    SortGrid(g, 1, 0, kSortText, 0, true);
    std::vector<std::string> order;
    for (const auto& r : g) order.push_back(r[1].empty() ? r[0] : r[1]);
    EXPECT_EQ(order, (std::vector<std::string>{"head", "2", "4", "1", "3", "5"}));

    // Descending keeps ties in their current order too: 1 before 3, and 2 before 4.
    SortGrid(g, 1, 0, kSortText, 0, false);
    order.clear();
    for (size_t i = 1; i < g.size(); ++i) order.push_back(g[i][1]);
    EXPECT_EQ(order, (std::vector<std::string>{"5", "1", "3", "2", "4"}));

    // "-3" comes first and "x" lands between it and 9. "*10" ties with "10" and stays first
    // because it is the earlier row.
    TextGrid n = {{"h"}, {"*10", "a"}, {"9", "b"}, {"x", "c"}, {"10", "d"}, {"-3", "e"}};
    SortGrid(n, 1, 0, kSortInteger, 0, true);
    order.clear();
    for (size_t i = 1; i < n.size(); ++i) order.push_back(n[i][1]);
    EXPECT_EQ(order, (std::vector<std::string>{"e", "c", "b", "a", "d"}));

    // "-" and "" tie at the lowest place, then come 0,01, *99,9 and 1.234,50.
    TextGrid d = {{"h"}, {"1.234,50", "a"}, {"-", "b"}, {"", "c"}, {"*99,9", "d"}, {"0,01", "e"}};
    // Count on column 1 so the empty amount still takes part.
    SortGrid(d, 1, 0, kSortDecimal, 1, true);
    order.clear();
    for (size_t i = 1; i < d.size(); ++i) order.push_back(d[i][1]);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "e", "d", "a"}));
}

TEST(SortGrid, SortsOnlyTheCountedRowsAndTakesAComparator) {
    // Column 0 has three non-empty cells, so only rows 1 to 3 are sorted, with the empty cell
    // first. Row 4's "a" stays where it is.
    TextGrid g = {{"h"}, {"c"}, {"b"}, {""}, {"a"}};
    SortGrid(g, 1, 0, kSortText, 0, true);  // 3 non-empty cells: rows 1..3
    EXPECT_EQ(g, (TextGrid{{"h"}, {""}, {"b"}, {"c"}, {"a"}}));
    TextGrid h = {{"h"}, {"bb"}, {"a"}, {"ccc"}};
    // The comparator returns an int whose sign orders the rows, here by length.
    SortGrid(h, 1, 0, kSortText, 0, true, [](const std::string& x, const std::string& y) {
        return static_cast<int>(x.size()) - static_cast<int>(y.size());
    });
    EXPECT_EQ(h, (TextGrid{{"h"}, {"a"}, {"bb"}, {"ccc"}}));
}

// The search agrees with the sort: letter case and accents folded, so in a
// list sorted by surname what is typed finds the row it would sort at.
TEST(QuickSearch, PrefixThenGreaterThenLastRow) {
    // QuickSearch gives the first row that starts with the folded text, otherwise the first row
    // greater than it, otherwise the last row.
    TextGrid g = {{"Επώνυμο/ία"}, {"αβραμίδου"}, {"ΑΛΕΞΙΟΥ"}, {"Άννινος"}, {"ΠΑΠΑΔΑΚΗΣ"}, {"παπαδόπουλος"}, {"ΣΑΒΒΑΣ"}};
    SortGrid(g, 1, 0, kSortText, 0, true);
    ASSERT_EQ(g[1][0], "αβραμίδου");
    struct Case {
        const char* text;
        int row;
    } cases[] = {
        {"ΠΑ", 4}, {"Παπαδο", 5}, {"ΠΑΠΑΔΟ", 5}, {"πα", 4}, {"Αν", 3}, {"αν", 3}, {"ΑΝΝΙΝΟΣ", 3},
        {"ΠΒ", 6}, {"Β", 4},      {"ΩΩ", 6},     {"", 1},   {"Α", 1},  {"ΑΛ", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(QuickSearch(g, 0, c.text), c.row) << c.text;
    // A grid with only its header row gives -1.
    EXPECT_EQ(QuickSearch(TextGrid{{"head"}}, 0, "x"), -1);
}

}  // namespace
}  // namespace kestrana

namespace kestrana {
namespace {

// Rows are read field by field: a ";" in a name stays in its cell, a length
// byte beyond its field is cut to the field, control bytes never show.
TEST(IndexRow, FieldsStayInTheirCellsCutToCapacity) {
    E1Record r;
    r.SetText("edAFM", "123456783");
    r.SetText("edBigName", "ΠΑΠΑΣ; ΚΑΙ ΣΙΑ");
    r.SetText("edName", "ΝΙΚΟΣ;ΓΙΑΝΝΗΣ");
    EXPECT_EQ(IndexRowOf(r.Data()), (IndexRow{"ΠΑΠΑΣ; ΚΑΙ ΣΙΑ", "ΝΙΚΟΣ;ΓΙΑΝΝΗΣ", "123456783"}));
    EXPECT_EQ(IndexGrid(std::vector<IndexRow>{IndexRowOf(r.Data())})[1],
              (std::vector<std::string>{"ΠΑΠΑΣ; ΚΑΙ ΣΙΑ", "ΝΙΚΟΣ;ΓΙΑΝΝΗΣ", "123456783"}));

    // The offset comes from the record's own field table, so these writes land in the edBigName
    // field.
    uint8_t* name = r.Data() + E1Record::Field("edBigName").offset;
    // The length 255 is cut to 40. The NUL at byte 3 and the newline at byte 4 are dropped,
    // leaving 40 - 2 = 38 letters.
    name[0] = 255;  // beyond the 40 characters
    for (int i = 1; i <= 60; ++i) name[i] = 'A';
    name[3] = 0;
    name[4] = '\n';
    uint8_t* afm = r.Data() + E1Record::Field("edAFM").offset;
    // The length 200 is cut to the field's 12 bytes.
    afm[0] = 200;
    EXPECT_EQ(IndexRowOf(r.Data()).surname, std::string(38, 'A'));
    EXPECT_EQ(IndexRowOf(r.Data()).taxNumber.size(), 9u) << "the 12 bytes of the field, NULs left out";

    // The name must be the kind's prefix, the tax number and ".dta"; an empty tax number matches
    // E1.dta.
    EXPECT_TRUE(FileNameMatchesTaxNumber(DeclarationKind::E1, "E1123456783.dta", "123456783"));
    EXPECT_TRUE(FileNameMatchesTaxNumber(DeclarationKind::E1, "E1.dta", ""));
    EXPECT_FALSE(FileNameMatchesTaxNumber(DeclarationKind::E1, "E1094019245.dta", "123456783"));
    EXPECT_FALSE(FileNameMatchesTaxNumber(DeclarationKind::E2, "E1123456783.dta", "123456783"));
    EXPECT_FALSE(FileNameMatchesTaxNumber(DeclarationKind::E1, "backupE1.txt", "123456783"));
}

}  // namespace
}  // namespace kestrana
