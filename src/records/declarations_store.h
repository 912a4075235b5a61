#pragma once
// The declarations folder of one installation: every read, write, test and
// listing of a stored declaration goes through here, so the windows never
// build a path themselves. The store knows its base folder (the folder that
// holds Tables; empty for the working folder) and the writer its saves go
// through (the atomic write; a test may give one that fails).
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "records/declaration_kind.h"
#include "records/declarations_index.h"
#include "records/file_writer.h"
#include "records/record_files.h"

namespace kestrana {

class E1Record;
class E2Record;

class DeclarationsStore {
public:
    // `writer` must outlive the store.
    explicit DeclarationsStore(std::string baseDir = "", const FileWriter& writer = AtomicWriter())
        : baseDir_(std::move(baseDir)), writer_(&writer) {}

    const std::string& BaseDir() const { return baseDir_; }
    // What the saves of this installation write through; the other whole
    // files the program writes (the font choice, a downloaded installer, a
    // PDF) go through it too.
    const FileWriter& Writer() const { return *writer_; }
    std::string TablesDir() const;
    // "Tables/E1<afm>.dta" under the base folder.
    std::string FileName(DeclarationKind kind, std::string_view taxNumber) const;
    // False too for a tax number that cannot be a file name.
    bool Exists(DeclarationKind kind, std::string_view taxNumber) const;

    // As ReadE1File / ReadE2File: NotFound leaves the record as it was;
    // a short or unreadable file throws IoError.
    ReadResult Read(std::string_view taxNumber, E1Record& record) const;
    ReadResult Read(std::string_view taxNumber, E2Record& record) const;
    // The same from the entry of Tables the index listed the row from.
    ReadResult ReadEntry(std::string_view fileName, E1Record& record) const;
    ReadResult ReadEntry(std::string_view fileName, E2Record& record) const;
    // Atomic replace under the record's own tax number; throws IoError.
    std::string Write(const E1Record& record) const;
    std::string Write(const E2Record& record) const;

    // The index lines of the kind (and the entries that could not be read).
    IndexScan List(DeclarationKind kind) const;
    // Moves the stored declaration into today's folder of deleted ones
    // (deleted_declarations.h); false when it could not be moved (or the tax
    // number cannot be a file name).
    bool Delete(DeclarationKind kind, std::string_view taxNumber) const;
    // The same for the entry of Tables the index listed.
    bool DeleteEntry(std::string_view fileName) const;
    // "Διαγραφή Αρχείων": every entry the index lists of either kind that is
    // a declaration (named E1/E2<tax number>.dta, or holding a sound record),
    // moved as DeleteEntry does. A user's own file whose name happens to hold
    // "E1" stays. Returns how many were moved.
    int DeleteAll() const;

    // The clock the deleted folders are dated by (a test's may be fixed).
    void SetClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }

private:
    std::function<std::time_t()> clock_;
    std::string baseDir_;
    const FileWriter* writer_;
};

}  // namespace kestrana
