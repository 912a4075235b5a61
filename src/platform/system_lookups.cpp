/*
 * Supplies the program files folder setting and the user's login name. GetProgramFilesDir takes an
 * environment variable first, else the ProgramFilesDir line of platform.ini under the user's
 * config folder, parsed by FindSetting. GetLoginName asks the user database, then the session, and
 * passes the name through CleanLoginName.
 */
#include "platform/system_lookups.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/file_ops.h"

namespace kestrana {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::filesystem::path SettingsFile() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "kestrana" / "platform.ini";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "kestrana" / "platform.ini";
    return {};
}

// Windows reads the name into 255 characters including the terminator.
constexpr size_t kLoginNameCharacters = 254;

}  // namespace

// Lines are key=value; blank lines and lines starting with # or ; are skipped, keys match without
// regard to ASCII case and the first match wins: looking up "ProgramFilesDir" in "
// programfilesdir = /opt/x\r" gives "/opt/x".
std::optional<std::string> FindSetting(std::string_view text, std::string_view name) {
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The last line may have no newline; npos empties the text and ends the loop after it.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        if (EqualNoCase(Trim(line.substr(0, eq)), name)) return std::string(Trim(line.substr(eq + 1)));
    }
    return std::nullopt;
}

std::string GetProgramFilesDir() {
    if (const char* value = std::getenv("KESTRANA_PROGRAMFILESDIR")) return value;
    std::filesystem::path file = SettingsFile();
    // With neither XDG_CONFIG_HOME nor HOME set there is no file to read.
    if (file.empty()) return {};
    auto text = ReadWholeFile(file, 64u << 10);  // a few settings lines
    if (!text) return {};
    return FindSetting(*text, "ProgramFilesDir").value_or(std::string());
}

std::string CleanLoginName(std::string_view raw) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < raw.size();) {
        unsigned char lead = static_cast<unsigned char>(raw[i]);
        // The length of a UTF-8 sequence comes from its lead byte; a stray continuation byte or an
        // invalid byte counts as one character.
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is shortened to the bytes that remain.
        if (i + len > raw.size()) len = raw.size() - i;
        // The limit counts characters, not bytes, and dots count though they are removed: "a.b"
        // uses three.
        if (characters == kLoginNameCharacters) break;
        ++characters;
        // Dots are dropped: "j.doe" becomes "jdoe".
        if (!(len == 1 && raw[i] == '.')) out.append(raw.substr(i, len));
        i += len;
    }
    return out;
}

std::string GetLoginName() {
    // The user the program runs as, as Windows reports the process's user;
    // the session's login name when the user database has no entry.
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // Only a non-empty name from the database is used; otherwise the session's name is tried.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return CleanLoginName(found->pw_name);
    char name[256] = {};
    if (::getlogin_r(name, sizeof name) == 0 && name[0]) return CleanLoginName(name);
    return "Unknown";
}

}  // namespace kestrana
