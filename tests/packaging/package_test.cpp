// The Debian package, made by CPack from this build as `make package` makes
// it: its fields and dependencies, exactly the files a user's machine gets,
// the desktop's, AppStream's and Debian's own checks, and kestrana-calc run
// from the unpacked tree as installed (the user's folder, the shipped
// pictures). Where dpkg-deb is missing there is no package to look at.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "records/declarations_store.h"
#include "records/e1_record.h"
#include "support/tool_test.h"

namespace fs = std::filesystem;
using namespace kestrana;

namespace {

struct ShellRun {
    int status = -1;
    std::string out;  // standard output and error together
};

ShellRun Shell(const std::string& command) {
    ShellRun r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

bool Have(const std::string& tool) { return Shell("command -v " + tool).status == 0; }

std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Have("dpkg-deb") || !Have("cpack")) return;
        const char* build = std::getenv("KESTRANA_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        work_ = fs::temp_directory_path() / ("kestrana_package_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::create_directories(work_);
        // A folder of its own, so that a `make package` at the same time is not disturbed.
        made_ = Shell("cd " + Q(build) + " && cpack -G DEB -B " + Q(work_));
        for (const auto& e : fs::directory_iterator(work_))
            if (e.path().extension() == ".deb") deb_ = e.path();
        if (!deb_.empty()) Shell("dpkg-deb -x " + Q(deb_) + " " + Q(work_ / "root"));
    }
    static void TearDownTestSuite() {
        if (!work_.empty()) fs::remove_all(work_);
    }
    void SetUp() override {
        if (!Have("dpkg-deb")) GTEST_SKIP() << "no dpkg-deb here";
        ASSERT_EQ(made_.status, 0) << made_.out;
        ASSERT_FALSE(deb_.empty()) << made_.out;
    }
    static std::string Field(const char* name) {
        std::string value = Shell("dpkg-deb -f " + Q(deb_) + " " + name).out;
        while (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    }
    static fs::path Root() { return work_ / "root"; }

    static fs::path work_, deb_;
    static ShellRun made_;
};

fs::path Package::work_, Package::deb_;
ShellRun Package::made_;

TEST_F(Package, FieldsAndDependencies) {
    EXPECT_EQ(deb_.filename().string().rfind("kestrana_2.00_", 0), 0u) << deb_;
    EXPECT_EQ(Field("Package"), "kestrana");
    EXPECT_EQ(Field("Version"), "2.00");
    EXPECT_EQ(Field("Architecture"), Shell("dpkg --print-architecture").out.substr(0, Field("Architecture").size()));
    EXPECT_NE(Field("Maintainer").find("<support@kestrana.gr>"), std::string::npos);
    EXPECT_EQ(Field("Recommends"), "xdg-utils");
    // Computed from what the programs are linked with, plus the font of the forms.
    const std::string depends = Field("Depends");
    for (const char* lib : {"fonts-liberation", "libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                            "libqt6printsupport6", "libcurl4"})
        EXPECT_NE(depends.find(lib), std::string::npos) << lib << " in " << depends;
}

TEST_F(Package, HoldsExactlyWhatAnInstallNeeds) {
    // Path -> mode of every file (not folder) in the package.
    std::map<std::string, std::string> files;
    std::istringstream listing(Shell("dpkg-deb -c " + Q(deb_)).out);
    std::string mode, owner, size, date, time, path;
    while (listing >> mode >> owner >> size >> date >> time >> path) {
        EXPECT_EQ(owner, "root/root") << path;
        if (mode[0] == 'd') {
            EXPECT_EQ(mode, "drwxr-xr-x") << path;
        } else {
            files[path.substr(1)] = mode;  // "./usr/..." -> "/usr/..."
        }
    }
    std::set<std::string> expected = {"/usr/bin/KESTRANA19",
                                      "/usr/bin/KESTRANA18",
                                      "/usr/bin/kestrana-calc",
                                      "/usr/share/kestrana/filadio2019.pdf",
                                      "/usr/share/kestrana/filadio2018.pdf",
                                      "/usr/share/kestrana/WParams/Doys.txt",
                                      "/usr/share/kestrana/WParams/EkaColor13.bmp",
                                      "/usr/share/man/man1/kestrana-calc.1.gz",
                                      "/usr/share/man/man1/KESTRANA19.1.gz",
                                      "/usr/share/man/man1/KESTRANA18.1.gz",
                                      "/usr/share/doc/kestrana/copyright",
                                      "/usr/share/doc/kestrana/changelog.gz"};
    for (const char* yy : {"19", "18"}) {
        for (int page = 1; page <= 4; ++page)
            expected.insert("/usr/share/kestrana/WParams/E1P" + std::to_string(page) + "Color" + yy + ".jpg");
        for (int page = 1; page <= 2; ++page)
            expected.insert("/usr/share/kestrana/WParams/E2P" + std::to_string(page) + "Color" + yy + ".jpg");
    }
    for (const char* id : {"gr.kestrana.Kestrana2019", "gr.kestrana.Kestrana2018"}) {
        expected.insert(std::string("/usr/share/applications/") + id + ".desktop");
        expected.insert(std::string("/usr/share/metainfo/") + id + ".metainfo.xml");
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            expected.insert("/usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" +
                            id + ".png");
    }
    std::set<std::string> got;
    for (const auto& [file, fileMode] : files) {
        got.insert(file);
        const bool program = file.rfind("/usr/bin/", 0) == 0;
        EXPECT_EQ(fileMode, program ? "-rwxr-xr-x" : "-rw-r--r--") << file;
    }
    EXPECT_EQ(got, expected);

    // Every picture the build draws into the program folder is shipped (a
    // Font.txt or a scan of a developer's is not).
    for (const auto& e : fs::directory_iterator(fs::path(std::getenv("KESTRANA_BIN_DIR")) / "WParams")) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".jpg") || name.ends_with(".bmp")) {
            EXPECT_TRUE(got.count("/usr/share/kestrana/WParams/" + name)) << name;
        }
    }
    // The programs were stripped for the package.
    EXPECT_EQ(Shell("readelf -S " + Q(Root() / "usr/bin/KESTRANA19")).out.find(".debug_info"), std::string::npos);

    // The desktop entries carry the Greek names and the icons the package holds.
    std::ifstream desktop(Root() / "usr/share/applications/gr.kestrana.Kestrana2019.desktop");
    const std::string entry((std::istreambuf_iterator<char>(desktop)), std::istreambuf_iterator<char>());
    for (const char* line : {"Name=ΚΕΣΤΡΑΝΑ 2019\n", "Exec=KESTRANA19\n", "Icon=gr.kestrana.Kestrana2019\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
}

TEST_F(Package, DesktopAppStreamAndDebianChecksFindNoError) {
    for (const char* tool : {"desktop-file-validate", "appstreamcli", "lintian"})
        if (!Have(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    for (const char* id : {"gr.kestrana.Kestrana2019", "gr.kestrana.Kestrana2018"}) {
        const ShellRun desktop = Shell("desktop-file-validate " +
                                       Q(Root() / "usr/share/applications" / (std::string(id) + ".desktop")));
        EXPECT_EQ(desktop.status, 0) << desktop.out;
        EXPECT_EQ(desktop.out, "");
        const ShellRun appstream = Shell("appstreamcli validate --no-net " +
                                         Q(Root() / "usr/share/metainfo" / (std::string(id) + ".metainfo.xml")));
        EXPECT_EQ(appstream.status, 0) << appstream.out;
    }
    // Errors and warnings; notes about the package's size or documents are fine.
    const ShellRun lintian = Shell("lintian --no-tag-display-limit " + Q(deb_));
    std::istringstream lines(lintian.out);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
        EXPECT_NE(line.rfind("W: ", 0), 0u) << line;
    }
    // The man pages read without a complaint.
    for (const char* page : {"kestrana-calc.1.gz", "KESTRANA19.1.gz"}) {
        const ShellRun man = Shell("LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l " +
                                   Q(Root() / "usr/share/man/man1" / page) + " > /dev/null");
        EXPECT_EQ(man.status, 0) << page;
        EXPECT_EQ(man.out, "") << page;
    }
}

// kestrana-calc as installed: the user's folder for WParams, the pictures of
// /usr/share where the user has none, the user's own scan where there is one.
TEST_F(Package, InstalledToolReadsTheShippedPicturesAndTheUsersOwn) {
    const fs::path data = work_ / "data", declarations = work_ / "declarations";
    fs::create_directories(declarations);
    E1Record record;
    record.SetText("edAFM", "123456783");
    record.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    record.SetCode(0, 301, 24500);
    DeclarationsStore(declarations.string()).Write(record);
    const std::string tool = "env XDG_DATA_HOME=" + Q(data) + " HOME=" + Q(work_ / "home") +
                             " QT_QPA_PLATFORM=offscreen " + Q(Root() / "usr/bin/kestrana-calc");
    const std::string file = Q(declarations / "Tables/E1123456783.dta");

    const ShellRun shipped = Shell(tool + " pdf " + file + " -o " + Q(work_ / "shipped.pdf") + " --pages 1");
    ASSERT_EQ(shipped.status, 0) << shipped.out;
    // The page is drawn from the shipped picture: the form's own words are on it.
    const std::string text = ShellOutput("pdftotext " + Q(work_ / "shipped.pdf") + " -");
    EXPECT_NE(text.find("123456783"), std::string::npos);
    EXPECT_NE(text.find("ΠΑΠΑΔΟΠΟΥΛΟΣ"), std::string::npos);
    EXPECT_NE(text.find("ΣΤΟΙΧΕΙΑ"), std::string::npos) << "no page picture on the page";
    EXPECT_EQ(ShellOutput("pdfimages -list " + Q(work_ / "shipped.pdf") + " | tail -n +3 | wc -l"), "0\n");

    // A scan of the user's own (a plain picture, not one the build drew) prints as the scan.
    fs::create_directories(data / "kestrana/2019/WParams");
    {
        // The shipped page 2 without the mark that tells a drawn picture: a
        // JPEG like any scan.
        std::ifstream in(Root() / "usr/share/kestrana/WParams/E1P2Color19.jpg", std::ios::binary);
        std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        jpeg.resize(jpeg.rfind("\xFF\xD9") + 2);
        std::ofstream(data / "kestrana/2019/WParams/E1P1Color19.jpg", std::ios::binary) << jpeg;
    }
    const ShellRun own = Shell(tool + " pdf " + file + " -o " + Q(work_ / "own.pdf") + " --pages 1");
    ASSERT_EQ(own.status, 0) << own.out;
    EXPECT_EQ(ShellOutput("pdfimages -list " + Q(work_ / "own.pdf") + " | tail -n +3 | wc -l"), "1\n");
    EXPECT_EQ(ShellOutput("pdftotext " + Q(work_ / "own.pdf") + " -").find("ΣΤΟΙΧΕΙΑ"), std::string::npos);
}

}  // namespace
