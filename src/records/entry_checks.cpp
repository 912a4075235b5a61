/*
 * Validates amount and whole-number text as the user types it, turns accepted text into a value,
 * and decides whether an amount can go into the declaration file. It also builds the Greek
 * messages shown when a box rejects its input. The in-progress checks accept partial text such as
 * an empty string, a lone minus or a trailing comma, and the value functions treat such text as
 * zero or complete it before parsing.
 */
#include "records/entry_checks.h"

#include <cmath>

#include "records/amount_text.h"
#include "records/errors.h"
#include "records/real48.h"

namespace kestrana {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "Το πεδίο «Κωδ. 301»", or "Το πεδίο" for a box without a title.
std::string TheBox(std::string_view box) {
    std::string s = "Το πεδίο";
    if (!box.empty()) s += " «" + std::string(box) + "»";
    return s;
}

// "για το πεδίο «Κωδ. 301»", or nothing for a box without a title.
std::string ForTheBox(std::string_view box) {
    return box.empty() ? std::string() : " για το πεδίο «" + std::string(box) + "»";
}

}  // namespace

// NaN and infinities fail std::isfinite, so only finite amounts within ±kMaxFileAmount fit.
bool FitsDeclarationFile(double amount) { return std::isfinite(amount) && std::fabs(amount) <= kMaxFileAmount; }

bool FileKeepsShownAmount(double amount) {
    if (FitsDeclarationFile(amount)) return true;
    // Above the bound, the amount still counts as kept when a round trip through the 6-byte real
    // formats to the same text as the original.
    try {
        return FormatAmount(DecodeReal48(EncodeReal48(amount))) == FormatAmount(amount);
    } catch (const FloatOverflowError&) {  // not finite, or beyond the 6-byte real
        return false;
    }
}

bool IsAmountInProgress(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    // The whole part: plain digits, or groups of three after the first.
    const size_t wholeStart = i;
    while (i < s.size() && (IsDigit(s[i]) || s[i] == '.')) ++i;
    const std::string_view whole = s.substr(wholeStart, i - wholeStart);
    if (whole.find('.') != std::string_view::npos) {
        size_t group = 0;  // digits since the last dot
        bool first = true;
        for (char c : whole) {
            if (c != '.') {
                ++group;
                continue;
            }
            // The first group may hold one to three digits and each later group exactly three, so
            // 12.345.678 passes while 1234.567, 1.23 and a trailing 1. fail.
            if (group == 0 || group > 3 || (!first && group != 3)) return false;
            first = false;
            group = 0;
        }
        if (group != 3) return false;
    }
    if (i == s.size()) return true;
    if (s[i] != ',') return false;
    ++i;
    size_t decimals = 0;
    for (; i < s.size(); ++i, ++decimals)
        if (!IsDigit(s[i])) return false;
    // Empty text and a lone minus have already returned true above. After the comma up to two
    // digits are allowed, so 12, and 12,5 pass while 12,345 fails.
    return decimals <= 2;
}

std::optional<double> AmountInProgressValue(std::string_view s) {
    if (!IsAmountInProgress(s)) return std::nullopt;
    bool digits = false;
    for (char c : s) digits = digits || IsDigit(c);
    // Text with no digit, such as an empty box or a lone minus, counts as zero.
    if (!digits) return 0.0;
    std::string plain = RemoveThousandsDots(s);
    if (plain.back() == ',') plain.pop_back();  // "12," is 12
    // A minus before the comma, as in −,5, gets its zero too, giving −0,5.
    if (plain.front() == ',' || (plain.size() > 1 && plain[0] == '-' && plain[1] == ','))
        plain.insert(plain.find(','), "0");  // ",5" is 0,5
    return ParseDecimal(plain);
}

bool IsWholeInProgress(std::string_view s, WholeRange range) {
    size_t i = 0;
    // A leading minus is accepted only when range.min is negative; the range is used for nothing
    // else here, and empty text or a lone minus passes.
    if (i < s.size() && s[i] == '-') {
        if (range.min >= 0) return false;
        ++i;
    }
    for (; i < s.size(); ++i)
        if (!IsDigit(s[i])) return false;
    return true;
}

std::optional<int64_t> WholeInProgressValue(std::string_view s) {
    if (!IsWholeInProgress(s, {INT64_MIN, INT64_MAX})) return std::nullopt;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    while (s.size() > 1 && s[0] == '0') s.remove_prefix(1);
    if (s.size() > 18) return std::nullopt;
    int64_t v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return negative ? -v : v;
}

std::string CodeBoxTitle(int code) {
    std::string digits = std::to_string(code);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    return "Κωδ. " + digits;
}

std::string AmountRangeMessage(std::string_view box) {
    // Both ends of the stated range come from the one formatted bound, so the message is symmetric
    // around zero.
    const std::string bound = FormatAmount(kMaxFileAmount);
    return TheBox(box) + " δέχεται ποσά από -" + bound + " έως " + bound + ".";
}

std::string NotAnAmountMessage(std::string_view box, std::string_view text) {
    return "Το «" + std::string(text) + "» δεν είναι ποσό" + ForTheBox(box) +
           ": ψηφία, το «-» μόνο στην αρχή και το «,» με έως δύο δεκαδικά.";
}

std::string WholeRangeMessage(std::string_view box, WholeRange range) {
    return TheBox(box) + " δέχεται ακέραιους αριθμούς από " + std::to_string(range.min) + " έως " +
           std::to_string(range.max) + ".";
}

std::string NotAWholeNumberMessage(std::string_view box, std::string_view text) {
    return "Το «" + std::string(text) + "» δεν είναι ακέραιος αριθμός" + ForTheBox(box) + ".";
}

}  // namespace kestrana
