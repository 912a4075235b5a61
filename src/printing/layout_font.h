#pragma once
// "wParams\Font.txt": the font family every printed layout uses. Its first
// line names the family (Windows-1253 text); missing or empty, "Arial".
// Reading is a pure function over the file's bytes. No Qt here.
#include <optional>
#include <string>
#include <string_view>

namespace kestrana {

inline constexpr char kFontFile[] = "wParams/Font.txt";
inline constexpr char kDefaultLayoutFont[] = "Arial";

// The family of a Font.txt whose bytes are `bytes`; nullopt for no file.
std::string LayoutFontFromBytes(std::optional<std::string_view> bytes);
// What the font dialog's choice is saved as: the family as the one line.
std::string LayoutFontFileBytes(std::string_view family);

}  // namespace kestrana
