/*
 * Moves deleted declaration files out of Tables into a subfolder named for the day, and back
 * again, never replacing an existing file. MoveToDeleted and RestoreDeleted both go through
 * MoveUnderFreeName, which tries the plain name and then numbered names until MoveWithoutReplacing
 * succeeds or fails for a reason other than a taken name. ListDeleted reads the first record bytes
 * of each declaration in the day folders, giving the same three fields as the index. On restore,
 * OriginalName strips the "(n)" added on the way in.
 */
#include "records/deleted_declarations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "records/declarations_index.h"
#include "records/record_files.h"

namespace kestrana {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDeletedPrefix = "Διαγραμμένες ";

// "E1123456783.dta" -> "E1123456783 (2).dta"
std::string NumberedName(std::string_view name, int n) {
    // The first try (n = 1) is the name unchanged, so numbering starts at 2.
    if (n < 2) return std::string(name);
    const size_t dot = name.rfind('.');
    const std::string suffix = " (" + std::to_string(n) + ")";
    // A name without a dot, or whose only dot is first (".dta"), gets the suffix at the end: ".dta
    // (2)".
    if (dot == std::string_view::npos || dot == 0) return std::string(name) + suffix;
    return std::string(name.substr(0, dot)) + suffix + std::string(name.substr(dot));
}

// The name it had before "(n)" was added on the way in.
std::string OriginalName(const std::string& name) {
    // Only the last " (" counts, and it must enclose one or more digits: "E1123 (2).dta" gives
    // "E1123.dta", while "E1123 ().dta" and "E1123 (x).dta" are kept as they are.
    const size_t open = name.rfind(" (");
    if (open == std::string::npos) return name;
    const size_t close = name.find(')', open);
    if (close == std::string::npos) return name;
    for (size_t i = open + 2; i < close; ++i)
        if (name[i] < '0' || name[i] > '9') return name;
    if (close == open + 2) return name;
    return name.substr(0, open) + name.substr(close + 1);
}

std::optional<std::string> MoveUnderFreeName(const std::string& fromPath, const std::string& toFolder,
                                             const std::string& name) {
    // Numbers 1 to 999 are tried, and any error other than a taken name ends the search at once.
    for (int n = 1; n < 1000; ++n) {
        const std::string candidate = NumberedName(name, n);
        if (MoveWithoutReplacing(fromPath, toFolder + "/" + candidate)) return candidate;
        // This relies on errno being EEXIST for a taken name; the lstat branch of
        // MoveWithoutReplacing sets it explicitly for that reason.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::string DeletedFolderName(std::time_t when) {
    std::tm local{};
    ::localtime_r(&when, &local);
    char date[40];
    // Local date with zero padding, so the folder names sort by date as plain text: "2026-01-05"
    // comes before "2026-12-13".
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return std::string(kDeletedPrefix) + date;
}

bool IsDeletedFolderName(std::string_view name) { return name.starts_with(kDeletedPrefix); }

bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These three errors mean the rename without replacing is not available here. Any other errno,
    // EEXIST included, is returned as the answer.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    // No such rename here (a network file system): a hard link refuses an
    // existing name as well.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    // No hard links either: test, then rename (a race only with another
    // restore of the same name in the same instant).
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::string> MoveToDeleted(const std::string& tablesDir, std::string_view fileName, std::time_t when) {
    if (!IsPlainEntryName(fileName)) return std::nullopt;
    const std::string folder = tablesDir + "/" + DeletedFolderName(when);
    std::error_code ec;
    // A failure here is not reported on its own: the move into a missing folder then fails and
    // gives nothing.
    fs::create_directories(folder, ec);
    return MoveUnderFreeName(tablesDir + "/" + std::string(fileName), folder, std::string(fileName));
}

std::vector<DeletedDeclaration> ListDeleted(const std::string& tablesDir) {
    std::vector<DeletedDeclaration> out;
    std::error_code ec;
    std::vector<std::string> folders;
    // An error ends the listing, so a missing Tables gives an empty list.
    for (fs::directory_iterator it(tablesDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code dirEc;
        if (IsDeletedFolderName(name) && it->is_directory(dirEc)) folders.push_back(name);
    }
    // Reverse text order of the zero-padded dates puts the newest day first.
    std::sort(folders.rbegin(), folders.rend());  // newest day first
    for (const std::string& folder : folders) {
        std::vector<DeletedDeclaration> day;
        for (fs::directory_iterator it(tablesDir + "/" + folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string file = it->path().filename().string();
            if (!IsAnyDeclarationFileName(file)) continue;
            // A name starting with "E2", or one that is not an E1 name, is read as an E2
            // declaration.
            const DeclarationKind kind = file.starts_with("E2") || !IsDeclarationFileName(file, DeclarationKind::E1)
                                             ? DeclarationKind::E2
                                             : DeclarationKind::E1;
            // The buffer holds the larger record (7620 bytes); a smaller read leaves the rest
            // zero.
            std::array<uint8_t, 7620> buffer{};
            try {
                ReadFilePrefix(it->path().string(), buffer.data(), RecordSizeOf(kind));
            } catch (const std::exception&) {
                // A file that cannot be read to a full record is left out of the list.
                continue;
            }
            const IndexRow row = IndexRowOf(buffer.data());
            day.push_back({folder, file, kind, row.surname, row.firstName, row.taxNumber});
        }
        std::sort(day.begin(), day.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
        out.insert(out.end(), day.begin(), day.end());
    }
    return out;
}

std::optional<std::string> RestoreDeleted(const std::string& tablesDir, const DeletedDeclaration& d) {
    // Both names are checked before they are joined into a path, and the folder must be one of the
    // deleted ones.
    if (!IsPlainEntryName(d.folder) || !IsDeletedFolderName(d.folder) || !IsPlainEntryName(d.file)) return std::nullopt;
    const std::string from = tablesDir + "/" + d.folder + "/" + d.file;
    auto restored = MoveUnderFreeName(from, tablesDir, OriginalName(d.file));
    if (restored) {
        std::error_code ec;
        // Removing a directory that is not empty fails, and that error is ignored, so the day's
        // folder stays while it still holds files.
        fs::remove(tablesDir + "/" + d.folder, ec);  // only once it is empty
    }
    return restored;
}

}  // namespace kestrana
