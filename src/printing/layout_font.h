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
// The family named by the Font.txt at `path` (empty: none). Only its first
// kFontFileLimit bytes are read: a family name is a few dozen.
inline constexpr size_t kFontFileLimit = 4096;
std::string LayoutFontFromFile(const std::string& path);
// What the font dialog's choice is saved as: the family as the one line.
std::string LayoutFontFileBytes(std::string_view family);

}  // namespace kestrana
