// Any bytes as a stored E1 declaration, opened as the E1 window opens it:
// the document of the record in either edition, the engine's intake and the
// statement's code list and heading. Saving and reopening settles after one
// round: what a second save keeps, every later save keeps byte for byte (the
// first may drop what has no box, or a 205 postal code that rounds to 0).
// The round trips are the slow part: one input in four makes them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "e1/model/e1_document.h"
#include "e1/model/e1_document_io.h"
#include "e1/model/form_model.h"
#include "editions/edition.h"
#include "records/e1_record.h"
#include "sample_records.h"

FuzzSeeds KestranaFuzzSeeds() { return kestrana::fuzz_samples::OptionsByteAndE1Seeds(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kestrana;
    if (size == 0) return 0;
    // The first byte picks the edition, whether codes without a box are kept
    // and whether to round-trip; the rest, repeated to the record's size, is the file.
    const Edition& edition = data[0] & 1 ? Edition2018() : Edition2019();
    const bool keepExtra = data[0] & 2;
    const bool roundTrips = (data[0] & 12) == 4;
    const E1Record record = fuzz_samples::E1RecordAfterOptionsByte(data, size);

    E1Document document(E1FormModel(edition));
    DocumentFromRecord(record, document, keepExtra);
    (void)IntakeOf(document);
    (void)ListFilledCodes(document);
    (void)StatementHeaderOf(document);

    if (!roundTrips) return 0;
    // Save, reopen, save: the second record is the settled one.
    auto saveAndReopen = [&](E1Document& doc, E1Record& rec) {
        if (!DocumentToRecord(doc, rec).ok) return false;
        doc = E1Document(E1FormModel(edition));
        DocumentFromRecord(rec, doc, keepExtra);
        return true;
    };
    E1Record saved = record;
    if (!saveAndReopen(document, saved)) return 0;
    if (!saveAndReopen(document, saved)) std::abort();
    E1Record savedAgain = saved;
    if (!saveAndReopen(document, savedAgain)) std::abort();
    if (std::memcmp(saved.Data(), savedAgain.Data(), E1Record::kSize) != 0) std::abort();
    return 0;
}
