#pragma once
// Two workstations on one Tables folder. While a declaration is open for
// editing, a small lock file beside it names who has it; a second opener reads
// that and may only look. A save also checks that the file is still the one
// it read (size, modification time and content), so a change made by anyone
// the lock did not stop (another program, a lock judged stale, a copy by hand)
// is never overwritten unseen.
//
// The lock is made whole in a file of its own and then linked to its name:
// link fails when the name exists, on a network file system too, so two
// openers racing for it never both win and nobody ever reads half a lock.
// Names of locks and kept copies hold no "E1"/"E2", so the index, clear --all
// and the deletion of declarations never take them for declarations.
#include <sys/types.h>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>

namespace kestrana {

class FileWriter;

// What a file was when it was last read or written by us.
struct FileStamp {
    bool exists = false;
    uint64_t size = 0;
    int64_t modifiedNs = 0;  // modification time, nanoseconds since 1970
    uint64_t hash = 0;       // FNV-1a 64 of the content
    bool operator==(const FileStamp&) const = default;
};
// The file as it is now; exists false when there is none (or it cannot be read).
FileStamp StampOf(const std::string& path);

// A declaration's file name with every "E"/"e" followed by "_" (and "_"
// doubled), so that no "E1"/"E2" is left and two names never give the same.
std::string MaskedName(const std::string& fileName);

// Who holds a lock.
struct LockOwner {
    std::string host;  // workstation
    std::string user;  // login name
    pid_t pid = 0;
    std::time_t since = 0;  // when the declaration was opened
    std::string token;      // tells our own lock from another's
};
// This process on this workstation, opening now, for the login name `user`.
LockOwner CurrentLockOwner(const std::string& user);
// The workstation's name ("" when it has none).
std::string HostName();

// A lock that nobody refreshed for this long belongs to a workstation that is
// down or cut off: a living holder refreshes it every kLockRefreshSeconds,
// and the rest leaves room for the clocks of an office's machines to differ by
// a few minutes.
constexpr int kLockRefreshSeconds = 60;
constexpr int kForeignLockStaleSeconds = 15 * 60;

// Whether a lock read from disk is left over: on this workstation its process
// is gone; on another one it has not been refreshed for kForeignLockStaleSeconds
// (`refreshed` is the lock file's modification time).
bool LockIsStale(const LockOwner& held, std::time_t refreshed, const std::string& thisHost, std::time_t now,
                 bool (*processAlive)(pid_t));
bool ProcessAlive(pid_t pid);

// The lock of one declaration file.
class DeclarationLock {
public:
    // Tables/.kestrana-lock-<masked name>.lock beside `declarationPath`.
    static std::string LockPathOf(const std::string& declarationPath);

    struct Attempt {
        bool acquired = false;
        bool clearedStale = false;        // a left-over lock was removed first
        std::optional<LockOwner> holder;  // who has it, when not acquired and known
        std::string error;                // the lock could not be made nor read
    };
    // Takes the lock for `me`, clearing a stale one; the holder when another has it.
    Attempt Acquire(const std::string& declarationPath, const LockOwner& me);
    // Removes the lock if it is still ours. Also on destruction.
    void Release();
    // Tells other workstations the holder is still there (see kLockRefreshSeconds).
    void Refresh() const;

    bool Held() const { return !path_.empty(); }
    const std::string& DeclarationPath() const { return declaration_; }

    DeclarationLock() = default;
    DeclarationLock(DeclarationLock&& other) noexcept;
    DeclarationLock& operator=(DeclarationLock&& other) noexcept;
    DeclarationLock(const DeclarationLock&) = delete;
    DeclarationLock& operator=(const DeclarationLock&) = delete;
    ~DeclarationLock() { Release(); }

private:
    std::string declaration_;
    std::string path_;  // the lock file, empty when none is held
    std::string token_;
};

// The lock file's text and back.
std::string LockText(const LockOwner& owner);
std::optional<LockOwner> ParseLockText(const std::string& text);

// The folder beside Tables where the version found on disk is kept when a
// save would have overwritten it ("Copies"), and the name it is kept under:
// the masked file name and the time, never one that exists.
std::string KeptCopiesDir(const std::string& baseDir);
// Copies the file at `path` there through `writer`; the copy's path. Throws IoError.
std::string KeepCopyOf(const std::string& path, const std::string& baseDir, const FileWriter& writer, std::time_t now);

}  // namespace kestrana
