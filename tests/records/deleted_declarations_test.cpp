// Deleting moves declarations into a dated folder of Tables that the index
// never lists; bringing them back never replaces a declaration.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "records/declarations_store.h"
#include "records/deleted_declarations.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "support/test_folder.h"

namespace kestrana {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder named with the process id and an empty Tables folder inside it. TearDown
// removes all of it.
class DeletedDeclarations : public ::testing::Test {
protected:
    void SetUp() override {
        base = test::TestFolder("kestrana_deleted_" + std::to_string(::getpid()) + "_").string();
        fs::remove_all(base);
        fs::create_directories(tables());
    }
    void TearDown() override { fs::remove_all(base); }
    std::string tables() const { return base + "/Tables"; }
    // Returns the names one level down as a set, so checks do not depend on listing order.
    std::set<std::string> Entries(const std::string& dir) const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
        return out;
    }
    template <class Record>
    void WriteAs(const std::string& name, const std::string& afm, const std::string& surname) {
        Record r;
        r.SetText("edAFM", afm);
        r.SetText("edBigName", surname);
        const auto& b = r.Bytes();
        std::ofstream(tables() + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    std::string base;
    DeclarationsStore store{base};
};

TEST_F(DeletedDeclarations, DeleteAllMovesOnlyDeclarationsAndTheyComeBack) {
    // The member store was constructed while base was still empty, so each test builds it again on
    // the folder SetUp made.
    store = DeclarationsStore(base);
    // With a fixed clock, the dated folder name is known in advance.
    store.SetClock([] { return std::time_t{1765627200}; });  // 13 December 2025, midday UTC
    WriteAs<E1Record>("E1123456783.dta", "123456783", "ΠΑΠΑΣ");
    WriteAs<E2Record>("E2123456783.dta", "123456783", "ΠΑΠΑΣ");
    WriteAs<E1Record>("E1094019245.dta", "123456783", "ΑΛΛΟΣ");  // renamed by hand
    WriteAs<E1Record>("backupE1.txt", "200000002", "ΒΑΣΙΛΕΙΟΥ");
    // A user's own spreadsheet kept in Tables: listed by the index for its
    // name, but no declaration.
    std::ofstream(tables() + "/ΦΟΡΟΣ_E1_2018.xlsx", std::ios::binary) << "PK\x03\x04" << std::string(9000, '\xC8');
    std::ofstream(tables() + "/Doys.txt") << "x";

    // Four files are moved, including the hand-renamed one and backupE1.txt. The spreadsheet and
    // Doys.txt stay in Tables, though the spreadsheet's name contains E1.
    EXPECT_EQ(store.DeleteAll(), 4);
    const std::string day = DeletedFolderName(1765627200);
    EXPECT_EQ(day, "Διαγραμμένες 2025-12-13");
    EXPECT_EQ(Entries(tables()), (std::set<std::string>{"ΦΟΡΟΣ_E1_2018.xlsx", "Doys.txt", day}));
    EXPECT_EQ(Entries(tables() + "/" + day),
              (std::set<std::string>{"E1123456783.dta", "E2123456783.dta", "E1094019245.dta", "backupE1.txt"}));
    // The index never lists the folder or what is in it.
    EXPECT_EQ(store.List(DeclarationKind::E1).files, std::vector<std::string>{"ΦΟΡΟΣ_E1_2018.xlsx"});
    EXPECT_TRUE(store.List(DeclarationKind::E2).files.empty());

    // Entries come back in byte order of their file names: "E1094…" sorts before "E1123…", then
    // "E2…", and "backupE1.txt" comes last because lowercase sorts after uppercase. Kind and
    // surname are read from each file's record.
    const std::vector<DeletedDeclaration> deleted = ListDeleted(tables());
    ASSERT_EQ(deleted.size(), 4u);
    EXPECT_EQ(deleted[0], (DeletedDeclaration{day, "E1094019245.dta", DeclarationKind::E1, "ΑΛΛΟΣ", "", "123456783"}));
    EXPECT_EQ(deleted[2].kind, DeclarationKind::E2);

    // A declaration saved again meanwhile is kept: the one brought back gets a name of its own.
    WriteAs<E1Record>("E1123456783.dta", "123456783", "ΝΕΟΣ");
    // A new E1123456783.dta now holds the plain name, so the restored copy gets " (2)" before its
    // extension. Reading both files shows that neither replaced the other.
    EXPECT_EQ(RestoreDeleted(tables(), deleted[1]), std::optional<std::string>("E1123456783 (2).dta"));
    E1Record kept;
    ASSERT_EQ(store.ReadEntry("E1123456783.dta", kept), ReadResult::Read);
    EXPECT_EQ(kept.GetText("edBigName"), "ΝΕΟΣ");
    ASSERT_EQ(store.ReadEntry("E1123456783 (2).dta", kept), ReadResult::Read);
    EXPECT_EQ(kept.GetText("edBigName"), "ΠΑΠΑΣ");
    // Nothing holds the names of the other three, so they come back under their own names.
    for (size_t i : {0u, 2u, 3u}) EXPECT_TRUE(RestoreDeleted(tables(), deleted[i]).has_value()) << i;
    // Emptied, the day's folder goes.
    EXPECT_EQ(Entries(tables()),
              (std::set<std::string>{"ΦΟΡΟΣ_E1_2018.xlsx", "Doys.txt", "E1123456783.dta", "E1123456783 (2).dta",
                                     "E2123456783.dta", "E1094019245.dta", "backupE1.txt"}));
    // deleted[0] is no longer in the dated folder, so restoring it again gives nullopt.
    EXPECT_FALSE(RestoreDeleted(tables(), deleted[0]).has_value()) << "already back";
}

// The second deletion of the same name on one day is stored as " (2)" inside the dated folder.
TEST_F(DeletedDeclarations, TheSameFileDeletedTwiceADayKeepsBothAndComesBackUnderItsName) {
    store = DeclarationsStore(base);
    store.SetClock([] { return std::time_t{1765627200}; });
    const std::string day = DeletedFolderName(1765627200);
    WriteAs<E1Record>("E1123456783.dta", "123456783", "ΠΡΩΤΗ");
    EXPECT_TRUE(store.Delete(DeclarationKind::E1, "123456783"));
    WriteAs<E1Record>("E1123456783.dta", "123456783", "ΔΕΥΤΕΡΗ");
    EXPECT_TRUE(store.DeleteEntry("E1123456783.dta"));
    EXPECT_FALSE(store.DeleteEntry("E1123456783.dta")) << "nothing left to move";
    // A name that leads out of Tables is refused.
    EXPECT_FALSE(store.DeleteEntry("../E1123456783.dta"));
    EXPECT_EQ(Entries(tables() + "/" + day), (std::set<std::string>{"E1123456783.dta", "E1123456783 (2).dta"}));
    const auto deleted = ListDeleted(tables());
    ASSERT_EQ(deleted.size(), 2u);
    // A space sorts before '.', so the " (2)" entry, which holds the later deletion, is listed
    // first.
    EXPECT_EQ(deleted[0].file, "E1123456783 (2).dta");
    EXPECT_EQ(deleted[0].surname, "ΔΕΥΤΕΡΗ");
    // Restored first, the later copy takes the free plain name. The earlier copy then finds that
    // name taken and comes back as " (2)".
    EXPECT_EQ(RestoreDeleted(tables(), deleted[0]), std::optional<std::string>("E1123456783.dta"));
    EXPECT_EQ(RestoreDeleted(tables(), deleted[1]), std::optional<std::string>("E1123456783 (2).dta"));
}

}  // namespace
}  // namespace kestrana
