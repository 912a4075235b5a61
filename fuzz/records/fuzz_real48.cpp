// Real48 decoding of any six bytes; a decoded value stores back as the same
// bytes (only the zero encodings, exponent byte 0, collapse to zeros).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_seeds.h"
#include "records/real48.h"

FuzzSeeds KestranaFuzzSeeds() {
    std::string values;
    for (long double v : {1.0L, -1.0L, 0.01L, 20000.0L, 1e12L, -123.45L, std::ldexp(1.0L, -100)}) {
        const kestrana::Real48Bytes b = kestrana::EncodeReal48(v);
        values.append(b.begin(), b.end());
    }
    return {{"values", values}};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kestrana;
    for (size_t at = 0; at + 6 <= size; at += 6) {
        const uint8_t* b = data + at;
        double v = DecodeReal48(b);
        Real48Bytes back = EncodeReal48(v);
        if (b[0] == 0) {
            if (v != 0) std::abort();
            continue;
        }
        if (std::memcmp(back.data(), b, 6) != 0) std::abort();
    }
    return 0;
}
