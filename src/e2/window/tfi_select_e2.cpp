/*
 * Builds modal pickers that show a fixed list of texts as radio buttons, one button per entry,
 * whose id in the button group is its index in the list. The base constructor lays the buttons out
 * column by column inside a scrolling group box, ticks and focuses the preselected entry and sizes
 * the window. The three subclasses only supply captions, the column count, the entry texts and the
 * message for an empty choice. Accepting with nothing ticked shows that message and keeps the
 * dialog open; otherwise Result() holds the ticked index and the dialog is accepted, while Close
 * rejects and leaves Result() as it was.
 */
#include "e2/window/tfi_select_e2.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/user_dialogs.h"
#include "records/e2_record.h"

namespace kestrana {

// These messages are passed to each picker as noChoiceMessage and shown when Accept is pressed
// with no entry ticked.
const char* const kNoUseChosenMessage = "Δεν έχετε δηλώσει την χρήση του ακινήτου.";
const char* const kNoPositionChosenMessage = "Δεν έχετε δηλώσει την θέση του ακινήτου.";
// "τo" with a Latin o and the stray accent are the message's own.
const char* const kNoLeaseTypeChosenMessage = "Δεν έχετε δηλώσει τo είδος μίσθώσης του ακινήτου.";

namespace {

// Calls text for every code from 0 to last inclusive, so the list has last + 1 entries and entry i
// is the text of code i; a negative last gives an empty list.
std::vector<std::string> Texts(std::string (*text)(int), int last) {
    std::vector<std::string> out;
    for (int code = 0; code <= last; ++code) out.push_back(text(code));
    return out;
}

}  // namespace

TfiSelectE2::TfiSelectE2(UserDialogs& dialogs, const char* objectName, const char* caption, const char* listCaption,
                         int columns, const std::vector<std::string>& entries, int selected,
                         const char* noChoiceMessage, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), noChoiceMessage_(noChoiceMessage) {
    setObjectName(QString::fromUtf8(objectName));
    setWindowTitle(QString::fromUtf8(caption));
    auto* layout = new QVBoxLayout(this);

    auto* box = new QGroupBox(QString::fromUtf8(listCaption));
    box->setObjectName(QStringLiteral("rgList"));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    group_ = new QButtonGroup(this);
    const int count = static_cast<int>(entries.size());
    // Rounds up so that every entry fits in the given columns: 10 entries in 5 columns give 2
    // rows, and entry 7 goes to row 1, column 3, so each column fills top to bottom before the
    // next one starts.
    const int perColumn = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(QString::fromStdString(entries[static_cast<size_t>(i)]), box);
        radio->setObjectName(QStringLiteral("rbEntry%1").arg(i));
        // The id equals the entry's index, which is what Selected, Entry and Result report.
        group_->addButton(radio, i);
        grid->addWidget(radio, i % perColumn, i / perColumn);
    }
    // A long list scrolls rather than outgrowing the screen.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(box);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    accept_ = new QPushButton(QStringLiteral("Αποδοχή"), this);
    accept_->setObjectName(QStringLiteral("btAccept"));
    accept_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("Κλείσιμο"), this);
    close_->setObjectName(QStringLiteral("btClose"));
    buttons->addStretch(1);
    buttons->addWidget(accept_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    connect(accept_, &QPushButton::clicked, this, &TfiSelectE2::OnAccept);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // An index outside 0..Count()-1 matches no button, so nothing is ticked and Accept then asks
    // for a choice.
    Select(selected);
    // The arrow keys move along the list from the start.
    if (QRadioButton* first = Entry(selected >= 0 && selected < count ? selected : 0))
        first->setFocus(Qt::OtherFocusReason);
    // Leaves room for the margins and the button row, capped at 1500 by 900 pixels: a list hinting
    // 600 by 200 gives a 640 by 260 window.
    const QSize wanted = box->sizeHint() + QSize(40, 60);
    resize(std::min(wanted.width(), 1500), std::min(wanted.height(), 900));
}

int TfiSelectE2::Count() const { return static_cast<int>(group_->buttons().size()); }

QRadioButton* TfiSelectE2::Entry(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }

int TfiSelectE2::Selected() const { return group_->checkedId(); }

void TfiSelectE2::Select(int index) {
    if (QRadioButton* radio = Entry(index)) radio->setChecked(true);
}

void TfiSelectE2::OnAccept() {
    const int chosen = Selected();
    // A -1 from checkedId means no button is ticked; the dialog stays open and result_ keeps its
    // value.
    if (chosen < 0) {
        dialogs_.ShowMessage(noChoiceMessage_);
        return;
    }
    result_ = chosen;
    accept();
}

TfiSelectE2Xrisi::TfiSelectE2Xrisi(UserDialogs& dialogs, int selected, QWidget* parent)
    : TfiSelectE2(dialogs, "fiSelectE2Xrisi", "Χρήση", "Επιλογή Χρήσης", 1, Texts(UsePickerText, kLastUseCode),
                  selected, kNoUseChosenMessage, parent) {}

TfiSelectE2Thesi::TfiSelectE2Thesi(UserDialogs& dialogs, int selected, QWidget* parent)
    : TfiSelectE2(dialogs, "fiSelectE2Thesi", "Θέση", "Επιλογή Ορόφου", 5, Texts(PositionPickerText, kLastPositionCode),
                  selected, kNoPositionChosenMessage, parent) {}

TfiSelectE2EidosMist::TfiSelectE2EidosMist(const Edition& edition, UserDialogs& dialogs, int selected, QWidget* parent)
    : TfiSelectE2(dialogs, "fiSelectE2EidosMist", "Είδος Μίσθωσης - Χρήση Ακινήτου", "Επιλογή Είδους Μίσθωσης", 2,
                  LeasePickerTexts(edition), selected, kNoLeaseTypeChosenMessage, parent) {}

}  // namespace kestrana
