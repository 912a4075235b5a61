#pragma once
// What the main window asks of the open declaration window, whatever its
// kind: the file commands, the print, the clearance and find-code where the
// kind has them, and its changed mark.
#include <functional>
#include <string>
#include <string_view>

#include "records/declaration_kind.h"

class QObject;
class QWidget;

namespace kestrana {

class DeclarationView {
public:
    virtual ~DeclarationView() = default;

    // The window itself, for the main window's work area.
    virtual QWidget* Widget() = 0;
    virtual DeclarationKind Kind() const = 0;

    // The stored declaration of the tax number into the window, unchanged;
    // a file error is shown and gives false.
    virtual bool OpenDeclaration(const std::string& taxNumber) = 0;
    // The declaration of the entry of Tables the index listed (its record
    // may hold another tax number than its name); false, with the error
    // shown, when it cannot be read or is no longer there.
    virtual bool OpenDeclarationFile(const std::string& fileName) = 0;
    // "Αποθήκευση" and "Αποθήκευση Ως..."; true when the file was written.
    virtual bool Save() = 0;
    virtual bool SaveAs() = 0;
    // "Εκτύπωση": the print settings over this declaration.
    virtual void Print() = 0;

    // "Εκκαθάριση" (F8), for a kind that has a clearance.
    virtual bool HasClearance() const = 0;
    virtual void RunClearance() = 0;
    // The find box: shows the box of the typed code; false when there is none
    // or the kind has no find-code.
    virtual bool HasFindCode() const = 0;
    virtual bool FindCode(std::string_view typed) = 0;

    // Changes not yet saved.
    virtual bool Modified() const = 0;
    // `changed` runs with the new state each time the changed mark goes on or
    // off, for as long as `receiver` lives.
    virtual void WatchModified(QObject* receiver, std::function<void(bool)> changed) = 0;
};

}  // namespace kestrana
