/*
 * Scans the Tables folder for declaration files of one kind and reads each file's first record
 * bytes. From those bytes it builds an index line, a three-cell row and the entry's name, which
 * are pushed together so the i-th of each describes the same entry. IndexLine and IndexRowOf read
 * the same three short-string fields (tax number at 4, surname at 17, first name at 58) and
 * convert them from code page 1253 to UTF-8. IndexGrid puts lines or rows under one heading row.
 * SortGrid orders that grid's data rows and QuickSearch picks one, and both compare text through
 * the same folded key from GreekTextKey, so a search agrees with the order the sort gives.
 */
#include "records/declarations_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "records/amount_text.h"
#include "records/cp1253.h"
#include "records/declaration_kind.h"
#include "records/record_files.h"

namespace kestrana {

namespace {

// Reads exactly `size` bytes of the folder's entry into buf; false when it cannot.
bool ReadPrefix(int dirFd, const char* name, uint8_t* buf, size_t size) {
    int fd = OpenRegularFileAt(dirFd, name);
    if (fd < 0) return false;
    size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, buf + got, size - got);
        // A read interrupted by a signal is retried; end of file (0) or any other error stops the
        // loop, so a file shorter than `size` leaves `got` below it and the entry counts as
        // unreadable.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return got == size;
}

IndexScan Scan(const std::string& tablesDir, DeclarationKind kind) {
    const size_t recordSize = RecordSizeOf(kind);
    IndexScan scan;
    DIR* dir = ::opendir(tablesDir.c_str());
    if (!dir) {
        // errno is saved first because the lstat below may overwrite it; lstat examines a link
        // itself, so it succeeds for a dangling link that opendir reported as ENOENT.
        const int err = errno;
        struct stat st {};
        // Missing altogether is an empty folder; a link to nowhere is not.
        if (err != ENOENT || ::lstat(tablesDir.c_str(), &st) == 0) scan.folderError = std::strerror(err);
        return scan;
    }
    // One buffer is reused for every entry; IndexLine and IndexRowOf take their copies out of it
    // before the next read overwrites it.
    std::vector<uint8_t> buf(recordSize);
    const int dirFd = ::dirfd(dir);
    for (;;) {
        // readdir returns null both at the end and on failure, so only a changed errno tells the
        // two apart.
        errno = 0;
        dirent* e = ::readdir(dir);
        if (!e) {
            if (errno != 0) scan.folderError = std::strerror(errno);
            break;
        }
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        if (!IsDeclarationFileName(name, kind)) continue;
        // Relative to the open folder: no path to build or resolve per file.
        if (ReadPrefix(dirFd, e->d_name, buf.data(), recordSize)) {
            scan.lines.push_back(IndexLine(buf.data()));
            scan.rows.push_back(IndexRowOf(buf.data()));
            scan.files.emplace_back(name);
        } else scan.unreadable.emplace_back(name);
    }
    ::closedir(dir);
    return scan;
}

// The limit is on the whole line, not on `text`: with the line at 38 characters and a limit of 41,
// at most 3 are appended, and a line already at the limit takes nothing.
void AppendUpTo(std::string& line, std::string_view text, size_t limit) {
    if (line.size() >= limit) return;
    line.append(text.substr(0, limit - line.size()));
}

// A length byte above the capacity is cut to it; control bytes are no text.
std::string RawShortString(const uint8_t* field, size_t capacity) {
    // The first byte is the length and the text follows it: a length byte of 50 with capacity 40
    // reads field[1..40]. Dropped bytes make the result shorter than `len`.
    const size_t len = std::min<size_t>(field[0], capacity);
    std::string out;
    out.reserve(len);
    for (size_t i = 0; i < len; ++i) {
        const auto b = field[1 + i];
        if (b >= 0x20 && b != 0x7F) out += static_cast<char>(b);
    }
    return out;
}

// Folded key of one code point for the text comparison.
char32_t Fold(char32_t c) {
    // Greek capitals U+0391..U+03A9 are shifted to small letters first, so the switch below also
    // catches the shifted forms: Ω (U+03A9) becomes ω (U+03C9). Ά (U+0386) lies outside that range
    // and is mapped directly.
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if (c >= 0x0391 && c <= 0x03A9) c += 0x20;  // capitals to small
    switch (c) {
        case 0x0386:
        case 0x03AC: return 0x03B1;  // ά
        case 0x0388:
        case 0x03AD: return 0x03B5;  // έ
        case 0x0389:
        case 0x03AE: return 0x03B7;  // ή
        case 0x038A:
        case 0x03AF:
        case 0x0390:
        case 0x03CA:
        case 0x03AA: return 0x03B9;
        case 0x038C:
        case 0x03CC: return 0x03BF;  // ό
        case 0x038E:
        case 0x03CD:
        case 0x03B0:
        case 0x03CB:
        case 0x03AB: return 0x03C5;
        case 0x038F:
        case 0x03CE: return 0x03C9;  // ώ
        case 0x03C2: return 0x03C3;  // final sigma
        default: return c;
    }
}

// Code points of UTF-8 text; a broken byte stands for itself.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += b;
            ++i;
            continue;
        }
        // The lead byte gives the length: 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4. A
        // continuation byte or 0xF8 and above gives 0, which fails below.
        int len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        char32_t c = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // A sequence running past the end of the text also fails.
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        if (ok) {
            out += c;
            i += static_cast<size_t>(len);
        } else {
            // Only the lead byte is consumed, as a code point of its own value, and decoding
            // resumes at the next byte: "\xCE" followed by 'A' gives U+00CE, then 'A'.
            out += b;
            ++i;
        }
    }
    return out;
}

std::string Strip(const std::string& s, char c) {
    std::string out;
    out.reserve(s.size());
    for (char x : s)
        if (x != c) out += x;
    return out;
}

// Asterisks are removed before parsing; text that does not parse sorts as 0.
double IntegerKey(const std::string& cell) {
    auto v = ParseInteger(Strip(cell, '*'));
    return v ? *v : 0;
}

double DecimalKey(const std::string& cell) {
    std::string s = Strip(cell, '*');
    // An empty cell or a lone "-" is read as zero. Every '.' is then removed, so "1.234" reaches
    // ParseDecimal as "1234".
    if (s.empty() || s == "-") s = "0";
    auto v = ParseDecimal(Strip(s, '.'));
    return v ? *v : 0;
}

// Rows past the end, a negative column and a short row all read as the static empty string, so a
// countColumn no row has counts every row as empty.
const std::string& Cell(const TextGrid& grid, size_t row, int column) {
    static const std::string empty;
    if (row >= grid.size() || column < 0) return empty;
    const auto& r = grid[row];
    return static_cast<size_t>(column) < r.size() ? r[static_cast<size_t>(column)] : empty;
}

}  // namespace

IndexScan ListE1Files(const std::string& tablesDir) { return Scan(tablesDir, DeclarationKind::E1); }
IndexScan ListE2Files(const std::string& tablesDir) { return Scan(tablesDir, DeclarationKind::E2); }

// The limits are running totals. A 40-character surname fills the line to 40, the ";" makes 41, a
// 40-character first name reaches 81, the second ";" 82 and a 12-character tax number 94. Shorter
// fields move the later ones left, but the line never passes 94.
std::string IndexLine(const uint8_t* rec) {
    // The limits count characters, so they apply to the 1253 bytes.
    std::string line;
    line.reserve(94);
    AppendUpTo(line, RawShortString(rec + 17, 40), 40);
    AppendUpTo(line, ";", 41);
    AppendUpTo(line, RawShortString(rec + 58, 40), 81);
    AppendUpTo(line, ";", 82);
    AppendUpTo(line, RawShortString(rec + 4, 12), 94);
    return Cp1253ToUtf8(line);
}

// Each field is converted on its own, with no running limit and no ";" joining them.
IndexRow IndexRowOf(const uint8_t* rec) {
    return {Cp1253ToUtf8(RawShortString(rec + 17, 40)), Cp1253ToUtf8(RawShortString(rec + 58, 40)),
            Cp1253ToUtf8(RawShortString(rec + 4, 12))};
}

bool FileNameMatchesTaxNumber(DeclarationKind kind, std::string_view fileName, std::string_view taxNumber) {
    // The comparison is exact, including letter case: the file name must be the kind's prefix,
    // then the tax number, then ".dta".
    return fileName == std::string(KindPrefix(kind)) + std::string(taxNumber) + ".dta";
}

// Missing separators leave the later parts empty, and a third ";" stays inside the last part:
// "A;B" gives {"A","B",""} and "A;B;C;D" gives {"A","B","C;D"}.
std::array<std::string, 3> SplitIndexLine(std::string_view line) {
    std::array<std::string, 3> parts;
    size_t a = line.find(';');
    if (a == std::string_view::npos) {
        parts[0] = line;
        return parts;
    }
    parts[0] = line.substr(0, a);
    std::string_view rest = line.substr(a + 1);
    size_t b = rest.find(';');
    if (b == std::string_view::npos) {
        parts[1] = rest;
        return parts;
    }
    parts[1] = rest.substr(0, b);
    parts[2] = rest.substr(b + 1);
    return parts;
}

TextGrid IndexGrid(const std::vector<std::string>& lines) {
    TextGrid grid;
    grid.reserve(lines.size() + 1);
    // The heading is row 0, matching QuickSearch's default of one heading row.
    grid.push_back({"Επώνυμο/ία", "Όνομα", "Α.Φ.Μ."});
    for (const auto& line : lines) {
        auto p = SplitIndexLine(line);
        grid.push_back({p[0], p[1], p[2]});
    }
    return grid;
}

TextGrid IndexGrid(const std::vector<IndexRow>& rows) {
    TextGrid grid;
    grid.reserve(rows.size() + 1);
    grid.push_back({"Επώνυμο/ία", "Όνομα", "Α.Φ.Μ."});
    for (const IndexRow& row : rows) grid.push_back({row.surname, row.firstName, row.taxNumber});
    return grid;
}

// The text's code points folded: CompareGreekText orders texts as their keys
// order (code point by code point, a prefix first).
std::u32string GreekTextKey(const std::string& text) {
    std::u32string key = Decode(text);
    for (char32_t& c : key) c = Fold(c);
    return key;
}

// u32string::compare orders the folded keys code point by code point, with a prefix before any
// longer text.
int CompareGreekText(const std::string& a, const std::string& b) { return GreekTextKey(a).compare(GreekTextKey(b)); }

void SortGrid(TextGrid& grid, int headingRows, int sortColumn, int mode, int countColumn, bool ascending,
              const CellCompare& textCompare) {
    // A negative number of heading rows is treated as none.
    if (headingRows < 0) headingRows = 0;
    const size_t first = static_cast<size_t>(headingRows);
    size_t count = 0;
    // Every non-empty cell in countColumn is counted, wherever it lies. The first `count` data
    // rows are then sorted: for rows A, "", B the count is 2, so A and "" are sorted and B stays
    // where it is.
    for (size_t r = first; r < grid.size(); ++r)
        if (!Cell(grid, r, countColumn).empty()) ++count;
    // Besides there being nothing to order, this return keeps `count - 1` in the sort call from
    // wrapping when count is 0.
    if (count < 2) return;

    // The rows are copied out and moved back in their new order at the end; only `order` is
    // permuted during the sort.
    std::vector<std::vector<std::string>> rows(grid.begin() + static_cast<long>(first),
                                               grid.begin() + static_cast<long>(first + count));
    // Keys once per row rather than once per comparison.
    const bool numeric = mode == kSortInteger || mode == kSortDecimal;
    std::vector<double> numbers;
    std::vector<std::u32string> texts;
    if (numeric) {
        numbers.resize(count);
        for (size_t i = 0; i < count; ++i) {
            // The index here is into the copied rows, not into the grid.
            const std::string& c = Cell(rows, i, sortColumn);
            numbers[i] = mode == kSortInteger ? IntegerKey(c) : DecimalKey(c);
        }
    } else if (!textCompare) {
        texts.resize(count);
        for (size_t i = 0; i < count; ++i) texts[i] = GreekTextKey(Cell(rows, i, sortColumn));
    }
    // The result has the sign of strcmp, taken from whichever key kind was prepared above.
    auto compare = [&](size_t i, size_t j) -> int {
        if (numeric) return numbers[i] < numbers[j] ? -1 : (numbers[i] > numbers[j] ? 1 : 0);
        if (!textCompare) return texts[i].compare(texts[j]);
        return textCompare(Cell(rows, i, sortColumn), Cell(rows, j, sortColumn));
    };
    std::vector<size_t> order(count), scratch(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    // Top-down: split at the middle (rounded down), sort both halves, merge;
    // the left element goes first unless the right one is strictly before it.
    std::function<void(size_t, size_t)> sort = [&](size_t lo, size_t hi) {  // [lo, hi]
        if (lo >= hi) return;
        size_t mid = lo + (hi - lo) / 2;
        sort(lo, mid);
        sort(mid + 1, hi);
        size_t i = lo, j = mid + 1, k = lo;
        while (i <= mid && j <= hi) {
            // The call compares right with left, so c >= 0 means the right element is not before
            // the left one. Equal keys (c == 0) take the left element in either direction, which
            // keeps the sort stable: two 3s keep their order.
            int c = compare(order[j], order[i]);
            bool takeLeft = ascending ? c >= 0 : c <= 0;
            scratch[k++] = takeLeft ? order[i++] : order[j++];
        }
        while (i <= mid) scratch[k++] = order[i++];
        while (j <= hi) scratch[k++] = order[j++];
        // The merged range is copied back so the enclosing merge sees both halves sorted.
        for (size_t t = lo; t <= hi; ++t) order[t] = scratch[t];
    };
    sort(0, count - 1);
    // Rows past first + count are left untouched.
    for (size_t i = 0; i < count; ++i) grid[first + i] = std::move(rows[order[i]]);
}

int QuickSearch(const TextGrid& grid, int column, std::string_view text, int headingRows) {
    if (headingRows < 0) headingRows = 0;
    size_t first = static_cast<size_t>(headingRows);
    if (grid.size() <= first) return -1;
    const std::u32string key = GreekTextKey(std::string(text));
    // The vector has one slot per grid row, heading slots left empty, so its indexes match grid
    // rows.
    std::vector<std::u32string> cells(grid.size());
    for (size_t r = first; r < grid.size(); ++r) {
        cells[r] = GreekTextKey(Cell(grid, r, column));
        // A cell shorter than the key matches only if it equals the key, since substr gives the
        // whole cell. An empty search text matches the first data row.
        if (std::u32string_view(cells[r]).substr(0, key.size()) == key) return static_cast<int>(r);
    }
    // This pass is reached only when no row matched, so the first loop has filled every data row's
    // key.
    for (size_t r = first; r < grid.size(); ++r)
        if (cells[r] > key) return static_cast<int>(r);
    return static_cast<int>(grid.size() - 1);
}

}  // namespace kestrana
