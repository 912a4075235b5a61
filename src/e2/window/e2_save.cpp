/*
 * Saves and opens an E2 declaration without any widget, moving it between the E2 document and its
 * record through the context's store and dialogs. A save maps the document into the record and
 * writes it, either through the session or through WriteDeclarationFile. Any outcome other than
 * Written puts back the serial the record had on entry. Both open paths share OpenE2, which runs
 * these steps in order: take the session's lock, read, possibly swap in a recovery copy, fill the
 * document, then apply the calculation-mode locks.
 */
#include "e2/window/e2_save.h"

#include <functional>

#include "controls/declaration_save.h"
#include "controls/declaration_session.h"
#include "e2/model/e2_document_io.h"
#include "platform/app_context.h"
#include "platform/user_dialogs.h"
#include "records/declaration_texts.h"
#include "records/declarations_store.h"
#include "records/e2_record.h"
#include "records/record_files.h"

namespace kestrana {

namespace {

// Maps the document into the record with the edition's rules and shows the mapping error here, so
// callers only need to return on false.
bool FillRecord(AppContext& context, E2Record& record, const E2Document& document) {
    const E2RecordOutcome outcome = E2RecordFromDocument(document, record, context.edition);
    if (!outcome.ok) context.dialogs.ShowError(outcome.error);
    return outcome.ok;
}

}  // namespace

E2SaveResult SaveE2Document(AppContext& context, E2Record& record, const E2Document& document, bool asNew,
                            DeclarationSession* session) {
    // Read before anything changes it, so every failed path below can restore the serial the
    // record had on entry.
    const int32_t serial = record.SerialNumber();
    if (asNew) {
        // With asNew the record is filled once before its serial is set to 0, and again below. A
        // failure here returns before the serial is touched.
        if (!FillRecord(context, record, document)) return {};
        record.SetSerialNumber(0);
    }
    // Nothing saved as a new declaration: this one keeps its number.
    auto keepSerial = [&] { record.SetSerialNumber(serial); };

    // A missing tax number only warns; the save still goes on.
    if (document.Text("edAFM").empty()) context.dialogs.ShowMessage(kNoTaxNumberWarning);
    if (!FillRecord(context, record, document)) {
        keepSerial();
        return {};
    }
    const auto write = [&] { context.store.Write(record); };
    // Both paths get the same write callback. The session path adds the session's handling around
    // the store write; the plain path names the E2 file by the record's tax number.
    const DeclarationWrite result = session ? session->Save(record.TaxNumber(), write)
                                            : WriteDeclarationFile(context.dialogs, context.store, DeclarationKind::E2,
                                                                   record.TaxNumber(), write);
    // Any result but Written restores the serial read at entry. A Save As that wrote nothing
    // therefore does not leave the record at 0.
    if (result != DeclarationWrite::Written) keepSerial();
    return {result == DeclarationWrite::Written, result == DeclarationWrite::Written};
}

namespace {

// Takes the lock with `begin`, reads with `read`, then offers a recovery copy
// a crash left, which replaces what was read.
bool OpenE2(AppContext& context, E2Record& record, E2Document& document, DeclarationSession* session, bool* recovered,
            const std::function<bool()>& begin, const std::function<bool()>& read) {
    // Without a session, begin is skipped. Both callers' begin lambdas dereference session, so
    // they must only run when it is non-null.
    if (session && !begin()) return false;
    if (!read()) {
        // Reached only after begin succeeded, so the session is told the open failed.
        if (session) session->OpenFailed();
        return false;
    }
    if (session)
        if (const auto copy = session->OfferRecovery(E2Record::kSize)) {
            // The recovery copy overwrites the bytes just read, before the document is filled, so
            // the boxes show the copy.
            record.FromBytes(*copy);
            if (recovered) *recovered = true;
        }
    for (const std::string& notice : E2DocumentFromRecord(record, document, context.edition))
        context.dialogs.ShowMessage(notice);
    // Applied last, after the values and the mode have reached the document.
    ApplyCalcModeLocks(document);
    return true;
}

}  // namespace

bool OpenE2Entry(AppContext& context, E2Record& record, E2Document& document, const std::string& fileName,
                 DeclarationSession* session, bool* recovered) {
    return OpenE2(
        context, record, document, session, recovered, [&] { return session->BeginOpenEntry(fileName); },
        [&] {
            // The store read runs inside ReadListedEntry, which gets the dialogs to report with.
            return ReadListedEntry(context.dialogs, context.store, fileName,
                                   [&] { return context.store.ReadEntry(fileName, record); });
        });
}

bool OpenE2Document(AppContext& context, E2Record& record, E2Document& document, const std::string& taxNumber,
                    DeclarationSession* session, bool* recovered) {
    return OpenE2(
        context, record, document, session, recovered, [&] { return session->BeginOpen(taxNumber); },
        [&] { return ShowingErrors(context.dialogs, [&] { context.store.Read(taxNumber, record); }); });
}

}  // namespace kestrana
