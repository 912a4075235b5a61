/*
 * Shared machinery of the declaration windows. Free helpers lay a page picture on a canvas, place
 * boxes scaled to it, wire an entry box to its document in both directions, and sort keys into
 * DeclarationKey. DeclarationWindow keeps the box widgets by document index, with a reverse map
 * from widget to index, and routes keys, the wheel and focus changes through both. AddPageControl
 * must run before NewFormPage and AddFormPage, which use pages_. StartSession adds the session and
 * two timers: a single-shot one that writes the recovery copy and a repeating one that refreshes
 * the lock. Every close goes through ConfirmClose once and then tells the session.
 */
#include "controls/declaration_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controls/declaration_close.h"
#include "controls/declaration_session.h"
#include "controls/edit_afm.h"
#include "controls/edit_int.h"
#include "controls/edit_real.h"
#include "platform/paths.h"
#include "platform/system_lookups.h"
#include "platform/user_dialogs.h"

namespace kestrana {

// Returns 0 and adds no label when the file is not found or does not load. Scaling keeps the
// aspect ratio: a picture 1000 wide and 1400 high, placed at width 800, becomes 800 by 1120. The
// caller gets 1120 back to size the canvas.
int AddPagePicture(QWidget* canvas, const std::string& baseDir, const std::string& shippedDir, const std::string& name,
                   int width, int page) {
    const std::filesystem::path folder = baseDir.empty() ? std::filesystem::path(".") : std::filesystem::path(baseDir);
    const auto path = FindShippedFile(folder, shippedDir, "WParams/" + name);
    if (!path) return 0;
    QPixmap picture(QString::fromStdString(path->string()));
    if (picture.isNull()) return 0;
    if (picture.width() != width) picture = picture.scaledToWidth(width, Qt::SmoothTransformation);
    auto* background = new QLabel(canvas);
    background->setObjectName(QStringLiteral("imPage%1").arg(page));
    background->setPixmap(picture);
    background->setGeometry(0, 0, picture.width(), picture.height());
    return picture.height();
}

void PlaceBox(QWidget* box, int x, int y, int width, int height, double scale) {
    // Each value is rounded on its own, and the size is then held to at least 8. At scale 0.8, x =
    // 100 gives 80, and a width of 5 gives 4, which is raised to 8.
    box->setGeometry(int(std::lround(x * scale)), int(std::lround(y * scale)),
                     std::max(8, int(std::lround(width * scale))), std::max(8, int(std::lround(height * scale))));
}

// A widget that matches none of the three casts gets no connection. A TEditAFM is a QLineEdit, so
// it falls to the last branch and reports its text.
void ConnectEntryBox(QWidget* box, QObject* receiver, std::function<void(std::optional<double>)> setNumber,
                     std::function<void(const std::string&)> setText) {
    if (auto* real = qobject_cast<TEditReal*>(box)) {
        QObject::connect(real, &TEditReal::changed, receiver, [real, setNumber] {
            // An empty box reports nullopt rather than Value(), so the document can tell a cleared
            // box from zero.
            setNumber(real->text().isEmpty() ? std::nullopt : std::optional<double>(real->Value()));
        });
    } else if (auto* whole = qobject_cast<TEditInt*>(box)) {
        QObject::connect(whole, &TEditInt::changed, receiver, [whole, setNumber] {
            setNumber(whole->text().isEmpty() ? std::nullopt : std::optional<double>(whole->Value()));
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        QObject::connect(edit, &QLineEdit::textChanged, receiver,
                         [setText](const QString& text) { setText(text.toStdString()); });
    }
}

// The blocker silences the box's signals until the function returns, so the connections made by
// ConnectEntryBox do not write the shown value back into the document. TEditAFM is tried before
// QLineEdit because it is one too, and its ShowNumber also runs the check.
void ShowEntryBox(QWidget* box, const std::string& text, std::optional<double> number) {
    const QSignalBlocker block(box);
    if (auto* real = qobject_cast<TEditReal*>(box)) real->ShowNumber(number);
    else if (auto* whole = qobject_cast<TEditInt*>(box)) whole->ShowNumber(number);
    else if (auto* afm = qobject_cast<TEditAFM*>(box)) afm->ShowNumber(QString::fromStdString(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setText(QString::fromStdString(text));
}

DeclarationKey ClassifyDeclarationKey(const QKeyEvent* key) {
    // The keypad modifier is masked, so Enter and the arrows on the number pad count as
    // unmodified. Ctrl+Page Down gives ScrollDown, while Shift+Page Down gives None.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool none = mods == Qt::NoModifier;
    using K = DeclarationKey;
    switch (key->key()) {
        case Qt::Key_Return:
        // Enter with any modifier gives Swallowed, which HandleBoxKey consumes, so no line break
        // reaches the box.
        case Qt::Key_Enter: return none ? K::NextBox : K::Swallowed;  // never reaches the text
        case Qt::Key_Down: return none ? K::NextBox : K::None;
        case Qt::Key_Up: return none ? K::PreviousBox : K::None;
        case Qt::Key_Escape: return K::Close;
        case Qt::Key_PageDown: return ctrl ? K::ScrollDown : none ? K::NextPage : K::None;
        case Qt::Key_PageUp: return ctrl ? K::ScrollUp : none ? K::PreviousPage : K::None;
        case Qt::Key_Home: return ctrl ? K::Top : K::None;
        case Qt::Key_End: return ctrl ? K::Down400 : K::None;
        case Qt::Key_F2: return none ? K::Save : K::None;
        case Qt::Key_F8: return none ? K::Clearance : K::None;
        case Qt::Key_Space: return none ? K::Space : K::None;
        default: return K::None;
    }
}

void AddWindowCommands(QWidget* window, std::initializer_list<WindowCommand> commands) {
    for (const WindowCommand& command : commands) {
        // Parented to the window, each action is deleted with it. The window is also the
        // connection's context, so `run` cannot fire after the window is gone.
        auto* action = new QAction(QString::fromUtf8(command.text), window);
        action->setObjectName(QString::fromUtf8(command.name));
        QObject::connect(action, &QAction::triggered, window, command.run);
        window->addAction(action);
    }
}

// ---------------------------------------------------------------- the window

DeclarationWindow::DeclarationWindow(UserDialogs& dialogs, size_t boxCount, const char* firstBox, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), firstBox_(firstBox), widgets_(boxCount, nullptr) {}

QWidget* DeclarationWindow::Control(std::string_view name) const {
    const int i = BoxIndex(name);
    // A name the document knows can still give nullptr when its box was never added, because
    // widgets_ starts full of nulls.
    return i < 0 ? nullptr : widgets_[static_cast<size_t>(i)];
}
QLineEdit* DeclarationWindow::Edit(std::string_view name) const { return qobject_cast<QLineEdit*>(Control(name)); }
TEditReal* DeclarationWindow::Real(std::string_view name) const { return qobject_cast<TEditReal*>(Control(name)); }
TEditInt* DeclarationWindow::Int(std::string_view name) const { return qobject_cast<TEditInt*>(Control(name)); }

QScrollArea* DeclarationWindow::PageScroll(int page) const {
    // scrolls_ holds only the scrolling pages, in order. Page n maps to scrolls_[n-1] only because
    // those pages are added first: with two scrolling pages and a third that does not scroll,
    // PageScroll(3) is nullptr.
    return page >= 1 && page <= int(scrolls_.size()) ? scrolls_[size_t(page - 1)] : nullptr;
}

void DeclarationWindow::SetModified(bool on) {
    // Every change comes here: the first since the last copy starts the wait for the next.
    if (on && recoveryTimer_ && !recoveryTimer_->isActive()) recoveryTimer_->start();
    // The signal fires only on a real change of state, not on every edit.
    if (modified_ == on) return;
    modified_ = on;
    emit modifiedChanged(on);
}

DeclarationWindow::~DeclarationWindow() = default;

void DeclarationWindow::StartSession(const DeclarationsStore& store, DeclarationKind kind) {
    session_ = std::make_unique<DeclarationSession>(dialogs_, store, kind, GetLoginName());
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    recoveryTimer_->setInterval(kRecoveryDelayMs);
    // If SetModified(false) comes while the timer runs, the modified_ test stops the write. If
    // RecoveryRecord declines, nothing is written until the next change starts the timer again.
    connect(recoveryTimer_, &QTimer::timeout, this, [this] {
        std::string taxNumber;
        std::vector<uint8_t> bytes;
        if (modified_ && RecoveryRecord(taxNumber, bytes)) session_->WriteRecovery(taxNumber, bytes);
    });
    lockRefresh_ = new QTimer(this);
    lockRefresh_->setInterval(kLockRefreshSeconds * 1000);
    connect(lockRefresh_, &QTimer::timeout, this, [this] { session_->Refresh(); });
    lockRefresh_->start();
}

void DeclarationWindow::ShowReadOnlyInTitle() {
    // The first title is kept, so calling this again after a later open swaps the suffix instead
    // of adding it twice.
    if (plainTitle_.isEmpty()) plainTitle_ = windowTitle();
    const bool readOnly = session_ && session_->ReadOnly();
    setWindowTitle(readOnly ? plainTitle_ + QStringLiteral(" - μόνο για ανάγνωση") : plainTitle_);
}

void DeclarationWindow::WatchModified(QObject* receiver, std::function<void(bool)> changed) {
    connect(this, &DeclarationWindow::modifiedChanged, receiver, std::move(changed));
}

std::optional<size_t> DeclarationWindow::BoxOf(const QObject* object) const {
    auto it = indexOf_.find(object);
    if (it == indexOf_.end()) return std::nullopt;
    return it->second;
}

// ---------------------------------------------------------------- building

void DeclarationWindow::AddPageControl() {
    // With no margins the page control fills the window. Its tab bar takes no focus, so clicking a
    // tab leaves the keys in the boxes.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl"));
    pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(pages_);
}

FormPage DeclarationWindow::NewFormPage(int page, const QFont& font, const QString& style) const {
    FormPage p;
    // The canvas has no parent here; AddFormPage hands it to the scroll area. Because
    // widgetResizable is off, the canvas keeps its own size and the area scrolls instead of
    // squeezing it.
    p.scroll = new QScrollArea(pages_);
    p.scroll->setObjectName(QStringLiteral("sbPage%1").arg(page));
    p.scroll->setWidgetResizable(false);
    p.scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    p.scroll->setFocusPolicy(Qt::NoFocus);
    p.canvas = new QWidget;
    p.canvas->setObjectName(QStringLiteral("canvas%1").arg(page));
    p.canvas->setFont(font);
    p.canvas->setAutoFillBackground(true);
    QPalette pal = p.canvas->palette();
    pal.setColor(QPalette::Window, Qt::white);
    p.canvas->setPalette(pal);
    // One sheet per page rather than one per box: the window opens faster.
    p.canvas->setStyleSheet(style);
    return p;
}

void DeclarationWindow::AddFormPage(const FormPage& page, int width, int height, const QString& caption, bool scrolls) {
    page.canvas->resize(width, height);
    page.scroll->setWidget(page.canvas);
    if (scrolls) {
        scrolls_.push_back(page.scroll);
        // The filter on the viewport lets the window's own eventFilter pass wheel events to
        // WheelOverPage.
        page.scroll->viewport()->installEventFilter(this);
    }
    pages_->addTab(page.scroll, caption);
}

void DeclarationWindow::AddBox(size_t index, QWidget* widget) {
    // `index` must be below the boxCount given to the constructor; operator[] does not check it.
    widgets_[index] = widget;
    indexOf_.emplace(widget, index);
}

void DeclarationWindow::KeepFocusedBoxInView() {
    // This watches focus across the whole application, with the window as the context so the
    // connection ends with it. Only this window's boxes are found by BoxOf, and they are kept 10
    // pixels from the sides and 40 from the top and bottom.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now) return;
        if (const auto box = BoxOf(now))
            if (QScrollArea* scroll = PageScroll(BoxPage(*box))) scroll->ensureWidgetVisible(now, 10, 40);
    });
}

void DeclarationWindow::WhileBoxWrites(size_t index, const std::function<void()>& write) {
    // The writing box is marked while the document takes its value, so the document's echo can
    // skip it through Writing. The mark returns to SIZE_MAX afterwards.
    pushing_ = index;
    write();
    pushing_ = SIZE_MAX;
}

// ---------------------------------------------------------------- keys

bool DeclarationWindow::HandleBoxKey(DeclarationKey key) {
    const int page = pages_->currentIndex();
    const int count = pages_->count();
    // Page turns wrap around. With 3 pages, on page 0 next is 1 and previous is 2; on page 2 next
    // is 0.
    const int next = (page + 1) % count, previous = (page + count - 1) % count;
    using K = DeclarationKey;
    switch (key) {
        case K::Swallowed: return true;
        case K::NextBox: MoveFocus(true); return true;
        case K::PreviousBox: MoveFocus(false); return true;
        case K::Close: RequestClose(); return true;
        case K::NextPage: GoToPage(next); return true;
        case K::PreviousPage: GoToPage(previous); return true;
        // Ctrl on a page that does not scroll turns the page.
        case K::ScrollDown:
            // currentIndex is 0-based and PageScroll is 1-based, hence the +1.
            if (PageScroll(page + 1)) ScrollPage(page + 1, 50);
            else GoToPage(next);
            return true;
        case K::ScrollUp:
            if (PageScroll(page + 1)) ScrollPage(page + 1, -50);
            else GoToPage(previous);
            return true;
        // Top and Down400 always act on the first scrolling page, whatever page is showing.
        case K::Top: scrolls_[0]->verticalScrollBar()->setValue(0); return true;
        case K::Down400: scrolls_[0]->verticalScrollBar()->setValue(400); return true;
        case K::Save: Save(); return true;
        case K::Clearance:
        case K::Space:
        // These come back false, so the kind or the box itself handles them.
        case K::None: return false;
    }
    return false;
}

int DeclarationWindow::WheelStep(int) const { return 40; }

bool DeclarationWindow::WheelOverPage(QObject* watched, QWheelEvent* wheel) {
    for (size_t p = 0; p < scrolls_.size(); ++p) {
        if (watched != scrolls_[p]->viewport()) continue;
        // Whole notches; the part of a notch that fine-grained wheels and
        // touch pads send is kept for the next event.
        wheelRest_ += wheel->angleDelta().y();
        const int notches = wheelRest_ / 120;
        wheelRest_ -= notches * 120;
        if (notches) ScrollPage(int(p) + 1, -notches * WheelStep(int(p) + 1));
        // The event is consumed even when no whole notch has built up yet.
        return true;
    }
    return false;
}

// The focus chain goes round the whole window: the next visible, enabled
// box that takes the focus from the keys.
void DeclarationWindow::MoveFocus(bool forward) {
    // With no focus, the walk starts at firstBox_. It stops on coming back round to its start, so
    // with a single eligible box the focus stays put. Widgets outside this window, hidden,
    // disabled, not tab-focusable or not boxes are skipped.
    QWidget* current = focusWidget();
    if (!current) current = Control(firstBox_);
    if (!current) return;
    QWidget* w = current;
    for (int guard = 0; guard < 100000; ++guard) {  // against a broken chain
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == current) return;
        if (!isAncestorOf(w) || !w->isVisible() || !w->isEnabled()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !IsBox(w)) continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

void DeclarationWindow::ScrollPage(int page, int delta) {
    // QScrollBar::setValue clamps to the bar's range, so scrolling past either end stops there.
    if (QScrollArea* s = PageScroll(page)) s->verticalScrollBar()->setValue(s->verticalScrollBar()->value() + delta);
}

void DeclarationWindow::GoToPage(int index) {
    pages_->setCurrentIndex(index);
    FocusFirstBoxOfPage(index);
}

QWidget* DeclarationWindow::FocusFirstBoxOfPage(int index) {
    // The first box of the page takes the focus, so the keys keep working.
    for (size_t i = 0; i < widgets_.size(); ++i) {
        QWidget* w = widgets_[i];
        // The search runs in document order, so "first" means the lowest index on the page, not
        // the one at the top. BoxPage is 1-based, hence index + 1.
        if (!w || BoxPage(i) != index + 1 || !w->isVisible() || !w->isEnabled()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        w->setFocus(Qt::OtherFocusReason);
        return w;
    }
    return nullptr;
}

// ---------------------------------------------------------------- showing and closing

void DeclarationWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The focus is set only on the first show, and only when the window is still on its first
    // page.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (pages_->currentIndex() == 0)
            if (QWidget* first = Control(firstBox_)) first->setFocus(Qt::OtherFocusReason);
    }
}

void DeclarationWindow::RequestClose() {
    // The save callback counts as success when Save returns true or nothing remains modified.
    if (!ConfirmClose(CloseTrigger::Escape, modified_, dialogs_, [this] { return Save() || !modified_; })) return;
    // Decided: the close that follows asks nothing more.
    closing_ = true;
    // Closing the MDI frame closes this widget too, and closeEvent then sees closing_ set and asks
    // nothing.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
    else close();
    closing_ = false;
}

// Any other close asks about unsaved changes and saves when the user says
// so. `closing_` keeps the question from coming twice.
void DeclarationWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // closing_ stays set while the question is open, so a close that comes in during the
        // dialog does not ask again.
        closing_ = true;
        const bool close = ConfirmClose(CloseTrigger::Close, modified_, dialogs_,
                                        [this] { return Save() || !modified_; });
        closing_ = false;
        if (!close) {
            event->ignore();
            return;
        }
    }
    event->accept();
    if (session_) {
        // The timer is stopped before Closed removes the recovery copy, so a pending write cannot
        // bring the copy back.
        recoveryTimer_->stop();
        session_->Closed();
    }
}

}  // namespace kestrana
