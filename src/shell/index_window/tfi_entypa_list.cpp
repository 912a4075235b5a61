/*
 * Lists the stored declarations of one kind in a modal table, and lets the user open one, delete
 * one or find one by typing. The model keeps a TextGrid in which row 0 holds the headings and each
 * data row holds surname, first name, tax number and a hidden fourth cell with the file name.
 * ShowIndex scans the store, adds the file names, resets the model, sorts by surname and reports
 * any folder or files it could not read. Keys typed in the grid are passed through eventFilter to
 * the search box, and every change of its text selects the row QuickSearch returns. The public row
 * numbers count the heading, so model row r is grid row r + 1.
 */
#include "shell/index_window/tfi_entypa_list.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "controls/key_filter.h"
#include "platform/app_context.h"
#include "platform/file_ops.h"
#include "platform/modal_runner.h"
#include "platform/user_dialogs.h"
#include "records/cp1253.h"
#include "records/declarations_store.h"
#include "records/errors.h"
#include "records/record_files.h"

namespace kestrana {

// Shown by Choose only when the folder could be read and held no declaration.
const char* const kNoDeclarationMessage = "Δεν υπάρχει καταχωρημένη καμία δήλωση.";

// Every data row carries the name of its file in a hidden cell past the three
// shown ones. The name is never empty, so the sort counts all rows: a
// declaration without a surname (or without a tax number) would otherwise end
// the counted block early and leave the rows below it unsorted.
constexpr int kFileColumn = 3;

// The grid's rows without the heading row, which the view's header shows.
class IndexGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Until ShowIndex runs, the grid holds only the headings, so the view shows no rows.
    TextGrid grid{{"Επώνυμο/ία", "Όνομα", "Α.Φ.Μ."}};

    // The grid is swapped between beginResetModel and endResetModel, so the view drops its old
    // rows and selection together. Taking the grid by value lets ShowIndex move its grid in.
    void Reset(TextGrid g) {
        beginResetModel();
        grid = std::move(g);
        endResetModel();
    }
    // Used after SortGrid has reordered the grid in place. The row count does not change, so a
    // dataChanged over the three shown columns is enough to repaint. An empty list emits nothing,
    // since index(-1, 2) would be invalid.
    void Changed() {
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 2));
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(grid.size()) - 1;
    }
    // Only three columns are shown; the file cell at kFileColumn stays hidden from the view.
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    // ShowIndex sets this before Reset, because the file-name check is made per kind.
    DeclarationKind kind = DeclarationKind::E1;

    // The file does not carry the tax number its record holds (renamed or
    // copied by hand): the row says so.
    bool Mismatched(int row) const {
        // Adding 1 skips the heading row. A row without a file cell counts as matching.
        const auto& cells = grid[static_cast<size_t>(row) + 1];
        return cells.size() > size_t(kFileColumn) && !FileNameMatchesTaxNumber(kind, cells[kFileColumn], cells[2]);
    }

    // The dark-red colour and the tooltip apply to every column of a mismatched row, but the " *"
    // mark is added only to the tax-number cell. For example, a row whose file does not carry tax
    // number 123456789 shows "123456789 *" in dark red. Any other role gets no value.
    QVariant data(const QModelIndex& index, int role) const override {
        const auto& row = grid[index.row() + 1];
        if (role == Qt::ForegroundRole && Mismatched(index.row())) return QColor(Qt::darkRed);
        if (role == Qt::ToolTipRole && Mismatched(index.row()))
            return QString::fromStdString("Το αρχείο " + row[kFileColumn] + " δεν φέρει τον Α.Φ.Μ. " + row[2] +
                                          " της δήλωσης που περιέχει.");
        if (role == Qt::DisplayRole && index.column() == 2 && Mismatched(index.row()))
            return QString::fromStdString(row[2] + " *");
        if (role != Qt::DisplayRole) return {};
        // A cell past the end of its row shows empty text instead of reading out of range.
        return index.column() < static_cast<int>(row.size()) ? QString::fromStdString(row[index.column()]) : QString();
    }
    // The headings come from grid row 0. Only horizontal ones are answered, since the view hides
    // the vertical header.
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return QString::fromStdString(grid[0][section]);
    }
};

namespace {

// Characters that typing in the grid hands to the search box: space, ".",
// digits and every character of code 65 to 249 in the Greek code page.
bool GoesToSearch(const QString& text) {
    // Only key texts of exactly one character count. Keys with empty text, such as the arrows,
    // stay with the grid.
    if (text.size() != 1) return false;
    const QChar c = text[0];
    if (c == ' ' || c == '.' || (c >= '0' && c <= '9')) return true;
    // Other characters are judged by their code in the Greek code page. A character that does not
    // convert to exactly one byte is refused. The range from 65 upward also takes in the Latin
    // letters.
    const std::string bytes = Utf8ToCp1253(text.toStdString());
    if (bytes.size() != 1) return false;
    const auto code = static_cast<unsigned char>(bytes[0]);
    return code >= 65 && code <= 249 && bytes != "?";
}

}  // namespace

// Open, a double-click and Enter in the search box all accept the dialog, and the caller then
// reads the selected row. Delete closes the dialog with reject.
TfiEntypaList::TfiEntypaList(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName("fiEntypaList");
    setWindowTitle("Κατάλογος Δηλώσεων");

    auto* layout = new QVBoxLayout(this);
    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* open = tools->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), "Επιλογή Δήλωσης");
    open->setObjectName("tbOpen");
    connect(open, &QAction::triggered, this, &QDialog::accept);
    QAction* remove = tools->addAction(style()->standardIcon(QStyle::SP_TrashIcon), "Διαγραφή Δήλωσης");
    remove->setObjectName("tbDelete");
    connect(remove, &QAction::triggered, this, &TfiEntypaList::DeleteSelected);
    QAction* printSelected = tools->addAction("Εκτύπωση Επιλεγμένων");
    printSelected->setObjectName("tbPrint");
    printSelected->setEnabled(false);
    printSelected->setVisible(false);
    layout->addWidget(tools);

    auto* controls = new QHBoxLayout;
    auto* sortBox = new QGroupBox("Ταξινόμιση", this);
    sortBox->setObjectName("rgIndex");
    auto* sortLayout = new QHBoxLayout(sortBox);
    // Button ids 0 and 1 are what SearchColumn and ChooseSort read: 0 sorts and searches the
    // surname column, 1 the tax-number column.
    rgIndex_ = new QButtonGroup(this);
    const char* sorts[2] = {"Επωνυμία", "Α.Φ.Μ."};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(sorts[i], sortBox);
        b->setObjectName(i == 0 ? "rbSurname" : "rbAfm");
        rgIndex_->addButton(b, i);
        sortLayout->addWidget(b);
    }
    rgIndex_->button(0)->setChecked(true);
    connect(rgIndex_, &QButtonGroup::idClicked, this, &TfiEntypaList::ChooseSort);
    controls->addWidget(sortBox);
    auto* searchBox = new QGroupBox("Αναζήτηση", this);
    auto* searchLayout = new QHBoxLayout(searchBox);
    edFastEdit_ = new QLineEdit(searchBox);
    edFastEdit_->setObjectName("edFastEdit");
    searchLayout->addWidget(edFastEdit_);
    // Every change fires this, whether typed into the box or appended by eventFilter, so the
    // selection follows each added character.
    connect(edFastEdit_, &QLineEdit::textChanged, this, &TfiEntypaList::QuickSearchNow);
    // Enter after typing straight into the box opens the row found, as in the grid.
    connect(edFastEdit_, &QLineEdit::returnPressed, this, &QDialog::accept);
    controls->addWidget(searchBox, 1);
    layout->addLayout(controls);

    model_ = new IndexGridModel(this);
    sgEntypa_ = new QTableView(this);
    sgEntypa_->setObjectName("sgEntypa");
    sgEntypa_->setModel(model_);
    sgEntypa_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgEntypa_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgEntypa_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgEntypa_->setAlternatingRowColors(true);
    sgEntypa_->verticalHeader()->hide();
    sgEntypa_->verticalHeader()->setDefaultSectionSize(20);
    sgEntypa_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgEntypa_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgEntypa_->setColumnWidth(0, 252);
    sgEntypa_->setColumnWidth(1, 221);
    sgEntypa_->setColumnWidth(2, 99);
    // The grid's key presses reach eventFilter before the view handles them.
    sgEntypa_->installEventFilter(this);
    connect(sgEntypa_, &QTableView::doubleClicked, this, &QDialog::accept);
    layout->addWidget(sgEntypa_, 1);
    // The width is the three column widths plus 50.
    resize(252 + 221 + 99 + 50, 520);
}

TfiEntypaList::~TfiEntypaList() = default;

// Each call rebuilds the grid from a fresh scan and goes back to sorting by surname.
void TfiEntypaList::ShowIndex(DeclarationKind kind) {
    kind_ = kind;
    model_->kind = kind;
    const IndexScan scan = context_.store.List(kind);
    TextGrid grid = IndexGrid(scan.rows);
    // Grid row r came from scan row r - 1, so the file at the same index becomes that row's hidden
    // cell. This relies on IndexGrid keeping the scan's order and adding only the heading row.
    for (size_t r = 1; r < grid.size(); ++r) grid[r].push_back(scan.files[r - 1]);
    model_->Reset(std::move(grid));
    // Sort reads the checked button, so the button is set back first.
    rgIndex_->button(0)->setChecked(true);
    Sort();
    // Typing goes to the grid, which hands letters and digits to the search box.
    sgEntypa_->setFocus(Qt::OtherFocusReason);
    // Kept for Choose, which then skips the "nothing stored" message because the folder error has
    // already been shown.
    folderUnreadable_ = !scan.folderError.empty();
    if (folderUnreadable_) context_.dialogs.ShowError(IoError(context_.store.TablesDir(), scan.folderError).what());
    if (!scan.unreadable.empty()) {
        // The list is copied because the scan is const; sorting the copy puts the names in order.
        std::vector<std::string> unreadable = scan.unreadable;
        std::sort(unreadable.begin(), unreadable.end());
        std::string text =
            "Σφάλμα εισόδου/εξόδου: τα παρακάτω αρχεία δεν διαβάστηκαν και δεν "
            "εμφανίζονται στον κατάλογο.";
        // At most 20 names are listed and the rest are only counted. For example, 23 unreadable
        // files list 20 names and then a line counting 3 more.
        const size_t shown = std::min<size_t>(unreadable.size(), 20);
        for (size_t i = 0; i < shown; ++i) text += "\n" + unreadable[i];
        if (unreadable.size() > shown) text += "\n... (" + std::to_string(unreadable.size() - shown) + " ακόμη)";
        context_.dialogs.ShowError(text);
    }
}

// The heading row is counted too, so 1 means no declarations. Choose shows the window only from 2
// rows up.
int TfiEntypaList::RowCount() const { return static_cast<int>(model_->grid.size()); }

const TextGrid& TfiEntypaList::Grid() const { return model_->grid; }

// Adds the heading row back to the view's model row: model row 0 is grid row 1.
int TfiEntypaList::SelectedRow() const {
    const QModelIndex current = sgEntypa_->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

// Rows outside 1 to RowCount() - 1 are ignored, so SelectRow(1) on an empty list does nothing.
void TfiEntypaList::SelectRow(int row) {
    if (row < 1 || row >= RowCount()) return;
    const QModelIndex index = model_->index(row - 1, 0);
    sgEntypa_->setCurrentIndex(index);
    sgEntypa_->selectRow(row - 1);
    sgEntypa_->scrollTo(index);
}

// Empty when no row is selected or the row has fewer than three cells.
std::string TfiEntypaList::SelectedAfm() const {
    const int row = SelectedRow();
    if (row < 1) return {};
    const auto& cells = model_->grid[row];
    return cells.size() > 2 ? cells[2] : std::string();
}

std::string TfiEntypaList::SelectedFile() const {
    const int row = SelectedRow();
    if (row < 1) return {};
    const auto& cells = model_->grid[row];
    return cells.size() > size_t(kFileColumn) ? cells[kFileColumn] : std::string();
}

// Button 1 maps to grid column 2, the tax number. Any other id, including -1 when no button is
// checked, maps to column 0, the surname.
int TfiEntypaList::SearchColumn() const { return rgIndex_->checkedId() == 1 ? 2 : 0; }

// The sort starts at grid row 1, so the headings stay on top. kFileColumn is the column used to
// count the rows, as the note at its definition explains. After each sort the first row is
// selected, so an earlier selection is lost.
void TfiEntypaList::Sort() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SortGrid(model_->grid, 1, SearchColumn(), kSortText, kFileColumn, true);
    model_->Changed();
    QApplication::restoreOverrideCursor();
    SelectRow(1);
}

void TfiEntypaList::ChooseSort(int index) {
    // Any id other than 1 becomes 0, and that button is checked. Clearing the box fires
    // textChanged with empty text, which QuickSearchNow ignores.
    rgIndex_->button(index == 1 ? 1 : 0)->setChecked(true);
    edFastEdit_->clear();
    Sort();
}

// Empty text, or a search with no match (row < 1), leaves the selection where it is.
void TfiEntypaList::QuickSearchNow(const QString& text) {
    if (text.isEmpty()) return;
    const int row = QuickSearch(model_->grid, SearchColumn(), text.toStdString());
    if (row >= 1) SelectRow(row);
}

// The dialog closes with reject once the file has been removed, so Choose returns nothing and the
// deleted row is never opened. If the user says no or the deletion fails, the dialog stays open.
void TfiEntypaList::DeleteSelected() {
    const int row = SelectedRow();
    if (row < 1) return;
    const auto& cells = model_->grid[row];
    const std::string surname = cells.size() > 0 ? cells[0] : "";
    const std::string afm = cells.size() > 2 ? cells[2] : "";
    const std::string file = cells.size() > size_t(kFileColumn) ? cells[kFileColumn] : "";
    if (!context_.dialogs.AskYesNo("Προσοχή !!. Να γίνει η διαγραφή της Δήλωσης του " + surname + " με ΑΦΜ " + afm,
                                   DefaultAnswer::No))
        return;
    // The row's own file, whatever tax number it holds, moved where it can
    // be brought back from.
    if (!context_.store.DeleteEntry(file)) {
        // The reason in the message comes from errno as DeleteEntry left it.
        context_.dialogs.ShowError(IoError(context_.store.TablesDir() + "/" + file, std::strerror(errno)).what());
        return;
    }
    reject();
}

// Returning true swallows the key, and returning false lets the view handle it. Objects other than
// the grid, and events other than key presses, go to the base class.
bool TfiEntypaList::eventFilter(QObject* watched, QEvent* e) {
    if (watched != sgEntypa_ || e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->modifiers() & Qt::AltModifier) return false;
    // HandleSearchGridKey is asked first; whenever it gives an answer, that answer is returned.
    if (const auto done = HandleSearchGridKey(*this, *edFastEdit_, key)) return *done;
    if (key->key() == Qt::Key_Insert && (key->modifiers() & Qt::ShiftModifier)) return true;
    // The character is appended to the search box while the grid keeps the focus. For example,
    // typing 1 and then 2 searches for "1" and then for "12". Ctrl combinations stay with the
    // grid.
    if (GoesToSearch(key->text()) && !(key->modifiers() & Qt::ControlModifier)) {
        edFastEdit_->setText(edFastEdit_->text() + key->text());
        return true;
    }
    return false;
}

// The dialog lives on the stack for one choice. ShowIndex runs before it is shown, so an empty
// list never opens a window. The result is empty on cancel, after a deletion (reject) or when no
// row is selected.
std::optional<ChosenDeclaration> IndexDeclarationChooser::Choose(DeclarationKind kind, QWidget* parent) {
    TfiEntypaList index(context_, parent);
    index.ShowIndex(kind);
    if (index.RowCount() < 2) {
        // A folder that could not be read has been reported as such.
        if (!index.FolderUnreadable()) context_.dialogs.ShowMessage(kNoDeclarationMessage);
        return std::nullopt;
    }
    if (context_.modal.Exec(index) != QDialog::Accepted || index.SelectedRow() < 1) return std::nullopt;
    return ChosenDeclaration{index.SelectedAfm(), index.SelectedFile()};
}

}  // namespace kestrana
