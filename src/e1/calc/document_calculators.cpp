/*
 * Connects the E1 document to the presumed-expense calculations. Each runner reads its inputs by
 * box name or code number, calls the calculation, and writes the taxpayer and spouse results into
 * fixed pairs of code boxes. RunCalculator picks the runner and returns the notices to show. Year
 * boxes are widened to full years here. The income category takes two steps: BeginCategoryChoice
 * decides whether the user must be asked, and FinishCategoryChoice stores the answer.
 */
#include "e1/calc/document_calculators.h"

#include <array>

#include "e1/calc/income_categories.h"
#include "e1/calc/presumption.h"
#include "editions/edition.h"
#include "records/e1_box_names.h"

namespace kestrana {

namespace {

using namespace e1box;

// Cuts the number toward zero, so 4.9 reads as 4.
int WholeOf(const E1Document& doc, std::string_view name) { return static_cast<int>(doc.NumberOr0(name)); }
int WholeOfCode(const E1Document& doc, int code) { return static_cast<int>(doc.CodeValue(code)); }

std::vector<CalculatorNotice> Cars(E1Document& doc, const Edition& edition) {
    // The seven rows are read from name tables indexed from 1, so entry i comes from row i + 1.
    std::array<CarInput, 7> cars{};
    for (int i = 0; i < 7; ++i) {
        const int row = i + 1;
        CarInput& car = cars[i];
        car.capacity = WholeOf(doc, kCarCapacity[row]);
        car.months = WholeOf(doc, kCarMonths[row]);
        car.percentage = WholeOf(doc, kCarShare[row]);
        car.year = WholeOf(doc, kCarYear[row]);
        car.mark = doc.Text(kCarReduction[row]);
        car.spouses = doc.Checked(kCarOfSpouse[row]);
    }
    const CarsResult result = CalculateAuto(cars, edition.year);
    // Only the rows the calculation reached are written, two codes per row: row 0 goes to 851/852,
    // row 1 to 853/854, and up to row 6 to 863/864.
    for (int i = 0; i < result.rowsComputed; ++i) {
        doc.SetCodeNumber(851 + 2 * i, result.rows[i].taxpayer);
        doc.SetCodeNumber(852 + 2 * i, result.rows[i].spouse);
    }
    // A calculation error becomes a single error notice, given after the rows computed before it
    // have been written.
    if (result.error.empty()) return {};
    return {{true, result.error}};
}

std::vector<CalculatorNotice> Boats(E1Document& doc, const Edition& edition) {
    auto read = [&doc](BoxName len, BoxName months, BoxName pT, BoxName pS, int yearCode, BoxName quarters,
                       BoxName sailing) {
        BoatInput b;
        b.length = WholeOf(doc, len);
        b.months = WholeOf(doc, months);
        b.taxpayerPercentage = WholeOf(doc, pT);
        b.spousePercentage = WholeOf(doc, pS);
        // The build year is read from a code box (961 or 963), unlike the boat's other inputs,
        // which are read by name.
        b.year = WholeOfCode(doc, yearCode);
        b.livingQuarters = doc.Checked(quarters);
        b.sailing = doc.Checked(sailing);
        return b;
    };
    const std::array<BoatInput, 2> boats{read(kBoat1Length, kBoat1Months, kBoat1TaxpayerShare, kBoat1SpouseShare, 961,
                                              kBoat1Cabin, kBoat1Sailing),
                                         read(kBoat2Length, kBoat2Months, kBoat2TaxpayerShare, kBoat2SpouseShare, 963,
                                              kBoat2Cabin, kBoat2Sailing)};
    // Read straight from its box: the residence calculator may not have run
    // since the declaration was opened.
    const bool residentAbroad = doc.CodeValue(319) != 0;
    const auto result = CalcBoat(boats, edition.year, residentAbroad, doc.CodeValue(993));
    // With no result, no box is written and no notice is given.
    if (!result) return {};
    // Boat 0 goes to 711/712, boat 1 to 713/714.
    for (int b = 0; b < 2; ++b) {
        doc.SetCodeNumber(711 + 2 * b, (*result)[b].taxpayer);
        doc.SetCodeNumber(712 + 2 * b, (*result)[b].spouse);
    }
    return {};
}

std::vector<CalculatorNotice> Pools(E1Document& doc) {
    PoolInput p;
    p.outdoorArea = doc.NumberOr0(kOutdoorPoolArea);
    p.outdoorTaxpayer = doc.NumberOr0(kOutdoorPoolTaxpayerShare);
    p.outdoorSpouse = doc.NumberOr0(kOutdoorPoolSpouseShare);
    p.outdoorMonths = WholeOfCode(doc, 740);
    p.indoorArea = doc.NumberOr0(kIndoorPoolArea);
    p.indoorTaxpayer = doc.NumberOr0(kIndoorPoolTaxpayerShare);
    p.indoorSpouse = doc.NumberOr0(kIndoorPoolSpouseShare);
    p.indoorMonths = WholeOfCode(doc, 749);
    const auto result = CalcPisina(p, doc.CodeValue(994));
    // With no result, the pool codes 765/766 keep what they held.
    if (!result) return {};
    doc.SetCodeNumber(765, result->taxpayer);
    doc.SetCodeNumber(766, result->spouse);
    return {};
}

std::vector<CalculatorNotice> Residences(E1Document& doc) {
    std::array<ResidenceInput, 3> homes = ReadResidences([&doc](int code) { return doc.CodeValue(code); });
    const ResidencesResult result = CalcIdiokat(homes, doc.CodeValue(992));
    // A calculation that is switched off writes nothing and gives no notice.
    if (result.switchedOff) return {};
    std::vector<CalculatorNotice> notices;
    for (int r = 0; r < 3; ++r) {
        // Each residence whose percentages were cleared adds its own message (not an error) and
        // zeroes both of its percentage boxes, so two such rows show the same message twice.
        if (!result.percentagesCleared[r]) continue;
        notices.push_back({false, kPercentagesWrongMessage});
        const ResidenceCodes& c = ResidenceCodeTable()[r];
        for (int code : {c.taxpayerPercentage, c.spousePercentage}) doc.SetCodeNumber(code, 0);
    }
    // The percentage boxes cleared above stay at 0, but no result is written; the error comes
    // after any messages.
    if (!result.error.empty()) {
        notices.push_back({true, result.error});
        return notices;
    }
    // All three residences are written, including rows the calculation left at their defaults.
    for (int r = 0; r < 3; ++r) {
        const ResidenceCodes& c = ResidenceCodeTable()[r];
        doc.SetCodeNumber(c.taxpayerResult, result.rows[r].taxpayer);
        doc.SetCodeNumber(c.spouseResult, result.rows[r].spouse);
    }
    return notices;
}

}  // namespace

std::vector<CalculatorNotice> RunCalculator(Calculator calculator, E1Document& doc, const Edition& edition) {
    switch (calculator) {
        case Calculator::Residences: return Residences(doc);
        case Calculator::Cars: return Cars(doc, edition);
        case Calculator::Boats: return Boats(doc, edition);
        case Calculator::Pools: return Pools(doc);
        // These kinds fall through to an empty list, so calling with them changes nothing.
        case Calculator::IncomeCategory:
        case Calculator::None: break;
    }
    return {};
}

void ExpandYearBox(E1Document& doc, size_t control, const Edition& edition) {
    const std::optional<double> typed = doc.Value(control).number;
    // An empty box is left alone.
    if (!typed) return;
    const int year = static_cast<int>(*typed);
    const int expanded = ExpandTwoDigitYear(year, edition.year);
    // The box is written only when the year changes, so a full year typed in is left untouched.
    if (expanded != year) doc.SetWhole(control, expanded);
}

CategoryChoice BeginCategoryChoice(E1Document& doc, int amountCode) {
    CategoryChoice choice;
    choice.categoryCode = CategoryCodeForAmount(amountCode);
    choice.page = IncomeCategoryPageForAmount(amountCode);
    // With no category page, or no numeric box for the category code, nothing is cleared and the
    // user is not asked.
    if (choice.page < 0 || doc.NumericBox(choice.categoryCode) < 0) {
        choice.page = -1;
        return choice;
    }
    // An amount of 0 clears the category at once, and no page is asked.
    if (doc.CodeValue(amountCode) == 0) {
        doc.SetCodeNumber(choice.categoryCode, 0);
        return choice;
    }
    choice.ask = true;
    // A stored category that does not round to a 32-bit integer counts as 0, that is, none chosen.
    choice.current = RoundToInt32(doc.CodeValue(choice.categoryCode)).value_or(0);
    return choice;
}

void FinishCategoryChoice(E1Document& doc, const CategoryChoice& choice, int chosen) {
    // The choice is written as given; neither the page nor the ask flag is checked here.
    doc.SetCodeNumber(choice.categoryCode, chosen);
}

}  // namespace kestrana
