/*
 * Builds the path of a declaration's recovery copy inside a Recovery folder, and writes, reads and
 * removes that copy. Callers get a path from RecoveryPathOf and pass it to the other three
 * functions. Writing goes through the given FileWriter; reading and removing touch the file
 * directly.
 */
#include "records/recovery_copy.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "records/declaration_lock.h"
#include "records/file_writer.h"

namespace kestrana {

namespace fs = std::filesystem;

// An empty base gives the relative folder "Recovery".
std::string RecoveryDir(const std::string& baseDir) { return baseDir.empty() ? "Recovery" : baseDir + "/Recovery"; }

std::string RecoveryPathOf(const std::string& baseDir, const std::string& declarationFileName) {
    // Only the last part of the declaration's name is kept, so any folders in it are dropped
    // before masking.
    return RecoveryDir(baseDir) + "/" + MaskedName(fs::path(declarationFileName).filename().string()) + ".recovery";
}

void WriteRecoveryCopy(const FileWriter& writer, const std::string& path, std::span<const uint8_t> bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);  // a failure shows at the write
    writer.Replace(path, bytes);
}

std::optional<RecoveryCopy> ReadRecoveryCopy(const std::string& path, size_t recordSize) {
    struct stat st {};
    // A missing path or a folder of that name counts as no copy.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    RecoveryCopy copy;
    copy.bytes.resize(recordSize);
    std::ifstream in(path, std::ios::binary);
    // A file shorter than recordSize fails the read and counts as no copy; bytes beyond it are
    // never read.
    if (!in.read(reinterpret_cast<char*>(copy.bytes.data()), static_cast<std::streamsize>(recordSize)))
        return std::nullopt;
    copy.written = st.st_mtim.tv_sec;
    return copy;
}

void RemoveRecoveryCopy(const std::string& path) {
    std::error_code ec;
    // The error_code form reports nothing, so removing a copy that is already gone is not an
    // error.
    fs::remove(path, ec);
}

}  // namespace kestrana
