#include "e2/window/e2_save.h"

#include <cerrno>
#include <cstring>

#include "controls/declaration_save.h"
#include "e2/model/e2_document_io.h"
#include "platform/app_context.h"
#include "platform/user_dialogs.h"
#include "records/declaration_texts.h"
#include "records/declarations_store.h"
#include "records/e2_record.h"
#include "records/errors.h"
#include "records/record_files.h"

namespace kestrana {

namespace {

bool FillRecord(AppContext& context, E2Record& record, const E2Document& document) {
    const E2RecordOutcome outcome = E2RecordFromDocument(document, record, context.edition);
    if (!outcome.ok) context.dialogs.ShowError(outcome.error);
    return outcome.ok;
}

}  // namespace

E2SaveResult SaveE2Document(AppContext& context, E2Record& record, const E2Document& document, bool asNew) {
    const int32_t serial = record.SerialNumber();
    if (asNew) {
        if (!FillRecord(context, record, document)) return {};
        record.SetSerialNumber(0);
    }
    // Nothing saved as a new declaration: this one keeps its number.
    auto keepSerial = [&] { record.SetSerialNumber(serial); };

    if (document.Text("edAFM").empty()) context.dialogs.ShowMessage(kNoTaxNumberWarning);
    if (!FillRecord(context, record, document)) {
        keepSerial();
        return {};
    }
    const DeclarationWrite result = WriteDeclarationFile(context.dialogs, context.store, DeclarationKind::E2,
                                                         record.TaxNumber(), [&] { context.store.Write(record); });
    if (result != DeclarationWrite::Written) keepSerial();
    return {result == DeclarationWrite::Written, result == DeclarationWrite::Written};
}

bool OpenE2Entry(AppContext& context, E2Record& record, E2Document& document, const std::string& fileName) {
    ReadResult read = ReadResult::NotFound;
    if (!ShowingErrors(context.dialogs, [&] { read = context.store.ReadEntry(fileName, record); })) return false;
    if (read == ReadResult::NotFound) {
        context.dialogs.ShowError(IoError(context.store.TablesDir() + "/" + fileName, std::strerror(ENOENT)).what());
        return false;
    }
    for (const std::string& notice : E2DocumentFromRecord(record, document, context.edition))
        context.dialogs.ShowMessage(notice);
    ApplyCalcModeLocks(document);
    return true;
}

bool OpenE2Document(AppContext& context, E2Record& record, E2Document& document, const std::string& taxNumber) {
    if (!ShowingErrors(context.dialogs, [&] { context.store.Read(taxNumber, record); })) return false;
    for (const std::string& notice : E2DocumentFromRecord(record, document, context.edition))
        context.dialogs.ShowMessage(notice);
    ApplyCalcModeLocks(document);
    return true;
}

}  // namespace kestrana
