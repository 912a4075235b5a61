/*
 * Text helpers for the printed forms, built on FormatAmount and its relatives: splitting an amount
 * at its decimal comma, whole-number rounding, blanking non-positive values, slicing UTF-8 by
 * character and reading a printed amount back.
 */
#include "printing/print_format.h"

#include <cmath>
#include <cstdio>

#include "records/amount_text.h"

namespace kestrana {

SplitAmountText SplitAmount(double value) {
    const std::string text = FormatAmount(value);
    const size_t comma = text.rfind(',');
    if (comma == std::string::npos) return {text, ""};
    return {text.substr(0, comma), text.substr(comma + 1)};
}

std::string RoundedWhole(double value) {
    // Values outside int32 fall through to printf. Infinity and NaN give an empty text, and 5e9
    // gives "5000000000".
    if (auto n = RoundToInt32(value)) return std::to_string(*n);
    if (!std::isfinite(value)) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::nearbyint(value));
    return buf;
}

std::string WholePart(double value, bool noDots) {
    std::string whole = SplitAmount(value).whole;
    if (noDots) whole = RemoveThousandsDots(whole);
    return whole;
}

std::string CountText(long long value) { return value < 1 ? std::string() : std::to_string(value); }

std::string PositiveAmount(double value) { return value > 0 ? FormatAmountBlankZero(value) : std::string(); }

std::string Utf8Slice(std::string_view text, size_t from, size_t count) {
    std::string out;
    size_t index = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Sequence length comes from the lead byte alone. A stray continuation byte counts as one
        // character, and the clamp keeps a cut-off sequence at the end inside the text.
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        len = std::min(len, text.size() - i);
        if (index >= from && index < from + count) out.append(text.substr(i, len));
        ++index;
        i += len;
    }
    return out;
}

double ReadPrintedAmount(std::string_view text) {
    // Blanks are trimmed and dots removed before ParseDecimal. An empty or unreadable text gives
    // 0.
    const std::string plain = RemoveThousandsDots(TrimBlanks(text));
    if (plain.empty()) return 0;
    return ParseDecimal(plain).value_or(0);
}

}  // namespace kestrana
