#pragma once
// Deleted declarations are moved, never removed: into a folder of the day
// under Tables ("Διαγραμμένες 2026-12-13"), which the index never lists (its
// name holds no "E1" or "E2" and the index reads only Tables itself). From
// there the main window brings them back.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/declaration_kind.h"

namespace kestrana {

// "Διαγραμμένες " + the date as YYYY-MM-DD.
std::string DeletedFolderName(std::time_t when);
bool IsDeletedFolderName(std::string_view name);

// Moves the entry `fileName` of Tables into the folder of the day of `when`,
// under its own name or, when that is taken there, "<name> (2)" and so on.
// Never replaces a file. The name it got there; nothing when it could not move.
std::optional<std::string> MoveToDeleted(const std::string& tablesDir, std::string_view fileName, std::time_t when);

struct DeletedDeclaration {
    std::string folder;  // "Διαγραμμένες 2026-12-13", inside Tables
    std::string file;    // the name inside it
    DeclarationKind kind = DeclarationKind::E1;
    std::string surname, firstName, taxNumber;
    bool operator==(const DeletedDeclaration&) const = default;
};

// Every declaration in the folders of deleted ones, newest day first, then by
// file name. Entries too short to be a record are left out.
std::vector<DeletedDeclaration> ListDeleted(const std::string& tablesDir);

// Moves the deleted declaration back into Tables under the name it had,
// without "(2)"; when a declaration of that name exists again, under the
// first free "E1<tax number> (2).dta"-like name, so both are kept. The name it
// got in Tables; nothing when it could not move.
std::optional<std::string> RestoreDeleted(const std::string& tablesDir, const DeletedDeclaration& deleted);

// Moves `from` to `to` unless `to` exists; true when moved. Atomic where the
// file system offers it (a rename that refuses to replace, or a hard link).
bool MoveWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace kestrana
