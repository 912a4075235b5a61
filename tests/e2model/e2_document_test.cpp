// The E2 document: the row calculation and totals, the mode locks, the
// pickers' results, the row commands, and the record both ways, in both
// editions.
#include <gtest/gtest.h>

#include <cstring>

#include "e2/model/e2_calc.h"
#include "e2/model/e2_document_io.h"
#include "e2/model/e2_rows.h"
#include "editions/edition.h"
#include "records/e2_record.h"
#include "records/real48.h"

namespace kestrana {
namespace {

// Each test runs once per edition and builds a fresh document from that edition's form model, so
// no state carries over between tests.
class E2Doc : public ::testing::TestWithParam<const Edition*> {
protected:
    const Edition& edition() const { return *GetParam(); }
    E2Document doc{E2FormModel(*GetParam())};

    // Maps a table-1 row and a column to the box's index in the document. All the helpers below
    // work through that index.
    size_t Box(int row, E2RowField f) const { return doc.RowBox(row, f); }
    // Goes through SetShownText, so the text is parsed as the user types it: "1.000,50" becomes
    // 1000.5, with a dot for thousands and a comma for decimals.
    void Type(int row, E2RowField f, const std::string& text) { doc.SetShownText(Box(row, f), text); }
    double At(int row, E2RowField f) const { return doc.Amount(Box(row, f)); }
    std::string TextAt(int row, E2RowField f) const { return doc.ShownText(Box(row, f)); }
    // Reads edTotal1 to edTotal4, the column totals under table 1, by name.
    double Total(int k) const { return doc.Amount("edTotal" + std::to_string(k)); }

    // A lease over the row: type, period, monthly rent, share.
    E2Notices Lease(int row, int type, const char* start, const char* end, const char* rent, const char* share) {
        // A type of 0 leaves the lease-type box empty, which makes the row feed no column.
        Type(row, kRowLeaseType, type ? std::to_string(type) : "");
        Type(row, kRowStart, start);
        Type(row, kRowEnd, end);
        Type(row, kRowRent, rent);
        Type(row, kRowShare, share);
        // Recalculates only this row and the totals. It returns the notices the calculation
        // raised, which the tests compare with an empty list or with kShareMessage.
        return CalcE2(doc, row, edition());
    }
};

// The test names end in the edition's year, so a failure shows which edition it came from.
INSTANTIATE_TEST_SUITE_P(Editions, E2Doc, ::testing::Values(&Edition2019(), &Edition2018()),
                         [](const auto& info) { return std::to_string(info.param->year); });

TEST_P(E2Doc, RowAmountGoesToTheLeaseTypesColumn) {
    struct Case {
        int type;
        const char* share;
        double kat, gr, gi;
    };
    // Each amount is 12 months × 500 = 6000 times the share. "1/2" is a fraction, "12,5" uses a
    // decimal comma (6000 × 0.125 = 750), and an empty share or a share of 0 gives nothing.
    const Case cases[] = {
        {10, "100", 6000, 0, 0}, {10, "50", 3000, 0, 0},  {10, "1/2", 3000, 0, 0},
        {10, "12,5", 750, 0, 0}, {13, "100", 0, 6000, 0},  // free grant
        {27, "100", 0, 0, 6000},                           // own use
        {39, "100", 0, 0, 0},    {0, "100", 0, 0, 0},      // none
        {10, "", 0, 0, 0},       {10, "0", 0, 0, 0},       // no share: no amount, the text stays
    };
    for (const Case& c : cases) {
        // Something in every column first: a column the type does not feed is set to 0.
        for (E2RowField f : {kRowLeasing, kRowFreeGrant, kRowOwnUse}) doc.SetValue(Box(1, f), 99);
        EXPECT_TRUE(Lease(1, c.type, "01/01", "31/12", "500", c.share).empty());
        EXPECT_EQ(At(1, kRowMonths), 12);
        EXPECT_EQ(At(1, kRowLeasing), c.kat) << c.type << " " << c.share;
        EXPECT_EQ(At(1, kRowFreeGrant), c.gr) << c.type << " " << c.share;
        EXPECT_EQ(At(1, kRowOwnUse), c.gi) << c.type << " " << c.share;
        // The share text is kept exactly as typed, even when it yields no amount.
        EXPECT_EQ(TextAt(1, kRowShare), c.share);
        EXPECT_EQ(Total(1), c.kat);
        EXPECT_EQ(Total(2), c.gr);
        EXPECT_EQ(Total(3), c.gi);
    }
    EXPECT_EQ(TextAt(1, kRowLeasing), "");  // 0 shows as an empty box
}

TEST_P(E2Doc, TotalsSumTheSixteenRows) {
    Lease(1, 10, "01/01", "31/12", "500", "100");
    // 01/07 to 31/12 is 6 months, 6 × 1000.50 = 6003, and the 50 share halves it to 3001.5. Type 5
    // goes to the leasing column.
    Lease(2, 5, "01/07", "31/12", "1.000,50", "50");
    // Row 16 is the last row of table 1. Type 27 puts 12 × 100 = 1200 in own use, which becomes
    // the third total.
    Lease(16, 27, "01/01", "31/12", "100", "100");
    Lease(3, 10, "01/12", "31/01", "100", "100");  // end before start: -10 months
    EXPECT_EQ(At(2, kRowLeasing), 3001.5);
    EXPECT_EQ(At(3, kRowMonths), -10);
    EXPECT_EQ(At(3, kRowLeasing), -1000);
    // 6000 + 3001.5 − 1000 = 8001.5. The total is shown as "8.001,50", grouped with a dot and with
    // two decimals after a comma.
    EXPECT_EQ(Total(1), 6000 + 3001.5 - 1000);
    EXPECT_EQ(Total(3), 1200);
    EXPECT_EQ(doc.ShownText(static_cast<size_t>(doc.IndexOf("edTotal1"))), "8.001,50");
}

TEST_P(E2Doc, YearlyAmountTypedForTheWholePropertyGivesTheRent) {
    // The rent is left empty, so the yearly amount has to be typed into the leasing column
    // instead.
    Lease(4, 10, "01/01", "31/12", "", "50");
    const size_t kat = Box(4, kRowLeasing);
    EXPECT_FALSE(doc.Locked(kat));  // no rent: the column opens for the yearly amount
    EXPECT_TRUE(doc.Locked(Box(4, kRowFreeGrant)));
    // 2400 is the whole property's yearly amount. The next calculation derives the monthly rent
    // 2400 / 12 = 200 and the owner's 50% share, 1200.
    doc.SetNumber(kat, 2400);
    CalcE2(doc, 4, edition());
    EXPECT_EQ(At(4, kRowRent), 200);
    EXPECT_EQ(At(4, kRowLeasing), 1200);  // the owner's half
    // A second calculation now finds the rent known, so it locks the column and recomputes 200 ×
    // 12 × 50% = 1200, the same amount.
    CalcE2(doc, 4, edition());
    EXPECT_TRUE(doc.Locked(kat));  // the rent is known now
    EXPECT_EQ(At(4, kRowLeasing), 1200);
}

TEST_P(E2Doc, UncollectedRentFollowsTheEdition) {
    // The uncollected amount is set before the lease, to show whether the calculation keeps it or
    // clears it.
    doc.SetValue(Box(5, kRowUncollected), 300);
    Lease(5, 41, "01/01", "31/12", "500", "100");
    for (E2RowField f : {kRowLeasing, kRowFreeGrant, kRowOwnUse}) EXPECT_EQ(At(5, f), 0);
    // Type 41 marks column 4 only in edition 2019; it is never filled, so it keeps its value.
    const bool marked = edition().year == 2019;
    EXPECT_EQ(At(5, kRowUncollected), marked ? 300 : 0);
    EXPECT_EQ(Total(4), marked ? 300 : 0);
    // The uncollected column stays locked in both editions, whether or not the type marks it.
    EXPECT_TRUE(doc.Locked(Box(5, kRowUncollected)));
    // Types from 42 on feed column 1 only in edition 2019.
    Lease(6, 60, "01/01", "31/12", "100", "100");
    // 12 × 100 at a share of 100 = 1200 in edition 2019. In 2018, type 60 feeds no column.
    EXPECT_EQ(At(6, kRowLeasing), marked ? 1200 : 0);
}

TEST_P(E2Doc, ShareAboveTheWholeSaysSoOnceAndGivesNothing) {
    // Both shares are more than the whole, one as a percentage and one as a fraction.
    for (const char* share : {"150", "3/2"}) {
        const E2Notices n = Lease(7, 10, "01/01", "31/12", "500", share);
        EXPECT_EQ(n, E2Notices{kShareMessage}) << share;
        EXPECT_EQ(TextAt(7, kRowShare), "");
        EXPECT_EQ(At(7, kRowLeasing), 0);
        EXPECT_TRUE(CalcE2(doc, 7, edition()).empty());  // the box is empty now
    }
    // A zero denominator empties the box without a word; a lease type that
    // is not a number is emptied too.
    EXPECT_TRUE(Lease(7, 10, "01/01", "31/12", "500", "1/0").empty());
    EXPECT_EQ(TextAt(7, kRowShare), "");
    // A lease type that is not a number gets cleared on the next calculation, without a notice.
    Type(7, kRowLeaseType, "x1");
    CalcE2(doc, 7, edition());
    EXPECT_EQ(TextAt(7, kRowLeaseType), "");
}

TEST_P(E2Doc, ManualModeComputesNothingAndUnlocksEveryAmount) {
    // The locks follow the mode only once ApplyCalcModeLocks runs; in manual mode every numeric
    // box opens.
    doc.SetAutoCalc(false);
    ApplyCalcModeLocks(doc);
    for (size_t i = 0; i < doc.Size(); ++i) {
        if (doc.Control(i).IsNumeric()) {
            EXPECT_FALSE(doc.Locked(i)) << doc.Control(i).name;
        }
    }
    // Months, amount and total are typed by hand. The lease and the full recalculation that follow
    // must leave all three untouched.
    Type(8, kRowMonths, "7");
    doc.SetValue(Box(8, kRowLeasing), 123);
    doc.SetValue(static_cast<size_t>(doc.IndexOf("edTotal1")), 999);
    Lease(8, 10, "01/01", "31/12", "500", "100");
    // RecalculateE2 covers the whole document and returns its notices; in manual mode it raises
    // none and changes nothing.
    EXPECT_TRUE(RecalculateE2(doc, edition()).empty());
    EXPECT_EQ(At(8, kRowMonths), 7);
    EXPECT_EQ(At(8, kRowLeasing), 123);
    EXPECT_EQ(Total(1), 999);
    // Back on: the white boxes lock again; nothing is recalculated by itself.
    doc.SetAutoCalc(true);
    ApplyCalcModeLocks(doc);
    EXPECT_TRUE(doc.Locked(Box(8, kRowLeasing)));
    EXPECT_TRUE(doc.Locked(static_cast<size_t>(doc.IndexOf("edTotal4"))));
    // The rent box is an input in automatic mode, so it stays unlocked while the computed columns
    // lock.
    EXPECT_FALSE(doc.Locked(Box(8, kRowRent)));
    EXPECT_EQ(Total(1), 999);
}

TEST_P(E2Doc, LeavingADateKeepsItAsDayAndMonth) {
    Type(2, kRowStart, "5/7");
    Type(2, kRowEnd, "29/02");
    // Leaving a date box normalizes it to two-digit day and month ("5/7" becomes "05/07") and
    // clears a day the edition's income year does not have.
    LeaveE2Date(doc, Box(2, kRowStart), edition());
    LeaveE2Date(doc, Box(2, kRowEnd), edition());
    EXPECT_EQ(TextAt(2, kRowStart), "05/07");
    EXPECT_EQ(TextAt(2, kRowEnd), "");  // no 29 February in either income year
}

TEST_P(E2Doc, PickersWriteTheCodeAndItsText) {
    // Each picker writes the code into the row's hidden code box and the matching text into the
    // visible box; position code 2 shows as "0".
    ChooseE2Use(doc, 3, 7);
    ChooseE2Position(doc, 3, 2);
    EXPECT_EQ(doc.Text("edInUse3"), "Σταθμ.Αυτ.Δ.Χ.");
    EXPECT_EQ(doc.Text("edPlace3"), "0");
    EXPECT_EQ(CurrentUseCode(doc, 3), 7);
    EXPECT_EQ(CurrentPositionCode(doc, 3), 2);
    ChooseE2Position(doc, 20, 14);  // table 2, row 4
    ChooseE2Use(doc, 27, 1);        // table 3, row 2
    EXPECT_EQ(doc.Text("edPin2Place4"), "12");
    EXPECT_EQ(doc.Text("edPin3InUse2"), "Οικία");
    // Code 0 clears both the visible text and the hidden code box.
    ChooseE2Position(doc, 3, 0);
    EXPECT_EQ(doc.Text("edPlace3"), "");
    EXPECT_EQ(doc.ShownText(static_cast<size_t>(doc.IndexOf("edThesiID3"))), "");

    // A lease type of table 1 recalculates its row; of table 2 it is only kept.
    Type(1, kRowStart, "01/01");
    Type(1, kRowEnd, "31/12");
    Type(1, kRowRent, "100");
    Type(1, kRowShare, "100");
    // Choosing a lease type on a table-1 row recalculates the row at once: 12 × 100 at 100% =
    // 1200.
    ChooseE2LeaseType(doc, 1, 10, edition());
    EXPECT_EQ(At(1, kRowLeasing), 1200);
    EXPECT_EQ(CurrentLeaseType(doc, 1), 10);
    // Type 0 empties the box and the row's amount drops back to 0.
    ChooseE2LeaseType(doc, 1, 0, edition());
    EXPECT_EQ(TextAt(1, kRowLeaseType), "");
    EXPECT_EQ(At(1, kRowLeasing), 0);
    // Shared row 18 is table 2's second row; the code is only stored there and nothing is
    // calculated.
    ChooseE2LeaseType(doc, 18, 24, edition());
    EXPECT_EQ(doc.Text("edEidosMist18"), "24");
}

// Row n of a little table-1: location "Οδός n", lease type 10, rent 100 n.
class E2RowCommands : public E2Doc {
protected:
    // Row n gets use 1, a full-year lease at rent 100 × n and a share of 100, so its leasing
    // amount is 1200 × n. For example, row 3 gives 3600.
    void SetUp() override {
        for (int row = 1; row <= kE2Table1Rows; ++row) {
            Type(row, kRowLocation, "Οδός " + std::to_string(row));
            ChooseE2Use(doc, row, 1);
            Lease(row, 10, "01/01", "31/12", std::to_string(100 * row).c_str(), "100");
        }
    }
    // Reads the stored value's text directly, not the shown text.
    std::string Location(int row) const { return doc.Value(Box(row, kRowLocation)).text; }
    // Holds the current row, the copy buffer and whether paste is enabled, which the row commands
    // read and update.
    E2RowState state;
};

INSTANTIATE_TEST_SUITE_P(Editions, E2RowCommands, ::testing::Values(&Edition2019(), &Edition2018()),
                         [](const auto& info) { return std::to_string(info.param->year); });

TEST_P(E2RowCommands, CopyPasteClearCarryAllTwentyBoxes) {
    // The buffer holds shown texts, so the rent reads "300,00" and the amount "3.600,00". The
    // position code is empty because no position was picked.
    state.currentRow = 3;
    E2RowCopy(doc, state);
    EXPECT_TRUE(state.pasteEnabled);
    const E2RowBuffer copied = state.buffer;
    EXPECT_EQ(copied[kRowLocation], "Οδός 3");
    EXPECT_EQ(copied[kRowRent], "300,00");
    EXPECT_EQ(copied[kRowLeasing], "3.600,00");
    EXPECT_EQ(copied[kRowUseCode], "1");
    EXPECT_EQ(copied[kRowPositionCode], "");
    state.currentRow = 9;
    // Pasting into row 9 writes all twenty boxes and recalculates, so row 9 matches the copied row
    // exactly.
    E2RowPaste(doc, state, edition());
    EXPECT_EQ(CopyE2Row(doc, 9), copied);
    state.currentRow = 3;
    E2RowClear(doc, state, edition());
    EXPECT_EQ(CopyE2Row(doc, 3), E2RowBuffer{});
    double sum = 0;
    for (int row = 1; row <= 16; ++row) sum += 1200 * row;
    // The rows sum to 1200 × (1 + … + 16) = 163200. Clearing row 3 removes 3600, and row 9's 10800
    // is replaced by the pasted 3600.
    EXPECT_EQ(Total(1), sum - 3600 - 10800 + 3600);
}

TEST_P(E2RowCommands, InsertMovesRowsDownAndLosesRowSixteen) {
    state.currentRow = 3;
    E2RowCopy(doc, state);
    state.currentRow = 5;
    // Inserting at row 5 moves rows 5–15 down one and drops row 16. The buffer then holds the
    // former row 5, and paste is disabled.
    E2RowInsert(doc, state, edition());
    EXPECT_FALSE(state.pasteEnabled);
    EXPECT_EQ(state.buffer[kRowLocation], "Οδός 5");  // the former row 5
    EXPECT_EQ(Location(4), "Οδός 4");
    EXPECT_EQ(Location(5), "");
    EXPECT_EQ(Location(6), "Οδός 5");
    EXPECT_EQ(Location(16), "Οδός 15");
    // The former row 5's lease, 1200 × 5 = 6000, is recalculated in its new place, row 6.
    EXPECT_EQ(At(6, kRowLeasing), 6000);

    state.currentRow = 16;
    E2RowInsert(doc, state, edition());  // only clears row 16
    EXPECT_EQ(Location(15), "Οδός 14");
    EXPECT_EQ(Location(16), "");
}

TEST_P(E2RowCommands, DeleteMovesRowsUpAndLeavesRowSixteenCurrent) {
    state.currentRow = 1;
    // Deleting row 1 moves every later row up one and leaves an empty row 16, which becomes the
    // current row.
    E2RowDelete(doc, state, edition());
    EXPECT_EQ(Location(1), "Οδός 2");
    EXPECT_EQ(Location(15), "Οδός 16");
    EXPECT_EQ(Location(16), "");
    EXPECT_EQ(CopyE2Row(doc, 16), E2RowBuffer{});
    EXPECT_EQ(state.currentRow, 16);
    // 2400 is the former row 2's amount, 1200 × 2, now in row 1.
    EXPECT_EQ(At(1, kRowLeasing), 2400);
    double sum = 0;
    for (int row = 2; row <= 16; ++row) sum += 1200 * row;
    // Row 1's 1200 is gone, so the total is 1200 × (2 + … + 16).
    EXPECT_EQ(Total(1), sum);
}

TEST_P(E2RowCommands, TransferFillsTheFirstFreeRowOfTableTwo) {
    // Position code 14 shows as "12". The five-character surface only partly fits table 2, whose
    // surface box holds four characters.
    ChooseE2Position(doc, 2, 14);
    Type(2, kRowSurface, "12345");
    Type(2, kRowSupply, "123456789");
    state.currentRow = 2;
    // Table 2's first row is shared row 17, so the supply number, the codes and the lease type
    // land under index 17, while the other boxes use table-2 row 1.
    ASSERT_TRUE(E2RowTransfer(doc, state));
    EXPECT_EQ(doc.Text("edPin2Topos1"), "Οδός 2");
    EXPECT_EQ(doc.Text("edPin2Place1"), "12");
    EXPECT_EQ(doc.Text("edPin2InUse1"), "Οικία");
    EXPECT_EQ(doc.Text("edPin2Surfa1"), "1234");  // four characters there
    EXPECT_EQ(doc.Text("edParoxesDEH17"), "123456789");
    EXPECT_EQ(CurrentPositionCode(doc, 17), 14);
    EXPECT_EQ(CurrentUseCode(doc, 17), 1);
    EXPECT_EQ(doc.Text("edEidosMist17"), "10");
    EXPECT_EQ(Location(2), "Οδός 2");  // the row stays

    // A row without a location fills a table-2 row that stays free.
    Type(4, kRowLocation, "");
    state.currentRow = 4;
    ASSERT_TRUE(E2RowTransfer(doc, state));
    EXPECT_EQ(doc.Text("edPin2Topos2"), "");
    EXPECT_EQ(doc.Text("edEidosMist18"), "10");
    state.currentRow = 5;
    ASSERT_TRUE(E2RowTransfer(doc, state));
    EXPECT_EQ(doc.Text("edPin2Topos2"), "Οδός 5");

    // With locations in table-2 rows 3–9 as well, no table-2 row is free and the transfer reports
    // false.
    for (int m = 3; m <= 9; ++m) doc.SetText("edPin2Topos" + std::to_string(m), "x");
    EXPECT_FALSE(E2RowTransfer(doc, state));
}

TEST_P(E2RowCommands, CommandsOutsideTheTableDoNothing) {
    state.currentRow = 0;  // as at start, before any row number was right-clicked
    const E2RowBuffer row1 = CopyE2Row(doc, 1);
    E2RowCopy(doc, state);
    E2RowInsert(doc, state, edition());
    E2RowDelete(doc, state, edition());
    // With no current row, the transfer returns true but writes nothing into table 2.
    EXPECT_TRUE(E2RowTransfer(doc, state));
    EXPECT_FALSE(state.pasteEnabled);
    EXPECT_EQ(CopyE2Row(doc, 1), row1);
    EXPECT_EQ(doc.Text("edPin2Topos1"), "");
}

// ---------------------------------------------------------------- the record

const uint8_t* ByteAt(const E2Record& r, size_t offset) { return r.Data() + offset; }

// With only the header typed, the record must match a fresh one that carries the same serial
// number and header. Byte 4404 holds the calculation mode, and 1 means manual.
TEST_P(E2Doc, EmptyDeclarationIsZeroButForTheHeader) {
    doc.SetText("edAFM", "123456789");
    doc.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    E2Record r;
    // The serial number is set on the record beforehand and survives the write from the document.
    r.SetSerialNumber(7);
    ASSERT_TRUE(E2RecordFromDocument(doc, r, edition()).ok);
    E2Record expected;
    expected.SetSerialNumber(7);
    expected.SetText("edAFM", "123456789");
    expected.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    EXPECT_EQ(r.Bytes(), expected.Bytes());
    EXPECT_EQ(*ByteAt(r, 4404), 0);  // automatic calculation on
    doc.SetAutoCalc(false);
    ASSERT_TRUE(E2RecordFromDocument(doc, r, edition()).ok);
    EXPECT_EQ(*ByteAt(r, 4404), 1);
}

TEST_P(E2Doc, RowsLandAtTheirOffsets) {
    ChooseE2Use(doc, 2, 7);
    ChooseE2Position(doc, 2, 14);
    Type(2, kRowLocation, "Ερμού 10, Αθήνα");
    Type(2, kRowTenantAfm, "987654321");
    Type(2, kRowContract, "123456789012345678901234");  // 20 are stored
    Type(2, kRowSupply, "12345678");
    // 01/01 to 30/06 is 6 months, and 6 × 500 at a 50 share gives 1500, which is stored in the row
    // and as the first total.
    Lease(2, 10, "01/01", "30/06", "500", "50");
    ChooseE2LeaseType(doc, 3, 41, edition());
    ChooseE2LeaseType(doc, 4, 39, edition());
    doc.SetText("edPin2SName3", "ΣΥΝΙΔΙΟΚΤΗΤΗΣ");
    doc.SetShownText(static_cast<size_t>(doc.IndexOf("edPin2Misto3")), "1.234,56");
    doc.SetText("edPin3Title4", "ΚΛΗΡΟΝΟΜΙΑ");
    ChooseE2Use(doc, 29, 14);
    E2Record r;
    ASSERT_TRUE(E2RecordFromDocument(doc, r, edition()).ok);

    // Row 2's fields are read at offsets from its start, 251 + 162.
    const size_t row2 = 251 + 162;
    EXPECT_EQ(r.GetText("edTopos2"), "Ερμού 10, Αθήνα");
    EXPECT_EQ(*ByteAt(r, row2 + 36), 4);  // the use text cut to four letters
    EXPECT_EQ(r.GetText("edInUse2"), "Σταθ");
    EXPECT_EQ(r.GetText("edPlace2"), "12");
    EXPECT_EQ(r.GetText("edDate1"
                        "2"),
              "01/01");
    // The months, rent and amount are 6-byte reals at offsets 106, 112 and 127 in the row, read
    // back with DecodeReal48.
    EXPECT_EQ(DecodeReal48(ByteAt(r, row2 + 106)), 6);
    EXPECT_EQ(DecodeReal48(ByteAt(r, row2 + 112)), 500);
    EXPECT_EQ(r.GetText("edSinid2"), "50");
    EXPECT_EQ(DecodeReal48(ByteAt(r, row2 + 127)), 1500);
    EXPECT_EQ(DecodeReal48(ByteAt(r, 4405)), 1500);  // edTotal1
    // Use codes are bytes from 4436 and position codes from 4465, one per shared row k at offset k
    // − 1. Row 2's use 7 and position 14 sit at + 1, and row 29's use 14 sits at 4436 + 28.
    EXPECT_EQ(*ByteAt(r, 4436 + 1), 7);
    EXPECT_EQ(*ByteAt(r, 4465 + 1), 14);
    EXPECT_EQ(*ByteAt(r, 4436 + 28), 14);
    EXPECT_EQ(r.GetText("edArMist2"), "12345678901234567890");
    EXPECT_EQ(r.GetText("edParoxesDEH2"), "12345678");
    EXPECT_EQ(r.GetText("edEidosMist2"), "10");
    EXPECT_EQ(r.GetText("edPin2SName3"), "ΣΥΝΙΔΙΟΚΤΗΤΗΣ");
    // Table-2 rows start at 2843, 137 bytes apart; row 3's amount sits at + 131 and holds the
    // typed "1.234,56".
    EXPECT_NEAR(DecodeReal48(ByteAt(r, 2843 + 2 * 137 + 131)), 1234.56, 1e-9);
    EXPECT_EQ(r.GetText("edPin3Title4"), "ΚΛΗΡΟΝΟΜΙΑ");

    using Marks = std::array<uint8_t, 5>;
    // Type 10 marks column 1. Type 41 marks column 4 only in 2019. Type 39 and an empty row mark
    // nothing.
    EXPECT_EQ(r.ColumnMarks(2), (Marks{1, 0, 0, 0, 0}));
    EXPECT_EQ(r.ColumnMarks(3), edition().year == 2019 ? (Marks{0, 0, 0, 1, 0}) : Marks{});
    EXPECT_EQ(r.ColumnMarks(4), Marks{});
    EXPECT_EQ(r.ColumnMarks(5), Marks{});

    // Back into a fresh document: the same boxes, the use shown in full.
    E2Document back(E2FormModel(edition()));
    EXPECT_TRUE(E2DocumentFromRecord(r, back, edition()).empty());
    for (size_t i = 0; i < doc.Size(); ++i) {
        const std::string& name = doc.Control(i).name;
        if (name == "edArMist2") continue;  // 20 of its 24 characters were stored
        EXPECT_EQ(back.ShownText(i), doc.ShownText(i)) << name;
    }
    // Only four letters of the use text are stored; loading rebuilds the full text from use code
    // 7.
    EXPECT_EQ(back.Text("edInUse2"), "Σταθμ.Αυτ.Δ.Χ.");
    E2Record again;
    ASSERT_TRUE(E2RecordFromDocument(back, again, edition()).ok);
    // Saving the reloaded document must give the same bytes, so load and save are exact inverses
    // for this record.
    EXPECT_EQ(again.Bytes(), r.Bytes());
}

TEST_P(E2Doc, ValuesThatDoNotFitLeaveTheRecordAsItWas) {
    E2Record r;
    r.SetSerialNumber(3);
    r.SetText("edAFM", "111111111");
    const E2Record before = r;
    struct Case {
        const char* box;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"edXrisiID5", "256", "Το πεδίο «Κωδικός χρήσης, γραμμή 5» δέχεται ακέραιους αριθμούς από 0 έως 255."},
        {"edThesiID29", "-1", "Το πεδίο «Κωδικός ορόφου, γραμμή 29» δέχεται ακέραιους αριθμούς από 0 έως 255."},
        {"edEidosMist4", "1x",
         "Το «1x» δεν είναι ακέραιος αριθμός για το πεδίο «Πίνακας 1, γραμμή 4: Είδος μίσθωσης»."},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh document with only the bad box set, so the error comes
        // from that box alone.
        E2Document d(E2FormModel(edition()));
        d.SetShownText(static_cast<size_t>(d.IndexOf(c.box)), c.text);
        const E2RecordOutcome outcome = E2RecordFromDocument(d, r, edition());
        EXPECT_FALSE(outcome.ok) << c.box;
        EXPECT_NE(outcome.error.find(c.error), std::string::npos) << outcome.error;
        EXPECT_EQ(r.Bytes(), before.Bytes()) << c.box;
    }
    E2Document d(E2FormModel(edition()));
    d.SetNumber(static_cast<size_t>(d.IndexOf("edKat1")), 1e39);  // beyond the 6-byte real
    EXPECT_FALSE(E2RecordFromDocument(d, r, edition()).ok);
    EXPECT_EQ(r.Bytes(), before.Bytes());
}

// The stored share of 150 raises kShareMessage exactly once and is emptied. The stale amount 77 is
// recomputed to 0, row 2's uncollected amount with no lease type becomes 0, and so does the total.
TEST_P(E2Doc, LoadingRecalculatesAndSaysOnceOfABadShare) {
    E2Record r;
    r.SetText("edEidosMist1", "10");
    r.SetText("edDate11", "01/01");
    r.SetText("edDate21", "31/12");
    r.SetReal("edEnoikio1", 500);
    r.SetText("edSinid1", "150");
    r.SetReal("edKat1", 77);       // stale: recomputed
    r.SetReal("edLi2", 55);        // no lease type: set to 0
    r.SetReal("edTotal1", 12345);  // recomputed while automatic
    r.SetInt("edXrisiID9", 200);   // a code without a text keeps the row's own
    r.SetText("edInUse9", "abcd");
    EXPECT_EQ(E2DocumentFromRecord(r, doc, edition()), E2Notices{kShareMessage});
    EXPECT_EQ(TextAt(1, kRowShare), "");
    EXPECT_EQ(At(1, kRowLeasing), 0);
    EXPECT_EQ(At(2, kRowUncollected), 0);
    EXPECT_EQ(Total(1), 0);
    EXPECT_EQ(doc.Text("edInUse9"), "abcd");

    // Manual mode: the stored amounts and totals stay as they were typed.
    r.SetInt("sbCalcOff", 1);
    E2Document manual(E2FormModel(edition()));
    EXPECT_TRUE(E2DocumentFromRecord(r, manual, edition()).empty());
    EXPECT_FALSE(manual.AutoCalc());
    EXPECT_EQ(manual.Amount("edKat1"), 77);
    EXPECT_EQ(manual.Amount("edTotal1"), 12345);
    EXPECT_EQ(manual.Text("edSinid1"), "150");
}

}  // namespace
}  // namespace kestrana
