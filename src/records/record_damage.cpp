/*
 * Checks a record's raw bytes field by field against its field table and reports the first fault:
 * a text length byte above its capacity, or an amount beyond kMaxFileAmount. For E1 it then checks
 * the code entries, whose codes must lie in 0-999 and whose amounts must fit whenever the code is
 * not 0.
 */
#include "records/record_damage.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/entry_checks.h"
#include "records/real48.h"

namespace kestrana {

namespace {

std::string AmountText(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

// Non-finite values fail as well as magnitudes above kMaxFileAmount; 8589934592.0 itself passes.
bool AmountFits(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxFileAmount; }

std::string FieldDamage(const uint8_t* record, const std::vector<RecordField>& fields) {
    for (const RecordField& f : fields) {
        const uint8_t* at = record + f.offset;
        switch (f.kind) {
            case FieldKind::String:
            case FieldKind::Star: {
                // A Star field is a one-character text, so its length byte may only be 0 or 1.
                const size_t capacity = f.kind == FieldKind::Star ? 1 : f.capacity;
                if (at[0] > capacity)
                    return f.name + ": text length " + std::to_string(at[0]) + " above its " +
                           std::to_string(capacity) + " characters";
                break;
            }
            case FieldKind::Real48: {
                const double v = DecodeReal48(at);
                if (!AmountFits(v)) return f.name + ": amount " + AmountText(v) + " beyond what the file holds";
                break;
            }
            default: break;
        }
    }
    return {};
}

}  // namespace

std::string E1RecordDamage(const E1Record& record) {
    if (std::string why = FieldDamage(record.Data(), E1Record::Fields()); !why.empty()) return why;
    for (int k = 0; k < E1Record::kCodeCount; ++k) {
        const CodeEntry e = record.GetCode(k);
        if (e.code < 0 || e.code > 999)
            return "code entry " + std::to_string(k + 1) + ": code " + std::to_string(e.code) + " out of 0-999";
        // An entry with code 0 has its amount left unchecked, whatever the bytes hold.
        if (e.code > 0 && !AmountFits(e.value))
            return "code " + std::to_string(e.code) + ": amount " + AmountText(e.value) + " beyond what the file holds";
    }
    return {};
}

std::string E2RecordDamage(const E2Record& record) { return FieldDamage(record.Data(), E2Record::Fields()); }

}  // namespace kestrana
