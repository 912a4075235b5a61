// Fast entry offscreen: open, save, the intake and the statement, the keys.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>

#include <fstream>

#include "controls/declaration_session.h"
#include "e1/fastentry/tfi_fast_dil.h"
#include "e1/model/fast_entry.h"
#include "e1/model/form_model.h"
#include "editions/edition.h"
#include "engine/engine_state.h"
#include "platform/app_context.h"
#include "platform/declaration_chooser.h"
#include "platform/scripted_dialogs.h"
#include "records/declaration_lock.h"
#include "records/declaration_texts.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/entry_checks.h"
#include "records/real48.h"
#include "records/record_files.h"
#include "support/other_process.h"
#include "support/test_context.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;
using namespace kestrana;

namespace {

// Chooses its row without showing the index.
class FixedChooser : public DeclarationChooser {
public:
    std::optional<ChosenDeclaration> Choose(DeclarationKind kind, QWidget*) override {
        kinds.push_back(kind);
        return chosen;
    }
    std::optional<ChosenDeclaration> chosen;
    std::vector<DeclarationKind> kinds;
};

class FastEntry : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder / "Tables");
    }
    void TearDown() override { fs::remove_all(folder); }

    // A stored declaration with identity fields the fast entry never shows.
    void Store(const std::string& afm) {
        E1Record r;
        r.SetText("edAFM", afm);
        r.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
        r.SetText("edName", "ΓΙΩΡΓΟΣ");
        r.SetText("edAdress", "ΟΔΟΣ 1");
        r.SetRegistrationNumber(42);
        r.SetBool("cbMarried", true);
        r.SetCode(0, 301, 20000);
        r.SetCode(1, 11, 1);
        r.SetCode(3, 115, 500);  // entry 2 stays empty
        r.SetCode(4, 37, 1);
        WriteE1File(r, folder.string());
    }
    E1Record Stored(const std::string& afm) {
        E1Record r;
        ReadE1File(afm, r, folder.string());
        return r;
    }

    fs::path folder = test::TestFolder("kestrana_fast_");
    TestContext tc{Edition2019(), folder.string()};
    ScriptedDialogs& dialogs = tc.dialogs;
    AppContext& context = tc.context;
};

std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<FastEntryRow>& rows) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& r : rows) out.emplace_back(r.code, r.amount);
    return out;
}

TEST_F(FastEntry, OpenShowsTicksAndSortedRowsAndSaveKeepsTheRest) {
    Store("123456789");
    FixedChooser chooser;
    chooser.chosen = ChosenDeclaration{"123456789", "E1123456789.dta"};
    context.chooser = &chooser;
    TfiFastDil window(context);
    window.findChild<QPushButton*>("btOpen")->click();  // through the E1 index
    EXPECT_EQ(chooser.kinds, std::vector<DeclarationKind>{DeclarationKind::E1});
    EXPECT_TRUE(window.TickBox(11)->isChecked());
    EXPECT_FALSE(window.TickBox(12)->isChecked());
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(Pairs(window.Rows()), (std::vector<P>{{"037", "1,00"}, {"115", "500,00"}, {"301", "20.000,00"}}));
    EXPECT_EQ(window.findChild<QLineEdit*>("edBigName")->text(), QString("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    EXPECT_TRUE(window.findChild<QCheckBox*>("cbMarried")->isChecked());

    window.findChild<QLineEdit*>("edBigName")->setText("ΝΕΟ");
    window.TickBox(327)->setChecked(true);
    dialogs.answers = {true};
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Question),
              std::vector<std::string>{"Η δήλωση αυτή υπάρχει ήδη στο αρχείο. Να γίνει επικάλυψη των στοιχείων;"});
    EXPECT_EQ(dialogs.QuestionDefaults(), std::vector<DefaultAnswer>{DefaultAnswer::No});
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Message), std::vector<std::string>{"Η αποθήκευση ολοκληρώθηκε με επιτυχία"});
    const E1Record saved = Stored("123456789");
    EXPECT_EQ(saved.GetText("edBigName"), "ΝΕΟ");
    EXPECT_EQ(saved.GetText("edName"), "ΓΙΩΡΓΟΣ");
    EXPECT_EQ(saved.GetText("edAdress"), "ΟΔΟΣ 1");
    EXPECT_EQ(saved.RegistrationNumber(), 42);
    // Ticks first (in the window's order), then the rows.
    EXPECT_EQ(saved.UsedCodes(), (std::vector<CodeEntry>{{327, 1}, {11, 1}, {37, 1}, {115, 500}, {301, 20000}}));

    // Clear, then open again: the same declaration comes back.
    window.SetRows({});
    for (int code : {11, 327}) window.TickBox(code)->setChecked(false);
    window.OpenDeclaration("123456789");
    EXPECT_TRUE(window.TickBox(327)->isChecked());
    EXPECT_EQ(window.Rows().size(), 3u);
}

// Box 205's postal code shares the code with the tick box 205: it comes back
// as a row, so that a save keeps it rather than turning it into a tick.
TEST_F(FastEntry, PostalCodeUnder205IsARowNotATick) {
    E1Record r;
    r.SetText("edAFM", "123456789");
    r.SetCode(0, 205, 15234);
    r.SetCode(1, 205, 1);
    WriteE1File(r, folder.string());
    TfiFastDil window(context);
    window.OpenDeclaration("123456789");
    EXPECT_TRUE(window.TickBox(205)->isChecked());
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(Pairs(window.Rows()), (std::vector<P>{{"205", "15.234,00"}}));
    dialogs.answers = {true};
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(Stored("123456789").UsedCodes(), (std::vector<CodeEntry>{{205, 1}, {205, 15234}}));
}

TEST_F(FastEntry, AFailedOpenLeavesNothingOfThePreviousDeclaration) {
    Store("123456789");
    std::ofstream(folder / "Tables" / "E1111111111.dta") << "too short";
    TfiFastDil window(context);
    for (const char* other : {"111111111", "999999999"}) {  // unreadable, vanished
        window.OpenDeclaration("123456789");
        ASSERT_FALSE(window.Rows().front().code.empty());
        window.OpenDeclaration(other);
        EXPECT_EQ(window.Rows().size(), 1u) << other;
        EXPECT_TRUE(window.Rows().front().code.empty()) << other;
        EXPECT_TRUE(window.findChild<QLineEdit*>("edAFM")->text().isEmpty()) << other;
        EXPECT_EQ(window.Record().GetText("edName"), "") << other;
    }
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Error).size(), 1u);
    EXPECT_EQ(Stored("123456789").UsedCodes().size(), 4u);
}

TEST_F(FastEntry, SaveRefusedWritesNothing) {
    Store("123456789");
    TfiFastDil window(context);
    window.OpenDeclaration("123456789");
    const auto before = Stored("123456789").Bytes();

    dialogs.answers = {false};  // do not overwrite
    EXPECT_FALSE(window.Save());

    struct Case {
        const char* code;
        const char* amount;
        std::string error;
    };
    const Case cases[] = {
        {"301", "12a", NotAnAmountMessage("Κωδ. 301", "12a")},
        {"-", "5", CodeNotValidMessage("-", 1, 1000)},
    };
    for (const Case& c : cases) {
        dialogs.Clear();
        window.SetRows({{"115", "1"}, {c.code, c.amount}});
        EXPECT_FALSE(window.Save()) << c.code;
        EXPECT_EQ(dialogs.TextsOf(DialogKind::Error), std::vector<std::string>{c.error});
        EXPECT_TRUE(dialogs.TextsOf(DialogKind::Question).empty());
    }
    // More than 150 entries.
    std::vector<FastEntryRow> many;
    for (int code = 100; code < 251; ++code) many.push_back({std::to_string(code), "1"});
    window.SetRows(many);
    dialogs.Clear();
    EXPECT_FALSE(window.Save());
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Error).size(), 1u);
    EXPECT_EQ(Stored("123456789").Bytes(), before);
}

// Fast entry writes the declaration it read with only its codes changed: a
// declaration another process holds is only looked at, and one saved
// meanwhile by a program that knows no lock is kept as a copy first.
TEST_F(FastEntry, AnotherProcesssLockAndChangeAreKept) {
    Store("123456789");
    const std::string file = E1FileName("123456789", folder.string());
    OtherProcess other([&] {
        static DeclarationLock lock;
        if (!lock.Acquire(file, CurrentLockOwner("anna")).acquired) ::_exit(3);
    });
    ASSERT_GT(other.Pid(), 0);
    const auto before = Stored("123456789").Bytes();
    {
        TfiFastDil window(context);
        dialogs.answers = {true};  // only to look
        window.OpenDeclaration("123456789");
        window.TickBox(327)->setChecked(true);
        EXPECT_FALSE(window.Save());
        EXPECT_NE(dialogs.TextsOf(DialogKind::Error).at(0).find("anna"), std::string::npos);
        EXPECT_EQ(Stored("123456789").Bytes(), before);
    }
    other.Kill();

    dialogs.Clear();
    TfiFastDil window(context);
    window.OpenDeclaration("123456789");
    EXPECT_TRUE(dialogs.TextsOf(DialogKind::Question).empty());
    E1Record theirs = Stored("123456789");
    theirs.SetText("edAdress", "ΑΛΛΗ ΟΔΟΣ 2");
    WriteE1File(theirs, folder.string());
    window.TickBox(327)->setChecked(true);
    dialogs.answers = {true};
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Question), std::vector<std::string>{kChangedOnDiskQuestion});
    std::vector<fs::path> copies;
    for (const auto& e : fs::directory_iterator(KeptCopiesDir(folder.string()))) copies.push_back(e.path());
    ASSERT_EQ(copies.size(), 1u);
    E1Record kept;
    ReadFilePrefix(copies[0].string(), kept.Data(), E1Record::kSize);
    EXPECT_EQ(kept.GetText("edAdress"), "ΑΛΛΗ ΟΔΟΣ 2");
    EXPECT_EQ(Stored("123456789").UsedCodes().front(), (CodeEntry{327, 1}));
}

TEST_F(FastEntry, NewDeclarationWithoutTaxNumberIsSavedAsE1Dta) {
    TfiFastDil window(context);
    window.SetRows({{"301", "1.000,50"}});
    ASSERT_TRUE(window.Save());
    EXPECT_TRUE(fs::exists(folder / "Tables" / "E1.dta"));
    EXPECT_EQ(Stored("").UsedCodes(), (std::vector<CodeEntry>{{301, 1000.5}}));
}

TEST_F(FastEntry, ComputeCapsCode067AndOpensTheStatement) {
    TfiFastDil window(context);
    window.findChild<QLineEdit*>("edAFM")->setText("123456789");
    window.findChild<QLineEdit*>("edBigName")->setText("ΠΑΠΑΣ");
    window.SetRows({{"301", "20.000,00"}, {"067", "5000"}, {"", ""}});
    window.TickBox(617)->setChecked(true);
    window.TickBox(327)->setChecked(true);
    ASSERT_TRUE(window.Compute());
    ASSERT_EQ(tc.statements.opened.size(), 1u);
    EXPECT_EQ(tc.statements.opened[0].taxNumber, "123456789");
    EXPECT_EQ(tc.statements.opened[0].names, "ΠΑΠΑΣ");
    EXPECT_EQ(tc.statements.opened[0].address, "");
    const EngineState& engine = tc.statements.results[0];
    EXPECT_EQ(engine.CodeValue[67], 3000);
    EXPECT_EQ(window.Rows()[1].amount, "3000");
    EXPECT_EQ(engine.LateMonths, 0);
    EXPECT_EQ(engine.CodeValue[327], 1.0);  // a tick is 1, as on every path
    EXPECT_TRUE(engine.PrepaymentHalved[T]);
    EXPECT_EQ(engine.CodeValue[617], 1.0);  // a tick on an amount box: the E1 window's 1,00
    EXPECT_EQ(engine.SalaryIncome[T], 20000);

    // A code that is not a number stops before the computation.
    window.SetRows({{"abc", "1"}});
    EXPECT_FALSE(window.Compute());
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Error).size(), 1u);
    EXPECT_EQ(tc.statements.opened.size(), 1u);
}

// Qt's complaints about editors closed twice, while the list is typed into.
std::vector<std::string> editorWarnings;
void CatchEditorWarnings(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.contains("does not belong to this view")) editorWarnings.push_back(text.toStdString());
}

TEST_F(FastEntry, TypingInTheCodeList) {
    editorWarnings.clear();
    const QtMessageHandler previousHandler = qInstallMessageHandler(CatchEditorWarnings);
    TfiFastDil window(context);
    window.show();
    QApplication::setActiveWindow(&window);
    QTableWidget* list = window.CodeList();
    list->setFocus();
    list->setCurrentCell(0, 0);
    QTest::keyClick(list, '3');  // starts the edit
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, list);
    QTest::keyClicks(editor, "a0x1");  // letters never reach the code
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(list->currentColumn(), 1);
    QTest::keyClick(list, '1');
    QTest::keyClicks(QApplication::focusWidget(), "2,5,0");  // one decimal comma only
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->currentColumn(), 0);
    ASSERT_GE(window.Rows().size(), 1u);
    EXPECT_EQ(window.Rows()[0].code, "301");
    EXPECT_EQ(window.Rows()[0].amount, "12,50");

    // A leading zero that starts the edit is kept: 067 stays 067.
    QTest::keyClick(list, '0');
    QTest::keyClicks(QApplication::focusWidget(), "67");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_GE(window.Rows().size(), 2u);
    EXPECT_EQ(window.Rows()[1].code, "067");
    qInstallMessageHandler(previousHandler);
    EXPECT_TRUE(editorWarnings.empty()) << editorWarnings.front();

    // Esc leaves the window and what was typed; only "Έξοδος" closes it.
    QTest::keyClick(&window, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Rows()[1].code, "067");

    // Every amount stands right-aligned, the first row's as well.
    for (int r = 0; r < 2; ++r) {
        QStyleOptionViewItem option;
        option.initFrom(list);
        auto* delegate = static_cast<QStyledItemDelegate*>(list->itemDelegate());
        // The protected virtual, reached through a member pointer (no cast of
        // the delegate to a class it is not).
        struct Peek : QStyledItemDelegate {
            static void Init(QStyledItemDelegate* d, QStyleOptionViewItem* o, const QModelIndex& i) {
                (d->*&Peek::initStyleOption)(o, i);
            }
        };
        Peek::Init(delegate, &option, list->model()->index(r, 1));
        EXPECT_EQ(option.displayAlignment & Qt::AlignHorizontal_Mask, Qt::AlignRight) << r;
    }
}

// A key as the keyboard sends it: its code, its modifiers (the keypad's) and its text.
struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
std::vector<Key> Keys(const QString& text) {
    std::vector<Key> keys;
    for (QChar c : text) {
        const int key = c == '.'      ? Qt::Key_Period
                        : c == ','    ? Qt::Key_Comma
                        : c == '-'    ? Qt::Key_Minus
                        : c.isDigit() ? Qt::Key_0 + c.digitValue()
                                      : Qt::Key_unknown;
        keys.push_back({key, Qt::NoModifier, QString(c)});
    }
    return keys;
}
Key KeypadDecimal(const char* sent) { return {Qt::Key_Period, Qt::KeypadModifier, QString::fromLatin1(sent)}; }

// Types the keys into a cell of the code list (the first starts the edit)
// and presses Enter.
void TypeCell(TfiFastDil& window, int row, int column, const std::vector<Key>& keys) {
    QTableWidget* list = window.CodeList();
    list->setFocus();
    list->setCurrentCell(row, column);
    bool first = true;
    for (const Key& k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        QApplication::sendEvent(first ? static_cast<QWidget*>(list) : QApplication::focusWidget(), &press);
        first = false;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

// "." and the keypad's decimal key type the decimal comma, as in the amount
// boxes: 18500.5 is 18.500,50, never ten times as much.
TEST_F(FastEntry, AmountsTypedWithADotAreTheirAmount) {
    TfiFastDil window(context);
    window.findChild<QLineEdit*>("edAFM")->setText("123456783");
    window.show();
    QApplication::setActiveWindow(&window);
    TypeCell(window, 0, 0, Keys("301"));
    TypeCell(window, 0, 1, Keys("18500.5"));
    TypeCell(window, 1, 0, Keys("302"));
    std::vector<Key> keypad = Keys("250");
    keypad.push_back(KeypadDecimal("."));
    keypad.push_back(Keys("7")[0]);
    TypeCell(window, 1, 1, keypad);
    TypeCell(window, 2, 0, Keys("303"));
    std::vector<Key> comma = Keys("12");
    comma.push_back(KeypadDecimal(","));
    for (const Key& k : Keys("5-")) comma.push_back(k);  // "-" after a digit is not typed
    TypeCell(window, 2, 1, comma);
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(Pairs(window.Rows()),
              (std::vector<P>{{"301", "18.500,50"}, {"302", "250,70"}, {"303", "12,50"}, {"", ""}}));
    EXPECT_TRUE(dialogs.TextsOf(DialogKind::Error).empty());
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(Stored("123456783").UsedCodes(),
              (std::vector<CodeEntry>{{301, 18500.5}, {302, DecodeReal48(EncodeReal48(250.7))}, {303, 12.5}}));
}

// A code typed a second time is refused and its row keeps its old code and
// its amount; what cannot be a code or an amount is refused where it is
// typed, in Greek and naming the code.
TEST_F(FastEntry, RefusedCellsKeepTheirRowsWhole) {
    TfiFastDil window(context);
    window.findChild<QLineEdit*>("edAFM")->setText("123456783");
    window.SetRows({{"301", "18.500,50"}, {"302", "100,00"}});
    window.show();
    QApplication::setActiveWindow(&window);
    TypeCell(window, 0, 0, Keys("302"));
    TypeCell(window, 0, 0, Keys("1001"));
    TypeCell(window, 1, 1, Keys("123456789012345"));
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(Pairs(window.Rows()), (std::vector<P>{{"301", "18.500,50"}, {"302", "100,00"}}));
    EXPECT_EQ(window.CodeList()->currentRow(), 1);  // a refused cell is where the user goes on
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Error),
              (std::vector<std::string>{DuplicateCodeMessage("302"), CodeNotValidMessage("1001", 1, 1000),
                                        AmountRangeMessage("Κωδ. 302")}));
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(Stored("123456783").UsedCodes(), (std::vector<CodeEntry>{{301, 18500.5}, {302, 100}}));

    // An amount left without a code is never dropped: the save and the
    // clearance say so and do nothing.
    dialogs.Clear();
    window.SetRows({{"301", "1.000,00"}, {"", "18.500,50"}});
    dialogs.answers = {true};
    EXPECT_FALSE(window.Save());
    EXPECT_FALSE(window.Compute());
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Error), std::vector<std::string>(2, AmountWithoutCodeMessage("18.500,50")));
    EXPECT_EQ(Stored("123456783").UsedCodes(), (std::vector<CodeEntry>{{301, 18500.5}, {302, 100}}));
    EXPECT_TRUE(tc.statements.opened.empty());
}

// The residence grid stores the codes its labels name: each box is the E1
// form's tick of the same residence and the same question.
TEST_F(FastEntry, TheResidenceGridStoresTheCodesItsLabelsName) {
    TfiFastDil window(context);
    QGridLayout* grid = nullptr;
    for (QGroupBox* g : window.findChildren<QGroupBox*>())
        if (g->title() == "Κωδικοί πίνακα ιδιοκατοίκησης") grid = qobject_cast<QGridLayout*>(g->layout());
    ASSERT_NE(grid, nullptr);
    const FormModel& form = E1FormModel(Edition2019());
    const int postal[3] = {208, 205, 206};  // the form's column of each residence, by its postal code
    const char* const captions[3][2] = {{"NAI", "Μίσθωση"}, {"Παραχ.", "Παραχ."}, {"", ""}};
    for (int r = 0; r < 3; ++r) {
        const QString name = qobject_cast<QLabel*>(grid->itemAtPosition(r + 1, 0)->widget())->text();
        const FormControl* column = form.Find(CodeBoxName(postal[r]));
        ASSERT_NE(column, nullptr);
        for (int c = 0; c < 3; ++c) {
            const QString head = qobject_cast<QLabel*>(grid->itemAtPosition(0, c + 1)->widget())->text();
            QLayoutItem* item = grid->itemAtPosition(r + 1, c + 1);
            if (r == 0 && c == 1) {  // the form asks no granted main residence apart
                EXPECT_EQ(item, nullptr);
                continue;
            }
            ASSERT_NE(item, nullptr) << name.toStdString() << " " << head.toStdString();
            const int code = CodeOfBoxName(item->widget()->objectName().toStdString());
            const FormControl* tick = form.Find(CodeBoxName(code, true));
            ASSERT_NE(tick, nullptr) << code;
            EXPECT_EQ(tick->page, 3) << code;
            EXPECT_GE(tick->rect.x, column->rect.x) << name.toStdString() << " " << head.toStdString();
            EXPECT_LT(tick->rect.x, column->rect.x + 170) << name.toStdString() << " " << head.toStdString();
            EXPECT_EQ(tick->caption, captions[c][r == 0 ? 0 : 1]) << code;
        }
    }
    // "2η Κατοικία / Παραχώρηση" is 204, which the E1 window ticks as the
    // first secondary residence's "Παραχ.".
    QCheckBox* granted = qobject_cast<QCheckBox*>(grid->itemAtPosition(2, 2)->widget());
    window.findChild<QLineEdit*>("edAFM")->setText("123456783");
    granted->click();
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(Stored("123456783").UsedCodes(), (std::vector<CodeEntry>{{204, 1}}));
}

// Typed codes are never thrown away by closing: "Έξοδος" and the close box
// ask first, as the E1 window does; a save that fails keeps the window.
TEST_F(FastEntry, ClosingWithTypedCodesAsksToSave) {
    struct Case {
        Answer answer;
        bool saveFails;
        bool closed;
    } cases[] = {{Answer::No, false, true},
                 {Answer::Yes, false, true},
                 {Answer::Yes, true, false},
                 {Answer::Cancel, false, false}};
    for (const Case& c : cases) {
        dialogs.Clear();
        fs::remove_all(folder / "Tables");
        if (c.saveFails) std::ofstream(folder / "Tables") << "a file, not a folder";
        TfiFastDil window(context);
        window.show();
        window.findChild<QLineEdit*>("edAFM")->setText("123456789");
        window.SetRows({{"301", "1000"}});
        window.TickBox(327)->click();
        ASSERT_TRUE(window.Modified());
        dialogs.choices = {c.answer};
        window.findChild<QPushButton*>("btClose")->click();
        EXPECT_EQ(dialogs.TextsOf(DialogKind::Question), std::vector<std::string>{kCloseQuestion});
        EXPECT_EQ(window.isVisible(), !c.closed);
        EXPECT_EQ(fs::exists(folder / "Tables" / "E1123456789.dta"), c.answer == Answer::Yes && !c.saveFails);
        if (!c.closed) {
            dialogs.answers = {false};
            window.close();  // the close box asks as well
            EXPECT_EQ(dialogs.TextsOf(DialogKind::Question).size(), 2u);
            EXPECT_FALSE(window.isVisible());
        }
        fs::remove_all(folder / "Tables");
    }
    // Nothing typed since opening: nothing to ask.
    dialogs.Clear();
    fs::create_directories(folder / "Tables");
    Store("123456789");
    TfiFastDil window(context);
    window.show();
    window.OpenDeclaration("123456789");
    EXPECT_FALSE(window.Modified());
    window.findChild<QPushButton*>("btClose")->click();
    EXPECT_TRUE(dialogs.TextsOf(DialogKind::Question).empty());
    EXPECT_FALSE(window.isVisible());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
