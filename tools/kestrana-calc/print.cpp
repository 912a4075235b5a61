// kestrana-calc print: declarations on a printer, through the program's own
// print service, as the print settings window prints them (an accountant
// prints every client's return in one go).
//   kestrana-calc print [--edition 2018|2019] FILE... [--printer NAME] [--a3] [--duplex]
//                       [--copies N] [--pages 1,3] [--statement]
//   kestrana-calc print [--edition 2018|2019] --all DIR [the same options]
// Each file it could not print is named on stderr with the reason; the exit
// status is then 1 (2 for bad arguments, before anything prints).
#include <QDialog>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "formpages/window/print_page_drawer.h"
#include "platform/app_context.h"
#include "platform/file_ops.h"
#include "platform/modal_runner.h"
#include "platform/user_dialogs.h"
#include "printing/print_settings.h"
#include "printing/window/qt_print_service.h"
#include "records/declarations_store.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/record_files.h"
#include "statement/statement_print_input.h"
#include "verbs.h"

namespace kestrana {
namespace {

namespace fs = std::filesystem;

// files and all are exclusive. copies and each page number are range-checked while parsing.
struct PrintOptions {
    const Edition* edition = &Edition2019();
    std::vector<std::string> files;
    std::string all;
    std::string printer;  // empty: the default printer
    bool a3 = false, duplex = false, statement = false;
    int copies = 1;
    std::vector<int> pages;  // pages of the form; empty: all
};

struct UsageError {
    std::string text;
};

// Accepts only plain digits, 1 to 4 of them, so stoi cannot overflow, and then checks the range.
// "0012" gives 12; "+5", "" and "12345" are refused with the message what.
int WholeNumber(const std::string& text, int low, int high, const std::string& what) {
    const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (text.empty() || text.size() > 4 || !digits) throw UsageError{what};
    const int n = std::stoi(text);
    if (n < low || n > high) throw UsageError{what};
    return n;
}

PrintOptions ParsePrintOptions(int argc, char** argv) {
    PrintOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError{arg + " needs a value"};
            return argv[++i];
        };
        if (arg == "--edition") {
            const std::string e = next();
            if (e != "2018" && e != "2019") throw UsageError{"--edition is 2018 or 2019"};
            o.edition = &EditionForYear(std::stoi(e));
        } else if (arg == "--all") o.all = next();
        else if (arg == "--printer") {
            o.printer = next();
            // An empty name is refused because an empty printer field means the default printer.
            if (o.printer.empty()) throw UsageError{"--printer needs a name"};
        } else if (arg == "--a3") o.a3 = true;
        else if (arg == "--duplex") o.duplex = true;
        else if (arg == "--statement") o.statement = true;
        else if (arg == "--copies") o.copies = WholeNumber(next(), 1, 999, "--copies takes 1 to 999");
        else if (arg == "--pages") {
            const std::string list = next();
            size_t start = 0;
            // Each comma-separated item goes through WholeNumber. "1,3" gives {1, 3}; an empty
            // item such as in "1," is refused.
            for (;;) {
                const size_t comma = list.find(',', start);
                const size_t end = comma == std::string::npos ? list.size() : comma;
                const std::string item = list.substr(start, end - start);
                o.pages.push_back(WholeNumber(item, 1, 4, "--pages takes page numbers 1 to 4"));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (!arg.empty() && arg[0] == '-') throw UsageError{"unknown option " + arg};
        else o.files.push_back(arg);
    }
    // True when both are empty or both are set; either way the request is refused.
    if (o.files.empty() == o.all.empty()) throw UsageError{"give declaration files or --all"};
    return o;
}

// The print service's messages, on stderr after the file they concern.
class ConsoleDialogs : public UserDialogs {
public:
    // Set to the declaration's path before it is printed, so every message names it.
    std::string file;
    void ShowMessage(const std::string& text) override {
        std::cerr << "kestrana-calc print: " << file << ": " << text << "\n";
    }
    void ShowError(const std::string& text) override { ShowMessage(text); }
    // Every question is answered no or cancel, and opening documents or programs is refused, so a
    // run never waits on a user.
    bool AskYesNo(const std::string&, DefaultAnswer) override { return false; }
    Answer AskYesNoCancel(const std::string&) override { return Answer::Cancel; }
    bool OpenDocument(const std::string&) override { return false; }
    bool StartProgram(const std::string&) override { return false; }
};

// Nothing here asks the user: a window that would is refused.
class NoModal : public ModalRunner {
public:
    int Exec(QDialog&) override { return QDialog::Rejected; }
};

// Members are built in declaration order. store_ needs folders_, context_ needs dialogs_, modal_
// and store_, and service_ needs context_, so the field order must not change.
class Printing {
public:
    Printing(const PrintOptions& o, QPrinter& printer)
        : options_(o),
          folders_(ParamsBase(*o.edition)),
          store_(folders_.working.string()),
          context_{*o.edition, dialogs_, modal_, store_},
          service_(context_, printer, PrintPageDrawer()) {
        // Lets the service find the pictures the edition ships when they are not in the working
        // folder.
        context_.shippedDir = folders_.shipped.string();
    }

    // One declaration; false, with the reason on stderr, when it did not print whole.
    bool File(const fs::path& file) {
        dialogs_.file = file.string();
        // The kind decides which record is filled; the other stays default-constructed and is
        // still passed to the print service.
        const DeclarationKind kind = KindOfFile(file);
        E1Record e1;
        E2Record e2;
        try {
            if (kind == DeclarationKind::E1) ReadFilePrefix(file.string(), e1.Data(), E1Record::kSize);
            else ReadFilePrefix(file.string(), e2.Data(), E2Record::kSize);
        } catch (const std::exception& e) {
            return Fail(std::string("not a readable declaration (") + e.what() + ")");
        }
        if (options_.statement) {
            // A named E2 file with --statement fails here; --all drops such files before this
            // point.
            if (kind != DeclarationKind::E1) return Fail("an E2 declaration has no clearance statement");
            StatementPrintInput input;
            ClearRecord(e1, *options_.edition, input.results, &input.header);
            return service_.PrintStatementPage(input);
        }
        // The same page setup as the pdf verb, with duplex and copies added from the options.
        PrnSettings settings = InitialPrnSettings(kind);
        if (kind == DeclarationKind::E1 && options_.a3) settings.paper = PaperType::A3;
        settings.duplex = options_.duplex;
        settings.copies = options_.copies;
        ApplyPageBoxRules(settings);
        // Fails when none of the asked-for pages exists on this declaration's paper.
        if (!TickFormPages(settings, options_.pages)) return Fail("the declaration has none of the pages asked for");
        return service_.RunDeclarationPrint(settings, e1, e2, nullptr);
    }

private:
    // Goes through dialogs_, so the reason is prefixed with the current file's path.
    bool Fail(const std::string& why) {
        dialogs_.ShowError(why);
        return false;
    }

    // Held by reference; the options parsed in PrintMain outlive this object.
    const PrintOptions& options_;
    ParamFolders folders_;
    ConsoleDialogs dialogs_;
    NoModal modal_;
    DeclarationsStore store_;
    AppContext context_;
    QtPrintService service_;
};

}  // namespace
}  // namespace kestrana

int PrintMain(int argc, char** argv) {
    using namespace kestrana;
    PrintOptions o;
    try {
        o = ParsePrintOptions(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "kestrana-calc print: " << e.text << "\n"
                  << "usage: kestrana-calc print [--edition 2018|2019] FILE... | --all DIR [--printer NAME] [--a3]\n"
                  << "                           [--duplex] [--copies N] [--pages 1,3] [--statement]\n";
        return 2;
    }
    // Offscreen unless the caller chose a platform, so printing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    // Locals are enough here because app is destroyed before PrintMain returns.
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    const QStringList printers = QPrinterInfo::availablePrinterNames();
    const QString name = o.printer.empty() ? QPrinterInfo::defaultPrinterName() : QString::fromStdString(o.printer);
    // The name, asked for or default, must be among the installed printers. No default printer, or
    // an unknown name, exits 2 before anything prints.
    if (name.isEmpty() || !printers.contains(name)) {
        std::cerr << "kestrana-calc print: "
                  << (o.printer.empty() ? std::string("no default printer; name one with --printer")
                                        : "no printer " + o.printer)
                  << "\n";
        return 2;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    // The copy count is set on the printer as well as in each declaration's settings.
    printer.setCopyCount(o.copies);

    // Named files come first, then the folder's entries in the order ListFolder returns them.
    std::vector<fs::path> files(o.files.begin(), o.files.end());
    if (!o.all.empty()) {
        std::error_code ec;
        if (!fs::is_directory(o.all, ec)) {
            std::cerr << "kestrana-calc print: " << o.all << ": no such folder\n";
            return 1;
        }
        for (const std::string& entry : ListFolder(o.all)) {
            const fs::path file = fs::path(o.all) / entry;
            // The statement belongs to the E1 declarations only.
            if (!IsAnyDeclarationFileName(entry) || !FileExists(file)) continue;
            // With --statement, folder entries that are not E1 are dropped without a message.
            if (o.statement && KindOfFile(file) != DeclarationKind::E1) continue;
            files.push_back(file);
        }
    }
    // One Printing, and so one print service, serves every file in turn.
    Printing printing(o, printer);
    int failed = 0;
    for (const fs::path& file : files) {
        if (printing.File(file)) std::cout << "printed " << file.string() << "\n";
        else {
            std::cerr << "kestrana-calc print: not printed: " << file.string() << "\n";
            ++failed;
        }
    }
    // 1 when any file failed, even if others printed.
    return failed ? 1 : 0;
}
