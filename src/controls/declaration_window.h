#pragma once
// What the declaration windows (E1, E2) share about their boxes: how a box
// hands what is typed to the window's document and shows what the document
// holds, the keys that move between boxes and pages, the wheel, and closing
// with the questions about unsaved changes.
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class QKeyEvent;
class QFont;
class QScrollArea;
class QTabWidget;
class QWheelEvent;
class QWidget;
class QObject;
class QCloseEvent;

namespace kestrana {

class UserDialogs;

// The page control of a declaration window, filling the window
// ("PageControl"; its tabs take no focus).
QTabWidget* AddFormPageControl(QWidget* window);
// A form page: the scroll area "sbPage<n>" (it takes no focus, so a click
// beside the boxes leaves the keys working) over the white canvas
// "canvas<n>" with the page's font and the boxes' style sheet. The caller
// places the boxes, then puts the canvas into the scroll area and the
// scroll area into the page control.
struct FormPage {
    QScrollArea* scroll = nullptr;
    QWidget* canvas = nullptr;
};
FormPage NewFormPage(QTabWidget* pages, int page, const QFont& font, const QString& style);
// The picture WParams/<name> (folder and file found whatever their letter
// case) of the base folder ("" for the working folder), laid as the
// canvas's background "imPage<n>" at `width`; its height, 0 without one.
int AddPagePicture(QWidget* canvas, const std::string& baseDir, const std::string& name, int width, int page);

// Whatever gives a box the focus (a key, a page change, a click), the box is
// scrolled into view in the scroll area `scrollOf` names for it (nullptr: not
// a box of the window). `owner` owns the connection.
void KeepFocusedBoxInView(QObject* owner, std::function<QScrollArea*(QWidget*)> scrollOf);

// A box at its place on the form page (dots), scaled to the picture; never
// smaller than 8 pixels either way.
void PlaceBox(QWidget* box, int x, int y, int width, int height, double scale);

// Runs `write` with `pushing` naming the box whose widget writes into the
// document, so that the change comes back to every box but that one.
void WhileBoxWrites(size_t& pushing, size_t box, const std::function<void()>& write);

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

// Gives the focus to the next (or previous) box of `window` after the one
// that has it (or `start`), going round: visible, enabled, a tab stop and
// one of the window's boxes by `isBox`. False when there is none.
bool FocusNextBox(QWidget* window, QWidget* start, bool forward, const std::function<bool(QWidget*)>& isBox);

// Whole notches of a wheel turn; the part of a notch that fine-grained
// wheels and touch pads send is kept in `rest` for the next event.
int WheelNotches(const QWheelEvent* wheel, int& rest);

// Esc: with changes, asks whether to leave them; then closes the window's
// MDI frame (or the window itself).
void RequestDeclarationClose(QWidget* window, bool modified, UserDialogs& dialogs);
// Any close: with changes, asks whether to save first and saves. The event
// is ignored when the user asked to save and it failed (the error was
// shown), so that nothing typed is lost. `closing` guards against the
// question coming twice.
void DecideDeclarationClose(QCloseEvent* event, bool& closing, const std::function<bool()>& modified,
                            UserDialogs& dialogs, const std::function<bool()>& save);

}  // namespace kestrana
