/*
 * Locates, reads and writes the E1 and E2 declaration files under Tables and keeps their saves
 * atomic. Reads stat the path to tell a missing file (NotFound) from an error, then read exactly
 * one record's size into a local buffer before handing it to the record. Writes check the tax
 * number, create Tables and pass the record's bytes to a FileWriter, whose program instance runs
 * WriteFileAtomically. Each save writes a randomly named temporary beside the target and holds a
 * lock on it until the rename. RemoveLeftoverTemporaries deletes only the temporaries that no live
 * save holds.
 */
#include "records/record_files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/errors.h"

namespace kestrana {

const char* const kUnsafeTaxNumberMessage =
    "Ο Α.Φ.Μ. περιέχει μη επιτρεπτούς χαρακτήρες (/, \\ ή ..) και δεν μπορεί να γίνει όνομα αρχείου.";

namespace {

// Gives strerror's text for an errno value; callers pass it on as the IoError reason.
std::string ErrnoText(int err) { return std::strerror(err); }

constexpr std::string_view kTemporaryPrefix = ".kestrana-save-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// ".kestrana-save-<16 random hex digits>.tmp": no "E1" or "E2" in it (lower-case
// hex), so a leftover is never listed, taken or deleted as a declaration.
std::string TemporaryName() {
    // Fresh from the kernel each time: a forked process shares no state with its parent.
    uint64_t bits = 0;
    // Falls back to two random_device draws mixed with the process id when getrandom fails or
    // returns fewer than 8 bytes.
    if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
        std::random_device device;
        bits = (uint64_t{device()} << 32) ^ device() ^ static_cast<uint64_t>(::getpid());
    }
    static const char kHex[] = "0123456789abcdef";
    std::string name(kTemporaryPrefix);
    // Emits the low nibble first; 16 nibbles use up all 64 bits.
    for (int i = 0; i < 16; ++i, bits >>= 4) name += kHex[bits & 15];
    return name + std::string(kTemporarySuffix);
}

std::string DeclarationFileName(const char* kind, std::string_view taxNumber, const std::string& baseDir) {
    // For example kind "E1", tax number 123 and an empty base give "Tables/E1123.dta".
    return TablesDir(baseDir) + "/" + kind + std::string(taxNumber) + ".dta";
}

template <class Record>
ReadResult ReadDeclarationAt(const std::string& path, Record& record) {
    struct stat st {};
    // stat comes first so that a missing file, or a path component that is no folder, gives
    // NotFound, while any other failure, such as a permission error, throws.
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::NotFound;
        throw IoError(path, ErrnoText(errno));
    }
    // Reads into a local buffer first, so a short or failing read throws from ReadFilePrefix
    // before the record is touched.
    std::array<uint8_t, Record::kSize> buffer;
    ReadFilePrefix(path, buffer.data(), buffer.size());
    record.FromBytes(buffer);
    return ReadResult::Read;
}

template <class Record>
ReadResult ReadDeclaration(const std::string& path, std::string_view taxNumber, Record& record) {
    // The check comes before any file access, so an unsafe tax number throws even when no file
    // exists.
    if (!TaxNumberIsSafeForFileName(taxNumber)) throw IoError(path, kUnsafeTaxNumberMessage);
    return ReadDeclarationAt(path, record);
}

template <class Record>
ReadResult ReadEntry(std::string_view fileName, Record& record, const std::string& baseDir) {
    const std::string path = TablesDir(baseDir) + "/" + std::string(fileName);
    if (!IsPlainEntryName(fileName)) throw IoError(path, kUnsafeTaxNumberMessage);
    return ReadDeclarationAt(path, record);
}

template <class Record>
std::string WriteDeclaration(const char* kind, const Record& record, const std::string& baseDir,
                             const FileWriter& writer) {
    std::string afm = record.TaxNumber();
    // The path is built before the check so that the IoError can name it.
    std::string path = DeclarationFileName(kind, afm, baseDir);
    if (!TaxNumberIsSafeForFileName(afm)) throw IoError(path, kUnsafeTaxNumberMessage);
    std::error_code ec;
    std::filesystem::create_directories(TablesDir(baseDir), ec);  // a failure shows at the write
    writer.Replace(path, record.Bytes());
    return path;
}

}  // namespace

// An empty base gives a path relative to the working folder.
std::string TablesDir(const std::string& baseDir) { return baseDir.empty() ? "Tables" : baseDir + "/Tables"; }

std::string E1FileName(std::string_view taxNumber, const std::string& baseDir) {
    return DeclarationFileName("E1", taxNumber, baseDir);
}

std::string E2FileName(std::string_view taxNumber, const std::string& baseDir) {
    return DeclarationFileName("E2", taxNumber, baseDir);
}

bool TaxNumberIsSafeForFileName(std::string_view t) {
    for (char c : t) {
        auto u = static_cast<unsigned char>(c);
        // Rejects both path separators, control characters and DEL. The ".." test then catches any
        // parent step, and also names such as "1..2".
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return t.find("..") == std::string_view::npos;
}

ReadResult ReadE1File(std::string_view taxNumber, E1Record& record, const std::string& baseDir) {
    return ReadDeclaration(E1FileName(taxNumber, baseDir), taxNumber, record);
}

ReadResult ReadE2File(std::string_view taxNumber, E2Record& record, const std::string& baseDir) {
    return ReadDeclaration(E2FileName(taxNumber, baseDir), taxNumber, record);
}

// Unlike tax numbers, entry names may hold a backslash, or ".." inside a longer name; only "/",
// NUL, an empty name and the two dot entries are refused.
bool IsPlainEntryName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

ReadResult ReadE1Entry(std::string_view fileName, E1Record& record, const std::string& baseDir) {
    return ReadEntry(fileName, record, baseDir);
}

ReadResult ReadE2Entry(std::string_view fileName, E2Record& record, const std::string& baseDir) {
    return ReadEntry(fileName, record, baseDir);
}

bool E1FileExists(std::string_view taxNumber, const std::string& baseDir) {
    std::error_code ec;
    // An unsafe tax number gives false instead of throwing, and a filesystem error also counts as
    // absent.
    return TaxNumberIsSafeForFileName(taxNumber) && std::filesystem::exists(E1FileName(taxNumber, baseDir), ec);
}

bool E2FileExists(std::string_view taxNumber, const std::string& baseDir) {
    std::error_code ec;
    return TaxNumberIsSafeForFileName(taxNumber) && std::filesystem::exists(E2FileName(taxNumber, baseDir), ec);
}

std::string WriteE1File(const E1Record& record, const std::string& baseDir, const FileWriter& writer) {
    return WriteDeclaration("E1", record, baseDir, writer);
}

std::string WriteE2File(const E2Record& record, const std::string& baseDir, const FileWriter& writer) {
    return WriteDeclaration("E2", record, baseDir, writer);
}

bool IsSaveTemporaryName(std::string_view name) {
    // The name must be strictly longer than prefix plus suffix, so ".kestrana-save-.tmp", with no
    // random part, does not match.
    return name.size() > kTemporaryPrefix.size() + kTemporarySuffix.size() && name.starts_with(kTemporaryPrefix) &&
           name.ends_with(kTemporarySuffix);
}

int RemoveLeftoverTemporaries(const std::string& folder, std::chrono::seconds unlockableAge) {
    int removed = 0;
    // Returns 0 when the folder cannot be opened. The descriptor lets each name be opened and
    // unlinked relative to this same folder.
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return 0;
    std::error_code ec;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Names are gathered first and removed afterwards, so unlinking does not disturb the
        // directory iteration.
        if (IsSaveTemporaryName(name)) names.push_back(std::move(name));
    }
    for (const std::string& name : names) {
        // O_NOFOLLOW skips symlinks and O_NONBLOCK keeps a named pipe from blocking. Write access
        // is needed to take the write lock below.
        const int fd = ::openat(dirFd, name.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        bool remove = false;
        // Only regular files are considered; anything else is closed and kept.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            // Success means no other open file description holds a lock on the file; the lock
            // taken here ends with the close below.
            if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
                remove = true;  // nobody is writing it: its save was cut short
            } else if (errno != EAGAIN && errno != EACCES) {
                // No locks on this folder: only what is clearly old.
                const auto age = std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(st.st_mtime);
                // With the default ten minutes, a temporary last modified 15 minutes ago is
                // removed and one modified 5 minutes ago is kept.
                remove = age > unlockableAge;
            }
        }
        // Counts only the unlinks that succeed.
        if (remove && ::unlinkat(dirFd, name.c_str(), 0) == 0) ++removed;
        ::close(fd);
    }
    ::close(dirFd);
    return removed;
}

int OpenRegularFileAt(int dirFd, const char* name) {
    // Non-blocking so that opening a pipe returns at once; a regular file
    // reads the same either way.
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    // fstat on the opened descriptor checks the very object that was opened, not a name looked up
    // again.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Callers see EINVAL for anything but a regular file; ReadFilePrefix turns that errno into
        // its IoError reason.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

std::optional<std::string> ReadFileUpTo(const std::string& path, size_t maxBytes, bool* whole) {
    const int fd = OpenRegularFileAt(AT_FDCWD, path.c_str());
    if (fd < 0) return std::nullopt;
    std::string content;
    char buffer[1 << 16];
    bool ended = false;
    // One byte past the bound tells whether the file goes on.
    while (content.size() <= maxBytes) {
        // For example with maxBytes 10, the reads ask for at most 11 bytes in total. An 11th byte
        // means the file goes on, so whole is false and the text is cut back to 10. A file of
        // exactly 10 bytes ends with a read of 0, so whole is true.
        const size_t want = std::min(sizeof buffer, maxBytes + 1 - content.size());
        const ssize_t n = ::read(fd, buffer, want);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            ended = true;
            break;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (content.size() > maxBytes) content.resize(maxBytes);
    if (whole) *whole = ended;
    return content;
}

void ReadFilePrefix(const std::string& path, uint8_t* out, size_t size) {
    int fd = OpenRegularFileAt(AT_FDCWD, path.c_str());
    if (fd < 0) throw IoError(path, ErrnoText(errno));
    size_t got = 0;
    // Short reads continue until size bytes have arrived or the file ends.
    while (got < size) {
        ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            // errno is saved before close, which could change it.
            int err = errno;
            ::close(fd);
            throw IoError(path, ErrnoText(err));
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // A file that ends early throws, with the needed size in the message.
    if (got < size) throw IoError(path, "το αρχείο είναι μικρότερο από " + std::to_string(size) + " bytes");
}

void AtomicFileWriter::Replace(const std::string& path, std::span<const uint8_t> bytes) const {
    WriteFileAtomically(path, bytes);
}

const FileWriter& AtomicWriter() {
    // A function-local static: it is built on the first call and then shared by every caller.
    static const AtomicFileWriter writer;
    return writer;
}

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, const WriteFault& fault) {
    // Without a fault function every step reports 0, so only real errors fail.
    auto faultAt = [&fault](WriteStep step) { return fault ? fault(step) : 0; };
    const std::filesystem::path target(path);
    std::string temp;
    int fd = -1;
    // This fails before any temporary exists, so there is nothing to clean up.
    if (int err = faultAt(WriteStep::CreateTemporary)) throw IoError(path, ErrnoText(err));
    // A random name: pids of the machines sharing a folder collide, and a
    // leftover of a killed save must not stand in the way of the next one.
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        temp = (target.parent_path() / TemporaryName()).string();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name collision (EEXIST) retries, with a fresh name, up to 8 times; any other
        // error ends the loop and its errno is thrown below.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw IoError(path, ErrnoText(errno));
    // A second descriptor keeps a lock on the temporary until it is renamed,
    // so the start-up cleanup of another process (or machine) leaves a save
    // in progress alone. Best effort: a folder without locks gets the age rule.
    int lockFd = ::dup(fd);
    // An OFD lock belongs to the open file description, which dup shares. Closing fd after the
    // sync therefore leaves lockFd holding the lock until after the rename.
    if (lockFd >= 0) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        (void)::fcntl(lockFd, F_OFD_SETLK, &lock);
    }
    // Every failure after the temporary exists goes through here: close it, remove it, release the
    // lock, throw. The target stays untouched.
    auto fail = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        if (lockFd >= 0) ::close(lockFd);
        throw IoError(path, ErrnoText(err));
    };
    size_t done = 0;
    while (done < bytes.size()) {
        const int injected = faultAt(WriteStep::Write);
        // With 10 bytes left and an injected fault, 5 are written and then the step fails; with
        // only 1 left, nothing is written.
        const size_t want = injected ? (bytes.size() - done) / 2 : bytes.size() - done;
        ssize_t n = want ? ::write(fd, bytes.data() + done, want) : 0;
        if (injected) fail(injected);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    // A replaced file keeps its permissions (best effort: some file systems
    // have none to keep).
    struct stat old {};
    // Mode bits are copied from the old file before the rename; a failing fchmod is ignored.
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)::fchmod(fd, old.st_mode & 07777);
    if (int err = faultAt(WriteStep::Sync)) fail(err);
    // fsync comes before the rename, so the content is on disk before the file takes the target's
    // name.
    if (::fsync(fd) != 0) fail(errno);
    if (int err = faultAt(WriteStep::Close)) fail(err);
    int rc = ::close(fd);
    // fd is marked closed before rc is checked, so fail does not close it a second time.
    fd = -1;
    if (rc != 0) fail(errno);
    if (int err = faultAt(WriteStep::Rename)) fail(err);
    if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno);
    // The lock is released only now: until the rename, the temporary's name is still visible to
    // RemoveLeftoverTemporaries.
    if (lockFd >= 0) ::close(lockFd);
    // Make the rename itself durable; a failure here no longer risks the data.
    if (faultAt(WriteStep::SyncFolder)) return;
    std::string dir = target.parent_path().string();
    // An empty parent path means the working folder; any error opening or syncing it is ignored.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace kestrana
