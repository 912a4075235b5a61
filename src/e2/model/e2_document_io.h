#pragma once
// The E2 document and the 7620-byte E2 record, both ways, as the window's
// save, print and load use them.
#include <string>

#include "e2/model/e2_calc.h"
#include "e2/model/e2_document.h"
#include "records/e2_record.h"

namespace kestrana {

struct Edition;

struct E2RecordOutcome {
    bool ok = true;     // false: a value did not fit its field; the record is unchanged
    std::string error;  // the range, overflow or conversion error to show
};

// FillE2RecordFromWindow: `target` keeps its serial number and gets every
// field from the document (texts cut to their capacity, amounts as Real48,
// the column marks of each table-1 row's lease type, the calculation byte 1
// when automatic calculation is off); every other byte zero. A use or
// position code outside 0..255, an amount beyond Real48, or a table-1 lease
// type that is not a whole number leaves `target` as it was.
E2RecordOutcome E2RecordFromDocument(const E2Document& document, E2Record& target, const Edition& edition);

// FillE2WindowFromRecord: every box emptied, then filled from the record (an
// amount or code of 0 leaves its box empty), each use box showing its use
// code's text, the mode from the calculation byte, and the rows and totals
// recalculated (while automatic calculation is on). Returns what that
// calculation has to say (a share above the whole).
E2Notices E2DocumentFromRecord(const E2Record& record, E2Document& document, const Edition& edition);

}  // namespace kestrana
