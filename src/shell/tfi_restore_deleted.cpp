/*
 * Lists the declarations deleted from the store's tables folder, lets the user pick rows in a
 * dialog and moves each chosen one back. The dialog keeps its own copy of the list, and row r of
 * the table always stands for deleted_[r], which is how Chosen maps selected rows back to entries.
 * RestoreDeletedDeclarations runs the whole flow. An empty list only shows a message, and a
 * cancelled dialog or an empty selection does nothing. Each failed restore shows its own error
 * while the others go on. One closing message counts the restored declarations and names any that
 * came back under a new file name.
 */
#include "shell/tfi_restore_deleted.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>

#include "platform/app_context.h"
#include "platform/modal_runner.h"
#include "platform/user_dialogs.h"
#include "records/declarations_store.h"
#include "records/errors.h"

namespace kestrana {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// "Διαγραμμένες 2026-12-13" -> "13/12/2026"
std::string DayOf(const std::string& folder) {
    // Takes the text after the last space, or the whole name when there is none.
    const size_t at = folder.find_last_of(' ');
    const std::string date = at == std::string::npos ? folder : folder.substr(at + 1);
    // Only a ten-character YYYY-MM-DD tail is reordered to DD/MM/YYYY; any other length is
    // returned as found.
    if (date.size() != 10) return date;
    return date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
}

}  // namespace

TfiRestoreDeleted::TfiRestoreDeleted(std::vector<DeletedDeclaration> deleted, QWidget* parent)
    : QDialog(parent), deleted_(std::move(deleted)) {
    setObjectName("fiRestoreDeleted");
    setWindowTitle("Επαναφορά Διαγραμμένων Δηλώσεων");
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel("Επιλέξτε τις δηλώσεις που θα επανέλθουν στο ευρετήριο.", this);
    layout->addWidget(hint);
    // One row per deleted entry, in list order, with five columns.
    sgDeleted_ = new QTableWidget(static_cast<int>(deleted_.size()), 5, this);
    sgDeleted_->setObjectName("sgDeleted");
    sgDeleted_->setHorizontalHeaderLabels({"Διαγραφή", "Δήλωση", "Επώνυμο/ία", "Όνομα", "Α.Φ.Μ."});
    sgDeleted_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgDeleted_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing is off, so a double-click accepts the dialog instead of opening a cell editor.
    sgDeleted_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDeleted_->verticalHeader()->hide();
    for (size_t r = 0; r < deleted_.size(); ++r) {
        const DeletedDeclaration& d = deleted_[r];
        // Columns: the deletion day from the folder name, the kind prefix, surname, first name and
        // tax number; every cell carries the file name as its tooltip.
        const std::string cells[5] = {DayOf(d.folder), KindPrefix(d.kind), d.surname, d.firstName, d.taxNumber};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(Q(cells[c]));
            item->setToolTip(Q(d.file));
            sgDeleted_->setItem(static_cast<int>(r), c, item);
        }
    }
    sgDeleted_->setColumnWidth(0, 90);
    sgDeleted_->setColumnWidth(1, 60);
    sgDeleted_->setColumnWidth(2, 230);
    sgDeleted_->setColumnWidth(3, 180);
    sgDeleted_->setColumnWidth(4, 99);
    layout->addWidget(sgDeleted_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* restore = buttons->addButton("Επαναφορά", QDialogButtonBox::AcceptRole);
    restore->setObjectName("btRestore");
    QPushButton* cancel = buttons->addButton("Άκυρο", QDialogButtonBox::RejectRole);
    cancel->setObjectName("btCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(sgDeleted_, &QTableWidget::doubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
    // The first row starts selected, so pressing Restore at once brings back that one.
    if (!deleted_.empty()) sgDeleted_->selectRow(0);
    resize(700, 420);
}

std::vector<DeletedDeclaration> TfiRestoreDeleted::Chosen() const {
    std::vector<DeletedDeclaration> out;
    // Rows are checked in table order, so the result keeps list order whatever order they were
    // picked in; row r maps to deleted_[r] because sorting is never turned on.
    for (int r = 0; r < sgDeleted_->rowCount(); ++r)
        if (sgDeleted_->selectionModel()->isRowSelected(r, {})) out.push_back(deleted_[static_cast<size_t>(r)]);
    return out;
}

void RestoreDeletedDeclarations(AppContext& context, QWidget* parent) {
    const std::string tables = context.store.TablesDir();
    std::vector<DeletedDeclaration> deleted = ListDeleted(tables);
    if (deleted.empty()) {
        context.dialogs.ShowMessage(kNoDeletedMessage);
        return;
    }
    TfiRestoreDeleted window(std::move(deleted), parent);
    // Any result other than Accepted ends with nothing changed.
    if (context.modal.Exec(window) != QDialog::Accepted) return;
    const std::vector<DeletedDeclaration> chosen = window.Chosen();
    if (chosen.empty()) return;
    int restored = 0;
    std::string keptBoth;
    for (const DeletedDeclaration& d : chosen) {
        // nullopt means this entry could not be restored; the error text comes from errno as that
        // failure left it.
        const std::optional<std::string> name = RestoreDeleted(tables, d);
        if (!name) {
            context.dialogs.ShowError(IoError(tables + "/" + d.folder + "/" + d.file, std::strerror(errno)).what());
            continue;
        }
        ++restored;
        // Its own name was taken again: both are kept, and the user is told where it went.
        if (name->find(" (") != std::string::npos)
            keptBoth += "\nΗ δήλωση " + d.surname + " με ΑΦΜ " + d.taxNumber + " επανήλθε ως " + *name +
                        ", γιατί υπάρχει ήδη δήλωση με το ίδιο όνομα αρχείου. Κρατήθηκαν και οι δύο.";
    }
    // No summary when every restore failed, since each failure has already shown its own error.
    if (restored == 0) return;
    // Singular wording for exactly one, otherwise the count, followed by a note for each
    // declaration restored under a new name.
    context.dialogs.ShowMessage((restored == 1 ? std::string("Επανήλθε 1 δήλωση στο ευρετήριο.")
                                               : "Επανήλθαν " + std::to_string(restored) + " δηλώσεις στο ευρετήριο.") +
                                keptBoth);
}

}  // namespace kestrana
