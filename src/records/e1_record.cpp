/*
 * Describes the byte layout of an E1 record as a table of named fields at fixed offsets, built
 * once and shared, and reads and writes its code table directly. Each code entry is a 16-bit
 * little-endian code followed by a 6-byte real. GetCode and SetCode locate an entry from
 * kCodeTableOffset and kCodeEntrySize, and UsedCodes and ClearCodes work through the same entries.
 * The registration and tax number accessors look fields up by their position in the table, so they
 * depend on the order of the first calls in BuildE1Fields.
 */
#include "records/e1_record.h"

#include "records/e1_box_names.h"
#include "records/real48.h"

namespace kestrana {

namespace {

using K = FieldKind;
using namespace e1box;

// The boxes of one boat; the country field holds a residence's supply
// number on the form.
struct BoatFields {
    // Both AddBoat calls fill these members by position in a brace list, so reordering them gives
    // each box another offset.
    BoxName owner, port, country, length, cabin, sailing, months, taxpayerShare, spouseShare;
};

// Every offset is relative to base: with base 3571 the port starts at 3633 and the months field at
// 3705, and with base 6853 the spouse share lands at 6990.
void AddBoat(FieldTableBuilder& b, size_t base, const BoatFields& f) {
    b.Single(f.owner, base + 0, K::String, 40);
    b.Single(f.port, base + 62, K::String, 40);
    b.Single(f.country, base + 103, K::String, 20);
    b.Single(f.length, base + 124, K::Byte);
    b.Single(f.cabin, base + 130, K::Bool);
    b.Single(f.sailing, base + 131, K::Bool);
    b.Single(f.months, base + 134, K::Int16);
    b.Single(f.taxpayerShare, base + 136, K::Byte);
    b.Single(f.spouseShare, base + 137, K::Byte);
}

std::vector<RecordField> BuildE1Fields() {
    std::vector<RecordField> v;
    FieldTableBuilder b(v);
    b.Single(kRegistrationNumber, 0, K::Int32);
    b.Single(kTaxNumber, 4, K::String, 12);
    b.Single(kSurname, 17, K::String, 40);
    b.Single(kFirstName, 58, K::String, 40);
    b.Single(kPhone, 99, K::String, 10);
    b.Single(kTaxOffice, 151, K::String, 30);
    b.Single(kLateMonths, 213, K::Byte);
    b.Single(kFatherName, 214, K::String, 15);
    b.Single(kIdentityCard, 313, K::String, 10);
    b.Single(kAddress, 324, K::String, 50);
    b.Single(kSpouseSurname, 375, K::String, 25);
    b.Single(kSpouseFirstName, 401, K::String, 15);
    b.Single(kSpouseFatherName, 417, K::String, 15);
    b.Single(kSpouseIdentityCard, 433, K::String, 10);
    b.Single(kSpouseWorkAddress, 480, K::String, 50);
    b.Single(kSpousePhone, 531, K::String, 15);
    b.Single(kRepresentative, 547, K::String, 80);
    b.Single(kMainResidenceSupply, 628, K::String, 60);
    // Row r of a Rows table sits at start + stride × (r − 1) plus the column offset, the same
    // arithmetic E2Record::ColumnMarks spells out; rent row 3's area is therefore at 1116 + 86 +
    // 37 = 1239.
    b.Rows("rent", 1116, 43, 1, 7,
           {{kRentLandlord.base, 0, K::String, 25},
            {kRentLandlordTaxNumber.base, 26, K::String, 10},
            {kRentArea.base, 37, K::Real48}});
    b.Rows("residences", 1503, 289, 1, 3,
           {{kResidenceAddress.base, 0, K::String, 255}, {kResidenceFloor.base, 258, K::String, 5}});
    b.Single(kDependant1SocialSecurity, 2371, K::String, 50);
    b.Single(kDependant2SocialSecurity, 2422, K::String, 20);
    b.Single(kDependant3SocialSecurity, 2443, K::String, 30);
    b.Single(kDependant4SocialSecurity, 2475, K::String, 50);
    // Row 3 of the table at 2994 (rows 1, 2 and 4 are unused).
    b.Single(kOtherRentLandlord, 2994 + 86 + 0, K::String, 25);
    b.Single(kOtherRentLandlordTaxNumber, 2994 + 86 + 26, K::String, 10);
    b.Single(kOtherRentArea, 2994 + 86 + 37, K::Real48);
    b.Rows("cars", 3166, 45, 1, 7,
           {{kCarOwner.base, 0, K::String, 25},
            {kCarPlate.base, 26, K::String, 10},
            {kCarCapacity.base, 37, K::Int16},
            {kCarMonths.base, 39, K::Byte},
            {kCarShare.base, 40, K::Byte},
            {kCarYear.base, 41, K::Int16},
            {kCarOfSpouse.base, 43, K::Star}});
    AddBoat(b, 3571,
            {kBoat1Owner, kBoat1Port, kSecondResidenceSupply, kBoat1Length, kBoat1Cabin, kBoat1Sailing, kBoat1Months,
             kBoat1TaxpayerShare, kBoat1SpouseShare});
    b.Single(kAircraftRegistry, 3709, K::String, 40);
    b.Single(kAircraftType, 3750, K::String, 20);
    b.Single(kAircraftSerial, 3771, K::String, 40);
    b.Single(kAircraftAirfield, 3812, K::String, 20);
    b.Single(kAircraftPower, 3834, K::Int32);
    b.Single(kAircraftMonths, 3843, K::Int16);
    b.Single(kOutdoorPoolArea, 3847, K::Real48);
    b.Single(kIndoorPoolArea, 3853, K::Real48);
    b.Single(kOutdoorPoolTaxpayerShare, 3859, K::Real48);
    b.Single(kOutdoorPoolSpouseShare, 3865, K::Real48);
    b.Single(kIndoorPoolTaxpayerShare, 3871, K::Real48);
    b.Single(kIndoorPoolSpouseShare, 3877, K::Real48);
    b.Single(kBankName, 3883, K::String, 20);
    b.Single(kBankCode, 3904, K::String, 3);
    b.Single(kIban, 3908, K::String, 26);
    b.Rows("dependants", 3949, 88, 1, 4,
           {{kChildName.base, 0, K::String, 15},
            {kChildBirthYear.base, 16, K::String, 4},
            {kChildSchool.base, 21, K::String, 15},
            {kChildSocialSecurity.base, 37, K::String, 28},
            {kDependantToTaxpayer.base, 66, K::String, 10},
            {kDependantToSpouse.base, 77, K::String, 10}});
    b.Single(kSpouseTaxNumber, 5534, K::String, 12);
    b.Single(kChild1TaxNumber, 5553, K::String, 12);
    b.Single(kChild2TaxNumber, 5566, K::String, 12);
    b.Single(kChild3TaxNumber, 5579, K::String, 12);
    b.Single(kChild4TaxNumber, 5592, K::String, 12);
    b.Single(kRepresentativeTaxNumber, 5618, K::String, 12);
    b.Single(kMarried, 5650, K::Bool);
    // A second table under the name cars, one character per row at a 2-byte stride, so rows 1 to 7
    // start at 6214, 6216 and so on up to 6226.
    b.Rows("cars", 6214, 2, 1, 7, {{kCarReduction.base, 0, K::String, 1}});
    b.Single(kTaxOfficeCode, 6270, K::String, 6);
    // Four 9-character entries at a 10-byte stride, so row 4 begins at 6307 and ends at 6315.
    b.Rows("dependants", 6277, 10, 1, 4, {{kDependantTaxNumber.base, 0, K::String, 9}});
    b.Single(kFeeExemptTaxpayer, 6317, K::Bool);
    b.Single(kTouristTownTaxpayer, 6318, K::Bool);
    b.Single(kFeeExemptSpouse, 6319, K::Bool);
    b.Single(kTouristTownSpouse, 6320, K::Bool);
    b.Single(kSocialSecurity, 6659, K::String, 15);
    b.Single(kSpouseSocialSecurity, 6756, K::String, 15);
    AddBoat(b, 6853,
            {kBoat2Owner, kBoat2Port, kThirdResidenceSupply, kBoat2Length, kBoat2Cabin, kBoat2Sailing, kBoat2Months,
             kBoat2TaxpayerShare, kBoat2SpouseShare});
    return v;
}

}  // namespace

// The function-local static is built on the first call, with thread-safe initialisation, and every
// call returns the same vector.
const std::vector<RecordField>& E1Fields() {
    static const std::vector<RecordField> fields = BuildE1Fields();
    return fields;
}

// Throws std::out_of_range for k outside 0..kCodeCount−1. Otherwise entry k starts kCodeEntrySize
// × k bytes into the code table, with its code in bytes 0–1 and its value in bytes 2–7.
CodeEntry E1Record::GetCode(int k) const {
    if (k < 0 || k >= kCodeCount) throw std::out_of_range("code entry " + std::to_string(k));
    const uint8_t* p = bytes_.data() + kCodeTableOffset + kCodeEntrySize * static_cast<size_t>(k);
    CodeEntry e;
    // Low byte first, then cast through uint16_t so the high bit becomes the sign: bytes 0x2D 0x01
    // give 301 and 0xFF 0xFF give −1.
    e.code = static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
    e.value = DecodeReal48(p + 2);
    return e;
}

void E1Record::SetCode(int k, int16_t code, long double value) {
    if (k < 0 || k >= kCodeCount) throw std::out_of_range("code entry " + std::to_string(k));
    // The value is encoded before the entry is located, so if EncodeReal48 throws, the stored
    // bytes are left untouched.
    Real48Bytes v = EncodeReal48(value);
    uint8_t* p = bytes_.data() + kCodeTableOffset + kCodeEntrySize * static_cast<size_t>(k);
    auto u = static_cast<uint16_t>(code);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    for (size_t i = 0; i < 6; ++i) p[2 + i] = v[i];
}

void E1Record::ClearCodes() {
    // Zeroes every code and value byte, so a later UsedCodes call returns nothing.
    for (size_t i = 0; i < kCodeEntrySize * kCodeCount; ++i) bytes_[kCodeTableOffset + i] = 0;
}

// Scans entries 0..kCodeCount−1 in order and keeps those with a positive code. Zero or negative
// codes count as unused, so the result may be shorter than the table or empty.
std::vector<CodeEntry> E1Record::UsedCodes() const {
    std::vector<CodeEntry> out;
    for (int k = 0; k < kCodeCount; ++k) {
        CodeEntry e = GetCode(k);
        if (e.code > 0) out.push_back(e);
    }
    return out;
}

// front() and [1] are the registration and tax number only while those stay the first two fields
// that BuildE1Fields adds.
int32_t E1Record::RegistrationNumber() const { return static_cast<int32_t>(GetInt(E1Fields().front())); }
void E1Record::SetRegistrationNumber(int32_t n) { SetInt(E1Fields().front(), n); }
std::string E1Record::TaxNumber() const { return GetText(E1Fields()[1]); }

}  // namespace kestrana
