#pragma once
// The program's printing: the print settings window for a declaration, the
// cars attachment and the statement page, through the report engine's
// painter, on the printer the main window's print dialog holds or into PDF
// files of the working folder. It prints what it is handed.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/print_service.h"
#include "report/report_layout.h"
#include "report/window/report_painter.h"

class QPrinter;
class QWidget;

namespace kestrana {

struct AppContext;

class QtPrintService : public PrintService {
public:
    // `printSetup` is the main window's: it keeps the printer and the copies
    // of every run. Files live in the store's base folder.
    QtPrintService(AppContext& context, QPrinter& printSetup);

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

    // Direct printing; false (and the message shown) when the printer failed.
    bool Print(const report::Layout& layout);
    bool Print(const report::CompositeJob& job);

private:
    AppContext& context_;
    QPrinter& printer_;
    report::GeneratedPageDrawer drawer_;
};

// The PDF file is open elsewhere: it exists and cannot be had for reading
// and writing without sharing (here: read-only or held by a lock).
bool PdfFileLocked(const std::filesystem::path& file);

// "Το αρχείο PDF ... δεν δημιουργήθηκε" with the file and the reason.
std::string PdfWriteFailedMessage(const std::string& file, const std::string& reason);
inline constexpr char kPrinterFailedMessage[] = "Η εκτύπωση δεν ήταν δυνατή: ο εκτυπωτής δεν δέχτηκε την εργασία.";

}  // namespace kestrana
