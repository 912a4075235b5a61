#pragma once
// Where the program's files are. Run from a folder it may write to, the
// program's own folder is the working folder and holds everything; installed
// (or on read-only media) the working folder is the user's data folder and the
// pictures and lists the program ships are read from where they were
// installed. Names inside a folder ("WParams" written "wParams" or "Wparams")
// are looked up without regard to letter case, as on the system the
// declaration files come from. No Qt here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrana {

// The folder that holds the running program (empty when it cannot be told).
std::filesystem::path ProgramFolder();

// Makes ProgramFolder() the working folder; false when that fails.
bool MakeProgramFolderCurrent();

// The folders of one run of an edition.
struct ProgramFolders {
    // Tables, WParams (the user's scans and Font.txt), Upgrade, the marker
    // files and the PDF exports.
    std::filesystem::path working;
    // The read-only WParams pictures and lists and the guide, where the
    // working folder has none of its own; empty when it holds them itself.
    std::filesystem::path shipped;
    // The working folder is the user's data folder, made at the first start.
    bool userFolder = false;
};

// What the folder rules read of the user's environment.
struct UserEnvironment {
    std::string dataHome;  // $XDG_DATA_HOME, "" when unset
    std::string home;      // $HOME, else the login's home folder
};
UserEnvironment CurrentUserEnvironment();

// "<data home>/kestrana/2019": $XDG_DATA_HOME when it is an absolute path,
// else $HOME/.local/share. Empty when neither is known.
std::filesystem::path UserDataFolder(int editionYear, const UserEnvironment& env);

// The shipped data of an installed program: <prefix>/share/kestrana for a
// program in <prefix>/bin, when it holds WParams; empty otherwise.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& programFolder);

// The folder rules:
//  - installed (InstalledDataFolder is found): the user's data folder, with
//    the shipped files of the installation, even for a user who could write
//    to <prefix>/bin;
//  - a program folder the user may write to: that folder alone, as a copied
//    or built program folder always worked;
//  - any other folder (read-only media): the user's data folder, with the
//    shipped files of the program folder.
// Without a known data folder the program folder stays the working folder;
// without a known program folder all is empty (the folder it was started in
// serves).
// A folder is writable when the program itself may write to it.
ProgramFolders ChooseProgramFolders(const std::filesystem::path& programFolder, int editionYear,
                                    const UserEnvironment& env);

// Makes a user's working folder with Tables, WParams and Upgrade (a program
// folder is left as it is); false when the working folder is not there after.
bool PrepareWorkingFolder(const ProgramFolders& folders);

// A file the program ships, the user's own first: `relativePath` in
// `working`, else in `shipped` (empty: working only). Letter case as in
// FindCaseInsensitive; only files count, so a folder of the name in the
// working folder does not hide the shipped file.
std::optional<std::filesystem::path> FindShippedFile(const std::filesystem::path& working,
                                                     const std::filesystem::path& shipped,
                                                     std::string_view relativePath);

// "Tables\E1123.dta" -> "Tables/E1123.dta": the backslash paths of the
// declaration world written for this system.
std::string NativePath(std::string_view path);

// The existing entry of `folder` that `relativePath` names when every part is
// compared without regard to ASCII letter case: "Wparams/Doys.txt" finds
// "WParams/Doys.txt". Both "/" and "\" separate parts. An exact match wins;
// among several case variants the first in name order is taken. Absolute
// paths and ".." parts are refused, so the lookup never leaves `folder`.
std::optional<std::filesystem::path> FindCaseInsensitive(const std::filesystem::path& folder,
                                                         std::string_view relativePath);

// As FindCaseInsensitive, for files that may not exist yet: the parts found
// take their stored spelling, the rest is kept as written ("wParams/New.txt"
// -> "WParams/New.txt"). Empty for an absolute path or one with "..".
std::filesystem::path ResolveCaseInsensitive(const std::filesystem::path& folder, std::string_view relativePath);

}  // namespace kestrana
