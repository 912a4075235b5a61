/*
 * Builds a program context over a temporary working folder and scripted dialogs, then runs three
 * main windows one after another: a bare one for the welcome picture; one with an E1 declaration
 * typed in, followed by its clearance, print and fast-entry dialogs; and one with an E2 row filled
 * through its pick lists. A modal dialog is caught by registering a callback with ExpectModal
 * before the action that opens it; the callback grabs the dialog, and fills or accepts it where
 * needed. Settle pumps the event loop so that anything a keystroke sets off is shown before each
 * grab.
 */
#include "window_shots.h"
#include "formpages/window/print_page_drawer.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

#include "e1/fastentry/tfi_fast_dil.h"
#include "e1/window/tfi_e1.h"
#include "e2/model/e2_calc.h"
#include "e2/window/tfi_e2.h"
#include "e2/window/tfi_select_e2.h"
#include "editions/edition.h"
#include "platform/app_context.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_factory.h"
#include "printing/window/qt_print_service.h"
#include "records/declarations_store.h"
#include "shell/index_window/tfi_entypa_list.h"
#include "shell/tfi_main.h"
#include "statement/window/tfi_eka.h"

namespace kestrana {

namespace {

// The windows the main window opens, as the program entry wires them (but
// for the information windows, which the guide does not show).
class GuideWindows : public WindowFactory {
public:
    // Keeps a reference, so the context must outlive this factory; both live in TakeWindowShots.
    explicit GuideWindows(AppContext& context) : context_(context) {}
    // Any kind other than E2 gets an E1 window.
    DeclarationView* NewDeclaration(DeclarationKind kind) override {
        if (kind == DeclarationKind::E2) return new TfiE2(context_);
        return new TfiE1(context_);
    }
    void ShowFastEntry(QWidget* parent) override { kestrana::ShowFastEntry(context_, parent); }
    // Not in the guide's pictures.
    void ShowAbout(QWidget*) override {}
    void ShowHorsepowerTable(QWidget*) override {}

private:
    AppContext& context_;
};

// Several passes let events posted while earlier ones are handled run as well.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Settles first so pending layout and painting are done before the window is drawn into the image.
QImage Grab(QWidget& window) {
    Settle();
    return window.grab().toImage();
}

// Types `text` into the box as the keyboard does and leaves it with Enter,
// which runs what leaving the box runs.
void Type(QWidget* box, const QString& text) {
    // A null box means the control name was not found; the shot stops here instead of typing into
    // nothing.
    if (!box) throw std::runtime_error("a box the guide types into is missing");
    // A list that was open has handed the activation back; the focus moves
    // only inside the active window.
    for (int i = 0; i < 50 && !box->window()->isActiveWindow(); ++i) {
        // Up to 50 tries, each followed by a pass of the event loop.
        box->window()->activateWindow();
        QApplication::processEvents();
    }
    box->setFocus(Qt::TabFocusReason);
    if (!box->hasFocus()) throw std::runtime_error("a box the guide types into takes no focus");
    // Selects what the box already holds, so the typed text replaces it instead of being appended.
    if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
    for (QChar c : text) {
        // For ASCII, the upper-case code matches Qt's key codes ('A' is Qt::Key_A, '3' is
        // Qt::Key_3); Greek letters go as Key_unknown with the character in the event's text.
        QKeyEvent press(QEvent::KeyPress, c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown),
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    Settle();
}

// A main window of the size the pictures are taken at, as the user sees it.
void ShowMain(TfiMain& window) {
    // StartUp runs before the window is shown; the fixed size gives every picture of the main
    // window the same frame.
    window.StartUp();
    window.resize(1280, 860);
    window.show();
    Settle();
}

// Opens the declaration through the main window and casts the active one to the expected class; a
// wrong or missing window throws. The subwindow is maximised so the page fills the MDI area.
template <class Window>
Window& OpenDeclaration(TfiMain& main, DeclarationKind kind) {
    main.NewDeclaration(kind);
    auto* window = qobject_cast<Window*>(main.ActiveDeclaration());
    if (!window) throw std::runtime_error("the declaration window did not open");
    if (QMdiSubWindow* sub = main.MdiArea()->currentSubWindow()) sub->showMaximized();
    Settle();
    return *window;
}

}  // namespace

WindowShots TakeWindowShots(const Edition& edition, const std::string& shippedDir) {
    // A working folder of its own: the start-up writes its markers there.
    QTemporaryDir work;
    // QTemporaryDir removes the folder and everything written into it when TakeWindowShots
    // returns.
    if (!work.isValid() || !QDir(work.path()).mkdir("Tables")) throw std::runtime_error("no temporary folder");
    ScriptedDialogs dialogs;  // questions answered "Όχι", nothing opened or started
    DeclarationsStore store(work.path().toStdString());
    E2RowState e2Rows;
    // The scripted dialogs fill both dialog slots of the context, so every question and every
    // modal goes through them.
    AppContext context{edition, dialogs, dialogs, store};
    context.shippedDir = shippedDir;
    context.e2Rows = &e2Rows;
    IndexDeclarationChooser chooser(context);
    context.chooser = &chooser;
    EkaStatementOpener statements(context);
    context.statements = &statements;
    GuideWindows windows(context);
    context.windows = &windows;
    WindowShots shots;

    {
        // Each block's main window is destroyed at its closing brace, before the next one is made
        // on the same context.
        TfiMain main(context);
        ShowMain(main);
        shots.main = Grab(main);
    }

    {
        TfiMain main(context);
        // The print service exists only in this block and is cleared from the context at its end,
        // before it is destroyed.
        QtPrintService printing(context, main.PrintSetup(), PrintPageDrawer());
        context.printing = &printing;
        ShowMain(main);
        auto& e1 = OpenDeclaration<TfiE1>(main, DeclarationKind::E1);
        Type(e1.Control("edBigName"), "ΠΑΠΑΔΟΠΟΥΛΟΣ");
        Type(e1.Control("edName"), "ΓΙΩΡΓΟΣ");
        Type(e1.Control("edAFM"), "123456783");
        // FindCode first brings the code's page and box into view; only then is the amount typed
        // into its box.
        for (const auto& [code, amount] : {std::pair{"049", "3200"}, {"301", "24500"}, {"315", "4200"}}) {
            main.FindCode(code);
            Type(e1.CodeBox(std::stoi(code)), amount);
        }
        main.FindCode("301");
        shots.e1 = Grab(main);

        // Registered before RunClearance, because the statement is modal and the callback has to
        // run while it is showing.
        dialogs.ExpectModal([&](QDialog& d) { shots.statement = Grab(d); });
        e1.RunClearance();
        dialogs.ExpectModal([&](QDialog& d) { shots.printing = Grab(d); });
        e1.Print();

        dialogs.ExpectModal([&](QDialog& d) {
            auto& fast = dynamic_cast<TfiFastDil&>(d);
            // Enlarged to at least 760 by 560, never shrunk.
            fast.resize(fast.size().expandedTo(QSize(760, 560)));
            fast.findChild<QLineEdit*>("edAFM")->setText("987654321");
            fast.findChild<QLineEdit*>("edBigName")->setText("ΙΩΑΝΝΟΥ ΜΑΡΙΑ");
            // The last row is left empty.
            fast.SetRows({{"301", "18.300,00"}, {"315", "2.950,00"}, {"049", "2.400,00"}, {"", ""}});
            shots.fastEntry = Grab(d);
        });
        // Goes through GuideWindows, which opens the fast entry window that the callback above
        // receives.
        windows.ShowFastEntry(&main);
        // Cleared before printing is destroyed, so the context never holds a pointer to a
        // destroyed service.
        context.printing = nullptr;
    }

    {
        TfiMain main(context);
        ShowMain(main);
        auto& e2 = OpenDeclaration<TfiE2>(main, DeclarationKind::E2);
        Type(e2.Control("edBigName"), "ΠΑΠΑΔΟΠΟΥΛΟΣ");
        Type(e2.Control("edName"), "ΓΙΩΡΓΟΣ");
        Type(e2.Control("edAFM"), "123456783");
        Type(e2.Control("edTopos1"), "Ερμού 10, Αθήνα");
        // The lists of the row: position 4, use 1, lease type 10.
        for (const auto& [button, index] : {std::pair{"sbGetThesi1", 4}, {"sbGetXrisi1", 1}, {"sbGetEidosMist1", 10}}) {
            // Each list is caught as it opens: the callback picks the given entry and accepts it,
            // as a click on the list would.
            dialogs.ExpectModal([index](QDialog& d) {
                auto& list = dynamic_cast<TfiSelectE2&>(d);
                list.Select(index);
                list.AcceptButton()->click();
            });
            // The button opens the modal list handled by the callback above.
            e2.Button(button)->click();
            Settle();
        }
        Type(e2.Control("edEName1"), "ΙΩΑΝΝΟΥ ΜΑΡΙΑ");
        Type(e2.Control("edAFM1"), "987654321");
        Type(e2.Control("edDate11"), "1/1");
        Type(e2.Control("edDate21"), "31/12");
        Type(e2.Control("edEnoikio1"), "500");
        Type(e2.Control("edSinid1"), "100");
        // The focus rests on the name box when the picture is taken.
        e2.Control("edBigName")->setFocus();
        shots.e2 = Grab(main);
    }
    // The shots are plain images and stay valid after the windows and the temporary folder are
    // gone.
    return shots;
}

}  // namespace kestrana
