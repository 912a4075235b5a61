// The statement page: every block from the engine's results and the
// statement cells, the final captions and colours, the 2018 joint figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "editions/edition.h"
#include "engine/engine_state.h"
#include "printing/statement_print.h"
#include "records/amount_text.h"
#include "statement/statement_cells.h"

namespace kestrana {
namespace {

report::Layout Print(const EngineState& st, const Edition& e, StatementHeader header = {}) {
    report::Layout l = BuildStatementLayout(e);
    const std::vector<std::string> missing = FillStatementLayout(l, {st, header, {}}, e);
    EXPECT_TRUE(missing.empty()) << missing.front();
    return l;
}

TEST(StatementPrint, RefundOfTheTaxpayerAndNoSpouse) {
    EngineState st;
    st.MainTaxCredit[T] = 150;
    st.TaxWithheld[T] = 150;
    ComputeStatementFigures(st);
    const report::Layout l = Print(st, Edition2019());
    EXPECT_EQ(l.Text("qrTelikoPosoStrF"), "ΤΕΛΙΚΟ ΠΟΣΟ ΕΠΙΣΤΡΟΦΗΣ ΥΠΟΧΡΕΟΥ");
    EXPECT_EQ(l.Text("qrTelikoPosoF"), "-150,00");
    EXPECT_EQ(l.Find("qrTelikoPosoF")->colour, kPrintGreen);
    EXPECT_EQ(l.Find("qrTelikoPosoStrF")->colour, kPrintGreen);
    EXPECT_EQ(l.Text("qr21"), "150,00");
    EXPECT_EQ(l.Text("qr24"), "150,00");
    EXPECT_EQ(l.Text("qrTotalPosa2"), "150,00");
    // No spouse: the caption stays, the amount is empty.
    EXPECT_EQ(l.Text("qrTelikoPosoStrS"), "ΤΕΛΙΚΟ ΠΟΣΟ ΠΛΗΡΩΜΗΣ ΣΥΖΥΓΟΥ");
    EXPECT_EQ(l.Text("qrTelikoPosoS"), "");
    for (const char* spouse : {"qr1S", "qr31", "qrPin21", "qrEisfora12", "qrTotalPosa3"})
        EXPECT_EQ(l.Text(spouse), "") << spouse;
}

// The totals add the cells as printed: two half cents each print as 0,01
// and the total carries both. The luxury tax is the one charged: a person
// relieved of it (the engine's LuxuryTax 0) has no luxury cell and no part of
// it in the total, though the luxury block still shows the tax computed.
TEST(StatementPrint, RowTotalsAddWhatIsPrinted) {
    EngineState st;
    st.MainTaxGross[T] = 1000.105;
    st.Prepayment[T] = 200;
    st.StampDutyTotal[T] = 30;
    st.SolidarityContribution[T] = 10;
    st.SolidarityWithheld[T] = 50;  // (+) cell negative: left empty, the total skips it
    st.ProfessionalFee[T] = 650;
    st.BranchFee[T] = 150;
    st.LuxuryTax5[T] = 5;
    st.LuxuryTax13[T] = 13.005;
    st.LuxuryTax[T] = 18.005;
    st.MainTaxGross[S] = 100;
    st.LuxuryTax5[S] = 7;  // relieved: LuxuryTax[S] stays 0
    st.SolidarityRate[T] = 0;
    ComputeStatementFigures(st);
    const report::Layout l = Print(st, Edition2019());
    EXPECT_EQ(l.Text("qr14"), "1.230,11");
    EXPECT_EQ(l.Text("qrEisfora1"), "");
    EXPECT_EQ(l.Text("qrEisfora2"), "40,00");
    EXPECT_EQ(l.Text("qrTelosEpitidF"), "650,00");
    EXPECT_EQ(l.Text("qrForosPolF"), "18,01");
    EXPECT_EQ(l.Text("qrTotalPosa1"), "1.898,12");
    EXPECT_EQ(l.Text("qrTotalPosa2"), "40,00");
    EXPECT_EQ(l.Text("qrEpitidEdraF"), "500,00");
    EXPECT_EQ(l.Text("qrEpitidYpokF"), "150,00");
    EXPECT_EQ(l.Text("qrForosPol5S"), "7,00");
    EXPECT_EQ(l.Text("qrForosPolS"), "");
    EXPECT_EQ(l.Text("qrTotalPosa3"), "100,00");
    EXPECT_EQ(l.Text("qrEisfora81"), "") << "a zero rate prints nothing";
    EXPECT_EQ(l.Text("qrDiaforaSimp"), "");
    EXPECT_FALSE(l.Find("qr7F")->enabled);
}

// The page writes a figure in the cents the window shows: 381.845 computed
// as 381.84499999999935 is 381,85 on both (the 15-digit text alone is 381,84).
TEST(StatementPrint, FiguresInTheWindowsCents) {
    EngineState st;
    st.MainTaxGross[T] = 381.84499999999935;
    ComputeStatementFigures(st);
    const EkaCells cells = BuildEkaCells(st, Edition2019());
    ASSERT_EQ(cells.Cell(14, T), "381,85");
    const report::Layout l = Print(st, Edition2019());
    EXPECT_EQ(l.Text("qr11F"), "381,85");
    EXPECT_EQ(l.Text("qr11"), "381,85");
    EXPECT_EQ(l.Text("qr14"), "381,85");
    EXPECT_EQ(l.Text("qrTotalPosa1"), "381,85");
    EXPECT_EQ(l.Text("qrTelikoPosoF"), cells.Cell(25, T));
}

// A value whose label the page lacks is reported, not dropped.
TEST(StatementPrint, LabelMissingFromThePageIsReported) {
    for (const Edition* e : {&Edition2019(), &Edition2018()}) {
        report::Layout l = BuildStatementLayout(*e);
        std::erase_if(l.labels, [](const report::Label& x) { return x.name == "qrPin75" || x.name == "qrAFM"; });
        EXPECT_EQ(FillStatementLayout(l, {}, *e), (std::vector<std::string>{"qrAFM", "qrPin75"})) << e->year;
    }
}

TEST(StatementPrint, HeaderFromFastEntryAndCarNumbers) {
    EngineState st;
    ComputeStatementFigures(st);
    StatementHeader h;
    h.taxNumber = "123456783";
    h.names = "ΠΑΠΑΣ ΓΙΩΡΓΟΣ";
    h.taxOffice = "lbDoy";
    h.spouseTaxNumber = "lbSyzAfm";
    h.carNumbers = {"ΙΖΑ1234", "", "ΥΧΕ9", ""};
    const report::Layout l = Print(st, Edition2019(), h);
    EXPECT_EQ(l.Text("qrAFM"), "123456783");
    EXPECT_EQ(l.Text("qrDoy"), "");
    EXPECT_EQ(l.Text("qrSyzAfm"), "");
    EXPECT_EQ(l.Text("edCarNumber1"), "ΙΖΑ1234");
    EXPECT_EQ(l.Text("edCarNumber3"), "ΥΧΕ9");
    EXPECT_EQ(l.Text("QRLabelSep1"), "");
    for (const report::Label& label : l.labels) EXPECT_NE(label.text, "0,00") << label.name;
}

TEST(StatementPrint, Edition2018JointFinal) {
    EngineState st;
    st.MainTaxCredit[T] = 100;
    st.TaxWithheld[T] = 100;
    st.MainTaxCredit[S] = 50;
    st.TaxWithheld[S] = 50;
    ComputeStatementFigures(st);
    st.FinalBalance = -150;  // the couple's balance, as the engine's last stage leaves it
    const Edition& e = Edition2018();
    const report::Layout l = Print(st, e);
    EXPECT_FALSE(l.Has("qrTelikoPosoF"));
    const EkaAmounts a = ComputeEkaAmounts(st, e);
    ASSERT_LT(a.value[25][T], 0);
    EXPECT_EQ(l.Text("qrTelikoPosoStr"), "ΤΕΛΙΚΟ ΠΟΣΟ ΕΠΙΣΤΡΟΦΗΣ");
    EXPECT_EQ(l.Text("qrTelikoPoso"), FormatAmount(-a.value[25][T])) << "printed without its sign";
    EXPECT_EQ(l.Find("qrTelikoPoso")->colour, kPrintGreen);
    EXPECT_EQ(l.Text("qr54"), "-150,00");
    EXPECT_EQ(StatementPdfPath(e, "123456783"), "EKA2017/123456783.pdf");
    EXPECT_EQ(StatementPdfPath(Edition2019(), "123456783"), "EKA2019/EKA2019.pdf");
    EXPECT_EQ(l.Text("qrYear"), "2017");
}

TEST(StatementPrint, DesignStaysInsideThePicture) {
    const report::Rect& pic = kStatementPictureRect;
    for (const StatementBox& b : StatementFormBoxes()) {
        EXPECT_GE(b.rect.x, pic.x - 0.01);
        EXPECT_GE(b.rect.y, pic.y - 0.01);
        EXPECT_LE(b.rect.Right(), pic.Right() + 0.01);
        EXPECT_LE(b.rect.Bottom(), pic.Bottom() + 0.01);
    }
}

// The picture is common to both editions: every label of either page sits
// in a frame of it, but for the title and year above it and the couple's row
// of edition 2018, which prints in the strip left free below the table.
TEST(StatementPrint, EveryLabelSitsInAFrameOfThePicture) {
    const std::set<std::string> jointRow = {"qr51",       "qr52",          "qr53",       "qr54",
                                            "qrEisfora5", "qrTelosEpitid", "qrForosPol", "qrTotalPosa5"};
    for (const Edition* e : {&Edition2019(), &Edition2018()}) {
        const report::Layout l = BuildStatementLayout(*e);
        for (const report::Label& label : l.labels) {
            if (label.name == "qrTitle" || label.name == "qrYear" || jointRow.count(label.name) ||
                label.text == "ΣΥΝ" || (label.text.empty() && label.name.starts_with("qrCap")))
                continue;
            const report::Rect& r = label.rect;
            const bool framed = std::any_of(StatementFormBoxes().begin(), StatementFormBoxes().end(),
                                            [&r](const StatementBox& b) {
                                                return r.x >= b.rect.x - 0.01 && r.y >= b.rect.y - 0.01 &&
                                                       r.Right() <= b.rect.Right() + 0.01 &&
                                                       r.Bottom() <= b.rect.Bottom() + 0.01;
                                            });
            EXPECT_TRUE(framed) << e->year << " " << label.name << " \"" << label.text << "\"";
        }
    }
}

}  // namespace
}  // namespace kestrana
