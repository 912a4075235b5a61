#include "printing/window/qt_print_service.h"

#include <QApplication>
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
#include "printing/window/page_pictures.h"
#include "printing/window/tfi_prn_params.h"
#include "records/declarations_store.h"
#include "records/e1_record.h"
#include "records/e2_record.h"

namespace kestrana {

namespace {

// A tax number names the 2018 statement PDF; one that would leave the
// statement folder is not used as a file name.
bool SafeFileName(const std::string& name) {
    return name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
}

}  // namespace

bool PdfFileLocked(const std::filesystem::path& file) { return FileIsLocked(file); }

std::string PdfWriteFailedMessage(const std::string& file, const std::string& reason) {
    return "Το αρχείο PDF \"" + file + "\" δεν δημιουργήθηκε: " + reason;
}

QtPrintService::QtPrintService(AppContext& context, QPrinter& printSetup)
    : context_(context), printer_(printSetup), drawer_(PrintPageDrawer()) {}

std::filesystem::path QtPrintService::Base() const {
    const std::string& base = context_.store.BaseDir();
    return base.empty() ? std::filesystem::current_path() : std::filesystem::path(base);
}

std::string QtPrintService::FindFile(const std::string& relative) const {
    // The user's own scan or Font.txt first, then what the program ships.
    const auto found = FindShippedFile(Base(), context_.shippedDir, relative);
    return found ? found->string() : std::string();
}

std::filesystem::path QtPrintService::PathOf(const std::string& relative) const {
    return ResolveCaseInsensitive(Base(), relative);
}

std::string QtPrintService::LayoutFont() const {
    const std::string file = FindFile(kFontFile);
    if (file.empty()) return LayoutFontFromBytes(std::nullopt);
    const auto bytes = ReadWholeFile(file);
    return LayoutFontFromBytes(bytes ? std::optional<std::string_view>(*bytes) : std::nullopt);
}

bool QtPrintService::SaveLayoutFont(const std::string& family) {
    const std::filesystem::path file = PathOf(kFontFile);
    CreateFolder(file.parent_path());
    return WriteWholeFile(file, LayoutFontFileBytes(family));
}

bool QtPrintService::AskPrinter(QWidget* parent) {
    QPrintDialog dialog(&printer_, parent);
    dialog.setObjectName("PrintDialog");
    return context_.modal.Exec(dialog) == QDialog::Accepted;
}

bool QtPrintService::Print(const report::Layout& layout) {
    if (report::PrintLayout(printer_, layout, drawer_)) return true;
    context_.dialogs.ShowError(kPrinterFailedMessage);
    return false;
}

bool QtPrintService::Print(const report::CompositeJob& job) {
    if (report::PrintJob(printer_, job, drawer_)) return true;
    context_.dialogs.ShowError(kPrinterFailedMessage);
    return false;
}

void QtPrintService::PrintDeclaration(const E1Record& record, QWidget* parent) {
    TfiPrnParams window(*this, record, parent);
    context_.modal.Exec(window);
}

void QtPrintService::PrintDeclaration(const E2Record& record, QWidget* parent) {
    TfiPrnParams window(*this, record, parent);
    context_.modal.Exec(window);
}

void QtPrintService::PrintCars(QWidget* parent, const std::function<std::optional<E1Record>()>& record) {
    if (!AskPrinter(parent)) return;
    const std::optional<E1Record> cars = record ? record() : std::nullopt;
    if (!cars) return;
    report::Layout layout = BuildCarsLayout();
    layout.copies = printer_.copyCount();
    layout.printer = printer_.printerName().toStdString();
    layout.ApplyFontFamily(LayoutFont());
    layout.title = kCarsJobTitle;
    FillCarsLayout(layout, *cars);
    Print(layout);
}

void QtPrintService::PrintStatement(const StatementPrintInput& input, bool pdf, QWidget* parent) {
    const Edition& edition = context_.edition;
    const StatementHeader& header = input.header;
    std::filesystem::path file;
    if (pdf) {
        const std::filesystem::path folder = PathOf(edition.statementFolder);
        if (!FolderExists(folder) && !CreateFolder(folder)) {
            context_.dialogs.ShowError(PdfWriteFailedMessage(folder.string(), "ο φάκελος δεν μπορεί να δημιουργηθεί."));
            return;
        }
        if (!edition.statementPdf.empty() || SafeFileName(header.taxNumber)) {
            file = PathOf(StatementPdfPath(edition, header.taxNumber));
        } else {
            context_.dialogs.ShowError(PdfWriteFailedMessage(header.taxNumber, "ο Α.Φ.Μ. δεν είναι όνομα αρχείου."));
            return;
        }
    }
    report::Layout layout = BuildStatementLayout(edition);
    layout.ApplyFontFamily(LayoutFont());
    if (const std::string picture = FindFile(layout.pictures.front().file); !picture.empty())
        layout.pictures.front().file = picture;
    else
        layout.pictures.front().file.clear();
    FillStatementLayout(layout, input, edition);
    if (pdf) {
        report::PdfExport out(file.string(), drawer_);
        if (!out.Add(layout) || !out.Finish()) {
            context_.dialogs.ShowError(PdfWriteFailedMessage(file.string(), out.Error()));
            return;
        }
        context_.dialogs.OpenDocument(file.string());
        return;
    }
    if (!AskPrinter(parent)) return;
    layout.copies = printer_.copyCount();
    layout.printer = printer_.printerName().toStdString();
    Print(layout);
}

}  // namespace kestrana
