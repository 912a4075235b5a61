// Rounding to cents against an exact decimal model. Random declarations are
// steered so that the figures the engine rounds (salary, business, farming
// and rent scales, flat rates, lump sums, insurance, the other amounts'
// total) and the figures the statement shows (stamp duty, prepayment,
// solidarity, the final balance, the one-instalment amount) land on exact
// half cents, where a binary product falls a hair short. The model works in
// whole numbers of 1/(197 x 10^12) euro, so 2018's division by 0.985 stays
// exact too; no floating point.
#include <cstdint>
#include <random>
#include <string>

#include "engine_test_util.h"
#include "records/amount_text.h"

namespace kestrana::test {
namespace {

using Q = __int128;
// Model units: one euro is 197 x 10^12. Because of the factor 197, dividing by 0.985 (x 200 / 197)
// stays whole: one cent is 197 x 10^10 units, and that times 200 / 197 is 2 x 10^12. The 10^12
// leaves room for the percentage products. 90000 euros is about 1.77 x 10^19 units, which is past
// the int64 range, so Q is 128-bit.
constexpr Q kEuro = Q(197) * 1000000000000LL;  // one euro in model units
// 197 x 10^10 units. It is even, so kCent / 2 is an exact half cent and OnHalfCent tests it
// without error.
constexpr Q kCent = kEuro / 100;

Q Cents(int64_t c) { return Q(c) * kCent; }
Q Euros(int64_t e) { return Q(e) * kEuro; }

// v x num / den, which must come out whole: the model never rounds by itself.
Q Mul(Q v, int64_t num, int64_t den) {
    // The check is a non-fatal EXPECT, so an inexact product is reported while the run goes on
    // with the truncated quotient. The remainder is smaller than den, so casting it to int64 loses
    // nothing.
    const Q p = v * num;
    EXPECT_EQ(static_cast<int64_t>(p % den), 0) << "the model lost exactness";
    return p / den;
}

Q Max0(Q v) { return v < 0 ? 0 : v; }

// x100, +0.5, truncate toward zero: the rule, on the exact value.
int64_t RuleCents(Q v) { return static_cast<int64_t>((v + kCent / 2) / kCent); }
// Puts the cent chosen by RuleCents back into model units. Truncating toward zero lifts negative
// halves: -1.5 cents gives (-1.5 + 0.5) = -1 cent.
Q Rounded(Q v) { return Cents(RuleCents(v)); }
// What the statement shows: half away from zero.
int64_t ShownCents(Q v) {
    // Rounds the magnitude and then restores the sign, so -1.5 cents shows as -2 cents, where
    // RuleCents gives -1.
    const Q a = v < 0 ? -v : v;
    const auto c = static_cast<int64_t>((a + kCent / 2) / kCent);
    return v < 0 ? -c : c;
}
// In C++, % keeps the sign of the dividend, so a negative value on a half cent leaves -kCent / 2.
// That is why both remainders are checked.
bool OnHalfCent(Q v) { return v % kCent == kCent / 2 || v % kCent == -kCent / 2; }

// Progressive scale. Each constant is the tax at the start of its bracket: 4400 = 20000 x 22 %,
// 7300 = 4400 + 10000 x 29 %, 11000 = 7300 + 10000 x 37 %. For 25000: 4400 + 5000 x 29 % = 5850.
Q Scale(Q x) {
    if (x <= 0) return 0;
    if (x <= Euros(20000)) return Mul(x, 22, 100);
    if (x <= Euros(30000)) return Euros(4400) + Mul(x - Euros(20000), 29, 100);
    if (x <= Euros(40000)) return Euros(7300) + Mul(x - Euros(30000), 37, 100);
    return Euros(11000) + Mul(x - Euros(40000), 45, 100);
}

// Same build as Scale: 1800 = 12000 x 15 %, 9850 = 1800 + 23000 x 35 %.
Q RentScale(Q x) {
    if (x <= 0) return 0;
    if (x <= Euros(12000)) return Mul(x, 15, 100);
    if (x <= Euros(35000)) return Euros(1800) + Mul(x - Euros(12000), 35, 100);
    return Euros(9850) + Mul(x - Euros(35000), 45, 100);
}

// Nothing up to 12000. The bracket bases add up: 176 = 8000 x 2.2 %, 676 = 176 + 500, 1326 = 676 +
// 650, 3201 = 1326 + 1875, 17151 = 3201 + 155000 x 9 %.
Q Solidarity(Q x) {
    if (x <= Euros(12000)) return 0;
    if (x <= Euros(20000)) return Mul(x - Euros(12000), 22, 1000);
    if (x <= Euros(30000)) return Euros(176) + Mul(x - Euros(20000), 5, 100);
    if (x <= Euros(40000)) return Euros(676) + Mul(x - Euros(30000), 65, 1000);
    if (x <= Euros(65000)) return Euros(1326) + Mul(x - Euros(40000), 75, 1000);
    if (x <= Euros(220000)) return Euros(3201) + Mul(x - Euros(65000), 9, 100);
    return Euros(17151) + Mul(x - Euros(220000), 10, 100);
}

// One person's typed amounts, in cents.
struct Person {
    int64_t salary = 0, business = 0, farming = 0;                 // 301, 401, 461
    int64_t rent101 = 0, rent103 = 0;                              // 101, 103 (less 5 %)
    int64_t dividends = 0, interest = 0, royalties = 0, gain = 0;  // 291, 667, 671, 829
    int64_t lump = 0, lump253 = 0;                                 // 251, 253
    // 1, 2 and 3 pick the rates in LumpTax; 0, 4 or any other value gives no lump tax.
    int lumpKind = 0;                                              // 201
    int64_t insurance = 0;                                         // 395
    bool periodic = false, early = false;                          // 971, 973
    int64_t withheld = 0, prior = 0;                               // 315, 901
    bool halved = false;                                           // 327

    // Code 103 rents count at 95 %, so 10000 euros of 103 adds 9500.
    Q RealEstate() const { return Cents(rent101) + Mul(Cents(rent103), 95, 100); }
    Q Income() const {
        return RealEstate() +
               Cents(dividends + interest + royalties + business + farming + salary + gain + lump + insurance);
    }
    // Kind 3 taxes the 253 share at 10 % and the rest at 15 %. A lump of 1000 with 400 of 253
    // gives 90 + 40 = 130. When 253 reaches the whole lump the tax is 0.
    Q LumpTax() const {
        const Q l = Cents(lump);
        switch (lumpKind) {
            case 1: return Mul(l, 15, 100);
            case 2: return Mul(l, 10, 100);
            case 3: {
                const Q rest = l - Cents(lump253);
                return rest > 0 ? Mul(rest, 15, 100) + Mul(Cents(lump253), 10, 100) : 0;
            }
            default: return 0;
        }
    }
    // Periodic payments pay a flat 15 %. Otherwise the first 40000 pays 10 % and the rest 20 %, so
    // 50000 gives 4000 + 2000 = 6000. Early payment multiplies the result by 1.5, giving 9000.
    Q InsuranceTax() const {
        const Q n = Cents(insurance);
        Q t = periodic            ? Mul(n, 15, 100)
              : n <= Euros(40000) ? Mul(n, 10, 100)
                                  : Euros(4000) + Mul(n - Euros(40000), 20, 100);
        return early ? Mul(t, 3, 2) : t;
    }
};

// Person 1 stays all zero unless RandomDeclaration marks the declaration married.
struct Declaration2 {
    Person person[2];
    bool married = false;
    int dependants = 0;
    int lateMonths = 0;
};

// Sends each amount as euros in a double (12345 cents becomes 123.45) and leaves out zero amounts.
// The second person's codes are one above the first's (301 becomes 302). Flags go as 1, and the
// lump kind goes as its own number.
Declaration ToEngine(const Declaration2& d) {
    Declaration out;
    out.married = d.married;
    out.lateMonths = d.lateMonths;
    out.codes = {{3, d.dependants}, {49, 9999999}, {50, 9999999}};
    for (int p = 0; p < 2; ++p) {
        const Person& x = d.person[p];
        const auto put = [&](int code, int64_t cents) {
            if (cents != 0) out.codes.push_back({code + p, static_cast<double>(cents) / 100});
        };
        put(301, x.salary), put(401, x.business), put(461, x.farming), put(101, x.rent101), put(103, x.rent103);
        put(291, x.dividends), put(667, x.interest), put(671, x.royalties), put(829, x.gain), put(251, x.lump);
        put(253, x.lump253), put(395, x.insurance), put(315, x.withheld), put(901, x.prior);
        if (x.lumpKind) out.codes.push_back({201 + p, x.lumpKind});
        if (x.periodic) out.codes.push_back({971 + p, 1});
        if (x.early) out.codes.push_back({973 + p, 1});
        if (x.halved) out.codes.push_back({327 + p, 1});
    }
    return out;
}

// The model's figures: those the engine rounds, and those the statement shows.
struct Figures {
    // The int64 fields hold the cents the engine must match exactly. The Q fields keep the exact
    // value, so figures compared as shown are rounded only when compared.
    int64_t businessScale[2], rentScale[2];
    int64_t dividendTax[2], interestTax[2], capitalGainTax[2], insuranceTax[2];
    Q lumpTax[2], scaleTax[2];
    int64_t otherAmounts;
    Q stampDutyTotal[2], lateStampDuty[2], prepayment[2], solidarity[2], taxDue[2];
    Q mainGross[2], mainCredit[2], finalBalance, jointPartial;
    int64_t oneInstalment;  // cents shown, 0 when there is nothing to pay
    int halves;             // how many rounded or shown figures sat on a half cent
};

Figures Model(const Declaration2& d, bool edition2018) {
    // Value-initialised: halves starts at 0, and the prepayment of a person the loop skips stays
    // 0.
    Figures f{};
    // Adds one for each figure the engine rounds that sits exactly on a half cent.
    const auto note = [&](Q v) { f.halves += OnHalfCent(v); };
    Q salaryAlone[2], businessAlone[2], salaryTax[2], farmTax[2], flat[2], rent[2], div[2], intr[2], roy[2], gain[2],
        lump[2], ins[2], taxFor[2] = {0, 0};
    for (int p = 0; p < 2; ++p) {
        const Person& x = d.person[p];
        const Q sb = Cents(x.salary), bb = Cents(x.business);
        // Unrounded tax of salary alone and of business alone. The salary reduction limit in 2019
        // and the prepayment base use these.
        salaryAlone[p] = Scale(sb);
        businessAlone[p] = bb > 0 ? Scale(bb) : 0;
        // One of the two is zero, so the split is the joint tax whole.
        const Q joint = Scale(sb + bb);
        note(joint);
        // The rounded joint tax goes wholly to business when there is business, otherwise to
        // salary.
        const Q business = bb > 0 ? Rounded(joint) : 0;
        salaryTax[p] = bb > 0 ? 0 : Rounded(joint);
        f.businessScale[p] = RuleCents(business);
        rent[p] = Rounded(RentScale(x.RealEstate()));
        note(RentScale(x.RealEstate()));
        // Royalties are never noted: 20 % of a whole number of cents is never a half cent.
        div[p] = Rounded(Mul(Cents(x.dividends), 15, 100));
        intr[p] = Rounded(Mul(Cents(x.interest), 15, 100));
        roy[p] = Rounded(Mul(Cents(x.royalties), 20, 100));
        gain[p] = Rounded(Mul(Cents(x.gain), 15, 100));
        note(Mul(Cents(x.dividends), 15, 100)), note(Mul(Cents(x.interest), 15, 100)),
            note(Mul(Cents(x.gain), 15, 100));
        // The first person's lump tax stays exact unless it is kind 3, while the second person's
        // is rounded. Either way it is compared as shown.
        lump[p] = (p == 1 || x.lumpKind == 3) ? Rounded(x.LumpTax()) : x.LumpTax();
        note(x.LumpTax());
        ins[p] = Rounded(x.InsuranceTax());
        note(x.InsuranceTax());
        flat[p] = rent[p] + business + div[p] + intr[p] + roy[p] + gain[p] + lump[p] + ins[p];
        farmTax[p] = Rounded(Scale(Cents(x.farming)));
        note(Scale(Cents(x.farming)));
        f.scaleTax[p] = flat[p] + salaryTax[p] + farmTax[p];
        f.rentScale[p] = RuleCents(rent[p]), f.dividendTax[p] = RuleCents(div[p]);
        f.interestTax[p] = RuleCents(intr[p]), f.capitalGainTax[p] = RuleCents(gain[p]);
        f.insuranceTax[p] = RuleCents(ins[p]), f.lumpTax[p] = lump[p];

        // Salary tax reduction (no farmer, no restricted reliefs).
        static constexpr int kBase[4] = {1900, 1950, 2000, 2100};
        const Q rb = sb;
        // The dependant count indexes kBase, capped at 3, so four dependants also take 2100.
        Q r = Euros(kBase[d.dependants > 3 ? 3 : d.dependants]);
        // The reduction loses 1 % of salary above 20000. With no dependants and a salary of 50000,
        // that is 1900 - 300 = 1600.
        if (rb > Euros(20000)) r -= Mul(rb - Euros(20000), 1, 100);
        r = Max0(r);
        // In 2018, a person without salary gets no reduction at all.
        if (edition2018 && !(rb > 0)) r = 0;
        // 2018 caps the reduction at the rounded salary tax; 2019 caps it at the unrounded tax of
        // salary alone.
        const Q limit = edition2018 ? salaryTax[p] : salaryAlone[p];
        // If the reduction exceeds the limit, only the limit comes off, floored at 0. Salary tax
        // 1500, reduction 1900 and limit 1500 leave 0.
        salaryTax[p] = r <= limit ? salaryTax[p] - r : Max0(salaryTax[p] - limit);
        f.taxDue[p] = flat[p] + salaryTax[p] + farmTax[p];
    }
    // Stamp duty.
    for (int p = 0; p < 2; ++p) {
        // The duty is 3 % of the code 101 rents, and the total adds 20 % of that, so 3.6 % in all.
        // 10000 gives 300 + 60 = 360.
        const Q duty = Mul(Cents(d.person[p].rent101), 3, 100);
        f.stampDutyTotal[p] = duty + Mul(duty, 20, 100);
        // 1.5 % of the duty for each late month, so two months on a duty of 300 gives 9.
        f.lateStampDuty[p] = Mul(duty, 15 * d.lateMonths, 1000);
        note(f.stampDutyTotal[p]);
    }
    // Withholdings and prepayment.
    Q withheld[2];
    for (int p = 0; p < 2; ++p) {
        // 2018 grosses withholdings up by 200 / 197, the division by 0.985: 197 withheld counts as
        // 200.
        withheld[p] = edition2018 ? Mul(Cents(d.person[p].withheld), 200, 197) : Cents(d.person[p].withheld);
        // Swaps the rounded salary and business scale taxes in taxDue for the unrounded taxes of
        // each alone, floored at 0.
        taxFor[p] = Max0(f.taxDue[p] - salaryTax[p] - Cents(f.businessScale[p]) + salaryAlone[p] + businessAlone[p]);
    }
    if (taxFor[0] != 0 || taxFor[1] != 0) {
        for (int p = 0; p < 2; ++p) {
            const Person& x = d.person[p];
            // Business plus farming of 5 euros or less gives no prepayment.
            if (x.business + x.farming <= 5 * 100) continue;  // Z: business and farming
            const Q own = businessAlone[p] + farmTax[p];
            if (!(own > 0)) continue;
            // Takes every flat-rate part and the salary tax out of taxFor, leaving the share from
            // business and farming.
            const Q base = taxFor[p] - div[p] - intr[p] - roy[p] - rent[p] - gain[p] - salaryAlone[p] - lump[p] -
                           ins[p];
            Q prep = Max0(base);
            if (x.halved) prep = Mul(prep, 1, 2);
            // A prepayment of 30 euros or less, exactly 30 included, is dropped.
            if (prep <= Euros(30)) prep = 0;
            f.prepayment[p] = prep;
            note(prep);
        }
    }
    // Principal tax.
    for (int p = 0; p < 2; ++p) {
        const Q others = Cents(d.person[p].prior);
        // Tax due net of withholdings. It is negative when more was withheld than is due.
        const Q np = Max0(f.taxDue[p]) - withheld[p];
        Q balance = np - others;
        if (edition2018) {
            const Q prior = Cents(d.person[p].prior);
            if (np < 0) {
                // An overpayment is credited at 197/200 of itself: np = -200 with nothing prior
                // gives a credit of 197.
                balance = -(others - Mul(np, 197, 200));
            } else if (np <= prior) {
                const Q x = np - prior;
                // In this branch np - prior is 0 or below. dd is 1.5 % of the grossed-up
                // withholdings, rounded to the cent, and it is weighed against 1.5 % of the
                // shortfall -x to pick the balance.
                const Q dd = Rounded(Mul(withheld[p], 15, 1000));
                balance = Mul(-x, 15, 1000) >= dd ? -(others - np - dd) : -(others - prior - Mul(x, 197, 200));
            }
        }
        // A positive balance is a debit, a negative one a credit; exactly one of the two is
        // non-zero, or neither.
        f.mainGross[p] = balance > 0 ? balance : 0;
        f.mainCredit[p] = balance < 0 ? -balance : 0;
    }
    const Q debitTotal = f.mainGross[0] + f.mainGross[1];
    // 1 % of the total debit for each late month: 1000 over 3 months adds 30.
    const Q lateTotal = d.lateMonths > 0 ? Mul(debitTotal, d.lateMonths, 100) : 0;
    const Q certified = f.stampDutyTotal[0] + f.stampDutyTotal[1] + f.lateStampDuty[0] + f.lateStampDuty[1] + lateTotal;
    const Q totalDebit = debitTotal + f.prepayment[0] + f.prepayment[1] + certified;
    // Solidarity on the declared income (every person's income is above his presumption).
    Q other = 0;
    for (int p = 0; p < 2; ++p) {
        // Each person's solidarity stays exact. Only their sum is noted, because the engine rounds
        // the other amounts' total.
        f.solidarity[p] = Solidarity(d.person[p].Income());
        other += f.solidarity[p];
    }
    note(other);
    f.otherAmounts = RuleCents(other);
    f.finalBalance = totalDebit + Cents(f.otherAmounts) - (f.mainCredit[0] + f.mainCredit[1]);
    note(f.finalBalance);
    // The same debits and credits as the final balance, but without the other amounts.
    f.jointPartial = f.mainGross[0] - f.mainCredit[0] + f.mainGross[1] - f.mainCredit[1] + f.prepayment[0] +
                     f.prepayment[1] + certified;
    const int64_t shown = ShownCents(f.jointPartial);
    // The one-instalment amount is 98.5 % of the shown partial, itself shown: 1000.00 gives
    // 985.00.
    f.oneInstalment = shown > 0 ? ShownCents(Mul(Cents(shown), 985, 1000)) : 0;
    if (shown > 0) note(Mul(Cents(shown), 985, 1000));
    return f;
}

// The smallest change of `amount` (up to `reach` cents) that puts `value()`
// on a half cent; the amount stays where it was when none does.
template <class F>
void LandOnHalfCent(int64_t& amount, int reach, F value) {
    // Steps up only, one cent at a time, starting with no change. When nothing in reach lands on a
    // half cent, the drawn amount stays.
    const int64_t start = amount;
    for (int step = 0; step < reach; ++step) {
        amount = start + step;
        if (OnHalfCent(value())) return;
    }
    amount = start;
}

Declaration2 RandomDeclaration(std::mt19937_64& rng) {
    // Uniform whole cents between lo and hi euros, both ends included.
    const auto euros = [&](int lo, int hi) {
        return std::uniform_int_distribution<int64_t>(lo * 100LL, hi * 100LL)(rng);
    };
    const auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
    Declaration2 d;
    d.married = chance(40);
    d.dependants = std::uniform_int_distribution<int>(0, 4)(rng);
    d.lateMonths = chance(20) ? std::uniform_int_distribution<int>(1, 3)(rng) : 0;
    // An unmarried declaration fills only the first person.
    for (int p = 0; p < (d.married ? 2 : 1); ++p) {
        Person& x = d.person[p];
        // A salary or a business well above the presumed expenses.
        if (chance(60)) {
            x.salary = euros(9000, 90000);
            LandOnHalfCent(x.salary, 400, [&] { return Scale(Cents(x.salary)); });
            // At most a quarter of the salary, in whole euros.
            x.withheld = chance(70) ? euros(0, static_cast<int>(x.salary / 100 / 4)) : 0;
        } else {
            x.business = euros(9000, 90000);
            LandOnHalfCent(x.business, 400, [&] { return Scale(Cents(x.business)); });
            x.halved = chance(20);
        }
        if (chance(25)) {
            x.farming = euros(1000, 40000);
            LandOnHalfCent(x.farming, 400, [&] { return Scale(Cents(x.farming)); });
        }
        if (chance(50)) {
            x.rent101 = euros(500, 40000);
            // 36/1000 is the stamp duty total: 3 % times 1.2.
            LandOnHalfCent(x.rent101, 400, [&] { return Mul(Cents(x.rent101), 36, 1000); });  // stamp duty
        }
        if (chance(40)) {
            x.rent103 = euros(500, 30000);
            LandOnHalfCent(x.rent103, 400, [&] { return RentScale(x.RealEstate()); });
        }
        // All three pay 15 %, so the same steering serves each.
        for (int64_t* flat : {&x.dividends, &x.interest, &x.gain}) {
            if (!chance(40)) continue;
            *flat = euros(50, 30000);
            LandOnHalfCent(*flat, 400, [&] { return Mul(Cents(*flat), 15, 100); });
        }
        if (chance(30)) {
            x.lumpKind = std::uniform_int_distribution<int>(1, 4)(rng);
            x.lump = euros(500, 40000);
            // The 253 share lies between 0 and the lump, in whole euros. It is drawn before the
            // lump is steered, so LumpTax sees it.
            if (x.lumpKind == 3 && chance(70)) x.lump253 = euros(0, static_cast<int>(x.lump / 100));
            // Kind 4 taxes nothing, and 0 is never on a half cent, so that lump stays as drawn.
            LandOnHalfCent(x.lump, 400, [&] { return x.LumpTax(); });
        }
        if (chance(30)) {
            x.insurance = euros(500, 70000);
            x.periodic = chance(40), x.early = chance(40);
            LandOnHalfCent(x.insurance, 400, [&] { return x.InsuranceTax(); });
        }
        if (chance(20)) x.prior = euros(0, 3000);
        x.royalties = euros(10, 5000);  // 20 % never lands on a half: it steers the solidarity
    }
    // Reaches up to 200 euros of royalties to put the two persons' solidarity sum on a half cent.
    // An unmarried second person's income is 0, so that person's solidarity adds nothing.
    LandOnHalfCent(d.person[0].royalties, 20000,
                   [&] { return Solidarity(d.person[0].Income()) + Solidarity(d.person[1].Income()); });
    return d;
}

TEST(ExactCents, EngineRoundsAsTheExactDecimalRuleInBothEditions) {
    const uint64_t seed = 20181231;
    std::mt19937_64 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    int halves = 0, onesTried = 0;
    // Each random declaration is computed in both editions and checked against the model of the
    // same edition.
    for (int run = 0; run < 4000; ++run) {
        const Declaration2 d = RandomDeclaration(rng);
        for (bool e2018 : {false, true}) {
            const EngineState s = Compute(ToEngine(d), EditionForYear(e2018 ? 2018 : 2019));
            const Figures f = Model(d, e2018);
            halves += f.halves;
            const std::string where = "run " + std::to_string(run) + (e2018 ? ", edition 2018" : ", edition 2019");
            // The model's assumptions: nothing added to the income, no surcharge.
            ASSERT_EQ(s.AddedDifference[T] + s.AddedDifference[S], 0) << where;
            ASSERT_EQ(s.ReceiptsSurcharge[T] + s.ReceiptsSurcharge[S], 0) << where;
            ASSERT_EQ(s.OtherTaxReductions[T] + s.OtherTaxReductions[S], 0) << where;

            // Requires the engine's double to be exactly the double nearest cents / 100, not
            // merely close.
            const auto rounded = [&](const char* name, double got, int64_t cents) {
                EXPECT_EQ(got, static_cast<double>(cents) / 100) << where << ": " << name;
            };
            // As the statement shows an engine figure.
            const auto shown = [&](const char* name, double got, Q exact) {
                EXPECT_EQ(FormatAmount(WithoutBinaryNoise(got)),
                          FormatAmount(static_cast<double>(ShownCents(exact)) / 100))
                    << where << ": " << name;
            };
            for (int p = T; p <= S; ++p) {
                rounded("BusinessScaleTax", s.BusinessScaleTax[p], f.businessScale[p]);
                rounded("RentScaleTax", s.RentScaleTax[p], f.rentScale[p]);
                rounded("DividendTax", s.DividendTax[p], f.dividendTax[p]);
                rounded("InterestTax", s.InterestTax[p], f.interestTax[p]);
                rounded("CapitalGainTax", s.CapitalGainTax[p], f.capitalGainTax[p]);
                rounded("InsuranceTax", s.InsuranceTax[p], f.insuranceTax[p]);
                shown("ScaleTax", s.ScaleTax[p], f.scaleTax[p]);
                shown("LumpSumTax", s.LumpSumTax[p], f.lumpTax[p]);
                shown("TaxDue", s.TaxDue[p], f.taxDue[p]);
                shown("StampDutyTotal", s.StampDutyTotal[p], f.stampDutyTotal[p]);
                shown("LateStampDuty", s.LateStampDuty[p], f.lateStampDuty[p]);
                shown("Prepayment", s.Prepayment[p], f.prepayment[p]);
                shown("SolidarityContribution", s.SolidarityContribution[p], f.solidarity[p]);
                shown("MainTaxGross", s.MainTaxGross[p], f.mainGross[p]);
                shown("MainTaxCredit", s.MainTaxCredit[p], f.mainCredit[p]);
            }
            rounded("OtherAmountsTotal", s.OtherAmountsTotal, f.otherAmounts);
            shown("FinalBalance", s.FinalBalance, f.finalBalance);
            // Checked only when the model has something to pay; onesTried counts these checks.
            if (f.oneInstalment > 0) {
                ++onesTried;
                EXPECT_EQ(FormatAmount(WithoutBinaryNoise(s.OneInstalmentAmount)),
                          FormatAmount(static_cast<double>(f.oneInstalment) / 100))
                    << where << ": OneInstalmentAmount";
            }
            // At the first failure, prints the codes sent and stops the whole test so that later
            // runs add no noise.
            if (::testing::Test::HasFailure()) {
                std::string codes;
                for (const auto& [code, value] : ToEngine(d).codes)
                    codes += std::to_string(code) + "=" + FormatAmount(value) + " ";
                ADD_FAILURE() << where << ": " << codes << (d.married ? "married " : "") << "late " << d.lateMonths;
                return;
            }
        }
    }
    // The sweep is worth its name: most steered figures did sit on half cents.
    EXPECT_GT(halves, 8 * 4000);
    EXPECT_GT(onesTried, 1000);
}

}  // namespace
}  // namespace kestrana::test
