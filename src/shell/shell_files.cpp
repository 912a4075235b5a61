/*
 * Start-up and menu file work over std::filesystem. Most filesystem calls take error codes, and
 * their errors are ignored. The automatic-check setting is a marker file: it is on exactly when
 * the file is absent, and ApplyAutoCheckSwitch writes or removes the file and then reads the state
 * back. RemoveLeftoverSaves sweeps the working folder and its named subfolders for temporary files
 * left by interrupted saves. CopyOldDeclarations either refreshes the older program's file, or
 * copies once, guarded by DoneCopy.txt, the files missing from Tables out of an earlier install
 * and its redirected store.
 */
#include "shell/shell_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "editions/edition.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "records/declaration_kind.h"
#include "records/record_files.h"

namespace kestrana {

namespace fs = std::filesystem;

namespace {

// The error-code overload makes a path that cannot be checked count as absent instead of throwing.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// Marker files are one line of text written like the rest of the program's
// text files (CR LF).
void WriteMarker(const fs::path& p, const std::string& line) {
    // A marker that cannot be opened is silently not written.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << line << "\r\n";
}

// Copies only the regular files directly inside `from`, and never overwrites one. A file that
// fails is skipped, and a source that cannot be listed copies nothing.
void CopyMissingFiles(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::directory_iterator it(from, ec);
    if (ec) return;
    for (const fs::directory_entry& entry : it) {
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) continue;
        const fs::path target = to / entry.path().filename();
        if (Exists(target)) continue;
        fs::copy_file(entry.path(), target, fs::copy_options::none, fileEc);
    }
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

bool AutoCheckEnabled(const fs::path& folder, const Edition& edition) {
    return !Exists(folder / edition.autoCheckMarker);
}

// `ticked` is the new state. Unticking writes the marker, so the result is false. If the marker
// cannot be removed after ticking, the result is also false and the item shows unticked.
bool ApplyAutoCheckSwitch(const fs::path& folder, const Edition& edition, bool ticked) {
    const fs::path marker = folder / edition.autoCheckMarker;
    if (!ticked) {
        WriteMarker(marker, "Not OK");
    } else if (Exists(marker)) {
        std::error_code ec;
        fs::remove(marker, ec);
    }
    return AutoCheckEnabled(folder, edition);
}

std::string LeafletMissingMessage(const Edition& edition) {
    return "Δεν βρέθηκε το φυλλάδιο οδηγιών " + edition.leaflet + ".";
}

std::string NoPdfViewerMessage(const std::string& leafletPath) {
    return "Δεν βρέθηκε πρόγραμμα για την προβολή αρχείων PDF.\r\n Το φυλλάδιο οδηγιών βρίσκεται στο αρχείο " +
           leafletPath;
}

// Subfolder names are resolved ignoring case. An empty statement folder name is skipped, and
// missing folders are passed over.
int RemoveLeftoverSaves(const fs::path& workingFolder, const Edition& edition) {
    int removed = RemoveLeftoverTemporaries(workingFolder.string());
    for (const std::string& sub :
         {std::string("Tables"), std::string("WParams"), std::string("Upgrade"), edition.statementFolder}) {
        if (sub.empty()) continue;
        const fs::path folder = ResolveCaseInsensitive(workingFolder, sub);
        if (FolderExists(folder)) removed += RemoveLeftoverTemporaries(folder.string());
    }
    return removed;
}

void CopyOldDeclarations(const fs::path& workingFolder, const Edition& edition, const OldInstallPlaces& places) {
    const fs::path programFiles = places.programFilesDir;
    // In this mode only the program file is copied over the old install's copy, and only when the
    // program and the old folder both exist. The function then returns without the one-time copy
    // and without writing the marker.
    if (edition.refreshesOlderProgram) {
        // Keeps the previous year's program in its install folder up to date.
        const fs::path program = workingFolder / edition.oldInstallProgram;
        const fs::path oldFolder = programFiles / edition.oldInstallFolder;
        if (!places.programFilesDir.empty() && Exists(program) && FolderExists(oldFolder)) {
            std::error_code ec;
            fs::copy_file(program, oldFolder / program.filename(), fs::copy_options::overwrite_existing, ec);
        }
        return;
    }

    // The marker is written further down even when nothing was copied, so the copy is tried only
    // once.
    const fs::path doneMarker = workingFolder / "DoneCopy.txt";
    if (Exists(doneMarker)) return;

    const fs::path oldInstall = programFiles / edition.oldInstallFolder;
    std::string login = places.loginName;
    // The profile folder name is the login with its dots removed; an empty result becomes
    // "Unknown".
    login.erase(std::remove(login.begin(), login.end(), '.'), login.end());
    if (login.empty()) login = "Unknown";
    const fs::path store = places.usersRoot / login / "AppData" / "Local" / "VirtualStore";
    // The "Program Files (x86)" redirection is preferred, and the plain one is tried only when it
    // is absent. When neither exists, `redirected` is left empty.
    fs::path redirected = store / "Program Files (x86)" / edition.oldInstallFolder / "Tables";
    if (!FolderExists(redirected)) {
        redirected = store / "Program Files" / edition.oldInstallFolder / "Tables";
        if (!FolderExists(redirected)) redirected.clear();
    }

    const std::string working = workingFolder.string();
    // Files are copied only when the old program exists, the working folder lies outside "Program
    // Files" and the upper-cased path contains the name tested here.
    const bool copy = !places.programFilesDir.empty() && Exists(oldInstall / edition.oldInstallProgram) &&
                      working.find("Program Files") == std::string::npos &&
                      Upper(working).find("VORANTIX") != std::string::npos;
    if (copy) {
        const fs::path tables = workingFolder / "Tables";
        std::error_code ec;
        fs::create_directories(tables, ec);
        // The install's own Tables are copied first. Because nothing is ever replaced, a file
        // found in both places keeps the install folder's copy.
        CopyMissingFiles(oldInstall / "Tables", tables);
        if (!redirected.empty()) CopyMissingFiles(redirected, tables);
    }
    WriteMarker(doneMarker, "OK");
}

}  // namespace kestrana
