// The clearance statement window drawn offscreen: row-25 caption and frame
// colours, receipts line, nothing declared, views, code list, Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <vector>

#include "editions/edition.h"
#include "engine/engine_state.h"
#include "platform/app_context.h"
#include "platform/print_service.h"
#include "platform/scripted_dialogs.h"
#include "records/declarations_store.h"
#include "statement/window/tfi_eka.h"

using namespace kestrana;

namespace {

QColor PixelAt(QTableWidget* grid, int row, int column, int dx) {
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    return image.pixelColor(cell.left() + dx, cell.center().y());
}

// Results set by hand, completed as the engine's last step completes them.
EngineState& Completed(EngineState& state) {
    // Fills in the figures derived from the hand-set results, changing `state` in place. It
    // returns the same object so that it can be called inside `Window`'s member initialiser before
    // the window reads it.
    ComputeStatementFigures(state);
    return state;
}

// Members are built in declaration order, so `dialogs` and `store` exist before `context` takes
// references to them, and `context` exists before `eka` is built on it.
struct Window {
    explicit Window(EngineState& state, const Edition& edition = Edition2019())
        : context{edition, dialogs, dialogs, store}, eka(context, Completed(state)) {
        // Showing the window and running the event loop once lays out the grid, so the pixel
        // grabs, row heights and `isVisible` checks below see it as drawn.
        eka.show();
        QApplication::processEvents();
    }
    // The cell must already hold an item; the tests only read cells the window fills, blank ones
    // included.
    QString Text(int row, int column) { return eka.StatementGrid()->item(row, column)->text(); }
    ScriptedDialogs dialogs;
    DeclarationsStore store;
    AppContext context;
    TfiEka eka;
};

// Counts the statement prints asked of the printing service.
class CountingPrint : public PrintService {
public:
    void PrintDeclaration(const E1Record&, QWidget*) override {}
    void PrintDeclaration(const E2Record&, QWidget*) override {}
    void PrintCars(QWidget*, const std::function<std::optional<E1Record>()>&) override {}
    // A PDF adds 10 and a paper print adds 1, so one number tells both kinds apart. For example,
    // 10 means exactly one PDF and no paper print.
    void PrintStatement(const StatementPrintInput& input, bool pdf, QWidget*) override {
        printed += pdf ? 10 : 1;
        last = input;
    }
    int printed = 0;
    StatementPrintInput last;
};

// A credit of 500 for the taxpayer shows as -500,00 in a green frame, and a gross tax of 300 for
// the spouse shows as 300,00 in a red frame. In the main view, row 25 is 36 high, row 20 is
// hidden, and the receipts field stays hidden while there is no shortfall.
TEST(StatementWindow, RefundAndPaymentCaptionAndFrames) {
    EngineState state;
    state.MainTaxCredit[T] = 500;  // taxpayer gets money back
    state.MainTaxGross[S] = 300;   // spouse pays
    Window w(state);
    EXPECT_EQ(w.eka.windowTitle(), QString("Εκκαθαριστικό Σημείωμα Φόρου Εισοδήματος"));
    EXPECT_EQ(w.eka.size(), QSize(918, 716));
    EXPECT_EQ(w.Text(25, 0), QString(" ΤΕΛΙΚΗ ΕΠΙΣΤΡΟΦΗ (Υ) / ΠΛΗΡΩΜΗ (Σ) "));
    EXPECT_EQ(w.Text(25, 1), QString("-500,00"));
    EXPECT_EQ(w.Text(25, 2), QString("300,00"));
    QTableWidget* grid = w.eka.StatementGrid();
    // A `dx` of 2 samples just inside the cell's left edge, where the frame is drawn.
    EXPECT_EQ(PixelAt(grid, 25, 1, 2), QColor(0, 128, 0));
    EXPECT_EQ(PixelAt(grid, 25, 2, 2), QColor(255, 0, 0));
    EXPECT_EQ(PixelAt(grid, 19, 1, 2), QColor(0, 128, 0));
    EXPECT_EQ(grid->rowHeight(25), 36);
    EXPECT_TRUE(grid->isRowHidden(20));
    EXPECT_FALSE(w.eka.findChild<QLineEdit*>("edApodeixeis")->isVisible());
}

// With every final amount zero, the row-25 caption and amount are empty, yet both frames are still
// red.
TEST(StatementWindow, BothFinalAmountsZeroGiveEmptyCaptionAndRedFrames) {
    EngineState state;
    state.Married = true;  // declared, but nothing to pay
    Window w(state);
    EXPECT_EQ(w.Text(25, 0), QString());
    EXPECT_EQ(w.Text(25, 1), QString());
    EXPECT_EQ(PixelAt(w.eka.StatementGrid(), 25, 1, 2), QColor(255, 0, 0));
    EXPECT_EQ(PixelAt(w.eka.StatementGrid(), 25, 2, 2), QColor(255, 0, 0));
}

// A receipts difference of -220 shows as a required 220,00 in row 9 and leaves row 10 empty. It
// also reveals the receipts label and field, which hold the amount checked below.
TEST(StatementWindow, ReceiptsShortfallShowsTheRequiredAmount) {
    EngineState state;
    state.ReceiptsDifference[T] = -220;
    state.ReceiptsDeclared = 5000;
    Window w(state);
    EXPECT_EQ(w.Text(9, 1), QString("220,00"));
    EXPECT_EQ(w.Text(10, 1), QString());
    auto* amount = w.eka.findChild<QLineEdit*>("edApodeixeis");
    EXPECT_TRUE(amount->isVisible());
    EXPECT_TRUE(w.eka.findChild<QLabel*>("lbApodeixeis")->isVisible());
    EXPECT_EQ(amount->text(), QString("6.000,00"));
    // It stays while the views change.
    w.eka.findChild<QPushButton*>("bt5")->click();
    // `bt5` opens a breakdown and `btDisplayTheEKA` returns to the main statement.
    w.eka.findChild<QPushButton*>("btDisplayTheEKA")->click();
    EXPECT_TRUE(amount->isVisible());
}

// With nothing declared, every amount in rows 1 to 25 is blank, even the gross tax set here. The
// row-1 caption remains, and only the printing buttons stay enabled.
TEST(StatementWindow, NothingDeclaredBlanksAndDisablesTheBreakdowns) {
    EngineState state;
    state.NothingDeclared = true;
    state.MainTaxGross[T] = 100;  // ignored
    Window w(state);
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(w.Text(r, 1), QString()) << r;
        EXPECT_EQ(w.Text(r, 2), QString()) << r;
    }
    EXPECT_EQ(w.Text(1, 0), QString("ΔΗΛΩΘΕΝ ΕΙΣΟΔΗΜΑ"));
    EXPECT_EQ(w.Text(25, 0), QString());
    for (const char* name : {"bt1", "bt3", "bt4", "bt5", "bt6", "bt7"})
        EXPECT_FALSE(w.eka.findChild<QPushButton*>(name)->isEnabled()) << name;
    EXPECT_TRUE(w.eka.findChild<QPushButton*>("bt10")->isEnabled());
    EXPECT_TRUE(w.eka.findChild<QPushButton*>("btPDF")->isEnabled());
}

// `bt5` opens the withholdings breakdown, which shows the back label. In that view row 25 shrinks
// to 18, against 36 in the main view.
TEST(StatementWindow, BreakdownAndBackRebuildTheMainStatement) {
    EngineState state;
    state.SalaryTaxWithheld[T] = 3000;
    state.MainTaxGross[T] = 100;
    Window w(state);
    QLabel* back = w.eka.findChild<QLabel*>("imBack");
    EXPECT_FALSE(back->isVisible());
    w.eka.findChild<QPushButton*>("bt5")->click();
    EXPECT_EQ(w.eka.CurrentView(), EkaView::Withholdings);
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(w.Text(1, 0), QString("ΠΑΡΑΚΡΑΤΗΣΗ ΜΙΣΘΩΤΩΝ"));
    EXPECT_EQ(w.Text(1, 1), QString("3.000,00"));
    EXPECT_EQ(w.eka.StatementGrid()->rowHeight(25), 18);
    EXPECT_TRUE(w.eka.StatementGrid()->isRowHidden(20));

    // The engine's figures change after the window is built. The window must read them again on
    // the way back, or row 14 would still show 100,00.
    state.MainTaxGross[T] = 250;  // not cached: the main view reads the engine again
    Completed(state);
    // The back label answers a mouse release inside it, not a button click.
    QTest::mouseRelease(back, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(w.eka.CurrentView(), EkaView::Main);
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(w.Text(14, 1), QString("250,00"));
}

// Taxpayer codes fill columns 0 and 1 and spouse codes fill columns 2 and 3. The rows are one
// heading row plus the longer of the two lists: 1 + max(3, 1) = 4. Row 2 has no spouse item, since
// the spouse has one code.
TEST(StatementWindow, CodeListAndHeader) {
    EngineState state;
    Window w(state);
    StatementHeader header;
    header.taxNumber = "123456789";
    header.names = "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ";
    header.address = "ΟΔΟΣ 1";
    header.taxOffice = "Α' ΑΘΗΝΩΝ";
    header.spouseTaxNumber = "987654321";
    header.spouseNames = "Χ Υ";
    header.taxpayerCodes = {{"301", "20.000,00"}, {"327", "ΝΑΙ"}, {"049", "2.500,00"}};
    header.spouseCodes = {{"302", "1.000,00"}};
    w.eka.SetHeader(header);
    QTableWidget* codes = w.eka.CodeGrid();
    EXPECT_EQ(codes->rowCount(), 4);
    EXPECT_EQ(codes->item(0, 0)->text(), QString("Κωδ."));
    EXPECT_EQ(codes->item(0, 1)->text(), QString("Ποσό"));
    EXPECT_EQ(codes->item(3, 1)->text(), QString("2.500,00"));
    EXPECT_EQ(codes->item(1, 2)->text(), QString("302"));
    EXPECT_EQ(codes->item(2, 2), nullptr);
    EXPECT_EQ(w.eka.findChild<QLabel*>("lbAFM")->text(), QString("123456789"));
    EXPECT_EQ(w.eka.findChild<QLabel*>("lbDoy")->text(), QString("Α' ΑΘΗΝΩΝ"));
    EXPECT_FALSE(w.eka.findChild<QLabel*>("lbDoy")->isVisible());

    // The largest amount a declaration holds is seen whole in its cell, set
    // smaller than a short one, not cut to its last digits.
    header.spouseCodes = {{"302", "8.589.934.592,00"}, {"304", "1.000,00"}};
    w.eka.SetHeader(header);
    w.eka.show();
    // Counts the pixel rows of a spouse amount cell that hold any pixel with a grey below 200,
    // which gives the height of its text in pixels.
    auto inkRows = [codes](int row) {
        const QImage cell = codes->viewport()->grab(codes->visualItemRect(codes->item(row, 3))).toImage();
        int rows = 0;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                if (qGray(cell.pixel(x, y)) < 200) {
                    ++rows;
                    break;
                }
        return rows;
    };
    EXPECT_GT(inkRows(2), 0);
    // Row 1 holds the long amount and row 2 the short one. Fewer inked rows in row 1 mean its text
    // is drawn in a smaller font.
    EXPECT_LT(inkRows(1), inkRows(2));
}

TEST(StatementWindow, PrintWithoutHandlerSaysSoAndEscCloses) {
    EngineState state;
    state.MainTaxGross[T] = 321;
    Window w(state);
    // With no printing service in the context, printing only shows one message.
    w.eka.findChild<QPushButton*>("bt10")->click();
    EXPECT_EQ(w.dialogs.TextsOf(DialogKind::Message).size(), 1u);
    CountingPrint printing;
    // The service is set only after the window exists. The count below therefore depends on the
    // window taking it from the context when the button is pressed.
    w.context.printing = &printing;
    StatementHeader header;
    header.taxNumber = "123456783";
    header.carNumbers = {"ΙΖΑ1234", "", "", ""};
    w.eka.SetHeader(header);
    w.eka.findChild<QPushButton*>("btPDF")->click();
    // 10 means one PDF print and no paper print.
    EXPECT_EQ(printing.printed, 10);
    // The print gets the window's own results and heading, as data.
    EXPECT_EQ(printing.last.header.taxNumber, "123456783");
    EXPECT_EQ(printing.last.header.carNumbers[0], "ΙΖΑ1234");
    // 321 is the gross tax set above, carried into the final amount by `ComputeStatementFigures`.
    EXPECT_EQ(printing.last.results.FinalAmount[T], 321);
    QTest::keyClick(w.eka.findChild<QPushButton*>("bt3"), Qt::Key_Escape);
    EXPECT_FALSE(w.eka.isVisible());
    EXPECT_EQ(w.eka.result(), QDialog::Rejected);
}

// Dark pixels of a cell: more for bold text, none for an empty cell.
int InkIn(QTableWidget* grid, int row, int column) {
    const QImage image = grid->viewport()->grab().toImage();
    // Shrinking the cell by one pixel on each side leaves out the grid lines, so only text counts
    // as ink.
    const QRect cell = grid->visualRect(grid->model()->index(row, column)).adjusted(1, 1, -1, -1);
    int n = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 100) ++n;
    return n;
}

// The row-0 heading of the main view must carry over 20% more ink than the plain breakdown
// heading. For example, a breakdown count of 100 needs a main count above 120.
TEST(StatementWindow, HeadingsBoldOnlyInTheMainStatement) {
    EngineState state;
    state.MainTaxGross[T] = 100;
    Window w(state);
    QTableWidget* grid = w.eka.StatementGrid();
    const int mainInk = InkIn(grid, 0, 1);
    w.eka.findChild<QPushButton*>("bt4")->click();
    const int breakdownInk = InkIn(grid, 0, 1);
    EXPECT_EQ(w.Text(0, 1), QString("ΤΟΥ ΥΠΟΧΡΕΟΥ"));
    EXPECT_GT(breakdownInk, 0);
    EXPECT_GT(mainInk, breakdownInk + breakdownInk / 5);
}

// Row 20 is hidden; its line still separates the partial amount from the
// contributions, on the top edge of row 21.
TEST(StatementWindow, LineOfTheHiddenRowFallsOnRow21) {
    EngineState state;
    Window w(state);
    QTableWidget* grid = w.eka.StatementGrid();
    // Samples the top pixel row of column 0, 10 pixels in from the left, where a separating line
    // would fall.
    const auto topEdge = [grid](int row) {
        const QImage image = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        return image.pixelColor(cell.left() + 10, cell.top());
    };
    EXPECT_EQ(topEdge(21), QColor(Qt::black));
    EXPECT_EQ(topEdge(8), QColor(Qt::black));
    // Row 22 has no separating line above it, so its top edge is not black.
    EXPECT_NE(topEdge(22), QColor(Qt::black));
    w.eka.findChild<QPushButton*>("bt1")->click();
    // In breakdown 1 the same edge carries no line.
    EXPECT_NE(topEdge(21), QColor(Qt::black));  // lines belong to the main statement
}

// Every caption of every view, in the grid's own font, fits column 0 with
// its margin of 5, so none starts left of the cell.
TEST(StatementWindow, CaptionsFitTheirColumn) {
    // The credit and payment pair makes row 25 show its longest caption, so that caption is
    // measured at its widest.
    EngineState state;
    state.MainTaxCredit[T] = 500;
    state.MainTaxGross[S] = 300;  // the longest row-25 caption
    for (const Edition* edition : {&Edition2019(), &Edition2018()}) {
        Window w(state, *edition);
        QTableWidget* grid = w.eka.StatementGrid();
        // The main view comes from `Cells()`, and each breakdown is built straight from the state
        // without clicking, so every caption is measured under both editions.
        std::vector<StatementView> views = {w.eka.Cells()};
        for (EkaView v : kBreakdownViews) views.push_back(BuildBreakdownView(v, state, *edition));
        for (const StatementView& view : views)
            for (int r = 1; r <= 25; ++r) {
                QFont f = grid->font();
                f.setBold(view.rows[r].style[0].bold);
                f.setItalic(view.rows[r].style[0].italic);
                // Each caption is measured in the grid's font, with the bold and italic of its own
                // column-0 style.
                const int width = QFontMetrics(f).horizontalAdvance(QString::fromStdString(view.rows[r].caption));
                EXPECT_LE(width + 5, grid->columnWidth(0)) << view.rows[r].caption;
            }
        // The narrow code column shows a whole code, not an ellipsis.
        EXPECT_LE(QFontMetrics(grid->font()).horizontalAdvance("302") + 4, w.eka.CodeGrid()->columnWidth(2));
    }
}

TEST(StatementWindow, Edition2018OffersOneInstalment) {
    EngineState state;
    Window w2019(state);
    // Only the 2018 edition has the one-instalment box.
    EXPECT_EQ(w2019.eka.findChild<QCheckBox*>("cbOneDosi"), nullptr);
    state.MainTaxGross[T] = 1000;
    Window w(state, Edition2018());
    auto* box = w.eka.findChild<QCheckBox*>("cbOneDosi");
    ASSERT_NE(box, nullptr);
    const QString before = w.Text(19, 1);
    box->setChecked(true);
    EXPECT_NE(w.Text(19, 1), before);
    // Checking the box changes row 19, and the grid must match the window's own cell model for
    // that row.
    EXPECT_EQ(w.Text(19, 1), QString::fromStdString(w.eka.Cells().Cell(19, T)));
    // No coloured frames in this edition.
    EXPECT_NE(PixelAt(w.eka.StatementGrid(), 19, 1, 2), QColor(255, 0, 0));
}

// Every caption and amount sits inside its own cell: in the main statement
// and every breakdown, both editions, the longest amounts included.
TEST(StatementWindow, EveryTextSitsInsideItsCell) {
    for (const Edition* edition : {&Edition2019(), &Edition2018()}) {
        EngineState state;
        state.Married = true;
        // Each of these amounts gets a 15-digit positive first entry and a 14-digit negative
        // second entry, the widest texts the cells must hold.
        for (PerPerson* p : {&state.TotalDeclaredIncome, &state.DeclaredIncome, &state.SalaryIncome,
                             &state.MainTaxGross, &state.TaxDue, &state.StampDuty, &state.Prepayment,
                             &state.SalaryTaxWithheld, &state.TaxAfterReductions, &state.DeductionDonations})
            *p = {999999999999999.0, -99999999999999.0};
        state.TaxReductionKinds[T][0] = 999999999999999.0;
        state.FinalBalance = 999999999999999.0;
        Window w(state, *edition);
        QTableWidget* grid = w.eka.StatementGrid();
        std::vector<EkaView> views = {EkaView::Main};
        views.insert(views.end(), kBreakdownViews.begin(), kBreakdownViews.end());
        for (EkaView view : views) {
            // `ShowBreakdown` also takes `EkaView::Main`, so the main statement is checked the
            // same way as the breakdowns.
            w.eka.ShowBreakdown(view);
            const StatementView& shown = w.eka.Shown();
            // The loop runs from row 0 to `kEkaRows` inclusive. Hidden rows and empty texts are
            // skipped, since they draw nothing.
            for (int r = 0; r <= kEkaRows; ++r) {
                if (grid->isRowHidden(r)) continue;
                for (int c = 0; c < 3; ++c) {
                    const QString text = QString::fromStdString(shown.rows[r].Text(c));
                    if (text.isEmpty()) continue;
                    const QRect cell = grid->visualRect(grid->model()->index(r, c));
                    QFont f = grid->font();
                    f.setBold(shown.rows[r].style[c].bold);
                    f.setItalic(shown.rows[r].style[c].italic);
                    // `PlaceCellText` gives the box where the text is drawn, and that box must lie
                    // wholly inside the cell's rectangle.
                    const CellText placed = PlaceCellText(shown.rows[r], c, cell, f, text);
                    EXPECT_TRUE(cell.contains(placed.box))
                        << edition->year << " view " << int(view) << " row " << r << " column " << c;
                }
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The application object is created before any test runs, because the windows and pixel grabs
    // need it.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
