// The arithmetic of one E2 row over its texts: lease months, shares, dates.
#include <gtest/gtest.h>

#include "e2/model/e2_rows.h"
#include "editions/edition.h"

namespace kestrana {
namespace {

TEST(E2Rows, MonthsInPeriod) {
    struct Case {
        const char* start;
        const char* end;
        double months;
    };
    // Part months are cut, not rounded, to one decimal: 11/01 to 31/01 covers 21 of 31 days, which
    // is 0.677, and yields 0.6. Whole months count as the end month minus the start month plus
    // one, which is how 01/12 to 31/01 comes to 1 − 12 + 1 = −10.
    const Case cases[] = {
        {"01/01", "31/12", 12},
        {"01/01", "30/06", 6},
        {"15/01", "31/01", 0.5},  // 0.548 cut
        {"16/01", "15/02", 1},    // 1.051 cut
        {"01/03", "31/03", 1},
        {"01/12", "31/01", -10},  // end before start
        {"11/01", "31/01", 0.6},
        {"01/02", "28/02", 1},
        {"01/07", "31/12", 6},
        {"", "31/12", 0},
        {"01/01", "", 0},
        {"ab/01", "31/12", 0},  // unreadable
        {"01/01", "31/xx", 0},
        {"01", "31/12", 0},                // no month at all
        {"01/13", "31/13", 1},             // month 13 has 31 days
        {"01/01/2018", "31/12/2018", 12},  // only day and month are read
    };
    // A missing or unreadable side gives 0 rather than an error, so the same loop checks the good
    // periods and the refused ones.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(MonthsInPeriod(c.start, c.end), c.months) << c.start << " - " << c.end;
}

TEST(E2Rows, DaysOfMonth) {
    // Index 0, index 13 and a negative month all read 31, so the lookup never fails on a month out
    // of range; February is 28.
    const int days[] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31};
    for (int m = 0; m <= 13; ++m) EXPECT_EQ(DaysOfMonth(m), days[m]) << m;
    EXPECT_EQ(DaysOfMonth(-4), 31);
}

TEST(E2Rows, ParseAndCheckShare) {
    struct Case {
        const char* text;
        double numerator, denominator;
        bool emptied, fits;
    };
    // A bare number is a percentage over 100, "a/b" is split at the slash, and either decimal sign
    // is read. fits turns false once the share exceeds the whole, as with 150 or 3/2. Text that is
    // no number leaves 0/100 and is not emptied, while a broken denominator empties the share to
    // 0/1. Only ten characters a side are read, so "12345678901" becomes 1234567890.
    const Case cases[] = {
        {"100", 100, 100, false, true},
        {"50", 50, 100, false, true},
        {"1/2", 1, 2, false, true},
        {"12,5", 12.5, 100, false, true},
        {"12.5", 12.5, 100, false, true},
        {"1,5/3", 1.5, 3, false, true},
        {"150", 150, 100, false, false},
        {"3/2", 3, 2, false, false},
        {"", 0, 100, false, true},
        {"0", 0, 100, false, true},
        {"abc", 0, 100, false, true},  // not a number: no share
        {"1/0", 0, 1, true, true},
        {"1/", 0, 1, true, true},
        {"1/x", 0, 1, true, true},
        {" 25 ", 25, 100, false, true},
        {"1/2/3", 0, 1, true, true},                     // "2/3" is no number
        {"12345678901/1", 1234567890, 1, false, false},  // ten characters a side
    };
    for (const Case& c : cases) {
        const E2Share s = ParseShare(c.text);
        EXPECT_DOUBLE_EQ(s.numerator, c.numerator) << c.text;
        EXPECT_DOUBLE_EQ(s.denominator, c.denominator) << c.text;
        EXPECT_EQ(s.emptied, c.emptied) << c.text;
        EXPECT_EQ(CheckShare(c.text), c.fits) << c.text;
    }
}

TEST(E2Rows, DatesTakeTheIncomeYearOfTheEdition) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Valid day and month pairs are padded to two digits each. A day the month lacks, a zero, a
    // leading run of zeros, a year or trailing text all leave an empty string. The same table runs
    // for both editions.
    const Case common[] =
        {
            {"5/7", "05/07"}, {"1/3", "01/03"},   {"31/12", "31/12"}, {"01/01", "01/01"}, {" 5/ 7", "05/07"},
            {"", ""},         {"31/02", ""},      {"12/13", ""},      {"0/5", ""},        {"5/0", ""},
            {"29/02", ""},  // neither 2018 nor 2017 is a leap year
            {"5", ""},        {"5/7/18", ""},     {"5.7", ""},        {"a/b", ""},        {"/5", ""},
            {"31/04", ""},    {"30/04", "30/04"}, {"00005/7", ""},    {"  ", ""},         {"5/7 x", ""},
        };
    for (const Edition* e : {&Edition2019(), &Edition2018()})
        for (const Case& c : common) EXPECT_EQ(NormaliseE2Date(c.typed, *e), c.kept) << e->year << " " << c.typed;
    // The suffix is the year before the edition's own, so the 2019 edition appends /2018.
    EXPECT_EQ(Edition2019().dateSuffix, "/2018");
    EXPECT_EQ(Edition2018().dateSuffix, "/2017");
}

}  // namespace
}  // namespace kestrana
