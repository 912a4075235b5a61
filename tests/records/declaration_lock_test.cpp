// The lock beside an open declaration, between real processes on one folder:
// creating it is atomic (one winner of a race), it names its holder, a lock
// whose process is gone is cleared, and the names of locks, kept copies and
// recovery copies never look like declarations.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "records/declaration_kind.h"
#include "records/declaration_lock.h"
#include "records/file_writer.h"
#include "records/recovery_copy.h"

namespace kestrana {
namespace {

namespace fs = std::filesystem;

class DeclarationLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "Tables");
        std::ofstream(declaration) << "declaration";
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir = fs::temp_directory_path() / ("kestrana_lock_" + std::to_string(::getpid()));
    std::string declaration = (dir / "Tables" / "E1123456783.dta").string();
};

TEST_F(DeclarationLockTest, ProcessesRacingForItGiveOneHolderUntilItDies) {
    // Children start together at the parent's word; each reports through its
    // exit whether it took the lock, and the winner keeps it until killed.
    constexpr int kChildren = 8;
    int go[2], report[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(report), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kChildren; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            char c = 0;
            if (::read(go[0], &c, 1) != 0) ::_exit(3);  // the parent closes it: all start
            static DeclarationLock lock;
            const bool won = lock.Acquire(declaration, CurrentLockOwner("child")).acquired;
            const char r = won ? 'W' : 'L';
            if (::write(report[1], &r, 1) != 1) ::_exit(3);
            if (!won) ::_exit(0);
            for (;;) ::pause();
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    ::close(report[1]);
    std::string reports;
    char r;
    while (reports.size() < kChildren && ::read(report[0], &r, 1) == 1) reports += r;
    ::close(report[0]);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 'W'), 1) << reports;
    ASSERT_EQ(reports.size(), size_t(kChildren));

    // Held: the parent is told by whom.
    DeclarationLock mine;
    DeclarationLock::Attempt held = mine.Acquire(declaration, CurrentLockOwner("parent"));
    EXPECT_FALSE(held.acquired);
    ASSERT_TRUE(held.holder);
    EXPECT_EQ(held.holder->user, "child");
    EXPECT_EQ(held.holder->host, HostName());
    const pid_t winner = held.holder->pid;
    EXPECT_NE(std::find(children.begin(), children.end(), winner), children.end());

    for (pid_t child : children) {
        if (child == winner) ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    // Its process gone, the lock is stale: cleared and taken.
    const DeclarationLock::Attempt taken = mine.Acquire(declaration, CurrentLockOwner("parent"));
    EXPECT_TRUE(taken.acquired);
    EXPECT_TRUE(taken.clearedStale);
    // Nothing but the declaration and the one lock is left in the folder.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "Tables")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".kestrana-lock-E_1123456783.dta.lock", "E1123456783.dta"}));
    mine.Release();
    EXPECT_FALSE(fs::exists(DeclarationLock::LockPathOf(declaration)));
}

TEST_F(DeclarationLockTest, ReleaseLeavesAnotherHoldersLockAlone) {
    DeclarationLock first;
    ASSERT_TRUE(first.Acquire(declaration, CurrentLockOwner("a")).acquired);
    // Judged stale elsewhere and taken over: the first holder must not remove it.
    LockOwner other = CurrentLockOwner("b");
    const std::string lockPath = DeclarationLock::LockPathOf(declaration);
    std::ofstream(lockPath, std::ios::trunc) << LockText(other);
    first.Release();
    std::ifstream in(lockPath);
    const auto now = ParseLockText(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(now);
    EXPECT_EQ(now->user, "b");
}

TEST(LockStaleness, SameHostByProcessOtherHostByAge) {
    const std::time_t now = 1'800'000'000;
    auto alive = [](pid_t) { return true; };
    auto dead = [](pid_t) { return false; };
    struct Case {
        const char* host;
        std::time_t refreshed;
        bool (*processAlive)(pid_t);
        bool stale;
    } cases[] = {
        {"here", now - 86400, +alive, false},  // an old lock of a living process
        {"here", now, +dead, true},            // a fresh lock of a dead one
        {"there", now - 60, +dead, false},     // another host's process cannot be asked
        {"there", now - kForeignLockStaleSeconds, +dead, false},
        {"there", now - kForeignLockStaleSeconds - 1, +alive, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " " + std::to_string(now - c.refreshed));
        LockOwner held{c.host, "user", 42, now - 2 * 86400, "1"};
        EXPECT_EQ(LockIsStale(held, c.refreshed, "here", now, c.processAlive), c.stale);
    }
}

TEST(LockNames, NeverLookLikeDeclarations) {
    for (const char* name : {"E1123456783.dta", "E2123456783.dta", "backupE1.txt", "e1e2E2_E1.dta", "E_1.dta"}) {
        SCOPED_TRACE(name);
        const std::string lock = fs::path(DeclarationLock::LockPathOf(std::string("Tables/") + name)).filename();
        const std::string recovery = fs::path(RecoveryPathOf("", name)).filename();
        for (const std::string& n : {lock, recovery, MaskedName(name)}) {
            EXPECT_FALSE(IsAnyDeclarationFileName(n)) << n;
            for (const char* part : {"e1", "e2"}) {
                std::string lower = n;
                for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
                EXPECT_EQ(lower.find(part), std::string::npos) << n;
            }
        }
    }
    // Two names never share a lock.
    EXPECT_NE(MaskedName("E_1.dta"), MaskedName("E1.dta"));
    EXPECT_NE(MaskedName("E__1"), MaskedName("E_1_"));
}

TEST_F(DeclarationLockTest, KeptCopiesNeverReplaceOneAnother) {
    const std::time_t when = std::time(nullptr);
    const std::string first = KeepCopyOf(declaration, dir.string(), AtomicWriter(), when);
    std::ofstream(declaration, std::ios::trunc) << "second";
    const std::string second = KeepCopyOf(declaration, dir.string(), AtomicWriter(), when);
    ASSERT_NE(first, second);
    std::ifstream a(first), b(second);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), "declaration");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), "second");
    EXPECT_FALSE(IsAnyDeclarationFileName(fs::path(first).filename().string()));
}

}  // namespace
}  // namespace kestrana
