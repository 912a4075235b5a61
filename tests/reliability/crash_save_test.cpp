// Saves cut short by SIGKILL: a child process runs a real save of a
// declaration (a PDF export, the recovery copy of unsaved changes) and is
// killed at a random moment of it, over and over. After every kill the file
// is exactly the old or exactly the new version, and whatever the cut save
// left behind is neither listed by the index nor taken by kestrana-calc
// clear --all.
//
// The run is seeded; the seed is printed, and KESTRANA_CRASH_SEED repeats it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "controls/declaration_session.h"
#include "e1/model/e1_document.h"
#include "e1/model/e1_document_io.h"
#include "e1/model/form_model.h"
#include "e2/model/e2_document.h"
#include "e2/model/e2_document_io.h"
#include "e2/model/e2_form_model.h"
#include "e2/window/e2_save.h"
#include "editions/edition.h"
#include "records/declaration_kind.h"
#include "records/declarations_store.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/recovery_copy.h"
#include "support/test_context.h"
#include "support/tool_test.h"

namespace kestrana {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr int kKillsPerCase = 1000;
// A guard against a save that hangs, not a speed goal: on a loaded machine or
// in the sanitizer build a PDF export takes half a second, and its 300 kills
// must still fit.
constexpr auto kTimeLimitPerCase = std::chrono::seconds(300);

// One kind of save: the file it writes (relative to the working folder), the
// kind of declaration the index lists it as (none for an output such as a
// PDF), the bytes each of two versions is saved as, and the save itself, run
// in the child as the program runs it.
struct SaveCase {
    const char* name;
    const char* file;
    std::optional<DeclarationKind> kind;
    std::function<Bytes(int version)> expected;
    std::function<void(const DeclarationsStore& store, int version)> save;
    int kills = kKillsPerCase;
    // Whether the file holds that version: the same bytes, unless the case
    // says otherwise.
    std::function<bool(const Bytes& file, const Bytes& version)> holds = [](const Bytes& a, const Bytes& b) {
        return a == b;
    };
};

// The E1 window's way: the document's boxes into the record, the record to
// the store. The two versions differ in nearly every field.
void FillE1Document(E1Document& doc, int version) {
    int amounts = 0;
    for (size_t i = 0; i < doc.Size(); ++i) {
        const FormControl& c = doc.Control(i);
        if (c.kind == ControlKind::Text) doc.SetText(i, version ? "ΝΕΑ ΤΙΜΗ" : "ΠΑΛΙΑ");
        else if (c.kind == ControlKind::Real && c.name.rfind("edP", 0) == 0 && amounts++ < 140)
            doc.SetNumber(i, 1000.25 * (version + 1) + static_cast<double>(i));
        else if (c.kind == ControlKind::Check && c.name.rfind("cbP", 0) == 0) doc.SetChecked(i, version == 1);
    }
    doc.SetText("edAFM", "123456783");
}

Bytes E1Bytes(int version) {
    E1Document doc(E1FormModel(Edition2019()));
    FillE1Document(doc, version);
    E1Record record;
    EXPECT_TRUE(DocumentToRecord(doc, record).ok);
    return Bytes(record.Bytes().begin(), record.Bytes().end());
}

void SaveE1(const DeclarationsStore& store, int version) {
    E1Document doc(E1FormModel(Edition2019()));
    FillE1Document(doc, version);
    E1Record record;
    DocumentToRecord(doc, record);
    store.Write(record);
}

// The E1 window's recovery copy of unsaved changes, as its timer writes it: a
// declaration being typed, not saved yet.
void WriteE1Recovery(const DeclarationsStore& store, int version) {
    E1Document doc(E1FormModel(Edition2019()));
    FillE1Document(doc, version);
    E1Record record;
    DocumentToRecord(doc, record);
    ScriptedDialogs quiet;
    DeclarationSession session(quiet, store, DeclarationKind::E1, "user");
    session.WriteRecovery(record.TaxNumber(), record.Bytes());
}

// The E2 record as the store saves it.
E2Record E2Of(int version) {
    E2Record record;
    for (const RecordField& f : E2Fields())
        if (f.kind == FieldKind::String) record.SetText(f, version ? "ΝΕΑ ΤΙΜΗ ΣΤΗΛΗΣ" : "ΠΑΛΙΑ");
    record.SetText("edAFM", "123456783");
    return record;
}

// The E2 window's save (SaveE2Document: the document into the record, the
// overwrite question answered yes, the store's write), its boxes filled as
// typed.
void FillE2Document(E2Document& doc, int version) {
    for (size_t i = 0; i < doc.Size(); ++i)
        if (doc.Control(i).stored > 0 && doc.Control(i).picker == E2Picker::None)
            doc.SetText(i, version ? "ΝΕΑ ΤΙΜΗ ΣΤΗΛΗΣ" : "ΠΑΛΙΑ");
    doc.SetText("edAFM", "123456783");
}

Bytes E2WindowBytes(int version) {
    E2Document doc(E2FormModel(Edition2019()));
    FillE2Document(doc, version);
    E2Record record;
    EXPECT_TRUE(E2RecordFromDocument(doc, record, Edition2019()).ok);
    return Bytes(record.Bytes().begin(), record.Bytes().end());
}

void SaveE2Window(const DeclarationsStore& store, int version) {
    TestContext tc(Edition2019(), store.BaseDir());
    tc.dialogs.defaultAnswer = true;
    E2Document doc(E2FormModel(Edition2019()));
    FillE2Document(doc, version);
    E2Record record;
    SaveE2Document(tc.context, record, doc, false);
}

// The PDF export of kestrana-calc (the print settings' "Εξαγωγή PDF" writes
// through the same report engine): the two versions are two E1 declarations
// in a folder of their own, exported to out/KestraE1.Pdf.
fs::path CrashBase() { return fs::temp_directory_path() / ("kestrana_crash_" + std::to_string(::getpid())); }

fs::path PdfSource(const fs::path& base, int version) {
    return base / "declarations" / ("E1version" + std::to_string(version) + ".dta");
}

// In the child: the tool takes the child's place (the folders exist already).
void ExportPdf(const DeclarationsStore& store, int version) {
    const fs::path base = store.BaseDir();
    const std::string source = PdfSource(base, version).string();
    const std::string out = (base / "out" / "KestraE1.Pdf").string();
    const std::string tool = KestranaCalcPath();
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0 && !std::getenv("KESTRANA_CRASH_VERBOSE"))
        ::dup2(quiet, STDERR_FILENO), ::dup2(quiet, STDOUT_FILENO);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::execl(tool.c_str(), "kestrana-calc", "pdf", source.c_str(), "-o", out.c_str(), nullptr);
    ::_exit(126);
}

Bytes PdfBytes(int version) {
    const fs::path source = PdfSource(CrashBase(), version);
    fs::create_directories(source.parent_path());
    fs::create_directories(CrashBase() / "out");
    const Bytes declaration = E1Bytes(version);
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(declaration.data()), declaration.size());
    const DeclarationsStore store(CrashBase().string());
    const pid_t child = ::fork();
    if (child == 0) ExportPdf(store, version);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream in(CrashBase() / "out" / "KestraE1.Pdf", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A PDF as its writer finishes it: "startxref", the offset of its
// cross-reference table, "%%EOF" at the very end. Two exports of one
// declaration differ in their creation time and in the order of their
// fonts, so a version is known by its length (the two differ).
bool HoldsPdf(const Bytes& file, const Bytes& version) {
    const std::string text(file.begin(), file.end());
    const size_t start = text.rfind("startxref\n");
    if (file.size() != version.size() || start == std::string::npos || !text.ends_with("%%EOF\n")) return false;
    const size_t table = std::strtoul(text.c_str() + start + 10, nullptr, 10);
    return text.compare(table, 4, "xref") == 0;
}

const SaveCase kCases[] = {
    {"E1 window save", "Tables/E1123456783.dta", DeclarationKind::E1, E1Bytes, SaveE1},
    {"E2 record save", "Tables/E2123456783.dta", DeclarationKind::E2,
     [](int v) {
         const E2Record r = E2Of(v);
         return Bytes(r.Bytes().begin(), r.Bytes().end());
     },
     [](const DeclarationsStore& store, int v) { store.Write(E2Of(v)); }},
    {"E2 window save", "Tables/E2123456783.dta", DeclarationKind::E2, E2WindowBytes, SaveE2Window},
    // Not a declaration: the index never lists it (the folder is not Tables).
    {"E1 recovery copy", "Recovery/E_1123456783.dta.recovery", std::nullopt, E1Bytes, WriteE1Recovery},
    // A run of the tool takes a tenth of a second or more: fewer kills, most
    // of them still while the pages are written.
    {"PDF export", "out/KestraE1.Pdf", std::nullopt, PdfBytes, ExportPdf, 300, HoldsPdf},
};

Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned Seed() {
    if (const char* s = std::getenv("KESTRANA_CRASH_SEED")) return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    return std::random_device{}();
}

class CrashDuringSave : public ::testing::TestWithParam<SaveCase> {
protected:
    void SetUp() override {
        fs::remove_all(base);
        fs::create_directories(base / "Tables");
    }
    void TearDown() override { fs::remove_all(base); }

    fs::path base = CrashBase();
};

TEST_P(CrashDuringSave, TheFileIsAlwaysTheOldOrTheNewDeclaration) {
    const SaveCase& c = GetParam();
    const unsigned seed = Seed();
    std::printf("[ seed ] %s: KESTRANA_CRASH_SEED=%u\n", c.name, seed);
    std::fflush(stdout);
    std::mt19937 rng(seed);

    const DeclarationsStore store(base.string());
    const Bytes versions[2] = {c.expected(0), c.expected(1)};
    ASSERT_TRUE(c.holds(versions[0], versions[0]) && c.holds(versions[1], versions[1]));
    ASSERT_FALSE(c.holds(versions[0], versions[1]));
    const fs::path file = base / c.file;

    // A child that starts its save: the parent learns the moment through a pipe.
    auto startSave = [&](int version) {
        int ready[2];
        if (::pipe(ready) != 0) return pid_t(-1);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1) ::_exit(3);
            c.save(store, version);
            ::_exit(0);
        }
        ::close(ready[1]);
        char go = 0;
        if (child < 0 || ::read(ready[0], &go, 1) != 1) ::kill(child, SIGKILL);
        ::close(ready[0]);
        return child;
    };
    // How long a child's save takes here, so that the kills fall before,
    // inside and after it.
    Clock::duration saveTime{};
    for (int i = 0; i < 20; ++i) {
        const pid_t child = startSave(i % 2);
        const auto start = Clock::now();
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        saveTime += (Clock::now() - start) / 20;
    }
    ASSERT_TRUE(c.holds(ReadAll(file), versions[1]));
    int current = 1;

    int kills = 0, keptOld = 0, wroteNew = 0, sinceNew = 0;
    const auto deadline = Clock::now() + kTimeLimitPerCase;
    while (kills < c.kills && Clock::now() < deadline) {
        const int next = 1 - current;
        const pid_t child = startSave(next);
        ASSERT_GT(child, 0);
        // Up to 1.5 save times after the child starts its save. On a busy
        // machine a save can take longer than it did while it was timed: each
        // kill since the last new version found widens the range a little, so
        // that kills still land after the rename too.
        const double widen = 1.0 + sinceNew / 20.0;
        const auto delay = std::chrono::duration_cast<Clock::duration>(
            saveTime * std::uniform_real_distribution<>(0, 1.5 * widen)(rng));
        std::this_thread::sleep_until(Clock::now() + delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        ++kills;

        const Bytes now = ReadAll(file);
        if (c.holds(now, versions[current])) {
            ++keptOld;
            ++sinceNew;
        } else if (c.holds(now, versions[next])) {
            ++wroteNew;
            sinceNew = 0;
            current = next;
        } else {
            FAIL() << c.name << ": after kill " << kills << " the file is neither version (" << now.size()
                   << " bytes); KESTRANA_CRASH_SEED=" << seed;
        }
        // Whatever was left beside it is the save's temporary, no declaration
        // to the index or to clear --all (which take names with "E1"/"E2"),
        // and the next start clears it away.
        int leftovers = 0;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            if (entry.path() == file) continue;
            const std::string name = entry.path().filename().string();
            ASSERT_FALSE(IsAnyDeclarationFileName(name)) << name;
            ASSERT_TRUE(IsSaveTemporaryName(name)) << name;
            ++leftovers;
        }
        ASSERT_EQ(RemoveLeftoverTemporaries(file.parent_path().string()), leftovers);
        ASSERT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
        if (c.kind) {
            const IndexScan scan = store.List(*c.kind);
            ASSERT_EQ(scan.lines.size(), 1u);
            ASSERT_TRUE(scan.unreadable.empty());
        }
    }
    std::printf("[ kills ] %s: %d kills, %d kept the old declaration, %d found the new one (save %.2f ms)\n", c.name,
                kills, keptOld, wroteNew, std::chrono::duration<double, std::milli>(saveTime).count());
    EXPECT_GE(kills, c.kills) << "time limit reached first";
    // The kills landed on both sides of the rename.
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(wroteNew, 0);
}

INSTANTIATE_TEST_SUITE_P(Saves, CrashDuringSave, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string id;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) id += *p;
    return id;
});

}  // namespace
}  // namespace kestrana
