// The sums only the printed statement shows: the totals of two of its
// breakdown lists and the clearance table (its "ΣYNOΛA Φ.Ε." column, the
// net solidarity contribution, the seat part of the professional fee and the
// "ΣYNOΛIKA ΠOΣA" of every row). The page only writes them.
#include "engine/stages.h"

namespace kestrana::engine_detail {

namespace {

// A cell of the clearance table is written only above zero; what it adds to
// a total is the cents it shows.
LD Side(LD x) { return x > 0 ? ShownCents(x) : 0; }

}  // namespace

// The totals of the table add its cells as printed, so a total always
// equals what stands beside it on the page.
void StagePaperFigures(EngineState& s) {
    LD joint[6] = {};
    for (int p = T; p <= S; ++p) {
        const LD incomeTax = Put(s.IncomeTaxTotal[p], static_cast<LD>(s.MainTaxGross[p]) + s.Prepayment[p] +
                                                          s.StampDutyTotal[p] + s.LumpSumTaxBalance[p]);
        const LD solidarity = Put(s.SolidarityBalance[p],
                                  static_cast<LD>(s.SolidarityContribution[p]) - s.SolidarityWithheld[p]);
        s.SolidarityIncome[p] = Store(static_cast<LD>(s.TotalDeclaredIncome[p]) + s.SolidaritySeparatelyTaxed[p] +
                                      s.SolidaritySeparateTax[p]);
        s.SeatFee[p] = Store(static_cast<LD>(s.ProfessionalFee[p]) - s.BranchFee[p]);
        LD reductions = 0;
        for (int kind : {0, 14, 9, 10, 11, 6, 15, 13}) reductions += s.TaxReductionKinds[p][kind];
        s.ListedTaxReductions[p] = Store(reductions);
        s.ListedDeductions[p] = Store(static_cast<LD>(s.DeductionDonations[p]) + s.DeductionCode663[p]);

        // The person's (+) and (-) rows of the table.
        const LD debit = Side(incomeTax) + Side(solidarity) + Side(s.ProfessionalFee[p]) + Side(s.LuxuryTax[p]);
        const LD credit = Side(s.MainTaxCredit[p]) + Side(-solidarity);
        s.PaperDebitTotal[p] = Store(debit);
        s.PaperCreditTotal[p] = Store(credit);

        // The joint row: each column's (+) cells less its (-) cells. Its
        // principal tax and prepayment are the statement's joint figures.
        joint[0] += Side(s.StampDutyTotal[p]);
        joint[1] += Side(incomeTax) - Side(s.MainTaxCredit[p]);
        joint[2] += Side(solidarity) - Side(-solidarity);
        joint[3] += Side(s.ProfessionalFee[p]);
        joint[4] += Side(s.LuxuryTax[p]);
        joint[5] += debit - credit;
    }
    s.JointPaperStampDuty = Store(joint[0]);
    s.JointPaperIncomeTax = Store(joint[1]);
    s.JointPaperSolidarity = Store(joint[2]);
    s.JointPaperFee = Store(joint[3]);
    s.JointPaperLuxuryTax = Store(joint[4]);
    s.JointPaperTotal = Store(joint[5]);
}

}  // namespace kestrana::engine_detail
