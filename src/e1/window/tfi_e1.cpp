/*
 * Builds and runs the E1 declaration window. Each control of the form model becomes a widget laid
 * over a scaled page picture and is bound by its index to the E1 document. What the user types
 * flows from the widget into the document; what the program writes comes back through
 * OnDocumentChanged and ShowValue. Leaving a box or clicking a tick box runs the calculator the
 * form table names. Saving, opening and printing all pass through record_, which DocumentToRecord
 * fills from the document.
 */
#include "e1/window/tfi_e1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "controls/declaration_save.h"
#include "controls/declaration_session.h"
#include "controls/declaration_window.h"
#include "controls/edit_afm.h"
#include "controls/edit_int.h"
#include "controls/edit_real.h"
#include "e1/calc/document_calculators.h"
#include "e1/model/e1_document_io.h"
#include "e1/model/form_model.h"
#include "e1/window/tfi_doys.h"
#include "e1/window/tfi_select_eisod.h"
#include "editions/edition.h"
#include "engine/engine_state.h"
#include "platform/app_context.h"
#include "platform/modal_runner.h"
#include "platform/paths.h"
#include "platform/print_service.h"
#include "platform/statement_opener.h"
#include "platform/user_dialogs.h"
#include "platform/window_factory.h"
#include "records/declarations_store.h"
#include "records/e1_record.h"
#include "records/errors.h"
#include "records/record_files.h"
#include "statement/statement_header.h"

namespace kestrana {

const char* const kE1Caption = "Δήλωση Φορολογίας Εισοδήματος (Ε1)";

namespace {

// Converts a UTF-8 std::string for the Qt calls below.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Page heights of the form pictures at 964 dots wide, when a picture is missing.
constexpr int kPictureHeights[4] = {1374, 1335, 1394, 1335};

}  // namespace

// The base is given the control count of an E1FormModel built from the same edition as document_,
// so box index i in the base and control i of the document refer to the same control.
TfiE1::TfiE1(AppContext& context, QWidget* parent)
    : DeclarationWindow(context.dialogs, E1FormModel(context.edition).Controls().size(), "edDoy", parent),
      context_(context),
      document_(E1FormModel(context.edition)) {
    setObjectName(QStringLiteral("fiE1"));
    setWindowTitle(QString::fromUtf8(kE1Caption));
    // The widgets must exist before the listener, the window commands and HookEvents, since all of
    // them look boxes up by index or by name.
    BuildPages();
    // The listener captures this; the destructor clears it so the document cannot call back into a
    // window being destroyed.
    document_.SetListener([this](size_t i) { OnDocumentChanged(i); });
    AddWindowCommands(this, {
                                {"miEka2003", "Εκκαθάριση", [this] { RunClearance(); }},
                                {"miSave", "Αποθήκευση", [this] { SaveE1(); }},
                                {"miSaveAs", "Αποθήκευση Ως...", [this] { SaveE1As(); }},
                                {"miPreview", "Προεπισκόπηση ", [] {}},
                                {"miPrint", "Εκτύπωση", [this] { Print(); }},
                            });
    HookEvents();
    StartSession(context_.store, DeclarationKind::E1);
    // Tab index 0 is form page 1, and the loop walks page numbers from 1 until PageScroll returns
    // null, putting each scrollable page back at its top.
    Pages()->setCurrentIndex(0);
    for (int page = 1; PageScroll(page); ++page) PageScroll(page)->verticalScrollBar()->setValue(0);
    // Building the pages and starting the session can set values that mark the window modified, so
    // a new window is marked unsaved only after all of them are done.
    SetModified(false);
}

TfiE1::~TfiE1() { document_.SetListener({}); }

// ---------------------------------------------------------------- building

void TfiE1::BuildPages() {
    AddPageControl();
    const FormModel& model = document_.Form();
    // Form coordinates times scale give dots on the picture; a control at form x = 100 is placed
    // at 100 * scale.
    const double scale = double(kFormPictureWidth) / kFormPageWidth;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    // A tick box's square is the picture's square, so the two frames coincide.
    int boxHeight = 18;
    // The first tick box in the table sets the square's size; 18 is used only when the form has no
    // tick box.
    for (const FormControl& c : model.Controls())
        if (c.kind == ControlKind::Check) {
            boxHeight = c.rect.h;
            break;
        }
    // The indicator's side is the box height less its 2-dot frame, scaled and rounded; for example
    // a box 18 high at scale 0.5 gives lround(16 * 0.5) = 8 px.
    const int tick = int(std::lround((boxHeight - 2) * scale));
    const QString boxStyle =
        QStringLiteral(
            "QLineEdit { background: rgba(255,255,255,200); border: 1px solid #9db3cc; padding: 0 2px; }"
            "QLineEdit:focus { background: #fff7c0; border: 1px solid #2a62a8; }"
            "QLineEdit:disabled { background: #eeeeee; }"
            "QCheckBox { spacing: 3px; padding-left: 1px; border: 1px solid transparent; }"
            "QCheckBox:focus { background: #fff7c0; border: 1px solid #2a62a8; }"
            "QCheckBox::indicator { width: %1px; height: %1px; }")
            .arg(tick);

    // Page numbers here are 1-based, and only pages 1 to 4 have a picture or a fallback height.
    for (int page = 1; page <= kFormPageCount; ++page) {
        const FormPage formPage = NewFormPage(page, font, boxStyle);
        QWidget* canvas = formPage.canvas;
        int height = 0;
        // AddPagePicture returns the height it laid out, and 0 when no picture was found.
        if (page <= 4)
            height = AddPagePicture(canvas, context_.store.BaseDir(), context_.shippedDir,
                                    context_.edition.E1PagePicture(page), kFormPictureWidth, page);
        const bool havePicture = height > 0;
        // Without its picture a page still shows its headings and captions.
        if (!havePicture) {
            for (const FormLabel* l : model.LabelsOfPage(page)) {
                auto* label = new QLabel(Q(l->text), canvas);
                label->setWordWrap(true);
                // Widths and heights are kept at 1 dot or more, so a tiny label still gets a real
                // geometry.
                label->setGeometry(int(l->rect.x * scale), int(l->rect.y * scale), std::max(1, int(l->rect.w * scale)),
                                   std::max(1, int(l->rect.h * scale)));
                QFont f = font;
                if (l->style == LabelStyle::Title || l->style == LabelStyle::Heading) f.setBold(true);
                if (l->style == LabelStyle::Note || l->style == LabelStyle::CodeNumber) f.setPixelSize(10);
                label->setFont(f);
                if (l->style == LabelStyle::Heading) {
                    label->setAutoFillBackground(true);
                    QPalette lp = label->palette();
                    lp.setColor(QPalette::Window, QColor(0xDD, 0xE8, 0xF4));
                    label->setPalette(lp);
                }
                height = std::max(height, label->geometry().bottom() + 1);
            }
            // A page without its picture is still given the picture's height, so the boxes keep
            // the page length they would have over the picture.
            if (page <= 4) height = std::max(height, kPictureHeights[page - 1]);
        }
        for (const FormControl* c : model.ControlsOfPage(page)) {
            // The document index comes from the pointer's distance to the start of Controls().
            // ControlsOfPage must therefore return pointers into that same vector.
            const size_t i = static_cast<size_t>(c - model.Controls().data());
            AddBox(i, CreateControl(*c, canvas, scale));
            // The page grows to the bottom of its lowest box even when that box lies past the
            // picture.
            height = std::max(height, int((c->rect.y + c->rect.h) * scale) + 1);
        }
        // The special-cases page does not scroll.
        AddFormPage(formPage, kFormPictureWidth, height + 8, Q(FormPageCaption(page)), page <= 4);
    }
    // The focus chain follows creation, page by page in the table's order.
    for (size_t i = 0; i < BoxCount(); ++i)
        if (Widget(i)) BindControl(i);
}

QWidget* TfiE1::CreateControl(const FormControl& def, QWidget* canvas, double scale) {
    QWidget* w = nullptr;
    switch (def.kind) {
        case ControlKind::Real: {
            auto* amount = new TEditReal(context_.dialogs, canvas);
            amount->SetTitle(def.title);
            w = amount;
            break;
        }
        case ControlKind::Int: {
            auto* whole = new TEditInt(context_.dialogs, canvas);
            whole->SetTitle(def.title);
            whole->SetRange(def.range);
            w = whole;
            break;
        }
        case ControlKind::AFM: w = new TEditAFM(canvas); break;
        case ControlKind::Text: w = new QLineEdit(canvas); break;
        case ControlKind::Check: {
            auto* box = new QCheckBox(Q(def.caption), canvas);
            w = box;
            break;
        }
        case ControlKind::Button: {
            // The tax office box's button is a small "…" tool button; every button takes no focus,
            // so Tab passes over it.
            if (def.name == "sbDOY") {
                auto* button = new QToolButton(canvas);
                button->setText(QStringLiteral("…"));
                w = button;
            } else {
                w = new QPushButton(Q(def.caption), canvas);
            }
            w->setFocusPolicy(Qt::NoFocus);
            break;
        }
        case ControlKind::Picture: {
            auto* label = new QLabel(canvas);
            label->setFrameShape(QFrame::Box);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            label->setMargin(4);
            label->setAutoFillBackground(true);
            QPalette p = label->palette();
            p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
            label->setPalette(p);
            label->setText(
                QStringLiteral("<b>Μείωση τεκμηρίου</b><br>1, 2, 3: χωρίς τεκμήριο<br>"
                               "κενό: πλήρες τεκμήριο"));
            w = label;
            // Only the imAutoType picture is kept; eventFilter shows and hides it for boxes with
            // showsCarLegend.
            if (def.name == "imAutoType") legend_ = label;
            break;
        }
    }
    w->setObjectName(Q(def.name));
    w->setProperty("tag", def.tag);
    // Applies to every QLineEdit-based box: the frame is dropped because the form picture supplies
    // it, and a maxLength of 0 or less leaves Qt's default.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (def.maxLength > 0) edit->setMaxLength(def.maxLength);
        edit->setReadOnly(def.readOnly);
        edit->setFrame(false);
    }
    if (!def.hint.empty()) w->setToolTip(Q(def.hint));
    w->setEnabled(def.enabled);
    // PlaceBox is given unscaled form coordinates together with the scale.
    PlaceBox(w, def.rect.x, def.rect.y, def.rect.w, def.rect.h, scale);
    if (auto* box = qobject_cast<QCheckBox*>(w); box && !def.caption.empty()) {
        const int width = w->width(), height = w->height();
        // A caption longer than its place on the form is set smaller rather
        // than cut; what still does not fit is shown on hovering.
        const QString caption = box->text();
        // For example, a box 200 wide and 20 high leaves 200 - 20 - 6 = 174 dots for the caption
        // text.
        const int room = width - height - 6;  // the square is as high as the box
        QFont f = canvas->font();
        // The font shrinks one pixel at a time and never below 9 px.
        while (f.pixelSize() > 9 && QFontMetrics(f).horizontalAdvance(caption) > room)
            f.setPixelSize(f.pixelSize() - 1);
        if (f != canvas->font()) box->setFont(f);
        // A hover caption never replaces a hint that the form table already set.
        if (QFontMetrics(f).horizontalAdvance(caption) > room && box->toolTip().isEmpty()) box->setToolTip(caption);
    }
    // Visibility is set last, after the caption has been measured against the placed size.
    w->setVisible(def.visible);
    return w;
}

// ---------------------------------------------------------------- binding

// The widget writes what the user types into the document; what the program
// writes into the document (a load, a calculator) comes back through
// OnDocumentChanged.
void TfiE1::BindControl(size_t i) {
    // WhileBoxWrites marks box i as the writer, and OnDocumentChanged then skips ShowValue for it,
    // so the box does not get its own value written back.
    if (auto* tick = qobject_cast<QCheckBox*>(Widget(i))) {
        connect(tick, &QCheckBox::toggled, this,
                [this, i](bool on) { WhileBoxWrites(i, [&] { document_.SetChecked(i, on); }); });
        return;
    }
    BindEntryBox(i, document_);
}

void TfiE1::ShowValue(size_t i) {
    QWidget* w = Widget(i);
    if (!w) return;
    const FieldValue& v = document_.Value(i);
    if (auto* tick = qobject_cast<QCheckBox*>(w)) {
        // Blocking signals stops setChecked from firing toggled, which would write the value back
        // into the document.
        const QSignalBlocker block(tick);
        tick->setChecked(v.checked);
    } else {
        ShowEntryBox(w, v.text, v.number);
    }
}

void TfiE1::OnDocumentChanged(size_t i) {
    if (!Writing(i)) ShowValue(i);
    // Only controls flagged marksModified make the declaration unsaved; other fields can change
    // without prompting a save.
    if (document_.Control(i).marksModified) SetModified(true);
}

QAction* TfiE1::Action(std::string_view name) const {
    // The actions are direct children created by AddWindowCommands and found by their object
    // names, such as "miSave".
    return findChild<QAction*>(Q(std::string(name)), Qt::FindDirectChildrenOnly);
}

void TfiE1::GoToControl(const FormControl& control) {
    QWidget* w = Control(control.name);
    if (!w) return;
    // control.page is 1-based and the tab index is 0-based; the margins 10 and 40 keep some of the
    // form visible around the box.
    Pages()->setCurrentIndex(control.page - 1);
    if (QScrollArea* scroll = PageScroll(control.page)) scroll->ensureWidgetVisible(w, 10, 40);
    // A disabled box is shown but does not get the focus.
    if (w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

bool TfiE1::FindCode(std::string_view typed) {
    const FormControl* control = FindCodeControl(document_.Form(), typed);
    if (!control) return false;
    GoToControl(*control);
    return true;
}

// ---------------------------------------------------------------- lookups

QCheckBox* TfiE1::Check(std::string_view name) const { return qobject_cast<QCheckBox*>(Control(name)); }

QWidget* TfiE1::CodeBox(int code, bool tickBox) const {
    // Both lookups return a negative index for a code the form lacks, which gives nullptr.
    const int i = tickBox ? document_.TickBox(code) : document_.NumericBox(code);
    return i < 0 ? nullptr : Widget(size_t(i));
}

// ---------------------------------------------------------------- events

// The form table says what each box sets going when the user leaves it or
// ticks it.
void TfiE1::HookEvents() {
    for (size_t i = 0; i < BoxCount(); ++i) {
        QWidget* w = Widget(i);
        if (!w) continue;
        const FormControl& def = document_.Control(i);
        // The filter is installed only on boxes that need the navigation keys or the car legend,
        // so eventFilter sees only those boxes.
        if (def.navigationKeys || def.showsCarLegend) w->installEventFilter(this);
        // The three entry types signal exited separately; a plain QLineEdit or a tick box runs
        // nothing on leaving.
        if (auto* r = qobject_cast<TEditReal*>(w)) connect(r, &TEditReal::exited, this, [this, i] { Leave(i); });
        else if (auto* n = qobject_cast<TEditInt*>(w)) connect(n, &TEditInt::exited, this, [this, i] { Leave(i); });
        else if (auto* a = qobject_cast<TEditAFM*>(w)) connect(a, &TEditAFM::exited, this, [this, i] { Leave(i); });
        if (def.onClick != Calculator::None)
            if (auto* c = qobject_cast<QCheckBox*>(w))
                connect(c, &QCheckBox::clicked, this, [this, calc = def.onClick] { Calculate(calc); });
    }

    // Each named control is hooked only if the form has it and it is a button.
    if (auto* b = qobject_cast<QAbstractButton*>(Control("sbDOY"))) {
        b->setToolTip(QStringLiteral("Κατάλογος Δ.Ο.Υ."));
        connect(b, &QAbstractButton::clicked, this, [this] { ChooseTaxOffice(); });
    }
    if (auto* b = qobject_cast<QAbstractButton*>(Control("Button1")))
        connect(b, &QAbstractButton::clicked, this, [this] { ShowHorsepowerTable(); });
    if (auto* b = qobject_cast<QAbstractButton*>(Control("btPrintAuto")))
        connect(b, &QAbstractButton::clicked, this, [this] { PrintCars(); });

    // Moving to tab 0 gives edDoy the focus, which GoToPage relies on for page 1.
    connect(Pages(), &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            if (QWidget* doy = Control("edDoy")) doy->setFocus(Qt::OtherFocusReason);
    });
    KeepFocusedBoxInView();
}

void TfiE1::Leave(size_t i) {
    const FormControl& def = document_.Control(i);
    // The year expansion runs before any calculator, so the calculator sees the expanded year.
    if (def.expandsYear) ExpandYearBox(document_, i, context_.edition);
    // The income category opens the choice dialog for the box's code instead of running a
    // calculator.
    if (def.onLeave == Calculator::IncomeCategory) SelectEidosEisod(def.code);
    else if (def.onLeave != Calculator::None) Calculate(def.onLeave);
}

// Whoever gives the window the focus means its boxes: page 1 starts at
// edDoy, another page at its first box.
void TfiE1::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // currentIndex is the 0-based tab index, and GoToPage takes the same index.
    const int page = Pages()->currentIndex();
    if (page != 0) {
        GoToPage(page);
    } else if (QWidget* doy = Control("edDoy")) {
        doy->setFocus(event->reason());
    }
}

bool TfiE1::eventFilter(QObject* watched, QEvent* event) {
    // The wheel scrolls a form page by 40 dots a notch.
    if (event->type() == QEvent::Wheel) return WheelOverPage(watched, static_cast<QWheelEvent*>(event));
    // Any object that is not a form box is passed on unhandled.
    const auto box = BoxOf(watched);
    if (!box) return false;
    const FormControl& def = document_.Control(*box);
    if (def.showsCarLegend && event->type() == QEvent::FocusIn) {
        if (legend_) legend_->show();
    } else if (def.showsCarLegend && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a popup, such as a message box, keeps the legend and
        // skips Leave. Showing a dialog therefore does not run the calculator again.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (legend_) legend_->hide();
            Leave(*box);
        }
    } else if (event->type() == QEvent::KeyPress && def.navigationKeys) {
        // Only key presses on boxes with navigationKeys are handled; the return value decides
        // whether the key is consumed.
        return HandleKey(static_cast<QKeyEvent*>(event));
    }
    return false;
}

bool TfiE1::HandleKey(QKeyEvent* key) {
    const DeclarationKey k = ClassifyDeclarationKey(key);
    // The clearance key is consumed here; every other key class goes to the base's box handling.
    if (k == DeclarationKey::Clearance) {
        RunClearance();
        return true;
    }
    return HandleBoxKey(k);
}

// Page 1 starts at edDoy, which the page change itself gives the focus.
void TfiE1::GoToPage(int index) {
    Pages()->setCurrentIndex(index);
    if (index == 0) return;
    if (QWidget* box = FocusFirstBoxOfPage(index))
        if (QScrollArea* scroll = PageScroll(index + 1)) scroll->ensureWidgetVisible(box, 10, 40);
}

// ---------------------------------------------------------------- record

bool TfiE1::FillRecordFromWindow(E1Record& target) {
    const RecordOutcome outcome = DocumentToRecord(document_, target);
    if (!outcome.ok) {
        context_.dialogs.ShowError(outcome.error);
        return false;
    }
    // Too many codes is only a message: the record was filled and the save goes on.
    if (outcome.tooManyCodes) context_.dialogs.ShowMessage(kTooManyCodesMessage);
    return true;
}

void TfiE1::FillWindowFromRecord(const E1Record& record) { DocumentFromRecord(record, document_); }

bool TfiE1::SaveE1() { return SaveDeclaration(false); }

// Save As differs only by the zero registration number. The window is taken
// into the record once, so its messages (too many codes) come once.
bool TfiE1::SaveE1As() { return SaveDeclaration(true); }

bool TfiE1::SaveDeclaration(bool zeroRegistration) {
    // A missing tax number only warns; the save continues.
    if (document_.Text("edAFM").empty()) context_.dialogs.ShowMessage(kNoTaxNumberWarning);
    if (!FillRecordFromWindow(record_)) return false;
    const int32_t registration = record_.RegistrationNumber();
    // The number is kept so that a failed Save As can restore it.
    if (zeroRegistration) record_.SetRegistrationNumber(0);
    const bool written = WriteDeclaration();
    if (zeroRegistration) {
        if (!written) {
            // Nothing was saved as a new declaration: this one keeps its number.
            record_.SetRegistrationNumber(registration);
        } else if (const int number = document_.IndexOf("edAACode"); number >= 0) {
            // Zeroing the shown edAACode could mark the window modified through OnDocumentChanged,
            // so the earlier mark is put back.
            const bool was = Modified();
            document_.SetWhole(number, 0);
            SetModified(was);
        }
    }
    return written;
}

// Only a written file clears the changed mark: declining the overwrite
// leaves the changes unsaved, and closing still asks about them.
bool TfiE1::WriteDeclaration() {
    // The session decides whether the write happens, for example after asking about an overwrite;
    // the callback writes record_ only when the session calls it.
    const DeclarationWrite result = Session()->Save(record_.TaxNumber(), [this] { context_.store.Write(record_); });
    if (result == DeclarationWrite::Written) SetModified(false);
    return result == DeclarationWrite::Written;
}

bool TfiE1::OpenDeclaration(const std::string& taxNumber) {
    // The session can refuse the open; then nothing is read.
    if (!Session()->BeginOpen(taxNumber)) return false;
    // A read error is shown by ShowingErrors, and the session is told so that it does not treat
    // the declaration as open.
    if (!ShowingErrors(context_.dialogs, [&] { context_.store.Read(taxNumber, record_); })) {
        Session()->OpenFailed();
        return false;
    }
    ShowOpened();
    return true;
}

void TfiE1::ShowOpened() {
    FillWindowFromRecord(record_);
    SetModified(false);
    ShowReadOnlyInTitle();
    // Changes a crash cut short come back as unsaved changes.
    if (const auto copy = Session()->OfferRecovery(E1Record::kSize)) {
        record_.FromBytes(*copy);
        FillWindowFromRecord(record_);
        SetModified(true);
    }
}

bool TfiE1::RecoveryRecord(std::string& taxNumber, std::vector<uint8_t>& bytes) {
    // The recovery copy is built on a copy, so record_ keeps what was last saved or opened; a
    // value that does not fit gives false.
    E1Record copy = record_;
    if (!DocumentToRecord(document_, copy).ok) return false;
    taxNumber = copy.TaxNumber();
    bytes.assign(copy.Bytes().begin(), copy.Bytes().end());
    return true;
}

bool TfiE1::OpenDeclarationFile(const std::string& fileName) {
    if (!Session()->BeginOpenEntry(fileName)) return false;
    // ReadListedEntry runs the read and returns whether it succeeded; on failure the session is
    // told, as in OpenDeclaration.
    if (!ReadListedEntry(context_.dialogs, context_.store, fileName,
                         [&] { return context_.store.ReadEntry(fileName, record_); })) {
        Session()->OpenFailed();
        return false;
    }
    ShowOpened();
    return true;
}

// ---------------------------------------------------------------- clearance

void TfiE1::RunClearance() {
    // The clearance always starts from the document's current intake into the window's own engine
    // state; a statement opens only when the context has a statement opener.
    PrepareFromE1(engine_, IntakeOf(document_), context_.edition);
    ComputeClearance(engine_, context_.edition);
    if (context_.statements) context_.statements->Open(engine_, StatementHeaderOf(document_), this);
}

// ---------------------------------------------------------------- calculators

void TfiE1::Calculate(Calculator calculator) {
    // Each notice is shown in the order returned, errors as errors and the rest as messages.
    for (const CalculatorNotice& notice : RunCalculator(calculator, document_, context_.edition)) {
        if (notice.error) context_.dialogs.ShowError(notice.text);
        else context_.dialogs.ShowMessage(notice.text);
    }
}

void TfiE1::SelectEidosEisod(int amountCode) {
    const CategoryChoice choice = BeginCategoryChoice(document_, amountCode);
    // When BeginCategoryChoice needs no question, nothing is shown.
    if (!choice.ask) return;
    TfiSelectEisod dialog(context_.edition, context_.dialogs, choice.page, choice.current, this);
    // Rejecting the dialog leaves the document unchanged.
    if (context_.modal.Exec(dialog) == QDialog::Accepted) FinishCategoryChoice(document_, choice, dialog.Result());
}

void TfiE1::ChooseTaxOffice() {
    // The dialog reads the office list from the store's base folder, else from the shipped one.
    TfiDOYS dialog(context_.store.BaseDir(), context_.shippedDir, this);
    if (context_.modal.Exec(dialog) == QDialog::Accepted)
        if (const int doy = document_.IndexOf("edDoy"); doy >= 0)
            document_.SetText(doy, dialog.ChosenDescription().toStdString());
}

void TfiE1::Print() {
    // Nothing is printed without a printing service, or when the window does not fit the record.
    if (!context_.printing || !FillRecordFromWindow(record_)) return;
    context_.printing->PrintDeclaration(record_, this);
}

void TfiE1::PrintCars() {
    if (!context_.printing) return;
    // The record is taken from the window only when the service calls back; nullopt tells it the
    // fill failed and the error was shown.
    context_.printing->PrintCars(this, [this]() -> std::optional<E1Record> {
        if (!FillRecordFromWindow(record_)) return std::nullopt;
        return record_;
    });
}

void TfiE1::ShowHorsepowerTable() {
    // Without a window factory in the context, the button does nothing.
    if (context_.windows) context_.windows->ShowHorsepowerTable(this);
}

}  // namespace kestrana
