// Two workstations on one Tables folder, and a crash while typing. The other
// workstation is a real second process (forked, so it shares nothing with
// this one but the folder); this process runs the real E1 window.
#include <gtest/gtest.h>

#include "support/other_process.h"
#include "test_app.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "controls/declaration_session.h"
#include "e1/window/tfi_e1.h"
#include "editions/edition.h"
#include "platform/app_context.h"
#include "platform/scripted_dialogs.h"
#include "platform/system_lookups.h"
#include "records/declaration_lock.h"
#include "records/declaration_texts.h"
#include "records/declarations_store.h"
#include "records/e1_record.h"
#include "records/record_files.h"
#include "records/recovery_copy.h"

namespace kestrana {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TwoWorkstations : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        ASSERT_TRUE(dir.isValid());
        base = dir.path().toStdString();
        store = DeclarationsStore(base);
        QDir(dir.path()).mkdir("Tables");
        E1Record record;
        record.SetText("edAFM", "123456783");
        record.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
        record.SetCode(0, 301, 1000);
        WriteE1File(record, base);
        original = ReadAll(file);
    }

    std::unique_ptr<TfiE1> Window() {
        auto w = std::make_unique<TfiE1>(context);
        w->resize(1100, 800);
        w->show();
        return w;
    }
    // Types digits into a box and leaves it.
    static void Type(TfiE1& w, const char* name, const char* digits) {
        auto* box = w.Edit(name);
        ASSERT_NE(box, nullptr) << name;
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, digits);
        w.Edit("edAFM")->setFocus(Qt::TabFocusReason);
    }
    std::string Text(TfiE1& w, const char* name) { return w.Edit(name)->text().toStdString(); }

    // The other workstation's save, made around any lock (a program that
    // knows none, or one whose lock was judged stale): 302 typed there.
    void SaveElsewhere() {
        E1Record record;
        ReadE1File("123456783", record, base);
        record.SetCode(1, 302, 2000);
        WriteE1File(record, base);
    }

    QTemporaryDir dir;
    std::string base;
    ScriptedDialogs dialogs;
    DeclarationsStore store;
    AppContext context{Edition2019(), dialogs, dialogs, store};
    std::string file = E1FileName("123456783", dir.path().toStdString());
    Bytes original;
};

TEST_F(TwoWorkstations, ASecondOpenerIsToldWhoHasItAndMayOnlyLook) {
    LockOwner anna = CurrentLockOwner("anna");
    OtherProcess other([&] {
        static DeclarationLock lock;
        anna.pid = ::getpid();
        if (!lock.Acquire(file, anna).acquired) ::_exit(4);
    });
    anna.pid = other.Pid();
    anna.since = std::time(nullptr);

    // Not opened at all when the user says no.
    dialogs.answers = {false};
    EXPECT_FALSE(Window()->OpenDeclaration("123456783"));
    const std::vector<std::string> asked = dialogs.TextsOf(DialogKind::Question);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("anna"), std::string::npos) << asked[0];
    EXPECT_NE(asked[0].find(HostName()), std::string::npos) << asked[0];

    // Read-only: shown, said in the title, never saved.
    dialogs.Clear();
    dialogs.answers = {true};
    auto w = Window();
    ASSERT_TRUE(w->OpenDeclaration("123456783"));
    EXPECT_TRUE(w->Session()->ReadOnly());
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("μόνο για ανάγνωση")));
    EXPECT_EQ(Text(*w, "edP301"), "1.000,00");
    Type(*w, "edP302", "5");
    EXPECT_FALSE(w->SaveE1());
    ASSERT_EQ(dialogs.TextsOf(DialogKind::Error).size(), 1u);
    EXPECT_NE(dialogs.TextsOf(DialogKind::Error)[0].find("anna"), std::string::npos);
    EXPECT_TRUE(w->Modified());
    EXPECT_EQ(ReadAll(file), original);
    // Closing the read-only window leaves anna's lock alone.
    dialogs.answers = {false};
    w->close();
    EXPECT_TRUE(fs::exists(DeclarationLock::LockPathOf(file)));

    // A new declaration saved under her tax number is refused the same way.
    dialogs.Clear();
    auto fresh = Window();
    Type(*fresh, "edAFM", "123456783");
    EXPECT_FALSE(fresh->SaveE1());
    ASSERT_EQ(dialogs.TextsOf(DialogKind::Error).size(), 1u);
    EXPECT_NE(dialogs.TextsOf(DialogKind::Error)[0].find("anna"), std::string::npos);
    EXPECT_TRUE(dialogs.TextsOf(DialogKind::Question).empty());
    EXPECT_EQ(ReadAll(file), original);
    fresh.reset();

    // Anna's program dies: its lock is recognised as stale and cleared.
    other.Kill();
    dialogs.Clear();
    auto again = Window();
    ASSERT_TRUE(again->OpenDeclaration("123456783"));
    EXPECT_FALSE(again->Session()->ReadOnly());
    EXPECT_TRUE(dialogs.TextsOf(DialogKind::Question).empty());
    const auto lock = ParseLockText(
        std::string(std::istreambuf_iterator<char>(*std::make_unique<std::ifstream>(DeclarationLock::LockPathOf(file))),
                    {}));
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->pid, ::getpid());
    EXPECT_EQ(lock->user, GetLoginName());
    // Closed, the declaration is free again.
    again->close();
    EXPECT_FALSE(fs::exists(DeclarationLock::LockPathOf(file)));
}

TEST_F(TwoWorkstations, ASaveNeverOverwritesAChangeMadeOnDiskAndCanKeepBoth) {
    auto w = Window();
    ASSERT_TRUE(w->OpenDeclaration("123456783"));
    Type(*w, "edP303", "7");
    OtherProcess([&] { SaveElsewhere(); }).Kill();
    const Bytes theirs = ReadAll(file);
    ASSERT_NE(theirs, original);

    // No: nothing written, the changes stay.
    dialogs.answers = {false};
    EXPECT_FALSE(w->SaveE1());
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Question), std::vector<std::string>{kChangedOnDiskQuestion});
    EXPECT_TRUE(w->Modified());
    EXPECT_EQ(ReadAll(file), theirs);

    // Yes: theirs is kept as a copy, ours is saved; no overwrite question on top.
    dialogs.Clear();
    dialogs.answers = {true};
    ASSERT_TRUE(w->SaveE1());
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Question), std::vector<std::string>{kChangedOnDiskQuestion});
    std::vector<fs::path> copies;
    for (const auto& e : fs::directory_iterator(KeptCopiesDir(base))) copies.push_back(e.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadAll(copies[0].string()), theirs);
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Message),
              (std::vector<std::string>{KeptCopyMessage(copies[0].string()), kSavedMessage}));
    E1Record saved;
    ASSERT_EQ(ReadE1File("123456783", saved, base), ReadResult::Read);
    EXPECT_EQ(saved.UsedCodes().size(), 2u);  // 301 and ours, 303
    // The copy is no declaration to the index.
    EXPECT_EQ(store.List(DeclarationKind::E1).lines.size(), 1u);
    EXPECT_FALSE(IsAnyDeclarationFileName(copies[0].filename().string()));

    // Unchanged since our save: only the usual overwrite question.
    dialogs.Clear();
    dialogs.answers = {true};
    Type(*w, "edP303", "8");
    ASSERT_TRUE(w->SaveE1());
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Question), std::vector<std::string>{kOverwriteQuestion});
}

TEST_F(TwoWorkstations, ACrashWhileTypingLosesAtMostAFewSeconds) {
    // The window writes its unsaved changes a few seconds after they are typed.
    {
        auto w = Window();
        ASSERT_TRUE(w->OpenDeclaration("123456783"));
        Type(*w, "edP303", "7");
        const std::string copy = RecoveryPathOf(base, "E1123456783.dta");
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(copy), 2 * DeclarationWindow::kRecoveryDelayMs);
        E1Record recovered;
        recovered.FromBytes(ReadAll(copy));
        EXPECT_EQ(recovered.UsedCodes().size(), 2u);
        EXPECT_FALSE(IsAnyDeclarationFileName(fs::path(copy).filename().string()));
        // Closing without saving removes it.
        dialogs.answers = {false};
        w->close();
        EXPECT_FALSE(fs::exists(copy));
    }

    // Another program had changes unsaved when it was killed: its lock and
    // its recovery copy are left behind.
    E1Record typed;
    ReadE1File("123456783", typed, base);
    typed.SetCode(1, 304, 40);
    OtherProcess crashed([&] {
        ScriptedDialogs quiet;
        static DeclarationSession session(quiet, store, DeclarationKind::E1, "anna");
        if (!session.BeginOpen("123456783")) ::_exit(4);
        session.WriteRecovery("123456783", typed.Bytes());
    });
    crashed.Kill();

    dialogs.Clear();
    dialogs.answers = {true};
    auto w = Window();
    ASSERT_TRUE(w->OpenDeclaration("123456783"));
    ASSERT_EQ(dialogs.TextsOf(DialogKind::Question).size(), 1u);
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Question)[0].rfind("Βρέθηκε αντίγραφο ανάκτησης", 0), 0u);
    EXPECT_EQ(Text(*w, "edP304"), "40,00");
    EXPECT_TRUE(w->Modified());
    EXPECT_EQ(ReadAll(file), original);
    // Saving removes it.
    dialogs.answers = {true};
    ASSERT_TRUE(w->SaveE1());
    EXPECT_FALSE(fs::exists(RecoveryPathOf(base, "E1123456783.dta")));
}

}  // namespace
}  // namespace kestrana
