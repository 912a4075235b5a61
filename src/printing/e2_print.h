#pragma once
// The two E2 page layouts (A4 landscape): the form's grid as the layout's
// own picture and labels over the boxes of the E2 form model. No Qt here.
#include <string>

#include "report/report_layout.h"

namespace kestrana {

struct Edition;
class E2Record;

// "TfiE21Prn" / "TfiE22Prn"; titles "E2 Σελ.1" / "E2 Σελ.2".
std::string E2LayoutName(int page);
std::string E2Title(int page);

report::Layout BuildE2Layout(int page, const Edition& edition);

// Page 1's sixteen row numbers "qrNbr1".."qrNbr16": start, start+1, ...
// when start > 0; otherwise they keep their designed 1 to 16.
void NumberE2Rows(report::Layout& layout, int start);

// Fills the page from the record (which is not changed).
void FillE2Layout(report::Layout& layout, int page, const E2Record& record);

// "12,00" -> "12", "6,50" stays.
std::string MonthsText(double months);

}  // namespace kestrana
