/*
 * Works table 1 of an E2Document. CalcE2 works out one row: its months, its share check, which
 * amount columns the lease type opens and clears, and share × rent × months in each marked column;
 * then it writes the four totals. RecalculateE2 runs that over every row. The row commands move
 * rows through CopyE2Row/WriteE2Row and then recalculate, and transfer copies a row into the first
 * free table-2 row. The picker helpers read and write a shared row's hidden code boxes. All values
 * live in the document, while E2RowState carries the current row, copy buffer and paste flag
 * between calls.
 */
#include "e2/model/e2_calc.h"

#include <cmath>

#include "e2/model/e2_rows.h"
#include "editions/edition.h"
#include "records/amount_text.h"
#include "records/cp1253.h"
#include "records/e2_record.h"

namespace kestrana {

const char* const kTable2FullMessage = "Δεν υπάρχουν διαθέσιμες γραμμές για μεταφορά στον πίνακα 2";

namespace {

// Indexed like the lease marks, 0..3. The first three columns receive the calculated amount. The
// fourth (uncollected) is only cleared when unmarked and counted in the totals.
constexpr E2RowField kAmountColumns[4] = {kRowLeasing, kRowFreeGrant, kRowOwnUse, kRowUncollected};

// RowBox indexes its table by row - 1, so every row function checks this range before touching a
// row.
bool IsTable1Row(int row) { return row >= 1 && row <= kE2Table1Rows; }

int BoxOf(const E2Document& doc, const char* column, int sharedRow) { return doc.IndexOf(column, sharedRow); }

// A missing code box, an empty one, or a number that does not round into an int32 all read as code
// 0.
int StoredCode(const E2Document& doc, const char* column, int sharedRow) {
    const int i = BoxOf(doc, column, sharedRow);
    if (i < 0) return 0;
    return RoundToInt32(doc.Amount(static_cast<size_t>(i))).value_or(0);
}

}  // namespace

E2Notices CalcE2(E2Document& doc, int row, const Edition& edition) {
    E2Notices notices;
    // With automatic calculation off, or for a row outside table 1, nothing is read or written and
    // no notices come back.
    if (!doc.AutoCalc() || !IsTable1Row(row)) return notices;
    auto box = [&](E2RowField f) { return doc.RowBox(row, f); };

    // Only the first ten characters of each date box count; the months are written back, and zero
    // empties the box.
    const double months = MonthsInPeriod(Utf8Prefix(doc.Value(box(kRowStart)).text, 10),
                                         Utf8Prefix(doc.Value(box(kRowEnd)).text, 10));
    doc.SetValue(box(kRowMonths), months);

    // Only eight characters of the share are parsed; a share the parser empties also clears the
    // box's text.
    E2Share share = ParseShare(Utf8Prefix(doc.Value(box(kRowShare)).text, 8));
    if (share.emptied) doc.SetText(box(kRowShare), "");
    // A share above one whole is refused: the notice is added and both parts are zeroed, so the
    // amount below stays 0 because it needs a denominator above 0.
    if (share.numerator / share.denominator > 1) {
        notices.push_back(kShareMessage);
        share.numerator = share.denominator = 0;
        doc.SetText(box(kRowShare), "");
    }

    long double rent = doc.Amount(box(kRowRent));

    // An empty lease type is 0; text that does not read as a whole number empties the box and also
    // counts as 0.
    int leaseType = 0;
    if (const std::string& text = doc.Value(box(kRowLeaseType)).text; !text.empty()) {
        if (const auto t = ParseInteger(text)) leaseType = *t;
        else doc.SetText(box(kRowLeaseType), "");
    }
    const std::array<uint8_t, 5> marks = LeaseColumnMarks(leaseType, edition);

    // The column of the lease type opens for typing the year's amount only
    // while no rent is known; uncollected rent is never opened here.
    for (int k = 0; k < 3; ++k) doc.SetLocked(box(kAmountColumns[k]), !(marks[k] && rent == 0));
    // Every unmarked column, uncollected included, is emptied, so only marked columns can feed the
    // rent derivation below.
    for (int k = 0; k < 4; ++k)
        if (!marks[k]) doc.SetValue(box(kAmountColumns[k]), 0);

    // A yearly amount typed for the whole property gives the monthly rent.
    if (rent == 0) {
        // With no rent, the first of the three columns holding a yearly amount gives the monthly
        // rent: 2400 over 12 months gives 200. With 0 months no division is tried and the rent
        // stays 0.
        for (int k = 0; k < 3; ++k) {
            if (months == 0) continue;
            rent = static_cast<long double>(doc.Amount(box(kAmountColumns[k]))) / months;
            if (rent != 0) break;
        }
        // The derived rent is written back; a rent of 0 leaves the box empty.
        doc.SetValue(box(kRowRent), static_cast<double>(rent));
    }

    long double amount = 0;
    // For example, share 1/2, rent 200 and 12 months give 1200, which SetValue then rounds to
    // cents.
    if (share.denominator > 0) amount = static_cast<long double>(share.numerator) * rent * months / share.denominator;
    for (int k = 0; k < 3; ++k)
        if (marks[k]) doc.SetValue(box(kAmountColumns[k]), static_cast<double>(amount));

    // Totals follow every single-row calculation, so a lone row edit keeps them current.
    SumE2Columns(doc);
    return notices;
}

void SumE2Columns(E2Document& doc) {
    if (!doc.AutoCalc()) return;
    for (int k = 0; k < 4; ++k) {
        long double sum = 0;
        // Each column is summed over all table-1 rows, empty boxes counting 0.
        for (int row = 1; row <= kE2Table1Rows; ++row) sum += doc.Amount(doc.RowBox(row, kAmountColumns[k]));
        // Totals are "edTotal" 1..4 in kAmountColumns order; a missing total box is skipped, and a
        // zero sum empties it.
        const int total = doc.IndexOf("edTotal", k + 1);
        if (total >= 0) doc.SetValue(static_cast<size_t>(total), static_cast<double>(sum));
    }
}

E2Notices RecalculateE2(E2Document& doc, const Edition& edition) {
    E2Notices notices;
    // Notices gather in row order. With automatic calculation off, every CalcE2 and the sum return
    // at once.
    for (int row = 1; row <= kE2Table1Rows; ++row)
        for (std::string& n : CalcE2(doc, row, edition)) notices.push_back(std::move(n));
    SumE2Columns(doc);
    return notices;
}

void ApplyCalcModeLocks(E2Document& doc) {
    // Only numeric boxes are touched. With automatic calculation on, non-white boxes keep whatever
    // lock they had.
    for (size_t i = 0; i < doc.Size(); ++i) {
        const E2Control& c = doc.Control(i);
        if (!c.IsNumeric()) continue;
        if (!doc.AutoCalc()) doc.SetLocked(i, false);
        else if (c.colour == E2Colour::White) doc.SetLocked(i, true);
    }
}

std::string PeriodEndsBeforeStartMessage(int row, std::string_view start, std::string_view end,
                                         std::string_view refused) {
    // The message names the row, both dates of the period and the refused text.
    return "Το διάστημα μίσθωσης της γραμμής " + std::to_string(row) + " (από " + std::string(start) + " έως " +
           std::string(end) + ") τελειώνει πριν αρχίσει: η ημερομηνία " + std::string(refused) + " δεν κρατήθηκε.";
}

E2Notices LeaveE2Date(E2Document& doc, size_t box, const Edition& edition) {
    const E2Control& c = doc.Control(box);
    // The box is normalised first, so the start and end read below include its new text.
    if (!doc.Value(box).text.empty()) doc.SetText(box, NormaliseE2Date(doc.Value(box).text, edition));
    E2Notices notices;
    const std::string start = doc.Value(doc.RowBox(c.row, kRowStart)).text;
    const std::string end = doc.Value(doc.RowBox(c.row, kRowEnd)).text;
    // Only two dates of the year, as their boxes keep them, make a period.
    const bool dates = NormaliseE2Date(start, edition) == start && NormaliseE2Date(end, edition) == end;
    // The refused text is quoted before the box is emptied, and CalcE2 then runs without it.
    if (dates && PeriodEndsBeforeStart(start, end)) {
        notices.push_back(PeriodEndsBeforeStartMessage(c.row, start, end, doc.Value(box).text));
        doc.SetText(box, "");
    }
    // The row is recalculated whether or not the date was refused.
    for (std::string& n : CalcE2(doc, c.row, edition)) notices.push_back(std::move(n));
    return notices;
}

int CurrentUseCode(const E2Document& doc, int k) { return StoredCode(doc, "edXrisiID", k); }
int CurrentPositionCode(const E2Document& doc, int k) { return StoredCode(doc, "edThesiID", k); }

int CurrentLeaseType(const E2Document& doc, int k) {
    const int i = BoxOf(doc, "edEidosMist", k);
    if (i < 0) return 0;
    // A missing box or text that is not a whole number gives 0.
    return ParseInteger(doc.Value(static_cast<size_t>(i)).text).value_or(0);
}

namespace {

// A picked code goes into the row's hidden code box and its text into the
// box the row shows.
void ChooseCode(E2Document& doc, const char* idColumn, int k, const std::string& shownBox, int code,
                const std::string& text) {
    // Nothing is written unless both the code box and the shown box exist; a code of 0 empties the
    // code box.
    const int id = BoxOf(doc, idColumn, k);
    const int shown = doc.IndexOf(shownBox);
    if (id < 0 || shown < 0) return;
    doc.SetValue(static_cast<size_t>(id), code);
    doc.SetText(static_cast<size_t>(shown), text);
}

}  // namespace

void ChooseE2Use(E2Document& doc, int k, int code) {
    ChooseCode(doc, "edXrisiID", k, E2UseBoxName(k), code, UseDisplayText(code));
}

void ChooseE2Position(E2Document& doc, int k, int code) {
    ChooseCode(doc, "edThesiID", k, E2PlaceBoxName(k), code, PositionText(code));
}

E2Notices ChooseE2LeaseType(E2Document& doc, int k, int leaseType, const Edition& edition) {
    const int box = BoxOf(doc, "edEidosMist", k);
    if (box < 0) return {};
    // Type 0 empties the box. Only table-1 rows are recalculated, since shared rows past them are
    // not rows CalcE2 accepts.
    doc.SetText(static_cast<size_t>(box), leaseType == 0 ? std::string() : std::to_string(leaseType));
    return IsTable1Row(k) ? CalcE2(doc, k, edition) : E2Notices{};
}

// ---------------------------------------------------------------- row commands

E2RowBuffer CopyE2Row(const E2Document& doc, int row) {
    // A row outside table 1 yields twenty empty strings. Otherwise each field's shown text is
    // taken in E2RowField order.
    E2RowBuffer buffer{};
    if (!IsTable1Row(row)) return buffer;
    for (int f = 0; f < kE2RowFieldCount; ++f)
        buffer[static_cast<size_t>(f)] = doc.ShownText(doc.RowBox(row, static_cast<E2RowField>(f)));
    return buffer;
}

void WriteE2Row(E2Document& doc, int row, const E2RowBuffer& buffer) {
    if (!IsTable1Row(row)) return;
    // SetShownText re-reads amounts and codes from their text; text that does not read leaves the
    // box empty.
    for (int f = 0; f < kE2RowFieldCount; ++f)
        doc.SetShownText(doc.RowBox(row, static_cast<E2RowField>(f)), buffer[static_cast<size_t>(f)]);
}

void E2RowCopy(const E2Document& doc, E2RowState& state) {
    if (!IsTable1Row(state.currentRow)) return;
    state.buffer = CopyE2Row(doc, state.currentRow);
    // Paste becomes available only after a copy.
    state.pasteEnabled = true;
}

E2Notices E2RowPaste(E2Document& doc, const E2RowState& state, const Edition& edition) {
    if (!IsTable1Row(state.currentRow)) return {};
    // The buffer is written into the current row, then the whole table and totals are
    // recalculated.
    WriteE2Row(doc, state.currentRow, state.buffer);
    return RecalculateE2(doc, edition);
}

E2Notices E2RowClear(E2Document& doc, const E2RowState& state, const Edition& edition) {
    if (!IsTable1Row(state.currentRow)) return {};
    WriteE2Row(doc, state.currentRow, E2RowBuffer{});
    return RecalculateE2(doc, edition);
}

E2Notices E2RowInsert(E2Document& doc, E2RowState& state, const Edition& edition) {
    const int r = state.currentRow;
    if (!IsTable1Row(r)) return {};
    // Runs from the bottom up so each row is copied down before it is overwritten. For current row
    // 3: 16←15, …, 4←3, then row 3 is emptied. The buffer is used as scratch and ends holding old
    // row 3, so paste is turned off.
    for (int i = kE2Table1Rows; i > r; --i) {
        state.buffer = CopyE2Row(doc, i - 1);
        WriteE2Row(doc, i, state.buffer);
    }
    WriteE2Row(doc, r, E2RowBuffer{});
    state.pasteEnabled = false;
    return RecalculateE2(doc, edition);
}

E2Notices E2RowDelete(E2Document& doc, E2RowState& state, const Edition& edition) {
    const int r = state.currentRow;
    if (!IsTable1Row(r)) return {};
    // Runs from the top down. For row 3: 3←4, …, 15←16, then row 16 is emptied and becomes
    // current. Below row 16 the buffer ends holding old row 16, and when row 16 itself is current
    // the buffer is unchanged.
    for (int i = r + 1; i <= kE2Table1Rows; ++i) {
        state.buffer = CopyE2Row(doc, i);
        WriteE2Row(doc, i - 1, state.buffer);
    }
    state.currentRow = kE2Table1Rows;
    WriteE2Row(doc, kE2Table1Rows, E2RowBuffer{});
    state.pasteEnabled = false;
    return RecalculateE2(doc, edition);
}

bool E2RowTransfer(E2Document& doc, const E2RowState& state) {
    const int r = state.currentRow;
    // A current row outside table 1 counts as success with no change; false is kept for a full
    // table 2.
    if (!IsTable1Row(r)) return true;
    int m = 0;
    // The first table-2 row m with an empty location box is the target.
    for (int row = 1; row <= kE2Table2Rows && m == 0; ++row)
        if (doc.Text("edPin2Topos" + std::to_string(row)).empty()) m = row;
    if (m == 0) return false;
    // Table-2 row m is shared row kE2FirstTable2Row + m - 1, so m = 1 is kE2FirstTable2Row itself.
    const int shared = kE2FirstTable2Row + m - 1;
    auto copyText = [&](E2RowField from, const std::string& to) {
        if (const int i = doc.IndexOf(to); i >= 0)
            doc.SetText(static_cast<size_t>(i), doc.Value(doc.RowBox(r, from)).text);
    };
    // Shown text is copied so numeric and code boxes re-read their values; any missing target box
    // is skipped.
    auto copyShown = [&](E2RowField from, const char* column) {
        if (const int i = doc.IndexOf(column, shared); i >= 0)
            doc.SetShownText(static_cast<size_t>(i), doc.ShownText(doc.RowBox(r, from)));
    };
    copyText(kRowLocation, "edPin2Topos" + std::to_string(m));
    copyText(kRowPositionText, "edPin2Place" + std::to_string(m));
    copyText(kRowUseText, "edPin2InUse" + std::to_string(m));
    copyText(kRowSurface, "edPin2Surfa" + std::to_string(m));
    copyShown(kRowSupply, "edParoxesDEH");
    copyShown(kRowPositionCode, "edThesiID");
    copyShown(kRowUseCode, "edXrisiID");
    copyShown(kRowLeaseType, "edEidosMist");
    return true;
}

}  // namespace kestrana
