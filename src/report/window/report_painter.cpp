#include "report/window/report_painter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "records/errors.h"

namespace kestrana::report {

namespace {

constexpr double kDesignDpi = 96;
constexpr double kTextScale = 10;  // texts are set at ten times their size for fractional pixels
constexpr int kPdfDpi = 600;

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QPageLayout PageLayoutOf(Paper paper) {
    const QPageSize size(paper == Paper::A3Landscape ? QPageSize::A3 : QPageSize::A4);
    return QPageLayout(size, IsLandscape(paper) ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void PaintPicture(QPainter& p, const Picture& picture, const GeneratedPageDrawer& drawer) {
    const QRectF target(picture.rect.x, picture.rect.y, picture.rect.w, picture.rect.h);
    const bool present = !picture.file.empty() && QFileInfo::exists(Q(picture.file));
    // The build's own picture (or none, for a picture that is part of the
    // layout) is drawn as vectors: sharp at any resolution, small in a PDF.
    const bool ours = present ? IsGeneratedPictureFile(picture.file) : picture.builtIn;
    if (picture.generated.form != GeneratedPage::None && drawer && ours && drawer(p, target, picture)) return;
    if (!present) return;
    QImage image(Q(picture.file));
    if (image.isNull()) return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image);
    p.restore();
}

void PaintLabel(QPainter& p, const Label& l) {
    if (!l.visible || !l.enabled || l.text.empty()) return;
    const QString text = Q(l.text);
    QFont font(Q(l.family));
    font.setBold(l.bold);
    font.setItalic(l.italic);
    font.setStyleStrategy(QFont::PreferOutline);
    int pixels = std::max(1, int(l.pixels * kTextScale + 0.5));
    font.setPixelSize(pixels);
    const QRectF box(0, 0, l.rect.w * kTextScale, l.rect.h * kTextScale);
    // A text wider than its box is set smaller, down to six tenths of its size,
    // so it stays on its form box rather than running into the next one.
    QFontMetricsF fm(font);
    const int smallest = std::max(1, pixels * 6 / 10);
    while (fm.horizontalAdvance(text) > box.width() && pixels > smallest) {
        pixels = std::max(smallest, pixels * 95 / 100);
        font.setPixelSize(pixels);
        fm = QFontMetricsF(font);
    }
    int align = Qt::AlignVCenter | Qt::TextSingleLine;
    switch (l.align) {
        case Align::Left: align |= Qt::AlignLeft; break;
        case Align::Right: align |= Qt::AlignRight; break;
        case Align::Centre: align |= Qt::AlignHCenter; break;
    }
    p.save();
    p.translate(l.rect.x, l.rect.y);
    p.scale(1 / kTextScale, 1 / kTextScale);
    p.setFont(font);
    p.setPen(QColor::fromRgb(l.colour));
    p.drawText(box, align, text);
    p.restore();
}

}  // namespace

bool IsGeneratedPictureFile(const std::string& path) {
    QFile f(Q(path));
    const qint64 n = sizeof kGeneratedPictureMark - 1;
    if (!f.open(QIODevice::ReadOnly) || f.size() < n) return false;
    if (!f.seek(f.size() - n)) return false;
    return f.read(n) == QByteArray(kGeneratedPictureMark, n);
}

void PaintLayout(QPainter& p, double dpi, const Layout& layout, const GeneratedPageDrawer& drawer) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(dpi / kDesignDpi, dpi / kDesignDpi);
    const Placement place = PlaceBand(layout);
    p.translate(place.dx, place.dy);
    p.scale(place.scale, place.scale);
    for (const Picture& picture : layout.pictures) PaintPicture(p, picture, drawer);
    for (const Label& label : layout.labels) PaintLabel(p, label);
    p.restore();
}

// ---- PDF ----

PdfExport::PdfExport(std::string path, GeneratedPageDrawer drawer, const FileWriter& fileWriter)
    : path_(std::move(path)), drawer_(std::move(drawer)), fileWriter_(fileWriter) {}

PdfExport::~PdfExport() {
    if (painter_ && painter_->isActive()) painter_->end();
}

bool PdfExport::Begin(const Layout& first) {
    buffer_ = std::make_unique<QBuffer>();
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    writer_->setResolution(kPdfDpi);
    writer_->setCreator(QStringLiteral("ΚΕΣΤΡΑΝΑ"));
    writer_->setTitle(Q(first.title));
    writer_->setPageLayout(PageLayoutOf(first.paper));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        error_ = "Cannot write " + path_;
        return false;
    }
    return true;
}

bool PdfExport::Add(const Layout& layout) {
    if (!error_.empty()) return false;
    if (!painter_) {
        if (!Begin(layout)) return false;
    } else {
        writer_->setPageLayout(PageLayoutOf(layout.paper));
        if (!writer_->newPage()) {
            error_ = "Cannot write " + path_;
            return false;
        }
    }
    PaintLayout(*painter_, kPdfDpi, layout, drawer_);
    ++pages_;
    return true;
}

bool PdfExport::Add(const CompositeJob& job) {
    for (const Layout* l : job.layouts)
        if (!Add(*l)) return false;
    return true;
}

bool PdfExport::Finish() {
    if (!error_.empty()) return false;
    if (!painter_) {
        error_ = "No pages for " + path_;
        return false;
    }
    painter_->end();
    painter_.reset();
    writer_.reset();
    const QByteArray& bytes = buffer_->data();
    try {
        fileWriter_.Replace(path_, {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())});
    } catch (const IoError& e) {
        error_ = e.Reason();
    }
    buffer_.reset();
    return error_.empty();
}

// ---- printer ----

namespace {

QPageSize SizeOf(Paper paper) { return QPageSize(paper == Paper::A3Landscape ? QPageSize::A3 : QPageSize::A4); }

QPageLayout::Orientation OrientationOf(Paper paper) {
    return IsLandscape(paper) ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Qt's CUPS engine hands these name/value pairs to the job; its own print
// dialog keeps the user's choices there.
const QPrintEngine::PrintEnginePropertyKey kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// For a landscape page Qt's CUPS engine sends "landscape" with no value,
// which CUPS reads as "nolandscape": the page goes out as portrait, turned to
// fit, and a double-sided job turns its backs over the wrong edge. The job
// states its orientation itself (the later option wins), portrait too, so a
// queue's own default cannot turn it either.
void AskOrientation(QPrinter& printer, bool landscape) {
    QPrintEngine* engine = printer.printEngine();
    if (!engine || printer.outputFormat() != QPrinter::NativeFormat) return;
    const QStringList old = engine->property(kCupsOptions).toStringList();
    QStringList options;
    for (qsizetype i = 0; i + 1 < old.size(); i += 2)
        if (old[i] != QLatin1String("landscape") && old[i] != QLatin1String("orientation-requested"))
            options << old[i] << old[i + 1];
    options << QStringLiteral("landscape") << (landscape ? QStringLiteral("true") : QStringLiteral("false"));
    engine->setProperty(kCupsOptions, options);
}

PrintResult PrintPages(QPrinter& printer, const std::vector<const Layout*>& layouts,
                       const GeneratedPageDrawer& drawer) {
    if (layouts.empty()) return PrintResult::Printed;
    // Every paper of the job is tried before the first page goes out.
    std::vector<Paper> papers;
    for (const Layout* l : layouts) papers.push_back(l->paper);
    if (PaperRefused(printer, papers) || !SetPrinterPaper(printer, papers.front())) return PrintResult::PaperRefused;
    QPainter p;
    if (!p.begin(&printer)) return PrintResult::Failed;
    const double dpi = printer.resolution();
    for (size_t i = 0; i < layouts.size(); ++i) {
        if (i > 0) {
            const bool samePaper = layouts[i]->paper == layouts[i - 1]->paper;
            if ((!samePaper && !SetPrinterPaper(printer, layouts[i]->paper)) || !printer.newPage()) {
                p.end();
                return PrintResult::Failed;
            }
        }
        PaintLayout(p, dpi, *layouts[i], drawer);
    }
    return p.end() ? PrintResult::Printed : PrintResult::Failed;
}

}  // namespace

bool PrinterHasPaper(const QPrinter& printer, Paper paper) {
    if (printer.outputFormat() != QPrinter::NativeFormat) return true;
    const QList<QPageSize> sizes = QPrinterInfo(printer).supportedPageSizes();
    if (sizes.isEmpty()) return true;
    const QPageSize wanted = SizeOf(paper);
    return std::any_of(sizes.begin(), sizes.end(),
                       [&](const QPageSize& s) { return s.id() == wanted.id() || s.isEquivalentTo(wanted); });
}

bool SetPrinterPaper(QPrinter& printer, Paper paper) {
    const QPageSize size = SizeOf(paper);
    const QPageLayout::Orientation orientation = OrientationOf(paper);
    printer.setFullPage(true);
    // Size and orientation one at a time: a whole page layout without margins
    // is refused by a printer that cannot print to the edge, and the printer
    // would go on with the paper and orientation of the job before.
    const bool set = printer.setPageSize(size) && printer.setPageOrientation(orientation);
    AskOrientation(printer, IsLandscape(paper));
    const QPageLayout now = printer.pageLayout();
    return set && now.pageSize().id() == size.id() && now.orientation() == orientation;
}

std::optional<Paper> PaperRefused(QPrinter& printer, const std::vector<Paper>& papers) {
    for (const Paper paper : papers)
        if (!PrinterHasPaper(printer, paper) || !SetPrinterPaper(printer, paper)) return paper;
    return std::nullopt;
}

PrintResult PrintLayout(QPrinter& printer, const Layout& layout, const GeneratedPageDrawer& drawer) {
    if (!layout.printer.empty()) printer.setPrinterName(Q(layout.printer));
    printer.setCopyCount(std::max(1, layout.copies));
    printer.setDocName(Q(layout.title));
    printer.setDuplex(QPrinter::DuplexNone);
    return PrintPages(printer, {&layout}, drawer);
}

PrintResult PrintJob(QPrinter& printer, const CompositeJob& job, const GeneratedPageDrawer& drawer) {
    if (job.layouts.empty()) return PrintResult::Printed;  // a job with no reports produces nothing
    if (!job.printer.empty()) printer.setPrinterName(Q(job.printer));
    printer.setCopyCount(std::max(1, job.copies));
    printer.setDocName(Q(job.title));
    printer.setDuplex(!job.duplex                         ? QPrinter::DuplexNone
                      : job.binding == Binding::ShortEdge ? QPrinter::DuplexShortSide
                                                          : QPrinter::DuplexLongSide);
    return PrintPages(printer, job.layouts, drawer);
}

}  // namespace kestrana::report
