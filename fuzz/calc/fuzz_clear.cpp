// kestrana-calc clear of any bytes as a declaration file: the statement as
// text or as JSON, in the edition the first byte picks. Every statement
// names the edition, and its JSON is one object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "clear_options.h"
#include "records/e1_record.h"
#include "sample_records.h"

FuzzSeeds KestranaFuzzSeeds() { return kestrana::fuzz_samples::OptionsByteAndE1Seeds(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kestrana;
    if (size == 0) return 0;
    ClearOptions options;
    options.edition = data[0] & 1 ? &Edition2018() : &Edition2019();
    options.oneInstalment = (data[0] & 2) && options.edition->statement.oneInstalmentOption;
    const bool asJson = data[0] & 4;
    const E1Record record = fuzz_samples::E1RecordAfterOptionsByte(data, size);
    if (!asJson) {
        const std::string text = StatementOf(options, &record);
        if (text.find(options.edition->title) == std::string::npos) std::abort();
        return 0;
    }
    options.json = true;
    const std::string json = StatementOf(options, &record);
    if (json.empty() || json.front() != '{' ||
        json.find("\"edition\": " + std::to_string(options.edition->year)) == std::string::npos)
        std::abort();
    return 0;
}
