/*
 * Holds the controls, labels and lines of the E2 form and finds a control by name without regard
 * to ASCII letter case, through a map the constructor builds from lower-cased names. E2FormModel
 * builds the form once for each edition object and keeps it for the run. The helpers at the end
 * turn a shared row number into the name of its box in table 1, 2 or 3.
 */
#include "e2/model/e2_form_model.h"

#include <cctype>

#include "e2/model/e2_form_layout.h"
#include "editions/edition.h"
#include "records/ascii_case.h"
#include "records/built_once.h"
#include "records/form_table.h"

namespace kestrana {

namespace {

// Shared row k as its table and the row within it.
bool SplitSharedRow(int k, int& table, int& row) {
    // Ranges: 1..16 is table 1, 17..25 is table 2 and 26..29 is table 3. For example, k = 19 gives
    // table 2, row 3. Zero, negative or above-29 values return false and leave table and row
    // unset.
    if (k >= 1 && k <= kE2Table1Rows) {
        table = 1;
        row = k;
    } else if (k >= kE2FirstTable2Row && k < kE2FirstTable3Row) {
        table = 2;
        row = k - kE2FirstTable2Row + 1;
    } else if (k >= kE2FirstTable3Row && k <= kE2SharedRows) {
        table = 3;
        row = k - kE2FirstTable3Row + 1;
    } else {
        return false;
    }
    return true;
}

std::string SharedRowBox(int k, const char* t1, const char* t2, const char* t3) {
    int table = 0, row = 0;
    if (!SplitSharedRow(k, table, row)) return "";
    // For example, SharedRowBox(27, "edInUse", "edPin2InUse", "edPin3InUse") gives "edPin3InUse2".
    return (table == 1 ? t1 : table == 2 ? t2 : t3) + std::to_string(row);
}

}  // namespace

E2Form::E2Form(std::vector<E2Control> controls, std::vector<E2Label> labels, std::vector<E2Line> lines)
    : controls_(std::move(controls)), labels_(std::move(labels)), lines_(std::move(lines)) {
    index_.reserve(controls_.size());
    // emplace does not overwrite an existing key, so if two names differed only in case, the first
    // control would win.
    for (size_t i = 0; i < controls_.size(); ++i) index_.emplace(AsciiLower(controls_[i].name), static_cast<int>(i));
}

int E2Form::IndexOf(std::string_view name) const {
    auto it = index_.find(AsciiLower(name));
    return it == index_.end() ? -1 : it->second;
}

const E2Control* E2Form::Find(std::string_view name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &controls_[static_cast<size_t>(i)];
}

int E2Form::IndexOf(std::string_view column, int row) const {
    // The row is the name's numeric suffix, so shared-suffix columns such as edEidosMist take the
    // shared row here (17 for table 2, row 1), not the row within the table.
    return IndexOf(std::string(column) + std::to_string(row));
}

std::vector<const E2Control*> E2Form::ControlsOfPage(int page) const { return ItemsOnPage(controls_, page); }

std::vector<const E2Label*> E2Form::LabelsOfPage(int page) const { return ItemsOnPage(labels_, page); }

std::vector<const E2Line*> E2Form::LinesOfPage(int page) const { return ItemsOnPage(lines_, page); }

const E2Form& E2FormModel(const Edition& edition) {
    // Built on first use for each edition object and kept for the run.
    static BuiltOnce<Edition, E2Form> built;
    // BuiltOnce keys on the edition object; the form is built by e2layout::BuildE2Form and the
    // returned reference stays valid for the run.
    return built.Get(edition, e2layout::BuildE2Form);
}

std::string E2PageCaption(int page) { return page == 1 ? "Σελίδα1" : "Σελίδα " + std::to_string(page); }

std::string E2UseBoxName(int k) { return SharedRowBox(k, "edInUse", "edPin2InUse", "edPin3InUse"); }
std::string E2PlaceBoxName(int k) { return SharedRowBox(k, "edPlace", "edPin2Place", "edPin3Place"); }
std::string E2LocationBoxName(int k) { return SharedRowBox(k, "edTopos", "edPin2Topos", "edPin3Topos"); }

}  // namespace kestrana
