/*
 * Shows the horsepower table as two read-only tables side by side, 4 to 25 and 26 to 46, filled
 * from HorsepowerTable. Each table is sized to show all its rows without scroll bars. The dialog
 * is widened for its long title and centred on the primary screen.
 */
#include "info/window/tfi_convert_cc.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>

namespace kestrana {

static QTableWidget* MakeTable(QWidget* parent, int first, int last) {
    auto* table = new QTableWidget(last - first + 1, 2, parent);
    table->setHorizontalHeaderLabels({QStringLiteral("Φορολογίσιμοι\nΊπποι"), QStringLiteral("Κυβικά")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    for (const HorsepowerRange& r : HorsepowerTable()) {
        if (r.horsepower < first || r.horsepower > last) continue;
        // Rows follow horsepower from first: the range 4..25 gives 22 rows, and horsepower 10 goes
        // to row 6. A horsepower the table lacks leaves its row empty.
        const int row = r.horsepower - first;
        auto* hp = new QTableWidgetItem(QString::number(r.horsepower));
        hp->setTextAlignment(Qt::AlignCenter);
        auto* cc = new QTableWidgetItem(QStringLiteral("%1 - %2").arg(r.fromCc).arg(r.toCc));
        cc->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, 0, hp);
        table->setItem(row, 1, cc);
    }
    table->setColumnWidth(0, 100);
    table->setColumnWidth(1, 120);
    table->verticalHeader()->setDefaultSectionSize(22);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is the header plus 22 dots per row, matching the fixed row size, plus 4 for the
    // frame; the 22 rows of 4..25 give header + 488.
    const int height = table->horizontalHeader()->sizeHint().height() + 22 * table->rowCount() + 4;
    table->setFixedSize(224, height);
    return table;
}

TfiConvertCc::TfiConvertCc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiConvertCc"));
    setWindowTitle(QStringLiteral("Πίνακας αντιστοίχισης Φορολογίσιμων Ίππων σε Κυβικά Αυτοκινήτου"));
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    left_ = MakeTable(this, 4, 25);
    right_ = MakeTable(this, 26, 46);
    layout->addWidget(left_, 0, Qt::AlignTop);
    layout->addWidget(right_, 0, Qt::AlignTop);
    adjustSize();
    // The window's title is long; keep it readable.
    resize(std::max(width(), 560), height());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres the window in the screen's available area; with no primary screen it stays where
        // Qt places it.
        move(area.center() - rect().center());
    }
}

}  // namespace kestrana
