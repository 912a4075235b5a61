/*
 * Keeps one lock file per declaration and fingerprints files so that saves can be checked and
 * on-disk versions kept. Acquire writes the owner's text to a temporary file, links it to the lock
 * name, and on a collision reads the existing lock. It judges a lock stale by its pid on the same
 * host, or by its age on another host. A stale lock is moved aside and compared before it is
 * deleted, and the attempt is retried for up to three rounds. Release deletes only a lock whose
 * token matches the one held. Refresh touches the modification time that LockIsStale reads.
 * KeepCopyOf stores the current bytes under a masked, timestamped name that does not yet exist.
 */
#include "records/declaration_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <vector>

#include "records/errors.h"
#include "records/file_writer.h"

namespace kestrana {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockPrefix = ".kestrana-lock-";
// A lock is a few lines; anything longer is not one of ours.
constexpr size_t kLockTextLimit = 4096;
// A declaration is a few kilobytes; a file kept as a copy is read whole.
constexpr uint64_t kKeptCopyLimit = 16u << 20;

// The token is what tells our lock from another's in Release and when a moved-aside lock is
// compared.
std::string RandomToken() {
    std::random_device rd;
    // Digits only: no letter of it can make a name look like a declaration's.
    return std::to_string(rd()) + std::to_string(rd()) + std::to_string(::getpid());
}

// Up to `limit` bytes of the file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadSmallFile(const std::string& path, size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        // The check comes before appending, so up to limit + 1023 bytes can be gathered; the
        // resize below trims that back to limit. A read interrupted by a signal is retried.
        if (n == 0 || text.size() >= limit) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (text.size() > limit) text.resize(limit);
    return text;
}

// present means stat succeeded; owner stays empty when the file could not be read or parsed; text
// is kept so a lock moved aside later can be compared with what was judged.
struct HeldLock {
    std::optional<LockOwner> owner;
    std::string text;
    std::time_t modified = 0;
    bool present = false;
};

HeldLock ReadLock(const std::string& path) {
    HeldLock held;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return held;
    held.present = true;
    held.modified = st.st_mtim.tv_sec;
    if (auto text = ReadSmallFile(path, kLockTextLimit)) {
        held.text = *text;
        held.owner = ParseLockText(*text);
    }
    return held;
}

// Writes `text` to a new file of its own name; false when it cannot.
bool WriteNewFile(const std::string& path, const std::string& text) {
    // O_EXCL makes creation fail with EEXIST when the name exists, which Acquire reads as the lock
    // being held. A partly written file is removed, so no half lock stays under the name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return stamp;
    // FNV-1a 64: offset basis here, prime in the loop, one byte at a time.
    uint64_t hash = 1469598103934665603ull;
    uint64_t size = 0;
    unsigned char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) hash = (hash ^ buffer[i]) * 1099511628211ull;
        size += static_cast<uint64_t>(n);
    }
    ::close(fd);
    stamp.exists = true;
    stamp.size = size;
    // Nanoseconds, so two writes within the same second still give different stamps.
    stamp.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.hash = hash;
    return stamp;
}

// "E1_A.dat" becomes "E_1__A.dat".
std::string MaskedName(const std::string& fileName) {
    std::string out;
    out.reserve(fileName.size() + 4);
    for (char c : fileName) {
        out += c;
        if (c == 'E' || c == 'e' || c == '_') out += '_';
    }
    return out;
}

std::string HostName() {
    char name[256] = {};
    // Passing size - 1 into a zeroed buffer leaves a terminator even when the name is cut.
    if (::gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

LockOwner CurrentLockOwner(const std::string& user) {
    return {HostName(), user, ::getpid(), std::time(nullptr), RandomToken()};
}

// Signal 0 sends nothing; EPERM means the process exists under another user, so it counts as
// alive.
bool ProcessAlive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

bool LockIsStale(const LockOwner& held, std::time_t refreshed, const std::string& thisHost, std::time_t now,
                 bool (*processAlive)(pid_t)) {
    // On the same host only the pid decides, whatever the clocks say. Elsewhere the later of mtime
    // and since counts: now 10000, refreshed 9000, since 9500 gives 500, not past 900, so not
    // stale.
    if (held.host == thisHost) return !processAlive(held.pid);
    return now - std::max(refreshed, held.since) > kForeignLockStaleSeconds;
}

std::string LockText(const LockOwner& o) {
    std::ostringstream out;
    out << "host=" << o.host << "\nuser=" << o.user << "\npid=" << o.pid << "\nsince=" << o.since
        << "\ntoken=" << o.token << "\n";
    return out.str();
}

// Lines without "=" and unknown keys are skipped. A pid and a non-empty token are required, while
// host, user and since may be missing. A pid or since that stol/stoll cannot read makes the whole
// text unreadable.
std::optional<LockOwner> ParseLockText(const std::string& text) {
    LockOwner o;
    bool pid = false, token = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        try {
            if (key == "host") o.host = value;
            else if (key == "user") o.user = value;
            else if (key == "pid") o.pid = static_cast<pid_t>(std::stol(value)), pid = true;
            else if (key == "since") o.since = static_cast<std::time_t>(std::stoll(value));
            else if (key == "token") o.token = value, token = !value.empty();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (!pid || !token) return std::nullopt;
    return o;
}

std::string DeclarationLock::LockPathOf(const std::string& declarationPath) {
    const fs::path p(declarationPath);
    return (p.parent_path() / (kLockPrefix + MaskedName(p.filename().string()) + ".lock")).string();
}

DeclarationLock::Attempt DeclarationLock::Acquire(const std::string& declarationPath, const LockOwner& me) {
    // Releasing first means one object never holds two locks.
    Release();
    Attempt attempt;
    const std::string lockPath = LockPathOf(declarationPath);
    const std::string text = LockText(me);
    // The lock is written whole under a name of its own, then linked to the
    // lock's name; where the file system has no links, it is created there
    // exclusively instead.
    const std::string temp = lockPath + "." + me.token + ".tmp";
    const bool linkable = WriteNewFile(temp, text);
    for (int round = 0; round < 3; ++round) {
        int err = 0;
        // When link fails for a reason other than EEXIST, such as a file system without links,
        // exclusive creation under the lock name is tried instead.
        if (linkable) err = ::link(temp.c_str(), lockPath.c_str()) == 0 ? 0 : errno;
        if (!linkable || (err != 0 && err != EEXIST)) err = WriteNewFile(lockPath, text) ? 0 : errno;
        if (err == 0) {
            if (linkable) ::unlink(temp.c_str());
            declaration_ = declarationPath;
            path_ = lockPath;
            token_ = me.token;
            attempt.acquired = true;
            return attempt;
        }
        if (err != EEXIST) {
            attempt.error = std::strerror(err);
            break;
        }
        const HeldLock held = ReadLock(lockPath);
        // A lock gone between the failed link and the read costs a round but is tried again.
        if (!held.present) continue;  // released meanwhile
        const bool stale = held.owner
                               ? LockIsStale(*held.owner, held.modified, HostName(), std::time(nullptr), ProcessAlive)
                               // A lock nobody can read is judged by its age alone.
                               : std::time(nullptr) - held.modified > kForeignLockStaleSeconds;
        if (!stale) {
            attempt.holder = held.owner;
            // An unreadable lock that is not old enough still reports a holder, with every field
            // empty, so the caller sees it is taken.
            if (!held.owner) attempt.holder = LockOwner{};
            break;
        }
        // Taken aside before it is removed: when another opener cleared it and
        // made a fresh one meanwhile, that one is put back untouched.
        const std::string aside = lockPath + "." + me.token + ".stale";
        // The rename fails when another opener already moved or removed the lock; the next round
        // looks again.
        if (::rename(lockPath.c_str(), aside.c_str()) != 0) continue;
        const auto moved = ReadSmallFile(aside, kLockTextLimit);
        // A different text means the lock was replaced after it was read. It is linked back, which
        // fails if yet another lock appeared meanwhile, and the next round begins.
        if (moved && *moved != held.text) {
            (void)::link(aside.c_str(), lockPath.c_str());
            ::unlink(aside.c_str());
            continue;
        }
        ::unlink(aside.c_str());
        // The next round links again; after three rounds without success the attempt ends neither
        // acquired nor with a holder.
        attempt.clearedStale = true;
    }
    // The temporary file is removed on every path that leaves the loop without the lock.
    if (linkable) ::unlink(temp.c_str());
    return attempt;
}

void DeclarationLock::Release() {
    if (path_.empty()) return;
    // Only our own: a lock cleared as stale and taken by another stays theirs.
    if (const auto text = ReadSmallFile(path_, kLockTextLimit))
        if (const auto owner = ParseLockText(*text); owner && owner->token == token_) ::unlink(path_.c_str());
    path_.clear();
    declaration_.clear();
    token_.clear();
}

void DeclarationLock::Refresh() const {
    // Null times set access and modification to now, which LockIsStale reads as the refresh on
    // other hosts.
    if (!path_.empty()) (void)::utimensat(AT_FDCWD, path_.c_str(), nullptr, 0);
}

DeclarationLock::DeclarationLock(DeclarationLock&& other) noexcept
    : declaration_(std::move(other.declaration_)), path_(std::move(other.path_)), token_(std::move(other.token_)) {
    // Clearing path_ makes the source's destructor a no-op, so the moved lock is released once.
    other.path_.clear();
}

DeclarationLock& DeclarationLock::operator=(DeclarationLock&& other) noexcept {
    if (this != &other) {
        Release();
        declaration_ = std::move(other.declaration_);
        path_ = std::move(other.path_);
        token_ = std::move(other.token_);
        other.path_.clear();
    }
    return *this;
}

std::string KeptCopiesDir(const std::string& baseDir) { return baseDir.empty() ? "Copies" : baseDir + "/Copies"; }

std::string KeepCopyOf(const std::string& path, const std::string& baseDir, const FileWriter& writer, std::time_t now) {
    std::error_code ec;
    // The size is checked before reading, so an oversized file is refused rather than copied cut
    // short.
    const uint64_t size = fs::file_size(path, ec);
    if (ec) throw IoError(path, ec.message());
    if (size > kKeptCopyLimit) throw IoError(path, "File too large");
    const auto content = ReadSmallFile(path, kKeptCopyLimit);
    if (!content) throw IoError(path, std::strerror(errno));
    const std::string dir = KeptCopiesDir(baseDir);
    fs::create_directories(dir, ec);  // a failure shows at the write
    char when[32] = {};
    std::tm local{};
    localtime_r(&now, &local);
    // Hyphens stand between hours, minutes and seconds, so the name holds no colon.
    std::strftime(when, sizeof when, "%Y-%m-%d %H-%M-%S", &local);
    const std::string stem = dir + "/" + MaskedName(fs::path(path).filename().string()) + " " + when;
    std::string copy = stem;
    // Tries " (2)", " (3)" and on until a name is free.
    for (int n = 2; fs::exists(copy, ec); ++n) copy = stem + " (" + std::to_string(n) + ")";
    const auto* bytes = reinterpret_cast<const uint8_t*>(content->data());
    writer.Replace(copy, std::span<const uint8_t>(bytes, content->size()));
    return copy;
}

}  // namespace kestrana
