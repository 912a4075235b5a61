#pragma once
// The program's printing: the print settings window for a declaration, the
// cars attachment and the statement page, through the report engine's
// painter, on the printer the main window's print dialog holds or into PDF
// files of the working folder. It prints what it is handed.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/print_service.h"
#include "printing/print_settings.h"
#include "report/report_layout.h"
#include "report/window/report_painter.h"

class QPrinter;
class QWidget;

namespace kestrana {

struct AppContext;

class QtPrintService : public PrintService {
public:
    // `printSetup` is the main window's: it keeps the printer and the copies
    // of every run. Files live in the store's base folder. `drawer` draws the
    // pages the program generates (PrintPageDrawer of the page painters).
    QtPrintService(AppContext& context, QPrinter& printSetup, report::GeneratedPageDrawer drawer);

    void PrintDeclaration(const E1Record& record, QWidget* parent) override;
    void PrintDeclaration(const E2Record& record, QWidget* parent) override;
    void PrintCars(QWidget* parent, const std::function<std::optional<E1Record>()>& record) override;
    void PrintStatement(const StatementPrintInput& input, bool pdf, QWidget* parent) override;

    AppContext& Context() { return context_; }
    QPrinter& Printer() { return printer_; }
    // The main window's print dialog, run through the modal runner; true
    // when the user confirmed (the printer and copies are then the chosen ones).
    bool AskPrinter(QWidget* parent);

    // A file of the working folder, letters' case ignored; FindFile reads the
    // shipped one where the working folder has none.
    std::filesystem::path Base() const;
    std::string FindFile(const std::string& relative) const;
    std::filesystem::path PathOf(const std::string& relative) const;

    // Font.txt: its family, or "Arial"; saving writes it whole.
    std::string LayoutFont() const;
    bool SaveLayoutFont(const std::string& family);

    const report::GeneratedPageDrawer& Drawer() const { return drawer_; }

    // Direct printing; false (and the message shown) when the printer cannot
    // take the paper of a page (nothing is sent) or failed.
    bool Print(const report::Layout& layout);
    bool Print(const report::CompositeJob& job);
    // False, with the message shown, when the printer cannot take one of
    // `papers`; asked before anything of a run is sent.
    bool PrinterTakes(const std::vector<report::Paper>& papers);

    // The production of a print settings run: every step of the settings'
    // plan prepared from the declaration of the settings' kind and printed on
    // the printer as it is set (printer, copies), or collected into `pdf`.
    // Nothing prints unless the printer takes the paper of every page. False
    // when the run stopped (the reason shown); `pageSet` gets the pages of
    // the last double-sided job.
    bool RunDeclarationPrint(const PrnSettings& settings, const E1Record& e1, const E2Record& e2,
                             report::PdfExport* pdf, std::vector<int>* pageSet = nullptr);
    // The statement page on the printer as it is set, without asking.
    bool PrintStatementPage(const StatementPrintInput& input);

private:
    // Built and filled; none (the reason shown) when the page lacks a label.
    std::optional<report::Layout> StatementLayout(const StatementPrintInput& input);

    AppContext& context_;
    QPrinter& printer_;
    report::GeneratedPageDrawer drawer_;
};

// The PDF file is open elsewhere: it exists and cannot be had for reading
// and writing without sharing (here: read-only or held by a lock).
bool PdfFileLocked(const std::filesystem::path& file);

// "Το αρχείο PDF ... δεν δημιουργήθηκε" with the file and the reason.
std::string PdfWriteFailedMessage(const std::string& file, const std::string& reason);
// The PDF is written but no program showed it: where it is.
std::string PdfNotShownMessage(const std::string& file);
// The statement page lacks a label its fill writes: nothing is printed.
std::string StatementLabelMissingMessage(const std::string& label);
inline constexpr char kPrinterFailedMessage[] = "Η εκτύπωση δεν ήταν δυνατή: ο εκτυπωτής δεν δέχτηκε την εργασία.";

}  // namespace kestrana
