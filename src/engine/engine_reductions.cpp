// Receipts surcharge, the reduction of code 77/78, the tax reductions and
// the tax due.
#include "engine/stages.h"

namespace kestrana::engine_detail {

namespace {

// Receipts required rise by band: 10 % up to 10000, then 1000 plus 15 % of the part up to 30000,
// then 4000 plus 20 % above, capped at 34000. For example, a base of 20000 needs 1000 + 0.15 ×
// 10000 = 2500, and the cap is reached at a base of 180000.
LD ReceiptsRequired(LD base) {
    LD required;
    if (base <= 10000) required = 0.10L * base;
    else if (base <= 30000) required = 1000 + 0.15L * (base - 10000);
    else required = 4000 + 0.20L * (base - 30000);
    return Min(required, 34000);
}

// The surplus of `giver` closes as much of the gap of `taker` as it can.
void Cover(LD& taker, LD takerRequired, LD& giver, LD giverRequired) {
    // It acts only when the taker is short and the giver holds more than it needs; otherwise both
    // stay unchanged.
    if (!(taker < takerRequired && giverRequired < giver)) return;
    // Taker 500 of 1000 and giver 3000 of 2000: the surplus of 1000 exceeds the gap of 500, so the
    // giver keeps 2500 and the taker reaches 1000. With a smaller surplus, the taker takes all of
    // it and the giver is left at exactly its requirement.
    if (takerRequired < taker + (giver - giverRequired)) {
        giver -= takerRequired - taker;
        taker = takerRequired;
    } else {
        taker += giver - giverRequired;
        giver = giverRequired;
    }
}

}  // namespace

void StageReceipts(EngineState& s, const Edition& e) {
    s.ReceiptsDifference = {};
    s.ReceiptsSurcharge = {};
    // On late filing both arrays stay zeroed, so no surcharge arises and the salary scale tax is
    // left as it is.
    if (s.LateMonths != 0) return;

    LD required[2], counted[2];
    for (int p = T; p <= S; ++p) {
        const Codes c{s, p};
        // f is 1 or 0. It decides whether farming income and the farming added difference join the
        // base.
        const LD f = e.rules.receiptsAlwaysFarming || s.FarmerMainly[p] ? 1 : 0;
        const LD base = Max0(f * (static_cast<LD>(s.FarmingIncome[p]) + s.ForeignFarming[p] - s.FarmingLossOffset[p]) +
                             s.SalaryIncome[p] + s.ForeignSalary[p]) +
                        f * s.AddedDiffFarming[p] + s.AddedDiffSalary[p];
        required[p] = ReceiptsRequired(base);
        if (c.ticked(23) && base == 0) required[p] = 0;
        counted[p] = c(49);
    }
    s.ReceiptsDeclared = Store(s.Code(49) + s.Code(50));
    Cover(counted[T], required[T], counted[S], required[S]);
    // The taxpayer's gap is closed from the spouse first, and only then the spouse's gap from what
    // the taxpayer has left.
    Cover(counted[S], required[S], counted[T], required[T]);

    for (int p = T; p <= S; ++p) {
        const Codes c{s, p};
        // The difference is 22 % of the shortfall and is negative: 1500 counted against 2500
        // required gives -220.
        LD difference = counted[p] < required[p] ? 0.22L * (counted[p] - required[p]) : 0;
        if (difference < 0 && c.ticked(23)) difference = 0;
        if (c.ticked(319)) difference = 0;  // 319 for the taxpayer, 320 for the spouse
        const LD rd = Put(s.ReceiptsDifference[p], difference);
        // Subtracting the negative difference raises the salary tax by the surcharge, stored as a
        // positive amount.
        s.SalaryScaleTax[p] = Store(Max0(static_cast<LD>(s.SalaryScaleTax[p]) - rd));
        s.ReceiptsSurcharge[p] = Store(-rd);
    }
}

void StageCode77(EngineState& s, const Edition&) {
    if (s.Ticked(319)) return;  // the taxpayer's box decides for both
    for (int p = T; p <= S; ++p) {
        // The tax before the reduction is clamped at zero and written back. The reduction is then
        // measured against it.
        const LD remembered = Put(s.FlatRateTax[p], Max0(s.FlatRateTax[p]));
        if (s.LateMonths == 0) {
            // The person's index is added to 77, so each person reads their own code.
            const LD code = s.Code(77 + p);
            s.TaxReductionKinds[p][15] = Store(code);
            // A negative code brings the tax back at most to what it was.
            s.FlatRateTax[p] = Store(Min(Max0(remembered - code), remembered));
        }
        // On late filing the flat-rate tax is untouched, so this comes out zero.
        s.ReductionCode77[p] = Store(Max0(remembered - s.FlatRateTax[p]));
    }
}

// This stage must run before StageTaxReductions, which starts from the sum stored here.
void StageTaxAfterScale(EngineState& s, const Edition&) {
    for (int p = T; p <= S; ++p)
        s.TaxAfterReductions[p] = Store(static_cast<LD>(s.FlatRateTax[p]) + s.SalaryScaleTax[p] + s.FarmingScaleTax[p]);
}

void StageTaxReductions(EngineState& s, const Edition&) {
    if (s.Ticked(319)) return;
    for (int p = T; p <= S; ++p) {
        const Codes c{s, p};
        auto& kinds = s.TaxReductionKinds[p];
        // The running tax is a stored result: each step starts from the double.
        const LD start = Max0(s.TaxAfterReductions[p]);
        LD tax = start;

        // Disability: 200 a point of code 5 and of each box; never eats the surcharge.
        if (s.LateMonths == 0) {
            const LD amount = 200 * c(5) + (c.ticked(1) ? 200 : 0) + (c.ticked(9) ? 200 : 0);
            kinds[13] = Store(amount);
            if (amount > 0) {
                const LD surcharge = s.ReceiptsSurcharge[p];
                // Tax 1000, surcharge 220, amount 400: 220 + (780 − 400) = 600. The surcharge part
                // is never reduced.
                tax = Store(surcharge + Max0(Max0(tax - surcharge) - amount));
            }
        }

        // Expenses of codes 55-58, limited by 5 % of the income.
        const LD income = 0.05L *
                          (Max0(static_cast<LD>(s.FarmingIncome[p]) + s.ForeignFarming[p] - s.FarmingLossOffset[p]) +
                           Max0(static_cast<LD>(s.BusinessIncome[p]) + s.ForeignBusiness[p] - s.BusinessLossOffset[p]) +
                           s.SalaryIncome[p] + s.ForeignSalary[p] + s.AddedDiffSalary[p] + s.AddedDiffFarming[p] +
                           s.AddedDiffBusiness[p] + s.RealEstateIncome[p] + s.Dividends[p] + s.Interest[p] +
                           s.Royalties[p] + s.ForeignDividends[p] + s.ForeignInterest[p] + s.ForeignRoyalties[p] +
                           s.CapitalGainIncome[p] + s.LumpSumIncome[p] + s.InsuranceIncome[p]);
        const auto expense = [&](LD code, LD limit) -> LD {
            // Codes of 100 or less give nothing. The amount counted is capped at the limit and,
            // when the 5 % of income is not negative, at that 5 % too; 10 % of it is credited.
            if (!(code > 100)) return 0;
            LD x = Min(code, limit);
            if (income >= 0) x = Min(x, income);
            return 0.10L * x;
        };
        const LD credit = expense(c(55), 20000) + expense(c(57), p == T ? 5000 : 20000);
        // The running tax may go below zero here and in the donations step; it is clamped only at
        // the end.
        tax = Store(tax - Put(kinds[14], credit));

        // Donations.
        if (s.LateMonths == 0) {
            const LD debt = Put(kinds[11], 0.20L * c(75));
            const LD base = s.AddedDifference[p] > 0 ? static_cast<LD>(s.TotalDeclaredIncome[p]) + s.AddedDifference[p]
                                                     : static_cast<LD>(s.IncomeForDeductionCap[p]);
            const LD z = 0.05L * base;
            // A base of 40000 gives a cap of 2000. Code 59 at 3000 then yields 0.10 × 2000 = 200.
            const LD state = Put(kinds[10], c(59) > 100 ? 0.10L * Min(c(59), z) : 0);
            tax = Store(tax - (debt + state));
        }

        const LD after = Put(s.TaxAfterReductions[p], Max0(tax));
        // This is the total fall from the starting tax, including the disability part kept as kind
        // 13.
        s.OtherTaxReductions[p] = Store(Max0(start - after));
    }
}

void StageTaxDue(EngineState& s, const Edition&) {
    for (int p = T; p <= S; ++p) {
        s.SupplementaryTax[p] = 0;
        s.TaxDue[p] = s.TaxAfterReductions[p];
    }
}

}  // namespace kestrana::engine_detail
