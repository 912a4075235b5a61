#pragma once
// File work of the main window: the automatic-check marker, the deletion of
// every stored declaration and the one-time copy from an earlier install.
// Plain C++ over std::filesystem so it can be tested without windows.
#include <filesystem>
#include <string>

namespace kestrana {

struct Edition;

// The guide "filadio2019.pdf" is neither in the working folder nor where the
// program was installed.
std::string LeafletMissingMessage(const Edition& edition);
// The guide is there but the desktop found no program to show it.
std::string NoPdfViewerMessage(const std::string& leafletPath);

// Automatic version check at start-up: on exactly when the marker is absent.
bool AutoCheckEnabled(const std::filesystem::path& folder, const Edition& edition);

// The menu switch after its tick has toggled: unticked writes the marker
// ("Not OK"), ticked removes it. Returns the tick the item must show, which
// follows the marker whatever happened (an unwritable folder shows the truth).
bool ApplyAutoCheckSwitch(const std::filesystem::path& folder, const Edition& edition, bool ticked);

// At start-up: removes what saves cut short left in the folders the program
// writes whole files into (the working folder, Tables, WParams, Upgrade and
// the statement's PDF folder). Returns how many were removed.
int RemoveLeftoverSaves(const std::filesystem::path& workingFolder, const Edition& edition);

// Where an earlier install may have left its declarations.
struct OldInstallPlaces {
    std::string programFilesDir;      // "ProgramFilesDir"; empty when missing
    std::string loginName;            // login name; dots are removed here
    std::filesystem::path usersRoot;  // the folder that holds the users' home folders
};

// Once per install (marker "DoneCopy.txt"): copies the declarations of an
// earlier install into workingFolder/Tables, never replacing a file already
// there. Edition 2018 instead refreshes the older program in its own folder.
void CopyOldDeclarations(const std::filesystem::path& workingFolder, const Edition& edition,
                         const OldInstallPlaces& places);

}  // namespace kestrana
