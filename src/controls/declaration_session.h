#pragma once
// One declaration window's hold on its file, the same for E1 and E2: the lock
// while it is open for editing (or read-only when another workstation has it),
// what the file was when it was read or last saved (a save never overwrites a
// file that changed since without asking, and then keeps both), and the
// recovery copy of unsaved changes. Plain C++: the window only says when.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "controls/declaration_save.h"
#include "records/declaration_kind.h"
#include "records/declaration_lock.h"

namespace kestrana {

class DeclarationsStore;
class UserDialogs;

// The questions and messages, with who holds the lock.
std::string LockedQuestion(const LockOwner& holder);
std::string ReadOnlySaveMessage(const LockOwner& holder);
std::string LockedOnSaveMessage(const std::string& fileName, const LockOwner& holder);
extern const char* const kChangedOnDiskQuestion;
std::string KeptCopyMessage(const std::string& copyPath);
std::string RecoveryQuestion(std::time_t written);

class DeclarationSession {
public:
    // `user`: the login name the lock names.
    DeclarationSession(UserDialogs& dialogs, const DeclarationsStore& store, DeclarationKind kind,
                       const std::string& user);
    // Releases the lock; a recovery copy stays (the window did not close).
    ~DeclarationSession() = default;

    // Before the declaration of `taxNumber` is read: takes its lock, or tells
    // who has it and asks whether to open it read-only. False: not to be opened.
    bool BeginOpen(const std::string& taxNumber);
    // The same for the entry of Tables the index listed, whose name need not
    // hold the tax number inside it: the lock is the file's own.
    bool BeginOpenEntry(const std::string& fileName);
    // The read failed: the lock is let go.
    void OpenFailed();
    // After a read: a recovery copy left by a crash, when the user takes it.
    std::optional<std::vector<uint8_t>> OfferRecovery(size_t recordSize);

    // The file part of a save (as WriteDeclarationFile), refused read-only or
    // while another workstation has the target; a file changed on disk since
    // it was read or saved is replaced only when the user agrees, and its
    // version is kept as a copy first. A written save removes the recovery copy.
    DeclarationWrite Save(const std::string& taxNumber, const std::function<void()>& write);

    // The unsaved record, written quietly (a failure waits for the next one).
    // Nothing read-only.
    void WriteRecovery(const std::string& taxNumber, std::span<const uint8_t> bytes);
    // The window closed: its recovery copy is removed and the lock let go.
    void Closed();
    // Keeps the lock fresh for other workstations.
    void Refresh() const { lock_.Refresh(); }

    bool ReadOnly() const { return readOnly_.has_value(); }
    const DeclarationLock& Lock() const { return lock_; }

private:
    bool BeginOpenAt(const std::string& path);
    void RemoveRecovery();

    UserDialogs& dialogs_;
    const DeclarationsStore& store_;
    DeclarationKind kind_;
    LockOwner owner_;
    DeclarationLock lock_;
    std::optional<LockOwner> readOnly_;  // who had it when it was opened read-only
    std::string stampedPath_;            // the file the stamp is of
    FileStamp stamp_;
    std::string recoveryPath_;  // the copy this window wrote, if any
};

}  // namespace kestrana
