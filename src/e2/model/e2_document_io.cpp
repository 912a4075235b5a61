/*
 * Maps between an E2Document and an E2Record by walking E2Record::Fields() and matching each field
 * name to a form control. Going out, it builds a fresh record that keeps the target's serial
 * number, fills in text, amounts, bytes, the mode and each row's column marks, and assigns it to
 * target only if every step succeeded. Otherwise target is untouched and the outcome carries the
 * message. Coming in, it clears the document, fills it, expands the stored use codes to their full
 * text and recalculates, returning the notices.
 */
#include "e2/model/e2_document_io.h"

#include <cmath>
#include <cstdio>

#include "records/amount_text.h"
#include "records/entry_checks.h"
#include "records/errors.h"

namespace kestrana {

namespace {

bool IsTextKind(E2ControlKind k) { return k == E2ControlKind::Text || k == E2ControlKind::AFM; }

std::string NumberText(double n) {
    char text[32];
    // Up to fifteen significant digits, enough to quote the refused value in the range error.
    std::snprintf(text, sizeof text, "%.15g", n);
    return text;
}

}  // namespace

E2RecordOutcome E2RecordFromDocument(const E2Document& doc, E2Record& target, const Edition& edition) {
    E2Record record;
    record.Clear();
    record.SetSerialNumber(target.SerialNumber());
    // The box whose value is being stored: a value that does not fit is
    // reported by the box's title.
    const E2Control* storing = nullptr;
    try {
        for (const RecordField& f : E2Record::Fields()) {
            if (f.name == "sbCalcOff") {
                // Stored inverted: automatic calculation on is 0, off is 1.
                record.SetInt(f, doc.AutoCalc() ? 0 : 1);
                continue;
            }
            const int i = doc.IndexOf(f.name);
            if (i < 0) continue;  // the serial number and the column marks
            const E2Control& c = doc.Control(static_cast<size_t>(i));
            const E2Value& v = doc.Value(static_cast<size_t>(i));
            storing = &c;
            switch (f.kind) {
                case FieldKind::String:
                    // A string field is written only from a text or tax-number box; string fields
                    // bound to other controls are left as Clear set them.
                    if (IsTextKind(c.kind)) record.SetText(f, v.text);
                    break;
                case FieldKind::Real48: record.SetReal(f, v.number.value_or(0)); break;
                case FieldKind::Byte: {
                    // A whole-number box: its value must be a byte.
                    const double n = v.number.value_or(0);
                    // Infinite or huge values are refused before llround; the catch below reports
                    // them with the box's title and kByteRange.
                    if (!std::isfinite(n) || std::fabs(n) > 1e15) throw RangeError(NumberText(n), f.name);
                    record.SetInt(f, std::llround(n));
                    break;
                }
                default: break;
            }
        }
        for (int row = 1; row <= kE2Table1Rows; ++row) {
            const size_t box = doc.RowBox(row, kRowLeaseType);
            const std::string& lease = doc.Value(box).text;
            if (lease.empty()) continue;
            const auto t = ParseInteger(lease);
            // A lease type that is not a whole number stops the whole store and leaves target
            // unchanged.
            if (!t) return {false, NotAWholeNumberMessage(doc.Control(box).title, lease)};
            record.SetColumnMarks(row, LeaseColumnMarks(*t, edition));
        }
    } catch (const RangeError&) {
        // A failure before any box was reached is reported with an empty title.
        return {false, WholeRangeMessage(storing ? storing->title : "", kByteRange)};
    } catch (const FloatOverflowError&) {
        return {false, AmountRangeMessage(storing ? storing->title : "")};
    }
    // The target is replaced only after every field and mark succeeded.
    target = record;
    return {};
}

E2Notices E2DocumentFromRecord(const E2Record& record, E2Document& doc, const Edition& edition) {
    // Boxes with no matching field stay empty after this clear.
    doc.Clear();
    for (const RecordField& f : E2Record::Fields()) {
        if (f.name == "sbCalcOff") {
            doc.SetAutoCalc(record.GetInt(f) == 0);
            continue;
        }
        const int i = doc.IndexOf(f.name);
        if (i < 0) continue;
        const size_t box = static_cast<size_t>(i);
        switch (f.kind) {
            case FieldKind::String:
                if (IsTextKind(doc.Control(box).kind)) doc.SetText(box, record.GetText(f));
                break;
            case FieldKind::Real48: doc.SetValue(box, record.GetReal(f)); break;
            // A byte of 0 becomes an empty box through SetValue.
            case FieldKind::Byte: doc.SetValue(box, static_cast<double>(record.GetInt(f))); break;
            default: break;
        }
    }
    // The row keeps four letters of its use; the box shows the whole text.
    for (int k = 1; k <= kE2SharedRows; ++k) {
        // A use code with no display text leaves whatever text the record stored for the row.
        const std::string shown = UseDisplayText(CurrentUseCode(doc, k));
        if (!shown.empty()) doc.SetText(E2UseBoxName(k), shown);
    }
    // Loading ends with a full recalculation, so derived boxes and totals follow the loaded data
    // and any notices come back to the caller.
    return RecalculateE2(doc, edition);
}

}  // namespace kestrana
