#pragma once
// The recovery copy of a declaration being typed: its record as the window
// holds it, written every few seconds while there are unsaved changes, so a
// crash loses at most those seconds. The copies live in a folder beside
// Tables ("Recovery") under masked names (no "E1"/"E2"), so nothing that
// lists, clears or deletes declarations ever sees them. Saving or closing
// the window removes its copy; opening the declaration offers one left behind.
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrana {

class FileWriter;

std::string RecoveryDir(const std::string& baseDir);
// The copy of the declaration file `declarationFileName` ("E1123456783.dta").
std::string RecoveryPathOf(const std::string& baseDir, const std::string& declarationFileName);

// Written whole through `writer` (the folder is made when missing); throws IoError.
void WriteRecoveryCopy(const FileWriter& writer, const std::string& path, std::span<const uint8_t> bytes);

struct RecoveryCopy {
    std::vector<uint8_t> bytes;
    std::time_t written = 0;
};
// The copy left at `path`, when there is one of at least `recordSize` bytes
// (its first `recordSize` are the record).
std::optional<RecoveryCopy> ReadRecoveryCopy(const std::string& path, size_t recordSize);
void RemoveRecoveryCopy(const std::string& path);

}  // namespace kestrana
