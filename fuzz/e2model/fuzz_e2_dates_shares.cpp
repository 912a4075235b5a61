// E2 lease dates, periods and co-ownership shares as typed, of any bytes
// (the texts split at the first two newlines): a date kept once left is empty
// or "dd/mm" and stays itself when left again; a period is a finite number of
// months; a share emptied is 0 over 1.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "e2/model/e2_rows.h"
#include "editions/edition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kestrana;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string_view part[3];
    for (int i = 0; i < 2; ++i) {
        const size_t nl = text.find('\n');
        part[i] = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    }
    part[2] = text;

    for (const Edition* edition : {&Edition2019(), &Edition2018()}) {
        for (std::string_view typed : {part[0], part[1]}) {
            const std::string date = NormaliseE2Date(typed, *edition);
            if (date.empty()) continue;
            if (date.size() != 5 || date[2] != '/') std::abort();
            if (NormaliseE2Date(date, *edition) != date) std::abort();
        }
    }
    if (!std::isfinite(MonthsInPeriod(part[0], part[1]))) std::abort();
    (void)DaysOfMonth(static_cast<int>(size) - 3);
    const E2Share share = ParseShare(part[2]);
    if (share.emptied && (share.numerator != 0 || share.denominator != 1)) std::abort();
    (void)CheckShare(part[2]);
    return 0;
}
