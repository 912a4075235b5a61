/*
 * Tests three lookup windows: the income-category picker, the horsepower-to-cubic-centimetre table
 * and the tax-office list. Each test first calls App() so that one shared QApplication exists
 * before any widget is built. The picker tests pass a ScriptedDialogs object, which collects the
 * picker's message texts so they can be compared. The tax-office tests use a fixture that writes a
 * cp1253 Doys.txt into a temporary folder, and TfiDOYS reads that folder's path from its
 * constructor.
 */
#include <gtest/gtest.h>

#include "test_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "e1/window/tfi_doys.h"
#include "e1/window/tfi_select_eisod.h"
#include "editions/edition.h"
#include "info/window/tfi_convert_cc.h"
#include "platform/scripted_dialogs.h"
#include "records/cp1253.h"

namespace kestrana {
namespace {

// The number is one-based: Tick(list, 13) checks item index 12.
void Tick(QListWidget* list, int number) { list->item(number - 1)->setCheckState(Qt::Checked); }

TEST(SelectEisod, ShowsOnlyItsPageWithTheCurrentEntryTicked) {
    App();
    ScriptedDialogs dialogs;
    // The test expects only index 2 to be ticked when the last argument is 3, so that argument
    // counts from one, as Tick does.
    TfiSelectEisod dlg(Edition2019(), dialogs, 0, 3);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Επιλογή κατηγορίας εισοδήματος"));
    // Six tabs exist, and only tab 0 may be visible.
    for (int p = 0; p < 6; ++p) EXPECT_EQ(dlg.PageCodes()->isTabVisible(p), p == 0) << p;
    EXPECT_EQ(dlg.PageCodes()->tabText(0), QStringLiteral("659-660"));
    QListWidget* list = dlg.List(0);
    ASSERT_EQ(list->count(), 27);
    for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->checkState() == Qt::Checked, i == 2) << i;
}

TEST(SelectEisod, OneChoiceRule) {
    App();
    struct Case {
        std::vector<int> ticked;
        int result;
        bool message;
    };
    // With no tick the result is 0 and no message is shown. One tick gives that item's number. Two
    // ticks give 0 plus the one-choice message. The dialog is accepted in every case.
    for (const Case& c : {Case{{}, 0, false}, Case{{13}, 13, false}, Case{{2, 5}, 0, true}}) {
        ScriptedDialogs dialogs;
        TfiSelectEisod dlg(Edition2019(), dialogs, 0, 0);
        for (int n : c.ticked) Tick(dlg.List(0), n);
        dlg.SelectButton()->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.Result(), c.result);
        EXPECT_EQ(dialogs.Texts(),
                  c.message ? std::vector<std::string>{kOneChoiceOnlyMessage} : std::vector<std::string>{});
    }
    ScriptedDialogs dialogs;
    TfiSelectEisod dlg(Edition2018(), dialogs, 3, 10);
    EXPECT_EQ(dlg.List(3)->count(), 10);
    // Exit rejects the dialog, unlike Select.
    dlg.ExitButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST(ConvertCc, RangesAreContiguousAndSplitAcrossTwoTables) {
    App();
    const auto& table = HorsepowerTable();
    EXPECT_EQ(table.front().horsepower, 4);
    EXPECT_EQ(table.front().fromCc, 0);
    // Each row is one horsepower above the previous one and starts one cc after the previous row
    // ends, so the ranges have no gaps or overlaps.
    for (size_t i = 1; i < table.size(); ++i) {
        EXPECT_EQ(table[i].horsepower, table[i - 1].horsepower + 1);
        EXPECT_EQ(table[i].fromCc, table[i - 1].toCc + 1) << table[i].horsepower;
    }
    // Indices are the horsepower minus 4, because the table starts at 4 hp: table[6] is 10 hp and
    // ends at 1500.
    EXPECT_EQ(table[10 - 4].toCc, 1500);
    EXPECT_EQ(table[17 - 4].toCc, 2499);
    EXPECT_EQ(table.back().toCc, 6642);

    TfiConvertCc window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Πίνακας αντιστοίχισης Φορολογίσιμων Ίππων σε Κυβικά Αυτοκινήτου"));
    // The 22 left rows hold 4 to 25 hp, and the right table starts at 26. Its 21 rows reach 46 hp,
    // which ends at 6642.
    EXPECT_EQ(window.LeftTable()->rowCount(), 22);
    EXPECT_EQ(window.RightTable()->rowCount(), 21);
    EXPECT_EQ(window.LeftTable()->item(0, 1)->text(), QStringLiteral("0 - 642"));
    EXPECT_EQ(window.RightTable()->item(0, 0)->text(), QStringLiteral("26"));
    EXPECT_EQ(window.RightTable()->item(20, 1)->text(), QStringLiteral("6500 - 6642"));
}

// A Doys.txt in the file's own code page, under a folder spelled "WParams".
class TaxOfficeList : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        QDir(dir.path()).mkdir("WParams");
        QFile f(dir.path() + "/WParams/Doys.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The lines are "name;code" with CRLF endings, deliberately unsorted.
        const std::string text = Utf8ToCp1253(
            "ΚΑΛΛΙΘΕΑΣ;1130\r\nΑΘΗΝΩΝ Α';1101\r\nΑΜΑΡΟΥΣΙΟΥ;1135\r\nΑΘΗΝΩΝ Δ';1104\r\n");
        f.write(text.data(), qint64(text.size()));
    }
    // Assumes the cell exists; a missing item would be dereferenced as null.
    QString Cell(TfiDOYS& d, int row, int col) { return d.Grid()->item(row, col)->text(); }
    QTemporaryDir dir;
};

// The list opens sorted as its checked radio button says (by description),
// not in the file's order.
TEST_F(TaxOfficeList, OpensSortedByTheCheckedColumnThenSortAndSearchByTypedLatinLetters) {
    // Sorted by description, the order is ΑΘΗΝΩΝ Α', ΑΘΗΝΩΝ Δ', ΑΜΑΡΟΥΣΙΟΥ, ΚΑΛΛΙΘΕΑΣ.
    TfiDOYS d(dir.path().toStdString());
    ASSERT_EQ(d.Grid()->rowCount(), 4);
    ASSERT_TRUE(d.SortChoice(0)->isChecked());
    EXPECT_EQ(Cell(d, 0, 0), QStringLiteral("ΑΘΗΝΩΝ Α'"));
    EXPECT_EQ(Cell(d, 0, 1), QStringLiteral("1101"));
    EXPECT_EQ(Cell(d, 3, 0), QStringLiteral("ΚΑΛΛΙΘΕΑΣ"));
    EXPECT_EQ(d.ChosenDescription(), QStringLiteral("ΑΘΗΝΩΝ Α'"));
    d.show();
    // a, u on a Latin layout are Α, Θ: the first name beginning with ΑΘ.
    QTest::keyClicks(d.Grid(), "au");
    EXPECT_EQ(d.SearchBox()->text(), QStringLiteral("ΑΘ"));
    EXPECT_EQ(d.ChosenDescription(), QStringLiteral("ΑΘΗΝΩΝ Α'"));
    // Moving the row with an arrow key clears the typed search.
    QTest::keyClick(d.Grid(), Qt::Key_Down);
    EXPECT_TRUE(d.SearchBox()->text().isEmpty());

    // Sorted by code, the order is 1101, 1104, 1130, 1135. Typing "113" lands on 1130. Adding "9"
    // gives 1139, which matches nothing, so the last row (1135) is chosen.
    d.SortChoice(1)->click();
    EXPECT_EQ(Cell(d, 0, 1), QStringLiteral("1101"));
    EXPECT_EQ(Cell(d, 3, 1), QStringLiteral("1135"));
    QTest::keyClicks(d.Grid(), "113");
    EXPECT_EQ(d.ChosenDescription(), QStringLiteral("ΚΑΛΛΙΘΕΑΣ"));
    QTest::keyClicks(d.Grid(), "9");  // past every code: the last row
    EXPECT_EQ(d.ChosenDescription(), QStringLiteral("ΑΜΑΡΟΥΣΙΟΥ"));

    // Changing the sort column also clears the search.
    d.SortChoice(0)->click();
    EXPECT_TRUE(d.SearchBox()->text().isEmpty());
    EXPECT_EQ(Cell(d, 0, 0), QStringLiteral("ΑΘΗΝΩΝ Α'"));
    QTest::keyClick(d.Grid(), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(TaxOfficeList, KeysThatDoNotSearch) {
    TfiDOYS d(dir.path().toStdString());
    d.show();
    // Insert, Shift+Insert and Ctrl+A must neither add search text nor close the dialog.
    QTest::keyClick(d.Grid(), Qt::Key_Insert);
    QTest::keyClick(d.Grid(), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(d.Grid(), 'a', Qt::ControlModifier);
    EXPECT_TRUE(d.SearchBox()->text().isEmpty());
    EXPECT_TRUE(d.isVisible());
    // Accented small Greek letters search as plain capitals.
    // Keys of a Greek layout carry their letter as text only.
    for (QChar c : QStringLiteral("άμ"))
        QTest::sendKeyEvent(QTest::Click, d.Grid(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(d.SearchBox()->text(), QStringLiteral("ΑΜ"));
    EXPECT_EQ(d.ChosenDescription(), QStringLiteral("ΑΜΑΡΟΥΣΙΟΥ"));
    // A character outside the search set is dropped and leaves the row alone.
    QTest::keyClicks(d.Grid(), ",");
    EXPECT_EQ(d.SearchBox()->text(), QStringLiteral("ΑΜ"));
    EXPECT_EQ(d.ChosenDescription(), QStringLiteral("ΑΜΑΡΟΥΣΙΟΥ"));
    // A single Backspace empties the whole two-letter search.
    QTest::keyClick(d.Grid(), Qt::Key_Backspace);
    EXPECT_TRUE(d.SearchBox()->text().isEmpty());
}

TEST_F(TaxOfficeList, MissingFileGivesAnEmptyList) {
    QTemporaryDir empty;
    // The empty folder has no WParams/Doys.txt.
    TfiDOYS d(empty.path().toStdString());
    EXPECT_EQ(d.Grid()->rowCount(), 0);
    EXPECT_TRUE(d.ChosenDescription().isEmpty());
    d.show();
    // Escape rejects the dialog even when the list is empty.
    QTest::keyClick(d.Grid(), Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace kestrana
