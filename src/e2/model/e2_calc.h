#pragma once
// What the E2 window does to its document, as plain functions: the row
// calculation and totals, the calculation-mode locks, the three pickers'
// results, the lease dates, and the row commands of table 1. Functions that
// may need to tell the user something return the texts to show (information
// messages, in order).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "e2/model/e2_document.h"

namespace kestrana {

struct Edition;

using E2Notices = std::vector<std::string>;

// Row n (1..16) of table 1: months, share, lease type, the amount in the
// lease type's column, which amount boxes stay locked, then the totals.
// Does nothing while automatic calculation is off.
E2Notices CalcE2(E2Document& document, int row, const Edition& edition);
// The four totals from the amount columns of the 16 rows; nothing while
// automatic calculation is off.
void SumE2Columns(E2Document& document);
// CalcE2 for rows 1 to 16 in order, then the totals (a load, a row command).
E2Notices RecalculateE2(E2Document& document, const Edition& edition);

// Off: every amount and whole-number box unlocked. On: every white one (the
// amount columns and the totals) locked.
void ApplyCalcModeLocks(E2Document& document);

// Leaving a lease date box of row n: its text as NormaliseE2Date keeps it,
// then CalcE2 for the row. A date that makes the period end before it
// starts is refused: the box is emptied and the notice says why.
E2Notices LeaveE2Date(E2Document& document, size_t box, const Edition& edition);
std::string PeriodEndsBeforeStartMessage(int row, std::string_view start, std::string_view end,
                                         std::string_view refused);

// The pickers of shared row k (1..29). The codes a picker opens on: the
// stored use or position code, the lease type number (0 when empty or not
// a number).
int CurrentUseCode(const E2Document& document, int sharedRow);
int CurrentPositionCode(const E2Document& document, int sharedRow);
int CurrentLeaseType(const E2Document& document, int sharedRow);
// A choice: the hidden code and the row's shown text; a lease type of a
// table-1 row recalculates that row.
void ChooseE2Use(E2Document& document, int sharedRow, int code);
void ChooseE2Position(E2Document& document, int sharedRow, int code);
E2Notices ChooseE2LeaseType(E2Document& document, int sharedRow, int leaseType, const Edition& edition);

// ---- row commands of table 1 ----

// The copied row: its twenty boxes as they show (amounts as their text,
// codes as digits).
using E2RowBuffer = std::array<std::string, kE2RowFieldCount>;

// E2CurrentRow and E2RowBuffer: they outlive every E2 window of the run.
// `pasteEnabled` is "Επικόληση Γραμμής": on once a row has been copied, off
// again after an insert or a delete.
struct E2RowState {
    int currentRow = 0;
    E2RowBuffer buffer{};
    bool pasteEnabled = false;
};

E2RowBuffer CopyE2Row(const E2Document& document, int row);
// Writes the buffer into the row's boxes (amounts and codes read back from
// their text); nothing is recalculated.
void WriteE2Row(E2Document& document, int row, const E2RowBuffer& buffer);

// The commands on state.currentRow, as the row menu runs them; a current row
// outside 1..16 does nothing. All but copy and transfer recalculate.
void E2RowCopy(const E2Document& document, E2RowState& state);
E2Notices E2RowPaste(E2Document& document, const E2RowState& state, const Edition& edition);
E2Notices E2RowClear(E2Document& document, const E2RowState& state, const Edition& edition);
// Rows current..15 move down by one (row 16 is lost), the current row is
// emptied; the buffer ends holding the former current row.
E2Notices E2RowInsert(E2Document& document, E2RowState& state, const Edition& edition);
// Rows current+1..16 move up by one, row 16 is emptied and becomes current.
E2Notices E2RowDelete(E2Document& document, E2RowState& state, const Edition& edition);
// Location, position, use and surface into the first table-2 row whose
// location is empty, supply number, codes and lease type into its shared
// row. False (nothing changed) when table 2 has no such row.
bool E2RowTransfer(E2Document& document, const E2RowState& state);
extern const char* const kTable2FullMessage;

}  // namespace kestrana
