// Program entry of both editions; KESTRANA_EDITION_YEAR is set by the build.
// The one place that knows the concrete windows and services: it makes them
// and hands them to each other through the application object.
#include <QApplication>
#include <QScreen>
#include <filesystem>
#include <system_error>

#include "controls/program_icon.h"
#include "e1/fastentry/tfi_fast_dil.h"
#include "e1/window/tfi_e1.h"
#include "e2/model/e2_calc.h"
#include "e2/window/tfi_e2.h"
#include "editions/edition.h"
#include "formpages/window/print_page_drawer.h"
#include "info/window/tfi_about.h"
#include "info/window/tfi_convert_cc.h"
#include "platform/app_context.h"
#include "platform/modal_runner.h"
#include "platform/paths.h"
#include "platform/qt_user_dialogs.h"
#include "platform/window_factory.h"
#include "printing/window/qt_print_service.h"
#include "records/declarations_store.h"
#include "shell/index_window/tfi_entypa_list.h"
#include "shell/tfi_main.h"
#include "statement/window/tfi_eka.h"
#include "update/curl/curl_http_client.h"
#include "update/window/qt_update_service.h"

namespace {

using namespace kestrana;

// The windows one folder's window opens from another's.
class ProgramWindows : public WindowFactory {
public:
    explicit ProgramWindows(AppContext& context) : context_(context) {}

    DeclarationView* NewDeclaration(DeclarationKind kind) override {
        if (kind == DeclarationKind::E2) return new TfiE2(context_);
        return new TfiE1(context_);
    }
    void ShowFastEntry(QWidget* parent) override { kestrana::ShowFastEntry(context_, parent); }
    void ShowAbout(QWidget* parent) override {
        kestrana::ShowAbout(context_.edition, context_.dialogs, context_.modal, parent);
    }
    void ShowHorsepowerTable(QWidget* parent) override {
        TfiConvertCc dialog(parent);
        context_.modal.Exec(dialog);
    }

private:
    AppContext& context_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const Edition& edition = EditionForYear(KESTRANA_EDITION_YEAR);
    QApplication::setApplicationName(QString::fromStdString(edition.title));
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTRANA_DESKTOP_ID));
    QApplication::setWindowIcon(ProgramIconSet(edition.yy));
    // Tables, WParams and the marker files live in the working folder: the
    // program's own folder, or the user's data folder when it is installed.
    const ProgramFolders folders = ChooseProgramFolders(ProgramFolder(), edition.year, CurrentUserEnvironment());
    PrepareWorkingFolder(folders);
    std::error_code ec;
    if (!folders.working.empty()) std::filesystem::current_path(folders.working, ec);

    // The services live for the whole run; the declarations live in their windows.
    QtUserDialogs dialogs;
    DeclarationsStore store;  // Tables of the working folder
    E2RowState e2Rows;        // the E2 row menu's current and copied row
    AppContext context{edition, dialogs, dialogs, store};
    context.shippedDir = folders.shipped.string();
    context.e2Rows = &e2Rows;
    IndexDeclarationChooser chooser(context);
    context.chooser = &chooser;
    EkaStatementOpener statements(context);
    context.statements = &statements;
    ProgramWindows windows(context);
    context.windows = &windows;
    CurlHttpClient http(edition.updateServer);  // the maker's server, https only
    context.http = &http;
    QtUpdateService update(context);
    context.update = &update;

    TfiMain window(context);
    dialogs.SetParent(&window);
    QtPrintService printing(context, window.PrintSetup(), PrintPageDrawer());  // the main window's printer and copies
    context.printing = &printing;
    window.StartUp();
    window.AutomaticCheck();
    if (!window.KeepRunning()) return 0;  // handed over to an installer or the browser
    // Centred first, so that leaving the maximised state finds it in the middle.
    if (QScreen* screen = window.screen()) {
        const QRect free = screen->availableGeometry();
        window.resize(window.size().boundedTo(free.size()));
        window.move(free.center() - window.rect().center());
    }
    window.showMaximized();
    return app.exec();
}
