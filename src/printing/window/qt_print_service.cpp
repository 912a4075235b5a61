/*
 * Implements the program's print service on one shared QPrinter, whose printer name and copy count
 * are copied into every layout and job just before it is sent. Files are looked up in the store's
 * base folder, or the current folder when that is empty, falling back to shipped copies. Every
 * direct print first checks with PrinterTakes that the printer accepts each paper, and only then
 * sends. RunDeclarationPrint prepares every layout of the settings' plan before checking paper,
 * then prints or adds to a PDF step by step. Statement pages go either to the printer after its
 * dialog or to a PDF that is then opened.
 */
#include "printing/window/qt_print_service.h"

#include <utility>

#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "editions/edition.h"
#include "platform/app_context.h"
#include "platform/file_ops.h"
#include "platform/modal_runner.h"
#include "platform/paths.h"
#include "platform/user_dialogs.h"
#include "printing/cars_print.h"
#include "printing/layout_font.h"
#include "printing/statement_print.h"
#include "printing/window/tfi_prn_params.h"
#include "records/declarations_store.h"
#include "records/e1_record.h"
#include "records/e2_record.h"

namespace kestrana {

namespace {

// A tax number names the 2018 statement PDF; one that would leave the
// statement folder is not used as a file name.
bool SafeFileName(const std::string& name) {
    // Rejects any name holding a slash, backslash or colon, and the bare "." and "..": "123456789"
    // passes, "..\x" and "a:b" do not.
    return name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
}

// The hourglass while a double-sided job runs.
struct WaitCursor {
    // Constructor sets the cursor and destructor restores it, so the cursor comes back on every
    // way out of the scope.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

bool PdfFileLocked(const std::filesystem::path& file) { return FileIsLocked(file); }

std::string PdfNotShownMessage(const std::string& file) {
    return "Δεν βρέθηκε πρόγραμμα για την προβολή αρχείων PDF.\r\n Το αρχείο PDF γράφτηκε στο " + file;
}

std::string PdfWriteFailedMessage(const std::string& file, const std::string& reason) {
    return "Το αρχείο PDF \"" + file + "\" δεν δημιουργήθηκε: " + reason;
}

std::string StatementLabelMissingMessage(const std::string& label) {
    return "Το εκκαθαριστικό δεν εκτυπώθηκε: η σελίδα του δεν έχει το πεδίο " + label + ".";
}

QtPrintService::QtPrintService(AppContext& context, QPrinter& printSetup, report::GeneratedPageDrawer drawer)
    : context_(context), printer_(printSetup), drawer_(std::move(drawer)) {}

std::filesystem::path QtPrintService::Base() const {
    const std::string& base = context_.store.BaseDir();
    // An empty base folder means the process's current working directory.
    return base.empty() ? std::filesystem::current_path() : std::filesystem::path(base);
}

std::string QtPrintService::FindFile(const std::string& relative) const {
    // The user's own scan or Font.txt first, then what the program ships.
    const auto found = FindShippedFile(Base(), context_.shippedDir, relative);
    // An empty string stands for "not found"; StatementLayout relies on that to clear a picture
    // name.
    return found ? found->string() : std::string();
}

std::filesystem::path QtPrintService::PathOf(const std::string& relative) const {
    return ResolveCaseInsensitive(Base(), relative);
}

std::string QtPrintService::LayoutFont() const { return LayoutFontFromFile(FindFile(kFontFile)); }

bool QtPrintService::SaveLayoutFont(const std::string& family) {
    const std::filesystem::path file = PathOf(kFontFile);
    // The parent folder is created first; its result is not checked, so a folder that cannot be
    // made shows up as the write's false result.
    CreateFolder(file.parent_path());
    return WriteWholeFile(file, LayoutFontFileBytes(family), context_.store.Writer());
}

bool QtPrintService::AskPrinter(QWidget* parent) {
    QPrintDialog dialog(&printer_, parent);
    dialog.setObjectName("PrintDialog");
    // Only Accepted counts; on acceptance the dialog has written the chosen printer and copies
    // into printer_, which later layouts read.
    return context_.modal.Exec(dialog) == QDialog::Accepted;
}

bool QtPrintService::PrinterTakes(const std::vector<report::Paper>& papers) {
    if (const std::optional<report::Paper> refused = report::PaperRefused(printer_, papers)) {
        // The message names the printer and the one paper PaperRefused reported.
        context_.dialogs.ShowError(PrinterPaperMessage(printer_.printerName().toStdString(), *refused));
        return false;
    }
    return true;
}

bool QtPrintService::Print(const report::Layout& layout) {
    if (!PrinterTakes({layout.paper})) return false;
    // Any result other than Printed gets the same generic failure message.
    if (report::PrintLayout(printer_, layout, drawer_) == report::PrintResult::Printed) return true;
    context_.dialogs.ShowError(kPrinterFailedMessage);
    return false;
}

bool QtPrintService::Print(const report::CompositeJob& job) {
    std::vector<report::Paper> papers;
    // One paper per layout, so a composite job is refused whole when the printer cannot take any
    // one of its pages.
    for (const report::Layout* l : job.layouts) papers.push_back(l->paper);
    if (!PrinterTakes(papers)) return false;
    if (report::PrintJob(printer_, job, drawer_) == report::PrintResult::Printed) return true;
    context_.dialogs.ShowError(kPrinterFailedMessage);
    return false;
}

bool QtPrintService::RunDeclarationPrint(const PrnSettings& settings, const E1Record& e1, const E2Record& e2,
                                         report::PdfExport* pdf, std::vector<int>* pageSet) {
    PrepareInput input;
    input.edition = &context_.edition;
    input.e1 = &e1;
    input.e2 = &e2;
    input.font = LayoutFont();
    // Copies and printer are read from printer_ here, so they reflect whatever dialog ran before
    // this call.
    input.copies = printer_.copyCount();
    input.printer = printer_.printerName().toStdString();
    // Picture lookups during preparation go through FindFile, the working folder first, then
    // shipped files.
    input.findPicture = [this](const std::string& relative) { return FindFile(relative); };

    const std::vector<PrintStep> steps = PlanPrint(settings);
    // Every step is prepared before anything is sent so that the paper check below can see the
    // pages of the whole run; the second argument is true for non-composite steps.
    std::vector<std::vector<PreparedLayout>> prepared(steps.size());
    std::vector<report::Paper> papers;
    for (size_t s = 0; s < steps.size(); ++s)
        for (const PlannedLayout& planned : steps[s].layouts) {
            prepared[s].push_back(PrepareLayout(planned, !steps[s].composite, settings, input));
            papers.push_back(prepared[s].back().layout.paper);
        }
    // A run of several jobs stops before its first one, not halfway.
    if (!pdf && !PrinterTakes(papers)) return false;

    for (size_t s = 0; s < steps.size(); ++s) {
        const PrintStep& step = steps[s];
        for (const PreparedLayout& p : prepared[s])
            if (p.missingPicture) context_.dialogs.ShowMessage(kMissingPagePictureMessage);
        bool ok = true;
        if (step.composite) {
            // Cleared at each composite step, so after the loop pageSet holds only the last
            // composite step's pages.
            if (pageSet) pageSet->clear();
            report::CompositeJob job;
            for (size_t i = 0; i < prepared[s].size(); ++i) {
                job.layouts.push_back(&prepared[s][i].layout);
                // E1 A3: 1 is the side with pages 4 and 1, 2 the side with 2 and 3.
                const int id = step.layouts[i].id;
                // E1 ids above 4 are mapped back onto the sides: id 5 becomes 1 and id 6 becomes
                // 2; E2 ids and E1 ids 1 to 4 pass unchanged.
                if (pageSet) pageSet->push_back(step.layouts[i].kind == PrintKind::E1 && id > 4 ? id - 4 : id);
            }
            // Every composite job is double-sided; binding and orientation come from the planned
            // step, copies and printer from the shared input.
            job.duplex = true;
            job.binding = step.binding;
            job.landscape = step.landscape;
            job.copies = input.copies;
            job.printer = input.printer;
            job.title = kCompositeJobTitle;
            // The wait cursor covers both the PDF add and the print of the composite job, and ends
            // with this block.
            WaitCursor wait;
            ok = pdf ? pdf->Add(job) : Print(job);
        } else {
            // A non-composite step sends only its first prepared layout.
            ok = pdf ? pdf->Add(prepared[s].front().layout) : Print(prepared[s].front().layout);
        }
        // The first failing step ends the run; what earlier steps printed or added stays.
        if (!ok) return false;
    }
    return true;
}

void QtPrintService::PrintDeclaration(const E1Record& record, QWidget* parent) {
    // The window runs modally and calls back into RunDeclarationPrint when the user prints or
    // exports.
    TfiPrnParams window(*this, record, parent);
    context_.modal.Exec(window);
}

void QtPrintService::PrintDeclaration(const E2Record& record, QWidget* parent) {
    TfiPrnParams window(*this, record, parent);
    context_.modal.Exec(window);
}

void QtPrintService::PrintCars(QWidget* parent, const std::function<std::optional<E1Record>()>& record) {
    // The printer dialog comes before the record is fetched; a cancelled dialog, an empty callback
    // or no record all end silently.
    if (!AskPrinter(parent)) return;
    const std::optional<E1Record> cars = record ? record() : std::nullopt;
    if (!cars) return;
    report::Layout layout = BuildCarsLayout();
    layout.copies = printer_.copyCount();
    layout.printer = printer_.printerName().toStdString();
    // The font is applied before the fill, so filled text uses the chosen family.
    layout.ApplyFontFamily(LayoutFont());
    layout.title = kCarsJobTitle;
    FillCarsLayout(layout, *cars);
    // The result is not used: Print has already shown any failure.
    Print(layout);
}

void QtPrintService::PrintStatement(const StatementPrintInput& input, bool pdf, QWidget* parent) {
    const Edition& edition = context_.edition;
    const StatementHeader& header = input.header;
    std::filesystem::path file;
    if (pdf) {
        const std::filesystem::path folder = PathOf(edition.statementFolder);
        // The folder is created only when absent; if creating it fails, the error names the
        // folder.
        if (!FolderExists(folder) && !CreateFolder(folder)) {
            context_.dialogs.ShowError(PdfWriteFailedMessage(folder.string(), "ο φάκελος δεν μπορεί να δημιουργηθεί."));
            return;
        }
        // The tax-number check applies only when the edition has no fixed statementPdf name.
        if (!edition.statementPdf.empty() || SafeFileName(header.taxNumber)) {
            file = PathOf(StatementPdfPath(edition, header.taxNumber));
        } else {
            context_.dialogs.ShowError(PdfWriteFailedMessage(header.taxNumber, "ο Α.Φ.Μ. δεν είναι όνομα αρχείου."));
            return;
        }
    }
    // The layout is built after the target file is settled, so folder and file-name errors are
    // reported before label errors.
    std::optional<report::Layout> layout = StatementLayout(input);
    if (!layout) return;
    if (pdf) {
        report::PdfExport out(file.string(), drawer_, context_.store.Writer());
        // Finish runs only if Add succeeded; either failure shows the exporter's own error text.
        if (!out.Add(*layout) || !out.Finish()) {
            context_.dialogs.ShowError(PdfWriteFailedMessage(file.string(), out.Error()));
            return;
        }
        if (!context_.dialogs.OpenDocument(file.string()))
            context_.dialogs.ShowMessage(PdfNotShownMessage(std::filesystem::absolute(file).string()));
        return;
    }
    // The printer dialog comes only after the layout is built, so a page missing a label is
    // reported without asking for a printer.
    if (!AskPrinter(parent)) return;
    layout->copies = printer_.copyCount();
    layout->printer = printer_.printerName().toStdString();
    Print(*layout);
}

bool QtPrintService::PrintStatementPage(const StatementPrintInput& input) {
    // No dialog is shown; the printer's current name and copy count are used.
    std::optional<report::Layout> layout = StatementLayout(input);
    if (!layout) return false;
    layout->copies = printer_.copyCount();
    layout->printer = printer_.printerName().toStdString();
    return Print(*layout);
}

std::optional<report::Layout> QtPrintService::StatementLayout(const StatementPrintInput& input) {
    const Edition& edition = context_.edition;
    report::Layout layout = BuildStatementLayout(edition);
    layout.ApplyFontFamily(LayoutFont());
    // The layout is expected to carry at least one picture; its name becomes the found full path,
    // or empty when no file exists.
    if (const std::string picture = FindFile(layout.pictures.front().file); !picture.empty())
        layout.pictures.front().file = picture;
    else layout.pictures.front().file.clear();
    // A page missing a value would print a wrong statement: print none.
    if (const std::vector<std::string> missing = FillStatementLayout(layout, input, edition); !missing.empty()) {
        // Only the first missing label is named in the message.
        context_.dialogs.ShowError(StatementLabelMissingMessage(missing.front()));
        return std::nullopt;
    }
    return layout;
}

}  // namespace kestrana
