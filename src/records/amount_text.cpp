/*
 * Converts amounts between doubles and text in the program's number style: dots group thousands, a
 * comma marks decimals. Formatting rounds through 15 significant digits and then groups them.
 * Parsing trims blanks, takes an optional sign and at most one comma, and rejects anything else.
 * The helpers map blank or "-" to zero and zero to blank text.
 */
#include "records/amount_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "records/decimal_grid.h"

namespace kestrana {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string RemoveThousandsDots(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '.') out += c;
    return out;
}

namespace {

// Digits of |value| rounded to `decimals` places, via its 15-significant-digit
// decimal text. Returns integer part and fraction digits.
void RoundedDigits(double value, int decimals, std::string& intPart, std::string& fracPart) {
    char buf[64];
    // %.14e writes one digit, the point, 14 more digits, then 'e' with a signed exponent: 15
    // significant digits.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde[+-]xx
    std::string digits;
    digits += buf[0];
    // buf[1] is the point and is skipped; the exponent starts at buf[17] after the 'e'.
    digits.append(buf + 2, 14);
    int exp10 = std::atoi(buf + 17);
    // Place the decimal point: value = 0.d1d2... * 10^(exp10+1)
    int pointPos = exp10 + 1;  // digits before the point
    std::string whole, frac;
    if (pointPos <= 0) {
        whole = "0";
        frac = std::string(static_cast<size_t>(-pointPos), '0') + digits;
    } else if (pointPos >= static_cast<int>(digits.size())) {
        whole = digits + std::string(static_cast<size_t>(pointPos) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<size_t>(pointPos));
        frac = digits.substr(static_cast<size_t>(pointPos));
    }
    // Half up on the first dropped digit. For 0.125 with 2 decimals: exponent -1 gives pointPos 0,
    // frac "125000000000000", frac[2] is '5', so the result is 0,13.
    bool roundUp = frac.size() > static_cast<size_t>(decimals) && frac[static_cast<size_t>(decimals)] >= '5';
    frac.resize(static_cast<size_t>(decimals), '0');
    if (roundUp) {
        std::string all = whole + frac;
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
        if (i < 0) all.insert(all.begin(), '1');
        else ++all[static_cast<size_t>(i)];
        whole = all.substr(0, all.size() - static_cast<size_t>(decimals));
        frac = all.substr(all.size() - static_cast<size_t>(decimals));
    }
    size_t nz = whole.find_first_not_of('0');
    // Leading zeros are stripped, but at least "0" is kept.
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    intPart = whole;
    fracPart = frac;
}

}  // namespace

std::string FormatAmountDecimals(double value, int decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Decimals are clamped to 0 through 6.
    if (decimals < 0) decimals = 0;
    if (decimals > 6) decimals = 6;
    std::string whole, frac;
    RoundedDigits(value, decimals, whole, frac);
    bool isZero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;
    std::string out;
    // No minus sign for values that round to zero: -0.001 prints "0,00".
    if (value < 0 && !isZero) out += '-';
    size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        // A dot goes before each group of three counted from the right: 1234567 becomes
        // "1.234.567".
        if (i > 0 && (n - i) % 3 == 0) out += '.';
        out += whole[i];
    }
    if (decimals > 0) {
        out += ',';
        out += frac;
    }
    return out;
}

std::string FormatAmount(double value) { return FormatAmountDecimals(value, 2); }

std::string FormatAmountBlankZero(double value) {
    std::string s = FormatAmount(value);
    // Blank also for anything that rounds to zero, such as -0.004.
    return s == "0,00" ? std::string() : s;
}

double WithoutBinaryNoise(double value) {
    const long double x = value;
    const int places = DecimalGridPlaces(x < 0 ? -x : x);
    // When DecimalGridPlaces gives 0 the input is returned as it is; otherwise the value is
    // rebuilt from whole grid units divided by the scale for those places.
    if (places == 0) return value;
    return static_cast<double>(static_cast<long double>(DecimalGridUnits(x, places)) / kDecimalGridScale[places]);
}

double RoundAmountToCents(double value) {
    if (!std::isfinite(value)) return value;
    // Round-trips through the two-decimal text: 1234.567 becomes "1.234,57" and then 1234.57; a
    // failed parse yields 0.0.
    auto v = ParseAmount(FormatAmount(value));
    return v ? *v : 0.0;
}

std::optional<double> ParseDecimal(std::string_view text) {
    std::string_view s = TrimBlanks(text);
    if (s.empty()) return std::nullopt;
    std::string t;
    t.reserve(s.size());
    size_t i = 0;
    if (s[0] == '-' || s[0] == '+') {
        // A plus sign is dropped and a minus sign kept.
        if (s[0] == '-') t += '-';
        i = 1;
    }
    bool digits = false, comma = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            t += c;
        } else if (c == ',' && !comma) {
            comma = true;
            t += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    double v = 0;
    const char* b = t.data();
    const char* e = t.data() + t.size();
    auto r = std::from_chars(b, e, v);
    // The whole text must convert; leftover characters or a range error give no value.
    if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
    return v;
}

std::optional<double> ParseAmount(std::string_view text) {
    // Empty text or a lone minus reads as zero; dots anywhere are dropped, so "1.2.3" reads as
    // 123.
    if (text.empty() || text == "-") return 0.0;
    return ParseDecimal(RemoveThousandsDots(text));
}

std::optional<double> ReadAmountOnLeave(std::string_view text) {
    if (text.empty()) return 0.0;
    // Text without dots parses on the first try; dotted text is retried with the dots removed.
    // Unlike ParseAmount, a lone "-" gives no value here.
    if (auto v = ParseDecimal(text)) return v;
    return ParseDecimal(RemoveThousandsDots(text));
}

std::optional<int32_t> ParseInteger(std::string_view text) {
    // Only exactly empty text or "-" is zero; text of blanks trims to empty and gives no value.
    if (text.empty() || text == "-") return 0;
    std::string_view s = TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        // The cap lets "-2147483648" through before negation and stops longer digit runs before
        // the int64 can overflow; "2147483648" without a minus is rejected below.
        if (v > 2147483648LL) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(v);
}

std::string FormatIntegerBlankZero(int64_t n) { return n == 0 ? std::string() : std::to_string(n); }

std::optional<int32_t> RoundToInt32(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Under the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
    const long double r = std::nearbyintl(static_cast<long double>(value));  // ties to even
    if (r < static_cast<long double>(INT32_MIN) || r > static_cast<long double>(INT32_MAX)) return std::nullopt;
    return static_cast<int32_t>(r);
}

}  // namespace kestrana
