#pragma once
// The names of the E1 form's boxes that are not named after a code, in one
// table. The form table builds every one of them and no other; the E1
// record's fields, the E1 document's readers, the calculators and the prints
// reach them through these constants, never through a spelled-out name.
// Code boxes are reached by their code ("edP301", "cbP327": CodeBoxName).
//
// A name is the window component's name exactly: it is the object name of
// the widget, the name of the record field in a dump, and the name of the
// label over the box in a print layout.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrana {

// One box.
struct BoxName {
    const char* text;
    constexpr operator std::string_view() const { return text; }
    operator std::string() const { return text; }
};

// A column of numbered boxes: base "edCarIppoi", rows 1..7 are
// "edCarIppoi1".."edCarIppoi7".
struct BoxRows {
    const char* base;
    int first, last;
    // std::out_of_range for a row the column does not have.
    std::string operator[](int row) const {
        if (row < first || row > last)
            throw std::out_of_range(std::string(base) + " has no row " + std::to_string(row));
        return base + std::to_string(row);
    }
};

// BOX(constant, "name") and ROWS(constant, "base", first row, last row), page by page.
#define KESTRANA_E1_BOX_NAMES(BOX, ROWS)                                 \
    /* Page 1: identity. */                                              \
    BOX(kTaxOffice, "edDoy")                                             \
    BOX(kTaxOfficeList, "sbDOY")                                         \
    BOX(kTaxOfficeCode, "edDOYTK")                                       \
    BOX(kRegistrationNumber, "edAACode")                                 \
    BOX(kMarried, "cbMarried")                                           \
    BOX(kLateMonths, "edEkprot")                                         \
    BOX(kTaxNumber, "edAFM")                                             \
    BOX(kSurname, "edBigName")                                           \
    BOX(kFirstName, "edName")                                            \
    BOX(kFatherName, "edFatherName")                                     \
    BOX(kIdentityCard, "edTaytNum")                                      \
    BOX(kSocialSecurity, "edAMKA")                                       \
    BOX(kPhone, "edPhone")                                               \
    BOX(kAddress, "edAdress")                                            \
    BOX(kSpouseTaxNumber, "edSyzAFM")                                    \
    BOX(kSpouseSurname, "edSyzBigName")                                  \
    BOX(kSpouseFirstName, "edSyzName")                                   \
    BOX(kSpouseFatherName, "edSyzFatherName")                            \
    BOX(kSpouseIdentityCard, "edSyzTaytNum")                             \
    BOX(kSpouseSocialSecurity, "edSyzAMKA")                              \
    BOX(kSpousePhone, "edSyzPhone")                                      \
    BOX(kSpouseWorkAddress, "edSyzJobAdr")                               \
    BOX(kRepresentativeTaxNumber, "edEkprosAFM")                         \
    BOX(kRepresentative, "edEkprosopos")                                 \
    /* Page 1: the merchant's fee exemption (027/028 on the paper). */   \
    BOX(kFeeExemptTaxpayer, "cbExairesiF")                               \
    BOX(kFeeExemptSpouse, "cbExairesiS")                                 \
    /* Page 3: residences. */                                            \
    ROWS(kResidenceAddress, "edPlace", 1, 3)                             \
    ROWS(kResidenceFloor, "edThesi", 1, 3)                               \
    BOX(kMainResidenceSupply, "edParoxi")                                \
    BOX(kSecondResidenceSupply, "edScafosCountry")                       \
    BOX(kThirdResidenceSupply, "edScafosCountry2")                       \
    /* Page 3: cars. */                                                  \
    ROWS(kCarOwner, "edCarName", 1, 7)                                   \
    ROWS(kCarReduction, "edCarMeiwsi", 1, 7)                             \
    ROWS(kCarPlate, "edCarNumber", 1, 7)                                 \
    ROWS(kCarCapacity, "edCarIppoi", 1, 7)                               \
    ROWS(kCarMonths, "edCarMonths", 1, 7)                                \
    ROWS(kCarShare, "edCarPosost", 1, 7)                                 \
    ROWS(kCarYear, "edCarYear", 1, 7)                                    \
    ROWS(kCarOfSpouse, "cbCarWhich", 1, 7)                               \
    BOX(kPrintCars, "btPrintAuto")                                       \
    BOX(kHorsepowerTable, "Button1")                                     \
    BOX(kCarReductionLegend, "imAutoType")                               \
    /* Page 3: boats. */                                                 \
    BOX(kBoat1Owner, "edScafosName")                                     \
    BOX(kBoat1Port, "edScafosLimani")                                    \
    BOX(kBoat1Sailing, "cbBoatType1")                                    \
    BOX(kBoat1Cabin, "cbBoatType0")                                      \
    BOX(kBoat1TaxpayerShare, "edScafosPososto1")                         \
    BOX(kBoat1SpouseShare, "edScafosPososto2")                           \
    BOX(kBoat1Months, "edScafosMonths")                                  \
    BOX(kBoat1Length, "edScafosLen")                                     \
    BOX(kBoat2Owner, "edScafosName2")                                    \
    BOX(kBoat2Port, "edScafosLimani2")                                   \
    BOX(kBoat2Sailing, "cbBoatType3")                                    \
    BOX(kBoat2Cabin, "cbBoatType2")                                      \
    BOX(kBoat2TaxpayerShare, "edScafosPososto3")                         \
    BOX(kBoat2SpouseShare, "edScafosPososto4")                           \
    BOX(kBoat2Months, "edScafosMonths2")                                 \
    BOX(kBoat2Length, "edScafosLen2")                                    \
    /* Page 3: aircraft and pools. */                                    \
    BOX(kAircraftRegistry, "edAeroPlaneName")                            \
    BOX(kAircraftType, "edAeroPlaneTipos")                               \
    BOX(kAircraftSerial, "edAeroPlaneNum")                               \
    BOX(kAircraftAirfield, "edAeroPlaneLimani")                          \
    BOX(kAircraftMonths, "edAeroPlaneMonths")                            \
    BOX(kAircraftPower, "edAeroPlaneKoroi")                              \
    BOX(kOutdoorPoolArea, "edDexamOutMetr")                              \
    BOX(kOutdoorPoolTaxpayerShare, "edDexamPosOut")                      \
    BOX(kOutdoorPoolSpouseShare, "edDexamSPosOut")                       \
    BOX(kIndoorPoolArea, "edDexamInMetr")                                \
    BOX(kIndoorPoolTaxpayerShare, "edDexamPosIn")                        \
    BOX(kIndoorPoolSpouseShare, "edDexamSPosIn")                         \
    /* Page 4: rents (the area of rows 4-7 is kept, not shown). */       \
    ROWS(kRentLandlord, "edEnoikioName", 1, 7)                           \
    ROWS(kRentLandlordTaxNumber, "ed80", 1, 7)                           \
    ROWS(kRentArea, "edEnoikioEpif", 1, 7)                               \
    BOX(kOtherRentLandlord, "edCompName9")                               \
    BOX(kOtherRentLandlordTaxNumber, "edCompAFM9")                       \
    BOX(kOtherRentArea, "edCompEpifania9")                               \
    /* Page 4: children and other dependants. */                         \
    ROWS(kChildName, "edP2Name", 1, 4)                                   \
    ROWS(kChildBirthYear, "edP2Year", 1, 4)                              \
    ROWS(kChildSchool, "edP2School", 1, 4)                               \
    ROWS(kChildSocialSecurity, "edP2BigName", 1, 4)                      \
    BOX(kChild1TaxNumber, "edCompany8AFM1")                              \
    BOX(kChild2TaxNumber, "edCompany8AFM2")                              \
    BOX(kChild3TaxNumber, "edCompany8AFM3")                              \
    BOX(kChild4TaxNumber, "edCompany12cAFM")                             \
    ROWS(kDependantTaxNumber, "edP2AFM", 1, 4)                           \
    BOX(kDependant1SocialSecurity, "edCompany8aName")                    \
    BOX(kDependant2SocialSecurity, "edCompany8aDiax")                    \
    BOX(kDependant3SocialSecurity, "edCompany8aDOY")                     \
    BOX(kDependant4SocialSecurity, "edCompany8bName")                    \
    ROWS(kDependantToTaxpayer, "edP2Ypox", 1, 4)                         \
    ROWS(kDependantToSpouse, "edP2Syz", 1, 4)                            \
    /* Page 4: the bank account for a refund. */                         \
    BOX(kBankName, "edTrapezaName")                                      \
    BOX(kBankCode, "edTrapezaCode")                                      \
    BOX(kIban, "edIBAN")                                                 \
    /* Special cases: the professional fee's ticks; the large-city ticks \
       travel in the file as the hidden codes 093/095. */                \
    BOX(kLargeCityTaxpayer, "cbTelos500F")                               \
    BOX(kLargeCitySpouse, "cbTelos500S")                                 \
    BOX(kTouristTownTaxpayer, "cbTelos400F")                             \
    BOX(kTouristTownSpouse, "cbTelos400S")                               \
    BOX(kLargeCityTaxpayerCode, "edp093")                                \
    BOX(kLargeCitySpouseCode, "edp095")

namespace e1box {

#define KESTRANA_DECLARE_BOX(constant, name) inline constexpr BoxName constant{name};
#define KESTRANA_DECLARE_ROWS(constant, base, first, last) inline constexpr BoxRows constant{base, first, last};
KESTRANA_E1_BOX_NAMES(KESTRANA_DECLARE_BOX, KESTRANA_DECLARE_ROWS)
#undef KESTRANA_DECLARE_BOX
#undef KESTRANA_DECLARE_ROWS

// Columns whose rows have names of their own, row 1 first.
inline constexpr BoxName kChildTaxNumber[] = {kChild1TaxNumber, kChild2TaxNumber, kChild3TaxNumber, kChild4TaxNumber};
inline constexpr BoxName kDependantSocialSecurity[] = {kDependant1SocialSecurity, kDependant2SocialSecurity,
                                                       kDependant3SocialSecurity, kDependant4SocialSecurity};

}  // namespace e1box

// Every name of the table, rows spelled out, in table order.
inline const std::vector<std::string>& E1BoxNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
#define KESTRANA_LIST_BOX(constant, name) out.push_back(name);
#define KESTRANA_LIST_ROWS(constant, base, first, last) \
    for (int row = first; row <= last; ++row) out.push_back(e1box::constant[row]);
        KESTRANA_E1_BOX_NAMES(KESTRANA_LIST_BOX, KESTRANA_LIST_ROWS)
#undef KESTRANA_LIST_BOX
#undef KESTRANA_LIST_ROWS
        return out;
    }();
    return names;
}

}  // namespace kestrana
