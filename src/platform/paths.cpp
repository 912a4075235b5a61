/*
 * Decides which folders a run reads and writes, and finds names in them without regard to ASCII
 * letter case. ChooseProgramFolders combines the running program's folder, the user's data folder
 * built from the environment and any installed data folder; PrepareWorkingFolder then fills a
 * user's working folder. Lookups split a relative path with SplitRelative and walk it one part at
 * a time with MatchEntry, a walk that FindCaseInsensitive, FindShippedFile and
 * ResolveCaseInsensitive share.
 */
#include "platform/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace kestrana {

namespace fs = std::filesystem;

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// The parts of a relative path; nullopt when it is absolute or climbs out.
std::optional<std::vector<std::string>> SplitRelative(std::string_view path) {
    std::vector<std::string> parts;
    // A leading separator, or a colon as the second character, marks an absolute path, which is
    // refused before any splitting.
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return std::nullopt;
    if (path.size() >= 2 && path[1] == ':') return std::nullopt;  // "C:..."
    std::string part;
    // Ends the current part: ".." refuses the whole path, while empty and "." parts are dropped,
    // so Wparams\.\Doys.txt and Wparams//Doys.txt both give the parts Wparams and Doys.txt.
    auto flush = [&]() -> bool {
        if (part == "..") return false;
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
        return true;
    };
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!flush()) return std::nullopt;
        } else {
            part += c;
        }
    }
    // The last part has no separator after it and is flushed here; an empty path gives an empty
    // list of parts.
    if (!flush()) return std::nullopt;
    return parts;
}

// The entry of `dir` spelled like `name` up to letter case.
std::optional<std::string> MatchEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    if (fs::exists(dir / name, ec)) {
        // Exact spelling present (or the file system ignores case itself).
        return name;
    }
    std::vector<std::string> matches;
    // A directory error ends the scan with whatever matches were collected.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (EqualNoCase(entry, name)) matches.push_back(std::move(entry));
    }
    if (matches.empty()) return std::nullopt;
    // Several variants are ordered by byte value, so uppercase sorts first: of "WPARAMS" and
    // "Wparams", "WPARAMS" is taken.
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

fs::path ProgramFolder() {
    std::error_code ec;
    // On Linux this link names the running executable.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path();
}

bool MakeProgramFolderCurrent() {
    fs::path folder = ProgramFolder();
    if (folder.empty()) return false;
    std::error_code ec;
    fs::current_path(folder, ec);
    return !ec;
}

UserEnvironment CurrentUserEnvironment() {
    UserEnvironment env;
    // Kept as set, even when empty; UserDataFolder decides whether it is usable.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME")) env.dataHome = dataHome;
    if (const char* home = std::getenv("HOME"); home && *home) {
        env.home = home;
    } else {
        // Without $HOME the user database is asked; a failed lookup or missing entry leaves home
        // empty.
        std::vector<char> buffer(16384);
        passwd entry{}, *found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
            env.home = found->pw_dir;
    }
    return env;
}

fs::path UserDataFolder(int editionYear, const UserEnvironment& env) {
    // A relative $XDG_DATA_HOME is not valid and is ignored, as the desktop does.
    fs::path dataHome = env.dataHome;
    if (!dataHome.is_absolute()) {
        const fs::path home = env.home;
        if (!home.is_absolute()) return {};
        dataHome = home / ".local" / "share";
    }
    // With no data home and home "/home/u", edition 2019 gives
    // "/home/u/.local/share/kestrana/2019".
    return dataHome / "kestrana" / std::to_string(editionYear);
}

fs::path InstalledDataFolder(const fs::path& programFolder) {
    fs::path folder = programFolder.lexically_normal();
    // lexically_normal keeps the trailing separator of "/usr/bin/", whose filename is then empty;
    // its parent "/usr/bin" ends in "bin" and leads to "/usr/share/kestrana".
    if (folder.filename().empty()) folder = folder.parent_path();  // "/usr/bin/"
    if (folder.filename() != "bin") return {};
    const fs::path data = folder.parent_path() / "share" / "kestrana";
    std::error_code ec;
    // Only a data folder holding WParams counts as an installation.
    if (!fs::is_directory(data / "WParams", ec)) return {};
    return data;
}

ProgramFolders ChooseProgramFolders(const fs::path& programFolder, int editionYear, const UserEnvironment& env) {
    if (programFolder.empty()) return {};
    const fs::path userFolder = UserDataFolder(editionYear, env);
    const fs::path installed = InstalledDataFolder(programFolder);
    if (!installed.empty()) {
        if (userFolder.empty()) return {programFolder, installed, false};  // saves will say they failed
        return {userFolder, installed, true};
    }
    // Writable as the program itself sees it (root on a read-only mount is refused too).
    const bool writable = ::faccessat(AT_FDCWD, programFolder.c_str(), W_OK, AT_EACCESS) == 0;
    // A writable program folder is used alone even when a data folder is known; an unknown data
    // folder also keeps the program folder.
    if (writable || userFolder.empty()) return {programFolder, {}, false};
    // Read-only program folder: the user's folder is written and the program folder's files are
    // read as shipped.
    return {userFolder, programFolder, true};
}

bool PrepareWorkingFolder(const ProgramFolders& folders) {
    std::error_code ec;
    // Only a user's data folder is filled; a program folder is just checked.
    if (folders.userFolder) {
        for (const char* sub : {"Tables", "WParams", "Upgrade"}) {
            // A folder a user made with another letter case serves as it is.
            if (FindCaseInsensitive(folders.working, sub)) continue;
            // Errors left in ec are overwritten below; only the existence of the working folder
            // decides the result.
            fs::create_directories(folders.working / sub, ec);
        }
    }
    return fs::is_directory(folders.working, ec);
}

std::optional<fs::path> FindShippedFile(const fs::path& working, const fs::path& shipped,
                                        std::string_view relativePath) {
    std::error_code ec;
    // The user's copy wins; is_regular_file lets a folder of the same name fall through to the
    // shipped file.
    if (auto own = FindCaseInsensitive(working, relativePath); own && fs::is_regular_file(*own, ec)) return own;
    if (shipped.empty()) return std::nullopt;
    if (auto found = FindCaseInsensitive(shipped, relativePath); found && fs::is_regular_file(*found, ec)) return found;
    return std::nullopt;
}

std::string NativePath(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::optional<fs::path> FindCaseInsensitive(const fs::path& folder, std::string_view relativePath) {
    auto parts = SplitRelative(relativePath);
    if (!parts) return std::nullopt;
    fs::path at = folder;
    for (const std::string& part : *parts) {
        auto entry = MatchEntry(at, part);
        if (!entry) return std::nullopt;
        at /= *entry;
    }
    std::error_code ec;
    // Needed for an empty list of parts, where the loop does not run and the folder itself must
    // exist.
    if (!fs::exists(at, ec)) return std::nullopt;
    return at;
}

fs::path ResolveCaseInsensitive(const fs::path& folder, std::string_view relativePath) {
    auto parts = SplitRelative(relativePath);
    if (!parts) return {};
    fs::path at = folder;
    bool found = true;
    for (const std::string& part : *parts) {
        std::optional<std::string> entry;
        // Once a part is missing, nothing below it can exist, so later parts are not looked up and
        // keep their spelling: "wParams/new/x.txt" with only WParams present gives
        // "WParams/new/x.txt".
        if (found) entry = MatchEntry(at, part);
        found = entry.has_value();
        at /= found ? *entry : part;
    }
    return at;
}

}  // namespace kestrana
