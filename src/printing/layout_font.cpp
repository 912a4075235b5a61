#include "printing/layout_font.h"

#include "records/amount_text.h"
#include "records/cp1253.h"
#include "records/record_files.h"

namespace kestrana {

std::string LayoutFontFromBytes(std::optional<std::string_view> bytes) {
    if (!bytes) return kDefaultLayoutFont;
    const std::string_view text = *bytes;
    const size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end);
    // Blanks and UTF-8 marks, as many as editors have put in front: one left
    // over would read as the family's first letters, and not come back the
    // same once saved.
    for (line = TrimBlanks(line); line.starts_with("\xEF\xBB\xBF"); line = TrimBlanks(line)) line.remove_prefix(3);
    if (line.empty() || line.find('\0') != std::string_view::npos) return kDefaultLayoutFont;
    return Cp1253ToUtf8(line);
}

std::string LayoutFontFromFile(const std::string& path) {
    if (path.empty()) return kDefaultLayoutFont;
    bool whole = false;
    const auto bytes = ReadFileUpTo(path, kFontFileLimit, &whole);
    if (!bytes) return kDefaultLayoutFont;
    // A first line longer than the bound names no family.
    if (!whole && bytes->find_first_of("\r\n") == std::string::npos) return kDefaultLayoutFont;
    return LayoutFontFromBytes(*bytes);
}

std::string LayoutFontFileBytes(std::string_view family) { return Utf8ToCp1253(family) + "\r\n"; }

}  // namespace kestrana
