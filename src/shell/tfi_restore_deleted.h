#pragma once
// "Επαναφορά Διαγραμμένων Δηλώσεων": the declarations deleted from the index
// or by "Διαγραφή Αρχείων", newest day first; the chosen ones go back into
// Tables. A declaration saved again meanwhile is never replaced: the one
// brought back takes a name of its own beside it, and the user is told.
#include <QDialog>
#include <string>
#include <vector>

#include "records/deleted_declarations.h"

class QTableWidget;

namespace kestrana {

struct AppContext;

class TfiRestoreDeleted : public QDialog {
    Q_OBJECT
public:
    TfiRestoreDeleted(std::vector<DeletedDeclaration> deleted, QWidget* parent = nullptr);
    // The rows the user chose, in list order.
    std::vector<DeletedDeclaration> Chosen() const;
    QTableWidget* Grid() const { return sgDeleted_; }

private:
    std::vector<DeletedDeclaration> deleted_;
    QTableWidget* sgDeleted_ = nullptr;
};

// The whole command: nothing deleted says so; otherwise the window, modal
// through the context, and the chosen ones brought back with one message.
void RestoreDeletedDeclarations(AppContext& context, QWidget* parent);

inline constexpr char kNoDeletedMessage[] = "Δεν υπάρχει διαγραμμένη δήλωση για επαναφορά.";

}  // namespace kestrana
