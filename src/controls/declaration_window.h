#pragma once
// What the declaration windows (E1, E2) share: the pages of form pictures
// with the boxes laid over them, how a box hands what is typed to the
// window's document and shows what the document holds, the keys that move
// between boxes and pages, the wheel, the changed mark, and closing with the
// questions about unsaved changes.
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/declaration_view.h"

class QAction;
class QKeyEvent;
class QFont;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class QTimer;
class QWheelEvent;

namespace kestrana {

class DeclarationSession;
class DeclarationsStore;
class TEditInt;
class TEditReal;
class UserDialogs;

// A form page: the scroll area "sbPage<n>" (it takes no focus, so a click
// beside the boxes leaves the keys working) over the white canvas
// "canvas<n>" with the page's font and the boxes' style sheet. The window
// places the boxes on the canvas, then adds the page (AddFormPage).
struct FormPage {
    QScrollArea* scroll = nullptr;
    QWidget* canvas = nullptr;
};

// The picture WParams/<name> (folder and file found whatever their letter
// case) of the base folder ("" for the working folder), else of the shipped
// folder (empty: none), laid as the canvas's background "imPage<n>" at
// `width`; its height, 0 without one.
int AddPagePicture(QWidget* canvas, const std::string& baseDir, const std::string& shippedDir, const std::string& name,
                   int width, int page);

// A box at its place on the form page (dots), scaled to the picture; never
// smaller than 8 pixels either way.
void PlaceBox(QWidget* box, int x, int y, int width, int height, double scale);

// Every change typed into an entry box, as its document takes it: an amount
// or whole-number box (TEditReal, TEditInt) by its Value (none when empty),
// any other line edit by its text. `receiver` owns the connection.
void ConnectEntryBox(QWidget* box, QObject* receiver, std::function<void(std::optional<double>)> setNumber,
                     std::function<void(const std::string&)> setText);
// Shows a value held by the document without the box reporting a change.
void ShowEntryBox(QWidget* box, const std::string& text, std::optional<double> number);

// What a key does in a box of a declaration window (Ctrl means Ctrl alone).
enum class DeclarationKey {
    None,          // the box's own business
    Swallowed,     // Enter with a shift key: neither typed nor acted on
    NextBox,       // Enter, Down
    PreviousBox,   // Up
    Close,         // Esc
    NextPage,      // Page Down
    PreviousPage,  // Page Up
    ScrollDown,    // Ctrl+Page Down: 50 dots
    ScrollUp,      // Ctrl+Page Up
    Top,           // Ctrl+Home: the first page to its top
    Down400,       // Ctrl+End: the first page to 400
    Save,          // F2, when no main window took it as its shortcut
    Clearance,     // F8, likewise
    Space,         // the space bar alone
};
DeclarationKey ClassifyDeclarationKey(const QKeyEvent* key);

// A menu command of a window: its component name, its caption, what it runs.
struct WindowCommand {
    const char* name;
    const char* text;
    std::function<void()> run;
};
// Adds the commands to the window as its actions, in this order.
void AddWindowCommands(QWidget* window, std::initializer_list<WindowCommand> commands);

// The main window reaches a declaration window through DeclarationView; the
// window and its changed mark are answered here, the rest by the kind. F2
// and the question on closing save through the kind's Save.
class DeclarationWindow : public QWidget, public DeclarationView {
    Q_OBJECT
public:
    QWidget* Widget() override { return this; }

    // ---- controls ----
    // By component name, letter case ignored; nullptr when the form has none.
    QWidget* Control(std::string_view name) const;
    QLineEdit* Edit(std::string_view name) const;
    TEditReal* Real(std::string_view name) const;
    TEditInt* Int(std::string_view name) const;
    QTabWidget* Pages() const { return pages_; }
    // Scroll area of form page 1..n (nullptr for a page that does not scroll).
    QScrollArea* PageScroll(int page) const;

    // ---- state ----
    bool Modified() const override { return modified_; }
    void SetModified(bool on);
    void WatchModified(QObject* receiver, std::function<void(bool)> changed) override;

    // Closes the window (its MDI frame when it has one), asking first when
    // there are changes; what Esc does.
    void RequestClose();

    // The window's hold on its file: lock, read-only, the file as read, the
    // recovery copy. Null until the kind starts it.
    DeclarationSession* Session() const { return session_.get(); }
    // Unsaved changes reach the recovery copy this long after the first of them.
    static constexpr int kRecoveryDelayMs = 3000;

signals:
    void modifiedChanged(bool modified);

protected:
    // `boxCount`: the controls of the window's document. `firstBox` takes the
    // focus when the window is first shown on its first page, and is where
    // the keys start when no box has the focus.
    DeclarationWindow(UserDialogs& dialogs, size_t boxCount, const char* firstBox, QWidget* parent);
    ~DeclarationWindow() override;

    // Declarations of `kind` in `store` are opened and saved through the session.
    void StartSession(const DeclarationsStore& store, DeclarationKind kind);
    // The unsaved declaration as its file would hold it, for the recovery
    // copy; false when it cannot be made now (nothing is said).
    virtual bool RecoveryRecord(std::string& taxNumber, std::vector<uint8_t>& bytes) = 0;
    // After an open: the title says when the declaration is only being looked at.
    void ShowReadOnlyInTitle();

    // What the window's document says: a box's position by name (-1 when
    // there is none) and the form page (1-based) a box stands on.
    virtual int BoxIndex(std::string_view name) const = 0;
    virtual int BoxPage(size_t index) const = 0;
    // Dots a notch of the wheel scrolls form page `page`.
    virtual int WheelStep(int page) const;
    // Shows page `index` (0-based) and gives its first box the focus.
    virtual void GoToPage(int index);

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // ---- building ----
    // The page control, filling the window ("PageControl"; its tabs take no focus).
    void AddPageControl();
    FormPage NewFormPage(int page, const QFont& font, const QString& style) const;
    // The page's canvas `height` high into its scroll area, the scroll area
    // into the page control under `caption`. The pages that scroll (the wheel,
    // PageScroll) come first.
    void AddFormPage(const FormPage& page, int width, int height, const QString& caption, bool scrolls);
    // The widget of box `index`, created on its page.
    void AddBox(size_t index, QWidget* widget);
    // Whatever gives a box the focus (a key, a page change, find-code, a
    // click), the box is scrolled into view on its page.
    void KeepFocusedBoxInView();

    // ---- binding ----
    // The widget writes what the user types into the document; what the
    // program writes into the document comes back to every box but the one
    // that wrote it (see Writing).
    template <class Document>
    void BindEntryBox(size_t index, Document& document) {
        ConnectEntryBox(
            widgets_[index], this,
            [this, index, &document](std::optional<double> n) {
                WhileBoxWrites(index, [&] { document.SetNumber(index, n); });
            },
            [this, index, &document](const std::string& text) {
                WhileBoxWrites(index, [&] { document.SetText(index, text); });
            });
    }
    void WhileBoxWrites(size_t index, const std::function<void()>& write);
    // The box whose widget is writing into the document, if any.
    bool Writing(size_t index) const { return pushing_ == index; }
    bool IsBox(const QObject* object) const { return indexOf_.count(object) > 0; }
    // The document position of a box's widget, nullopt for any other object.
    std::optional<size_t> BoxOf(const QObject* object) const;
    QWidget* Widget(size_t index) const { return widgets_[index]; }
    size_t BoxCount() const { return widgets_.size(); }

    // ---- keys and the wheel ----
    // The keys every declaration window gives the same meaning: moving
    // between boxes and pages, scrolling, Esc and F2. False for the others.
    bool HandleBoxKey(DeclarationKey key);
    // The wheel over a form page scrolls it by WheelStep a notch; true when
    // `watched` is a page's viewport.
    bool WheelOverPage(QObject* watched, QWheelEvent* wheel);
    // Next (or previous) box going round, from the one that has the focus.
    void MoveFocus(bool forward);
    void ScrollPage(int page, int delta);
    // The first box of page `index` (0-based) that takes the focus from the
    // keys gets it; that box, nullptr when the page has none.
    QWidget* FocusFirstBoxOfPage(int index);

    UserDialogs& dialogs_;

private:
    const char* firstBox_;
    std::vector<QWidget*> widgets_;  // by the document's control index
    std::unordered_map<const QObject*, size_t> indexOf_;
    size_t pushing_ = SIZE_MAX;  // the control whose widget is writing into the document
    QTabWidget* pages_ = nullptr;
    std::vector<QScrollArea*> scrolls_;  // the pages that scroll, in page order
    bool modified_ = false;
    std::unique_ptr<DeclarationSession> session_;
    QTimer* recoveryTimer_ = nullptr;
    QTimer* lockRefresh_ = nullptr;
    QString plainTitle_;
    bool shownOnce_ = false;
    bool closing_ = false;
    int wheelRest_ = 0;  // wheel turn not yet making a whole notch
};

}  // namespace kestrana
