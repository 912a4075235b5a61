// kestrana-calc pdf: a declaration's form pages as one PDF, the way the
// print settings window exports them; kestrana-calc statement: the
// clearance statement page.
//   kestrana-calc pdf [--edition 2018|2019] FILE.dta -o OUT.pdf [--a3] [--pages 1,3]
//   kestrana-calc pdf [--edition 2018|2019] --all DIR -o FOLDER
//   kestrana-calc statement [--edition 2018|2019] FILE.dta -o OUT.pdf
// The page pictures and Font.txt are read from WParams of the program's
// working folder (beside the program, or the user's data folder of the
// edition when installed, with the pictures it ships).
#include <QGuiApplication>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "engine/engine_state.h"
#include "formpages/window/print_page_drawer.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "printing/layout_font.h"
#include "printing/print_settings.h"
#include "printing/statement_print.h"
#include "records/declaration_kind.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/errors.h"
#include "records/record_files.h"
#include "report/window/report_painter.h"
#include "statement/statement_cells.h"
#include "statement/statement_header.h"
#include "verbs.h"

namespace kestrana {

namespace fs = std::filesystem;

ParamFolders ParamsBase(const Edition& edition) {
    const fs::path program = ProgramFolder();
    const ProgramFolders folders = ChooseProgramFolders(program, edition.year, CurrentUserEnvironment());
    // The program's chosen folders are used when there is a user folder, or when the program
    // folder holds WParams in any letter case. Otherwise the current folder is the working folder
    // and there is no shipped folder.
    if (folders.userFolder || (!program.empty() && FindCaseInsensitive(program, "WParams")))
        return {folders.working, folders.shipped};
    return {fs::current_path(), {}};
}

// E1 or E2 by the file: its name as the index reads it, else its size.
DeclarationKind KindOfFile(const std::filesystem::path& file) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    // If the size cannot be read, 0 is passed and the name alone has to decide the kind.
    return KindOfFileNamed(file.filename().string(), ec ? 0 : size);
}

namespace {

// Exactly one of file and all is set after parsing. out is a PDF file for one declaration and a
// folder for --all.
struct PdfOptions {
    const Edition* edition = &Edition2019();
    std::string file, all, out;
    bool a3 = false;
    std::vector<int> pages;  // empty: all
};

// Thrown only while parsing; both verbs catch it, print the usage and exit 2.
struct UsageError {
    std::string text;
};

// With statement set, --a3, --all and --pages match no branch, so they fall through to the
// unknown-option error.
PdfOptions ParsePdfOptions(int argc, char** argv, bool statement) {
    PdfOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Consumes the following argument as this option's value, or throws when the option is
        // last.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError{arg + " needs a value"};
            return argv[++i];
        };
        if (arg == "-o") o.out = next();
        else if (arg == "--edition") {
            const std::string e = next();
            if (e != "2018" && e != "2019") throw UsageError{"--edition is 2018 or 2019"};
            // e has already been checked to be "2018" or "2019", so stoi always gets a valid year
            // here.
            o.edition = &EditionForYear(std::stoi(e));
        } else if (arg == "--a3" && !statement) o.a3 = true;
        else if (arg == "--all" && !statement) o.all = next();
        else if (arg == "--pages" && !statement) {
            const std::string list = next();
            size_t start = 0;
            // Each comma-separated item must be a single digit from 1 to 4. "1,3" gives {1, 3},
            // while "1,,3", a trailing comma or "12" is rejected. Repeats such as "1,1" are kept.
            while (start <= list.size()) {
                const size_t comma = list.find(',', start);
                const std::string item = list.substr(start,
                                                     comma == std::string::npos ? std::string::npos : comma - start);
                if (item.size() != 1 || item[0] < '1' || item[0] > '4')
                    throw UsageError{"--pages takes page numbers 1 to 4"};
                o.pages.push_back(item[0] - '0');
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (!arg.empty() && arg[0] == '-') throw UsageError{"unknown option " + arg};
        else if (o.file.empty()) o.file = arg;
        else throw UsageError{"more than one declaration file"};
    }
    if (o.out.empty()) throw UsageError{"-o is required"};
    // True when both are empty or both are set; either way the request is refused.
    if (o.file.empty() == o.all.empty())
        throw UsageError{statement ? "give a declaration file" : "give a declaration file or --all"};
    return o;
}

std::string FindIn(const ParamFolders& base, const std::string& relative) {
    const auto found = FindShippedFile(base.working, base.shipped, relative);
    // An empty string means the file was found in neither folder.
    return found ? found->string() : std::string();
}

std::string FontOf(const ParamFolders& base) { return LayoutFontFromFile(FindIn(base, kFontFile)); }

// One declaration into one PDF; false with `error` when it could not be read or written.
bool DeclarationPdf(const PdfOptions& o, const fs::path& file, const fs::path& out, std::string& error) {
    // The kind decides which record is read; the other record stays default-constructed and is
    // still handed to the preparation below.
    const DeclarationKind kind = KindOfFile(file);
    E1Record e1;
    E2Record e2;
    try {
        if (kind == DeclarationKind::E1) ReadFilePrefix(file.string(), e1.Data(), E1Record::kSize);
        else ReadFilePrefix(file.string(), e2.Data(), E2Record::kSize);
    } catch (const std::exception& e) {
        error = std::string("not a readable declaration (") + e.what() + ")";
        return false;
    }
    // Starts from the defaults for the kind. A3 is honoured for E1 only, and the page box rules
    // are applied after the paper is set.
    PrnSettings settings = InitialPrnSettings(kind);
    if (kind == DeclarationKind::E1 && o.a3) settings.paper = PaperType::A3;
    ApplyPageBoxRules(settings);
    // A3 or E2 has two page ticks, A4 E1 has four. With no --pages every tick is set. "--pages
    // 1,3" on A4 E1 ticks pages 1 and 3, and a page past the tick count is ignored.
    const int boxes = kind == DeclarationKind::E2 || o.a3 ? 2 : 4;
    for (int n = 1; n <= boxes; ++n)
        settings.pages[n - 1].ticked = o.pages.empty() || std::find(o.pages.begin(), o.pages.end(), n) != o.pages.end();
    const ParamFolders base = ParamsBase(*o.edition);
    PrepareInput input;
    input.edition = o.edition;
    input.e1 = &e1;
    input.e2 = &e2;
    input.font = FontOf(base);
    // Captures base by reference; base outlives every use, since all layouts are prepared inside
    // this function.
    input.findPicture = [&base](const std::string& relative) { return FindIn(base, relative); };
    report::PdfExport pdf(out.string(), PrintPageDrawer());
    // Every planned layout of every step is prepared and added in order. A missing page picture
    // only warns. A failed Add stops adding, and Finish then reports the error.
    for (const PrintStep& step : PlanPrint(settings))
        for (const PlannedLayout& planned : step.layouts) {
            const PreparedLayout prepared = PrepareLayout(planned, true, settings, input);
            if (prepared.missingPicture) std::cerr << "kestrana-calc pdf: " << kMissingPagePictureMessage << "\n";
            if (!pdf.Add(prepared.layout)) break;
        }
    if (!pdf.Finish()) {
        error = "cannot write " + out.string() + " (" + pdf.Error() + ")";
        return false;
    }
    return true;
}

void MakeApp(int argc, char** argv, std::unique_ptr<QGuiApplication>& app) {
    // The offscreen platform lets the tool draw without a display, unless the caller has chosen a
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because QGuiApplication keeps referring to argc and argv for its whole life. Only
    // the program name is passed, so Qt never sees the verb's options.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    (void)argc;
    app = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
}

// Writes one PDF per declaration, named after the file's stem, into the out folder. It keeps going
// past failures and returns 1 if any file was skipped.
int PdfAll(const PdfOptions& o) {
    std::error_code ec;
    if (!fs::is_directory(o.all, ec)) {
        std::cerr << "kestrana-calc pdf: " << o.all << ": no such folder\n";
        return 1;
    }
    if (!CreateFolder(o.out)) {
        std::cerr << "kestrana-calc pdf: cannot create " << o.out << "\n";
        return 1;
    }
    int skipped = 0;
    for (const std::string& name : ListFolder(o.all)) {
        // Names that are not declaration file names, and entries that are not existing files, are
        // passed over without a message.
        if (!IsAnyDeclarationFileName(name) || !FileExists(fs::path(o.all) / name)) continue;
        const fs::path out = fs::path(o.out) / (fs::path(name).stem().string() + ".pdf");
        std::string error;
        if (!DeclarationPdf(o, fs::path(o.all) / name, out, error)) {
            std::cerr << "kestrana-calc pdf: skipped " << (fs::path(o.all) / name).string() << ": " << error << "\n";
            ++skipped;
        }
    }
    return skipped ? 1 : 0;
}

}  // namespace
}  // namespace kestrana

// Arguments are checked before any Qt object exists, so a usage error needs no display platform.
int PdfMain(int argc, char** argv) {
    using namespace kestrana;
    PdfOptions o;
    try {
        o = ParsePdfOptions(argc, argv, false);
    } catch (const UsageError& e) {
        std::cerr << "kestrana-calc pdf: " << e.text << "\n"
                  << "usage: kestrana-calc pdf [--edition 2018|2019] FILE.dta -o OUT.pdf [--a3] [--pages 1,3]\n"
                  << "       kestrana-calc pdf [--edition 2018|2019] --all DIR -o FOLDER\n";
        return 2;
    }
    std::unique_ptr<QGuiApplication> app;
    // The application must exist before anything is drawn to PDF.
    MakeApp(argc, argv, app);
    if (!o.all.empty()) return PdfAll(o);
    std::string error;
    if (!DeclarationPdf(o, o.file, o.out, error)) {
        std::cerr << "kestrana-calc pdf: " << o.file << ": " << error << "\n";
        return 1;
    }
    return 0;
}

int StatementMain(int argc, char** argv) {
    using namespace kestrana;
    PdfOptions o;
    try {
        o = ParsePdfOptions(argc, argv, true);
    } catch (const UsageError& e) {
        std::cerr << "kestrana-calc statement: " << e.text << "\n"
                  << "usage: kestrana-calc statement [--edition 2018|2019] FILE.dta -o OUT.pdf\n";
        return 2;
    }
    E1Record record;
    try {
        // Only E1 declarations have a statement, so the file is read as E1. This happens before Qt
        // starts, so an unreadable file fails early.
        record = ReadDeclaration(o.file);
    } catch (const std::exception& e) {
        std::cerr << "kestrana-calc statement: " << o.file << ": not a readable E1 declaration (" << e.what() << ")\n";
        return 1;
    }
    std::unique_ptr<QGuiApplication> app;
    MakeApp(argc, argv, app);
    StatementPrintInput input;
    // Fills the engine results and the statement heading that the E1 window would show for this
    // record.
    ClearRecord(record, *o.edition, input.results, &input.header);
    const ParamFolders base = ParamsBase(*o.edition);
    report::Layout layout = BuildStatementLayout(*o.edition);
    layout.ApplyFontFamily(FontOf(base));
    // The first picture's file name is replaced by its path under WParams, or by an empty string
    // when it is not found.
    layout.pictures.front().file = FindIn(base, layout.pictures.front().file);
    // Any label the layout lacks is an error; only the first one missing is named.
    if (const auto missing = FillStatementLayout(layout, input, *o.edition); !missing.empty()) {
        std::cerr << "kestrana-calc statement: the statement page has no label " << missing.front() << "\n";
        return 1;
    }
    report::PdfExport pdf(o.out, PrintPageDrawer());
    // If Add fails, Finish is skipped and the exporter's error is reported.
    if (!pdf.Add(layout) || !pdf.Finish()) {
        std::cerr << "kestrana-calc statement: " << o.out << ": " << pdf.Error() << "\n";
        return 1;
    }
    return 0;
}
