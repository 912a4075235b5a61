#pragma once
// The report engine's one painter: draws layouts on a printer or into a PDF
// file. Positions are dots at 96 dpi on the paper; whatever the device's
// resolution, the painter maps them, so a layout looks the same on paper and
// in the PDF.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/file_writer.h"
#include "report/report_layout.h"

class QPainter;
class QPrinter;
class QRectF;
class QBuffer;
class QPdfWriter;

namespace kestrana::report {

// Draws a page picture as vectors when `picture` names a page the program
// generates and the file is the generated one (or absent while the picture
// is part of the layout). False: the painter draws the file's pixels.
using GeneratedPageDrawer = std::function<bool(QPainter& painter, const QRectF& target, const Picture& picture)>;

// True when the file ends with kGeneratedPictureMark.
bool IsGeneratedPictureFile(const std::string& path);

// One page of `layout` with the painter's device page already started; the
// painter is in device units (its resolution is `dpi`).
void PaintLayout(QPainter& painter, double dpi, const Layout& layout, const GeneratedPageDrawer& drawer);

// Collects every page of one run into one PDF file, put in place by
// Finish() through `fileWriter` (the program's writes a temporary in the
// target's folder and renames it over the target), so a failed or abandoned
// export leaves no half-written file under the final name (and an older file
// as it was). `fileWriter` must outlive the export.
class PdfExport {
public:
    explicit PdfExport(std::string path, GeneratedPageDrawer drawer = {},
                       const FileWriter& fileWriter = AtomicWriter());
    ~PdfExport();  // abandons what Finish() did not commit
    PdfExport(const PdfExport&) = delete;
    PdfExport& operator=(const PdfExport&) = delete;

    // False (with Error()) when the page cannot be started.
    bool Add(const Layout& layout);
    bool Add(const CompositeJob& job);
    int Pages() const { return pages_; }
    // Ends the document and puts it in place; false with Error() (the reason
    // the file could not be written) otherwise.
    bool Finish();
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }

private:
    bool Begin(const Layout& first);

    std::string path_;
    GeneratedPageDrawer drawer_;
    const FileWriter& fileWriter_;
    // The document is made in memory and put in place by the one atomic write
    // of the program: a run cut short leaves the old PDF or the whole new one,
    // and no temporary under a name that holds "E1"/"E2".
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
    std::string error_;
};

// Whether `printer` has the paper of `paper` (A4, A3) among its sizes. A
// printer that lists none (a PDF file, a queue without a driver) is taken at
// its word.
bool PrinterHasPaper(const QPrinter& printer, Paper paper);
// Sets the paper, its orientation and the whole sheet as the page, and asks
// the print system for that orientation with the job; true when the printer
// holds exactly that paper and orientation afterwards.
bool SetPrinterPaper(QPrinter& printer, Paper paper);

// The first of `papers` that `printer` does not have or will not take;
// none when it takes them all. Leaves the printer set to the last one tried.
std::optional<Paper> PaperRefused(QPrinter& printer, const std::vector<Paper>& papers);

enum class PrintResult {
    Printed,
    PaperRefused,  // the printer would not take a page's paper or orientation: nothing was sent
    Failed,        // the printer could not start or finish the job
};

// Prints directly (no preview) on `printer`: its printer name, copies, job
// title, orientation and paper come from the layout.
PrintResult PrintLayout(QPrinter& printer, const Layout& layout, const GeneratedPageDrawer& drawer);
// One job of several layouts with duplex, binding edge and orientation.
PrintResult PrintJob(QPrinter& printer, const CompositeJob& job, const GeneratedPageDrawer& drawer);

}  // namespace kestrana::report
