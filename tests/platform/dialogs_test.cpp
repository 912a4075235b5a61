// The scripted dialogs and the modal runner, as the window tests use them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/modal_runner.h"
#include "platform/qt_user_dialogs.h"
#include "platform/scripted_dialogs.h"

using namespace kestrana;

namespace {

// A small modal window of the kind the program opens: a box and OK/Cancel.
class AskName : public QDialog {
public:
    AskName() {
        setObjectName("fiAskName");
        auto* layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(name);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    QLineEdit* name;
    QDialogButtonBox* buttons;
};

// What a window does: opens the dialog through the seam it was given.
std::string AskForName(ModalRunner& modal) {
    AskName dialog;
    if (modal.Exec(dialog) != QDialog::Accepted) return "-";
    return dialog.name->text().toStdString();
}

TEST(ScriptedDialogs, RecordsEveryTextInOrderAndAnswersFromTheQueue) {
    ScriptedDialogs d;
    d.answers = {true, false};
    d.ShowMessage("Δεν υπάρχει καταχωρημένη καμία δήλωση.");
    EXPECT_TRUE(d.AskYesNo("q1", DefaultAnswer::Yes));
    d.ShowError("'x' is not a valid integer value");
    EXPECT_FALSE(d.AskYesNo("q2", DefaultAnswer::No));
    EXPECT_FALSE(d.AskYesNo("q3", DefaultAnswer::No));  // queue empty: the default answer
    d.defaultAnswer = true;
    EXPECT_TRUE(d.AskYesNo("q4", DefaultAnswer::Yes));
    d.openDocumentResult = false;
    EXPECT_FALSE(d.OpenDocument("filadio2019.pdf"));
    EXPECT_TRUE(d.StartProgram("Upgrade/Setup.exe"));

    EXPECT_EQ(d.shown, (std::vector<ShownDialog>{
                           {DialogKind::Message, "Δεν υπάρχει καταχωρημένη καμία δήλωση."},
                           {DialogKind::Question, "q1", DefaultAnswer::Yes},
                           {DialogKind::Error, "'x' is not a valid integer value"},
                           {DialogKind::Question, "q2", DefaultAnswer::No},
                           {DialogKind::Question, "q3", DefaultAnswer::No},
                           {DialogKind::Question, "q4", DefaultAnswer::Yes},
                           {DialogKind::OpenDocument, "filadio2019.pdf"},
                           {DialogKind::StartProgram, "Upgrade/Setup.exe"},
                       }));
    EXPECT_EQ(d.TextsOf(DialogKind::Question), (std::vector<std::string>{"q1", "q2", "q3", "q4"}));
    EXPECT_EQ(d.QuestionDefaults(), (std::vector<DefaultAnswer>{DefaultAnswer::Yes, DefaultAnswer::No,
                                                                DefaultAnswer::No, DefaultAnswer::Yes}));
}

TEST(ScriptedDialogs, DrivesModalWindowsThroughTheirOwnButtons) {
    ScriptedDialogs d;
    d.ExpectModal([](QDialog& shown) {
        auto& dialog = static_cast<AskName&>(shown);
        EXPECT_TRUE(dialog.isVisible());
        dialog.name->setText("ΠΑΠΑΔΟΠΟΥΛΟΣ");
        dialog.buttons->button(QDialogButtonBox::Ok)->click();
    });
    d.ExpectModal([](QDialog& shown) {
        static_cast<AskName&>(shown).name->setText("ignored");
        static_cast<AskName&>(shown).buttons->button(QDialogButtonBox::Cancel)->click();
    });
    d.ExpectModal(QDialog::Accepted);  // a result without touching the window

    EXPECT_EQ(AskForName(d), "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    EXPECT_EQ(AskForName(d), "-");
    EXPECT_EQ(AskForName(d), "");
    EXPECT_EQ(d.PendingModals(), 0u);
    EXPECT_EQ(AskForName(d), "-");  // nobody scripted it: rejected
    EXPECT_EQ(d.TextsOf(DialogKind::Modal), std::vector<std::string>(4, "fiAskName"));
}

// Clicks the button captioned `caption` of the message box about to open and
// notes what the box showed.
void AnswerNextBox(const QString& caption, QStringList& seen) {
    QTimer::singleShot(0, [caption, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen << box->windowTitle() << box->text();
        for (QAbstractButton* b : box->buttons()) seen << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == caption) return b->click();
        box->done(0);  // no such button: the test fails instead of hanging
    });
}

TEST(QtUserDialogs, AsksWithGreekButtons) {
    QtUserDialogs dialogs(nullptr, QString::fromUtf8("ΚΕΣΤΡΑΝΑ 2019"));
    const std::string question = "Να γίνει διαγραφή όλων των αρχείων;  Προσοχή";
    QStringList seen;
    AnswerNextBox(QString::fromUtf8("Ναι"), seen);
    EXPECT_TRUE(dialogs.AskYesNo(question, DefaultAnswer::No));
    EXPECT_EQ(seen, (QStringList{QString::fromUtf8("ΚΕΣΤΡΑΝΑ 2019"), QString::fromStdString(question),
                                 QString::fromUtf8("Ναι"), QString::fromUtf8("Όχι")}));
    seen.clear();
    AnswerNextBox(QString::fromUtf8("Όχι"), seen);
    EXPECT_FALSE(dialogs.AskYesNo(question, DefaultAnswer::No));
    seen.clear();
    AnswerNextBox("OK", seen);
    dialogs.ShowError("'x' is not a valid integer value");
    EXPECT_EQ(seen.value(1), "'x' is not a valid integer value");
}

// Enter on a question presses the default it was asked with, whichever
// button has the focus: a question that destroys is answered "Όχι".
TEST(QtUserDialogs, EnterPressesTheDefaultAnswer) {
    QtUserDialogs dialogs(nullptr, QString::fromUtf8("ΚΕΣΤΡΑΝΑ 2019"));
    for (const auto byDefault : {DefaultAnswer::No, DefaultAnswer::Yes}) {
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            // A box that ignored the key is closed, so the test fails instead of hanging.
            if (box->isVisible()) static_cast<QDialog*>(box)->done(0);
        });
        EXPECT_EQ(dialogs.AskYesNo("Να γίνει διαγραφή;", byDefault), byDefault == DefaultAnswer::Yes);
    }
    // Esc is "Όχι" whatever the default.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &esc);
    });
    EXPECT_FALSE(dialogs.AskYesNo("Να γίνει διαγραφή;", DefaultAnswer::Yes));
}

// The question on closing a declaration: "Ναι", "Όχι" and a way back,
// "Άκυρο", which Esc also gives.
TEST(QtUserDialogs, AsksWithAWayBack) {
    QtUserDialogs dialogs(nullptr, QString::fromUtf8("ΚΕΣΤΡΑΝΑ 2019"));
    const std::string question = "Να αποθηκευτούν;";
    QStringList seen;
    for (const auto& [caption, answer] :
         {std::pair{"Ναι", Answer::Yes}, {"Όχι", Answer::No}, {"Άκυρο", Answer::Cancel}}) {
        seen.clear();
        AnswerNextBox(QString::fromUtf8(caption), seen);
        EXPECT_EQ(dialogs.AskYesNoCancel(question), answer) << caption;
    }
    QStringList buttons = seen.mid(2);  // in the order the platform lays them out
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QString::fromUtf8("Άκυρο"), QString::fromUtf8("Όχι"), QString::fromUtf8("Ναι")}));
    // The question on closing is one line: its last word does not wrap
    // onto a line of its own. Esc answers "Άκυρο".
    int lines = 0;
    QTimer::singleShot(0, [&lines] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        if (auto* label = box->findChild<QLabel*>("qt_msgbox_label"))
            lines = label->height() / QFontMetrics(label->font()).lineSpacing();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &esc);
    });
    EXPECT_EQ(dialogs.AskYesNoCancel("Έχετε κάνει μεταβολές στη Δήλωση. Να αποθηκευτούν πρίν από την έξοδo;"),
              Answer::Cancel);
    EXPECT_EQ(lines, 1);

    // The scripted dialogs answer from their own queue, then as a yes/no.
    ScriptedDialogs scripted;
    scripted.choices = {Answer::Cancel};
    scripted.answers = {true};
    EXPECT_EQ(scripted.AskYesNoCancel("a"), Answer::Cancel);
    EXPECT_EQ(scripted.AskYesNoCancel("b"), Answer::Yes);
    EXPECT_EQ(scripted.TextsOf(DialogKind::Question), (std::vector<std::string>{"a", "b"}));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
