#pragma once
// Declaration files in Tables: "Tables/E1" + tax number + ".dta" (E2 alike),
// relative to the working folder or to a given base folder.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "records/file_writer.h"

namespace kestrana {

class E1Record;
class E2Record;

// "Tables/E1<afm>.dta"; with a base folder "<base>/Tables/E1<afm>.dta".
std::string E1FileName(std::string_view taxNumber, const std::string& baseDir = "");
std::string E2FileName(std::string_view taxNumber, const std::string& baseDir = "");
// "Tables" or "<base>/Tables".
std::string TablesDir(const std::string& baseDir = "");

// False when the tax number would lead out of Tables or make an odd name:
// "/", "\", "..", or a control character.
bool TaxNumberIsSafeForFileName(std::string_view taxNumber);
// The refusal shown when saving with such a tax number.
extern const char* const kUnsafeTaxNumberMessage;

enum class ReadResult { Read, NotFound };

// Reads the first record-size bytes of the tax number's file into the record.
// A missing file leaves the record as it was (NotFound). A short or unreadable
// file, or an unsafe tax number, throws IoError and leaves the record as it was.
ReadResult ReadE1File(std::string_view taxNumber, E1Record& record, const std::string& baseDir = "");
ReadResult ReadE2File(std::string_view taxNumber, E2Record& record, const std::string& baseDir = "");

// A name the index listed, as a name inside Tables: one entry, no path.
bool IsPlainEntryName(std::string_view name);
// As ReadE1File, from the entry of Tables the index listed under `fileName`
// (which need not carry the record's tax number). An entry that is no plain
// name throws IoError.
ReadResult ReadE1Entry(std::string_view fileName, E1Record& record, const std::string& baseDir = "");
ReadResult ReadE2Entry(std::string_view fileName, E2Record& record, const std::string& baseDir = "");

bool E1FileExists(std::string_view taxNumber, const std::string& baseDir = "");
bool E2FileExists(std::string_view taxNumber, const std::string& baseDir = "");

// Writes the record through `writer` to the file named after its stored tax
// number, replacing any old file; creates Tables when it is missing. Throws
// IoError (with kUnsafeTaxNumberMessage as the reason for an unsafe tax
// number). Returns the file name written.
std::string WriteE1File(const E1Record& record, const std::string& baseDir = "",
                        const FileWriter& writer = AtomicWriter());
std::string WriteE2File(const E2Record& record, const std::string& baseDir = "",
                        const FileWriter& writer = AtomicWriter());

// The steps of WriteFileAtomically, in order. SyncFolder makes the rename
// durable; the new content is already in place then, so its failure is not one
// of the save.
enum class WriteStep { CreateTemporary, Write, Sync, Close, Rename, SyncFolder };
// Asked before each step; a non-zero errno makes the step fail with it (a
// failing Write first writes half of what is left, as a full disk does). A
// test's writer passes one to see every failure a disk can give.
using WriteFault = std::function<int(WriteStep)>;

// Temporary file in the same folder, write, flush to disk, rename over the
// target. On any failure the old file is untouched, the temporary removed and
// IoError thrown. A replaced file keeps its permissions; a new one gets the
// usual ones (0666 less the umask).
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, const WriteFault& fault = {});

// True for the name of a save's temporary file (".kestrana-save-*.tmp").
bool IsSaveTemporaryName(std::string_view name);
// Removes the temporaries that saves cut short (a crash, a kill, a power cut)
// left in `folder`. One that a live save still holds is left alone, on this
// machine or another one sharing the folder; where the folder offers no locks,
// only those older than `unlockableAge`. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::string& folder, std::chrono::seconds unlockableAge = std::chrono::minutes(10));

// Opens `name` (relative to the folder `dirFd`, or AT_FDCWD) for reading,
// only when it is a regular file: a named pipe or a device found among the
// declarations would otherwise block the read for ever. -1 with errno set
// (EINVAL for anything but a regular file) when it cannot be opened.
int OpenRegularFileAt(int dirFd, const char* name);

// Reads a regular file, at most `maxBytes` of it: a file from outside can be
// of any size (or a device that never ends), and none the program reads needs
// more than a few kilobytes. nullopt when it cannot be opened or read, or is
// no regular file; `whole` (when given) tells whether the file ended within
// the bound.
std::optional<std::string> ReadFileUpTo(const std::string& path, size_t maxBytes, bool* whole = nullptr);

// Reads the first `size` bytes of a file into `out` (at least that many must
// be there). Throws IoError; `out` may be partly written on failure.
void ReadFilePrefix(const std::string& path, uint8_t* out, size_t size);

}  // namespace kestrana
