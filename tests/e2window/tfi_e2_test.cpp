// The E2 window driven offscreen: typing and leaving boxes, the pickers, the
// row menu, the calculation mode, keys and wheel, closing, save and load.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cerrno>
#include <fstream>
#include <map>
#include <memory>

#include "controls/declaration_session.h"
#include "controls/edit_real.h"
#include "e2/model/e2_calc.h"
#include "e2/model/e2_rows.h"
#include "e2/window/tfi_e2.h"
#include "e2/window/tfi_select_e2.h"
#include "editions/edition.h"
#include "platform/print_service.h"
#include "records/declaration_lock.h"
#include "records/declaration_texts.h"
#include "records/e2_record.h"
#include "records/entry_checks.h"
#include "records/real48.h"
#include "records/record_files.h"
#include "support/file_permissions.h"
#include "support/other_process.h"
#include "support/qt_app.h"
#include "support/test_context.h"
#include "support/write_faults.h"

namespace kestrana {
namespace {

// Called first in every SetUp, so widgets have an application before any window is built.
void App() { test::SharedApp("test_e2window"); }

// Keeps the E2 declarations it was asked to print.
class CountingPrint : public PrintService {
public:
    // Only counts E1 prints, so a test can prove that the E2 window printed no E1 declaration.
    void PrintDeclaration(const E1Record&, QWidget*) override { ++e1; }
    // Keeps a copy of each E2 record handed over, so its texts can still be read after the window
    // changes.
    void PrintDeclaration(const E2Record& record, QWidget*) override { e2.push_back(record); }
    // Car and statement printing do nothing here; no test in this file drives them.
    void PrintCars(QWidget*, const std::function<std::optional<E1Record>()>&) override {}
    void PrintStatement(const StatementPrintInput&, bool, QWidget*) override {}
    int e1 = 0;
    std::vector<E2Record> e2;
};

// Each test runs once per edition, and GetParam() gives that edition. gtest builds a new fixture
// per test, so each test starts from its own empty temporary folder.
class E2Window : public ::testing::TestWithParam<const Edition*> {
protected:
    void SetUp() override {
        App();
        ASSERT_TRUE(dir.isValid());
        base = dir.path().toStdString();
        // Tables must exist before the window runs: the untaxed save writes Tables/E2.dta, and the
        // permission test makes this folder read-only.
        QDir(dir.path()).mkdir("Tables");
        tc = std::make_unique<TestContext>(*GetParam(), base);
        // The print service is set in the context before any window is built from it, so print
        // requests reach CountingPrint.
        tc->context.printing = &print;
    }
    ScriptedDialogs& dialogs() { return tc->dialogs; }
    const Edition& edition() const { return *GetParam(); }

    std::unique_ptr<TfiE2> Open() {
        auto w = std::make_unique<TfiE2>(tc->context);
        // A fixed size keeps the page scroll ranges checked in the key tests from depending on the
        // screen.
        w->resize(1200, 600);
        w->show();
        w->activateWindow();
        // The keyboard helpers need focus, so the window must be the active one before it is
        // handed out.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    // Types into a box as the user does and leaves it with Enter.
    void Type(TfiE2& w, const char* name, const QString& text) {
        QLineEdit* box = w.Edit(name);
        ASSERT_NE(box, nullptr) << name;
        ASSERT_TRUE(box->isEnabled()) << name;
        // A list that was open has handed the activation back.
        if (!w.isActiveWindow()) {
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(box->hasFocus()) << name;
        // Selecting all and then pressing Backspace empties the box along the same key path a user
        // takes, so the window sees the clearing as an edit.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        // Letter by letter, as a keyboard sends them (Greek ones too).
        for (QChar ch : text) {
            // ASCII characters go as their upper-case key code. Other characters, Greek ones
            // included, carry Key_unknown and travel only in the event text, which is all a line
            // edit needs to insert them.
            QKeyEvent press(QEvent::KeyPress, ch.unicode() < 128 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown),
                            Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &press);
        }
        // Return leaves the box. The Shown checks after each Type rely on the box having been left
        // this way, for example "1/1" reading back as "01/01".
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The next picker chooses entry `index` and accepts.
    void Choose(int index) {
        // The handler is queued before the click because the picker runs modally inside that
        // click. The reference dynamic_cast throws if some other dialog comes up.
        dialogs().ExpectModal([index](QDialog& d) {
            auto& list = dynamic_cast<TfiSelectE2&>(d);
            list.Select(index);
            list.AcceptButton()->click();
        });
    }
    void Picker(TfiE2& w, const char* button, int index) {
        // The choice is queued first, then the button that opens the picker is pressed.
        Choose(index);
        w.Button(button)->click();
    }
    void RowMenu(TfiE2& w, int row, const char* item) {
        QLabel* label = w.RowLabel(1, row);
        // The right press on the row label is what picks the row. The menu it shows is then
        // hidden, and the item is triggered directly.
        QTest::mousePress(label, Qt::RightButton, {}, QPoint(3, 3));
        w.RowMenu()->hide();
        w.Action(item)->trigger();
    }
    // Offset of the first byte that differs, -1 when none.
    static long FirstDifference(const std::string& bytes, const E2Record& expected) {
        // The loop stops at the shorter of the file and the record.
        for (size_t i = 0; i < bytes.size() && i < E2Record::kSize; ++i)
            if (static_cast<uint8_t>(bytes[i]) != expected.Data()[i]) return static_cast<long>(i);
        // A file that matches but is one byte short returns its own length. Only a full match of
        // exactly the record's size gives -1.
        return bytes.size() == E2Record::kSize ? -1 : static_cast<long>(bytes.size());
    }
    QString Shown(TfiE2& w, const char* name) { return w.Edit(name)->text(); }
    std::string Bytes(const std::string& path) {
        // Reads the whole file as raw bytes; a missing file reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Removed with the fixture, so each test's files vanish with it.
    QTemporaryDir dir;
    std::string base;
    std::unique_ptr<TestContext> tc;
    CountingPrint print;
};

// Names each instance by edition year, for example E2Window.X/2019.
INSTANTIATE_TEST_SUITE_P(Editions, E2Window, ::testing::Values(&Edition2019(), &Edition2018()),
                         [](const auto& info) { return std::to_string(info.param->year); });

// A declaration typed from the keyboard, saved, and opened again: the file
// holds exactly the record of the layout, the window the same values.
TEST_P(E2Window, TypedDeclarationSavesByteForByteAndOpensTheSame) {
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), "Δήλωση Ε2");
    EXPECT_EQ(w->Pages()->tabText(0), "Σελίδα1");
    EXPECT_EQ(w->Pages()->tabText(1), "Σελίδα 2");
    Type(*w, "edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    Type(*w, "edName", "ΓΙΩΡΓΟΣ");
    Type(*w, "edFatherName", "ΝΙΚΟΛΑΟΣ");
    Type(*w, "edAFM", "123456783");

    // Row 1: flat to let (10), whole year, 500 a month, half.
    Type(*w, "edTopos1", "Ερμού 10, Αθήνα");
    // Picker indexes are not the codes shown: place entry 4 shows as 2 in edPlace1 while
    // edThesiID1 stores 4, and use entry 1 shows as Οικία.
    Picker(*w, "sbGetThesi1", 4);
    Picker(*w, "sbGetXrisi1", 1);
    Picker(*w, "sbGetEidosMist1", 10);
    Type(*w, "edParoxesDEH1", "123456789");
    Type(*w, "edEName1", "ΙΩΑΝΝΟΥ ΜΑΡΙΑ");
    Type(*w, "edAFM1", "987654321");
    Type(*w, "edDate11", "1/1");
    Type(*w, "edDate21", "31/12");
    Type(*w, "edEnoikio1", "500");
    Type(*w, "edSinid1", "50");
    // Row 1 worked through: 12 months × 500 × 50/100 = 3.000,00 in edKat1. Amounts show a dot for
    // thousands and a comma for decimals.
    EXPECT_EQ(Shown(*w, "edDate11"), "01/01");
    EXPECT_EQ(Shown(*w, "edMonths1"), "12,00");
    EXPECT_EQ(Shown(*w, "edKat1"), "3.000,00");
    EXPECT_EQ(Shown(*w, "edPlace1"), "2");
    EXPECT_EQ(Shown(*w, "edInUse1"), "Οικία");
    EXPECT_EQ(Shown(*w, "edEidosMist1"), "10");

    // Row 2: shop given free (18), half a year, 1/2.
    Type(*w, "edTopos2", "Πατησίων 5");
    Picker(*w, "sbGetXrisi2", 3);
    Picker(*w, "sbGetEidosMist2", 18);
    Type(*w, "edDate12", "1/7");
    Type(*w, "edDate22", "31/12");
    Type(*w, "edEnoikio2", "1000,50");  // a typed "." is the decimal comma
    Type(*w, "edSinid2", "1/2");
    // Row 2: 6 months × 1000,50 × 1/2 = 3.001,50. The sum lands in edGr2, the column that goes
    // with lease kind 18, and not in edKat2.
    EXPECT_EQ(Shown(*w, "edGr2"), "3.001,50");

    // Row 3: own use (27), a yearly amount typed for the whole property.
    Type(*w, "edTopos3", "Κηφισίας 100");
    Picker(*w, "sbGetEidosMist3", 27);
    Type(*w, "edDate13", "1/1");
    Type(*w, "edDate23", "31/12");
    Type(*w, "edSinid3", "12,5");
    // With no monthly rent typed, the yearly box takes input. 2400 is split back into 2400/12 =
    // 200,00 a month, and the share gives 2400 × 12,5/100 = 300,00.
    ASSERT_TRUE(w->Real("edGi3")->isEnabled());  // no rent: the column opens
    Type(*w, "edGi3", "2400");
    EXPECT_EQ(Shown(*w, "edEnoikio3"), "200,00");
    EXPECT_EQ(Shown(*w, "edGi3"), "300,00");
    // Each total sums its own column over the rows, and here only one row fills each of the three
    // columns.
    EXPECT_EQ(Shown(*w, "edTotal1"), "3.000,00");
    EXPECT_EQ(Shown(*w, "edTotal2"), "3.001,50");
    EXPECT_EQ(Shown(*w, "edTotal3"), "300,00");

    // Row 1 to table 2, and a table-3 row.
    RowMenu(*w, 1, "mTransferToPin2");
    EXPECT_EQ(Shown(*w, "edPin2Topos1"), "Ερμού 10, Αθήνα");
    Type(*w, "edPin2SName1", "ΙΩΑΝΝΟΥ ΕΛΕΝΗ");
    Type(*w, "edPin2Sinid1", "50");
    Type(*w, "edPin3Topos1", "Σόλωνος 20");
    // Use entry 4 for table 3's first row is stored in edXrisiID26.
    Picker(*w, "sbGetXrisi26", 4);
    Type(*w, "edPin3Title1", "ΚΛΗΡΟΝΟΜΙΑ");
    EXPECT_TRUE(w->Modified());

    // Cleared so that the saved message is the only text expected from the save.
    dialogs().Clear();
    ASSERT_TRUE(w->SaveE2());
    EXPECT_EQ(dialogs().Texts(), std::vector<std::string>{kSavedMessage});
    EXPECT_FALSE(w->Modified());

    // The record as the layout has it, field by field.
    E2Record expected;
    expected.SetText("edAFM", "123456783");
    expected.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    expected.SetText("edName", "ΓΙΩΡΓΟΣ");
    expected.SetText("edFatherName", "ΝΙΚΟΛΑΟΣ");
    expected.SetText("edTopos1", "Ερμού 10, Αθήνα");
    expected.SetText("edPlace1", "2");
    // The record keeps only four letters of the use text: Οικία on screen becomes Οικί on file.
    expected.SetText("edInUse1", "Οικί");
    expected.SetText("edEName1", "ΙΩΑΝΝΟΥ ΜΑΡΙΑ");
    expected.SetText("edAFM1", "987654321");
    expected.SetText("edDate11", "01/01");
    expected.SetText("edDate21", "31/12");
    expected.SetReal("edMonths1", 12);
    expected.SetReal("edEnoikio1", 500);
    expected.SetText("edSinid1", "50");
    expected.SetReal("edKat1", 3000);
    // The marks flag which of the five amount columns took the row's sum: row 1 used edKat
    // (first), row 2 edGr (second) and row 3 edGi (third).
    expected.SetColumnMarks(1, {1, 0, 0, 0, 0});
    expected.SetText("edTopos2", "Πατησίων 5");
    expected.SetText("edInUse2", "Επαγ");
    expected.SetText("edDate12", "01/07");
    expected.SetText("edDate22", "31/12");
    expected.SetReal("edMonths2", 6);
    expected.SetReal("edEnoikio2", 1000.5);
    expected.SetText("edSinid2", "1/2");
    expected.SetReal("edGr2", 3001.5);
    expected.SetColumnMarks(2, {0, 1, 0, 0, 0});
    expected.SetText("edTopos3", "Κηφισίας 100");
    expected.SetText("edDate13", "01/01");
    expected.SetText("edDate23", "31/12");
    expected.SetReal("edMonths3", 12);
    expected.SetReal("edEnoikio3", 200);
    expected.SetText("edSinid3", "12,5");
    expected.SetReal("edGi3", 300);
    expected.SetColumnMarks(3, {0, 0, 1, 0, 0});
    expected.SetText("edPin2Topos1", "Ερμού 10, Αθήνα");
    expected.SetText("edPin2Place1", "2");
    expected.SetText("edPin2InUse1", "Οικί");
    expected.SetText("edPin2SName1", "ΙΩΑΝΝΟΥ ΕΛΕΝΗ");
    expected.SetText("edPin2Sinid1", "50");
    expected.SetText("edPin3Topos1", "Σόλωνος 20");
    expected.SetText("edPin3InUse1", "Οικό");
    expected.SetText("edPin3Title1", "ΚΛΗΡΟΝΟΜΙΑ");
    expected.SetReal("edTotal1", 3000);
    expected.SetReal("edTotal2", 3001.5);
    expected.SetReal("edTotal3", 300);
    expected.SetInt("edXrisiID1", 1);
    expected.SetInt("edXrisiID2", 3);
    expected.SetInt("edXrisiID17", 1);
    expected.SetInt("edXrisiID26", 4);
    expected.SetInt("edThesiID1", 4);
    expected.SetInt("edThesiID17", 4);
    expected.SetText("edParoxesDEH1", "123456789");
    expected.SetText("edParoxesDEH17", "123456789");
    expected.SetText("edEidosMist1", "10");
    expected.SetText("edEidosMist2", "18");
    expected.SetText("edEidosMist3", "27");
    expected.SetText("edEidosMist17", "10");
    // The file is named by the tax number under base.
    const std::string file = E2FileName("123456783", base);
    const std::string bytes = Bytes(file);
    // The file must have exactly the record's fixed length of 7620 bytes before the bytes are
    // compared.
    ASSERT_EQ(bytes.size(), 7620u);
    EXPECT_EQ(FirstDifference(bytes, expected), -1);

    // Opened again: every box shows what it showed.
    std::map<std::string, QString> before;
    // Each model control that exists as a line edit is recorded, so the reopened window is checked
    // box by box.
    for (const E2Control& c : E2FormModel(edition()).Controls())
        if (auto* e = w->Edit(c.name)) before[c.name] = e->text();
    w.reset();
    dialogs().Clear();
    auto again = Open();
    ASSERT_TRUE(again->OpenDeclaration("123456783"));
    // Opening a declaration with nothing wrong in it raises no dialog at all.
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_FALSE(again->Modified());
    for (const auto& [name, text] : before) EXPECT_EQ(again->Edit(name)->text(), text) << name;
    EXPECT_TRUE(again->Real("edKat1")->isReadOnly());  // the rent is known: locked again
    EXPECT_FALSE(again->Real("edKat1")->isEnabled());
}

TEST_P(E2Window, PickersListTheirEntriesAndInsistOnAChoice) {
    auto w = Open();
    struct Case {
        const char* button;
        const char* caption;
        const char* list;
        int count;
        int preselected;
    };
    // The 2019 lease list has one entry more than the 2018 list.
    const int leaseTypes = edition().year == 2019 ? 64 : 63;
    // A stored lease kind of 24 preselects entry 24 in its picker, while the other two pickers
    // start at 0.
    w->Document().SetText("edEidosMist20", "24");
    const Case cases[] = {
        {"sbGetXrisi5", "Χρήση", "Επιλογή Χρήσης", 15, 0},
        {"sbGetThesi28", "Θέση", "Επιλογή Ορόφου", 53, 0},
        {"sbGetEidosMist20", "Είδος Μίσθωσης - Χρήση Ακινήτου", "Επιλογή Είδους Μίσθωσης", leaseTypes, 24},
    };
    // Each picker is closed with its close button, which must leave the stored value untouched.
    for (const Case& c : cases) {
        dialogs().ExpectModal([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), c.caption);
            EXPECT_EQ(d.findChild<QGroupBox*>("rgList")->title(), c.list);
            auto& list = dynamic_cast<TfiSelectE2&>(d);
            EXPECT_EQ(list.Count(), c.count);
            EXPECT_EQ(list.Selected(), c.preselected);
            list.CloseButton()->click();
        });
        w->Button(c.button)->click();
    }
    EXPECT_EQ(w->Document().Text("edEidosMist20"), "24");  // closed without a choice

    // Entry texts as the lists have them.
    dialogs().ExpectModal([&](QDialog& d) {
        auto& list = dynamic_cast<TfiSelectE2&>(d);
        EXPECT_EQ(list.Entry(0)->text(), "ΧΩΡΙΣ ΕΙΔΟΣ ΜΙΣΘΩΣΗΣ");
        EXPECT_EQ(list.Entry(41)->text(), "41.Ανείπσπρακτα εισοδήματα από εκμίσθωση ακινήτων Ε1 (125)");
        // The last entry must match LeasePickerTexts for the same edition, so the list and the
        // shared table cannot drift apart.
        EXPECT_EQ(list.Entry(62)->text().toStdString(), LeasePickerTexts(edition())[62]);
        list.CloseButton()->click();
    });
    w->Button("sbGetEidosMist1")->click();

    // A stored code no entry stands for: accepting asks for a choice and stays.
    w->Document().SetValue(static_cast<size_t>(w->Document().IndexOf("edXrisiID5")), 200);
    dialogs().ExpectModal([&](QDialog& d) {
        auto& list = dynamic_cast<TfiSelectE2&>(d);
        EXPECT_EQ(list.Selected(), -1);
        // Accepting with no choice shows the no-use message and leaves the dialog open with result
        // 0. Only after entry 14 is picked does accepting close it.
        list.AcceptButton()->click();
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(dialogs().TextsOf(DialogKind::Message), std::vector<std::string>{kNoUseChosenMessage});
        list.Select(14);
        list.AcceptButton()->click();
    });
    dialogs().Clear();
    w->Button("sbGetXrisi5")->click();
    EXPECT_EQ(Shown(*w, "edInUse5"), "Άλλη Χρήση");

    // Space in a box the pickers fill opens its list.
    Choose(12);
    w->Edit("edPin3Place3")->setFocus();
    QTest::keyClick(w->Edit("edPin3Place3"), Qt::Key_Space);
    EXPECT_EQ(Shown(*w, "edPin3Place3"), "10");
    EXPECT_EQ(dialogs().PendingModals(), 0u);
}

TEST_P(E2Window, RowMenuActsOnTheRightClickedRowForTheWholeRun) {
    auto w = Open();
    // Each of the 16 rows gets its own street, so row moves can be traced.
    for (int row = 1; row <= 16; ++row)
        w->Document().SetText("edTopos" + std::to_string(row), "Οδός " + std::to_string(row));
    QAction* paste = w->Action("miPaste");
    EXPECT_FALSE(paste->isEnabled());
    QStringList items;
    for (QAction* a : w->RowMenu()->actions()) items << (a->isSeparator() ? QString("-") : a->text());
    EXPECT_EQ(items, (QStringList{"Εισαγωγή Γραμμής", "-", "Αντιγραφή Γραμμής", "Επικόληση Γραμμής", "-",
                                  "Καθαρισμός Γραμμής", "Διαγραφή Γραμμής", "-", "Μεταφορά γραμμής στον πίνακα 2"}));

    // Copy makes row 3 the shared current row and enables paste.
    RowMenu(*w, 3, "miCopy");
    EXPECT_EQ(tc->e2Rows.currentRow, 3);
    EXPECT_TRUE(paste->isEnabled());
    // Inserting at row 5 pushes Οδός 5 down to row 6 and turns paste off again. The shared buffer
    // then holds Οδός 5 as its location.
    RowMenu(*w, 5, "miInsert");
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_EQ(tc->e2Rows.buffer[kRowLocation], "Οδός 5");
    EXPECT_EQ(Shown(*w, "edTopos6"), "Οδός 5");
    // Deleting row 1 pulls each row up by one, and the shared current row reads 16 afterwards.
    RowMenu(*w, 1, "miDelete");
    EXPECT_EQ(Shown(*w, "edTopos1"), "Οδός 2");
    EXPECT_EQ(tc->e2Rows.currentRow, 16);

    // The row and the copy outlive the window.
    w->Action("miCopy")->trigger();
    w->SetModified(false);
    w.reset();
    auto next = Open();
    // The rows state lives in the TestContext, not in the window, so a new window still sees row
    // 16 and an enabled paste.
    EXPECT_EQ(tc->e2Rows.currentRow, 16);
    EXPECT_TRUE(next->Action("miPaste")->isEnabled());
    next->Action("miPaste")->trigger();  // row 16 of the last window was empty
    EXPECT_EQ(Shown(*next, "edTopos16"), "");

    // All nine table-2 rows are taken, so a transfer has nowhere to go and only the full-table
    // message appears.
    for (int m = 1; m <= 9; ++m) next->Document().SetText("edPin2Topos" + std::to_string(m), "x");
    dialogs().Clear();
    next->Action("mTransferToPin2")->trigger();
    EXPECT_EQ(dialogs().TextsOf(DialogKind::Message), std::vector<std::string>{kTable2FullMessage});
}

TEST_P(E2Window, CalculationModeButtonSwitchesLocksAndIsStored) {
    auto w = Open();
    auto* mode = qobject_cast<QToolButton*>(w->Button("sbCalcOff"));
    // Checked means automatic calculation, with the computed totals locked.
    EXPECT_TRUE(mode->isChecked());
    EXPECT_EQ(mode->text(), "ΑΥΤΟΜΑΤΟΣ ΥΠΟΛΟΓΙΣΜΟΣ");
    EXPECT_FALSE(w->Real("edTotal1")->isEnabled());
    mode->click();
    EXPECT_EQ(mode->text(), "ΧΩΡΙΣ ΥΠΟΛΟΓΙΣΜΟ");
    // The record's mode byte turns to 1 on the click itself, before any save.
    EXPECT_EQ(w->Record().Data()[4404], 1);  // the record took the mode at once
    EXPECT_TRUE(w->Real("edTotal1")->isEnabled());
    EXPECT_FALSE(w->Real("edKat2")->isReadOnly());

    Type(*w, "edAFM", "123456783");
    Type(*w, "edEnoikio2", "100");
    // With calculation off, values typed into edKat2 and edTotal1 stay as typed and must survive
    // the save and the reopening.
    Type(*w, "edKat2", "555");
    Type(*w, "edTotal1", "999");
    EXPECT_EQ(Shown(*w, "edTotal1"), "999,00");  // nothing computed
    ASSERT_TRUE(w->SaveE2());
    w.reset();
    auto again = Open();
    again->OpenDeclaration("123456783");
    mode = qobject_cast<QToolButton*>(again->Button("sbCalcOff"));
    // Opening restores the stored mode, so the button comes back unchecked and edKat2 stays
    // editable.
    EXPECT_FALSE(mode->isChecked());
    EXPECT_EQ(Shown(*again, "edTotal1"), "999,00");
    EXPECT_EQ(Shown(*again, "edKat2"), "555,00");
    EXPECT_TRUE(again->Real("edKat2")->isEnabled());

    // Opening with the mode off is not a change in itself.
    EXPECT_FALSE(again->Modified());
    mode->click();  // on again: locked, nothing recalculated yet
    EXPECT_FALSE(again->Real("edKat2")->isEnabled());
    EXPECT_EQ(Shown(*again, "edTotal1"), "999,00");
    EXPECT_TRUE(again->Modified());  // the mode is saved with the declaration: a change
}

TEST_P(E2Window, KeysAndWheelMoveAsTheStatusBarSays) {
    auto w = Open();
    QLineEdit* name = w->Edit("edBigName");
    name->setFocus();
    // Down and Up move between neighbouring boxes in form order.
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_TRUE(w->Edit("edName")->hasFocus());
    QTest::keyClick(w->Edit("edName"), Qt::Key_Up);
    EXPECT_TRUE(name->hasFocus());
    // From the share box Enter skips the locked amounts to the next row.
    w->Edit("edSinid1")->setFocus();
    QTest::keyClick(w->Edit("edSinid1"), Qt::Key_Return);
    EXPECT_TRUE(w->Edit("edTopos2")->hasFocus());

    QScrollBar* bar1 = w->PageScroll(1)->verticalScrollBar();
    // Asserted so that the 50-step page move below is not cut short by the scroll range.
    ASSERT_GT(bar1->maximum(), 60);
    // Ctrl+PageDown scrolls page 1 by 50, Ctrl+Home goes to 0, and Ctrl+End goes to 400 or to the
    // end of the range if that is nearer.
    QTest::keyClick(w->Edit("edTopos2"), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(bar1->value(), 50);
    QTest::keyClick(w->focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar1->value(), 0);
    QTest::keyClick(w->focusWidget(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar1->value(), std::min(400, bar1->maximum()));
    bar1->setValue(100);
    // One wheel notch down (delta −120) from 100 moves page 1 by 4, to 104.
    QWheelEvent down(QPointF(50, 50), QPointF(50, 50), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->PageScroll(1)->viewport(), &down);
    EXPECT_EQ(bar1->value(), 104);

    // PageDown without Ctrl turns to page 2 and focuses its first box.
    QTest::keyClick(w->focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(w->Pages()->currentIndex(), 1);
    EXPECT_TRUE(w->Edit("edPin2Topos1")->hasFocus());
    QScrollBar* bar2 = w->PageScroll(2)->verticalScrollBar();
    bar2->setValue(0);
    // The same notch moves page 2 by 40, clamped to its range.
    QApplication::sendEvent(w->PageScroll(2)->viewport(), &down);
    EXPECT_EQ(bar2->value(), std::min(40, bar2->maximum()));
    QTest::keyClick(w->focusWidget(), Qt::Key_PageDown);  // past the last page: the first
    EXPECT_EQ(w->Pages()->currentIndex(), 0);
    // PageUp from the first page wraps the other way, back to page 2.
    QTest::keyClick(w->focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(w->Pages()->currentIndex(), 1);
}

// Esc asks one question, which can be called off; "Ναι" saves and closes.
TEST_P(E2Window, ClosingAsksAboutChanges) {
    auto w = Open();
    Type(*w, "edAFM", "123456783");
    // Queued answers are used one per question: Cancel keeps the window open, and Yes saves and
    // closes it.
    dialogs().choices = {Answer::Cancel};
    QTest::keyClick(w->Edit("edAFM"), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    dialogs().choices = {Answer::Yes};
    QTest::keyClick(w->Edit("edAFM"), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialogs().TextsOf(DialogKind::Question), (std::vector<std::string>{kCloseQuestion, kCloseQuestion}));
    // Closing with Yes wrote the declaration under its tax number.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(E2FileName("123456783", base))));
}

// A lease period that ends before it starts is refused where the date is
// typed; an amount the file cannot hold is refused naming its box.
TEST_P(E2Window, APeriodEndingBeforeItStartsAndAnAmountBeyondTheFileAreRefused) {
    auto w = Open();
    Picker(*w, "sbGetEidosMist3", 10);
    Type(*w, "edDate13", "1/12");
    // The end date typed after a later start is emptied. The message names the row, both dates
    // and, last, the date that was refused.
    Type(*w, "edDate23", "31/1");
    EXPECT_EQ(Shown(*w, "edDate13"), "01/12");
    EXPECT_EQ(Shown(*w, "edDate23"), "");
    EXPECT_EQ(dialogs().TextsOf(DialogKind::Message),
              std::vector<std::string>{PeriodEndsBeforeStartMessage(3, "01/12", "31/01", "31/01")});
    // With no end date the row has no period, so months and the yearly amount stay empty even with
    // a rent typed.
    Type(*w, "edEnoikio3", "100");
    EXPECT_EQ(Shown(*w, "edMonths3"), "");
    EXPECT_EQ(Shown(*w, "edKat3"), "");
    // The start typed after the end is the one refused.
    Type(*w, "edDate13", "");
    dialogs().Clear();
    Type(*w, "edDate23", "31/1");
    Type(*w, "edDate13", "1/1");
    // 01/01 to 31/01 is one whole month.
    EXPECT_EQ(Shown(*w, "edMonths3"), "1,00");
    // Now the start is later than the end, so the start is the date refused and is named last.
    Type(*w, "edDate13", "1/2");
    EXPECT_EQ(Shown(*w, "edDate13"), "");
    EXPECT_EQ(dialogs().TextsOf(DialogKind::Message),
              std::vector<std::string>{PeriodEndsBeforeStartMessage(3, "01/02", "31/01", "01/02")});

    dialogs().Clear();
    // Eleven nines are more than the box holds. It keeps 999.999.999,00, and the same range error,
    // naming the box, comes twice.
    Type(*w, "edEnoikio3", "99999999999");
    EXPECT_EQ(Shown(*w, "edEnoikio3"), "999.999.999,00");
    EXPECT_EQ(dialogs().TextsOf(DialogKind::Error),
              std::vector<std::string>(2, AmountRangeMessage("Πίνακας 1, γραμμή 3: Μηνιαίο μίσθωμα")));
}

TEST_P(E2Window, SaveQuestionsAndFailuresKeepTheOldFile) {
    auto w = Open();
    ASSERT_TRUE(w->SaveE2());  // no tax number: warned, saved as Tables/E2.dta
    EXPECT_EQ(dialogs().Texts(), (std::vector<std::string>{kNoTaxNumberWarning, kSavedMessage}));
    EXPECT_TRUE(QFile::exists(dir.path() + "/Tables/E2.dta"));

    Type(*w, "edAFM", "123456783");
    ASSERT_TRUE(w->SaveE2());
    const std::string file = E2FileName("123456783", base);
    std::string saved = Bytes(file);

    // Overwrite declined: nothing written, the changes still unsaved.
    Type(*w, "edName", "ΑΛΛΟ");
    dialogs().Clear();
    // answers feed the yes/no questions in order; false declines the overwrite.
    dialogs().answers = {false};
    EXPECT_FALSE(w->SaveE2());
    EXPECT_EQ(dialogs().Texts(), std::vector<std::string>{kOverwriteQuestion});
    // The overwrite question defaults to No.
    EXPECT_EQ(dialogs().QuestionDefaults(), std::vector<DefaultAnswer>{DefaultAnswer::No});
    EXPECT_EQ(Bytes(file), saved);
    EXPECT_TRUE(w->Modified());

    // Temporaries left by killed saves, under the names this process would
    // once have picked, do not stand in the way of the next save.
    Type(*w, "edName", "ΑΛΛΟ2");
    // 400 empty files named with this process's pid and the counters 0 to 399 sit in Tables, yet
    // the save must still find a name and write.
    for (int n = 0; n < 400; ++n)
        QFile(dir.path() + QString("/Tables/.kestrana-save-%1_%2.tmp").arg(::getpid()).arg(n))
            .open(QIODevice::WriteOnly);
    dialogs().Clear();
    dialogs().answers = {true};
    EXPECT_TRUE(w->SaveE2());
    EXPECT_TRUE(dialogs().TextsOf(DialogKind::Error).empty());
    EXPECT_NE(Bytes(file), saved);
    EXPECT_FALSE(w->Modified());
    saved = Bytes(file);
    Type(*w, "edName", "ΑΛΛΟ3");

    // A code outside a byte never reaches the file.
    for (const QString& f : QDir(dir.path() + "/Tables").entryList({".kestrana-save-*"}, QDir::Hidden | QDir::Files))
        QFile::remove(dir.path() + "/Tables/" + f);
    // 300 does not fit in one byte, so this save must fail with one error and leave both the file
    // and the change mark as they were.
    w->Document().SetValue(static_cast<size_t>(w->Document().IndexOf("edThesiID3")), 300);
    dialogs().Clear();
    EXPECT_FALSE(w->SaveE2());
    EXPECT_EQ(dialogs().TextsOf(DialogKind::Error).size(), 1u);
    EXPECT_EQ(Bytes(file), saved);
    EXPECT_TRUE(w->Modified());
}

// Every step of the write refused (full disk, broken disk, read-only file
// system), and a read-only Tables: the input/output message, the old file
// whole, the window still marked changed.
TEST_P(E2Window, RefusedWritesAtEveryStepKeepTheOldFileAndTheMark) {
    auto w = Open();
    Type(*w, "edAFM", "123456783");
    ASSERT_TRUE(w->SaveE2());
    const std::string file = E2FileName("123456783", base);
    const std::string saved = Bytes(file);
    Type(*w, "edName", "ΑΛΛΟ");
    // Each entry of kStepFaults makes the store fail at one write step, and FailingStep undoes
    // this when its scope ends.
    for (const StepFault& f : kStepFaults) {
        SCOPED_TRACE(static_cast<int>(f.step));
        dialogs().Clear();
        dialogs().answers = {true};
        {
            FailingStep failing(tc->store, f);
            EXPECT_FALSE(w->SaveE2());
        }
        ASSERT_EQ(dialogs().TextsOf(DialogKind::Error).size(), 1u);
        // rfind with position 0 checks that the error begins with the input/output prefix.
        EXPECT_EQ(dialogs().TextsOf(DialogKind::Error)[0].rfind("Σφάλμα εισόδου/εξόδου στο αρχείο", 0), 0u);
        // The saved notice must not appear after a failure.
        EXPECT_TRUE(dialogs().TextsOf(DialogKind::Message).empty());
        EXPECT_EQ(Bytes(file), saved);
        EXPECT_TRUE(w->Modified());
    }
    const QString tables = dir.path() + "/Tables";
    // Tables keeps only read and search rights for the owner, so no file can be created in it.
    QFile::setPermissions(tables, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    dialogs().Clear();
    dialogs().answers = {true};
    {
        FilePermissionsApply asUser;
        EXPECT_FALSE(w->SaveE2());
    }
    // Write permission is given back so that the later checks, and the removal of the temporary
    // folder, can touch Tables.
    QFile::setPermissions(tables, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(dialogs().TextsOf(DialogKind::Error).size(), 1u);
    EXPECT_EQ(Bytes(file), saved);
    EXPECT_TRUE(w->Modified());
}

TEST_P(E2Window, SaveAsWritesSerialZeroUnderTheSameName) {
    E2Record stored;
    stored.SetSerialNumber(7);
    stored.SetText("edAFM", "123456783");
    stored.SetText("edBigName", "ΟΝΟΜΑ");
    // A record with serial 7 is written straight to disk before the window opens.
    WriteE2File(stored, base);
    auto w = Open();
    ASSERT_TRUE(w->OpenDeclaration("123456783"));
    EXPECT_EQ(Shown(*w, "edBigName"), "ΟΝΟΜΑ");
    // Declining Save As leaves serial 7 in the window's record.
    dialogs().answers = {false};
    EXPECT_FALSE(w->SaveE2As());  // declined: the declaration keeps its number
    EXPECT_EQ(w->Record().SerialNumber(), 7);
    dialogs().answers = {true};
    ASSERT_TRUE(w->SaveE2As());
    E2Record back;
    // Save As rewrote the same tax-number file with serial 0.
    ReadE2File("123456783", back, base);
    EXPECT_EQ(back.SerialNumber(), 0);
    EXPECT_EQ(back.GetText("edBigName"), "ΟΝΟΜΑ");

    // Print hands over the window's declaration as it stands.
    Type(*w, "edName", "ΝΕΟ");
    w->Action("miPrint")->trigger();
    ASSERT_EQ(print.e2.size(), 1u);
    EXPECT_EQ(print.e2[0].GetText("edName"), "ΝΕΟ");
    EXPECT_EQ(print.e2[0].GetText("edBigName"), "ΟΝΟΜΑ");
    EXPECT_EQ(print.e1, 0);
}

TEST_P(E2Window, ShortOrBadFilesLoadNothing) {
    QFile shortFile(QString::fromStdString(E2FileName("123456783", base)));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // The file is one byte short of the 7620-byte record, so the open fails with one error and the
    // window stays empty and unchanged.
    shortFile.write(QByteArray(7619, '\x05'));
    shortFile.close();
    auto w = Open();
    EXPECT_FALSE(w->OpenDeclaration("123456783"));
    EXPECT_EQ(dialogs().TextsOf(DialogKind::Error).size(), 1u);
    EXPECT_EQ(Shown(*w, "edAFM"), "");
    EXPECT_FALSE(w->Modified());

    // A stored share above the whole: said once on opening, the box emptied.
    E2Record r;
    r.SetText("edAFM", "222222222");
    r.SetText("edEidosMist1", "10");
    // 3/2 is above the whole share. Opening says so once and clears the box, yet the declaration
    // still counts as unchanged.
    r.SetText("edSinid1", "3/2");
    WriteE2File(r, base);
    dialogs().Clear();
    ASSERT_TRUE(w->OpenDeclaration("222222222"));
    EXPECT_EQ(dialogs().TextsOf(DialogKind::Message), std::vector<std::string>{kShareMessage});
    EXPECT_EQ(Shown(*w, "edSinid1"), "");
    EXPECT_FALSE(w->Modified());
}

// The E2 window keeps to the same lock and change-on-disk rules as E1: held
// by another process it only looks; a version saved meanwhile by a program
// that knows no lock is kept as a copy before the window's own is written.
TEST_P(E2Window, AnotherWorkstationsLockAndChangeAreKept) {
    E2Record r;
    r.SetText("edAFM", "123456783");
    r.SetText("edBigName", "ΠΡΩΤΗ");
    WriteE2File(r, base);
    const std::string file = E2FileName("123456783", base);
    // The child takes the declaration's lock under another owner name and keeps it. The static
    // lock outlives the lambda, and exit code 3 marks a failed take.
    OtherProcess other([&] {
        static DeclarationLock lock;
        if (!lock.Acquire(file, CurrentLockOwner("anna")).acquired) ::_exit(3);
    });
    ASSERT_GT(other.Pid(), 0);
    dialogs().answers = {true};
    {
        auto w = Open();
        ASSERT_TRUE(w->OpenDeclaration("123456783"));
        // Locked elsewhere, the declaration opens read-only. Typing works, but saving is refused
        // with an error naming the lock owner, and the file keeps its original bytes.
        EXPECT_TRUE(w->Session()->ReadOnly());
        Type(*w, "edBigName", "ΔΕΥΤΕΡΗ");
        EXPECT_FALSE(w->SaveE2());
        ASSERT_EQ(dialogs().TextsOf(DialogKind::Error).size(), 1u);
        EXPECT_NE(dialogs().TextsOf(DialogKind::Error)[0].find("anna"), std::string::npos);
        EXPECT_EQ(Bytes(file), std::string(reinterpret_cast<const char*>(r.Bytes().data()), r.Bytes().size()));
    }
    // Killing the child frees its lock, so the next window opens for writing.
    other.Kill();

    dialogs().Clear();
    auto w = Open();
    ASSERT_TRUE(w->OpenDeclaration("123456783"));
    EXPECT_FALSE(w->Session()->ReadOnly());
    Type(*w, "edBigName", "ΔΕΥΤΕΡΗ");
    // The file is rewritten behind the open window's back, as a program that takes no lock would
    // do.
    r.SetText("edBigName", "ΤΡΙΤΗ");
    WriteE2File(r, base);
    const std::string theirs = Bytes(file);
    dialogs().answers = {true};
    // Saving asks the changed-on-disk question. Yes keeps their version as a single copy in the
    // kept-copies folder and then writes the window's own.
    ASSERT_TRUE(w->SaveE2());
    EXPECT_EQ(dialogs().TextsOf(DialogKind::Question), std::vector<std::string>{kChangedOnDiskQuestion});
    const auto copies = QDir(QString::fromStdString(KeptCopiesDir(base))).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(Bytes(KeptCopiesDir(base) + "/" + copies[0].toStdString()), theirs);
    E2Record saved;
    ASSERT_EQ(ReadE2File("123456783", saved, base), ReadResult::Read);
    EXPECT_EQ(saved.GetText("edBigName"), "ΔΕΥΤΕΡΗ");
}

}  // namespace
}  // namespace kestrana
