// Saves that the disk refuses: every step of the atomic write failing with
// the errors a full, broken or read-only disk gives, and a read-only Tables.
// Each save ends in the input/output error, the old declaration stays whole
// and nothing is left beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "records/declarations_store.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/errors.h"
#include "records/record_files.h"
#include "support/file_permissions.h"
#include "support/write_faults.h"

namespace kestrana {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The entries of the folder: after a failed save, only what was there before.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WriteFaults : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(base);
        fs::create_directories(base / "Tables");
        e1.SetText("edAFM", "123456783");
        e1.SetText("edBigName", "ΠΑΛΙΟ");
        e2.SetText("edAFM", "123456783");
        e2.SetText("edBigName", "ΠΑΛΙΟ");
        store.Write(e1);
        store.Write(e2);
        e1.SetText("edBigName", "ΝΕΟ");
        e2.SetText("edBigName", "ΝΕΟ");
    }
    void TearDown() override {
        fs::permissions(base / "Tables", fs::perms::owner_all);
        fs::remove_all(base);
    }

    fs::path base = fs::temp_directory_path() / ("kestrana_faults_" + std::to_string(::getpid()));
    DeclarationsStore store{base.string()};
    E1Record e1;
    E2Record e2;
};

TEST_F(WriteFaults, EveryFailingStepKeepsTheOldDeclarationWhole) {
    // Beyond one fault a step (kStepFaults), the other errors each step can give.
    const StepFault faults[] = {
        {WriteStep::CreateTemporary, ENOSPC},
        {WriteStep::CreateTemporary, EROFS},
        {WriteStep::CreateTemporary, EACCES},
        {WriteStep::Write, ENOSPC},
        {WriteStep::Write, EDQUOT},
        {WriteStep::Write, EIO},
        {WriteStep::Sync, EIO},
        {WriteStep::Sync, ENOSPC},
        {WriteStep::Close, EIO},
        {WriteStep::Close, EDQUOT},
        {WriteStep::Rename, EROFS},
        {WriteStep::Rename, EIO},
    };
    const fs::path tables = base / "Tables";
    const std::vector<std::string> before = Entries(tables);
    const std::string oldE1 = ReadAll(store.FileName(DeclarationKind::E1, "123456783"));
    const std::string oldE2 = ReadAll(store.FileName(DeclarationKind::E2, "123456783"));
    for (const StepFault& f : faults) {
        SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(f.step) << " errno " << f.error);
        const FaultingWriter writer(f);
        const DeclarationsStore failing(base.string(), writer);
        try {
            failing.Write(e1);
            ADD_FAILURE() << "E1 save reported success";
        } catch (const IoError& e) {
            EXPECT_EQ(e.Reason(), std::strerror(f.error));
            EXPECT_NE(std::string(e.what()).find("Σφάλμα εισόδου/εξόδου"), std::string::npos);
        }
        EXPECT_THROW(failing.Write(e2), IoError);
        EXPECT_FALSE(WriteWholeFile(tables / "E1123456783.dta", "x", failing.Writer()));
        EXPECT_EQ(ReadAll(store.FileName(DeclarationKind::E1, "123456783")), oldE1);
        EXPECT_EQ(ReadAll(store.FileName(DeclarationKind::E2, "123456783")), oldE2);
        EXPECT_EQ(Entries(tables), before);
    }

    // The rename done, a folder that cannot be synced loses nothing: the
    // new declaration is in place and the save succeeded.
    const FaultingWriter unsynced({WriteStep::SyncFolder, EIO});
    EXPECT_NO_THROW(DeclarationsStore(base.string(), unsynced).Write(e1));
    E1Record back;
    store.Read("123456783", back);
    EXPECT_EQ(back.GetText("edBigName"), "ΝΕΟ");
    EXPECT_EQ(Entries(tables), before);
}

TEST_F(WriteFaults, ReadOnlyTablesRefusesTheSave) {
    const fs::path tables = base / "Tables";
    const std::string oldE1 = ReadAll(store.FileName(DeclarationKind::E1, "123456783"));
    fs::permissions(tables, fs::perms::owner_read | fs::perms::owner_exec);
    {
        FilePermissionsApply asUser;
        EXPECT_THROW(store.Write(e1), IoError);
        EXPECT_THROW(store.Write(e2), IoError);
    }
    fs::permissions(tables, fs::perms::owner_all);
    EXPECT_EQ(ReadAll(store.FileName(DeclarationKind::E1, "123456783")), oldE1);
    EXPECT_EQ(Entries(tables).size(), 2u);
}

// Tables that the index cannot list: said so, never taken for an empty folder
// (a missing one is).
TEST_F(WriteFaults, AnUnlistableTablesIsReportedByTheIndex) {
    const fs::path tables = base / "Tables";
    fs::remove_all(tables);
    EXPECT_TRUE(store.List(DeclarationKind::E1).folderError.empty());  // missing: nothing stored

    std::ofstream(tables) << "not a folder";
    IndexScan scan = store.List(DeclarationKind::E1);
    EXPECT_FALSE(scan.folderError.empty());
    EXPECT_TRUE(scan.lines.empty());
    fs::remove(tables);

    fs::create_directory_symlink(base / "gone", tables);
    EXPECT_FALSE(store.List(DeclarationKind::E2).folderError.empty());
    fs::remove(tables);

    fs::create_directory(tables);
    store.Write(e1);
    fs::permissions(tables, fs::perms::none);
    {
        FilePermissionsApply asUser;
        scan = store.List(DeclarationKind::E1);
    }
    fs::permissions(tables, fs::perms::owner_all);
    EXPECT_FALSE(scan.folderError.empty());
    EXPECT_EQ(store.List(DeclarationKind::E1).lines.size(), 1u);
}

}  // namespace
}  // namespace kestrana
