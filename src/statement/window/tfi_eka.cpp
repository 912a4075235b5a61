/*
 * A fixed-size dialog that shows the clearance statement: a grid of filled codes, the 26-row
 * statement grid, and buttons that switch between the main statement and its six breakdown views.
 * Each switch rebuilds a view from the engine results and the edition through the statement_cells
 * builders. ShowView then writes the texts and row heights into the grid and keeps the view in
 * shown_, which EkaCellPainter reads at paint time for fonts, inks, frames and lines. SetHeader
 * fills the heading labels and the code list. EkaStatementOpener builds the window, sets its
 * header and runs it modally through the context. Printing passes a plain StatementPrintInput to
 * the context's print service when one exists.
 */
#include "statement/window/tfi_eka.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "controls/fit_text.h"
#include "editions/edition.h"
#include "engine/engine_state.h"
#include "platform/app_context.h"
#include "platform/modal_runner.h"
#include "platform/print_service.h"
#include "platform/user_dialogs.h"

namespace kestrana {

namespace {

// QString::fromStdString reads the bytes as UTF-8, which the Greek literals of the statement need.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Ink::Black, and any value outside the listed cases, falls through to black.
QColor InkColour(Ink ink) {
    switch (ink) {
        case Ink::GridText: return TfiEka::GridTextColour();
        case Ink::Red: return QColor(255, 0, 0);
        case Ink::Green: return QColor(0, 128, 0);
        case Ink::Black: break;
    }
    return Qt::black;
}

}  // namespace

// Shrinking works on whichever size the font carries. A font set in pixels, such as the grid's
// 11-pixel face, loses one pixel per step down to 6. A font set in points reports pixelSize -1, so
// it loses half a point per step down to 4.5. Past those floors the loop stops and the text may
// run past the cell, where the painter's clip cuts it. For example, column 1 is 115 wide with a
// margin of 20, leaving 95 pixels for an amount.
CellText PlaceCellText(const StatementRow& row, int column, const QRect& cell, const QFont& font, const QString& text) {
    CellText out{font, {}};
    // Right-aligned, 5 (captions) or 20 (amounts) dots from the right edge;
    // an amount too long for its column is set smaller rather than drawn
    // over the caption beside it.
    const int margin = column == 0 ? 5 : 20;
    QFontMetrics fm(out.font);
    while (fm.horizontalAdvance(text) > cell.width() - margin) {
        if (out.font.pixelSize() > 6) out.font.setPixelSize(out.font.pixelSize() - 1);
        else if (out.font.pointSizeF() > 4.5) out.font.setPointSizeF(out.font.pointSizeF() - 0.5);
        else break;
        fm = QFontMetrics(out.font);
    }
    const int w = fm.horizontalAdvance(text);
    // The offset never goes below 0, so a text that still does not fit starts at the cell's left
    // edge. Centring horizontally halves the free space rather than splitting it around the text.
    int offset = std::max(0, cell.width() - w - margin);
    if (row.centredHorizontally) offset /= 2;
    // The tall rows centre their text; a row drawn low (the breakdown views
    // keep rows 7, 15, 19 and 25 at the plain height) must still hold it.
    int y = cell.top();
    if (row.centredVertically) {
        // In a 36-pixel row with its top at 0, y = (0 + 35 + 1 - 5) / 2 = 15. In an 18-pixel row,
        // y = 6, and a font 13 pixels high would end at 19, past the cell. The fallback then
        // centres it at (18 - 13) / 2 = 2.
        y = (cell.top() + cell.bottom() + 1 - 5) / 2;
        if (y + fm.height() > cell.bottom() + 1) y = cell.top() + std::max(0, (cell.height() - fm.height()) / 2);
    }
    out.box = QRect(cell.left() + offset, y, w, fm.height());
    return out;
}

namespace {

// Draws a statement cell from the row data of the view shown.
class EkaCellPainter : public QStyledItemDelegate {
public:
    EkaCellPainter(const TfiEka& window, QObject* parent) : QStyledItemDelegate(parent), window_(window) {}

    // Reads texts and styles from window_.Shown(), not from the grid items. Any change to the
    // statement must therefore reach shown_ through ShowView before a repaint.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const StatementView& view = window_.Shown();
        const int row = index.row();
        const int column = index.column();
        const QRect cell = option.rect;
        p->save();
        p->setClipRect(cell);
        // A selected cell gets a lightened highlight, so the coloured text stays readable over it.
        if (option.state & QStyle::State_Selected)
            p->fillRect(cell, option.palette.color(QPalette::Highlight).lighter(170));

        // Row 0 (the column headings) follows the same rules as the rest.
        const StatementRow& r = view.rows[row];
        const CellStyle& style = r.style[column];
        const QString text = Q(r.Text(column));

        QFont f = option.font;
        f.setBold(style.bold);
        f.setItalic(style.italic);
        const CellText placed = PlaceCellText(r, column, cell, f, text);
        p->setFont(placed.font);
        const QColor ink = InkColour(style.ink);

        if (style.framed) {
            QPen pen(ink, 5);
            pen.setJoinStyle(Qt::MiterJoin);
            p->setPen(pen);
            p->setBrush(Qt::NoBrush);
            // Inset by 2 and 3 pixels so the 5-pixel pen stays inside the clip rectangle. The
            // miter join keeps the frame's corners square.
            p->drawRect(cell.adjusted(2, 2, -3, -3));
        }

        p->setPen(ink);
        // drawText takes a baseline point, hence the box top plus the font's ascent.
        p->drawText(QPoint(placed.box.left(), placed.box.top() + QFontMetrics(placed.font).ascent()), text);

        // The line above the hidden row 20 falls on the top edge of the
        // next row shown, between the partial amount and the contributions.
        const bool lineAbove = r.lineAbove ||
                               (row > 0 && view.rows[row - 1].height == 0 && view.rows[row - 1].lineAbove);
        // The line is drawn at the cell's own edge in every column, so it runs across the full
        // width of the row.
        if (lineAbove || r.lineBelow) {
            p->setPen(QPen(Qt::black, 1));
            if (lineAbove) p->drawLine(cell.left(), cell.top(), cell.right() + 1, cell.top());
            if (r.lineBelow) p->drawLine(cell.left(), cell.bottom(), cell.right() + 1, cell.bottom());
        }
        p->restore();
    }

private:
    const TfiEka& window_;
};

// The code list's cells: narrow columns (24 pixels for a three-digit code),
// so the text gets two pixels of margin and is never cut to an ellipsis.
class CodeCellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Honours the items' background, font and alignment roles itself. Left and vertically centred
    // is the default when an item sets no alignment.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->setClipRect(option.rect);
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.canConvert<QBrush>()) p->fillRect(option.rect, background.value<QBrush>());
        const QVariant font = index.data(Qt::FontRole);
        p->setPen(option.palette.color(QPalette::Text));
        const QVariant align = index.data(Qt::TextAlignmentRole);
        const Qt::Alignment alignment = align.isValid() ? Qt::Alignment(align.toInt())
                                                        : Qt::AlignLeft | Qt::AlignVCenter;
        // The heading "Κωδ." needs the whole 24 pixels of its column.
        const int margin = index.row() == 0 ? 0 : 2;
        const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
        // A long amount is set smaller, never cut to its last digits.
        const QString text = index.data().toString();
        // FontToFit is asked for a font that fits the room's width; the text is drawn in it and
        // clipped to the cell.
        p->setFont(FontToFit(font.canConvert<QFont>() ? font.value<QFont>() : option.font, text, room.width()));
        p->drawText(room, alignment, text);
        p->restore();
    }
};

// The name is optional. The label is placed at absolute coordinates; the window uses no layouts.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& at,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(name);
    l->setGeometry(at);
    l->setAlignment(align);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The "back" picture of the breakdown views: an arrow in a circle.
QPixmap BackPicture() {
    // A blue disc with a white left-pointing arrow, drawn at 48x48 on a transparent background.
    QPixmap pix(48, 48);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(21, 101, 192));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 2, 44, 44));
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(34, 24), QPointF(14, 24));
    p.drawLine(QPointF(14, 24), QPointF(23, 15));
    p.drawLine(QPointF(14, 24), QPointF(23, 33));
    return pix;
}

// A white page outline crossed by a red band lettered "PDF", drawn at 28x28 for the PDF button.
QIcon PdfGlyph() {
    QPixmap pix(28, 28);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawRect(QRectF(5, 2, 18, 24));
    p.setBrush(QColor(200, 30, 30));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(2, 14, 24, 10));
    p.setPen(Qt::white);
    p.setFont(QFont("Arial", 7, QFont::Bold));
    p.drawText(QRectF(2, 14, 24, 10), Qt::AlignCenter, "PDF");
    return QIcon(pix);
}

}  // namespace

// The same navy is the grid palette's Text colour and the colour for Ink::GridText, so plain grid
// text and "marked" amounts match in editions that do not use red.
QColor TfiEka::GridTextColour() { return QColor(0, 0, 128); }

// BuildLayout must run first: ShowMainStatement writes into the grids and reads the one-instalment
// box that BuildLayout creates. The window is centred on its parent's screen, or on the primary
// screen when there is no parent.
TfiEka::TfiEka(AppContext& context, const EngineState& results, QWidget* parent)
    : QDialog(parent), context_(context), edition_(context.edition), state_(results) {
    setObjectName("fiEka");
    setWindowTitle(kEkaCaption);
    setFixedSize(918, 716);
    BuildLayout();

    // FormCreate: headings, the main statement, the code-list heading.
    ShowMainStatement();
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfiEka::BuildLayout() {
    QFont base("Arial");
    base.setPixelSize(12);
    setFont(base);

    // Header strip, 65 high.
    MakeLabel(this, nullptr, "Α.Φ.Μ. :", QRect(8, 4, 130, 18), Qt::AlignRight | Qt::AlignVCenter, true);
    MakeLabel(this, nullptr, "ΟΝΟΜΑΤΕΠΩΝΥΜΟ :", QRect(8, 23, 130, 18), Qt::AlignRight | Qt::AlignVCenter, true);
    MakeLabel(this, nullptr, "ΔΙΕΥΘΥΝΣΗ :", QRect(8, 42, 130, 18), Qt::AlignRight | Qt::AlignVCenter, true);
    lbAFM_ = MakeLabel(this, "lbAFM", "", QRect(144, 4, 330, 18));
    lbBigName_ = MakeLabel(this, "lbBigName", "", QRect(144, 23, 330, 18));
    lbAddress_ = MakeLabel(this, "lbAddress", "", QRect(144, 42, 330, 18));
    // These three labels overlap the visible ones and stay hidden. SetHeader still fills them, so
    // they carry the spouse's data and the tax office beside the header kept for printing.
    lbSyzBigName_ = MakeLabel(this, "lbSyzBigName", "", QRect(144, 23, 10, 18));
    lbDoy_ = MakeLabel(this, "lbDoy", "", QRect(144, 42, 10, 18));
    lbSyzAfm_ = MakeLabel(this, "lbSyzAfm", "", QRect(144, 4, 10, 18));
    for (QLabel* hidden : {lbSyzBigName_, lbDoy_, lbSyzAfm_}) hidden->hide();

    // Hidden until ShowMainStatement finds a receipts shortfall.
    lbApodeixeis_ = MakeLabel(this, "lbApodeixeis", kReceiptsCaption, QRect(480, 23, 320, 18),
                              Qt::AlignRight | Qt::AlignVCenter, true);
    edApodeixeis_ = new QLineEdit(this);
    edApodeixeis_->setObjectName("edApodeixeis");
    edApodeixeis_->setGeometry(802, 23, 108, 18);
    edApodeixeis_->setReadOnly(true);
    edApodeixeis_->setFrame(false);
    edApodeixeis_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edApodeixeis_->setStyleSheet("QLineEdit { background: palette(window); color: rgb(255,0,0); font-weight: bold; }");
    lbApodeixeis_->setStyleSheet("color: rgb(255,0,0);");
    lbApodeixeis_->hide();
    edApodeixeis_->hide();

    const int top = 65;
    // The grids fill the 606 pixels between the 65-high header strip and the 45-high bottom strip.
    const int height = 716 - 65 - 45;
    // The grids were laid out for an 8-point face (11 pixels): the longest
    // caption fills column 0 of 235 pixels and a code fits 24.
    QFont gridFont = base;
    gridFont.setPixelSize(11);

    // Declared codes, 232 wide.
    sgCodes_ = new QTableWidget(1, 4, this);
    sgCodes_->setObjectName("sgCodes");
    sgCodes_->setGeometry(4, top, 228, height);
    sgCodes_->horizontalHeader()->hide();
    sgCodes_->verticalHeader()->hide();
    sgCodes_->verticalHeader()->setDefaultSectionSize(18);
    // A minimum section size of 0 lets rows go below the style's default minimum.
    sgCodes_->verticalHeader()->setMinimumSectionSize(0);
    const int codeWidths[4] = {29, 75, 24, 73};
    for (int c = 0; c < 4; ++c) sgCodes_->setColumnWidth(c, codeWidths[c]);
    sgCodes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgCodes_->setSelectionMode(QAbstractItemView::NoSelection);
    sgCodes_->setFocusPolicy(Qt::NoFocus);
    sgCodes_->setItemDelegate(new CodeCellPainter(sgCodes_));
    sgCodes_->setFont(gridFont);
    const char* codeHeads[4] = {"Κωδ.", "Ποσό", "Κωδ.", "Ποσό"};
    for (int c = 0; c < 4; ++c) {
        auto* item = new QTableWidgetItem(codeHeads[c]);
        item->setFont(gridFont);
        item->setBackground(QColor(230, 230, 230));
        item->setTextAlignment(Qt::AlignCenter);
        sgCodes_->setItem(0, c, item);
    }

    // Statement grid: 26 rows, no fixed rows, widths 235/115/112.
    sgEka_ = new QTableWidget(kEkaRows + 1, 3, this);
    sgEka_->setObjectName("sgEka");
    sgEka_->setGeometry(238, top, 235 + 115 + 112 + 4, height);
    sgEka_->horizontalHeader()->hide();
    sgEka_->verticalHeader()->hide();
    sgEka_->verticalHeader()->setMinimumSectionSize(0);
    sgEka_->verticalHeader()->setDefaultSectionSize(18);
    sgEka_->setColumnWidth(0, 235);
    sgEka_->setColumnWidth(1, 115);
    sgEka_->setColumnWidth(2, 112);
    sgEka_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgEka_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgEka_->setShowGrid(true);
    sgEka_->setGridStyle(Qt::SolidLine);
    // The view does not own its delegate: the grid, its parent, does.
    sgEka_->setItemDelegate(new EkaCellPainter(*this, sgEka_));
    sgEka_->setFont(gridFont);
    QPalette pal = sgEka_->palette();
    pal.setColor(QPalette::Base, QColor(233, 236, 240));  // inactive-border grey
    pal.setColor(QPalette::Text, GridTextColour());
    sgEka_->setPalette(pal);
    // Every cell gets an item up front, so ShowView can set texts without checking for null items.
    for (int r = 0; r <= kEkaRows; ++r)
        for (int c = 0; c < 3; ++c) sgEka_->setItem(r, c, new QTableWidgetItem);
    sgEka_->item(0, 1)->setText(kTaxpayerHeading);
    sgEka_->item(0, 2)->setText(kSpouseHeading);
    // The filter catches Escape while the grid has focus.
    sgEka_->installEventFilter(this);

    // Right column, 177 wide.
    const int right = 918 - 177 - 4;
    auto* title = MakeLabel(this, "lb1", "ΑΝΑΛΥΣΗ ΠΟΣΩΝ", QRect(right, top, 177, 22), Qt::AlignCenter, true);
    title->setStyleSheet("color: blue; text-decoration: underline;");
    imBack_ = new QLabel(this);
    imBack_->setObjectName("imBack");
    imBack_->setPixmap(BackPicture());
    imBack_->setGeometry(right + (177 - 48) / 2, top + 26, 48, 48);
    imBack_->setCursor(Qt::PointingHandCursor);
    imBack_->setToolTip(Q(ViewTitle(EkaView::Main)));
    // Clicking the picture returns to the main statement through eventFilter. ShowView shows it
    // only while a breakdown view is up.
    imBack_->installEventFilter(this);
    imBack_->hide();

    int y = top + 80;
    // Each button is placed in the right column and y moves down by its height plus 6. The "tag"
    // property holds the view's integer, and each button gets the event filter so Escape closes
    // the window even while a button has focus.
    auto addButton = [&](const char* name, const QString& caption, int tag, int h = 30) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setProperty("tag", tag);
        b->setGeometry(right, y, 177, h);
        b->setAutoDefault(false);
        b->installEventFilter(this);
        y += h + 6;
        return b;
    };
    for (EkaView v : kBreakdownViews) {
        const int tag = static_cast<int>(v);
        // Object names follow the tags: bt1 and bt3 to bt7.
        QPushButton* b = addButton(QString("bt%1").arg(tag).toLatin1().constData(), Q(ViewTitle(v)), tag);
        connect(b, &QPushButton::clicked, this, [this, v] { ShowBreakdown(v); });
        breakdownButtons_.push_back(b);
    }
    QPushButton* main = addButton("btDisplayTheEKA", Q(ViewTitle(EkaView::Main)), 8);
    QFont bold = main->font();
    bold.setBold(true);
    main->setFont(bold);
    connect(main, &QPushButton::clicked, this, &TfiEka::ShowMainStatement);
    // The extra 18 pixels leave a gap between the view buttons and the print buttons.
    y += 18;
    QPushButton* print = addButton("bt10", "Εκτύπωση", 10);
    connect(print, &QPushButton::clicked, this, [this] { Print(false); });
    QPushButton* pdf = addButton("btPDF", "Εξαγωγή σε αρχείο PDF", 99, 44);
    pdf->setIcon(PdfGlyph());
    pdf->setIconSize(QSize(28, 28));
    connect(pdf, &QPushButton::clicked, this, [this] { Print(true); });
    y += 18;
    QPushButton* exit = addButton("bt9", "Έξοδος", 9);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    // Bottom strip, 45 high; edition 2018 offers payment in one instalment.
    if (edition_.statement.oneInstalmentOption) {
        cbOneDosi_ = new QCheckBox(kOneInstalmentCaption, this);
        cbOneDosi_->setObjectName("cbOneDosi");
        cbOneDosi_->setGeometry(238, 716 - 38, 660, 24);
        connect(cbOneDosi_, &QCheckBox::toggled, this, [this] { ShowMainStatement(); });
    }
}

// shown_ keeps the view that the painter reads. When the main cells_ are passed in, only their
// StatementView part is kept. Row 0 is left to the fixed headings, and the viewport is repainted
// explicitly because the painter ignores the item texts.
void TfiEka::ShowView(const StatementView& view) {
    shown_ = view;
    view_ = view.view;
    for (int r = 1; r <= kEkaRows; ++r) {
        const StatementRow& row = view.rows[r];
        for (int c = 0; c < 3; ++c) sgEka_->item(r, c)->setText(Q(row.Text(c)));
        sgEka_->setRowHeight(r, row.height);
        sgEka_->setRowHidden(r, row.height == 0);
    }
    sgEka_->item(0, 1)->setText(kTaxpayerHeading);
    sgEka_->item(0, 2)->setText(kSpouseHeading);
    imBack_->setVisible(view.view != EkaView::Main);
    sgEka_->viewport()->update();
}

// Rebuilt on every call with the current options, so the one-instalment amount follows the box.
// The breakdown buttons are disabled when nothing was declared and are never enabled again.
void TfiEka::ShowMainStatement() {
    cells_ = BuildEkaCells(state_, edition_, Options());
    ShowView(cells_);
    if (cells_.receiptsShown) {
        // Once shown, the receipts line stays for the life of the window.
        edApodeixeis_->setText(Q(cells_.receiptsText));
        lbApodeixeis_->show();
        edApodeixeis_->show();
    }
    if (!cells_.breakdownsEnabled)
        for (QPushButton* b : breakdownButtons_) b->setEnabled(false);
}

// Main is routed to ShowMainStatement so the receipts line and the button states are applied too.
void TfiEka::ShowBreakdown(EkaView view) {
    if (view == EkaView::Main) {
        ShowMainStatement();
        return;
    }
    ShowView(BuildBreakdownView(view, state_, edition_));
}

void TfiEka::SetHeader(const StatementHeader& header) {
    // The stored header feeds PrintInput, so the print shows the same heading and car numbers as
    // the window.
    header_ = header;
    lbAFM_->setText(Q(header.taxNumber));
    lbBigName_->setText(Q(header.names));
    lbAddress_->setText(Q(header.address));
    lbDoy_->setText(Q(header.taxOffice));
    lbSyzAfm_->setText(Q(header.spouseTaxNumber));
    lbSyzBigName_->setText(Q(header.spouseNames));
    SetFilledCodes(header.taxpayerCodes, header.spouseCodes);
}

void TfiEka::SetFilledCodes(const std::vector<FilledCodeLine>& taxpayer, const std::vector<FilledCodeLine>& spouse) {
    // One heading row plus as many rows as the longer side. For example, 3 taxpayer lines and 1
    // spouse line give 4 rows, with the spouse columns left empty in rows 3 and 4.
    const int rows = 1 + static_cast<int>(std::max(taxpayer.size(), spouse.size()));
    sgCodes_->setRowCount(std::max(rows, 1));
    auto put = [this](const std::vector<FilledCodeLine>& lines, int column) {
        for (size_t k = 0; k < lines.size(); ++k) {
            const int row = static_cast<int>(k) + 1;
            auto* code = new QTableWidgetItem(Q(lines[k].code));
            auto* value = new QTableWidgetItem(Q(lines[k].value));
            value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            sgCodes_->setItem(row, column, code);
            sgCodes_->setItem(row, column + 1, value);
        }
    };
    put(taxpayer, 0);
    put(spouse, 2);
}

EkaOptions TfiEka::Options() const {
    EkaOptions options;
    // Editions without the option have no box, so oneInstalment stays false.
    options.oneInstalment = cbOneDosi_ && cbOneDosi_->isChecked();
    return options;
}

// Built from the same results, header and options the window shows, so the printed page matches
// the screen.
StatementPrintInput TfiEka::PrintInput() const { return {state_, header_, Options()}; }

// With no print service in the context, both buttons only show a message.
void TfiEka::Print(bool pdf) {
    if (context_.printing) {
        context_.printing->PrintStatement(PrintInput(), pdf, this);
        return;
    }
    context_.dialogs.ShowMessage(
        pdf ? "Η εξαγωγή του εκκαθαριστικού σε αρχείο PDF θα είναι διαθέσιμη σε επόμενη έκδοση."
            : "Η εκτύπωση του εκκαθαριστικού θα είναι διαθέσιμη σε επόμενη έκδοση.");
}

// Enter is swallowed so that no button is pressed by it.
void TfiEka::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Enter must not press a button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

// The picture reacts only to a left-button release. Escape in any filtered widget (the grid, the
// buttons or the picture) closes the window as Escape in the dialog does.
bool TfiEka::eventFilter(QObject* watched, QEvent* e) {
    if (watched == imBack_ && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        ShowMainStatement();
        return true;
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// The window lives on the stack for the length of the modal run and is destroyed when Exec
// returns.
void EkaStatementOpener::Open(const EngineState& results, const StatementHeader& header, QWidget* parent) {
    TfiEka eka(context_, results, parent);
    eka.SetHeader(header);
    context_.modal.Exec(eka);
}

}  // namespace kestrana
