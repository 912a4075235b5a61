#pragma once
// Figures computed from amounts with two decimals and decimal rates (15 %,
// 2,2 %, 0,985 ...) are exact decimals of a few places; in binary they come
// out a hair on either side, and after a subtraction the hair can reach the
// 15th significant digit, where it decides a half cent. The grid below is as
// fine as those figures need and as coarse as the doubles they pass through
// allow: 10^-7 below 10^7, one decimal fewer for each further digit (14
// significant digits), three at the least, up to 10^12.
namespace kestrana {

inline constexpr long double kDecimalGridScale[8] = {0, 0, 0, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L};

// Decimals of the grid for a figure of this magnitude; 0 where the figure is
// too large for one (or not a number).
inline int DecimalGridPlaces(long double magnitude) {
    if (__builtin_expect(magnitude < 1e7L, 1)) return 7;
    if (magnitude < 1e8L) return 6;
    if (magnitude < 1e9L) return 5;
    if (magnitude < 1e10L) return 4;
    if (magnitude < 1e12L) return 3;
    return 0;
}

// The figure in whole units of the grid's last place.
inline long long DecimalGridUnits(long double x, int places) {
    return __builtin_llrintl(x * kDecimalGridScale[places]);
}

}  // namespace kestrana
