#include "printing/layout_font.h"

#include "records/amount_text.h"
#include "records/cp1253.h"

namespace kestrana {

std::string LayoutFontFromBytes(std::optional<std::string_view> bytes) {
    if (!bytes) return kDefaultLayoutFont;
    std::string_view text = *bytes;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 mark
    const size_t end = text.find_first_of("\r\n");
    const std::string_view line = TrimBlanks(text.substr(0, end == std::string_view::npos ? text.size() : end));
    if (line.empty() || line.find('\0') != std::string_view::npos) return kDefaultLayoutFont;
    return Cp1253ToUtf8(line);
}

std::string LayoutFontFileBytes(std::string_view family) { return Utf8ToCp1253(family) + "\r\n"; }

}  // namespace kestrana
