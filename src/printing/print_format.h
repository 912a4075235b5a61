#pragma once
// How the printed forms write values into their labels. No Qt here.
#include <string>
#include <string_view>

#include "report/report_layout.h"

namespace kestrana {

// The page fills build report layouts and name their parts plainly.
using report::Align;
using report::Label;
using report::Layout;
using report::Rect;

// The two halves of an amount written with its cents, even when 0:
// 1234.5 -> "1.234" and "50"; -20 -> "-20" and "00".
struct SplitAmountText {
    std::string whole;
    std::string cents;
};
SplitAmountText SplitAmount(double value);

// The amount rounded to a whole number, a half to the even neighbour, in
// plain digits: 2.6 -> "3", 2.5 -> "2", 1234.5 -> "1234".
std::string RoundedWhole(double value);

// The part of the split amount before the decimal comma, grouping kept
// (1234.9 -> "1.234"); `noDots` takes the dots out (-> "1234").
std::string WholePart(double value, bool noDots = false);

// A row's label or field: "edCarName" and 4 -> "edCarName4".
inline std::string N(const char* base, int row) { return base + std::to_string(row); }

// A stored count: blank below 1.
std::string CountText(long long value);

// An amount of a named field: blank when 0 or negative.
std::string PositiveAmount(double value);

// "X" (Latin) / "Χ" (Greek chi) when set, else blank; "NAI"/"OXI" (Latin).
inline constexpr char kLatinMark[] = "X";
inline constexpr char kGreekMark[] = "Χ";
inline std::string Mark(bool on) { return on ? kLatinMark : ""; }
inline std::string GreekMark(bool on) { return on ? kGreekMark : ""; }
inline std::string YesNo(bool on) { return on ? "NAI" : "OXI"; }

// The first `count` characters of a UTF-8 text from character `from` (0-based).
std::string Utf8Slice(std::string_view text, size_t from, size_t count);

// An amount label's text read back as a number: thousands dots removed, an
// empty text taken as 0.
double ReadPrintedAmount(std::string_view text);

}  // namespace kestrana
