#pragma once
// The arithmetic of one E2 table-1 row over its texts: the lease months of a
// period, the co-ownership share, and the date a lease box keeps once left.
// Plain functions over strings, so every reader of typed or stored text can
// be tried on any bytes.
#include <string>
#include <string_view>

namespace kestrana {

struct Edition;

// Days of month m: 28 for 2, 30 for 4, 6, 9 and 11, 31 for every other value
// (0 and above 12 included).
int DaysOfMonth(int month);

// Lease months from "dd/mm" to "dd/mm", cut towards zero to one decimal:
// 01/01-31/12 is 12, 15/01-31/01 is 0.5, 01/12-31/01 is -10. 0 when either
// text is empty or a day or month cannot be read.
double MonthsInPeriod(std::string_view start, std::string_view end);

// Whether a lease period of two kept dates ("dd/mm") ends before the day it
// starts (01/12 to 31/01). False while either is empty.
bool PeriodEndsBeforeStart(std::string_view start, std::string_view end);

// A co-ownership share: "a/b" is a over b, a single number is a percentage
// (over 100). Decimal comma or point; a side that is not a number counts 0.
// A denominator of 0 gives 0 over 1 and says that the share box is emptied.
struct E2Share {
    double numerator = 0;
    double denominator = 100;
    bool emptied = false;
};
E2Share ParseShare(std::string_view text);

// False when the share is above the whole (150, 3/2): the caller shows
// kShareMessage and takes no share.
bool CheckShare(std::string_view text);
extern const char* const kShareMessage;

// A lease date as its box keeps it once left: the typed day and month read as
// a date of the edition's income year, written "dd/mm" (5/7 -> 05/07). An
// empty text stays empty; a text that is no such date (31/02, 12/13, 29/02 of
// a common year, anything else) gives "".
std::string NormaliseE2Date(std::string_view typed, const Edition& edition);

}  // namespace kestrana
