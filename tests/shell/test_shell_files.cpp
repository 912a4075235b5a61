// Marker files, deletion of all declarations and the one-time copy.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "editions/edition.h"
#include "shell/shell_files.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;
using namespace kestrana;

namespace {

// Each test gets a fresh folder named from the random seed; it is wiped before use, so leftovers
// of an aborted run cannot change the results, and wiped again afterwards.
class ShellFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = test::TestFolder("kestrana_shell_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "_");
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Parent folders are created first, and binary mode writes the content byte for byte, with no
    // newline translation.
    static void Write(const fs::path& p, const std::string& content) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    // Reads the whole file in binary, so "\r\n" in a marker compares exactly.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // An earlier install under <root>/pf/Kestrana2019 and a working folder
    // inside the suite folder.
    OldInstallPlaces Places() {
        // The old install is searched under root/pf and the per-user folders under root/users, so
        // nothing outside the test folder is read.
        OldInstallPlaces places;
        places.programFilesDir = (root / "pf").string();
        places.loginName = "maria.p";
        places.usersRoot = root / "users";
        return places;
    }
    fs::path root;
};

// The value ApplyAutoCheckSwitch returns matches what AutoCheckEnabled reports afterwards.
// Switching off writes "Not OK\r\n" and returns false. Switching on deletes the marker and returns
// true.
TEST_F(ShellFiles, AutoCheckSwitchFollowsTheMarker) {
    const Edition& e = Edition2019();
    EXPECT_TRUE(AutoCheckEnabled(root, e));
    EXPECT_FALSE(ApplyAutoCheckSwitch(root, e, false));
    EXPECT_EQ(Read(root / "Autocheck19.ini"), "Not OK\r\n");
    EXPECT_FALSE(AutoCheckEnabled(root, e));
    EXPECT_TRUE(AutoCheckEnabled(root, Edition2018()));  // each edition has its own marker
    EXPECT_TRUE(ApplyAutoCheckSwitch(root, e, true));
    EXPECT_FALSE(fs::exists(root / "Autocheck19.ini"));
}

TEST_F(ShellFiles, AutoCheckTickShowsTheTruthWhenTheMarkerCannotBeWritten) {
    // A non-empty folder sits at the marker path, so switching on cannot remove it and the switch
    // must report false.
    fs::create_directories(root / "Autocheck19.ini");  // a folder in the way
    fs::create_directories(root / "Autocheck19.ini" / "x");
    EXPECT_FALSE(ApplyAutoCheckSwitch(root, Edition2019(), true));
}

// The same name exists in the install and in the VirtualStore copy, and the install's copy wins. A
// file already in the working folder is kept. A name found only in the VirtualStore copy is still
// copied. The marker reads "OK\r\n".
TEST_F(ShellFiles, CopyNeverOverwritesAndWritesTheMarker) {
    const fs::path old = root / "pf" / "Kestrana2019";
    Write(old / "KESTRANA19.exe", "exe");
    Write(old / "Tables" / "E1111111111.dta", "old 1");
    Write(old / "Tables" / "E1222222222.dta", "old 2");
    const fs::path store = root / "users" / "mariap" / "AppData" / "Local" / "VirtualStore";
    Write(store / "Program Files (x86)" / "Kestrana2019" / "Tables" / "E2333333333.dta", "redirected");
    Write(store / "Program Files (x86)" / "Kestrana2019" / "Tables" / "E1111111111.dta", "redirected 1");
    const fs::path work = root / "Vorantix" / "Kestrana";
    Write(work / "Tables" / "E1222222222.dta", "mine");

    CopyOldDeclarations(work, Edition2019(), Places());
    EXPECT_EQ(Read(work / "Tables" / "E1111111111.dta"), "old 1");  // the install comes first
    EXPECT_EQ(Read(work / "Tables" / "E1222222222.dta"), "mine");
    EXPECT_EQ(Read(work / "Tables" / "E2333333333.dta"), "redirected");
    EXPECT_EQ(Read(work / "DoneCopy.txt"), "OK\r\n");

    // Once only.
    Write(old / "Tables" / "E1444444444.dta", "later");
    // The marker from the first run stops any further copy, so a table added to the install later
    // is not picked up.
    CopyOldDeclarations(work, Edition2019(), Places());
    EXPECT_FALSE(fs::exists(work / "Tables" / "E1444444444.dta"));
}

// In each of these cases nothing is copied, but the marker is written all the same, so the check
// is not repeated.
TEST_F(ShellFiles, CopyConditionsStillWriteTheMarker) {
    struct Case {
        const char* name;
        fs::path work;
        bool programThere;
    };
    const Case cases[] = {
        {"under Program Files", root / "Program Files" / "VORANTIX", true},
        {"outside the suite folder", root / "Other", true},
        {"no earlier program", root / "VORANTIX" / "k", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The install is rebuilt on every pass, so an exe from an earlier case cannot make a later
        // case look installed.
        fs::remove_all(root / "pf");
        const fs::path old = root / "pf" / "Kestrana2019";
        // In the last case the tables exist but the exe does not, so the exe alone decides whether
        // an earlier program is there.
        if (c.programThere) Write(old / "KESTRANA19.exe", "exe");
        Write(old / "Tables" / "E1111111111.dta", "old");
        fs::create_directories(c.work);
        CopyOldDeclarations(c.work, Edition2019(), Places());
        EXPECT_FALSE(fs::exists(c.work / "Tables" / "E1111111111.dta"));
        EXPECT_TRUE(fs::exists(c.work / "DoneCopy.txt"));
    }
}

// For the 2018 edition the copy runs the other way. The working folder's Kestrana17.exe replaces
// the one under pf/Kestrana2017, and no DoneCopy marker is written.
TEST_F(ShellFiles, Edition2018RefreshesTheOlderProgram) {
    const fs::path work = root / "work";
    Write(work / "Kestrana17.exe", "new");
    Write(root / "pf" / "Kestrana2017" / "Kestrana17.exe", "old");
    CopyOldDeclarations(work, Edition2018(), Places());
    EXPECT_EQ(Read(root / "pf" / "Kestrana2017" / "Kestrana17.exe"), "new");
    EXPECT_FALSE(fs::exists(work / "DoneCopy.txt"));
}

}  // namespace
