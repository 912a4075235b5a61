#pragma once
// The cars attachment `TfiPrintAuto`: cars 4 to 7 of the E1 record with
// their two amounts and the column totals, on one A4 page headed by the
// taxpayer's tax number and name. No Qt here.
#include <vector>

#include "report/report_layout.h"

namespace kestrana {

class E1Record;

inline constexpr char kCarsTitle[] = "ΣΥΝΗΜΜΕΝΗ ΚΑΤΑΣΤΑΣΗ ΑΥΤΟΚΙΝΗΤΩΝ";
inline constexpr char kCarsJobTitle[] = "E1 Εκτύπωση Αυτοκινήτων";

// Column heads of the table (drawn by the layout's own picture) and their
// left edges, page dots.
struct CarsColumn {
    const char* head;
    double x, w;
};
const std::vector<CarsColumn>& CarsColumns();
inline constexpr double kCarsHeadTop = 120, kCarsHeadHeight = 34, kCarsRowHeight = 24;

report::Layout BuildCarsLayout();
void FillCarsLayout(report::Layout& layout, const E1Record& record);

}  // namespace kestrana
