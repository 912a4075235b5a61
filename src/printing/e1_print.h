#pragma once
// The six E1 page layouts: one per A4 page and the two sides of the folded
// A3 sheet (pages 4 and 1, pages 2 and 3). Labels lie over the boxes of the
// E1 form model, so a value prints where it was typed. No Qt here.
#include <string>
#include <vector>

#include "report/report_layout.h"

namespace kestrana {

struct Edition;
class E1Record;

enum class E1Sheet { Page1 = 1, Page2 = 2, Page3 = 3, Page4 = 4, A3Pages41 = 5, A3Pages23 = 6 };

// "TfiE11PrnFull" ... "TfiE1_41_Prn", "TfiE1_23_Prn".
std::string E1SheetLayoutName(E1Sheet sheet);
// "E1 Σελ.1" ... "E1 Σελ.1 (A3)", "E1 Σελ.2 (A3)".
std::string E1SheetTitle(E1Sheet sheet);
// The form pages a sheet carries, left to right.
std::vector<int> E1SheetPages(E1Sheet sheet);
inline bool IsA3(E1Sheet sheet) { return sheet == E1Sheet::A3Pages41 || sheet == E1Sheet::A3Pages23; }

// Shown when an A4 layout's page picture is missing (the page prints without it).
inline constexpr char kMissingPagePictureMessage[] = "Δεν υπάρχει το αρχείο εκτύπωσης σελίδας του εντύπου.";

// Offset of the right page on an A3 side, in dots.
inline constexpr double kA3RightPageX = 1587.0 / 2;

// The layout as designed: paper, design margins, the page pictures
// ("WParams/E1P1Color19.jpg" ..., resolved by the caller) and every label
// with its designed caption ("kwdikos" on the code labels).
report::Layout BuildE1Layout(E1Sheet sheet, const Edition& edition);

// Fills the labels from the record (steps 2 to 6 of the fill; the pictures
// are the caller's). The record is not changed.
void FillE1Layout(report::Layout& layout, E1Sheet sheet, const E1Record& record, const Edition& edition);

}  // namespace kestrana
