#pragma once
// The one application object: created by the program entry (or by a test)
// and handed to every window, with the services the windows need. It holds
// no declaration: each window owns its record, document and engine state and
// hands them to a service when it prints or shows a statement. Nothing here
// is global.
namespace kestrana {

struct Edition;
class UserDialogs;
class ModalRunner;
class DeclarationsStore;
class DeclarationChooser;
class StatementOpener;
class PrintService;
class UpdateService;
class WindowFactory;
class HttpClient;
struct E2RowState;

struct AppContext {
    const Edition& edition;
    UserDialogs& dialogs;        // messages, questions, shell open, program start
    ModalRunner& modal;          // every modal window is run through here
    DeclarationsStore& store;    // Tables of this installation
    DeclarationChooser* chooser = nullptr;  // the declarations index; none: nothing is chosen
    StatementOpener* statements = nullptr;  // shows the clearance statement; none: not shown
    PrintService* printing = nullptr;       // print settings, cars list, statement print
    UpdateService* update = nullptr;        // version check and news window
    WindowFactory* windows = nullptr;       // windows of other folders; none: not opened
    HttpClient* http = nullptr;             // what the update talks through
    E2RowState* e2Rows = nullptr;           // the E2 row menu's current and copied row, kept for the run
};

}  // namespace kestrana
