/*
 * Implements the store by forwarding each call to the record-file and index functions together
 * with the store's base folder. Deletion never removes a file: Delete and DeleteEntry move the
 * entry into the dated folder of deleted ones. The date comes from the clock set by SetClock, or
 * the current time when none is set. DeleteAll lists both kinds and moves only the entries it
 * judges to be declarations, by name or by the soundness of their bytes.
 */
#include "records/declarations_store.h"

#include <cstdio>

#include "records/deleted_declarations.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/record_damage.h"

namespace kestrana {

std::string DeclarationsStore::TablesDir() const { return kestrana::TablesDir(baseDir_); }

std::string DeclarationsStore::FileName(DeclarationKind kind, std::string_view taxNumber) const {
    return kind == DeclarationKind::E2 ? E2FileName(taxNumber, baseDir_) : E1FileName(taxNumber, baseDir_);
}

bool DeclarationsStore::Exists(DeclarationKind kind, std::string_view taxNumber) const {
    return kind == DeclarationKind::E2 ? E2FileExists(taxNumber, baseDir_) : E1FileExists(taxNumber, baseDir_);
}

ReadResult DeclarationsStore::Read(std::string_view taxNumber, E1Record& record) const {
    return ReadE1File(taxNumber, record, baseDir_);
}

ReadResult DeclarationsStore::Read(std::string_view taxNumber, E2Record& record) const {
    return ReadE2File(taxNumber, record, baseDir_);
}

std::string DeclarationsStore::Write(const E1Record& record) const { return WriteE1File(record, baseDir_, *writer_); }

std::string DeclarationsStore::Write(const E2Record& record) const { return WriteE2File(record, baseDir_, *writer_); }

IndexScan DeclarationsStore::List(DeclarationKind kind) const {
    return kind == DeclarationKind::E2 ? ListE2Files(TablesDir()) : ListE1Files(TablesDir());
}

ReadResult DeclarationsStore::ReadEntry(std::string_view fileName, E1Record& record) const {
    return ReadE1Entry(fileName, record, baseDir_);
}

ReadResult DeclarationsStore::ReadEntry(std::string_view fileName, E2Record& record) const {
    return ReadE2Entry(fileName, record, baseDir_);
}

bool DeclarationsStore::Delete(DeclarationKind kind, std::string_view taxNumber) const {
    // The tax number is checked before it becomes part of a file name; one that fails returns
    // false before any move is tried.
    if (!TaxNumberIsSafeForFileName(taxNumber)) return false;
    return DeleteEntry(std::string(KindPrefix(kind)) + std::string(taxNumber) + ".dta");
}

bool DeclarationsStore::DeleteEntry(std::string_view fileName) const {
    // has_value is the success test, since MoveToDeleted gives no name when it could not move.
    return MoveToDeleted(TablesDir(), fileName, clock_ ? clock_() : std::time(nullptr)).has_value();
}

int DeclarationsStore::DeleteAll() const {
    int moved = 0;
    for (const DeclarationKind kind : {DeclarationKind::E1, DeclarationKind::E2}) {
        const IndexScan scan = List(kind);
        for (size_t i = 0; i < scan.files.size(); ++i) {
            const std::string& file = scan.files[i];
            // files[i] and rows[i] describe the same entry because the scan pushes them together.
            // A name that matches the tax number inside the file is taken as a declaration without
            // reading it again.
            bool declaration = FileNameMatchesTaxNumber(kind, file, scan.rows[i].taxNumber);
            if (!declaration) {
                // Named otherwise (a copy, "backupE1.txt"): a declaration when its bytes are one.
                E1Record e1;
                E2Record e2;
                // Any std::exception from reading or checking counts as "not a declaration", so
                // one bad entry does not stop the rest.
                try {
                    if (kind == DeclarationKind::E1) {
                        ReadEntry(file, e1);
                        declaration = E1RecordDamage(e1).empty();
                    } else {
                        ReadEntry(file, e2);
                        declaration = E2RecordDamage(e2).empty();
                    }
                } catch (const std::exception&) {
                    declaration = false;
                }
            }
            // Only moves that succeeded are counted.
            if (declaration && DeleteEntry(file)) ++moved;
        }
    }
    return moved;
}

}  // namespace kestrana
