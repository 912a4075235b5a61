#pragma once
// What a number box takes, the same rules for every way a value comes in:
// the E1 and E2 boxes, fast entry's rows and kestrana-calc --codes. Texts in,
// a verdict or the message to show out; a message names the box by its
// title ("Κωδ. 301", "Εκπρόθεσμη υποβολή, μήνες καθυστέρησης").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrana {

// The largest amount, either sign, that a declaration file holds to the
// cent. The file's 6-byte real keeps 40 significant bits: below 2^33 its
// step is at most 1/128, less than half a cent, so every amount with two
// decimals comes back from the file, and through its text, exactly;
// 8.589.934.592,01 already comes back as ,02.
inline constexpr double kMaxFileAmount = 8589934592.0;  // 2^33
// What is typed must lie within it.
bool FitsDeclarationFile(double amount);
// What is saved: the file gives back the amount as it is shown. Every amount
// within kMaxFileAmount, and beyond it one that was read from a file.
bool FileKeepsShownAmount(double amount);

// An amount box's text while it is typed: "-" only first, digits (thousands
// dots only between whole groups of three), at most one "," and at most two
// decimals after it. "", "-", "," and "-," are such texts too.
bool IsAmountInProgress(std::string_view text);
// The value of such a text, 0 while it has no digit; nullopt for any other text.
std::optional<double> AmountInProgressValue(std::string_view text);

// The whole numbers a box (or the file field behind it) can hold.
struct WholeRange {
    int64_t min = INT32_MIN;
    int64_t max = INT32_MAX;
    bool operator==(const WholeRange&) const = default;
};
inline constexpr WholeRange kByteRange{0, 255};
inline constexpr WholeRange kInt16Range{INT16_MIN, INT16_MAX};
inline constexpr WholeRange kInt32Range{INT32_MIN, INT32_MAX};

// A whole-number box's text while it is typed: "-" only first (and only
// when the range goes below 0), then digits. "" and "-" are such texts.
bool IsWholeInProgress(std::string_view text, WholeRange range = {});
// The value of such a text (0 while it has no digit), whatever its size up
// to 18 digits; nullopt for any other text.
std::optional<int64_t> WholeInProgressValue(std::string_view text);

// How a code box is named to the user: "Κωδ. 301".
std::string CodeBoxTitle(int code);

// The messages of a refused value.
std::string AmountRangeMessage(std::string_view box);
std::string NotAnAmountMessage(std::string_view box, std::string_view text);
std::string WholeRangeMessage(std::string_view box, WholeRange range);
std::string NotAWholeNumberMessage(std::string_view box, std::string_view text);

}  // namespace kestrana
