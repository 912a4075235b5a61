#pragma once
// `TEditInt`: the whole-number box. Keeps a 32-bit integer beside the text.
// The text it shows and the value it holds never differ: keys that would not
// make a whole number are not typed, and a number beyond what the box holds
// is refused with a message naming the box.
#include <QLineEdit>

#include <cstdint>
#include <optional>
#include <string>
#include "controls/entry_control.h"
#include "records/entry_checks.h"

namespace kestrana {

class UserDialogs;

class TEditInt : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)

public:
    // Refusals are reported through `dialogs`.
    explicit TEditInt(UserDialogs& dialogs, QWidget* parent = nullptr);

    int32_t Value() const { return value_; }
    // The text becomes the digits of n ("-" when negative), empty for 0.
    void SetValue(int32_t n);

    // Shows a whole number held elsewhere: its digits ("0" too), empty for none.
    void ShowNumber(std::optional<double> value);

    // How the messages name the box ("Κωδ. 931"), and the numbers it takes
    // (what the file keeps of it; 32 bits unless told).
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& Title() const { return title_; }
    void SetRange(WholeRange range) { range_ = range; }
    WholeRange Range() const { return range_; }

signals:
    // Every change of the text, typed or set by program; Value is current.
    void changed();
    // The user left the box.
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    FocusTracker focus_;
    void OnTextChanged(const QString& text);
    void Rewrite(const QString& text);

    UserDialogs& dialogs_;
    std::string title_;
    WholeRange range_;
    int32_t value_ = 0;
    QString accepted_;  // the last text taken
    bool settingValue_ = false;
};

}  // namespace kestrana
