/*
 * Keeps one declaration window's hold on its file across open, save and close. Opening takes a
 * lock; if another holder has it, the file opens read-only with that holder recorded, once the
 * user agrees. The file is stamped before it is read. Saving refuses a read-only session, takes
 * the lock of a different target path, and compares stamps to catch changes made on disk in the
 * meantime. A recovery copy beside the locked or named declaration is written on changes, offered
 * at open, and removed after a successful save or at close.
 */
#include "controls/declaration_session.h"

#include <ctime>
#include <filesystem>

#include "platform/user_dialogs.h"
#include "records/declaration_texts.h"
#include "records/declarations_store.h"
#include "records/record_files.h"
#include "records/recovery_copy.h"

namespace kestrana {

namespace {

std::string LocalTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    // "dd/mm/yyyy hh:mm" needs 17 bytes with the terminator, well within 32.
    char text[32] = {};
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M", &local);
    return text;
}

std::string Who(const LockOwner& h) {
    const std::string user = h.user.empty() ? "(άγνωστος)" : h.user;
    const std::string host = h.host.empty() ? "(άγνωστος)" : h.host;
    std::string who = "τον χρήστη " + user + " στον σταθμό εργασίας " + host;
    // A since of 0 or less is taken as an unknown time, so that part is left out of the text.
    if (h.since > 0) who += " (από " + LocalTime(h.since) + ")";
    return who;
}

}  // namespace

const char* const kChangedOnDiskQuestion =
    "Η δήλωση άλλαξε στο δίσκο μετά το άνοιγμα ή την τελευταία αποθήκευσή της (από άλλο σταθμό εργασίας ή "
    "πρόγραμμα). Να αποθηκευτεί, κρατώντας την άλλη εκδοχή ως αντίγραφο;";

std::string LockedQuestion(const LockOwner& holder) {
    return "Η δήλωση είναι ανοιχτή από " + Who(holder) + ". Να ανοίξει μόνο για ανάγνωση;";
}

std::string ReadOnlySaveMessage(const LockOwner& holder) {
    return "Η δήλωση άνοιξε μόνο για ανάγνωση, γιατί ήταν ανοιχτή από " + Who(holder) + ". Δεν αποθηκεύτηκε.";
}

std::string LockedOnSaveMessage(const std::string& fileName, const LockOwner& holder) {
    return "Η δήλωση " + fileName + " είναι ανοιχτή από " + Who(holder) + ". Δεν αποθηκεύτηκε.";
}

std::string KeptCopyMessage(const std::string& copyPath) {
    return "Η άλλη εκδοχή της δήλωσης κρατήθηκε ως αντίγραφο: " + copyPath;
}

std::string RecoveryQuestion(std::time_t written) {
    return "Βρέθηκε αντίγραφο ανάκτησης της δήλωσης με αλλαγές που δεν αποθηκεύτηκαν (" + LocalTime(written) +
           "). Να ανοίξει το αντίγραφο;";
}

DeclarationSession::DeclarationSession(UserDialogs& dialogs, const DeclarationsStore& store, DeclarationKind kind,
                                       const std::string& user)
    : dialogs_(dialogs), store_(store), kind_(kind), owner_(CurrentLockOwner(user)) {}

bool DeclarationSession::BeginOpen(const std::string& taxNumber) {
    // The lock and read-only state of an earlier open are dropped first, so a reused session never
    // keeps a stale holder.
    lock_.Release();
    readOnly_.reset();
    // Returning true lets the caller go on to the read, which fails and reports the unsafe number;
    // no lock or stamp is taken.
    if (!TaxNumberIsSafeForFileName(taxNumber)) return true;  // the read says why
    return BeginOpenAt(store_.FileName(kind_, taxNumber));
}

bool DeclarationSession::BeginOpenEntry(const std::string& fileName) {
    lock_.Release();
    readOnly_.reset();
    // A name that would leave Tables is refused by the read.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") return true;
    return BeginOpenAt(store_.TablesDir() + "/" + fileName);
}

bool DeclarationSession::BeginOpenAt(const std::string& path) {
    owner_.since = std::time(nullptr);
    const DeclarationLock::Attempt attempt = lock_.Acquire(path, owner_);
    // An attempt that fails without a holder is not treated as locked by another: the open goes on
    // writable, without a held lock.
    if (!attempt.acquired && attempt.holder) {
        // Declining the read-only open returns false so the caller does not open; no lock was
        // taken.
        if (!dialogs_.AskYesNo(LockedQuestion(*attempt.holder), DefaultAnswer::Yes)) return false;
        readOnly_ = attempt.holder;
    }
    // Taken before the read: a change that lands in between is seen as one.
    stampedPath_ = path;
    stamp_ = StampOf(path);
    return true;
}

void DeclarationSession::OpenFailed() {
    // Clearing the stamped path stops a later Save from comparing against a file that was never
    // read.
    lock_.Release();
    stampedPath_.clear();
}

std::optional<std::vector<uint8_t>> DeclarationSession::OfferRecovery(size_t recordSize) {
    // Only the lock's holder: a copy beside a declaration another has open is theirs.
    if (ReadOnly() || !lock_.Held()) return std::nullopt;
    const std::string path = RecoveryPathOf(store_.BaseDir(), lock_.DeclarationPath());
    auto copy = ReadRecoveryCopy(path, recordSize);
    // The bytes are returned only when the user accepts; recoveryPath_ is set then, so a later
    // save or close removes the copy.
    if (!copy || !dialogs_.AskYesNo(RecoveryQuestion(copy->written), DefaultAnswer::Yes)) return std::nullopt;
    recoveryPath_ = path;
    return std::move(copy->bytes);
}

DeclarationWrite DeclarationSession::Save(const std::string& taxNumber, const std::function<void()>& write) {
    if (readOnly_) {
        dialogs_.ShowError(ReadOnlySaveMessage(*readOnly_));
        return DeclarationWrite::Failed;
    }
    if (!TaxNumberIsSafeForFileName(taxNumber)) {
        dialogs_.ShowError(kUnsafeTaxNumberMessage);
        return DeclarationWrite::Failed;
    }
    const std::string path = store_.FileName(kind_, taxNumber);
    // Saved under another tax number: that declaration must be free too.
    DeclarationLock taken;
    // The held lock covers its own path; only a different path needs a second lock, kept in taken
    // until the write succeeds.
    if (path != lock_.DeclarationPath()) {
        const DeclarationLock::Attempt attempt = taken.Acquire(path, owner_);
        if (!attempt.acquired && attempt.holder) {
            dialogs_.ShowError(LockedOnSaveMessage(std::filesystem::path(path).filename().string(), *attempt.holder));
            return DeclarationWrite::Failed;
        }
    }
    DeclarationWrite result;
    const FileStamp now = StampOf(path);
    // The stamp check applies only to the path that was read or last saved; a save under another
    // tax number gets the ordinary overwrite question instead.
    if (path == stampedPath_ && now != stamp_) {
        if (!dialogs_.AskYesNo(kChangedOnDiskQuestion, DefaultAnswer::No)) return DeclarationWrite::Declined;
        std::string copy;
        // A copy is kept only if the file still exists; an error while keeping it ends the save as
        // Failed before anything is written.
        if (now.exists && !ShowingErrors(dialogs_, [&] {
                copy = KeepCopyOf(path, store_.BaseDir(), store_.Writer(), std::time(nullptr));
            }))
            return DeclarationWrite::Failed;
        if (!copy.empty()) dialogs_.ShowMessage(KeptCopyMessage(copy));
        // The answer covers the replacing: the overwrite question is not asked again.
        result = ShowingErrors(dialogs_, write) ? DeclarationWrite::Written : DeclarationWrite::Failed;
        if (result == DeclarationWrite::Written) dialogs_.ShowMessage(kSavedMessage);
    } else {
        result = WriteDeclarationFile(dialogs_, store_, kind_, taxNumber, write);
    }
    if (result != DeclarationWrite::Written) return result;
    // Restamping after the write makes the next save compare against this session's own file
    // instead of flagging it as changed.
    stampedPath_ = path;
    stamp_ = StampOf(path);
    // The new path's lock becomes the session's lock.
    if (taken.Held()) lock_ = std::move(taken);
    RemoveRecovery();
    return result;
}

void DeclarationSession::WriteRecovery(const std::string& taxNumber, std::span<const uint8_t> bytes) {
    if (ReadOnly()) return;
    std::string path;
    if (lock_.Held()) path = RecoveryPathOf(store_.BaseDir(), lock_.DeclarationPath());
    else if (!taxNumber.empty() && TaxNumberIsSafeForFileName(taxNumber))
        path = RecoveryPathOf(store_.BaseDir(), store_.FileName(kind_, taxNumber));
    else return;
    // A copy left under another path, after the tax number changed, is removed before the new one
    // is written.
    if (!recoveryPath_.empty() && recoveryPath_ != path) RemoveRecoveryCopy(recoveryPath_);
    try {
        WriteRecoveryCopy(store_.Writer(), path, bytes);
        recoveryPath_ = path;
    } catch (const std::exception&) {
        // Quietly: the next change tries again, and the save shows its own errors.
    }
}

void DeclarationSession::RemoveRecovery() {
    if (!recoveryPath_.empty()) RemoveRecoveryCopy(recoveryPath_);
    recoveryPath_.clear();
}

void DeclarationSession::Closed() {
    // A copy found at the open and declined is this window's to clear too.
    if (!ReadOnly() && lock_.Held()) RemoveRecoveryCopy(RecoveryPathOf(store_.BaseDir(), lock_.DeclarationPath()));
    RemoveRecovery();
    lock_.Release();
}

}  // namespace kestrana
