// The main window driven offscreen: enable rules, commands run in the open
// declaration, find-code across pages, delete-all, start-up markers and the
// copy, tiles.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <fstream>
#include <map>

#include "controls/maker_logo.h"
#include "e1/window/tfi_e1.h"
#include "e2/window/tfi_e2.h"
#include "editions/edition.h"
#include "engine/engine_state.h"
#include "info/window/tfi_about.h"
#include "platform/app_context.h"
#include "platform/print_service.h"
#include "platform/scripted_dialogs.h"
#include "platform/update_service.h"
#include "records/deleted_declarations.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/record_files.h"
#include "shell/index_window/tfi_entypa_list.h"
#include "shell/tfi_main.h"
#include "shell/tfi_restore_deleted.h"
#include "support/program_windows.h"
#include "support/test_context.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;
using namespace kestrana;

namespace {

// Counts what the main window asks of the online update.
class CountingUpdate : public UpdateService {
public:
    // Records the manual flag of every check in call order. Returning keepRunning lets a test
    // decide whether the program goes on.
    bool CheckNewVersion(bool manual, QWidget*) override {
        checks.push_back(manual);
        return keepRunning;
    }
    void ShowNews(QWidget*) override { ++news; }
    std::vector<bool> checks;
    bool keepRunning = true;
    int news = 0;
};

// Counts the print requests of the declaration windows and keeps the tax
// number of each declaration handed over.
class CountingPrint : public PrintService {
public:
    // Keeping the kind and the tax number lets a test prove which window's record reached the
    // printer.
    void PrintDeclaration(const E1Record& record, QWidget*) override {
        declarations.push_back(DeclarationKind::E1);
        taxNumbers.push_back(record.TaxNumber());
    }
    void PrintDeclaration(const E2Record& record, QWidget*) override {
        declarations.push_back(DeclarationKind::E2);
        taxNumbers.push_back(record.TaxNumber());
    }
    // Only counted; what is passed in is ignored.
    void PrintCars(QWidget*, const std::function<std::optional<E1Record>()>&) override { ++cars; }
    void PrintStatement(const StatementPrintInput&, bool, QWidget*) override { ++statements; }
    std::vector<DeclarationKind> declarations;
    std::vector<std::string> taxNumbers;
    int cars = 0, statements = 0;
};

class MainWindow : public ::testing::Test {
protected:
    // Tables must exist before the window is built. The program-files variable points into the
    // test folder. The update and print doubles are placed in the context before TfiMain takes it.
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder / "Tables");
        qputenv("KESTRANA_PROGRAMFILESDIR", QByteArray::fromStdString((folder / "pf").string()));
        context.update = &update;
        context.printing = &printing;
        window = std::make_unique<TfiMain>(context);
        window->show();
    }
    // The window is destroyed before its folder is removed, so nothing it still holds open is
    // pulled away from under it.
    void TearDown() override {
        window.reset();
        fs::remove_all(folder);
    }
    // Action(name) is dereferenced directly, so every name passed in must exist.
    bool Enabled(const char* name) { return window->Action(name)->isEnabled(); }
    QWidget* Welcome() { return window->findChild<QWidget*>("MainPanel1"); }
    // The welcome panel counts as shown only while it is the current page of the window's stacked
    // widget.
    bool WelcomeShown() { return window->findChild<QStackedWidget*>()->currentWidget() == Welcome(); }
    // The find box is a toolbar widget, so whether it is shown depends on its toolbar action's
    // visibility. If the box is not in the toolbar at all, this reports false.
    bool FindBoxShown() {
        auto* bar = window->findChild<QToolBar*>("ToolBar1");
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == window->findChild<QLineEdit*>("edFind")) return a->isVisible();
        return false;
    }

    // Members are built in declaration order, so folder exists before tc takes its path and
    // context exists before services and window use it.
    fs::path folder = test::TestFolder("kestrana_main_");
    TestContext tc{Edition2019(), folder.string()};
    ScriptedDialogs& dialogs = tc.dialogs;
    AppContext& context = tc.context;
    test::ProgramServices services{context};
    CountingUpdate update;
    CountingPrint printing;
    std::unique_ptr<TfiMain> window;
};

// The two groups flip together: opening actions are on while no declaration is open, and working
// actions are on while one is.
TEST_F(MainWindow, EnableRulesFollowTheOpenDeclaration) {
    const char* opening[] = {"acE1", "acE2", "acFastEntry", "acLoadE1", "acLoadE2"};
    const char* working[] = {"acSave", "acSaveAs", "acPrint", "acEka"};
    for (const char* a : opening) EXPECT_TRUE(Enabled(a)) << a;
    for (const char* a : working) EXPECT_FALSE(Enabled(a)) << a;
    EXPECT_TRUE(WelcomeShown());
    EXPECT_FALSE(window->statusBar()->isVisible());
    EXPECT_FALSE(FindBoxShown());

    window->Action("acE1")->trigger();
    ASSERT_NE(window->ActiveDeclaration(), nullptr);
    for (const char* a : opening) EXPECT_FALSE(Enabled(a)) << a;
    for (const char* a : working) EXPECT_TRUE(Enabled(a)) << a;
    EXPECT_FALSE(WelcomeShown());
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_TRUE(FindBoxShown());
    EXPECT_TRUE(Enabled("acEmptyFiles"));
    EXPECT_TRUE(Enabled("acExit"));

    // One declaration window at a time.
    EXPECT_EQ(window->NewDeclaration(DeclarationKind::E1), nullptr);
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1);

    // Closing the window is enough: the rules follow without a poll.
    window->ActiveDeclaration()->parentWidget()->close();
    QApplication::processEvents();
    EXPECT_EQ(window->ActiveDeclaration(), nullptr);
    for (const char* a : opening) EXPECT_TRUE(Enabled(a)) << a;
    for (const char* a : working) EXPECT_FALSE(Enabled(a)) << a;
    EXPECT_TRUE(WelcomeShown());
    EXPECT_FALSE(window->statusBar()->isVisible());
    EXPECT_FALSE(FindBoxShown());
}

// Each main-window command acts on the open E1 window. Save writes E1<tax number>.dta and shows
// kSavedMessage. Save-as asks the overwrite question with No as the default, and the scripted true
// answers it.
TEST_F(MainWindow, CommandsRunInTheActiveWindow) {
    window->Action("acE1")->trigger();
    auto* e1Window = qobject_cast<TfiE1*>(window->ActiveDeclaration());
    ASSERT_NE(e1Window, nullptr);
    e1Window->Edit("edAFM")->setText("123456789");
    window->Action("acSave")->trigger();
    EXPECT_TRUE(fs::exists(folder / "Tables" / "E1123456789.dta"));
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Message), std::vector<std::string>{kSavedMessage});
    dialogs.answers = {true};
    window->Action("acSaveAs")->trigger();
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Question), std::vector<std::string>{kOverwriteQuestion});
    EXPECT_EQ(dialogs.QuestionDefaults(), std::vector<DefaultAnswer>{DefaultAnswer::No});
    window->Action("acPrint")->trigger();
    EXPECT_EQ(printing.declarations, std::vector<DeclarationKind>{DeclarationKind::E1});
    EXPECT_EQ(printing.taxNumbers, std::vector<std::string>{"123456789"}) << "the window's own declaration";
    // acEka opens a statement for the window's own tax number, here 123456789.
    window->Action("acEka")->trigger();
    ASSERT_EQ(tc.statements.opened.size(), 1u);
    EXPECT_EQ(tc.statements.opened[0].taxNumber, "123456789");
}

// The E2 window through the main window: the tile opens it, the file
// commands run its own, F8 and the find box leave it alone, and the E2
// index opens a stored declaration unchanged.
TEST_F(MainWindow, E2TileCommandsAndIndex) {
    // The resize lays out the tiles. Press and release on imgP2 at (20,20) then opens the E2
    // window, as a user's click would.
    window->resize(1200, 800);
    QApplication::processEvents();
    auto* picture = window->findChild<QLabel*>("imgP2");
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(20, 20));
    QApplication::processEvents();
    auto* e2Window = qobject_cast<TfiE2*>(window->ActiveDeclaration());
    ASSERT_NE(e2Window, nullptr);
    EXPECT_EQ(e2Window->objectName(), "fiE2");
    for (const char* a : {"acSave", "acSaveAs", "acPrint"}) EXPECT_TRUE(Enabled(a)) << a;
    // E2 has no statement command and no find box, and FindCode refuses to act on it.
    EXPECT_FALSE(Enabled("acEka"));
    EXPECT_FALSE(FindBoxShown());
    EXPECT_FALSE(window->FindCode("301"));

    e2Window->Edit("edAFM")->setText("200000002");
    e2Window->Edit("edBigName")->setText("ΚΩΝΣΤΑΝΤΙΝΟΥ");
    window->Action("acSave")->trigger();
    EXPECT_TRUE(fs::exists(folder / "Tables" / "E2200000002.dta"));
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Message), std::vector<std::string>{kSavedMessage});
    window->Action("acPrint")->trigger();
    EXPECT_EQ(printing.declarations, std::vector<DeclarationKind>{DeclarationKind::E2});
    e2Window->parentWidget()->close();
    QApplication::processEvents();
    ASSERT_EQ(window->ActiveDeclaration(), nullptr);

    // The accepted index returns its only row, the E2 just saved. It opens with the stored surname
    // and is not marked modified.
    dialogs.ExpectModal(QDialog::Accepted);  // the index, on its only line
    window->Action("acLoadE2")->trigger();
    e2Window = qobject_cast<TfiE2*>(window->ActiveDeclaration());
    ASSERT_NE(e2Window, nullptr);
    EXPECT_EQ(e2Window->Edit("edBigName")->text(), "ΚΩΝΣΤΑΝΤΙΝΟΥ");
    EXPECT_FALSE(e2Window->Modified());
}

// Find-code on the real E1 window: the page of the box is shown, the box
// scrolled into view and focused.
TEST_F(MainWindow, FindCodeSwitchesThePageAndFocusesTheField) {
    window->Action("acE1")->trigger();
    // Making the main window active lets QApplication::focusWidget report where the find moved
    // focus.
    QApplication::setActiveWindow(window.get());
    auto* e1Window = qobject_cast<TfiE1*>(window->ActiveDeclaration());
    ASSERT_NE(e1Window, nullptr);
    QTabWidget* pages = e1Window->Pages();
    ASSERT_EQ(pages->currentIndex(), 0);

    // Enter in the find box runs it.
    auto* find = window->findChild<QLineEdit*>("edFind");
    find->setText("401");
    // Pressing Return runs the find. Code 401 sits on page index 1, and the box text stays
    // unchanged.
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(find->text(), "401");  // Enter adds nothing
    EXPECT_EQ(QApplication::focusWidget(), e1Window->Control("edP401"));
    // Clicking into the box again: the next code replaces the last.
    QTest::mouseClick(find, Qt::LeftButton, {}, QPoint(find->width() - 4, find->height() / 2));
    QApplication::processEvents();
    QTest::keyClicks(find, "302");
    EXPECT_EQ(find->text(), "302");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e1Window->Control("edP302"));

    struct Case {
        const char* code;
        int page;
        const char* box;
    };
    // Each case gives a code, the zero-based page index expected to be current, and the control
    // expected to get focus. cbP327 is a check box, not a line edit.
    const Case cases[] = {{"327", 0, "cbP327"}, {"301", 0, "edP301"}, {"851", 2, "edP851"},
                          {"205", 2, "edP205"}, {"003", 3, "edP003"}, {"931", 4, "edP931"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(window->FindCode(c.code)) << c.code;
        EXPECT_EQ(pages->currentIndex(), c.page) << c.code;
        EXPECT_EQ(QApplication::focusWidget(), e1Window->Control(c.box)) << c.code;
        // PageScroll takes the page index plus one. The control's top-left corner, mapped into
        // that page's viewport, must lie inside the visible rect. Page index 4 is not checked.
        if (c.page < 4) {
            QWidget* box = e1Window->Control(c.box);
            const QRect shown = e1Window->PageScroll(c.page + 1)->viewport()->rect();
            const QPoint at = box->mapTo(e1Window->PageScroll(c.page + 1)->viewport(), QPoint(0, 0));
            EXPECT_TRUE(shown.contains(at)) << c.code;
        }
    }

    // Unknown codes, hidden boxes and texts that are not exactly a field's code change nothing.
    for (const char* code : {"999", "093", " 401", "", "40"}) {
        EXPECT_FALSE(window->FindCode(code)) << code;
        EXPECT_EQ(pages->currentIndex(), 4) << code;
    }
}

// The first No keeps everything. The second Yes removes only the two declaration files, moving
// them to the deleted list. Other files in Tables survive. Both questions default to No, and no
// message follows.
TEST_F(MainWindow, DeleteAllAsksAndKeepsOtherFiles) {
    E1Record e1;
    e1.SetText("edAFM", "123456789");
    WriteE1File(e1, folder.string());
    E2Record e2;
    e2.SetText("edAFM", "123456789");
    WriteE2File(e2, folder.string());
    for (const char* name : {"Doys.txt", "ΦΟΡΟΣ_E1_2018.xlsx"}) std::ofstream(folder / "Tables" / name) << "x";
    dialogs.answers = {false, true};
    window->Action("acEmptyFiles")->trigger();
    EXPECT_TRUE(fs::exists(folder / "Tables" / "E1123456789.dta"));
    window->Action("acEmptyFiles")->trigger();
    EXPECT_FALSE(fs::exists(folder / "Tables" / "E1123456789.dta"));
    EXPECT_FALSE(fs::exists(folder / "Tables" / "E2123456789.dta"));
    EXPECT_TRUE(fs::exists(folder / "Tables" / "Doys.txt"));
    EXPECT_TRUE(fs::exists(folder / "Tables" / "ΦΟΡΟΣ_E1_2018.xlsx"));
    EXPECT_EQ(ListDeleted((folder / "Tables").string()).size(), 2u) << "moved where they can be brought back";
    const std::string question =
        "Να γίνει διαγραφή όλων των αρχείων;  Προσοχή με την επιλογή αυτή διαγράφονται όλες οι δηλώσεις.";
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Question), (std::vector<std::string>{question, question}));
    EXPECT_EQ(dialogs.QuestionDefaults(), std::vector<DefaultAnswer>(2, DefaultAnswer::No)) << "Enter never deletes";
    EXPECT_TRUE(dialogs.TextsOf(DialogKind::Message).empty());
}

// What was deleted comes back by choice; a declaration saved again meanwhile
// is kept beside the one brought back.
TEST_F(MainWindow, DeletedDeclarationsComeBackWithoutReplacingAny) {
    // With nothing deleted, the command only shows kNoDeletedMessage.
    QAction* restore = window->Action("acRestoreDeleted");
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->text(), QString("Επαναφορά Διαγραμμένων Δηλώσεων"));
    restore->trigger();
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Message), std::vector<std::string>{kNoDeletedMessage});

    auto save = [&](const std::string& afm, const std::string& surname) {
        E1Record r;
        r.SetText("edAFM", afm);
        r.SetText("edBigName", surname);
        WriteE1File(r, folder.string());
    };
    save("123456783", "ΠΑΠΑΣ");
    save("200000002", "ΒΑΣΙΛΕΙΟΥ");
    // DeleteAll reports 2 moved. A declaration under one of those names is then saved again, so
    // the restore will meet a name collision.
    ASSERT_EQ(context.store.DeleteAll(), 2);
    save("123456783", "ΠΑΠΑΣ ΝΕΟΣ");  // saved again after the deletion
    dialogs.Clear();
    dialogs.ExpectModal(QDialog::Rejected);
    restore->trigger();
    // A rejected restore window brings nothing back.
    EXPECT_EQ(ListDeleted((folder / "Tables").string()).size(), 2u) << "cancelled: nothing back";

    std::vector<std::string> listed;
    dialogs.ExpectModal([&](QDialog& d) {
        auto& w = static_cast<TfiRestoreDeleted&>(d);
        // Column 2 of the restore grid holds the surname. All rows are selected and restored in
        // one click.
        for (int r = 0; r < w.Grid()->rowCount(); ++r) listed.push_back(w.Grid()->item(r, 2)->text().toStdString());
        w.Grid()->selectAll();
        w.findChild<QPushButton*>("btRestore")->click();
    });
    restore->trigger();
    EXPECT_EQ(listed, (std::vector<std::string>{"ΠΑΠΑΣ", "ΒΑΣΙΛΕΙΟΥ"}));
    EXPECT_TRUE(ListDeleted((folder / "Tables").string()).empty());
    E1Record r;
    // The copy saved after the deletion keeps the plain name. The restored copy comes back as
    // "E1123456783 (2).dta", and the message explains the rename.
    ASSERT_EQ(context.store.ReadEntry("E1123456783.dta", r), ReadResult::Read);
    EXPECT_EQ(r.GetText("edBigName"), "ΠΑΠΑΣ ΝΕΟΣ") << "never replaced";
    ASSERT_EQ(context.store.ReadEntry("E1123456783 (2).dta", r), ReadResult::Read);
    EXPECT_EQ(r.GetText("edBigName"), "ΠΑΠΑΣ");
    EXPECT_TRUE(fs::exists(folder / "Tables" / "E1200000002.dta"));
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Message),
              std::vector<std::string>{"Επανήλθαν 2 δηλώσεις στο ευρετήριο.\nΗ δήλωση ΠΑΠΑΣ με ΑΦΜ 123456783 "
                                       "επανήλθε ως E1123456783 (2).dta, γιατί υπάρχει ήδη δήλωση με το ίδιο όνομα "
                                       "αρχείου. Κρατήθηκαν και οι δύο."});
}

TEST_F(MainWindow, StartUpSetsCaptionTickAndCopiesOnce) {
    // An existing Autocheck19.ini means the start-up check is off, so the tick must start
    // unchecked.
    std::ofstream(folder / "Autocheck19.ini") << "Not OK\r\n";
    // What saves cut short by a crash left goes at start-up.
    fs::create_directories(folder / "WParams");
    const fs::path leftovers[] = {folder / "Tables" / ".kestrana-save-0123456789abcdef.tmp",
                                  folder / "WParams" / ".kestrana-save-fedcba9876543210.tmp",
                                  folder / ".kestrana-save-00000000000000aa.tmp"};
    for (const fs::path& f : leftovers) std::ofstream(f) << "half";
    // StartUp removes the temporary save files in Tables, in WParams and in the folder itself. It
    // sets the caption and leaves the first activation pending.
    window->StartUp();
    for (const fs::path& f : leftovers) EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_EQ(window->windowTitle(), QString("ΚΕΣΤΡΑΝΑ 2019 (ver 2.00)"));
    EXPECT_TRUE(window->FirstActivationPending());
    QAction* autoCheck = window->findChild<QAction*>("miAutoCheck");
    EXPECT_FALSE(autoCheck->isChecked());
    // The test folder is not a suite folder, so nothing is copied and only the marker is written.
    EXPECT_TRUE(fs::exists(folder / "DoneCopy.txt"));  // not in the suite folder: marker only
    window->AutomaticCheck();
    EXPECT_TRUE(update.checks.empty());  // no check while the marker exists

    // The tick drives the marker. Ticking deletes it and lets AutomaticCheck run a non-manual
    // check. Unticking writes it again. The menu's new-version command checks with manual set to
    // true.
    autoCheck->trigger();  // ticks it
    EXPECT_TRUE(autoCheck->isChecked());
    EXPECT_FALSE(fs::exists(folder / "Autocheck19.ini"));
    window->AutomaticCheck();
    EXPECT_EQ(update.checks, std::vector<bool>{false});
    autoCheck->trigger();
    EXPECT_FALSE(autoCheck->isChecked());
    EXPECT_TRUE(fs::exists(folder / "Autocheck19.ini"));

    window->findChild<QAction*>("miNewVersion")->trigger();
    EXPECT_EQ(update.checks, (std::vector<bool>{false, true}));
}

TEST_F(MainWindow, EmptyIndexSaysSoAndOpensNothing) {
    // Both empty indexes show the same message, no declaration opens and no modal is left pending.
    window->Action("acLoadE1")->trigger();
    window->Action("acLoadE2")->trigger();
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Message),
              (std::vector<std::string>{"Δεν υπάρχει καταχωρημένη καμία δήλωση.",
                                        "Δεν υπάρχει καταχωρημένη καμία δήλωση."}));
    EXPECT_EQ(window->ActiveDeclaration(), nullptr);
    EXPECT_EQ(dialogs.PendingModals(), 0u);
}

// Open and delete reach the file the row was read from, whatever tax number
// its record holds; such a row is marked, and a file that cannot be read
// leaves no empty window behind.
TEST_F(MainWindow, TheIndexActsOnTheRowsOwnFile) {
    // Raw record bytes go under any chosen file name, so a file's name and the tax number in its
    // record can disagree.
    auto store = [&](const std::string& file, const std::string& afm, const std::string& surname) {
        E1Record r;
        r.SetText("edAFM", afm);
        r.SetText("edBigName", surname);
        const auto& b = r.Bytes();
        std::ofstream(folder / "Tables" / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    };
    store("E1094019245.dta", "123456783", "ΑΒΡΑΜΙΔΟΥ");  // renamed by hand
    store("E1123456783.dta", "123456783", "ΖΑΦΕΙΡΙΟΥ");  // another taxpayer's
    store("backupE1.txt", "200000002", "ΚΩΣΤΑΣ; ΚΑΙ ΣΙΑ");
    // Opening the first row (sorted by surname) opens its own file.
    auto pick = [&](const char* surname, int* row = nullptr) {
        return [surname, row](QDialog& d) {
            auto& index = static_cast<TfiEntypaList&>(d);
            for (int r = 1; r < index.RowCount(); ++r)
                if (index.Grid()[r][0] == surname) index.SelectRow(r);
            if (row) *row = index.SelectedRow();
            index.accept();
        };
    };
    for (const char* surname : {"ΑΒΡΑΜΙΔΟΥ", "ΚΩΣΤΑΣ; ΚΑΙ ΣΙΑ"}) {
        dialogs.ExpectModal(pick(surname));
        window->Action("acLoadE1")->trigger();
        auto* e1Window = qobject_cast<TfiE1*>(window->ActiveDeclaration());
        ASSERT_NE(e1Window, nullptr) << surname;
        EXPECT_EQ(e1Window->Edit("edBigName")->text(), QString::fromStdString(surname));
        e1Window->parentWidget()->close();
        QApplication::processEvents();
        ASSERT_EQ(window->ActiveDeclaration(), nullptr);
    }
    // The renamed row is marked; deleting it moves its own file, not the other taxpayer's.
    {
        // Grid row 1 holds ΑΒΡΑΜΙΔΟΥ, while model row 0 shows its tax number. That puts a header
        // in Grid()[0] but not in the view's model.
        TfiEntypaList index(tc.context, nullptr);
        index.ShowIndex(DeclarationKind::E1);
        ASSERT_EQ(index.Grid()[1][0], "ΑΒΡΑΜΙΔΟΥ");
        index.SelectRow(1);
        const QModelIndex afm = index.GridView()->model()->index(0, 2);
        // The mismatched file shows its tax number followed by " *" and has a tooltip. The
        // matching row at model row 1 has no tooltip.
        EXPECT_EQ(afm.data().toString(), QString("123456783 *"));
        EXPECT_FALSE(afm.data(Qt::ToolTipRole).toString().isEmpty());
        EXPECT_FALSE(index.GridView()->model()->index(1, 2).data(Qt::ToolTipRole).isValid());
        dialogs.answers = {true};
        // The Yes answer moves E1094019245.dta, the row's own file, and leaves the other
        // taxpayer's E1123456783.dta in place.
        index.DeleteSelected();
    }
    EXPECT_FALSE(fs::exists(folder / "Tables" / "E1094019245.dta"));
    EXPECT_TRUE(fs::exists(folder / "Tables" / "E1123456783.dta"));
    // A file that vanished between the choice and the opening.
    dialogs.Clear();
    // The file is removed after the row is chosen but before it opens. The result is one error, no
    // declaration and no empty sub-window.
    dialogs.ExpectModal([&](QDialog& d) {
        static_cast<TfiEntypaList&>(d).SelectRow(1);
        fs::remove(folder / "Tables" / static_cast<TfiEntypaList&>(d).SelectedFile());
        d.accept();
    });
    window->Action("acLoadE1")->trigger();
    EXPECT_EQ(window->ActiveDeclaration(), nullptr);
    EXPECT_EQ(window->findChild<QMdiArea*>()->subWindowList().size(), 0);
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Error).size(), 1u);
}

TEST_F(MainWindow, TilePressLooksPressedAndReleaseRunsTheCommand) {
    // Pressing shifts the tile frame by (4,4) and swaps its background role. Releasing restores
    // both, and the E1 window opens once events run.
    window->resize(1200, 800);
    QApplication::processEvents();
    auto* frame = window->findChild<QWidget*>("P1F");
    auto* picture = window->findChild<QLabel*>("imgP1");
    const QPoint at = frame->pos();
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(frame->pos(), at + QPoint(4, 4));
    EXPECT_EQ(frame->backgroundRole(), QPalette::ToolTipBase);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(frame->pos(), at);
    EXPECT_EQ(frame->backgroundRole(), QPalette::Highlight);
    QApplication::processEvents();
    ASSERT_NE(window->ActiveDeclaration(), nullptr);
    EXPECT_EQ(window->ActiveDeclaration()->objectName(), "fiE1");
}

TEST_F(MainWindow, MenusInOrder) {
    QStringList menus;
    // Menu captions are compared in bar order. The fourth menu's separators are written as "—" so
    // their places are checked too.
    for (QAction* a : window->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"Αρχείο", "Φυσικά Πρόσωπα", "Ακίνητα", "Βοηθητικά"}));
    QStringList tools;
    for (QAction* a : window->menuBar()->actions()[3]->menu()->actions()) tools << (a->isSeparator() ? "—" : a->text());
    EXPECT_EQ(tools, (QStringList{"Διαγραφή Αρχείων", "Επαναφορά Διαγραμμένων Δηλώσεων", "—", "Φυλλάδιο οδηγιών", "—",
                                  "Πληροφορίες για το \"ΚΕΣΤΡΑΝΑ 2019\"", "—", "Έλεγχος Νέας Έκδοσης",
                                  "Αυτόματος έλεγχος νέων εκδόσεων κατα την εκκίνηση"}));
    EXPECT_EQ(window->Action("acSave")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(window->Action("acEka")->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(window->Action("acExit")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
}

TEST_F(MainWindow, LeafletIsTheUsersOwnCopyElseTheShippedOneElseAMessage) {
    // The lookup order is the user's copy in the program folder, then the shipped copy, then a
    // not-found message.
    QAction* leaflet = window->findChild<QAction*>("miLeaflet");
    ASSERT_NE(leaflet, nullptr);
    const fs::path shipped = folder / "share";
    context.shippedDir = shipped.string();

    leaflet->trigger();  // nowhere
    EXPECT_EQ(dialogs.shown,
              (std::vector<ShownDialog>{{DialogKind::Message, "Δεν βρέθηκε το φυλλάδιο οδηγιών filadio2019.pdf."}}));

    fs::create_directories(shipped);
    std::ofstream(shipped / "filadio2019.pdf") << "%PDF";
    dialogs.Clear();
    leaflet->trigger();
    EXPECT_EQ(dialogs.shown,
              (std::vector<ShownDialog>{{DialogKind::OpenDocument, (shipped / "filadio2019.pdf").string()}}));

    // No viewer for it: the message says where the guide is.
    dialogs.Clear();
    // If no viewer opens the shipped copy, the message gives the full path of the guide.
    dialogs.openDocumentResult = false;
    leaflet->trigger();
    EXPECT_EQ(dialogs.shown.back(), (ShownDialog{DialogKind::Message,
                                                 "Δεν βρέθηκε πρόγραμμα για την προβολή αρχείων PDF.\r\n Το φυλλάδιο "
                                                 "οδηγιών βρίσκεται στο αρχείο " +
                                                     (shipped / "filadio2019.pdf").string()}));

    dialogs.Clear();
    dialogs.openDocumentResult = true;
    // The user's copy is found even with a name in capitals, and it is opened ahead of the shipped
    // one.
    std::ofstream(folder / "FILADIO2019.PDF") << "%PDF";
    leaflet->trigger();
    EXPECT_EQ(dialogs.TextsOf(DialogKind::OpenDocument),
              std::vector<std::string>{(folder / "FILADIO2019.PDF").string()});
}

// One action per key, in both editions: two actions on one key make an
// ambiguous shortcut, and then neither runs.
TEST(MainWindowKeys, NoTwoActionsShareAShortcut) {
    // Each edition gets its own folder by year. The open E1 adds the declaration's actions. Each
    // key text maps to the first action that claimed it, so a failed emplace reveals a second
    // owner.
    for (const Edition* edition : {&Edition2019(), &Edition2018()}) {
        const fs::path folder = fs::temp_directory_path() / ("kestrana_keys_" + std::to_string(edition->year));
        TestContext tc(*edition, folder.string());
        test::ProgramServices services(tc.context);
        TfiMain window(tc.context);
        window.Action("acE1")->trigger();  // the declaration's own actions count too
        std::map<QString, QString> owner;
        for (QAction* a : window.findChildren<QAction*>()) {
            for (const QKeySequence& key : a->shortcuts()) {
                const QString name = key.toString();
                auto [it, fresh] = owner.emplace(name, a->objectName());
                EXPECT_TRUE(fresh) << edition->year << ": " << name.toStdString() << " on " << it->second.toStdString()
                                   << " and " << a->objectName().toStdString();
            }
        }
        EXPECT_TRUE(owner.count("F2") && owner.count("F8") && owner.count("Alt+X"));
        // The menu still shows the key beside the caption.
        EXPECT_TRUE(window.findChild<QAction*>("miExit")->text().endsWith("\tAlt+X"));
        // The declaration is closed before its folder is removed.
        window.ActiveDeclaration()->parentWidget()->close();
        fs::remove_all(folder);
    }
}

// Closing the declaration clears the find box, and a newly opened declaration starts with it still
// empty.
TEST_F(MainWindow, TheFindBoxEmptiesWhenTheDeclarationCloses) {
    window->Action("acE1")->trigger();
    auto* find = window->findChild<QLineEdit*>("edFind");
    find->setText("301");
    QTest::keyClick(find, Qt::Key_Return);
    window->ActiveDeclaration()->parentWidget()->close();
    QApplication::processEvents();
    EXPECT_EQ(find->text(), "");
    window->Action("acE1")->trigger();
    EXPECT_EQ(find->text(), "");
}

TEST_F(MainWindow, ExitClosesTheOpenDeclarationFirst) {
    window->Action("acE1")->trigger();
    auto* e1Window = qobject_cast<TfiE1*>(window->ActiveDeclaration());
    ASSERT_NE(e1Window, nullptr);
    e1Window->Edit("edAFM")->setText("123456789");
    ASSERT_TRUE(e1Window->Modified());
    // The declaration asks to be saved and the save fails (Tables is a
    // file): it keeps itself open, and so does the program.
    fs::remove_all(folder / "Tables");
    std::ofstream(folder / "Tables") << "x";
    dialogs.answers = {true};
    window->Action("acExit")->trigger();
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Question), std::vector<std::string>{kCloseQuestion});
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(window->ActiveDeclaration(), nullptr);
    dialogs.answers = {false};
    window->Action("acExit")->trigger();
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Question).size(), 2u);
    EXPECT_FALSE(window->isVisible());
}

// Each About box must show its own edition's caption and version, and the contact label must not
// hold "0000000".
TEST_F(MainWindow, AboutShowsTheEditionAndClosesOnItsButton) {
    struct Case {
        const Edition& edition;
        const char* caption;
        const char* version;
    };
    const Case cases[] = {
        {Edition2019(), "Πληροφορίες για το \" Κεστράνα 2019\"", "ΚΕΣΤΡΑΝΑ 2019 (ver 2.00)"},
        {Edition2018(), "Πληροφορίες για το \" Κεστράνα 2018\"", "ΚΕΣΤΡΑΝΑ 2018 (ver 6.00)"},
    };
    for (const Case& c : cases) {
        TfiAbout about(c.edition, dialogs);
        EXPECT_EQ(about.windowTitle(), QString(c.caption));
        EXPECT_EQ(about.findChild<QLabel*>("lbVersion")->text(), QString(c.version));
        EXPECT_EQ(about.findChild<QLabel*>("lbContact")->text().indexOf("0000000"), -1) << "no placeholder phone";
    }
    // From the menu: modal, the logo opens the maker's site, "Κλείσιμο" closes.
    dialogs.ExpectModal([](QDialog& d) {
        QTest::mouseClick(d.findChild<QLabel*>("imLogo1"), Qt::LeftButton);
        auto* close = d.findChild<QPushButton*>("btClose");
        ASSERT_EQ(close->text(), QString("Κλείσιμο"));
        close->click();
        EXPECT_FALSE(d.isVisible());
    });
    window->findChild<QAction*>("miAbout")->trigger();
    EXPECT_EQ(dialogs.PendingModals(), 0u);
    EXPECT_EQ(dialogs.TextsOf(DialogKind::OpenDocument), std::vector<std::string>{kMakerSite});
}

}  // namespace

int main(int argc, char** argv) {
    // The QApplication must exist before any test builds a widget.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
