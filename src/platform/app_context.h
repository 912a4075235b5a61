#pragma once
// The one application object: created by the program entry (or by a test)
// and handed to every window, with the services the windows need. It holds
// no declaration: each window owns its record, document and engine state and
// hands them to a service when it prints or shows a statement. Nothing here
// is global.
#include <string>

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
    UserDialogs& dialogs;                   // messages, questions, shell open, program start
    ModalRunner& modal;                     // every modal window is run through here
    DeclarationsStore& store;               // Tables of this installation; its base folder is the working folder
    DeclarationChooser* chooser = nullptr;  // the declarations index; none: nothing is chosen
    StatementOpener* statements = nullptr;  // shows the clearance statement; none: not shown
    PrintService* printing = nullptr;       // print settings, cars list, statement print
    UpdateService* update = nullptr;        // version check and news window
    WindowFactory* windows = nullptr;       // windows of other folders; none: not opened
    HttpClient* http = nullptr;             // what the update talks through
    E2RowState* e2Rows = nullptr;           // the E2 row menu's current and copied row, kept for the run
    // The pictures, lists and guide the program ships, read where the working
    // folder has no copy of its own (installed: <prefix>/share/kestrana);
    // empty when the working folder holds them.
    std::string shippedDir = {};
};

}  // namespace kestrana
