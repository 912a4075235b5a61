// Random declarations: every result stays finite in both editions, negative
// and huge amounts included, and no salary or farming tax is ever left
// negative by its reduction (filed on time or late).
#include <cmath>
#include <random>

#include "engine_test_util.h"

namespace kestrana::test {
namespace {

double RandomAmount(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_real_distribution<double> unit(0, 1);
    switch (pick(rng)) {
        case 0: return 1;                               // a tick
        case 1: return std::round(unit(rng) * 20) - 5;  // kinds, counts, months
        case 2: return -unit(rng) * 1e5;
        case 3: return unit(rng) * 1e7;
        case 4: return (unit(rng) - 0.5) * 3.4e38;  // the range of the file format
        case 5: return (unit(rng) < 0.5 ? -1 : 1) * 1.7976931348623157e308;
        case 6: return (unit(rng) - 0.5) * 1e300;
        default: return std::round(unit(rng) * 5e6) / 100;
    }
}

// A negative salary tax would be taken off the other taxes of the person
// when no receipts surcharge clamps it (late filing).
void ExpectNoNegativeCategoryTax(const EngineState& s, int run) {
    for (int p = T; p <= S; ++p) {
        ASSERT_GE(s.SalaryScaleTax[p], 0) << "person " << p << ", run " << run;
        ASSERT_GE(s.FarmingScaleTax[p], 0) << "person " << p << ", run " << run;
    }
}

TEST(Sweep, EveryResultFiniteForAnyFiniteInput) {
    std::mt19937_64 rng(20190101);
    std::uniform_int_distribution<int> codeOf(0, 1000);
    std::uniform_int_distribution<int> countOf(1, 120);
    for (int run = 0; run < 20000; ++run) {
        EngineState s;
        const int count = countOf(rng);
        for (int i = 0; i < count; ++i) s.CodeValue[codeOf(rng)] = RandomAmount(rng);
        s.Married = run % 3 == 0;
        s.LateMonths = run % 5 == 0 ? static_cast<int>(rng() % 256) : 0;
        for (int p = T; p <= S; ++p) {
            s.FeeExempt[p] = rng() % 4 == 0;
            s.FeeLargeCity[p] = rng() % 4 == 0;
            s.FeeTouristTown[p] = rng() % 4 == 0;
            s.LuxuryTax5[p] = RandomAmount(rng);
            s.LuxuryTax13[p] = RandomAmount(rng);
        }
        const Edition& e = run % 2 ? Edition2018() : Edition2019();
        ComputeClearance(s, e);
        ForEachResult(s, [&](const char* name, const double* values, int n) {
            for (int i = 0; i < n; ++i) ASSERT_TRUE(std::isfinite(values[i])) << name << "[" << i << "] run " << run;
        });
        ExpectNoNegativeCategoryTax(s, run);
        if (HasFatalFailure()) return;
    }
}

// Ordinary amounts over the codes the salary, business and farming taxes
// and their reductions read, so that the reduced business rate beside a
// salary, farmers, pensioners and late filing all come up often.
TEST(Sweep, NoNegativeSalaryOrFarmingTaxOverOrdinaryDeclarations) {
    static constexpr int kAmountCodes[] = {301, 302, 303, 307, 308, 321, 401, 402, 403, 404, 409,
                                           410, 425, 426, 427, 428, 461, 462, 465, 466, 467, 468,
                                           413, 414, 49,  50,  115, 116, 719, 720, 661, 662};
    static constexpr int kTickCodes[] = {17, 18, 37, 38, 13, 14, 319, 320, 385, 386, 23, 24};
    static constexpr int kTop[] = {2000, 12000, 40000};
    std::mt19937_64 rng(2018);
    const auto amount = [&] { return std::uniform_int_distribution<int>(0, kTop[rng() % 3] * 100)(rng) / 100.0; };
    for (int run = 0; run < 20000; ++run) {
        EngineState s;
        for (int code : kAmountCodes)
            if (rng() % 4 == 0) s.CodeValue[code] = amount();
        for (int code : kTickCodes)
            if (rng() % 3 == 0) s.CodeValue[code] = 1;
        s.CodeValue[3] = static_cast<double>(rng() % 4);
        s.Married = rng() % 2;
        s.LateMonths = rng() % 2 ? 0 : static_cast<int>(1 + rng() % 12);
        ComputeClearance(s, run % 2 ? Edition2018() : Edition2019());
        ExpectNoNegativeCategoryTax(s, run);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace kestrana::test
