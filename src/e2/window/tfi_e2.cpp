/*
 * Builds the E2 declaration window: two pages of boxes laid over the page pictures, one box per
 * control of the edition's form model, each bound to the E2 document. Typing, pickers, row
 * commands and the calculation all write into the document. The listener set in the constructor
 * brings each change back to the widgets: values, locks, the mode button and the modified flag.
 * Event filters on entry boxes and table-1 row numbers handle the wheel, keys, focus-out and the
 * right-click row menu. The row menu acts on row state that may be shared through the context.
 * Saving, opening and printing go through record_ and the e2_save functions.
 */
#include "e2/window/tfi_e2.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "controls/declaration_window.h"
#include "controls/edit_afm.h"
#include "controls/edit_int.h"
#include "controls/edit_real.h"
#include "e2/model/e2_document_io.h"
#include "e2/window/e2_save.h"
#include "e2/window/tfi_select_e2.h"
#include "editions/edition.h"
#include "platform/app_context.h"
#include "platform/modal_runner.h"
#include "platform/paths.h"
#include "platform/print_service.h"
#include "platform/user_dialogs.h"
#include "records/declaration_texts.h"
#include "records/declarations_store.h"
#include "records/e2_record.h"

namespace kestrana {

const char* const kE2Caption = "Δήλωση Ε2";
const char* const kCalcOnCaption = "ΑΥΤΟΜΑΤΟΣ ΥΠΟΛΟΓΙΣΜΟΣ";
const char* const kCalcOffCaption = "ΧΩΡΙΣ ΥΠΟΛΟΓΙΣΜΟ";

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A notch of the wheel scrolls page 1 a little and page 2 a lot.
constexpr int kWheelStep[2] = {4, 40};

// Only these five table-1 columns run the row calculation when their real box is left; other real
// boxes are connected to nothing here.
bool IsTable1Amount(const E2Control& c) {
    return c.table == 1 && (c.column == "edEnoikio" || c.column == "edKat" || c.column == "edGr" ||
                            c.column == "edGi" || c.column == "edLi");
}

}  // namespace

// The form model is built once for the base's box count and once for the document. rows_ points at
// the context's row state when it has one, so a copied row can be pasted in another E2 window;
// otherwise it points at ownRows_.
TfiE2::TfiE2(AppContext& context, QWidget* parent)
    : DeclarationWindow(context.dialogs, E2FormModel(context.edition).Controls().size(), "edBigName", parent),
      context_(context),
      document_(E2FormModel(context.edition)),
      rows_(context.e2Rows ? context.e2Rows : &ownRows_) {
    setObjectName(QStringLiteral("fiE2"));
    setWindowTitle(QString::fromUtf8(kE2Caption));
    BuildPages();
    // The listener is the only path from document changes to the widgets. The destructor clears it
    // so no change can call back into this window while its members are destroyed.
    document_.SetListener([this](size_t i, E2Document::Change what) { OnDocumentChanged(i, what); });
    AddWindowCommands(this, {
                                {"miSave", "Αποθήκευση", [this] { SaveE2(); }},
                                {"miSaveAs", "Αποθήκευση Ως...", [this] { SaveE2As(); }},
                                {"miPrint", "Εκτύπωση", [this] { Print(); }},
                            });
    // The menu exists before HookEvents installs the filters that pop it up.
    CreateRowMenu();
    HookEvents();
    StartSession(context_.store, DeclarationKind::E2);
    ShowMode();
    // Every window opens on the first page, each page scrolled to its top-left corner.
    Pages()->setCurrentIndex(0);
    for (int page = 1; page <= kE2PageCount; ++page) {
        PageScroll(page)->verticalScrollBar()->setValue(0);
        PageScroll(page)->horizontalScrollBar()->setValue(0);
    }
    // Whatever the building steps marked, a new window starts unmodified.
    SetModified(false);
}

TfiE2::~TfiE2() { document_.SetListener({}); }

// ---------------------------------------------------------------- building

void TfiE2::BuildPages() {
    AddPageControl();
    const E2Form& form = document_.Form();
    // Form rectangles are in page units. This factor maps them to picture pixels and also sizes
    // the fallback page height.
    const double scale = double(kE2PictureWidth) / kE2PageWidth;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);  // the table cells are narrow: a supply number or a date must fit whole
    const QString boxStyle = QStringLiteral(
        "QLineEdit { background: rgba(255,255,255,190); border: 1px solid #9db3cc; padding: 0; color: #000; }"
        "QLineEdit[white=\"true\"] { background: #ffffff; }"
        "QLineEdit[readOnly=\"true\"] { background: rgba(235,242,250,220); }"
        "QLineEdit:focus { background: #fff7c0; border: 1px solid #2a62a8; }"
        "QLineEdit:disabled { background: #ffffff; color: #1a1a1a; border: 1px solid #c8d2de; }"
        "QLabel[rowNumber=\"true\"] { color: #1040c0; font-weight: bold; }"
        "QToolButton { padding: 0; }"
        "QToolButton#sbCalcOff { color: #1040c0; font-weight: bold; background: #f3f3f3; border: 1px solid #9db3cc; }"
        "QToolButton#sbCalcOff:checked { background: #dde8f4; border: 2px inset #2a62a8; }");

    for (int page = 1; page <= kE2PageCount; ++page) {
        const FormPage formPage = NewFormPage(page, font, boxStyle);
        QWidget* canvas = formPage.canvas;
        int height = AddPagePicture(canvas, context_.store.BaseDir(), context_.shippedDir,
                                    context_.edition.E2PagePicture(page), kE2PictureWidth, page);
        // A height of 0 is taken as no picture loaded; the page then gets the form's page height
        // at the same scale.
        if (height == 0) height = int(std::lround(kE2PageHeight * scale));
        for (const E2Control* c : form.ControlsOfPage(page)) {
            // ControlsOfPage returns pointers into Controls(), so the pointer difference is the
            // document index. Box i and document value i therefore stay the same control.
            const size_t i = static_cast<size_t>(c - form.Controls().data());
            AddBox(i, CreateControl(*c, canvas, scale));
        }
        AddFormPage(formPage, kE2PictureWidth, height, Q(E2PageCaption(page)), true);
    }
    // The focus chain follows creation: page by page in the form's tab order.
    for (size_t i = 0; i < BoxCount(); ++i) {
        if (!Widget(i)) continue;
        // Each entry box is bound, then given its initial lock state.
        BindEntryBox(i, document_);
        ShowLock(i);
    }
}

QWidget* TfiE2::CreateControl(const E2Control& def, QWidget* canvas, double scale) {
    QWidget* w = nullptr;
    switch (def.kind) {
        case E2ControlKind::Real: {
            auto* amount = new TEditReal(context_.dialogs, canvas);
            amount->SetTitle(def.title);
            w = amount;
            break;
        }
        case E2ControlKind::Int: {
            auto* whole = new TEditInt(context_.dialogs, canvas);
            whole->SetTitle(def.title);
            w = whole;
            break;
        }
        case E2ControlKind::AFM: w = new TEditAFM(canvas); break;
        case E2ControlKind::Text: w = new QLineEdit(canvas); break;
        case E2ControlKind::Picker: {
            auto* button = new QToolButton(canvas);
            button->setText(QStringLiteral("…"));
            button->setFocusPolicy(Qt::NoFocus);
            w = button;
            break;
        }
        case E2ControlKind::Toggle: {
            auto* button = new QToolButton(canvas);
            button->setCheckable(true);
            // Starts checked; ShowMode later sets it from the document's AutoCalc.
            button->setChecked(true);
            button->setFocusPolicy(Qt::NoFocus);
            w = button;
            break;
        }
        case E2ControlKind::RowNumber: {
            auto* label = new QLabel(Q(def.caption), canvas);
            label->setAlignment(Qt::AlignCenter);
            label->setProperty("rowNumber", true);
            if (def.table == 1) {
                label->setCursor(Qt::OpenHandCursor);
                label->setContextMenuPolicy(Qt::PreventContextMenu);  // the row menu opens on the press
            }
            w = label;
            break;
        }
    }
    w->setObjectName(Q(def.name));
    // def.tag is also the k that HookEvents passes to the picker commands.
    w->setProperty("tag", def.tag);
    w->setFont(canvas->font());  // the page's sheet would otherwise give the application's font
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Only text boxes take the form's length limit.
        if (def.maxLength > 0 && def.kind == E2ControlKind::Text) edit->setMaxLength(def.maxLength);
        edit->setReadOnly(def.readOnly);
        // Feeds the style sheet's QLineEdit[white="true"] rule.
        edit->setProperty("white", def.colour == E2Colour::White);
        if (def.kind == E2ControlKind::Text) edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (!def.hint.empty()) w->setToolTip(Q(def.hint));
    PlaceBox(w, def.rect.x, def.rect.y, def.rect.w, def.rect.h, scale);
    // For numeric boxes, ShowLock runs right after this in BuildPages and resets the focus policy
    // from the lock and visibility alone.
    if (!def.tabStop && def.IsEntry()) w->setFocusPolicy(Qt::NoFocus);
    w->setVisible(def.visible);
    return w;
}

// ---------------------------------------------------------------- binding

// What the program writes into the document (a load, the calculation, a row
// command) comes back through OnDocumentChanged.
void TfiE2::ShowValue(size_t i) {
    QWidget* w = Widget(i);
    if (!w) return;
    const E2Value& v = document_.Value(i);
    ShowEntryBox(w, v.text, v.number);
    // A text longer than its cell shows its beginning.
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->hasFocus()) edit->setCursorPosition(0);
}

// A locked box is disabled, read-only and skipped by the keys.
void TfiE2::ShowLock(size_t i) {
    const E2Control& def = document_.Control(i);
    auto* edit = qobject_cast<QLineEdit*>(Widget(i));
    // Only numeric line edits take locks; text boxes, labels and buttons never change here.
    if (!edit || !def.IsNumeric()) return;
    const bool locked = document_.Locked(i);
    edit->setEnabled(!locked);
    edit->setReadOnly(locked);
    // A hidden box also stays out of the focus chain, even when unlocked.
    edit->setFocusPolicy(locked || !def.visible ? Qt::NoFocus : Qt::StrongFocus);
}

void TfiE2::ShowMode() {
    auto* button = qobject_cast<QToolButton*>(Control("sbCalcOff"));
    if (!button) return;
    // Setting the check from code must not emit the button's toggled signal.
    const QSignalBlocker block(button);
    button->setChecked(document_.AutoCalc());
    button->setText(QString::fromUtf8(document_.AutoCalc() ? kCalcOnCaption : kCalcOffCaption));
}

void TfiE2::OnDocumentChanged(size_t i, E2Document::Change what) {
    switch (what) {
        case E2Document::Change::Value:
            // A value that box i is writing itself is not written back into it.
            if (!Writing(i)) ShowValue(i);
            // Changes to non-entry controls do not mark the declaration changed.
            if (document_.Control(i).IsEntry()) SetModified(true);
            break;
        case E2Document::Change::Lock: ShowLock(i); break;
        // The mode is saved with the declaration: switching it is a change.
        case E2Document::Change::Mode:
            ShowMode();
            SetModified(true);
            break;
    }
}

void TfiE2::CreateRowMenu() {
    pmEdit_ = new QMenu(this);
    pmEdit_->setObjectName(QStringLiteral("pmEdit"));
    struct Item {
        const char* name;
        const char* text;
        std::function<E2Notices()> run;
    };
    // Entries with a null name become separators.
    const Item items[] = {
        {"miInsert", "Εισαγωγή Γραμμής", [this] { return E2RowInsert(document_, *rows_, context_.edition); }},
        {nullptr, nullptr, {}},
        {"miCopy", "Αντιγραφή Γραμμής",
         [this] {
             E2RowCopy(document_, *rows_);
             return E2Notices{};
         }},
        {"miPaste", "Επικόληση Γραμμής", [this] { return E2RowPaste(document_, *rows_, context_.edition); }},
        {nullptr, nullptr, {}},
        {"miClear", "Καθαρισμός Γραμμής", [this] { return E2RowClear(document_, *rows_, context_.edition); }},
        {"miDelete", "Διαγραφή Γραμμής", [this] { return E2RowDelete(document_, *rows_, context_.edition); }},
        {nullptr, nullptr, {}},
        {"mTransferToPin2", "Μεταφορά γραμμής στον πίνακα 2",
         [this] {
             // E2RowTransfer returns false when table 2 has no room, and that is the only notice
             // this item gives.
             if (!E2RowTransfer(document_, *rows_)) return E2Notices{kTable2FullMessage};
             return E2Notices{};
         }},
    };
    for (const Item& item : items) {
        if (!item.name) {
            pmEdit_->addSeparator();
            continue;
        }
        QAction* action = pmEdit_->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::fromUtf8(item.name));
        // run is captured by copy because items is local and is gone once the menu is built.
        connect(action, &QAction::triggered, this, [this, run = item.run] {
            Show(run());
            // Re-read after every command, since a copy can enable paste and other commands may
            // change the flag.
            Action("miPaste")->setEnabled(rows_->pasteEnabled);
        });
    }
    // Initial state from the possibly shared row state: a row copied in another window enables
    // paste here.
    Action("miPaste")->setEnabled(rows_->pasteEnabled);
}

QAction* TfiE2::Action(std::string_view name) const { return findChild<QAction*>(Q(std::string(name))); }

// ---------------------------------------------------------------- lookups

QAbstractButton* TfiE2::Button(std::string_view name) const { return qobject_cast<QAbstractButton*>(Control(name)); }

QLabel* TfiE2::RowLabel(int table, int row) const {
    // Tables other than 1 and 2 read as table 3. For example, RowLabel(2, 4) looks up
    // "lbPin2Row4".
    const char* column = table == 1 ? "lbRow" : table == 2 ? "lbPin2Row" : "lbPin3Row";
    return qobject_cast<QLabel*>(Control(column + std::to_string(row)));
}

// ---------------------------------------------------------------- state

void TfiE2::Show(const E2Notices& notices) {
    for (const std::string& text : notices) context_.dialogs.ShowMessage(text);
}

// ---------------------------------------------------------------- events

void TfiE2::HookEvents() {
    for (size_t i = 0; i < BoxCount(); ++i) {
        QWidget* w = Widget(i);
        if (!w) continue;
        const E2Control& def = document_.Control(i);
        if (def.IsEntry()) w->installEventFilter(this);
        if (auto* r = qobject_cast<TEditReal*>(w)) {
            // The row is captured by value, so each amount box recalculates its own row.
            if (IsTable1Amount(def)) connect(r, &TEditReal::exited, this, [this, row = def.row] { CalcE2(row); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const int k = def.tag;
            // A Toggle ignores its picker field and only switches the calculation mode.
            switch (def.kind == E2ControlKind::Toggle ? E2Picker::None : def.picker) {
                case E2Picker::Use: connect(button, &QAbstractButton::clicked, this, [this, k] { PickUse(k); }); break;
                case E2Picker::Position:
                    connect(button, &QAbstractButton::clicked, this, [this, k] { PickPosition(k); });
                    break;
                case E2Picker::LeaseType:
                    connect(button, &QAbstractButton::clicked, this, [this, k] { PickLeaseType(k); });
                    break;
                case E2Picker::None:
                    if (def.kind == E2ControlKind::Toggle)
                        connect(button, &QAbstractButton::clicked, this, [this] { ToggleCalcMode(); });
                    break;
            }
        } else if (def.kind == E2ControlKind::RowNumber && def.table == 1) {
            w->installEventFilter(this);
        }
    }
    KeepFocusedBoxInView();
}

// Leaving a lease date or the share box (the amounts say so themselves).
void TfiE2::Leave(size_t i) {
    const E2Control& def = document_.Control(i);
    if (def.table != 1) return;
    if (def.column == "edDate1" || def.column == "edDate2") Show(LeaveE2Date(document_, i, context_.edition));
    else if (def.column == "edSinid") CalcE2(def.row);
}

void TfiE2::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    GoToPage(Pages()->currentIndex());
}

// Precondition: page is 1 or 2. Page 1 gives 4 and page 2 gives 40.
int TfiE2::WheelStep(int page) const { return kWheelStep[page - 1]; }

bool TfiE2::eventFilter(QObject* watched, QEvent* event) {
    // Wheel events are taken before the box lookup, so any watched object, box or not, scrolls its
    // page.
    if (event->type() == QEvent::Wheel) return WheelOverPage(watched, static_cast<QWheelEvent*>(event));
    const auto box = BoxOf(watched);
    if (!box) return false;
    const size_t i = *box;
    const E2Control& def = document_.Control(i);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Only table-1 row numbers carry a filter among RowNumber labels. The current row is
            // set before the popup so the chosen command acts on this row. Returning true keeps
            // the press from the label.
            if (def.kind == E2ControlKind::RowNumber && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                SetCurrentRow(def.row);
                pmEdit_->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::FocusOut: {
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->setCursorPosition(0);
            // A message box or menu taking the focus is not the user leaving.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Only text boxes are handled here; the amount boxes report their own exit through
            // exited.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                def.kind == E2ControlKind::Text)
                Leave(i);
            break;
        }
        case QEvent::KeyPress: return HandleKey(i, static_cast<QKeyEvent*>(event));
        default: break;
    }
    return false;
}

bool TfiE2::HandleKey(size_t i, QKeyEvent* key) {
    const DeclarationKey k = ClassifyDeclarationKey(key);
    // Every key but Space goes to the base's key handling.
    if (k != DeclarationKey::Space) return HandleBoxKey(k);  // F8: the E2 window has no clearance
    // A box the pickers fill opens its list from the keyboard.
    const E2Control& def = document_.Control(i);
    if (def.picker == E2Picker::None) return false;
    // The keyboard passes def.sharedRow, while a button click passes def.tag; both serve as the
    // picker's row key k.
    if (def.picker == E2Picker::Use) PickUse(def.sharedRow);
    else if (def.picker == E2Picker::Position) PickPosition(def.sharedRow);
    else PickLeaseType(def.sharedRow);
    return true;
}

// ---------------------------------------------------------------- commands

void TfiE2::CalcE2(int row) { Show(kestrana::CalcE2(document_, row, context_.edition)); }

void TfiE2::PickUse(int k) {
    TfiSelectE2Xrisi dialog(context_.dialogs, CurrentUseCode(document_, k), this);
    // A cancelled dialog leaves the document untouched.
    if (context_.modal.Exec(dialog) == QDialog::Accepted) ChooseE2Use(document_, k, dialog.Result());
}

void TfiE2::PickPosition(int k) {
    TfiSelectE2Thesi dialog(context_.dialogs, CurrentPositionCode(document_, k), this);
    if (context_.modal.Exec(dialog) == QDialog::Accepted) ChooseE2Position(document_, k, dialog.Result());
}

void TfiE2::PickLeaseType(int k) {
    TfiSelectE2EidosMist dialog(context_.edition, context_.dialogs, CurrentLeaseType(document_, k), this);
    if (context_.modal.Exec(dialog) == QDialog::Accepted)
        Show(ChooseE2LeaseType(document_, k, dialog.Result(), context_.edition));
}

void TfiE2::ToggleCalcMode() {
    auto* button = Button("sbCalcOff");
    // A missing button reads as calculation off.
    document_.SetAutoCalc(button && button->isChecked());
    // The mode goes into record_ (any mapping error is shown) before the locks for the new mode
    // are applied.
    FillE2RecordFromWindow();
    ApplyCalcModeLocks(document_);
}

void TfiE2::SetCurrentRow(int row) { rows_->currentRow = row; }

// ---------------------------------------------------------------- record

bool TfiE2::FillE2RecordFromWindow() {
    const E2RecordOutcome outcome = E2RecordFromDocument(document_, record_, context_.edition);
    if (!outcome.ok) context_.dialogs.ShowError(outcome.error);
    return outcome.ok;
}

void TfiE2::FillE2WindowFromRecord(const E2Record& record) {
    // The record is copied in first, then mapped into the document. Notices from that mapping are
    // shown.
    record_ = record;
    Show(E2DocumentFromRecord(record_, document_, context_.edition));
}

bool TfiE2::SaveE2() { return Save(false); }
bool TfiE2::SaveE2As() { return Save(true); }

bool TfiE2::Save(bool asNew) {
    const E2SaveResult result = SaveE2Document(context_, record_, document_, asNew, Session());
    // A declined overwrite leaves the window marked modified.
    if (result.clearModified) SetModified(false);
    return result.written;
}

bool TfiE2::OpenDeclaration(const std::string& taxNumber) {
    bool recovered = false;
    const bool read = OpenE2Document(context_, record_, document_, taxNumber, Session(), &recovered);
    // Set only when a recovery copy was taken, so that copy counts as unsaved changes.
    SetModified(recovered);
    ShowReadOnlyInTitle();
    return read;
}

bool TfiE2::OpenDeclarationFile(const std::string& fileName) {
    bool recovered = false;
    const bool read = OpenE2Entry(context_, record_, document_, fileName, Session(), &recovered);
    SetModified(recovered);
    ShowReadOnlyInTitle();
    return read;
}

bool TfiE2::RecoveryRecord(std::string& taxNumber, std::vector<uint8_t>& bytes) {
    // Works on a copy, so record_ is left as it was. A failed mapping returns false without
    // showing the error.
    E2Record copy = record_;
    if (!E2RecordFromDocument(document_, copy, context_.edition).ok) return false;
    taxNumber = copy.TaxNumber();
    bytes.assign(copy.Bytes().begin(), copy.Bytes().end());
    return true;
}

void TfiE2::Print() {
    // Nothing is printed when the document does not map into the record. Printing also needs the
    // context's print service.
    if (!FillE2RecordFromWindow()) return;
    if (context_.printing) context_.printing->PrintDeclaration(record_, this);
}

}  // namespace kestrana
