// Arbitrary bytes as E1 and E2 declaration files: the record readers, the
// index line and the JSON dump must never read out of bounds or crash. The
// dump is the slow part (half the time of the target when one input in four
// made it), so the input's last byte picks which one it makes: E1, E2, or
// none for seven inputs in eight. The readers see every input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_seeds.h"
#include "records/cp1253.h"
#include "records/declarations_index.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/record_json.h"
#include "sample_records.h"

FuzzSeeds KestranaFuzzSeeds() {
    using namespace kestrana::fuzz_samples;
    const std::string filled = BytesOf(E1(true));
    return {{"e1_empty", BytesOf(E1(false))},
            {"e1_filled", filled},
            {"e2_named", BytesOf(E2Named())},
            {"short", filled.substr(0, 120)}};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kestrana;
    // Small inputs are spread over a whole record so the fields see them.
    std::vector<uint8_t> bytes(data, data + size);
    if (!bytes.empty() && bytes.size() < 7620) {
        bytes.resize(7620);
        fuzz_samples::RepeatInto(bytes.data(), bytes.size(), data, size);
    }
    const int dump = size > 0 ? data[size - 1] % 16 : 0;
    E1Record e1;
    if (e1.FromBytes(bytes)) {
        if (dump == 1) (void)RecordToJson(DeclarationKind::E1, bytes);
        (void)IndexLine(e1.Data());
        for (const auto& f : E1Fields())
            if (f.kind == FieldKind::String) (void)e1.GetText(f);
        (void)e1.UsedCodes();
    }
    E2Record e2;
    if (e2.FromBytes(bytes) && dump == 2) (void)RecordToJson(DeclarationKind::E2, bytes);
    // Bytes of the files convert to text and back unchanged.
    std::string_view raw(reinterpret_cast<const char*>(data), size);
    if (Utf8ToCp1253(Cp1253ToUtf8(raw)) != raw) std::abort();
    (void)Utf8ToCp1253(raw);  // and any bytes taken as UTF-8 convert
    return 0;
}
