// The driver: the whole run of a salaried taxpayer, validation, reset and
// the route of code 351.
#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/stages.h"
#include "engine_test_util.h"

namespace kestrana::test {
namespace {

// Salary 20000 with receipts 2500 and withholding 3000 in the default edition: scale 4400 less the
// 1900 reduction leaves 2500 due, so 500 is credited back, and the balance is 176 solidarity less
// that 500 credit, -324.
TEST(WholeRun, SalaryWithReceiptsAndWithholding2019) {
    const EngineState s = Compute({{{301, 20000}, {49, 2500}, {315, 3000}}});
    EXPECT_FALSE(s.NothingDeclared);
    EXPECT_DOUBLE_EQ(s.SalaryIncome[T], 20000);
    EXPECT_DOUBLE_EQ(s.TotalDeclaredIncome[T], 20000);
    EXPECT_DOUBLE_EQ(s.PresumedExpenses[T], 3000);
    EXPECT_DOUBLE_EQ(s.AddedDifference[T], 0);
    EXPECT_DOUBLE_EQ(s.FinalTaxableIncome[T], 20000);
    EXPECT_DOUBLE_EQ(s.ScaleTax[T], 4400);
    EXPECT_DOUBLE_EQ(s.SalaryTaxReduction[T], 1900);
    EXPECT_DOUBLE_EQ(s.TaxReductionKinds[T][0], 1900);
    EXPECT_DOUBLE_EQ(s.SalaryScaleTax[T], 2500);
    EXPECT_DOUBLE_EQ(s.ReceiptsDifference[T], 0);
    EXPECT_DOUBLE_EQ(s.ReceiptsDeclared, 2500);
    EXPECT_DOUBLE_EQ(s.TaxDue[T], 2500);
    EXPECT_DOUBLE_EQ(s.TaxWithheld[T], 3000);
    EXPECT_DOUBLE_EQ(s.Prepayment[T], 0);
    EXPECT_DOUBLE_EQ(s.MainTaxGross[T], 0);
    EXPECT_DOUBLE_EQ(s.MainTaxCredit[T], 500);
    EXPECT_DOUBLE_EQ(s.SolidarityBase[T], 20000);
    EXPECT_DOUBLE_EQ(s.SolidarityContribution[T], 176);
    EXPECT_DOUBLE_EQ(s.OtherAmountsTotal, 176);
    EXPECT_DOUBLE_EQ(s.FinalBalance, -324);
    // The declaration is not joint, so the spouse slots must stay exactly zero.
    for (const double* spouse : {&s.SalaryIncome[S], &s.TaxDue[S], &s.SolidarityContribution[S]}) EXPECT_EQ(*spouse, 0);
}

// Edition 2018 grosses the salary withholding up by 1.5 % and refunds the
// excess at 98.5 %.
TEST(WholeRun, SalaryWithReceiptsAndWithholding2018) {
    const EngineState s = Compute({{{301, 20000}, {49, 2500}, {315, 3000}}}, Edition2018());
    EXPECT_DOUBLE_EQ(s.TaxDue[T], 2500);
    // Withholding 3000 grossed up is 3000 / 0.985 ≈ 3045.69, and the excess over 2500 refunded at
    // 98.5 % is 3000 - 2462.5 = 537.5.
    EXPECT_NEAR(s.SalaryTaxWithheld[T], 3000 / 0.985, 1e-9);
    EXPECT_NEAR(s.MainTaxCredit[T], 0.985 * (3000 / 0.985 - 2500), 1e-9);  // 537.50
    // The solidarity contribution does not change between editions, so only the credit moves the
    // balance: 176 - 537.5 = -361.5.
    EXPECT_NEAR(s.FinalBalance, 176 - 537.5, 1e-9);
}

TEST(Validation, CodesFilledOnEveryDeclarationDoNotCount) {
    // Each of these codes on its own leaves NothingDeclared set in both editions, with no
    // presumption and a zero balance.
    for (int code : {1, 13, 92, 94, 96, 97, 98, 99, 905, 913}) {
        for (int year : {2019, 2018}) {
            const EngineState s = Compute({{{code, 1}}}, EditionForYear(year));
            EXPECT_TRUE(s.NothingDeclared) << code << " " << year;
            EXPECT_EQ(s.PresumedExpenses[T], 0);
            EXPECT_EQ(s.FinalBalance, 0);
        }
    }
    // Code 896 counts as declared income only in edition 2018.
    EXPECT_TRUE(Compute({{{896, 1}}}, Edition2019()).NothingDeclared);
    EXPECT_FALSE(Compute({{{896, 1}}}, Edition2018()).NothingDeclared);
    // A joint declaration with only code 1 still counts as declared and gives each spouse the
    // basic 2500 presumption.
    const EngineState married = Compute({{{1, 1}}, true});
    EXPECT_FALSE(married.NothingDeclared);
    EXPECT_DOUBLE_EQ(married.PresumedExpenses[T], 2500);
    EXPECT_DOUBLE_EQ(married.PresumedExpenses[S], 2500);
}

// The first run sets a prepayment and reduction kind 13 from business income; the rerun on the
// same state with salary alone must match a fresh state result by result.
TEST(Reset, NoResultOfAnEarlierRunSurvives) {
    EngineState s;
    s.CodeValue[401] = 20000;
    s.CodeValue[5] = 1;
    ComputeClearance(s, Edition2019());
    ASSERT_GT(s.Prepayment[T], 0);
    ASSERT_GT(s.TaxReductionKinds[T][13], 0);
    // Only the codes are replaced; every result field from the first run is still in place when
    // the second run starts.
    s.CodeValue = {};
    s.CodeValue[301] = 10000;
    ComputeClearance(s, Edition2019());
    EngineState fresh;
    fresh.CodeValue[301] = 10000;
    ComputeClearance(fresh, Edition2019());
    // The inner pass is over all results and keeps only the one with the same name, so every field
    // is compared whatever order ForEachResult uses.
    ForEachResult(s, [&](const char* name, const double* values, int count) {
        ForEachResult(fresh, [&](const char* other, const double* expected, int) {
            if (std::string(name) != other) return;
            for (int i = 0; i < count; ++i) EXPECT_EQ(values[i], expected[i]) << name << "[" << i << "]";
        });
    });
    // Nothing declared also clears everything.
    s.CodeValue = {};
    // The run stops at NothingDeclared, yet no result of the salary run may remain.
    ComputeClearance(s, Edition2019());
    EXPECT_TRUE(s.NothingDeclared);
    EXPECT_EQ(s.SalaryIncome[T], 0);
    EXPECT_EQ(s.FinalBalance, 0);
}

TEST(Route351, KindChoosesTheSlot) {
    struct Case {
        double kind;
        double salary;
    } cases[] = {{2, 7000}, {4, 8000}, {2.5, 7000} /* half to even */, {1.5, 7000}, {3, 8000}};
    for (const Case& c : cases) {
        const EngineState s = Compute({{{301, 8000}, {351, 1000}, {799, c.kind}}});
        EXPECT_DOUBLE_EQ(s.SalaryIncome[T], c.salary) << c.kind;
    }
    // Kind 1 lowers the lump sums; the spouse's slots follow codes 352/800.
    const EngineState s = Compute({{{255, 5000}, {351, 1000}, {799, 1}, {302, 8000}, {352, 500}, {800, 2}}});
    EXPECT_DOUBLE_EQ(s.LumpSumIncome[T], 4000);
    EXPECT_DOUBLE_EQ(s.SalaryIncome[S], 7500);
}

TEST(Driver, CarTotalsAreComputedIntoCodes709And710) {
    // Code 709 becomes 851 + 853 + 863 = 1750 and code 710 becomes 852's 300, so the 99999 typed
    // into 709 is overwritten.
    const EngineState s = Compute({{{851, 1000}, {853, 500}, {863, 250}, {852, 300}, {709, 99999}}});
    EXPECT_DOUBLE_EQ(s.CodeValue[709], 1750);
    EXPECT_DOUBLE_EQ(s.CodeValue[710], 300);
}

TEST(ForEachResult, ListsEveryResultOnceByName) {
    EngineState s;
    std::set<std::string> names;
    // A default state is enough because only names are checked. A false second from insert means
    // the same name was listed twice.
    ForEachResult(s, [&](const char* name, const double*, int) { EXPECT_TRUE(names.insert(name).second) << name; });
    for (const char* required :
         {"SalaryIncome", "FinalTaxableIncome", "ScaleTax", "SalaryScaleTax", "TaxDue", "MainTaxCredit", "FinalBalance",
          "TaxReductionKinds", "DeductionShare", "Dependents", "NothingDeclared"})
        EXPECT_TRUE(names.count(required)) << required;
}

// The rounding to cents truncates without the library; it must agree with
// std::truncl bit for bit: halves, signs, the edges of 2^63, and values drawn
// over every magnitude.
TEST(Rounding, TruncTowardZeroAgreesWithTheLibrary) {
    using engine_detail::TruncToward0;
    const long double two63 = 9223372036854775808.0L;
    std::vector<long double> cases = {0.0L,
                                      -0.0L,
                                      0.5L,
                                      -0.5L,
                                      0.49999999999999999L,
                                      1.5L,
                                      -2.5L,
                                      2.675L * 100 + 0.5L,
                                      100.4999L,
                                      1e-30L,
                                      -1e-30L,
                                      two63,
                                      -two63,
                                      two63 - 1,
                                      -(two63 - 1),
                                      two63 - 0.5L,
                                      two63 * 4,
                                      std::nextafterl(two63, 0),
                                      1e4000L,
                                      -1e4000L};
    // The fixed seed keeps the 200000 drawn values the same on every run.
    std::mt19937_64 random(20181231);
    for (int i = 0; i < 200000; ++i) {
        // The 64-bit draw divided by 2^64 gives a mantissa in [0, 1).
        const long double mantissa = static_cast<long double>(random()) / 18446744073709551616.0L;
        // The exponents run from -40 to 99, so values go from far below one cent to far beyond
        // 2^63. Signs alternate by index.
        const int exponent = static_cast<int>(random() % 140) - 40;
        cases.push_back((i % 2 ? -1 : 1) * std::ldexp(mantissa, exponent));
    }
    for (long double y : cases) {
        const long double want = std::truncl(y), got = TruncToward0(y);
        // Comparing the first 10 bytes rather than the values makes -0 and +0 differ, so the sign
        // of zero must agree too.
        ASSERT_EQ(std::memcmp(&want, &got, 10), 0) << static_cast<double>(y);
    }
}

}  // namespace
}  // namespace kestrana::test
