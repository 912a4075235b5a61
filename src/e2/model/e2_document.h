#pragma once
// One E2 declaration as the form holds it: a value for every control of the
// E2 form model, keyed by the control's place in the form, the calculation
// mode, and which amount boxes the calculation keeps locked. The E2 window
// binds its widgets to a document; the row arithmetic, the row commands, the
// record mapping and the headless tool all work on the document alone.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2/model/e2_form_model.h"

namespace kestrana {

// The twenty boxes of a table-1 row, in the order the row commands carry them.
enum E2RowField {
    kRowLocation,
    kRowPositionText,
    kRowUseText,
    kRowSurface,
    kRowTenant,
    kRowTenantAfm,
    kRowStart,
    kRowEnd,
    kRowMonths,
    kRowRent,
    kRowShare,
    kRowLeasing,
    kRowFreeGrant,
    kRowOwnUse,
    kRowUncollected,
    kRowSupply,
    kRowPositionCode,
    kRowUseCode,
    kRowLeaseType,
    kRowContract,
    kE2RowFieldCount
};
// Column names of the row fields: "edTopos", "edPlace", ... "edArMist".
extern const std::array<const char*, kE2RowFieldCount> kE2RowColumns;

struct E2Value {
    std::string text;              // text and tax-number boxes (UTF-8)
    std::optional<double> number;  // amount and whole-number boxes; empty box: none
    bool operator==(const E2Value&) const = default;
};

class E2Document {
public:
    explicit E2Document(const E2Form& form);

    const E2Form& Form() const { return *form_; }
    size_t Size() const { return values_.size(); }
    const E2Control& Control(size_t i) const { return form_->At(static_cast<int>(i)); }
    const E2Value& Value(size_t i) const { return values_[i]; }
    // Place of a control by name (letter case ignored), or of a column's box
    // in a row ("edKat", 3); -1 if the form has none.
    int IndexOf(std::string_view name) const { return form_->IndexOf(name); }
    int IndexOf(std::string_view column, int row) const { return form_->IndexOf(column, row); }
    // The box of a field of table-1 row 1..16.
    size_t RowBox(int row, E2RowField field) const { return rowBoxes_[static_cast<size_t>(row - 1)][field]; }

    // By name; a name the form lacks reads empty and writes nothing.
    std::string Text(std::string_view name) const;
    // An amount or whole-number box as its Value reads: 0 when empty.
    double Amount(size_t i) const { return values_[i].number.value_or(0); }
    double Amount(std::string_view name) const;

    // As typed: the text cut to the box's typing limit (in characters), the
    // number as it is. Each tells the listener when the value changed.
    void SetText(size_t i, std::string_view text);
    void SetNumber(size_t i, std::optional<double> value);
    void SetText(std::string_view name, std::string_view text);
    // What the program writes into a box (SetValue): zero empties it; an
    // amount shows two decimals and holds what they read back as; a whole
    // number is kept as it is.
    void SetValue(size_t i, double value);

    // The text a box shows (an amount with two decimals, a whole number as
    // digits, "" when empty), and the box set from such a text; an amount or
    // number that does not read is an empty box.
    std::string ShownText(size_t i) const;
    void SetShownText(size_t i, std::string_view text);

    // The calculation mode: sbCalcOff pressed is automatic calculation on.
    bool AutoCalc() const { return autoCalc_; }
    void SetAutoCalc(bool on);

    // A locked amount box is disabled, read-only and no tab stop; the white
    // boxes start locked.
    bool Locked(size_t i) const { return locked_[i]; }
    void SetLocked(size_t i, bool locked);

    // Every box emptied (mode and locks stay).
    void Clear();

    enum class Change { Value, Lock, Mode };
    // Called after each change with the control's place (the mode button's
    // place for a change of mode).
    using Listener = std::function<void(size_t control, Change what)>;
    void SetListener(Listener listener) { listener_ = std::move(listener); }

private:
    void Changed(size_t i, Change what);

    const E2Form* form_;
    std::vector<E2Value> values_;
    std::vector<bool> locked_;
    std::vector<std::array<size_t, kE2RowFieldCount>> rowBoxes_;
    size_t modeButton_ = 0;
    bool autoCalc_ = true;
    Listener listener_;
};

}  // namespace kestrana
