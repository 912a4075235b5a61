// Deductions of codes 61/62 and 663/664, spread over the ten income
// categories, and the final taxable income.
#include "engine/stages.h"

namespace kestrana::engine_detail {

namespace {

void PersonDeductions(EngineState& s, const Edition& e, int p) {
    const Codes c{s, p};
    // The income of each of the ten categories for person p, with foreign parts, loss offsets and
    // added differences applied.
    LD cat[kDeductionCategories] = {
        static_cast<LD>(s.RealEstateIncome[p]) + s.ForeignRealEstate[p],
        static_cast<LD>(s.BusinessIncome[p]) - s.BusinessLossOffset[p] + s.AddedDiffBusiness[p],
        static_cast<LD>(s.FarmingIncome[p]) + s.ForeignFarming[p] - s.FarmingLossOffset[p] + s.AddedDiffFarming[p],
        static_cast<LD>(s.SalaryIncome[p]) + s.ForeignSalary[p] + s.AddedDiffSalary[p],
        static_cast<LD>(s.Dividends[p]) + s.ForeignDividends[p],
        static_cast<LD>(s.Interest[p]) + s.ForeignInterest[p],
        static_cast<LD>(s.Royalties[p]) + s.ForeignRoyalties[p],
        s.CapitalGainIncome[p],
        static_cast<LD>(s.LumpSumIncome[p]) + s.ForeignLumpSum[p],
        s.InsuranceIncome[p],
    };
    // Runs before the clamp to zero below, on the unclamped salary and business entries.
    MoveCode307(c, cat[3], cat[1]);  // salary, business
    LD sum = 0;
    for (LD& x : cat) {
        // Negative categories take no share: with categories of 6000, 4000 and -1000 the sum is
        // 10000 and the shares are 0.6, 0.4 and 0.
        x = Max0(x);
        sum += x;
    }

    // With a positive added difference the cap base is the total declared income plus that
    // difference; otherwise it is IncomeForDeductionCap as stored.
    const LD capBase = s.AddedDifference[p] > 0 ? static_cast<LD>(s.TotalDeclaredIncome[p]) + s.AddedDifference[p]
                                                : static_cast<LD>(s.IncomeForDeductionCap[p]);
    LD share[kDeductionCategories] = {};
    // When every category is zero the shares stay zero, so the deductions are charged to no
    // category but still count in the total.
    if (sum > 0)
        for (int i = 0; i < kDeductionCategories; ++i) share[i] = cat[i] / sum;

    // Each step stores its result; the next step adds to the stored value.
    const LD d1 = Put(s.DeductionDonations[p], Min(Min(c(61), 0.10L * capBase), capBase));
    LD deductions = d1;
    LD charged[kDeductionCategories];
    for (int i = 0; i < kDeductionCategories; ++i) charged[i] = Store(d1 * share[i]);

    bool second = false;
    LD d2 = 0;
    if (e.rules.code663NeedsTicks) {
        if (c.ticked(33) || c.ticked(35)) {
            second = true;
            // Tick 33 takes precedence over 35. With a cap base of 20000 and code 663 of 5000,
            // tick 33 gives 4000 × 0.4 = 1600.
            d2 = Min(c(663), 0.20L * capBase) * (c.ticked(33) ? 0.4L : 0.2L);
        }
    } else if (c(663) > 0) {
        second = true;
        d2 = Min(c(663), capBase);
    }
    // Without a qualifying code 663 nothing is added, and DeductionCode663 keeps the zero that
    // StageDeductions set.
    if (second) {
        s.DeductionCode663[p] = Store(d2);
        for (int i = 0; i < kDeductionCategories; ++i) charged[i] = Store(charged[i] + d2 * share[i]);
        deductions = Store(deductions + d2);
    }
    for (int i = 0; i < kDeductionCategories; ++i) s.DeductionShare[p][i] = Store(charged[i]);
    s.IncomeDeductions[p] = Store(deductions);
}

}  // namespace

void StageDeductions(EngineState& s, const Edition& e) {
    for (int p = T; p <= S; ++p) {
        // Cleared first so that a person with restricted reliefs ends with no deductions.
        s.IncomeDeductions[p] = s.DeductionDonations[p] = s.DeductionCode663[p] = 0;
        if (!s.RestrictedReliefs[p]) PersonDeductions(s, e, p);
    }
    // B. Limits, each person on his own income.
    for (int p = T; p <= S; ++p) {
        const LD limit = static_cast<LD>(s.TotalDeclaredIncome[p]) + s.AddedDifference[p];
        // Deductions never exceed the person's own taxable income, which a cap base taken from
        // IncomeForDeductionCap could otherwise allow.
        if (s.IncomeDeductions[p] > limit) s.IncomeDeductions[p] = Store(limit);
    }
    // C. Code 329 shows no deductions; the shares stay for the taxes.
    if (s.Ticked(329)) s.IncomeDeductions[T] = s.IncomeDeductions[S] = 0;

    // D. Final taxable income (stage 9).
    for (int p = T; p <= S; ++p)
        s.FinalTaxableIncome[p] = Store(
            Max0(static_cast<LD>(s.TotalDeclaredIncome[p]) + s.AddedDifference[p] - s.IncomeDeductions[p]));
    // Only the first person's added difference is tested, yet it gates the relief for both. A
    // final taxable income of 15000 with code 401 + p of 10000 becomes 15000 - 2000 = 13000, never
    // below zero.
    if (e.rules.code401Relief && s.AddedDifference[T] == 0) {
        for (int p = T; p <= S; ++p)
            if (s.Ticked(25 + p))
                s.FinalTaxableIncome[p] = Store(
                    Max0(static_cast<LD>(s.FinalTaxableIncome[p]) - 0.20L * s.Code(401 + p)));
    }
}

}  // namespace kestrana::engine_detail
