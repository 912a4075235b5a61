#include "e1/fastentry/tfi_fast_dil.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/declaration_close.h"
#include "controls/edit_afm.h"
#include "controls/key_filter.h"
#include "e1/model/e1_document_io.h"
#include "e1/model/form_model.h"
#include "e1/model/residences.h"
#include "editions/edition.h"
#include "engine/engine_state.h"
#include "engine/intake.h"
#include "platform/app_context.h"
#include "platform/declaration_chooser.h"
#include "platform/modal_runner.h"
#include "platform/statement_opener.h"
#include "platform/system_lookups.h"
#include "platform/user_dialogs.h"
#include "records/amount_text.h"
#include "records/declaration_texts.h"
#include "records/declarations_store.h"
#include "records/e1_record.h"
#include "records/entry_checks.h"
#include "records/errors.h"
#include "records/record_files.h"
#include "statement/statement_header.h"

namespace kestrana {

// What the list does with a text typed into a cell: the text to keep (an
// amount written as an amount), or the message that refuses it.
struct CellVerdict {
    QString text;
    std::string refusal;
};

namespace {

constexpr int kCodeColumn = 0;
constexpr int kAmountColumn = 1;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string Str(const QString& s) { return s.toStdString(); }

QString ThreeDigits(int code) { return Q(CodeDigits(code)); }
QString TickName(int code) { return Q(CodeBoxName(code, true)); }

// What a key types into a cell of the code list: a code takes digits, an
// amount what every amount box takes (the thousands key and the keypad's
// decimal key type the decimal comma).
constexpr WholeRange kCodes{1, 1000};
QString KeepKeys(int column, const QLineEdit& cell, const QString& typed) {
    if (column == kAmountColumn) return KeepAmountKeys(cell, typed);
    return KeepWholeKeys(cell, typed, kCodes);
}
// The keys that may start typing into an empty cell.
QString KeepFirstKeys(int column, const QString& typed) {
    if (column == kAmountColumn) return KeepAmountKeys(QString(), 0, typed);
    return KeepWholeKeys(QString(), 0, typed, kCodes);
}

// Cell editor of the code list: filters the keys and turns Enter into the
// list's movement.
class CodeCellEditor : public QLineEdit {
public:
    CodeCellEditor(int column, QWidget* parent) : QLineEdit(parent), column_(column) {
        setFrame(false);
        if (column == kAmountColumn) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (onEnter) onEnter();
            return;
        }
        // Tab and the arrows keep their list meaning.
        TypeIntoNumberBox(
            e, false, [this](const QString& typed) { return KeepKeys(column_, *this, typed); },
            [this](QKeyEvent* key) { QLineEdit::keyPressEvent(key); });
    }

public:
    std::function<void()> onEnter;

private:
    int column_;
};

using CellCheck = std::function<CellVerdict(int row, int column, const QString& typed)>;

class CodeListDelegate : public QStyledItemDelegate {
public:
    CodeListDelegate(QTableWidget* list, std::function<void(int row, int column)> onEnter, CellCheck check,
                     std::function<void(const std::string&)> refuse)
        : QStyledItemDelegate(list),
          list_(list),
          onEnter_(std::move(onEnter)),
          check_(std::move(check)),
          refuse_(std::move(refuse)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const int row = index.row();
        const int column = index.column();
        auto* editor = new CodeCellEditor(column, parent);
        auto* self = const_cast<CodeListDelegate*>(this);
        // Enter commits the text first, then moves on; a refused text keeps
        // the cell where it is.
        editor->onEnter = [self, editor, row, column] {
            self->refused_ = false;
            emit self->commitData(editor);
            emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
            const bool refused = self->refused_;
            QTimer::singleShot(0, self->list_, [self, row, column, refused] {
                if (!refused) self->onEnter_(row, column);
            });
        };
        return editor;
    }

    // An amount is typed without its thousands dots, as in the amount boxes.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto* cell = qobject_cast<QLineEdit*>(editor); cell && index.column() == kAmountColumn)
            cell->setText(QString::fromStdString(RemoveThousandsDots(cell->text().toStdString())));
    }

    // The cell takes what the list's check keeps; a refused text leaves the
    // cell as it was, and the message comes once the editor has gone.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* cell = qobject_cast<QLineEdit*>(editor);
        if (!cell) return;
        if (model->data(index).toString() == cell->text()) return;
        const CellVerdict verdict = check_(index.row(), index.column(), cell->text());
        if (!verdict.refusal.empty()) {
            refused_ = true;
            cell->setText(model->data(index).toString());  // a second commit changes nothing
            QTimer::singleShot(0, list_, [refuse = refuse_, message = verdict.refusal] { refuse(message); });
            return;
        }
        if (verdict.text != model->data(index).toString()) model->setData(index, verdict.text);
    }

protected:
    // Amounts stand right-aligned in every row, the first one included
    // (whose cell the list made before any row was set).
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == kAmountColumn) option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

    // Enter belongs to the editor, which commits and moves on its own; the
    // delegate's own handling would close the editor a second time.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QTableWidget* list_;
    std::function<void(int, int)> onEnter_;
    CellCheck check_;
    std::function<void(const std::string&)> refuse_;
    mutable bool refused_ = false;
};

// Keys of the surname box: Enter and Down go to the next control, Up back.
class NameBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Down: focusNextChild(); return;
            case Qt::Key_Up: focusPreviousChild(); return;
            default: QLineEdit::keyPressEvent(e);
        }
    }
};

// The code of a "cbP" box (any letter case), or nullopt.
std::optional<int> TickCode(const QCheckBox* box) {
    const int code = CodeOfBoxName(Str(box->objectName()));
    return code > 0 ? std::optional<int>(code) : std::nullopt;
}

}  // namespace

TfiFastDil::TfiFastDil(AppContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      session_(context.dialogs, context.store, DeclarationKind::E1, GetLoginName()) {
    setObjectName("fiFastDil");
    setWindowTitle("Σύντομη δήλωση με κωδικούς");
    BuildLayout();
}

QCheckBox* TfiFastDil::AddTick(QGridLayout* grid, int row, int column, const QString& name) {
    auto* box = new QCheckBox("NAI", this);
    box->setObjectName(name);
    grid->addWidget(box, row, column, Qt::AlignCenter);
    ticks_.push_back(box);
    return box;
}

void TfiFastDil::BuildLayout() {
    auto* outer = new QHBoxLayout(this);

    // Left: identity and the code list.
    auto* left = new QVBoxLayout;
    auto* identity = new QGridLayout;
    identity->addWidget(new QLabel("Α.Φ.Μ.", this), 0, 0);
    edAFM_ = new TEditAFM(this);
    edAFM_->setObjectName("edAFM");
    edAFM_->setMaxLength(12);
    identity->addWidget(edAFM_, 0, 1);
    identity->addWidget(new QLabel("ΕΠΩΝΥΜΟ", this), 1, 0);
    edBigName_ = new NameBox(this);
    edBigName_->setObjectName("edBigName");
    edBigName_->setMaxLength(40);
    identity->addWidget(edBigName_, 1, 1);
    cbMarried_ = new QCheckBox("Έγγαμος", this);
    cbMarried_->setObjectName("cbMarried");
    identity->addWidget(cbMarried_, 2, 1);
    left->addLayout(identity);

    veCodes_ = new QTableWidget(1, 2, this);
    veCodes_->setObjectName("veCodes");
    veCodes_->setHorizontalHeaderLabels({"Κωδικός", "Ποσό"});
    veCodes_->verticalHeader()->hide();
    veCodes_->verticalHeader()->setDefaultSectionSize(20);
    veCodes_->setColumnWidth(kCodeColumn, 80);
    veCodes_->horizontalHeader()->setStretchLastSection(true);
    veCodes_->setSelectionMode(QAbstractItemView::SingleSelection);
    veCodes_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                              QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    veCodes_->setItemDelegate(new CodeListDelegate(
        veCodes_, [this](int row, int column) { MoveOnEnter(row, column); },
        [this](int row, int column, const QString& typed) { return CheckCell(row, column, typed); },
        [this](const std::string& message) { context_.dialogs.ShowError(message); }));
    veCodes_->setMinimumWidth(260);
    veCodes_->installEventFilter(this);
    connect(veCodes_, &QTableWidget::itemChanged, this, [this] { modified_ = true; });
    left->addWidget(veCodes_, 1);
    auto* hint = new QLabel("Enter: επόμενο πεδίο · Ctrl+Del: διαγραφή γραμμής", this);
    hint->setStyleSheet("color: gray;");
    left->addWidget(hint);
    outer->addLayout(left, 1);

    // Right: the two groups of tick boxes and the buttons.
    auto* right = new QVBoxLayout;
    auto* page1 = new QGroupBox("Κωδικοί πρώτης σελίδας", this);
    auto* g1 = new QGridLayout(page1);
    g1->setVerticalSpacing(2);
    g1->addWidget(new QLabel("Κωδικός", page1), 0, 0);
    g1->addWidget(new QLabel("Υπόχρεος", page1), 0, 1, Qt::AlignCenter);
    g1->addWidget(new QLabel("Σύζυγος", page1), 0, 2, Qt::AlignCenter);
    int row = 1;
    for (const FastEntryTickRow& p : FastEntryFirstPageTicks()) {
        QString label = ThreeDigits(p.taxpayer);
        if (p.spouse > 0) label += " / " + ThreeDigits(p.spouse);
        g1->addWidget(new QLabel(label, page1), row, 0);
        AddTick(g1, row, 1, TickName(p.taxpayer));
        if (p.spouse > 0) AddTick(g1, row, 2, TickName(p.spouse));
        if (p.spouse < 0) AddTick(g1, row, 2, "cb029Spouse");
        ++row;
    }
    right->addWidget(page1);

    auto* home = new QGroupBox("Κωδικοί πίνακα ιδιοκατοίκησης", this);
    auto* g2 = new QGridLayout(home);
    g2->addWidget(new QLabel("Μίσθωση", home), 0, 1, Qt::AlignCenter);
    g2->addWidget(new QLabel("Παραχώρηση", home), 0, 2, Qt::AlignCenter);
    g2->addWidget(new QLabel("Μονοκατοικία", home), 0, 3, Qt::AlignCenter);
    for (int r = 0; r < static_cast<int>(kResidenceRows.size()); ++r) {
        const ResidenceRow& residence = kResidenceRows[static_cast<size_t>(r)];
        g2->addWidget(new QLabel(residence.name, home), r + 1, 0);
        const int columns[3] = {residence.leased, residence.granted, residence.detached};
        for (int c = 0; c < 3; ++c)
            if (columns[c]) AddTick(g2, r + 1, c + 1, TickName(columns[c]));
    }
    right->addWidget(home);
    right->addStretch();

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(button("btOpen", "Άνοιγμα"), &QPushButton::clicked, this, [this] {
        if (!context_.chooser) return;
        if (const auto chosen = context_.chooser->Choose(DeclarationKind::E1, this)) OpenDeclarationEntry(chosen->file);
    });
    connect(button("btSave", "Αποθήκευση"), &QPushButton::clicked, this, [this] { Save(); });
    connect(button("btEka", "Εκκαθάριση Φόρου"), &QPushButton::clicked, this, [this] { Compute(); });
    connect(button("btClose", "Έξοδος"), &QPushButton::clicked, this, &QDialog::reject);
    right->addLayout(buttons);
    outer->addLayout(right);
    // Every change is a change of the declaration (opening one clears the mark afterwards).
    auto mark = [this] { modified_ = true; };
    connect(edAFM_, &QLineEdit::textChanged, this, mark);
    connect(edBigName_, &QLineEdit::textChanged, this, mark);
    connect(cbMarried_, &QCheckBox::toggled, this, mark);
    for (QCheckBox* box : ticks_) connect(box, &QCheckBox::toggled, this, mark);
    setTabOrder(edAFM_, edBigName_);
    setTabOrder(edBigName_, cbMarried_);
    setTabOrder(cbMarried_, veCodes_);
    resize(820, 720);
}

void TfiFastDil::reject() {
    // "Έξοδος", the close box and the window's own close all come here.
    if (!closing_) {
        closing_ = true;
        const bool close = ConfirmClose(CloseTrigger::Close, modified_, context_.dialogs, [this] { return Save(); });
        closing_ = false;
        if (!close) return;
    }
    session_.Closed();
    QDialog::reject();
}

void TfiFastDil::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TfiFastDil::eventFilter(QObject* watched, QEvent* e) {
    if (watched == veCodes_ && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const int row = veCodes_->currentRow();
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier) && row >= 0) {
            veCodes_->removeRow(row);
            modified_ = true;
            if (veCodes_->rowCount() == 0) SetRows({});
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && row >= 0) {
            MoveOnEnter(row, veCodes_->currentColumn());
            return true;
        }
        if (key->key() == Qt::Key_Down && row == veCodes_->rowCount() - 1) {
            const QTableWidgetItem* code = veCodes_->item(row, kCodeColumn);
            if (code && !code->text().isEmpty()) {
                veCodes_->insertRow(row + 1);
                veCodes_->setCurrentCell(row + 1, kCodeColumn);
            }
            return true;
        }
        // Keys the cells would refuse do not start an edit either.
        // (While a cell is edited its editor has the keys, not the list.)
        if (TypesCharacters(key) && KeepFirstKeys(veCodes_->currentColumn(), key->text()).isEmpty()) return true;
    }
    return QDialog::eventFilter(watched, e);
}

CellVerdict TfiFastDil::CheckCell(int row, int column, const QString& typed) const {
    const std::string text = Str(typed);
    if (column == kCodeColumn) {
        if (text.empty()) return {typed, ""};
        const std::optional<int64_t> code = WholeInProgressValue(text);
        if (!code || *code < kCodes.min || *code > kCodes.max)
            return {{}, CodeNotValidMessage(text, kCodes.min, kCodes.max)};
        // Codes are keys: a code typed a second time is refused, and the row
        // keeps the code it had.
        for (int r = 0; r < veCodes_->rowCount(); ++r) {
            const QTableWidgetItem* other = veCodes_->item(r, kCodeColumn);
            if (r == row || !other || other->text().isEmpty()) continue;
            if (WholeInProgressValue(Str(other->text())) == code) return {{}, DuplicateCodeMessage(text)};
        }
        return {typed, ""};
    }
    // An amount as an amount box takes it, written as the boxes write it.
    const QTableWidgetItem* codeCell = veCodes_->item(row, kCodeColumn);
    const std::optional<int64_t> code = codeCell ? WholeInProgressValue(Str(codeCell->text())) : std::nullopt;
    const std::string title = code && *code > 0 ? CodeBoxTitle(static_cast<int>(*code)) : std::string("Ποσό");
    const std::optional<double> amount = AmountInProgressValue(text);
    if (!amount) return {{}, NotAnAmountMessage(title, text)};
    if (!FitsDeclarationFile(*amount)) return {{}, AmountRangeMessage(title)};
    if (text.find_first_of("0123456789") == std::string::npos) return {QString(), ""};
    return {Q(FormatAmount(*amount)), ""};
}

void TfiFastDil::MoveOnEnter(int row, int column) {
    if (column == kCodeColumn) {
        veCodes_->setCurrentCell(row, kAmountColumn);
        return;
    }
    const QTableWidgetItem* code = veCodes_->item(row, kCodeColumn);
    if (!code || code->text().isEmpty()) {
        veCodes_->setCurrentCell(row, kCodeColumn);
        return;
    }
    if (row == veCodes_->rowCount() - 1) {
        veCodes_->insertRow(row + 1);
        veCodes_->setItem(row + 1, kCodeColumn, new QTableWidgetItem);
        auto* amount = new QTableWidgetItem;
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        veCodes_->setItem(row + 1, kAmountColumn, amount);
    }
    veCodes_->setCurrentCell(row + 1, kCodeColumn);
}

std::vector<FastEntryRow> TfiFastDil::Rows() const {
    std::vector<FastEntryRow> rows;
    for (int r = 0; r < veCodes_->rowCount(); ++r) {
        const QTableWidgetItem* code = veCodes_->item(r, kCodeColumn);
        const QTableWidgetItem* amount = veCodes_->item(r, kAmountColumn);
        rows.push_back({code ? Str(code->text()) : "", amount ? Str(amount->text()) : ""});
    }
    return rows;
}

void TfiFastDil::SetRows(const std::vector<FastEntryRow>& rows) {
    QSignalBlocker block(veCodes_);
    veCodes_->setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
    for (int r = 0; r < veCodes_->rowCount(); ++r) {
        const FastEntryRow row = r < static_cast<int>(rows.size()) ? rows[r] : FastEntryRow{};
        veCodes_->setItem(r, kCodeColumn, new QTableWidgetItem(Q(row.code)));
        auto* amount = new QTableWidgetItem(Q(row.amount));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        veCodes_->setItem(r, kAmountColumn, amount);
    }
}

std::vector<int> TfiFastDil::TickedCodes() const {
    std::vector<int> codes;
    for (QCheckBox* box : ticks_)
        if (box->isChecked())
            if (auto code = TickCode(box)) codes.push_back(*code);
    return codes;
}

QCheckBox* TfiFastDil::TickBox(int code) const {
    for (QCheckBox* box : ticks_)
        if (TickCode(box) == code) return box;
    return nullptr;
}

void TfiFastDil::ClearEntries() {
    SetRows({});
    for (QCheckBox* box : ticks_) box->setChecked(false);
}

void TfiFastDil::OpenDeclaration(const std::string& afm) {
    OpenFrom([&] { return session_.BeginOpen(afm); },
             [&](E1Record& record) { return context_.store.Read(afm, record); });
}

void TfiFastDil::OpenDeclarationEntry(const std::string& fileName) {
    OpenFrom([&] { return session_.BeginOpenEntry(fileName); },
             [&](E1Record& record) { return context_.store.ReadEntry(fileName, record); });
}

void TfiFastDil::OpenFrom(const std::function<bool()>& begin, const std::function<ReadResult(E1Record&)>& readInto) {
    ClearEntries();
    E1Record& record = record_;
    ReadResult read = ReadResult::NotFound;
    // Declined (another workstation has it) ends as a failed read does.
    if (begin()) {
        try {
            read = readInto(record);
        } catch (const IoError& e) {
            context_.dialogs.ShowError(e.what());
        }
    }
    if (read != ReadResult::Read) {
        session_.OpenFailed();
        // Nothing of the previous declaration may stay behind: a save now
        // would write it again under the name still shown, over its codes.
        record.Clear();
        edAFM_->clear();
        edBigName_->clear();
        cbMarried_->setChecked(false);
        return;
    }
    cbMarried_->setChecked(record.GetBool("cbMarried"));
    edBigName_->setText(Q(record.GetText("edBigName")));
    edAFM_->ShowNumber(Q(record.GetText("edAFM")));
    const FastEntryView view = OpenFastEntry(record);
    for (int code : view.ticked)
        if (QCheckBox* box = TickBox(code)) box->setChecked(true);
    SetRows(view.rows);
    modified_ = false;
}

FastEntryIdentity TfiFastDil::Identity() const {
    return {Str(edAFM_->text()), Str(edBigName_->text()), cbMarried_->isChecked()};
}

bool TfiFastDil::Save() {
    E1Record& record = record_;
    const FastEntryIdentity identity = Identity();
    // Everything is read before the record changes: a bad row writes nothing.
    const FastEntryCodes codes = FastEntryCodesForSave(TickedCodes(), Rows());
    if (!codes.error.empty()) {
        context_.dialogs.ShowError(codes.error);
        return false;
    }
    // The file holds the declaration as it was opened; only these change.
    const E1Record updated = FastEntryRecord(record, identity, codes.entries);
    if (session_.Save(identity.taxNumber, [&] { context_.store.Write(updated); }) != DeclarationWrite::Written)
        return false;
    record = updated;
    modified_ = false;
    return true;
}

bool TfiFastDil::Compute() {
    std::vector<FastEntryRow> rows = Rows();
    const FastEntryCodes codes = FastEntryCodesForClearance(TickedCodes(), rows);
    // The clearance may have capped a row (067/068 at 3000); show what it took.
    {
        QSignalBlocker block(veCodes_);
        for (int r = 0; r < static_cast<int>(rows.size()) && r < veCodes_->rowCount(); ++r)
            if (QTableWidgetItem* amount = veCodes_->item(r, kAmountColumn))
                if (Str(amount->text()) != rows[r].amount) {
                    amount->setText(Q(rows[r].amount));
                    modified_ = true;
                }
    }
    if (!codes.error.empty()) {
        context_.dialogs.ShowError(codes.error);
        return false;
    }
    // The declaration as opened with these codes, through the same intake as
    // the E1 window; fast entry has no late-filing box, so no late months.
    const FastEntryIdentity identity = Identity();
    E1Document document(E1FormModel(context_.edition));
    FastEntryDocument(record_, identity, codes.entries, document);
    E1Intake intake = IntakeOf(document);
    intake.lateMonths = 0;
    PrepareFromE1(engine_, intake, context_.edition);
    ComputeClearance(engine_, context_.edition);
    // The statement stays over this window, not behind it.
    if (context_.statements) {
        StatementHeader header;
        header.taxNumber = identity.taxNumber;
        header.names = identity.surname;
        context_.statements->Open(engine_, header, this);
    }
    return true;
}

void ShowFastEntry(AppContext& context, QWidget* parent) {
    TfiFastDil window(context, parent);
    context.modal.Exec(window);
}

}  // namespace kestrana
