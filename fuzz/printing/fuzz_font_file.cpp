// Font.txt of any bytes: a family is always read (Arial when there is none),
// and the family read, saved as the font dialog saves it, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "printing/layout_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kestrana;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string family = LayoutFontFromBytes(bytes);
    if (family.empty()) std::abort();
    if (LayoutFontFromBytes(LayoutFontFileBytes(family)) != family) std::abort();
    return 0;
}
