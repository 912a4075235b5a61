// Where a run keeps its files: the folder rules for an installed, a
// portable and a read-only program, the user's folder made at the first
// start, shipped files read where the user has no copy of their own, and
// the desktop's opener.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/desktop_open.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "support/file_permissions.h"

using namespace kestrana;
namespace fs = std::filesystem;

namespace {

class Folders : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kestrana-folders-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root / "ro", fs::perms::owner_all, ec);
        fs::remove_all(root);
    }
    fs::path Write(const fs::path& relative, const std::string& content = "x") {
        fs::path p = root / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }

    fs::path root;
};

TEST_F(Folders, InstalledPortableAndReadOnlyPrograms) {
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/kestrana/WParams");
    fs::create_directories(root / "opt/bin");
    fs::create_directories(root / "opt/share/kestrana");  // no WParams: not an install
    fs::create_directories(root / "copy");
    const UserEnvironment xdg{(root / "data").string(), (root / "home").string()};
    const UserEnvironment homeOnly{"", (root / "home").string()};
    const UserEnvironment relativeXdg{"data", (root / "home").string()};
    const UserEnvironment nobody{"", ""};
    const fs::path usrShare = root / "usr/share/kestrana";
    struct Case {
        const char* what;
        fs::path program;
        int year;
        UserEnvironment env;
        ProgramFolders expected;
    } cases[] = {
        {"installed", root / "usr/bin", 2019, xdg, {root / "data/kestrana/2019", usrShare, true}},
        {"installed, other edition", root / "usr/bin", 2018, xdg, {root / "data/kestrana/2018", usrShare, true}},
        {"installed, no XDG_DATA_HOME",
         root / "usr/bin",
         2019,
         homeOnly,
         {root / "home/.local/share/kestrana/2019", usrShare, true}},
        {"installed, relative XDG_DATA_HOME ignored",
         root / "usr/bin",
         2019,
         relativeXdg,
         {root / "home/.local/share/kestrana/2019", usrShare, true}},
        {"installed, nowhere to keep files", root / "usr/bin", 2019, nobody, {root / "usr/bin", usrShare, false}},
        {"a bin folder without shipped WParams", root / "opt/bin", 2019, xdg, {root / "opt/bin", {}, false}},
        {"a copied program folder", root / "copy", 2019, xdg, {root / "copy", {}, false}},
        {"program folder unknown: where it was started", {}, 2019, xdg, {{}, {}, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramFolders f = ChooseProgramFolders(c.program, c.year, c.env);
        EXPECT_EQ(f.working, c.expected.working);
        EXPECT_EQ(f.shipped, c.expected.shipped);
        EXPECT_EQ(f.userFolder, c.expected.userFolder);
    }
    // Installed stays installed for a user who could write to <prefix>/bin (root).
    EXPECT_EQ(::access((root / "usr/bin").c_str(), W_OK), 0);

    // A program folder the user cannot write to (a read-only copy): the
    // user's folder, with the program folder's shipped files.
    fs::create_directories(root / "ro/WParams");
    fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    FilePermissionsApply asUser;
    const ProgramFolders ro = ChooseProgramFolders(root / "ro", 2019, xdg);
    EXPECT_EQ(ro.working, root / "data/kestrana/2019");
    EXPECT_EQ(ro.shipped, root / "ro");
    EXPECT_TRUE(ro.userFolder);
}

TEST_F(Folders, TheUsersFolderIsMadeAtTheFirstStartAndAProgramFolderIsLeftAlone) {
    const ProgramFolders user{root / "data/kestrana/2019", root / "share", true};
    ASSERT_TRUE(PrepareWorkingFolder(user));
    EXPECT_EQ(ListFolder(user.working), (std::vector<std::string>{"Tables", "Upgrade", "WParams"}));
    // Again, with a folder the user renamed "wparams": kept, none added beside it.
    fs::rename(user.working / "WParams", user.working / "wparams");
    Write("data/kestrana/2019/Tables/E1123456783.dta");
    ASSERT_TRUE(PrepareWorkingFolder(user));
    EXPECT_EQ(ListFolder(user.working), (std::vector<std::string>{"Tables", "Upgrade", "wparams"}));
    EXPECT_EQ(ListFolder(user.working / "Tables"), std::vector<std::string>{"E1123456783.dta"});

    // A portable program folder stays exactly as it is.
    fs::create_directories(root / "copy");
    EXPECT_TRUE(PrepareWorkingFolder({root / "copy", {}, false}));
    EXPECT_TRUE(ListFolder(root / "copy").empty());

    // A data folder that cannot be made (a file in the way) says so.
    Write("blocked");
    EXPECT_FALSE(PrepareWorkingFolder({root / "blocked/kestrana/2019", root / "share", true}));
}

TEST_F(Folders, ShippedFilesAreReadWhereTheUserHasNoCopyOfTheirOwn) {
    const fs::path user = root / "user", shipped = root / "share";
    Write("share/WParams/E1P1Color19.jpg", "shipped page");
    Write("share/WParams/E1P2Color19.jpg", "shipped page 2");
    Write("share/WParams/Doys.txt", "shipped list");
    Write("share/filadio2019.pdf", "guide");
    Write("user/wparams/E1P1Color19.JPG", "user's scan");
    fs::create_directories(user / "wparams/Doys.txt");  // a folder of the name hides nothing
    struct Case {
        const char* relative;
        fs::path expected;  // empty: not found
    } cases[] = {
        {"WParams/E1P1Color19.jpg", user / "wparams/E1P1Color19.JPG"},
        {"WParams/E1P2Color19.jpg", shipped / "WParams/E1P2Color19.jpg"},
        {"Wparams/Doys.txt", shipped / "WParams/Doys.txt"},
        {"filadio2019.pdf", shipped / "filadio2019.pdf"},
        {"filadio2018.pdf", {}},
        {"../share/filadio2019.pdf", {}},
        {"WParams/../../share/WParams/Doys.txt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        const auto found = FindShippedFile(user, shipped, c.relative);
        EXPECT_EQ(found.value_or(fs::path()), c.expected);
    }
    // A portable folder has nothing shipped elsewhere.
    EXPECT_EQ(FindShippedFile(user, {}, "WParams/E1P2Color19.jpg"), std::nullopt);
}

TEST_F(Folders, TheOpenerSaysWhetherAViewerCameUp) {
    // Openers that stand in for xdg-open: found a desktop and ended well,
    // found no viewer, and ran the viewer itself (still running after the wait).
    const fs::path opened = root / "opened";
    auto script = [&](const char* name, const std::string& body) {
        const fs::path p = Write(name, "#!/bin/sh\necho \"$1\" >> '" + opened.string() + "'\n" + body + "\n");
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    };
    const std::string handedOver = script("handed-over", "exit 0");
    const std::string noViewer = script("no-viewer", "exit 3");
    const std::string viewer = script("viewer", "sleep 3");
    const std::string target = (root / "filadio2019.pdf").string();

    // An opener that ends is not waited for longer than it runs.
    EXPECT_TRUE(OpenWithDesktop(handedOver, target, 10000));
    EXPECT_FALSE(OpenWithDesktop(noViewer, target, 10000));
    EXPECT_FALSE(OpenWithDesktop((root / "missing").string(), target, 10000));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(OpenWithDesktop(viewer, "https://www.kestrana.gr/", 300));
    // The program waited only the short while, not for the viewer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    const std::string expected = target + "\n" + target + "\n" + "https://www.kestrana.gr/\n";
    for (int i = 0; i < 100 && ReadWholeFile(opened) != expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadWholeFile(opened), expected);
}

}  // namespace
