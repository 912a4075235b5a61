// The entry controls driven offscreen: keys typed into them, focus moved in
// and out, messages read back from the scripted dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>

#include "controls/edit_afm.h"
#include "controls/edit_int.h"
#include "controls/edit_real.h"
#include "platform/scripted_dialogs.h"
#include "records/amount_text.h"
#include "records/entry_checks.h"
#include "support/pixel_share.h"

using kestrana::test::ShareOf;

using namespace kestrana;

namespace {

// A window that counts the keys reaching it, to see what the boxes let through.
class Form : public QWidget {
public:
    int keysReachingForm = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keysReachingForm;
        event->accept();
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        real = new TEditReal(dialogs, &form);
        real->setObjectName("edP301");
        real->SetTitle("Κωδ. 301");
        whole = new TEditInt(dialogs, &form);
        whole->setObjectName("edP931");
        whole->SetTitle("Κωδ. 931");
        afm = new TEditAFM(&form);
        afm->setObjectName("edAFM");
        other = new QLineEdit(&form);
        for (QWidget* w : {static_cast<QWidget*>(real), static_cast<QWidget*>(whole), static_cast<QWidget*>(afm),
                           static_cast<QWidget*>(other)})
            layout->addWidget(w);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    static void Focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void Leave() { Focus(other); }

    // Enters the box, types `keys`, leaves.
    void TypeInto(QLineEdit* box, const QString& keys) {
        Focus(box);
        QTest::keyClicks(box, keys);
        Leave();
    }

    std::vector<std::string> Errors() const { return dialogs.TextsOf(DialogKind::Error); }

    ScriptedDialogs dialogs;
    Form form;
    TEditReal* real = nullptr;
    TEditInt* whole = nullptr;
    TEditAFM* afm = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(ControlsTest, AmountIsRewrittenOnLeavingBeforeTheExitNotificationAndPlainOnEntering) {
    QString textAtExit;
    double valueAtExit = -1;
    QObject::connect(real, &TEditReal::exited, [&] {
        textAtExit = real->text();
        valueAtExit = real->Value();
    });

    TypeInto(real, "1234,5");
    EXPECT_EQ(real->text(), "1.234,50");
    EXPECT_EQ(real->Value(), 1234.5);
    EXPECT_EQ(textAtExit, "1.234,50");
    EXPECT_EQ(valueAtExit, 1234.5);

    Focus(real);
    EXPECT_EQ(real->text(), "1234,50");
    EXPECT_EQ(real->selectedText(), "1234,50");
    EXPECT_EQ(real->Value(), 1234.5);
    EXPECT_TRUE(Errors().empty());
}

// Keys that cannot make an amount are not typed, without a word, as a
// letter is not: what the box shows is always an amount being typed.
TEST_F(ControlsTest, AmountKeyFilter) {
    struct Case {
        const char* keys;
        const char* text;  // while still in the box
    } cases[] = {
        {"12.5", "12,5"},                       // the thousands key gives the decimal comma
        {"1,2,3", "1,23"},                      // a second comma is refused
        {"1,2.3", "1,23"},                      // also when it comes from the thousands key
        {"1a2 b+3", "123"},                     // anything else is refused
        {"-12", "-12"},     {"1-2", "12"},      // "-" only first
        {"--5", "-5"},      {"1,005", "1,00"},  // two decimals, as the box shows
    };
    for (const Case& c : cases) {
        Focus(real);
        real->clear();
        QTest::keyClicks(real, c.keys);
        EXPECT_EQ(real->text(), c.text) << c.keys;
    }
    // The keypad's decimal key types the comma whichever character it sends.
    for (const char* sent : {".", ","}) {
        real->clear();
        QTest::keyClicks(real, "18500");
        QTest::sendKeyEvent(QTest::Click, real, Qt::Key_Period, QString::fromLatin1(sent), Qt::KeypadModifier);
        QTest::keyClicks(real, "5");
        EXPECT_EQ(real->text(), "18500,5") << sent;
        EXPECT_EQ(real->Value(), 18500.5) << sent;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ControlsTest, EnterIsSwallowedByTheNumericBoxesOnly) {
    QSignalSpy realReturn(real, &QLineEdit::returnPressed);
    QTest::keyClicks(real, "12");
    QTest::keyClick(real, Qt::Key_Return);
    QTest::keyClick(real, Qt::Key_Enter);
    QTest::keyClicks(whole, "7");
    QTest::keyClick(whole, Qt::Key_Return);
    EXPECT_EQ(real->text(), "12");
    EXPECT_EQ(whole->text(), "7");
    EXPECT_EQ(realReturn.count(), 0);
    EXPECT_EQ(form.keysReachingForm, 0);

    QTest::keyClick(afm, Qt::Key_Return);
    EXPECT_EQ(form.keysReachingForm, 1);
}

TEST_F(ControlsTest, CommaInsideTheSelectionMayBeOvertyped) {
    real->SetValue(1234.5);
    Focus(real);  // "1234,50", all selected
    QTest::keyClicks(real, "0,5");
    EXPECT_EQ(real->text(), "0,5");
    Leave();
    EXPECT_EQ(real->text(), "0,50");
    EXPECT_EQ(real->Value(), 0.5);
}

// The text a box shows and the value it holds never differ.
TEST_F(ControlsTest, WhatTheAmountShowsIsWhatItHolds) {
    TypeInto(real, "1,005");  // the third decimal is not typed
    EXPECT_EQ(real->text(), "1,00");
    EXPECT_EQ(real->Value(), 1.0);
    for (const char* noAmount : {"-", ",", "-,"}) {  // no digit: no amount, an empty box
        TypeInto(real, noAmount);
        EXPECT_EQ(real->text(), "") << noAmount;
        EXPECT_EQ(real->Value(), 0.0) << noAmount;
        real->clear();
    }
    TypeInto(real, ",5");
    EXPECT_EQ(real->text(), "0,50");
    EXPECT_EQ(real->Value(), 0.5);
    EXPECT_TRUE(Errors().empty());

    real->SetValue(1.005);
    EXPECT_EQ(real->text(), "1,01");
    EXPECT_EQ(real->Value(), 1.01);

    real->SetValue(-20);
    EXPECT_EQ(real->text(), "-20,00");
    real->SetValue(0.004);
    EXPECT_EQ(real->text(), "0,00");
    EXPECT_EQ(real->Value(), 0.0);
}

TEST_F(ControlsTest, ZeroEmptyAndMinusReadAsZero) {
    real->SetValue(5);
    real->SetValue(0);
    EXPECT_EQ(real->text(), "");
    EXPECT_EQ(real->Value(), 0.0);
    whole->SetValue(5);
    whole->SetValue(0);
    EXPECT_EQ(whole->text(), "");
    EXPECT_EQ(whole->Value(), 0);

    Focus(real);
    QTest::keyClicks(real, "-");
    EXPECT_EQ(real->Value(), 0.0);
    real->clear();
    Focus(whole);
    QTest::keyClicks(whole, "-");
    EXPECT_EQ(whole->Value(), 0);
    EXPECT_TRUE(Errors().empty());

    // Empty on leaving: 0, and the exit notification runs.
    QSignalSpy exits(real, &TEditReal::exited);
    Focus(real);
    real->clear();
    Leave();
    EXPECT_EQ(real->Value(), 0.0);
    EXPECT_EQ(exits.count(), 1);
}

TEST_F(ControlsTest, ProgrammaticChangesNotifyWithTheValueAlreadySet) {
    std::vector<double> seen;
    QObject::connect(real, &TEditReal::changed, [&] { seen.push_back(real->Value()); });
    QSignalSpy wholeChanges(whole, &TEditInt::changed);
    QSignalSpy afmChanges(afm, &TEditAFM::changed);

    real->SetValue(1234.5);
    real->setText("7");
    whole->SetValue(3);
    afm->setText("123");
    EXPECT_EQ(seen, (std::vector<double>{1234.5, 7}));
    EXPECT_EQ(wholeChanges.count(), 1);
    EXPECT_EQ(afmChanges.count(), 1);
}

// A text that is no amount (pasted, dropped) is refused where it comes in,
// in Greek and naming the box; the box keeps what it had.
TEST_F(ControlsTest, ATextThatIsNoAmountIsRefusedAndTheBoxKeepsItsAmount) {
    QSignalSpy exits(real, &TEditReal::exited);
    real->SetValue(12);
    Focus(real);
    QTest::keyClicks(real, "5-");  // "-" after a digit is not typed
    EXPECT_EQ(real->text(), "5");
    EXPECT_TRUE(Errors().empty());
    for (const char* pasted : {"5-", "12.5", "1,005", "abc"}) {
        real->setText(pasted);
        EXPECT_EQ(real->text(), "5") << pasted;
        EXPECT_EQ(real->Value(), 5.0) << pasted;
        ASSERT_FALSE(Errors().empty());
        EXPECT_EQ(Errors().back(), NotAnAmountMessage("Κωδ. 301", pasted));
    }
    real->setText("1.234,5");  // thousands dots in their places read as the amount
    EXPECT_EQ(real->Value(), 1234.5);
    EXPECT_EQ(Errors().size(), 4u);
    Leave();
    EXPECT_EQ(real->text(), "1.234,50");
    EXPECT_EQ(exits.count(), 1);
    for (const std::string& e : Errors()) EXPECT_EQ(e.find("valid"), std::string::npos) << e;
}

TEST_F(ControlsTest, FocusLostToAnotherWindowIsNotLeavingTheBox) {
    QSignalSpy exits(real, &TEditReal::exited);
    auto send = [](QWidget* w, QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent event(type, reason);
        QApplication::sendEvent(w, &event);
    };
    Focus(real);
    QTest::keyClicks(real, "1234");
    // A message box comes up and goes: no rewrite, no exit, no select-all.
    send(real, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(real->text(), "1234");
    EXPECT_EQ(exits.count(), 0);
    send(real, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(real->selectedText(), "");
    Leave();
    EXPECT_EQ(real->text(), "1.234,00");
    EXPECT_EQ(exits.count(), 1);

    // A window that opens with the focus on the box: that is entering it.
    send(real, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(real->text(), "1234,00");
    EXPECT_EQ(real->selectedText(), "1234,00");
}

TEST_F(ControlsTest, BoxesAreFoundByNameAndPublishValueAndAlignment) {
    EXPECT_EQ(qobject_cast<TEditReal*>(form.findChild<QLineEdit*>("edP301")), real);
    EXPECT_EQ(qobject_cast<TEditInt*>(form.findChild<QLineEdit*>("edP931")), whole);
    EXPECT_EQ(qobject_cast<TEditReal*>(form.findChild<QLineEdit*>("edP931")), nullptr);

    EXPECT_EQ(real->Alignment(), Qt::AlignRight);
    EXPECT_TRUE(real->setProperty("Alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter))));
    EXPECT_EQ(real->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(whole->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    real->setProperty("Value", 1.5);
    EXPECT_EQ(real->text(), "1,50");
    EXPECT_EQ(whole->setProperty("Value", 42), true);
    EXPECT_EQ(whole->property("Value").toInt(), 42);
}

TEST_F(ControlsTest, WholeNumberKeyFilterAndReading) {
    struct Case {
        const char* keys;
        const char* text;
        int value;
    } cases[] = {
        {"a1b2", "12", 12},
        {"1.5", "15", 15},  // no decimals in a whole-number box
        {"1,5", "15", 15},
        {"-7", "-7", -7},
        {"7-", "7", 7},  // "-" only first
        {"2147483647", "2147483647", 2147483647},
    };
    for (const Case& c : cases) {
        Focus(whole);
        whole->clear();
        QTest::keyClicks(whole, c.keys);
        EXPECT_EQ(whole->text(), c.text) << c.keys;
        EXPECT_EQ(whole->Value(), c.value) << c.keys;
    }
    EXPECT_TRUE(Errors().empty());

    whole->SetValue(-42);
    EXPECT_EQ(whole->text(), "-42");
    EXPECT_EQ(whole->Value(), -42);
}

// A number beyond what the box holds is refused as it is typed, naming the
// box and its range; the box shows the value it keeps.
TEST_F(ControlsTest, AWholeNumberBeyondTheBoxIsRefusedAndTheBoxShowsItsValue) {
    QSignalSpy exits(whole, &TEditInt::exited);
    whole->SetValue(5);
    Focus(whole);
    whole->setText("99999999999");
    EXPECT_EQ(Errors(), (std::vector<std::string>{WholeRangeMessage("Κωδ. 931", kInt32Range)}));
    EXPECT_EQ(whole->text(), "5");
    EXPECT_EQ(whole->Value(), 5);
    whole->setText("1,5");
    EXPECT_EQ(Errors().back(), NotAWholeNumberMessage("Κωδ. 931", "1,5"));
    EXPECT_EQ(whole->text(), "5");
    Leave();
    EXPECT_EQ(exits.count(), 1);

    // A byte of the file (the months of late filing): 0 to 255, no "-".
    dialogs.Clear();
    whole->SetRange(kByteRange);
    whole->SetValue(0);
    Focus(whole);
    QTest::keyClicks(whole, "-300");
    EXPECT_EQ(whole->text(), "30");
    EXPECT_EQ(whole->Value(), 30);
    EXPECT_EQ(Errors(), (std::vector<std::string>{WholeRangeMessage("Κωδ. 931", kByteRange)}));
    Leave();
    EXPECT_EQ(whole->text(), "30");
}

TEST_F(ControlsTest, TaxNumberTurnsRedOnLeavingAndBackOnEntering) {
    QFont designed = afm->font();
    designed.setPointSize(11);
    designed.setItalic(true);
    afm->setFont(designed);
    QPalette palette = afm->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    palette.setColor(QPalette::Base, Qt::yellow);
    afm->setPalette(palette);
    afm->setToolTip("Α.Φ.Μ.");
    afm->SetShowHint(false);

    bool redAtExit = true;
    QObject::connect(afm, &TEditAFM::exited, [&] { redAtExit = afm->IsMarkedInvalid(); });

    TypeInto(afm, "123456789");  // the check digit should be 3
    EXPECT_FALSE(redAtExit);     // the exit notification runs before the check
    EXPECT_TRUE(afm->IsMarkedInvalid());
    EXPECT_EQ(afm->text(), "123456789");
    EXPECT_EQ(afm->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(afm->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_TRUE(afm->font().bold());
    EXPECT_EQ(afm->toolTip(), QString::fromUtf8("Το ΑΦΜ που δώσατε δεν είναι σωστό"));
    EXPECT_TRUE(afm->ShowHint());

    Focus(afm);
    EXPECT_FALSE(afm->IsMarkedInvalid());
    EXPECT_EQ(afm->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(afm->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_FALSE(afm->font().bold());
    EXPECT_TRUE(afm->font().italic());
    EXPECT_EQ(afm->font().pointSize(), 11);
    EXPECT_EQ(afm->toolTip(), "Α.Φ.Μ.");
    EXPECT_FALSE(afm->ShowHint());

    afm->setText("ΑΒ123456783");  // judged by its last nine
    Leave();
    EXPECT_FALSE(afm->IsMarkedInvalid());
    EXPECT_EQ(afm->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(afm->toolTip(), "Α.Φ.Μ.");

    // Red twice in a row still restores the designed look, not the red one.
    TypeInto(afm, "1");
    Focus(afm);
    Leave();
    EXPECT_TRUE(afm->IsMarkedInvalid());
    Focus(afm);
    EXPECT_EQ(afm->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_FALSE(afm->font().bold());
}

// The red look shows whatever style sheet the window around the box has.
TEST_F(ControlsTest, TaxNumberShowsRedUnderAWindowStyleSheet) {
    form.setStyleSheet(
        "QLineEdit { background: rgba(255,255,255,200); border: 1px solid #9db3cc; }"
        "QLineEdit:focus { background: #fff7c0; }");
    TypeInto(afm, "123456789");
    ASSERT_TRUE(afm->IsMarkedInvalid());
    EXPECT_GT(ShareOf(afm, Qt::red), 0.5);
    EXPECT_GT(ShareOf(afm, Qt::white), 0.005);  // the digits
    Focus(afm);
    EXPECT_LT(ShareOf(afm, Qt::red), 0.01);
}

// An amount the declaration file cannot hold to the cent is refused as it
// is typed; what the box holds is shown whole.
TEST_F(ControlsTest, AmountRefusesWhatTheFileCannotHoldAndShowsItsTextWhole) {
    TypeInto(real, "99999999999");
    EXPECT_EQ(Errors(), std::vector<std::string>(2, AmountRangeMessage("Κωδ. 301")));
    EXPECT_EQ(real->text(), "999.999.999,00");
    EXPECT_EQ(real->Value(), 999999999.0);
    dialogs.Clear();
    Focus(real);
    QTest::keyClicks(real, "-8589934592,01");  // the bound either way, and not a cent beyond
    EXPECT_EQ(real->text(), "-8589934592,0");
    EXPECT_EQ(Errors(), std::vector<std::string>{AmountRangeMessage("Κωδ. 301")});
    Leave();
    EXPECT_EQ(real->text(), "-8.589.934.592,00");
    EXPECT_EQ(real->Value(), -kMaxFileAmount);
    real->resize(80, real->height());
    EXPECT_LE(QFontMetrics(real->font()).horizontalAdvance(real->text()), real->contentsRect().width());
    real->SetValue(12);
    EXPECT_EQ(real->font(), form.font());  // a short text takes the designed size again

    // An amount an older file holds beyond the bound is shown as it is and
    // can be typed down.
    dialogs.Clear();
    real->ShowNumber(123456789012400.0);
    Focus(real);
    QTest::keyClick(real, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(real, Qt::Key_Backspace);
    EXPECT_EQ(real->text(), "123456789012400");
    EXPECT_TRUE(Errors().empty());
    QTest::keyClick(real, '5');
    EXPECT_EQ(real->text(), "123456789012400");
    EXPECT_EQ(Errors(), std::vector<std::string>{AmountRangeMessage("Κωδ. 301")});
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
