// Files from outside that are huge, endless, of the other kind or damaged.
// Every reader takes only what it needs of a file (each case runs in a child
// process whose peak memory is measured), and kestrana-calc refuses a damaged
// declaration instead of computing a statement from it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "e1/calc/tax_offices.h"
#include "printing/layout_font.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/record_files.h"
#include "support/test_folder.h"
#include "support/tool_test.h"

namespace kestrana {
namespace {

namespace fs = std::filesystem;

// One gibibyte, 2^30 bytes; the cases size their sparse files in multiples of it, so 4 * kGiB is a
// declaration of four gibibytes.
constexpr uintmax_t kGiB = uintmax_t{1} << 30;
// Far above what any case needs (the tool with its libraries loaded), far
// below the gigabytes a whole read of these files takes.
constexpr long kPeakLimitKb = 256 * 1024;

// status stays -1 when the fork or the wait fails, or when the child did not exit normally. peakKb
// is compared against kPeakLimitKb as kilobytes.
struct ChildResult {
    int status = -1;
    std::string out;
    long peakKb = 0;
};

// Runs `body` in a child process; what it writes to `out` comes back.
ChildResult InChild(const fs::path& dir, const std::function<int(std::ofstream& out)>& body) {
    // Tool runs the command after a cd into dir and sends it to child.out by name, so this path
    // and that redirection must name the same file.
    const fs::path outFile = dir / "child.out";
    // Running the case in a forked child means wait4's usage reports the child's peak memory
    // alone, not the test process's.
    const pid_t child = ::fork();
    if (child == 0) {
        std::ofstream out(outFile, std::ios::binary);
        // The body's return value becomes the exit status that the parent compares with the case's
        // status.
        const int status = body(out);
        // The stream is closed by hand because _exit runs no destructors, so its buffered output
        // would otherwise be lost.
        out.close();
        ::_exit(status);
    }
    ChildResult r;
    int raw = 0;
    struct rusage usage {};
    // A failed fork, or a wait4 that returns anything but this child, gives back status -1, empty
    // output and peak 0, so the case's status check fails.
    if (child < 0 || ::wait4(child, &raw, 0, &usage) != child) return r;
    // A child killed by a signal, for example one that ran out of memory, counts as status -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.peakKb = usage.ru_maxrss;
    // The child has exited by now, so the file holds everything it wrote.
    std::ifstream in(outFile, std::ios::binary);
    r.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

// kestrana-calc with its output and errors together.
std::function<int(std::ofstream&)> Tool(const fs::path& dir, const std::string& args) {
    // The stream is ignored here: the shell's redirection writes the tool's output and errors into
    // child.out itself.
    return [dir, args](std::ofstream&) {
        // exec replaces the shell with the tool, so the tool's exit status reaches wait4 directly.
        // The cd makes relative arguments such as Tables/E1123456783.dta resolve inside the case's
        // folder.
        const std::string cmd = "cd '" + dir.string() + "' && exec '" + KestranaCalcPath() + "' " + args +
                                " >child.out 2>&1";
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        // execl returns only when it fails, and then 127 becomes the child's status.
        return 127;
    };
}

// With size 0 the file is exactly bytes. Otherwise it is extended with zeros to size, so 4 * kGiB
// leaves a valid record followed by gigabytes of zeros.
void Write(const fs::path& file, const std::string& bytes, uintmax_t size = 0) {
    fs::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, before resize_file runs.
    std::ofstream(file, std::ios::binary) << bytes;
    if (size) fs::resize_file(file, size);  // sparse: no disk taken
}

// A small valid E1 with a tax number, a surname and one code; the damaged cases start from it and
// change one thing.
E1Record Declaration() {
    E1Record r;
    r.SetText("edAFM", "123456783");
    r.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    // The first argument is the slot, the second the code, the third the amount, as
    // GetCode(1).code == 302 below shows.
    r.SetCode(0, 301, 20000);
    return r;
}

std::string BytesOf(const E1Record& r) { return std::string(r.Bytes().begin(), r.Bytes().end()); }

// make builds the files in the case's folder. run turns that folder into the body InChild
// executes. status and expected are checked against the child's exit status and output.
struct HostileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::function<std::function<int(std::ofstream&)>(const fs::path&)> run;
    int status;
    std::string expected;     // in what the run wrote
    std::string notExpected;  // never in it
};

// Lets gtest print the case's name instead of the raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

const HostileCase kCases[] = {
    {"DumpOfAFourGigabyteDeclaration",
     [](const fs::path& d) { Write(d / "E1123456783.dta", BytesOf(Declaration()), 4 * kGiB); },
     [](const fs::path& d) { return Tool(d, "dump E1123456783.dta"); }, 0, "\"kind\": \"E1\"", ""},
    {"FontFileOfTwoGigabytes", [](const fs::path& d) { Write(d / "Font.txt", "Liberation Serif\r\n", 2 * kGiB); },
     [](const fs::path& d) {
         // The comma operator streams the font name first and then yields 0 as the exit status.
         // Only the first line should be read, whatever follows it.
         return [d](std::ofstream& out) { return out << LayoutFontFromFile((d / "Font.txt").string()), 0; };
     },
     0, "Liberation Serif", ""},
    {"FontFileOfOneEndlessLine", [](const fs::path& d) { Write(d / "Font.txt", "Liberation Serif", 2 * kGiB); },
     [](const fs::path& d) {
         // With no line end anywhere in two gibibytes, the reader gives the Arial fallback rather
         // than reading the whole line.
         return [d](std::ofstream& out) { return out << LayoutFontFromFile((d / "Font.txt").string()), 0; };
     },
     0, "Arial", ""},
    {"FontFileThatIsADevice", [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "Font.txt"); },
     [](const fs::path& d) {
         // /dev/zero never ends, so this case also expects the Arial fallback.
         return [d](std::ofstream& out) { return out << LayoutFontFromFile((d / "Font.txt").string()), 0; };
     },
     0, "Arial", ""},
    {"TaxOfficesOfTwoGigabytes", [](const fs::path& d) { Write(d / "Doys.txt", "Α' ΑΘΗΝΩΝ;1101\r\n", 2 * kGiB); },
     [](const fs::path& d) {
         return [d](std::ofstream& out) {
             // A file this large yields no rows at all, rather than a partial table.
             return out << ReadTaxOfficeFile((d / "Doys.txt").string()).size() << " rows", 0;
         };
     },
     0, "0 rows", ""},
    {"TaxOfficesThatAreADevice", [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "Doys.txt"); },
     [](const fs::path& d) {
         return [d](std::ofstream& out) {
             return out << ReadTaxOfficeFile((d / "Doys.txt").string()).size() << " rows", 0;
         };
     },
     0, "0 rows", ""},
    {"ClearOfAnE2File",
     [](const fs::path& d) {
         // An E2 record handed to the E1 "clear" command. It must be reported as damaged, and the
         // notExpected text must not appear, so no statement is printed.
         E2Record r;
         r.SetText("edAFM", "123456783");
         r.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
         WriteE2File(r, d.string());
     },
     [](const fs::path& d) { return Tool(d, "clear Tables/E2123456783.dta"); }, 1, "damaged", "Πληρωτέο"},
    {"ClearOfAmountsOfTenToThe38",
     [](const fs::path& d) {
         E1Record r = Declaration();
         // The assert confirms the code itself was stored, so only the amount is damaged. An
         // assert failing here ends make, and the test then checks HasFatalFailure.
         r.SetCode(1, 302, 1e38);
         ASSERT_EQ(r.GetCode(1).code, 302);
         WriteE1File(r, d.string());
     },
     [](const fs::path& d) { return Tool(d, "clear Tables/E1123456783.dta"); }, 1, "damaged: code 302", ""},
    {"ClearOfATextLongerThanItsField",
     [](const fs::path& d) {
         E1Record r = Declaration();
         // The field's first byte holds the text length, as the next case's {6, ...} shows; 200 is
         // more than the field holds.
         r.Data()[E1Record::Field("edBigName").offset] = 200;
         WriteE1File(r, d.string());
     },
     [](const fs::path& d) { return Tool(d, "clear Tables/E1123456783.dta"); }, 1, "damaged: edBigName", ""},
    {"ClearAllWithNulBytesInAName",
     [](const fs::path& d) {
         E1Record r = Declaration();
         uint8_t* name = r.Data() + E1Record::Field("edBigName").offset;
         // The length is 6 with two NULs among the letters. The expected row "ABCD" shows the NULs
         // are dropped, and notExpected requires that no NUL reaches the output.
         const uint8_t text[] = {6, 'A', 'B', 0, 0, 'C', 'D'};
         std::copy(std::begin(text), std::end(text), name);
         WriteE1File(r, d.string());
     },
     [](const fs::path& d) { return Tool(d, "clear --all Tables"); }, 0, "123456783,ABCD,", std::string(1, '\0')},
    {"ClearAllLeavesTheDamagedOut",
     [](const fs::path& d) {
         // One good and one damaged declaration, stored under different tax numbers and so in
         // separate files. clear --all names the damaged one as skipped and exits 1.
         WriteE1File(Declaration(), d.string());
         E1Record bad = Declaration();
         bad.SetText("edAFM", "200000002");
         bad.SetCode(1, 302, 1e38);
         WriteE1File(bad, d.string());
     },
     [](const fs::path& d) { return Tool(d, "clear --all Tables"); }, 1, "skipped Tables/E1200000002.dta", ""},
};

class HostileFiles : public ::testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override {
        dir_ = test::TestFolder("kestrana_hostile_");
        // Clearing first keeps leftovers from an earlier run from changing what make builds.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(HostileFiles, AreReadWithinBoundsAndDamageIsReported) {
    const HostileCase& c = GetParam();
    c.make(dir_);
    // Stops when an ASSERT inside make failed, as the 1e38 case can.
    if (HasFatalFailure()) return;
    const ChildResult r = InChild(dir_, c.run(dir_));
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    // An empty notExpected means no check, since find("") always matches at position 0.
    if (!c.notExpected.empty()) {
        EXPECT_EQ(r.out.find(c.notExpected), std::string::npos) << r.out;
    }
    // Fails when the reader pulled a large part of the file into memory.
    EXPECT_LT(r.peakKb, kPeakLimitKb) << "read more than it needs";
}

// Each test is named after its case name, so those names must be unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, HostileFiles, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrana
