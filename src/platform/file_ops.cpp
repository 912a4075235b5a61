/*
 * Wraps POSIX calls and std::filesystem into operations that report plain success or failure
 * instead of throwing or leaving error codes to the caller. The Fd holder closes descriptors on
 * every early return in the copy and the lock check, and WriteAll pushes each buffer the copy
 * reads fully out. Reading and writing whole files goes through ReadFileUpTo and a FileWriter.
 */
#include "platform/file_ops.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "records/errors.h"
#include "records/record_files.h"

namespace kestrana {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    // Owns the descriptor; a negative value from a failed open is held but never closed.
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now and returns the result, so a caller sees errors that only appear at close; the
    // destructor then skips the descriptor.
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// write may take fewer bytes than asked: with 65536 bytes and a first write of 40000, the loop
// advances data and calls again for the other 25536. An interrupted call is retried; any other
// error gives false.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FolderExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool CreateFolder(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return FolderExists(path);
}

bool DeleteFile(const fs::path& path) {
    // Only regular files pass, so a folder is never removed here.
    if (!FileExists(path)) return false;
    std::error_code ec;
    return fs::remove(path, ec) && !ec;
}

bool CopyFileNoOverwrite(const fs::path& from, const fs::path& to) {
    // Non-blocking: a named pipe must not hang the open (it is refused below).
    Fd in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!in.ok()) return false;
    struct stat st {};
    // The type is checked on the open descriptor, so the file checked is the file that is read.
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // O_EXCL: the target is created here or the copy does not happen.
    Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!out.ok()) return false;
    char buffer[1 << 16];
    bool good = true;
    for (;;) {
        ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) good = false;
        // n == 0 is the end of the file; a read error also ends the loop, with good already false.
        if (n <= 0) break;
        if (!WriteAll(out.get(), buffer, static_cast<size_t>(n))) {
            good = false;
            break;
        }
    }
    // A write error may only show at close, so its result counts.
    if (!out.Close()) good = false;
    // O_EXCL made this file the copy's own, so removing it cannot delete a file that was there
    // before.
    if (!good) ::unlink(to.c_str());
    return good;
}

bool FileIsLocked(const fs::path& path) {
    if (!FileExists(path)) return false;
    Fd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    // A failed read-write open, including one refused for lack of permission, counts as locked.
    if (!fd.ok()) return true;
    // Held by another open (a viewer that locks its file)?
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return true;
    ::flock(fd.get(), LOCK_UN);
    return false;
}

std::vector<std::string> ListFolder(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error stops the listing and keeps the names read so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> ReadWholeFile(const fs::path& path, size_t maxBytes) {
    bool whole = false;
    auto content = ReadFileUpTo(path.string(), maxBytes, &whole);  // a pipe or device is refused
    // A file over maxBytes leaves whole false, so truncated content is never returned.
    if (!content || !whole) return std::nullopt;
    return content;
}

bool WriteWholeFile(const fs::path& path, std::string_view content, const FileWriter& writer) {
    try {
        writer.Replace(path.string(), {reinterpret_cast<const uint8_t*>(content.data()), content.size()});
        return true;
    } catch (const IoError&) {
        return false;
    }
}

}  // namespace kestrana
