/*
 * Shows a dialog listing tax offices, with their description and code read from Doys.txt. The two
 * radio buttons choose the sort column. Sorting rewrites the texts of the existing grid items in
 * place, clears the search box and selects the first row. A non-empty search text selects the
 * first matching row in the current sort column. Printable keys typed on the grid are converted
 * and added to the search box, which starts that search. A double-click accepts the dialog, and
 * ChosenDescription then returns the current row's description.
 */
#include "e1/window/tfi_doys.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/key_filter.h"
#include "e1/calc/tax_offices.h"
#include "platform/paths.h"
#include "records/declarations_index.h"

namespace kestrana {

static constexpr const char* kTaxOfficeFile = "Wparams/Doys.txt";

TfiDOYS::TfiDOYS(const std::string& baseDir, const std::string& shippedDir, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiDOYS"));
    setWindowTitle(QStringLiteral("Κατάλογος Δ.Ο.Υ."));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Γρήγορη Αναζήτηση"), this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("edFastEdit"));
    label->setBuddy(search_);
    auto* sortBox = new QGroupBox(QStringLiteral("Ταξινόμιση"), this);
    sortBox->setObjectName(QStringLiteral("rgIndexSelect"));
    auto* sortLayout = new QHBoxLayout(sortBox);
    byName_ = new QRadioButton(QStringLiteral("Περιγραφή"), sortBox);
    byCode_ = new QRadioButton(QStringLiteral("Κωδικός"), sortBox);
    byName_->setChecked(true);
    sortLayout->addWidget(byName_);
    sortLayout->addWidget(byCode_);
    top->addWidget(label);
    top->addWidget(search_, 1);
    top->addWidget(sortBox);
    layout->addLayout(top);

    // An empty baseDir means the current folder. If the file is not found, rows stays empty and
    // the grid has no rows.
    const std::filesystem::path folder = baseDir.empty() ? std::filesystem::path(".") : std::filesystem::path(baseDir);
    std::vector<TaxOfficeRow> rows;
    if (auto path = FindShippedFile(folder, shippedDir, kTaxOfficeFile)) rows = ReadTaxOfficeFile(path->string());

    grid_ = new QTableWidget(static_cast<int>(rows.size()), 2, this);
    grid_->setObjectName(QStringLiteral("sgDoys"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Περιγραφή"), QStringLiteral("Κωδικός")});
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->setColumnWidth(1, 110);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(rows[r].description)));
        grid_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(rows[r].code)));
    }
    // The list opens in the order its checked radio button names.
    Sort(SortColumn());
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1);

    // The caller reads the choice through ChosenDescription after the dialog is accepted.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    connect(byName_, &QRadioButton::clicked, this, [this] { Sort(0); });
    connect(byCode_, &QRadioButton::clicked, this, [this] { Sort(1); });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Sort clears the search box, which emits an empty text; this guard keeps that empty text
        // from starting a search.
        if (!t.isEmpty()) Search(t);
    });
    resize(520, 600);
    grid_->setFocus();
}

// byName_ is checked at construction, so the sort column starts as 0, the description.
int TfiDOYS::SortColumn() const { return byCode_->isChecked() ? 1 : 0; }

QString TfiDOYS::ChosenDescription() const {
    const int row = grid_->currentRow();
    // With no current row, for example when the file gave no rows, the result is an empty string.
    if (row < 0) return {};
    const QTableWidgetItem* item = grid_->item(row, 0);
    return item ? item->text() : QString();
}

// The grid as rows of texts for the shared sort and search of the index; a
// third cell marks every row, so rows without a name or code sort too.
static TextGrid GridRows(const QTableWidget& grid) {
    // Missing items become empty strings, so each row always has two texts before its marker.
    TextGrid rows(grid.rowCount());
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < 2; ++c) {
            const QTableWidgetItem* item = grid.item(r, c);
            rows[r].push_back(item ? item->text().toStdString() : std::string());
        }
        rows[r].push_back("*");
    }
    return rows;
}

void TfiDOYS::Sort(int column) {
    search_->clear();
    TextGrid rows = GridRows(*grid_);
    // Only the texts of the first two columns are copied back. Every cell was filled in the
    // constructor, so item(r, c) exists for each row.
    SortGrid(rows, 0, column, kSortText, 2, true);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 2; ++c) grid_->item(r, c)->setText(QString::fromStdString(rows[r][c]));
    if (grid_->rowCount() > 0) grid_->selectRow(0);
}

void TfiDOYS::Search(const QString& text) {
    // Matches against the column the grid is sorted by, so the same typed text finds a description
    // or a code depending on the checked radio button.
    const int row = QuickSearch(GridRows(*grid_), SortColumn(), text.toStdString(), 0);
    if (row >= 0) grid_->selectRow(row);
}

bool TfiDOYS::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grid_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning false lets Ctrl combinations reach the grid's own handling.
    if (key->modifiers() & Qt::ControlModifier) return false;
    // When HandleSearchGridKey gives a result, that result decides whether the key is consumed.
    if (const auto done = HandleSearchGridKey(*this, *search_, key)) return *done;
    if (key->key() == Qt::Key_Insert) return true;
    const QString typed = key->text();
    // Keys that do not type one printable character, such as navigation keys, go on to the grid.
    if (typed.size() != 1 || !typed.at(0).isPrint()) return false;
    // Printable keys never reach the grid: its own type-ahead would move the
    // selection away from what the search box found.
    const char32_t converted = TaxOfficeSearchKey(typed.at(0).unicode());
    // Appending the converted character emits textChanged, which runs Search. A character that is
    // not accepted is still consumed by the return below.
    if (IsTaxOfficeSearchCharacter(converted)) search_->setText(search_->text() + QString::fromUcs4(&converted, 1));
    return true;
}

}  // namespace kestrana
