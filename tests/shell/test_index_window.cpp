// The declarations index window: sort, quick search and typing, keys,
// delete, unreadable files, and choosing a declaration.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <fstream>
#include <functional>
#include <set>
#include <utility>

#include "platform/scripted_dialogs.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/record_files.h"
#include "shell/index_window/tfi_entypa_list.h"
#include "support/file_permissions.h"
#include "support/test_context.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;
using namespace kestrana;

namespace {

// Greek letters as the keyboard delivers them (QTest knows only ASCII keys).
void Type(QWidget* w, const QString& text) {
    // Each character is sent as a key press with Key_unknown and the character as its text, so the
    // widget can only act on the text.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Four E1 declarations stored out of order. Two share the surname ΠΑΠΑΣ, and one is in small
// letters with an accent, to test case-blind sorting.
class IndexWindow : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(base);
        fs::create_directories(base / "Tables");
        Store("ΠΑΠΑΣ", "ΝΙΚΟΣ", "300000003");
        Store("αλεξίου", "ΑΝΝΑ", "100000001");
        Store("ΒΑΣΙΛΕΙΟΥ", "ΜΑΡΙΑ", "200000002");
        Store("ΠΑΠΑΣ", "ΓΙΑΝΝΗΣ", "400000004");
    }
    void TearDown() override { fs::remove_all(base); }

    void Store(const std::string& surname, const std::string& name, const std::string& afm) {
        E1Record r;
        r.SetText("edAFM", afm);
        r.SetText("edBigName", surname);
        r.SetText("edName", name);
        WriteE1File(r, base.string());
    }
    // Starts at 1 because row 0 of Grid is the header; RowCount counts it too.
    std::vector<std::string> Column(const TfiEntypaList& w, int c) {
        std::vector<std::string> out;
        for (size_t r = 1; r < w.Grid().size(); ++r) out.push_back(w.Grid()[r][c]);
        return out;
    }
    // SelectedRow indexes Grid directly, so the first declaration is row 1.
    std::string SelectedSurname(const TfiEntypaList& w) { return w.Grid()[w.SelectedRow()][0]; }

    // base is declared before tc so that it is already set when tc is built from it.
    fs::path base = test::TestFolder("kestrana_index_");
    TestContext tc{Edition2019(), base.string()};
    ScriptedDialogs& dialogs = tc.dialogs;
};

TEST_F(IndexWindow, SortsGreekTextIgnoringCaseAndByTaxNumber) {
    // An empty sort cell must not leave the rows after it unsorted.
    Store("", "", "500000005");
    Store("ΖΩΗ", "", "");  // Tables/E1.dta
    TfiEntypaList w(tc.context, nullptr);
    w.ShowIndex(DeclarationKind::E1);
    EXPECT_EQ(w.windowTitle(), QString("Κατάλογος Δηλώσεων"));
    // 7 is the header plus six declarations.
    EXPECT_EQ(w.RowCount(), 7);
    EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"", "αλεξίου", "ΒΑΣΙΛΕΙΟΥ", "ΖΩΗ", "ΠΑΠΑΣ", "ΠΑΠΑΣ"}));
    EXPECT_EQ(w.SelectedRow(), 1);
    w.SearchBox()->setText("x");
    // Choosing another sort clears the search. Afterwards column 2, the tax numbers, is in order
    // with the empty one first.
    w.ChooseSort(1);
    EXPECT_TRUE(w.SearchBox()->text().isEmpty());
    EXPECT_EQ(Column(w, 2),
              (std::vector<std::string>{"", "100000001", "200000002", "300000003", "400000004", "500000005"}));
    auto* view = w.GridView();
    // Column widths are fixed in pixels.
    EXPECT_EQ(view->columnWidth(0), 252);
    EXPECT_EQ(view->columnWidth(1), 221);
    EXPECT_EQ(view->columnWidth(2), 99);
}

TEST_F(IndexWindow, TypingInTheGridSearchesAsTheSortOrders) {
    TfiEntypaList w(tc.context, nullptr);
    w.ShowIndex(DeclarationKind::E1);
    w.show();
    // Typing into the grid goes to the search box and selects the first matching row.
    Type(w.GridView(), "ΠΑ");
    EXPECT_EQ(w.SearchBox()->text(), QString("ΠΑ"));
    EXPECT_EQ(SelectedSurname(w), "ΠΑΠΑΣ");
    // Backspace empties the whole search, not just its last letter.
    QTest::keyClick(w.GridView(), Qt::Key_Backspace);
    EXPECT_TRUE(w.SearchBox()->text().isEmpty());
    // Small letters and accents find what the sort put there.
    Type(w.GridView(), "πα");
    EXPECT_EQ(SelectedSurname(w), "ΠΑΠΑΣ");
    // Home also empties the search.
    QTest::keyClick(w.GridView(), Qt::Key_Home);
    EXPECT_TRUE(w.SearchBox()->text().isEmpty());
    w.SearchBox()->setText("ΑΛΕ");
    EXPECT_EQ(SelectedSurname(w), "αλεξίου");
    // No prefix: the first row that sorts after the text.
    w.SearchBox()->setText("Γ");
    EXPECT_EQ(SelectedSurname(w), "ΠΑΠΑΣ");
}

TEST_F(IndexWindow, EnterOpensEscCancels) {
    // Each key gets a fresh window. Return accepts it and Escape rejects it.
    for (auto [key, result] : {std::pair{Qt::Key_Return, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}}) {
        TfiEntypaList w(tc.context, nullptr);
        w.ShowIndex(DeclarationKind::E1);
        w.show();
        QTest::keyClick(w.GridView(), key);
        EXPECT_EQ(w.result(), result);
    }
    IndexDeclarationChooser chooser(tc.context);
    for (bool inSearchBox : {false, true}) {
        // The script runs when the chooser shows its window. "ΒΑ" selects ΒΑΣΙΛΕΙΟΥ, and Return
        // accepts from the grid and from the search box alike.
        dialogs.ExpectModal([inSearchBox](QDialog& d) {
            auto& w = static_cast<TfiEntypaList&>(d);
            w.SearchBox()->setText("ΒΑ");
            QTest::keyClick(inSearchBox ? static_cast<QWidget*>(w.SearchBox()) : w.GridView(), Qt::Key_Return);
        });
        EXPECT_EQ(chooser.Choose(DeclarationKind::E1, nullptr), (ChosenDeclaration{"200000002", "E1200000002.dta"}))
            << inSearchBox;
    }
    // A rejected window makes the chooser return no declaration.
    dialogs.ExpectModal(QDialog::Rejected);
    EXPECT_EQ(chooser.Choose(DeclarationKind::E1, nullptr), std::nullopt);
    // No E2 declaration stored.
    EXPECT_EQ(chooser.Choose(DeclarationKind::E2, nullptr), std::nullopt);
    // Only the E2 case showed a message: with nothing stored, a message appears instead of the
    // window.
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Message), std::vector<std::string>{"Δεν υπάρχει καταχωρημένη καμία δήλωση."});
}

// Every row names the file it was read from, whatever the sort did to the
// rows, even a copy whose name does not hold the tax number inside it.
TEST_F(IndexWindow, TheChosenRowNamesItsOwnFile) {
    // The copy holds tax number 100000001 under another name, so its row must name the copy's own
    // file.
    fs::copy_file(base / "Tables" / "E1100000001.dta", base / "Tables" / "E1999999999.dta");
    IndexDeclarationChooser chooser(tc.context);
    std::set<std::pair<std::string, std::string>> chosen;
    // Rows 1 to 5 are the five files. Five distinct pairs show that each row maps to its own file.
    for (int row = 1; row <= 5; ++row) {
        dialogs.ExpectModal([row](QDialog& d) {
            static_cast<TfiEntypaList&>(d).SelectRow(row);
            d.accept();
        });
        const auto c = chooser.Choose(DeclarationKind::E1, nullptr);
        ASSERT_TRUE(c) << row;
        chosen.emplace(c->taxNumber, c->file);
    }
    EXPECT_EQ(chosen, (std::set<std::pair<std::string, std::string>>{{"100000001", "E1100000001.dta"},
                                                                     {"100000001", "E1999999999.dta"},
                                                                     {"200000002", "E1200000002.dta"},
                                                                     {"300000003", "E1300000003.dta"},
                                                                     {"400000004", "E1400000004.dta"}}));
}

TEST_F(IndexWindow, DeleteFromTheE2IndexLeavesTheE1File) {
    E2Record e2;
    e2.SetText("edAFM", "200000002");
    e2.SetText("edBigName", "ΒΑΣΙΛΕΙΟΥ");
    WriteE2File(e2, base.string());
    TfiEntypaList w(tc.context, nullptr);
    w.ShowIndex(DeclarationKind::E2);
    w.show();
    // The header plus the one E2 declaration.
    ASSERT_EQ(w.RowCount(), 2);
    // Answers are used in order: the first delete is answered No and the second Yes.
    dialogs.answers = {false, true};
    w.DeleteSelected();
    // After No, the window stays open and the file stays on disk.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(fs::exists(base / "Tables" / "E2200000002.dta"));
    w.DeleteSelected();
    EXPECT_EQ(dialogs.TextsOf(DialogKind::Question).back(),
              "Προσοχή !!. Να γίνει η διαγραφή της Δήλωσης του ΒΑΣΙΛΕΙΟΥ με ΑΦΜ 200000002");
    // Both delete questions default to No.
    EXPECT_EQ(dialogs.QuestionDefaults(), std::vector<DefaultAnswer>(2, DefaultAnswer::No));
    EXPECT_FALSE(fs::exists(base / "Tables" / "E2200000002.dta"));
    EXPECT_TRUE(fs::exists(base / "Tables" / "E1200000002.dta"));
    // After deleting, the window's result is Rejected, so no declaration counts as chosen.
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(IndexWindow, UnreadableFilesAreNamedOnceAndTheRestListed) {
    // Five files too short to read, next to the four valid ones.
    for (const char* name : {"E1short2.dta", "E1c.dta", "E1short.dta", "E1a.dta", "E1b.dta"})
        std::ofstream(base / "Tables" / name) << "too short";
    TfiEntypaList w(tc.context, nullptr);
    w.ShowIndex(DeclarationKind::E1);
    // The header plus the four readable declarations; the unreadable files are left out.
    EXPECT_EQ(w.RowCount(), 5);
    const auto errors = dialogs.TextsOf(DialogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Named in order, whatever order the folder lists them in.
    EXPECT_NE(errors[0].find("\nE1a.dta\nE1b.dta\nE1c.dta\nE1short.dta\nE1short2.dta"), std::string::npos) << errors[0];
}

}  // namespace

namespace {

// A Tables that cannot be listed (a file, a link to nowhere, a folder without
// read permission) is named with the input/output message; no window, no
// "nothing stored" message, and the index works again once it is a folder.
TEST_F(IndexWindow, AnUnlistableTablesIsReportedAndTheProgramGoesOn) {
    const fs::path tables = base / "Tables";
    const fs::path kept = base / "kept";
    // The real Tables is moved aside so each breaking can put its own thing there. It is restored
    // at the end.
    fs::rename(tables, kept);
    const std::function<void()> breakings[] = {
        [&] { std::ofstream(tables) << "a file"; },
        [&] { fs::create_directory_symlink(base / "gone", tables); },
        [&] {
            fs::create_directory(tables);
            // A folder with no permissions at all, so it cannot be listed.
            fs::permissions(tables, fs::perms::none);
        },
    };
    for (const auto& breakIt : breakings) {
        breakIt();
        // Clears earlier dialogs so each breaking is checked on its own.
        dialogs.Clear();
        {
            FilePermissionsApply asUser;
            EXPECT_EQ(IndexDeclarationChooser(tc.context).Choose(DeclarationKind::E1, nullptr), std::nullopt);
        }
        const auto errors = dialogs.TextsOf(DialogKind::Error);
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 tests that the error starts with the message and the Tables path.
        EXPECT_EQ(errors[0].rfind("Σφάλμα εισόδου/εξόδου στο αρχείο " + tc.store.TablesDir() + ": ", 0), 0u)
            << errors[0];
        EXPECT_TRUE(dialogs.TextsOf(DialogKind::Message).empty());
        std::error_code ec;  // a link to nowhere has no permissions to give back
        fs::permissions(tables, fs::perms::owner_all, ec);
        // Removes the file, the link or the empty folder, so the next breaking can create Tables
        // again.
        fs::remove(tables);
    }
    fs::rename(kept, tables);
    TfiEntypaList w(tc.context, nullptr);
    w.ShowIndex(DeclarationKind::E1);
    // With the real folder back, the index lists the header plus four declarations again.
    EXPECT_EQ(w.RowCount(), 5);
}

}  // namespace
