#pragma once
// Declarations the record-reading fuzz targets start from: empty, and filled
// as a user would fill them (identity, amounts, ticks, a 205 postal code).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "fuzz_seeds.h"
#include "records/e1_record.h"
#include "records/e2_record.h"

namespace kestrana::fuzz_samples {

inline E1Record E1(bool filled) {
    E1Record record;
    record.SetRegistrationNumber(7);
    if (!filled) return record;
    record.SetText("edAFM", "123456789");
    record.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    record.SetText("edName", "ΓΙΩΡΓΟΣ");
    int k = 0;
    for (auto [code, value] : {std::pair{301, 20000.0L},
                               {302, 15000.5L},
                               {49, 2500.0L},
                               {327, 1.0L},
                               {93, 1.0L},
                               {205, 12345.0L},
                               {401, 3000.0L},
                               {659, 120.75L}})
        record.SetCode(k++, static_cast<int16_t>(code), value);
    return record;
}

inline E2Record E2Named() {
    E2Record record;
    record.SetInt("SerialNumber", 7);
    record.SetText("edAFM", "987654321");
    record.SetText("edBigName", "ΝΙΚΟΛΑΟΥ");
    record.SetText("edName", "ΜΑΡΙΑ");
    return record;
}

template <class Record>
std::string BytesOf(const Record& record) {
    return std::string(reinterpret_cast<const char*>(record.Data()), Record::kSize);
}

// The file of an options-byte target: the bytes after the options byte,
// repeated to the record's size (none: an empty record).
// Fills out[0, n) with src[0, len) over and over; block copies, because a
// byte loop here is a traced compare per byte of every input.
inline void RepeatInto(uint8_t* out, size_t n, const uint8_t* src, size_t len) {
    if (len == 0 || n == 0) return;
    size_t filled = std::min(n, len);
    std::memcpy(out, src, filled);
    while (filled < n) {
        const size_t step = std::min(filled, n - filled);
        std::memcpy(out + filled, out, step);
        filled += step;
    }
}

inline E1Record E1RecordAfterOptionsByte(const uint8_t* data, size_t size) {
    E1Record record;
    if (size > 1) RepeatInto(record.Data(), E1Record::kSize, data + 1, size - 1);
    return record;
}

// Seeds of the targets that take an options byte and then an E1 file (the
// statement of `clear`, the document the E1 window opens): 0 is 2019 with
// no option, 3 is 2018 with the target's first option.
inline FuzzSeeds OptionsByteAndE1Seeds() {
    return {{"2019_empty", std::string(1, '\0') + BytesOf(E1(false))},
            {"2019_filled", std::string(1, '\0') + BytesOf(E1(true))},
            {"2018_extra", std::string(1, '\3') + BytesOf(E1(true))}};
}

}  // namespace kestrana::fuzz_samples
