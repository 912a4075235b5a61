#include "e2/model/e2_rows.h"

#include <cmath>
#include <optional>
#include <string>

#include "editions/edition.h"
#include "records/amount_text.h"
#include "records/cp1253.h"

namespace kestrana {

const char* const kShareMessage = "Δεν έχετε δηλώσει σωστά τα ποσοστά";

namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A decimal number with "." as its point (blanks around allowed).
std::optional<double> ReadPointDecimal(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '.') c = ',';
        else if (c == ',') return std::nullopt;  // only one kind of point is read
    return ParseDecimal(s);
}

// The date reader of the lease boxes: day/month[/year] with blanks allowed
// around the numbers and separators, at most four digits a number.
struct DateScan {
    std::string_view s;
    size_t i = 0;
    void Blanks() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    bool Number(int& n) {
        Blanks();
        const size_t from = i;
        n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - from < 4) n = n * 10 + (s[i++] - '0');
        return i > from;
    }
    bool Slash() {
        Blanks();
        if (i < s.size() && s[i] == '/') {
            ++i;
            return true;
        }
        return false;
    }
};

}  // namespace

int DaysOfMonth(int m) {
    if (m == 2) return 28;
    if (m == 4 || m == 6 || m == 9 || m == 11) return 30;
    return 31;
}

double MonthsInPeriod(std::string_view start, std::string_view end) {
    if (start.empty() || end.empty()) return 0;
    const auto d1 = ParseDecimal(Utf8Slice(start, 0, 2));
    const auto m1 = ParseDecimal(Utf8Slice(start, 3, 2));
    const auto d2 = ParseDecimal(Utf8Slice(end, 0, 2));
    const auto m2 = ParseDecimal(Utf8Slice(end, 3, 2));
    if (!d1 || !m1 || !d2 || !m2) return 0;
    // Months are whole (half to even); days count as read.
    const long double month1 = std::nearbyint(static_cast<long double>(*m1));
    const long double month2 = std::nearbyint(static_cast<long double>(*m2));
    const long double days1 = DaysOfMonth(static_cast<int>(month1));
    const long double days2 = DaysOfMonth(static_cast<int>(month2));
    const long double endPoint = month2 - (days2 - *d2) / days2;
    const long double startPoint = month1 + (*d1 - 1) / days1;
    const long double result = endPoint - startPoint + 1;
    if (result == 0) return 0;
    return static_cast<double>(std::trunc(result * 10) / 10);
}

bool PeriodEndsBeforeStart(std::string_view start, std::string_view end) {
    if (start.size() != 5 || end.size() != 5) return false;
    // "dd/mm" read as mmdd, so the later day is the larger number.
    auto dayOfYear = [](std::string_view d) {
        return ParseInteger(d.substr(3, 2)).value_or(0) * 100 + ParseInteger(d.substr(0, 2)).value_or(0);
    };
    return dayOfYear(end) < dayOfYear(start);
}

E2Share ParseShare(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = '.';
    E2Share share;
    const size_t slash = s.find('/');
    if (slash == std::string::npos) {
        share.numerator = ReadPointDecimal(Utf8Prefix(s, 10)).value_or(0);
        share.denominator = 100;
    } else {
        const std::string_view v(s);
        share.numerator = ReadPointDecimal(Utf8Prefix(v.substr(0, slash), 10)).value_or(0);
        share.denominator = ReadPointDecimal(Utf8Prefix(v.substr(slash + 1), 10)).value_or(0);
    }
    if (share.denominator == 0) {
        share.numerator = 0;
        share.denominator = 1;
        share.emptied = true;
    }
    return share;
}

bool CheckShare(std::string_view text) {
    const E2Share share = ParseShare(text);
    return !(share.numerator / share.denominator > 1);
}

std::string NormaliseE2Date(std::string_view typed, const Edition& edition) {
    if (typed.empty()) return "";
    const std::string text = std::string(typed) + edition.dateSuffix;
    DateScan scan{text};
    int day = 0, month = 0, year = 0;
    if (!scan.Number(day) || !scan.Slash() || !scan.Number(month)) return "";
    // Two numbers would be a day and a month of no year at all: the suffix
    // always brings the third.
    if (!scan.Slash() || !scan.Number(year)) return "";
    scan.Blanks();
    if (scan.i != text.size()) return "";
    if (month < 1 || month > 12 || day < 1) return "";
    const int days = month == 2 && IsLeapYear(year) ? 29 : DaysOfMonth(month);
    if (day > days) return "";
    // Both are two digits here (day at most 31, month at most 12).
    const auto twoDigits = [](int n) { return std::string{char('0' + n / 10), char('0' + n % 10)}; };
    return twoDigits(day) + "/" + twoDigits(month);
}

}  // namespace kestrana
