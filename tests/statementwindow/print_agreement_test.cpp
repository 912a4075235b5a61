// Paper and screen from one figure: over a table of declarations, each
// amount the statement page prints equals what the statement window shows in
// the row of the same figure. The window side is the real window; the paper
// side is the page filled from what the window's print button hands over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "engine/engine_state.h"
#include "platform/app_context.h"
#include "platform/print_service.h"
#include "platform/scripted_dialogs.h"
#include "printing/print_format.h"
#include "printing/statement_print.h"
#include "records/amount_text.h"
#include "records/declarations_store.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "statement/window/tfi_eka.h"

using namespace kestrana;

namespace {

// Keeps what the window's print button handed to the printing service.
class CapturingPrint : public PrintService {
public:
    void PrintDeclaration(const E1Record&, QWidget*) override {}
    void PrintDeclaration(const E2Record&, QWidget*) override {}
    void PrintCars(QWidget*, const std::function<std::optional<E1Record>()>&) override {}
    // Copies only the statement's input and ignores the flag. The other print calls do nothing, so
    // only the print button's hand-over is kept.
    void PrintStatement(const StatementPrintInput& input, bool, QWidget*) override { printed = input; }
    std::optional<StatementPrintInput> printed;
};

// One test declaration: form codes with amounts, the married and late-month settings, and two
// per-person amounts set from outside the engine.
struct Declaration {
    const char* what;
    std::vector<std::pair<int, double>> codes;
    bool married = false;
    int lateMonths = 0;
    PerPerson elga{};     // ELGA stamp duty, which only a caller sets
    PerPerson luxury5{};  // luxury tax 5 %, as the E1 window computes it
};

const std::vector<Declaration>& Declarations() {
    // Built once on first use. The list covers pay and refund, couples, lateness, business income
    // and losses, and half cents, each of which must leave at least ten amounts to compare.
    static const std::vector<Declaration> list = {
        {"salary, to pay", {{301, 30000}, {3, 2}, {49, 5000}, {315, 6000}}},
        {"salary, refund", {{301, 12000}, {315, 3000}, {49, 5000}}},
        {"receipts short, rents with stamp duty", {{301, 12000}, {101, 6000}, {103, 4000}, {49, 1200}, {315, 600}}},
        {"couple: taxpayer pays, spouse gets back",
         {{301, 40000}, {315, 9000}, {49, 8000}, {3, 1}, {302, 18000}, {316, 2500}, {50, 2000}},
         true},
        {"couple, business and salary with rents, three months late",
         {{401, 15000}, {302, 25000}, {102, 8000}, {316, 4500}, {50, 6000}, {56, 2000}, {3, 3}},
         true,
         3},
        {"late, with ELGA duty on both",
         {{301, 20000}, {101, 5000}, {49, 1000}, {315, 2000}, {302, 15000}, {102, 2000}, {50, 3000}},
         true,
         2,
         {150.55, 40.10}},
        {"business with fee and halved prepayment", {{401, 25000}, {601, 1000}, {901, 2000}, {887, 1}, {327, 1}}},
        {"half cents", {{301, 18814.25}, {49, 18814.25}, {829, 10326.30}}},
        {"pensioner relieved of luxury tax",
         {{321, 14000}, {315, 800}, {49, 2000}, {319, 1}},
         false,
         0,
         {},
         {310.5, 0}},
        {"losses, foreign income and loss, one month late",
         {{401, 5000},
          {413, 3000},
          {415, 1000},
          {301, 20000},
          {49, 4000},
          {315, 3000},
          {171, 2500},
          {291, 400},
          {659, 800},
          {461, 2000},
          {302, 8000},
          {412, -1500}},
         true,
         1},
    };
    return list;
}

EngineState Compute(const Declaration& d, const Edition& edition) {
    EngineState st;
    for (const auto& [code, value] : d.codes) st.CodeValue[code] = value;
    st.Married = d.married;
    st.LateMonths = d.lateMonths;
    st.LuxuryTax5 = d.luxury5;
    // The luxury tax set just above must be in place before the clearance runs.
    ComputeClearance(st, edition);
    // The engine leaves the ELGA duty at 0: set it as the stamp duty stage
    // would have taken it in, and complete the statement's figures again.
    for (int p : {T, S}) {
        st.StampDutyELGA[p] = d.elga[p];
        // Late ELGA duty is 1.5 % per late month. For example, 150.55 at 2 months gives 0.015 × 2
        // × 150.55 = 4.5165.
        st.LateStampDutyELGA[p] = 0.015 * st.LateMonths * d.elga[p];
        // The ELGA duty is added to the total so the stamp duty total keeps agreeing with its
        // parts.
        st.StampDutyTotal[p] += d.elga[p];
    }
    // Runs again so that figures derived from the stamp duty total reflect the ELGA amounts.
    ComputeStatementFigures(st);
    return st;
}

// A figure the page and the window both show: the page's taxpayer and spouse
// labels and the window's view and row.
struct Same {
    // The printed label names for taxpayer and spouse. A nullptr spouse label means the figure
    // prints for the couple only and is skipped.
    std::array<const char*, 2> paper;
    EkaView view;
    int row;
};

const std::vector<Same>& SameFigures() {
    // Maps each printed label to the window's view and row. Two labels can share a row, as qr2F
    // and qrPin114 both do for main row 4, and not every row has a label.
    static const std::vector<Same> list = {
        // The main statement.
        {{"qr1F", "qr1S"}, EkaView::Main, 3},
        {{"qr2F", "qr2S"}, EkaView::Main, 4},
        {{"qrPin114", "qrPin214"}, EkaView::Main, 4},
        {{"qr3F", "qr3S"}, EkaView::Main, 6},
        {{"qr4F", "qr4S"}, EkaView::Main, 7},
        {{"qr5F", "qr5S"}, EkaView::Main, 8},
        {{"qr6F", "qr6S"}, EkaView::Main, 9},
        {{"qr8F", "qr8S"}, EkaView::Main, 11},
        {{"qr9F", "qr9S"}, EkaView::Main, 12},
        {{"qr10F", "qr10S"}, EkaView::Main, 13},
        {{"qr11F", "qr11S"}, EkaView::Main, 14},
        {{"qrEisfora71", "qrEisfora72"}, EkaView::Main, 21},
        {{"qrEisfora91", "qrEisfora92"}, EkaView::Main, 22},
        {{"qrTelosEpitidF", "qrTelosEpitidS"}, EkaView::Main, 23},
        {{"qrForosPolF", "qrForosPolS"}, EkaView::Main, 24},
        // Incomes.
        {{"qrPin11", "qrPin21"}, EkaView::Incomes, 1},
        {{"qrPin12", "qrPin22"}, EkaView::Incomes, 2},
        {{"qrPin13", "qrPin23"}, EkaView::Incomes, 3},
        {{"qrPin14", "qrPin24"}, EkaView::Incomes, 4},
        {{"qrPin15", "qrPin25"}, EkaView::Incomes, 5},
        {{"qrPin16", "qrPin26"}, EkaView::Incomes, 6},
        {{"qrPin17", "qrPin27"}, EkaView::Incomes, 7},
        {{"qrPin18", "qrPin28"}, EkaView::Incomes, 9},
        {{"qrPin19", "qrPin29"}, EkaView::Incomes, 10},
        {{"qrPin110", "qrPin210"}, EkaView::Incomes, 11},
        {{"qrPin111", "qrPin211"}, EkaView::Incomes, 12},
        {{"qrPin112", "qrPin212"}, EkaView::Incomes, 13},
        {{"qrPin113", "qrPin213"}, EkaView::Incomes, 15},
        {{"qrPin115", "qrPin215"}, EkaView::Incomes, 17},
        // Reductions (entry 14 has another caption on paper, the same figure).
        {{"qrPin37", "qrPin47"}, EkaView::Reductions, 1},
        {{"qrPin312", "qrPin412"}, EkaView::Reductions, 2},
        {{"qrPin315", "qrPin415"}, EkaView::Reductions, 3},
        {{"qrPin317", "qrPin417"}, EkaView::Reductions, 4},
        {{"qrPin318", "qrPin418"}, EkaView::Reductions, 5},
        {{"qrPin38", "qrPin48"}, EkaView::Reductions, 6},
        {{"qrPin313", "qrPin413"}, EkaView::Reductions, 7},
        {{"qrPin311", "qrPin411"}, EkaView::Reductions, 8},
        {{"qrPin310", "qrPin410"}, EkaView::Reductions, 13},
        {{"qrPin314", "qrPin414"}, EkaView::Reductions, 14},
        // Supplementary tax, withholdings, certified amounts.
        {{"qrPin51", "qrPin61"}, EkaView::Supplementary, 1},
        {{"qrPin52", "qrPin62"}, EkaView::Supplementary, 2},
        {{"qrPin92", "qrPin102"}, EkaView::Withholdings, 1},
        {{"qrPin94", "qrPin104"}, EkaView::Withholdings, 2},
        {{"qrPin95", "qrPin105"}, EkaView::Withholdings, 3},
        {{"qrPin71", "qrPin81"}, EkaView::Certified, 1},
        {{"qrPin72", "qrPin82"}, EkaView::Certified, 2},
        {{"qrPin73", "qrPin83"}, EkaView::Certified, 3},
        {{"qrPin74", "qrPin84"}, EkaView::Certified, 4},
        {{"qrPin75", "qrPin85"}, EkaView::Certified, 6},
    };
    return list;
}

// Where the editions differ: per person (2019) or for the couple (2018).
const std::vector<Same>& PerPersonFigures() {
    // Added only when the edition keeps totals per person, which is when jointTotals is false.
    static const std::vector<Same> list = {
        {{"qr12", "qr32"}, EkaView::Main, 17},
        {{"qrPin53", "qrPin63"}, EkaView::Main, 17},
        {{"qrTelikoPosoF", "qrTelikoPosoS"}, EkaView::Main, 25},
    };
    return list;
}
const std::vector<Same>& CoupleFigures() {
    // Used when jointTotals is true: rows 16 and 17 carry the couple's totals in the taxpayer
    // column alone.
    static const std::vector<Same> list = {
        {{"qr51", nullptr}, EkaView::Main, 16},
        {{"qr52", nullptr}, EkaView::Main, 17},
    };
    return list;
}

// The window as the opener shows it, every view read off its grid.
struct Screen {
    // Members are built in declaration order: dialogs, store and printing come before context, and
    // context comes before eka. Moving a member would hand the window or context a reference to an
    // object not yet constructed.
    Screen(const EngineState& results, const Edition& edition)
        : context{edition, dialogs, dialogs, store}, eka(context, results) {
        // The capturing service is attached before any click, so the later print click lands in
        // printed.
        context.printing = &printing;
        eka.show();
        QApplication::processEvents();
        Read(EkaView::Main);
        // Each breakdown button is named bt followed by its view's number. A click switches the
        // grid, which is then read.
        for (EkaView v : kBreakdownViews) {
            eka.findChild<QPushButton*>(QString("bt%1").arg(static_cast<int>(v)))->click();
            Read(v);
        }
        // Returns the window to the main view before the print button is used.
        eka.findChild<QPushButton*>("btDisplayTheEKA")->click();
    }
    void Read(EkaView v) {
        std::vector<std::array<std::string, 2>>& rows = views[static_cast<int>(v)];
        // Sized kEkaRows + 1 so rows are indexed by their row number. Row 0 stays empty.
        rows.assign(kEkaRows + 1, {});
        for (int r = 1; r <= kEkaRows; ++r)
            for (int p : {T, S}) rows[r][p] = eka.StatementGrid()->item(r, p + 1)->text().toStdString();
    }
    const std::string& Text(EkaView v, int row, int person) { return views[static_cast<int>(v)][row][person]; }

    ScriptedDialogs dialogs;
    DeclarationsStore store;
    CapturingPrint printing;
    AppContext context;
    TfiEka eka;
    std::map<int, std::vector<std::array<std::string, 2>>> views;
};

// Every declaration runs under each edition, with its own window and page, so no state carries
// from one case to the next.
TEST(StatementPrintAgreesWithTheWindow, EveryDeclarationBothEditions) {
    for (const Edition* edition : {&Edition2019(), &Edition2018()})
        for (const Declaration& d : Declarations()) {
            SCOPED_TRACE(std::string(d.what) + ", edition " + std::to_string(edition->year));
            const EngineState results = Compute(d, *edition);
            Screen screen(results, *edition);
            // bt10 is the print button; the test requires it to hand the input to the printing
            // service.
            screen.eka.findChild<QPushButton*>("bt10")->click();
            ASSERT_TRUE(screen.printing.printed.has_value());
            report::Layout page = BuildStatementLayout(*edition);
            // The fill must return an empty list for the page to count as fully filled.
            ASSERT_EQ(FillStatementLayout(page, *screen.printing.printed, *edition), std::vector<std::string>{});

            // The edition decides whether the per-person or the couple labels join the shared
            // list.
            const bool joint = edition->statement.jointTotals;
            std::vector<Same> figures = SameFigures();
            const std::vector<Same>& more = joint ? CoupleFigures() : PerPersonFigures();
            figures.insert(figures.end(), more.begin(), more.end());
            int amounts = 0;
            for (const Same& f : figures) {
                for (int p : {T, S}) {
                    if (!f.paper[p]) continue;
                    EXPECT_EQ(page.Text(f.paper[p]), screen.Text(f.view, f.row, p))
                        << f.paper[p] << " / view " << static_cast<int>(f.view) << " row " << f.row;
                    // Counts non-blank printed amounts, so a declaration that blanks nearly
                    // everything cannot pass by comparing empty texts.
                    amounts += !page.Text(f.paper[p]).empty();
                }
            }
            EXPECT_GE(amounts, 10) << "the declaration shows too little to compare";

            // The principal tax split into what is owed and what comes back.
            const std::array<std::array<const char*, 2>, 2> principal = {{{"qr11", "qr21"}, {"qr31", "qr41"}}};
            // The page splits principal tax into owed and back for each person, with at least one
            // of them zero. For example, 500 back and nothing owed must match the window's -500,00
            // in row 14.
            for (int p : {T, S}) {
                const double owed = ReadPrintedAmount(page.Text(principal[p][0]));
                const double back = ReadPrintedAmount(page.Text(principal[p][1]));
                EXPECT_TRUE(owed == 0 || back == 0) << p;
                EXPECT_EQ(ShownAmount(owed - back), screen.Text(EkaView::Main, 14, p)) << p;
            }
            // Zero amounts are blank on both, the statement cells blanking them.
            for (const auto& [view, rows] : screen.views)
                for (const auto& row : rows)
                    for (const std::string& text : row) EXPECT_NE(text, "0,00") << "view " << view;
            // Neither a window cell nor a printed label may ever read 0,00.
            for (const report::Label& label : page.labels) EXPECT_NE(label.text, "0,00") << label.name;

            // The couple's final amount prints without its sign.
            if (joint) {
                // The couple's final amount prints without its minus sign, so -324,00 on screen
                // must print as 324,00.
                std::string shown = screen.Text(EkaView::Main, 25, T);
                if (!shown.empty() && shown[0] == '-') shown.erase(0, 1);
                EXPECT_EQ(page.Text("qrTelikoPoso"), shown);
            }
        }
}

}  // namespace
