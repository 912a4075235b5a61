/*
 * Converts between an E1Document and an E1Record, and derives from a document the engine intake
 * and the statement's code lists. DocumentToRecord builds a fresh record: first the record fields
 * that have a box of the same name, then every filled code box packed into the record's numbered
 * code slots. DocumentFromRecord runs the other way: it clears the document, copies the fields,
 * then routes the record's codes through FillFromCodes. The two large-city ticks are written out
 * as codes 093 and 095 and set again from those codes on loading, so a tick and its code cannot
 * disagree. The box place of each record field is worked out once per form and reused.
 */
#include "e1/model/e1_document_io.h"

#include <cmath>
#include <exception>
#include <vector>

#include "records/amount_text.h"
#include "records/built_once.h"
#include "records/e1_box_names.h"
#include "records/entry_checks.h"
#include "records/errors.h"
#include "records/record_field.h"

namespace kestrana {

using namespace e1box;

const char* const kTooManyCodesMessage =
    "Έχετε συμπληρώσει πάρα πολλούς κωδικούς. Κάποιοι από αυτούς δεν θα αποθηκευτούν";

namespace {

// The two large-city ticks travel as the hidden boxes 093 and 095: 1 when
// ticked, nothing otherwise. What a box held before is not what is saved.
struct LargeCityCode {
    int code;
    BoxName tick;
};
constexpr LargeCityCode kLargeCityCodes[] = {{93, kLargeCityTaxpayer}, {95, kLargeCitySpouse}};

// The value a numeric code box hands on: its own, or the mirror of its tick.
std::optional<double> OutputNumber(const E1Document& doc, size_t i) {
    const FormControl& c = doc.Control(i);
    for (const LargeCityCode& l : kLargeCityCodes)
        if (c.code == l.code) return doc.Checked(l.tick) ? std::optional<double>(1.0) : std::nullopt;
    return doc.Value(i).number;
}

// What a box reads as a number for a numeric field: a box its value (0 when
// empty), a tick box 1 or 0, a text box 0.
double NumberOf(const E1Document& doc, size_t i) {
    const FormControl& c = doc.Control(i);
    if (c.kind == ControlKind::Check) return doc.Value(i).checked ? 1 : 0;
    if (c.IsNumeric()) return doc.Value(i).number.value_or(0);
    return 0;
}

bool IsTextKind(ControlKind k) { return k == ControlKind::Text || k == ControlKind::AFM; }

// The place in the form of each record field's box (-1: none), in the order
// of E1Record::Fields(); worked out once per form.
const std::vector<int>& BoxesOfRecordFields(const FormModel& form) {
    static BuiltOnce<FormModel, std::vector<int>> known;
    return known.Get(form, [](const FormModel& model) {
        std::vector<int> boxes;
        for (const RecordField& f : E1Record::Fields())
            boxes.push_back(f.name == kRegistrationNumber.text ? -1 : model.IndexOf(f.name));
        return boxes;
    });
}

}  // namespace

RecordOutcome DocumentToRecord(const E1Document& doc, E1Record& target) {
    // The record is built in a local copy and assigned only at the end, so a value out of range
    // returns an error and leaves target exactly as it was.
    E1Record record;
    record.Clear();
    record.SetRegistrationNumber(target.RegistrationNumber());
    bool overflow = false;
    // The box whose value is being stored: a value that does not fit is
    // reported by the box's title, as its own box would have refused it.
    const FormControl* storing = nullptr;
    // storing and storingRange are updated before each setter call, so the catch blocks can name
    // the box whose value a record setter refused.
    WholeRange storingRange;
    try {
        const std::vector<int>& boxes = BoxesOfRecordFields(doc.Form());
        for (size_t k = 0; k < boxes.size(); ++k) {
            const RecordField& f = E1Record::Fields()[k];
            const int i = boxes[k];
            if (i < 0) continue;
            const FormControl& c = doc.Control(i);
            const FieldValue& v = doc.Value(i);
            storing = &c;
            storingRange = RangeOfField(f.kind);
            switch (f.kind) {
                case FieldKind::String:
                    if (IsTextKind(c.kind)) record.SetText(f, v.text);
                    break;
                case FieldKind::Star:
                    if (c.kind == ControlKind::Check) record.SetText(f, v.checked ? "*" : "");
                    break;
                case FieldKind::Byte:
                case FieldKind::Int16:
                // std::llround rounds halves away from zero, so 2.5 is stored as 3; a tick box
                // gives 1 or 0, and a text box gives 0.
                case FieldKind::Int32: record.SetInt(f, static_cast<int64_t>(std::llround(NumberOf(doc, i)))); break;
                case FieldKind::Real48: record.SetReal(f, NumberOf(doc, i)); break;
                case FieldKind::Bool:
                    if (c.kind == ControlKind::Check) record.SetBool(f, v.checked);
                    break;
                case FieldKind::Bytes: break;
            }
        }
        // counter numbers only the code boxes that carry a value, in component order. Once it
        // passes kCodeCount, later filled boxes are dropped and overflow is set, but the save
        // still succeeds with the first kCodeCount codes.
        int counter = 0;
        for (size_t i = 0; i < doc.Size(); ++i) {
            const FormControl& c = doc.Control(i);
            if (!c.IsCodeBox()) continue;
            double value = 0;
            if (c.IsNumeric()) {
                const std::optional<double> n = OutputNumber(doc, i);
                // An empty numeric box takes no code slot, and an unticked tick box does not
                // either.
                if (!n) continue;
                value = *n;
            } else if (c.kind == ControlKind::Check) {
                if (!doc.Value(i).checked) continue;
                value = 1;
            } else {
                continue;
            }
            if (++counter > E1Record::kCodeCount) {
                overflow = true;
                continue;
            }
            storing = &c;
            // The code is narrowed to int16_t, and slot counter-1 is used, so the first filled box
            // goes into slot 0.
            record.SetCode(counter - 1, static_cast<int16_t>(c.code), value);
        }
    } catch (const RangeError&) {
        return {false, WholeRangeMessage(storing->title, storingRange), false};
    } catch (const FloatOverflowError&) {
        return {false, AmountRangeMessage(storing->title), false};
    }
    target = record;
    // Success can still carry overflow=true, telling the caller that some codes were left out of
    // the record.
    return {true, "", overflow};
}

namespace {

// Codes of 0 or below are ignored. A typed entry prefers the code's numeric box and falls back to
// its tick. A stored entry prefers the tick, except one that IsPostalCode205 accepts, which goes
// to the numeric box of 205. So a stored 205 entry that IsPostalCode205 rejects lands on the 205
// tick.
void FillCode(E1Document& doc, const CodeEntry& entry, CodeFill how) {
    if (entry.code <= 0) return;
    const bool typed = how.values == CodeFill::Values::Typed;
    int box = -1;
    if (typed) {
        box = doc.NumericBox(entry.code);
        if (box < 0) box = doc.TickBox(entry.code);
    } else if (IsPostalCode205(entry)) {
        box = doc.NumericBox(205);
    } else {
        box = doc.TickBox(entry.code);
        if (box < 0) box = doc.NumericBox(entry.code);
    }
    if (box < 0) {
        // A code that no box holds is kept in extraCodes, in arrival order, only when
        // keepExtraCodes is set; otherwise it is dropped.
        if (how.keepExtraCodes) doc.extraCodes.push_back(entry);
        return;
    }
    switch (doc.Control(box).kind) {
        // Any nonzero value ticks the box, so a stored 2 ticks it as well; only 0 unticks it.
        case ControlKind::Check: doc.SetChecked(box, entry.value != 0); break;
        case ControlKind::Real:
            // Stored: shown with two decimals, the box holds what they read back as.
            doc.SetNumber(box, typed ? entry.value : RoundAmountToCents(entry.value));
            break;
        case ControlKind::Int:
            // A typed value is kept as it is, fraction included; a stored value is rounded, and
            // one that does not fit int32 leaves the box untouched.
            if (typed) doc.SetNumber(box, entry.value);
            // A value beyond a whole-number box (a damaged file) is left out.
            else if (auto n = RoundToInt32(entry.value)) doc.SetNumber(box, *n);
            break;
        default: break;
    }
}

}  // namespace

void FillFromCodes(E1Document& doc, const std::vector<CodeEntry>& values, const std::vector<int>& ticks, CodeFill how) {
    for (const CodeEntry& entry : values) FillCode(doc, entry, how);
    // Each ticked code becomes a stored entry of value 1, so it goes to the code's tick box first
    // and to a numeric box only if the code has no tick.
    for (int code : ticks)
        FillCode(doc, {static_cast<int16_t>(code), 1.0}, {CodeFill::Values::Stored, how.keepExtraCodes});
    // Codes 093/095 decide the large-city ticks after all codes are in: a value of 1 ticks, 0 (an
    // empty box included) unticks, and any other value leaves the tick as it was.
    for (const LargeCityCode& l : kLargeCityCodes) {
        const double v = doc.CodeValue(l.code);
        if (v == 1) doc.SetChecked(l.tick, true);
        else if (v == 0) doc.SetChecked(l.tick, false);
    }
}

void DocumentFromRecord(const E1Record& record, E1Document& doc, bool keepExtraCodes) {
    // Clear also empties extraCodes, so extra codes from a previously loaded declaration never
    // build up.
    doc.Clear();
    if (const int aa = doc.IndexOf(kRegistrationNumber); aa >= 0) doc.SetWhole(aa, record.RegistrationNumber());
    const std::vector<int>& boxes = BoxesOfRecordFields(doc.Form());
    for (size_t k = 0; k < boxes.size(); ++k) {
        const RecordField& f = E1Record::Fields()[k];
        const int i = boxes[k];
        if (i < 0) continue;
        const ControlKind kind = doc.Control(i).kind;
        switch (f.kind) {
            case FieldKind::String:
                if (IsTextKind(kind)) doc.SetText(i, record.GetText(f));
                break;
            case FieldKind::Star:
                if (kind == ControlKind::Check) doc.SetChecked(i, record.GetText(f) == "*");
                break;
            case FieldKind::Byte:
            case FieldKind::Int16:
            case FieldKind::Int32: {
                const int64_t v = record.GetInt(f);
                if (v <= 0) break;  // 0 or below leaves the box empty
                if (kind == ControlKind::Int) doc.SetNumber(i, static_cast<double>(static_cast<int32_t>(v)));
                else if (kind == ControlKind::Real) doc.SetAmount(i, static_cast<double>(v));
                break;
            }
            case FieldKind::Real48: {
                const double v = record.GetReal(f);
                // Written as !(v > 0) so that a NaN also leaves the box empty, along with 0 and
                // negative values.
                if (!(v > 0)) break;
                if (kind == ControlKind::Real) doc.SetNumber(i, RoundAmountToCents(v));
                else if (kind == ControlKind::Int) {
                    // A real value that does not fit int32 leaves the whole-number box empty.
                    if (auto n = RoundToInt32(v)) doc.SetWhole(i, *n);
                }
                break;
            }
            case FieldKind::Bool:
                if (kind == ControlKind::Check) doc.SetChecked(i, record.GetBool(f));
                break;
            case FieldKind::Bytes: break;
        }
    }
    // No separate tick codes are passed here: a record's ticks are already among its used codes.
    FillFromCodes(doc, record.UsedCodes(), {}, {CodeFill::Values::Stored, keepExtraCodes});
}

E1Intake IntakeOf(const E1Document& doc) {
    E1Intake in;
    // Room for every control plus the extras; text controls are skipped below, so this only bounds
    // the size.
    in.boxes.reserve(doc.Size() + doc.extraCodes.size());
    for (size_t i = 0; i < doc.Size(); ++i) {
        const FormControl& c = doc.Control(i);
        if (!c.IsCodeBox()) continue;
        CodeBoxValue box;
        box.code = c.code;
        switch (c.kind) {
            case ControlKind::Real:
            case ControlKind::Int: {
                box.kind = c.kind == ControlKind::Real ? CodeBoxKind::Amount : CodeBoxKind::Whole;
                const std::optional<double> n = OutputNumber(doc, i);
                // Empty numeric boxes are still passed on, marked as not filled and carrying value
                // 0.
                box.filled = n.has_value();
                box.value = n.value_or(0);
                break;
            }
            case ControlKind::Check:
                box.kind = CodeBoxKind::Tick;
                box.filled = doc.Value(i).checked;
                break;
            default: continue;
        }
        in.boxes.push_back(box);
    }
    // Every extra code goes to the engine as a filled amount box, whatever kind it came from.
    for (const CodeEntry& e : doc.extraCodes) in.boxes.push_back({e.code, CodeBoxKind::Amount, true, e.value});

    in.feeExempt = {doc.Checked(kFeeExemptTaxpayer), doc.Checked(kFeeExemptSpouse)};
    in.feeTouristTown = {doc.Checked(kTouristTownTaxpayer), doc.Checked(kTouristTownSpouse)};
    in.feeLargeCity = {doc.Checked(kLargeCityTaxpayer), doc.Checked(kLargeCitySpouse)};
    in.married = doc.Checked(kMarried);
    // A number that does not fit int32 becomes 0, and an empty box also becomes 0.
    auto whole = [&doc](std::string_view name) { return RoundToInt32(doc.NumberOr0(name)).value_or(0); };
    in.lateMonths = whole(kLateMonths);
    // Cars 1 to 7 fill slots 0 to 6; the car box-name tables are indexed from 1.
    for (int n = 1; n <= 7; ++n) {
        in.assets.cars[n - 1].capacity = whole(kCarCapacity[n]);
        in.assets.cars[n - 1].year = whole(kCarYear[n]);
    }
    in.assets.boats[0] = {doc.NumberOr0(kBoat1Length), doc.Checked(kBoat1Sailing)};
    in.assets.boats[1] = {doc.NumberOr0(kBoat2Length), doc.Checked(kBoat2Sailing)};
    return in;
}

FilledCodes ListFilledCodes(const E1Document& doc) {
    FilledCodes out;
    // Odd codes go to the taxpayer and even codes to the spouse: 205 goes to the taxpayer, 206 to
    // the spouse. A code with a ticked tick box and a positive number gives two rows with the same
    // digits, the tick row first.
    for (int code = 1; code <= 999; ++code) {
        const std::vector<size_t>& boxes = doc.BoxesOfCode(code);
        if (boxes.empty()) continue;
        auto& side = code % 2 ? out.taxpayer : out.spouse;
        const std::string digits = CodeDigits(code);
        if (const int t = doc.TickBox(code); t >= 0 && doc.Value(t).checked) side.push_back({digits, "ΝΑΙ"});
        if (const int n = doc.NumericBox(code); n >= 0) {
            // Reading through OutputNumber lists 093/095 as 1 whenever its large-city tick is set,
            // whatever their boxes hold.
            const double v = OutputNumber(doc, n).value_or(0);
            if (v > 0) {
                if (doc.Control(n).kind == ControlKind::Real) side.push_back({digits, FormatAmount(v)});
                else side.push_back({digits, std::to_string(RoundToInt32(v).value_or(0))});
            }
        }
    }
    return out;
}

StatementHeader StatementHeaderOf(const E1Document& doc) {
    StatementHeader h;
    h.taxNumber = doc.Text(kTaxNumber);
    h.taxOffice = doc.Text(kTaxOffice);
    h.spouseTaxNumber = doc.Text(kSpouseTaxNumber);
    // Surname comes first, then a space; when both names are empty, the result is a single space.
    h.names = doc.Text(kSurname) + " " + doc.Text(kFirstName);
    h.spouseNames = doc.Text(kSpouseSurname) + " " + doc.Text(kSpouseFirstName);
    h.address = doc.Text(kAddress);
    // Plates 1 to 4 fill carNumbers 0 to 3.
    for (int i = 1; i <= 4; ++i) h.carNumbers[i - 1] = doc.Text(kCarPlate[i]);
    FilledCodes codes = ListFilledCodes(doc);
    h.taxpayerCodes = std::move(codes.taxpayer);
    h.spouseCodes = std::move(codes.spouse);
    return h;
}

}  // namespace kestrana
