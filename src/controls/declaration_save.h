#pragma once
// What saving and opening a declaration asks and says, the same for E1 and
// E2: the windows hand over the record's own read or write.
#include <functional>
#include <string>

#include "records/declaration_kind.h"
#include "records/record_files.h"

namespace kestrana {

class DeclarationsStore;
class UserDialogs;

// Runs `step`; an error it throws is shown and gives false.
bool ShowingErrors(UserDialogs& dialogs, const std::function<void()>& step);

// Reads the entry `fileName` of Tables with `read` (the store's ReadEntry for
// the record); an error, or an entry that is gone since it was listed, is
// shown and gives false.
bool ReadListedEntry(UserDialogs& dialogs, const DeclarationsStore& store, const std::string& fileName,
                     const std::function<ReadResult()>& read);

enum class DeclarationWrite {
    Written,   // the file now holds the declaration
    Declined,  // the file exists and the user chose not to replace it
    Failed,    // refused or not written; the error was shown
};
// The file part of a save: a tax number that cannot be a file name is
// refused; an existing declaration is replaced only when the user says so;
// `write` replaces the file whole, and the user is told it was saved.
DeclarationWrite WriteDeclarationFile(UserDialogs& dialogs, const DeclarationsStore& store, DeclarationKind kind,
                                      const std::string& taxNumber, const std::function<void()>& write);

}  // namespace kestrana
