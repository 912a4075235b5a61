#pragma once
// The declarations index: scan of Tables into index lines, the stable grid
// sort and the quick search of the index window (and of the tax-office list).
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/declaration_kind.h"

namespace kestrana {

// The three cells of a declaration's row: each field cut to its capacity,
// control bytes (NUL and the like) left out.
struct IndexRow {
    std::string surname, firstName, taxNumber;
    bool operator==(const IndexRow&) const = default;
};
IndexRow IndexRowOf(const uint8_t* recordStart);

struct IndexScan {
    std::vector<std::string> lines;  // surname;first name;tax number (UTF-8)
    // The same, field by field: a ";" inside a name stays in its cell.
    std::vector<IndexRow> rows;
    // The entry each line was read from, in step with `lines`: the tax number
    // inside a file need not be the one in its name.
    std::vector<std::string> files;
    std::vector<std::string> unreadable;  // entry names that could not be read as a declaration
    // Why the folder itself could not be listed (a file, a dangling link, no
    // permission); empty when it was listed or is simply missing.
    std::string folderError;
};

// Every entry of the folder whose name contains "E1" ("E2"), in the order the
// file system lists them, read as a declaration of 6991 (7620) bytes. A short
// or unreadable entry does not stop the scan: it is named in `unreadable`.
// A missing folder gives an empty scan; one that is there but cannot be
// listed gives the reason in `folderError`.
IndexScan ListE1Files(const std::string& tablesDir);
IndexScan ListE2Files(const std::string& tablesDir);

// The index line of a record's first bytes (tax number at 4, surname at 17,
// first name at 58), with the running limits 41/81/82/94 characters.
std::string IndexLine(const uint8_t* recordStart);

// Surname, first name, tax number: split at the first ";", then the next.
std::array<std::string, 3> SplitIndexLine(std::string_view line);

using TextGrid = std::vector<std::vector<std::string>>;

// The index window's grid: heading row "Επώνυμο/ία", "Όνομα", "Α.Φ.Μ." and
// one row per line.
TextGrid IndexGrid(const std::vector<std::string>& lines);
TextGrid IndexGrid(const std::vector<IndexRow>& rows);

// True when the entry's name is the one a save of this tax number writes
// ("E1" + tax number + ".dta"); a row whose file says otherwise is marked.
bool FileNameMatchesTaxNumber(DeclarationKind kind, std::string_view fileName, std::string_view taxNumber);

// < 0, 0, > 0 like strcmp.
using CellCompare = std::function<int(const std::string&, const std::string&)>;

// Case-insensitive comparison of UTF-8 text with Greek accents and
// diaeresis folded (ά = α, Ϊ = ι, ς = σ) and Latin letters folded to lower.
int CompareGreekText(const std::string& a, const std::string& b);

enum SortMode { kSortText = 0, kSortInteger = 1, kSortDecimal = 2 };

// Stable top-down merge sort of the data rows below `headingRows`. Only as many
// rows as have a non-empty cell in `countColumn` are sorted, from the first
// data row down. Mode 0 uses `textCompare`; 1 reads whole numbers and 2
// amounts (every "*" removed, unreadable text counts as 0).
// Without `textCompare`, text is in CompareGreekText's order, each cell's
// folded key made once rather than at every comparison.
void SortGrid(TextGrid& grid, int headingRows, int sortColumn, int mode, int countColumn, bool ascending,
              const CellCompare& textCompare = {});

// Row to select for the search text: the first data row whose cell in
// `column` begins with it, else the first whose cell is greater, both
// compared as the sort compares (letter case and accents folded: "αν" finds
// "Άννινος"), else the last row. -1 without data rows.
int QuickSearch(const TextGrid& grid, int column, std::string_view text, int headingRows = 1);

}  // namespace kestrana
