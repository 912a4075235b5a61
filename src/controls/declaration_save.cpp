/*
 * Wraps the file steps of opening and saving a declaration in the user's dialogs. ShowingErrors
 * turns a thrown std::exception into a shown error and a false result, and both other functions
 * run the caller's read or write through it. ReadListedEntry also reports a NotFound result as a
 * missing-file error. WriteDeclarationFile refuses an unsafe tax number, asks before overwriting
 * an existing file, and confirms a completed write.
 */
#include "controls/declaration_save.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/user_dialogs.h"
#include "records/declaration_texts.h"
#include "records/declarations_store.h"
#include "records/errors.h"
#include "records/record_files.h"

namespace kestrana {

bool ShowingErrors(UserDialogs& dialogs, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        dialogs.ShowError(e.what());
        return false;
    }
    return true;
}

bool ReadListedEntry(UserDialogs& dialogs, const DeclarationsStore& store, const std::string& fileName,
                     const std::function<ReadResult()>& read) {
    ReadResult result = ReadResult::NotFound;
    if (!ShowingErrors(dialogs, [&] { result = read(); })) return false;
    if (result != ReadResult::NotFound) return true;
    dialogs.ShowError(IoError(store.TablesDir() + "/" + fileName, std::strerror(ENOENT)).what());
    return false;
}

DeclarationWrite WriteDeclarationFile(UserDialogs& dialogs, const DeclarationsStore& store, DeclarationKind kind,
                                      const std::string& taxNumber, const std::function<void()>& write) {
    if (!TaxNumberIsSafeForFileName(taxNumber)) {
        dialogs.ShowError(kUnsafeTaxNumberMessage);
        return DeclarationWrite::Failed;
    }
    bool declined = false;
    const bool written = ShowingErrors(dialogs, [&] {
        // The existence check and the overwrite question run inside the guard too, so an error
        // from either is shown and gives Failed, not Declined.
        declined = store.Exists(kind, taxNumber) && !dialogs.AskYesNo(kOverwriteQuestion, DefaultAnswer::No);
        if (!declined) write();
    });
    if (!written) return DeclarationWrite::Failed;
    if (declined) return DeclarationWrite::Declined;
    dialogs.ShowMessage(kSavedMessage);
    return DeclarationWrite::Written;
}

}  // namespace kestrana
