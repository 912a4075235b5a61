/*
 * Computes the E1 presumed expenses of cars, boats, pools and residences from numbers already read
 * off the form. Each calculator takes a base amount from a size scale, multiplies it by age, zone
 * or type factors, scales it by months/12, and splits it by the taxpayer and spouse percentages
 * into a PersonPair. A non-zero switch value makes the boat, pool or residence calculator return
 * without computing anything. Cars stop at the first unreadable mark, and residences stop at the
 * first zone or months value that is not a whole number.
 */
#include "e1/calc/presumption.h"

#include <cfenv>
#include <climits>
#include <cmath>

#include "records/entry_checks.h"

namespace kestrana {

const char* const kPercentagesWrongMessage = "Τα ποσοστά που βάλατε δεν είναι σωστά";

int ExpandTwoDigitYear(int year, int referenceYear) {
    // The century window follows the edition, so a car of last year typed
    // as two digits is not taken for one of a hundred years before.
    const int pivot = referenceYear % 100;
    // Example with reference year 2024, so the pivot is 24: 24 becomes 2024, 25 becomes 1925, and
    // 0 or 2019 stay as typed.
    if (year >= 1 && year <= pivot) return 2000 + year;
    if (year >= 1 && year <= 99) return 1900 + year;
    return year;
}

// The age is the reference year minus the year. For example, 2024 − 2018 = 6 gives 0.7.
double CarAgeFactor(int year, int referenceYear) {
    if (year == 0) return 0;
    const int age = referenceYear - year;
    if (age >= 1 && age <= 5) return 1;
    if (age >= 6 && age <= 10) return 0.7;
    return 0.5;
}

// This uses the same age bands as cars, but the older bands keep more: 0.85 and 0.7.
double BoatAgeFactor(int year, int referenceYear) {
    if (year == 0) return 0;
    const int age = referenceYear - year;
    if (age >= 1 && age <= 5) return 1;
    if (age >= 6 && age <= 10) return 0.85;
    return 0.7;
}

// ---- cars ----------------------------------------------------------------

int RoundCapacityToHundreds(int capacity) {
    const int rest = capacity % 100;
    int rounded = capacity - rest;
    // A remainder of exactly 50 rounds down and anything above 50 rounds up, so 1250 becomes 1200
    // and 1251 becomes 1300.
    if (rest > 50) rounded += 100;
    return rounded;
}

// Working in long double keeps the fraction of the per-100 cc steps. Example: 1500 cc gives 4000 +
// 600·300/100 = 5800, and 2000 cc gives 8800, which is where the next band starts.
double CarBaseAmount(int c) {
    const long double cc = c;
    if (c <= 100) return 0;
    if (c <= 1200) return 4000;
    if (c <= 2000) return static_cast<double>(4000 + 600 * (cc - 1200) / 100);
    if (c <= 3000) return static_cast<double>(8800 + 900 * (cc - 2000) / 100);
    return static_cast<double>(17800 + 1200 * (cc - 3000) / 100);
}

// The mark box takes any character; only a whole number is a mark.
static std::optional<int> ParseMark(const std::string& text) {
    // An empty mark reads as 0, so it brings no reduction.
    if (text.empty()) return 0;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // A sign with no digits after it is not a number. Trailing blanks are refused by the digit
    // loop.
    if (i >= text.size()) return std::nullopt;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
        // Checking after each digit stops the accumulation before it can grow past the int range.
        if (v > INT_MAX) return std::nullopt;
    }
    return static_cast<int>(negative ? -v : v);
}

// Rows are handled in order. On a bad mark the error is returned, and rows from that one on stay
// zero, with rowsComputed counting only the rows already done.
CarsResult CalculateAuto(const std::array<CarInput, 7>& cars, int referenceYear) {
    CarsResult result;
    for (int i = 0; i < 7; ++i) {
        const CarInput& car = cars[i];
        const std::optional<int> mark = ParseMark(car.mark);
        if (!mark) {
            result.error = "'" + car.mark + "' is not a valid integer value";
            return result;
        }
        const long double base = CarBaseAmount(RoundCapacityToHundreds(car.capacity));
        long double presumption = base * CarAgeFactor(car.year, referenceYear) * car.months / 12;
        // Only marks 1 to 3 cancel the presumption; any other whole number leaves it unchanged.
        if (*mark >= 1 && *mark <= 3) presumption = 0;
        const double share = static_cast<double>(car.percentage / 100.0L * presumption);
        // The car's whole share goes to one person: the spouse when the spouses flag is set,
        // otherwise the taxpayer.
        result.rows[i] = car.spouses ? PersonPair{0, share} : PersonPair{share, 0};
        result.rowsComputed = i + 1;
    }
    return result;
}

// ---- boats ---------------------------------------------------------------

double BoatBaseAmount(int l, bool secondScale) {
    // Each band starts where the previous one ends, so the scale has no jumps: 10 m gives 21000,
    // 12 m gives 36000, 15 m gives 81000, 18 m gives 148500 and 22 m gives 268500. On the first
    // scale, 8 m gives 4000 + 2000·3 = 10000.
    if (!secondScale) return l <= 5 ? 4000 : 4000 + 2000.0 * (l - 5);
    if (l <= 7) return 12000;
    if (l <= 10) return 12000 + 3000.0 * (l - 7);
    if (l <= 12) return 21000 + 7500.0 * (l - 10);
    if (l <= 15) return 36000 + 15000.0 * (l - 12);
    if (l <= 18) return 81000 + 22500.0 * (l - 15);
    if (l <= 22) return 148500 + 30000.0 * (l - 18);
    return 268500 + 50000.0 * (l - 22);
}

PersonPair CalcBoatRow(const BoatInput& boat, int referenceYear, bool residentAbroad) {
    if (residentAbroad) return {};
    long double e = BoatBaseAmount(boat.length, boat.livingQuarters);
    e *= BoatAgeFactor(boat.year, referenceYear);
    // For sailing boats the halving is applied after the age factor. Each person's share is then
    // their own percentage of the same amount.
    if (boat.sailing) e *= 0.5L;
    return {static_cast<double>(boat.taxpayerPercentage / 100.0L * e * boat.months / 12),
            static_cast<double>(e * boat.spousePercentage / 100 * boat.months / 12)};
}

std::optional<std::array<PersonPair, 2>> CalcBoat(const std::array<BoatInput, 2>& boats, int referenceYear,
                                                  bool residentAbroad, double switch993) {
    if (switch993 != 0) return std::nullopt;
    return std::array<PersonPair, 2>{CalcBoatRow(boats[0], referenceYear, residentAbroad),
                                     CalcBoatRow(boats[1], referenceYear, residentAbroad)};
}

// ---- pools ---------------------------------------------------------------

double OutdoorPoolBase(double a) { return a <= 60 ? 160 * a : 9600 + 320 * (a - 60); }
// Indoor rates are twice the outdoor ones. At 60 m² the outdoor base is 9600 and the indoor base
// is 19200, so both scales are continuous there.
double IndoorPoolBase(double a) { return a <= 60 ? 320 * a : 19200 + 640 * (a - 60); }

// Each person gets months/12 of their percentage of each base, added together. Example: 50 m²
// outdoor gives 8000, and at 100% for 12 months the result is 8000.
std::optional<PersonPair> CalcPisina(const PoolInput& p, double switch994) {
    if (switch994 != 0) return std::nullopt;
    const long double out = OutdoorPoolBase(p.outdoorArea);
    const long double in = IndoorPoolBase(p.indoorArea);
    auto side = [&](long double outPct, long double inPct) {
        return static_cast<double>(p.outdoorMonths * (outPct * out / 100) / 12 +
                                   p.indoorMonths * (inPct * in / 100) / 12);
    };
    return PersonPair{side(p.outdoorTaxpayer, p.indoorTaxpayer), side(p.outdoorSpouse, p.indoorSpouse)};
}

// ---- residences ----------------------------------------------------------

double HomeAreaValue(double m, double aux) {
    long double v;
    // The bands meet at 3200 (80 m²), 5800 (120 m²), 14600 (200 m²) and 34600 (300 m²). For
    // example, 100 m² gives 3200 + 20·65 = 4500.
    if (m <= 80) v = 40.0L * m;
    else if (m <= 120) v = 3200 + 65.0L * (m - 80);
    else if (m <= 200) v = 5800 + 110.0L * (m - 120);
    else if (m <= 300) v = 14600 + 200.0L * (m - 200);
    else v = 34600 + 400.0L * (m - 300);
    return static_cast<double>(v + 40.0L * aux);
}

double ZoneFactor(int z) {
    if (z < 2800) return 1;
    if (z < 5000) return 1.4;
    return 1.7;
}

const std::array<ResidenceCodes, 3>& ResidenceCodeTable() {
    static const std::array<ResidenceCodes, 3> table{{
        {211, 212, 213, 214, 215, 216, 231, 240, 115, 116},
        {218, 219, 220, 221, 222, 223, 232, 241, 117, 118},
        {225, 226, 227, 228, 229, 230, 233, 242, 119, 120},
    }};
    return table;
}

ResidencesResult CalcIdiokat(std::array<ResidenceInput, 3>& residences, double switch992) {
    ResidencesResult result;
    // The switch is checked before anything else, so percentages are neither checked nor cleared.
    if (switch992 != 0) {
        result.switchedOff = true;
        return result;
    }
    for (int r = 0; r < 3; ++r) {
        ResidenceInput& home = residences[r];
        // All clearing happens before any row is computed. A cleared residence then yields a zero
        // row.
        if (home.taxpayerPercentage + home.spousePercentage > 100) {
            home.taxpayerPercentage = 0;
            home.spousePercentage = 0;
            result.percentagesCleared[r] = true;
        }
    }
    for (int r = 0; r < 3; ++r) {
        const ResidenceInput& home = residences[r];
        // The first residence counts in full; the second and third count at half.
        const long double h = r == 0 ? 1.0L : 0.5L;
        const std::optional<int> zone = RoundToInt32(home.zone);
        const std::optional<int> months = RoundToInt32(home.months);
        if (!zone || !months) {
            const ResidenceCodes& codes = ResidenceCodeTable()[r];
            // The error names the zone box when the zone fails, otherwise the months box. Rows are
            // reset so no partial results are stored, but any percentagesCleared flags set earlier
            // are kept.
            result.error = WholeRangeMessage(CodeBoxTitle(zone ? codes.months : codes.zone), kInt32Range);
            result.rows = {};
            return result;
        }
        const long double z = ZoneFactor(*zone);
        const long double f = home.detached ? 1.2L : 1.0L;
        const long double mv = HomeAreaValue(home.mainArea, 0);
        const long double av = HomeAreaValue(0, home.auxArea);
        long double half = 0;
        // The share of the monthly main value that falls on halfArea is reduced by half. Example:
        // main area 100 (4500), half area 50, with all factors 1: half = 375·0.5 = 187.5, so
        // monthly = 375 − 93.75 = 281.25. The mainArea > 0 guard avoids dividing by zero.
        if (home.mainArea > 0) half = h * mv * z * f / 12 * (home.halfArea / home.mainArea);
        const long double monthly = (mv + av) * h * z * f / 12 - half / 2;
        result.rows[r] = {static_cast<double>(*months * monthly * home.taxpayerPercentage / 100),
                          static_cast<double>(*months * monthly * home.spousePercentage / 100)};
    }
    return result;
}

}  // namespace kestrana
