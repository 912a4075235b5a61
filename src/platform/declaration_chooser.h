#pragma once
// The seam through which the main window and fast entry choose a stored
// declaration: the declarations index, modal.
#include <optional>
#include <string>

#include "records/declaration_kind.h"

class QWidget;

namespace kestrana {

// The row the user chose: its tax number as listed and the entry of Tables
// it was read from. The two differ when a file was renamed or copied by hand,
// so whatever must reach exactly that file (open, delete) goes by `file`.
struct ChosenDeclaration {
    std::string taxNumber;  // "123456783"
    std::string file;       // "E1123456783.dta", a name inside the store's Tables
    bool operator==(const ChosenDeclaration&) const = default;
};

class DeclarationChooser {
public:
    virtual ~DeclarationChooser() = default;
    // The index of the kind over `parent`; nothing when the user cancels or
    // nothing is stored (which the user has been told).
    virtual std::optional<ChosenDeclaration> Choose(DeclarationKind kind, QWidget* parent) = 0;
};

}  // namespace kestrana
