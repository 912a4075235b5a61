#pragma once
// The three lists of the E2 window: use, position (floor) and lease type.
// Each is a list of radio buttons with "Αποδοχή" and "Κλείσιμο"; accepted
// with the chosen entry's index in Result(), rejected on "Κλείσιμο".
#include <QDialog>
#include <string>
#include <vector>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace kestrana {

struct Edition;
class UserDialogs;

extern const char* const kNoUseChosenMessage;
extern const char* const kNoPositionChosenMessage;
extern const char* const kNoLeaseTypeChosenMessage;

class TfiSelectE2 : public QDialog {
    Q_OBJECT
public:
    int Result() const { return result_; }
    int Count() const;
    QRadioButton* Entry(int index) const;
    // The entry ticked now, -1 when none.
    int Selected() const;
    void Select(int index);
    QPushButton* AcceptButton() const { return accept_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    // `selected` is ticked when it is one of the entries.
    TfiSelectE2(UserDialogs& dialogs, const char* objectName, const char* caption, const char* listCaption, int columns,
                const std::vector<std::string>& entries, int selected, const char* noChoiceMessage, QWidget* parent);

private:
    void OnAccept();

    UserDialogs& dialogs_;
    const char* noChoiceMessage_;
    QButtonGroup* group_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* close_ = nullptr;
    int result_ = -1;
};

class TfiSelectE2Xrisi : public TfiSelectE2 {
    Q_OBJECT
public:
    TfiSelectE2Xrisi(UserDialogs& dialogs, int selected, QWidget* parent = nullptr);
};

class TfiSelectE2Thesi : public TfiSelectE2 {
    Q_OBJECT
public:
    TfiSelectE2Thesi(UserDialogs& dialogs, int selected, QWidget* parent = nullptr);
};

class TfiSelectE2EidosMist : public TfiSelectE2 {
    Q_OBJECT
public:
    TfiSelectE2EidosMist(const Edition& edition, UserDialogs& dialogs, int selected, QWidget* parent = nullptr);
};

}  // namespace kestrana
