/*
 * Runs the whole tax computation over one EngineState as a fixed sequence of stages, each reading
 * the edition's rules and the fields that earlier stages stored. The first stages clear the
 * results, route the amount of code 351/352 and check that anything was declared. When nothing
 * was, the computation stops with NothingDeclared set and every later result left as the reset
 * made it.
 */
#include "editions/edition.h"
#include "engine/engine_state.h"
#include "engine/stages.h"

namespace kestrana {

using namespace engine_detail;

namespace {

// Stage 1: every result to zero; the inputs stay.
void StageReset(EngineState& s) {
    // Assigning through the base reference replaces only the EngineResults part of the state, so
    // the inputs held in the rest of EngineState are untouched.
    static_cast<EngineResults&>(s) = EngineResults{};
    s.NothingDeclared = false;
    for (int p = T; p <= S; ++p) {
        const Codes c{s, p};
        // Tick box 319 without 385 restricts reliefs; StageDeductions then skips the person's
        // deductions and StageOtherAmounts drops the person's luxury tax.
        s.RestrictedReliefs[p] = c.ticked(319) && !c.ticked(385);
        s.FarmerMainly[p] = false;
    }
}

// Stage 2: the kind of code 799/800 says where the amount of 351/352 goes.
void StageRouteCode351(EngineState& s) {
    for (int p = T; p <= S; ++p) {
        const Codes c{s, p};
        const LD kind = RoundKind(c(799));
        // The amount is read at code 351 + p. Only kinds 1, 2 and 3 place it: a kind of 2 with an
        // amount of 500 gives Code351Kind2 = 500 and the other two 0, while any other kind leaves
        // all three at 0.
        const double amount = s.Code(351 + p);
        s.Code351Kind1[p] = kind == 1 ? amount : 0;
        s.Code351Kind2[p] = kind == 2 ? amount : 0;
        s.Code351Kind3[p] = kind == 3 ? amount : 0;
    }
}

// Stage 3: codes that are filled on every declaration do not count.
bool SomethingDeclared(const EngineState& s, const Edition& e) {
    // A married declaration always counts as something declared. Otherwise the first nonzero code
    // from 1 upwards outside the listed ones decides; code 896 is skipped only when the edition's
    // rule says so.
    if (s.Married) return true;
    for (int code = 1; code < kCodeCount; ++code) {
        switch (code) {
            case 1:
            case 13:
            case 92:
            case 94:
            case 96:
            case 97:
            case 98:
            case 99:
            case 905:
            case 913: continue;
            case 896:
                if (e.rules.validationSkipsCode896) continue;
                break;
            default: break;
        }
        if (s.CodeValue[code] != 0) return true;
    }
    return false;
}

// Stage 4: the car presumption totals and the prepayment switches.
void StageCarsAndSwitches(EngineState& s) {
    for (int p = T; p <= S; ++p) {
        LD cars = 0;
        // Seven codes, 851 to 863 in steps of two and each offset by p, are summed into code 709 +
        // p.
        for (int code = 851; code <= 863; code += 2) cars += s.Code(code + p);
        s.CodeValue[709 + p] = Store(cars);
    }
    s.NoPrepayment = s.Ticked(331);
    s.PrepaymentHalved[T] = s.Ticked(327);
    s.PrepaymentHalved[S] = s.Ticked(328);
    s.CreditMode = false;
}

}  // namespace

// The order matters: StageCertifiedTotals needs the stamp duties and late filing tax stored by the
// stages before it, and StageFinalBalance needs the TotalDebit and OtherAmountsTotal stored before
// it.
void ComputeClearance(EngineState& s, const Edition& e) {
    StageReset(s);
    StageRouteCode351(s);
    if (!SomethingDeclared(s, e)) {
        s.NothingDeclared = true;
        return;
    }
    StageCarsAndSwitches(s);
    StageIncome(s, e);
    StagePresumption(s, e);
    StageDeductions(s, e);
    StageScaleTaxes(s, e);
    StageReceipts(s, e);
    StageCode77(s, e);
    StageTaxAfterScale(s, e);
    StageTaxReductions(s, e);
    StageTaxDue(s, e);
    StageStampDuties(s, e);
    StageWithholdings(s, e);
    StageLumpSumBalance(s, e);
    StagePrincipalTax(s, e);
    StageLateFiling(s, e);
    StageCertifiedTotals(s, e);
    StageOtherAmounts(s, e);
    StageFinalBalance(s, e);
    StageStatementFigures(s);
    StagePaperFigures(s);
}

}  // namespace kestrana
