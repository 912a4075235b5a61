#pragma once
// The per-character filter of the numeric boxes, apart from the widgets so
// that the rules read in one place.
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

#include "records/entry_checks.h"

namespace kestrana {

// The characters of `typed` that may stand in `text` at `at`, one after
// the other: `keep` says whether the text a character would make may stand.
inline QString KeepTypedCharacters(QString text, int at, const QString& typed,
                                   const std::function<bool(const QString& candidate)>& keep,
                                   const std::function<QChar(QChar)>& translate = {}) {
    QString accepted;
    for (QChar c : typed) {
        if (translate) c = translate(c);
        QString candidate = text;
        candidate.insert(at, c);
        if (!keep(candidate)) continue;
        text = candidate;
        ++at;
        accepted += c;
    }
    return accepted;
}

// The one key rule of every amount box (the E1 and E2 boxes, fast entry's
// amount cells): the thousands key and the keypad's decimal key type the
// decimal comma; a character that would not leave an amount being typed
// ("-" after the first place, a second comma, a third decimal, a letter) is
// not typed. `text` and `at`: the box's text without its selection, and
// where the keys go.
inline QString KeepAmountKeys(const QString& text, int at, const QString& typed) {
    return KeepTypedCharacters(
        text, at, typed, [](const QString& candidate) { return IsAmountInProgress(candidate.toStdString()); },
        [](QChar c) { return c == QLatin1Char('.') ? QLatin1Char(',') : c; });
}

// The key rule of a whole-number box: digits, and "-" first when the box
// takes numbers below 0.
inline QString KeepWholeKeys(const QString& text, int at, const QString& typed, WholeRange range) {
    return KeepTypedCharacters(text, at, typed, [range](const QString& candidate) {
        return IsWholeInProgress(candidate.toStdString(), range);
    });
}

// What a key types into `box`: in place of its selection, or at its cursor.
inline QString TextAroundTheKeys(const QLineEdit& box, int& at) {
    QString text = box.text();
    at = box.cursorPosition();
    if (box.hasSelectedText()) {
        at = box.selectionStart();
        text.remove(at, box.selectedText().size());
    }
    return text;
}
inline QString KeepAmountKeys(const QLineEdit& box, const QString& typed) {
    int at = 0;
    const QString text = TextAroundTheKeys(box, at);
    return KeepAmountKeys(text, at, typed);
}
inline QString KeepWholeKeys(const QLineEdit& box, const QString& typed, WholeRange range) {
    int at = 0;
    const QString text = TextAroundTheKeys(box, at);
    return KeepWholeKeys(text, at, typed, range);
}

// Keys that do not type a character (navigation, backspace, shortcuts with
// Ctrl or Alt) are the line edit's own business and pass unfiltered.
inline bool TypesCharacters(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = event->text();
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return true;
}

inline bool IsEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A key into a number box: Enter is swallowed (the windows move between
// boxes on their own filter); a key into a read-only box, or one that types
// no character, goes to the box as it is (`type`). Typed text keeps only what
// `keep` leaves of it: when that is nothing the key is used up; a lone comma
// is typed as the comma key.
inline void TypeIntoNumberBox(QKeyEvent* event, bool readOnly, const std::function<QString(const QString&)>& keep,
                              const std::function<void(QKeyEvent*)>& type) {
    if (IsEnterKey(event)) {
        event->accept();
        return;
    }
    if (readOnly || !TypesCharacters(event)) {
        type(event);
        return;
    }
    const QString accepted = keep(event->text());
    if (accepted.isEmpty()) {
        event->accept();
        return;
    }
    if (accepted == event->text()) {
        type(event);
        return;
    }
    const int key = accepted == QStringLiteral(",") ? int(Qt::Key_Comma) : event->key();
    QKeyEvent replaced(event->type(), key, event->modifiers(), accepted, event->isAutoRepeat(), event->count());
    type(&replaced);
    event->setAccepted(replaced.isAccepted());
}

// What a lookup list (a grid with a search box that typing fills) does with a key.
enum class SearchGridKey {
    Choose,  // Enter: the selected row is the answer
    Cancel,  // Esc
    Moves,   // the grid moves on its own; the search text starts again
    Other,
};

inline SearchGridKey ClassifySearchGridKey(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return SearchGridKey::Choose;
        case Qt::Key_Escape: return SearchGridKey::Cancel;
        case Qt::Key_Backspace:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down: return SearchGridKey::Moves;
        default: return SearchGridKey::Other;
    }
}

// The keys every lookup list's grid gives the same meaning: Enter chooses,
// Esc cancels, the keys that move the grid start the search again. Whether
// the grid is done with the key; nullopt for the list's own keys.
inline std::optional<bool> HandleSearchGridKey(QDialog& list, QLineEdit& search, const QKeyEvent* key) {
    switch (ClassifySearchGridKey(key)) {
        case SearchGridKey::Choose: list.accept(); return true;
        case SearchGridKey::Cancel: list.reject(); return true;
        case SearchGridKey::Moves: search.clear(); return false;  // the grid still moves
        case SearchGridKey::Other: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kestrana
