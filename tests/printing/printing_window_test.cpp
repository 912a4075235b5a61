// The print settings window, the statement print and the cars attachment
// driven offscreen: PDF files written whole and opened, the printer reached
// through the print dialog, the messages of the bad cases; kestrana-calc's
// pdf and statement verbs. PDFs are read back with pdftotext.
#include <sys/file.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <cstring>

#include "controls/edit_real.h"
#include "e1/model/form_model.h"
#include "e2/window/tfi_e2.h"
#include "editions/edition.h"
#include "formpages/window/print_page_drawer.h"
#include "platform/file_ops.h"
#include "printing/e1_print.h"
#include "printing/e2_print.h"
#include "printing/layout_font.h"
#include "printing/print_settings.h"
#include "printing/statement_print.h"
#include "printing/window/qt_print_service.h"
#include "printing/window/tfi_prn_params.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/record_files.h"
#include "statement/statement_print_input.h"
#include "support/qt_app.h"
#include "support/test_context.h"
#include "support/tool_test.h"
#include "support/write_faults.h"

namespace kestrana {
namespace {

namespace fs = std::filesystem;

// Every test shares one QApplication created under this name, and SetUp calls this before it
// builds any widget.
void App() { test::SharedApp("test_printing_window"); }

std::string Shell(const std::string& cmd) { return ShellOutput(cmd); }
// pdftotext -layout keeps each page's lines in reading order, so the position of found text in the
// output shows which page came first.
std::string PdfText(const fs::path& pdf) { return Shell("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null"); }
// Reads the number just after the six-character "Pages:" label of pdfinfo. It returns 0 when
// pdfinfo prints no such line, for example when the file is missing.
int PdfPages(const fs::path& pdf) {
    const std::string info = Shell("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// Where pdftotext -bbox finds `word` on the first page it is on, in points.
struct WordBox {
    // -1 in every field means the word was not found; callers test xMin >= 0 before using the box.
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
};
// Finds the first word element whose text is exactly `word` and walks back to that element's
// opening tag. Each coordinate is then read between that tag and the text. An attribute found only
// after the text belongs to a later word, so it yields -1.
WordBox FindWord(const fs::path& pdf, const std::string& word) {
    const std::string html = Shell("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
    const size_t at = html.find(">" + word + "</word>");
    WordBox box;
    if (at == std::string::npos) return box;
    const size_t start = html.rfind("<word", at);
    auto attr = [&](const char* name) {
        const size_t p = html.find(std::string(name) + "=\"", start);
        return p == std::string::npos || p > at ? -1.0 : std::atof(html.c_str() + p + std::strlen(name) + 2);
    };
    box = {attr("xMin"), attr("yMin"), attr("xMax"), attr("yMax")};
    return box;
}

// KESTRANA_BIN_DIR wins when set. Otherwise the path is the folder two levels above the running
// test binary, found through /proc/self/exe, with bin appended.
fs::path BinDir() {
    const char* bin = std::getenv("KESTRANA_BIN_DIR");
    return bin ? fs::path(bin) : fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

// Fixture that gives each test a folder holding the page pictures, a test context, a PDF printer
// and the print service that joins them.
class PrintingWindow : public ToolTest {
protected:
    PrintingWindow() : ToolTest("kestrana_print_") {}
    // The shipped page pictures are copied into the test folder's WParams, so pages print with
    // their backgrounds unless a test removes them. The printer writes to printer.pdf, so that
    // file existing shows something reached the printer. The context and printer must exist before
    // the service, which takes both, and the service is then registered as the context's printing
    // service.
    void SetUp() override {
        ToolTest::SetUp();
        App();
        fs::create_directories(dir_ / "WParams");
        for (const char* picture : {"E1P1Color19.jpg", "E1P2Color19.jpg", "E1P3Color19.jpg", "E1P4Color19.jpg",
                                    "E2P1Color19.jpg", "E2P2Color19.jpg"})
            fs::copy_file(BinDir() / "WParams" / picture, dir_ / "WParams" / picture);
        ctx = std::make_unique<TestContext>(Edition2019(), dir_.string());
        printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString((dir_ / "printer.pdf").string()));
        service = std::make_unique<QtPrintService>(ctx->context, *printer, PrintPageDrawer());
        ctx->context.printing = service.get();
        // A tax number, a name and two code amounts, which the PDF tests look for in the extracted
        // text.
        E1Record& r = e1;
        r.SetText("edAFM", "123456783");
        r.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
        r.SetCode(0, 301, 1234.5);
        r.SetCode(1, 211, 98.6);
    }

    // Runs the print settings window over `e1`; `drive` clicks in it.
    void Settings(const std::function<void(TfiPrnParams&)>& drive) {
        // The queued handler runs when the settings window opens: drive clicks in it and reject
        // closes it. Any PDF or print run therefore happens inside drive, before PrintDeclaration
        // returns.
        ctx->dialogs.ExpectModal([&](QDialog& d) {
            drive(dynamic_cast<TfiPrnParams&>(d));
            d.reject();
        });
        service->PrintDeclaration(e1, nullptr);
    }
    // Looks a button up by object name and clicks it; names must match the window's buttons
    // exactly.
    static void Click(QDialog& d, const char* name) { d.findChild<QAbstractButton*>(name)->click(); }

    std::unique_ptr<TestContext> ctx;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QtPrintService> service;
    E1Record e1;  // the declaration printed
};

// Pages 3 and 1 are ticked and exported. The PDF must hold two pages with page 1 first, be opened
// once, never reach the printer and stay under 1.5 MB.
TEST_F(PrintingWindow, PdfExportHoldsTheTickedPagesInOrderAndIsOpened) {
    Settings([](TfiPrnParams& w) {
        EXPECT_EQ(w.windowTitle(), QString("Παράμετροι Εκτύπωσης Δηλώσεων"));
        Click(w, "cbPage3");
        Click(w, "cbPage1");
        Click(w, "ShowPdf");
        EXPECT_FALSE(w.PdfMode()) << "cleared at the end of the run";
    });
    const fs::path pdf = dir_ / "KestraE1.Pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(ctx->dialogs.TextsOf(DialogKind::OpenDocument), std::vector<std::string>{pdf.string()});
    EXPECT_TRUE(ctx->dialogs.TextsOf(DialogKind::Message).empty());
    EXPECT_EQ(PdfPages(pdf), 2);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("123456783"), std::string::npos);
    EXPECT_NE(text.find("ΠΑΠΑΔΟΠΟΥΛΟΣ"), std::string::npos) << "Greek text is searchable";
    // 1234.5 as a code amount appears with a dot for thousands.
    EXPECT_NE(text.find("1.234"), std::string::npos);
    const size_t first = text.find("Σελίδα 1 από 4"), third = text.find("Σελίδα 3 από 4");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(third, std::string::npos);
    EXPECT_LT(first, third);
    EXPECT_FALSE(fs::exists(dir_ / "printer.pdf")) << "a PDF run never reaches the printer";
    EXPECT_LT(fs::file_size(pdf), 1500u * 1024);

    // The tax number stands inside its form box, as page 1 printed alone places it.
    report::Layout page1 = BuildE1Layout(E1Sheet::Page1, Edition2019());
    page1.margins.top = page1.margins.bottom = 10;
    const report::Placement at = report::PlaceBand(page1);
    const FormRect box = E1FormModel(Edition2019()).Find("edAFM")->rect;
    const double pt = 72.0 / 96;
    const WordBox word = FindWord(pdf, "123456783");
    ASSERT_GE(word.xMin, 0);
    EXPECT_GE(word.xMin, (at.dx + box.x * at.scale) * pt - 0.5);
    EXPECT_LE(word.xMax, (at.dx + box.Right() * at.scale) * pt + 0.5);
    EXPECT_GE(word.yMin, (at.dy + box.y * at.scale) * pt - 1);
    EXPECT_LE(word.yMax, (at.dy + box.Bottom() * at.scale) * pt + 1);
    // No viewer: a message says where the file is.
    ctx->dialogs.openDocumentResult = false;
    Settings([](TfiPrnParams& w) {
        Click(w, "cbPage1");
        Click(w, "ShowPdf");
    });
    EXPECT_EQ(ctx->dialogs.TextsOf(DialogKind::Message),
              std::vector<std::string>{PdfNotShownMessage(fs::absolute(pdf).string())});
}

// The E2 window's "Εκτύπωση" reaches the E2 print settings with the window's
// declaration: its PDF holds the typed values.
TEST_F(PrintingWindow, E2WindowPrintsItsDeclaration) {
    // The record fills the window's fields, and Print then opens the print settings for the
    // window's own declaration rather than `e1`.
    TfiE2 window(ctx->context);
    E2Record r;
    r.SetText("edAFM", "123456783");
    r.SetText("edBigName", "ΓΕΩΡΓΙΟΥ");
    r.SetText("edTopos1", "Ερμού 10");
    r.SetText("edDate11", "01/01/18");
    r.SetText("edDate21", "31/12/18");
    r.SetReal("edEnoikio1", 500);
    r.SetText("edSinid1", "50");
    r.SetText("edEidosMist1", "10");
    window.FillE2WindowFromRecord(r);
    ctx->dialogs.ExpectModal([&](QDialog& d) {
        auto& w = dynamic_cast<TfiPrnParams&>(d);
        // Kind E2 here is why ShowPdf writes KestraE2.Pdf and not the E1 file.
        EXPECT_EQ(w.Settings().kind, PrintKind::E2);
        Click(w, "cbPage1");
        Click(w, "ShowPdf");
        d.reject();
    });
    window.Print();
    const fs::path pdf = dir_ / "KestraE2.Pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("123456783"), std::string::npos);
    EXPECT_NE(text.find("ΓΕΩΡΓΙΟΥ"), std::string::npos);
    EXPECT_NE(text.find("Ερμού 10"), std::string::npos);
    EXPECT_NE(text.find("3.000,00"), std::string::npos) << "the row's yearly amount, worked out by the window";
}

// Typed as the user types: into the box, then (unless `stay`) out of it.
void TypeInto(TEditReal* box, const QString& keys, bool stay = false) {
    // Focus-in first, so the box behaves as if entered by Tab, and clear so the keys replace the
    // old text. The focus-out afterwards is what triggers the range check on leaving the box.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    box->clear();
    QTest::keyClicks(box, keys);
    if (stay) return;
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

TEST_F(PrintingWindow, E2MarginBoxesTakeMillimetresFrom0To5) {
    E2Record e2;
    e2.SetText("edAFM", "123456783");
    e2.SetText("edTopos1", "ΑΘΗΝΑ");
    const fs::path pdf = dir_ / "KestraE2.Pdf";
    // The range message is expected twice in all: once on leaving the top box with 7, and once
    // when the run refuses 5,01.
    const std::vector<std::string> refused{kMarginIncreaseRangeMessage};
    ctx->dialogs.ExpectModal([&](QDialog& d) {
        auto* top = d.findChild<TEditReal*>("edMoreMargin");
        auto* left = d.findChild<TEditReal*>("edMoreMarginLeft");
        Click(d, "cbPage1");
        Click(d, "ShowPdf");
        // The first export, with no extra margin, gives the reference position of the town text.
        const WordBox plain = FindWord(pdf, "ΑΘΗΝΑ");
        // Refused where it is typed: the box goes back to what it held.
        TypeInto(top, "7");
        EXPECT_EQ(ctx->dialogs.TextsOf(DialogKind::Message), refused);
        EXPECT_EQ(top->text(), "0,00");
        // Page 1 keeps its margins in tenths of a millimetre; the boxes still count millimetres.
        TypeInto(top, "2");
        // Decimal comma: this is one and a half millimetres.
        TypeInto(left, "1,5");
        Click(d, "ShowPdf");
        const WordBox moved = FindWord(pdf, "ΑΘΗΝΑ");
        // Printed alone the page shrinks to fit between its margins: the band's
        // edge moves by the margin and a box inside it as the placement says.
        report::Layout page1 = BuildE2Layout(1, Edition2019());
        // Rebuilds the expected shift independently. All margins are set to 5 mm, as when printed
        // alone, and then the same 2 mm and 1.5 mm are added. FromMillimetres converts into page
        // 1's own unit, so the boxes' millimetres are not taken as tenths.
        const double edge = report::FromMillimetres(5, page1.unit);
        page1.margins = report::Margins{edge, edge, edge, edge};
        const report::Placement before = report::PlaceBand(page1);
        page1.margins.top += report::FromMillimetres(2, page1.unit);
        page1.margins.left += report::FromMillimetres(1.5, page1.unit);
        const report::Placement after = report::PlaceBand(page1);
        const report::Rect town = page1.Find("edTopos1")->rect;
        const double pt = 72.0 / 96;
        // The field moves by the change in offset plus its own position times the change in scale.
        // Comparing both placements of the same point covers the shrink as well as the shift.
        const double dy = (after.dy + town.y * after.scale) - (before.dy + town.y * before.scale);
        const double dx = (after.dx + town.x * after.scale) - (before.dx + town.x * before.scale);
        // The 1.5 mm threshold is about 4.25 points; 2 read as tenths would move the text only
        // about 0.57 points.
        EXPECT_GT(dy * pt, 1.5 * 72 / 25.4) << "millimetres, not tenths";
        EXPECT_NEAR(moved.yMin - plain.yMin, dy * pt, 0.3);
        EXPECT_NEAR(moved.xMin - plain.xMin, dx * pt, 0.3);
        // Typed and not left, as when Enter presses "Εκτύπωση": the run refuses it.
        fs::remove(pdf);
        // stay keeps focus in the box, so the check on leaving never runs and the run's own check
        // must catch 5,01.
        TypeInto(left, "5,01", true);
        Click(d, "ShowPdf");
        EXPECT_FALSE(fs::exists(pdf));
        d.reject();
    });
    service->PrintDeclaration(e2, nullptr);
    EXPECT_EQ(ctx->dialogs.TextsOf(DialogKind::Message), (std::vector<std::string>(2, kMarginIncreaseRangeMessage)));
}

// Exporting with nothing ticked gives the no-pages message. With duplex on and a box ticked, it
// gives the no-duplex message. Neither writes a PDF.
TEST_F(PrintingWindow, PdfRunMessages) {
    Settings([](TfiPrnParams& w) {
        Click(w, "ShowPdf");
        Click(w, "cbDuplex");
        Click(w, "cbPage1");
        Click(w, "ShowPdf");
    });
    EXPECT_EQ(ctx->dialogs.TextsOf(DialogKind::Message),
              (std::vector<std::string>{kNoPdfPagesMessage, kPdfNoDuplexMessage}));
    EXPECT_FALSE(fs::exists(dir_ / "KestraE1.Pdf"));
}

// An exclusive flock on the old PDF is held through the whole window run. The export reports the
// lock and leaves "old" in place, and printing afterwards still sends the one ticked page to the
// printer.
TEST_F(PrintingWindow, LockedPdfIsLeftAndThePrintGoesToThePrinter) {
    const fs::path pdf = dir_ / "KestraE1.Pdf";
    { std::ofstream(pdf) << "old"; }
    const int fd = ::open(pdf.c_str(), O_RDWR);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    Settings([&](TfiPrnParams& w) {
        Click(w, "cbPage2");
        Click(w, "ShowPdf");
        // Queued before btPrint so that the print dialog the button opens is accepted.
        ctx->dialogs.ExpectModal(QDialog::Accepted);  // the print dialog
        Click(w, "btPrint");
    });
    ::close(fd);
    EXPECT_EQ(ctx->dialogs.TextsOf(DialogKind::Message), std::vector<std::string>{kPdfLockedMessage});
    EXPECT_EQ(ReadWholeFile(pdf).value_or(""), "old");
    ASSERT_TRUE(fs::exists(dir_ / "printer.pdf"));
    EXPECT_EQ(PdfPages(dir_ / "printer.pdf"), 1);
    EXPECT_TRUE(ctx->dialogs.TextsOf(DialogKind::OpenDocument).empty());
}

// Rejecting the print dialog prints nothing. For the cars attachment the dialog comes first, and
// the cars callback runs only once it is accepted, so a cancelled dialog leaves stored false.
TEST_F(PrintingWindow, CancelledPrintDialogPrintsNothing) {
    Settings([&](TfiPrnParams& w) {
        Click(w, "cbPage1");
        ctx->dialogs.ExpectModal(QDialog::Rejected);
        Click(w, "btPrint");
    });
    EXPECT_FALSE(fs::exists(dir_ / "printer.pdf"));
    // The cars attachment asks first and leaves the window's fields alone.
    ctx->dialogs.ExpectModal(QDialog::Rejected);
    bool stored = false;
    // Flags that it was called and returns the declaration whose cars are printed.
    auto cars = [&]() -> std::optional<E1Record> {
        stored = true;
        return e1;
    };
    service->PrintCars(nullptr, cars);
    EXPECT_FALSE(stored);
    EXPECT_FALSE(fs::exists(dir_ / "printer.pdf"));
    ctx->dialogs.ExpectModal(QDialog::Accepted);
    service->PrintCars(nullptr, cars);
    EXPECT_TRUE(stored);
    EXPECT_NE(PdfText(dir_ / "printer.pdf").find("ΣΥΝΗΜΜΕΝΗ ΚΑΤΑΣΤΑΣΗ ΑΥΤΟΚΙΝΗΤΩΝ"), std::string::npos);
}

// With duplex on, cbPage2 is the box carrying pages 3 and 4. PageSet reports them after the print,
// and the printer's output holds page 3 before page 4 under the job name shown.
TEST_F(PrintingWindow, DuplexJobsGoToThePrinterInPageOrder) {
    Settings([&](TfiPrnParams& w) {
        Click(w, "cbDuplex");
        Click(w, "cbPage2");  // "3η και 4η Σελίδα του Εντύπου"
        EXPECT_EQ(w.findChild<QCheckBox*>("cbPage2")->text(), QString("3η και 4η Σελίδα του Εντύπου"));
        ctx->dialogs.ExpectModal(QDialog::Accepted);
        Click(w, "btPrint");
        EXPECT_EQ(w.PageSet(), (std::vector<int>{3, 4}));
    });
    EXPECT_EQ(printer->docName(), QString("Εκτύπωση Εντύπων"));
    EXPECT_EQ(PdfPages(dir_ / "printer.pdf"), 2);
    const std::string text = PdfText(dir_ / "printer.pdf");
    EXPECT_LT(text.find("Σελίδα 3 από 4"), text.find("Σελίδα 4 από 4"));
}

// With WParams removed, each ticked E1 A4 page brings one missing-picture message and still
// prints.
TEST_F(PrintingWindow, MissingPicturesAndUnwritablePdf) {
    fs::remove_all(dir_ / "WParams");
    Settings([](TfiPrnParams& w) {
        Click(w, "cbPage1");
        Click(w, "cbPage2");
        Click(w, "ShowPdf");
    });
    EXPECT_EQ(ctx->dialogs.TextsOf(DialogKind::Message),
              (std::vector<std::string>{kMissingPagePictureMessage, kMissingPagePictureMessage}));
    EXPECT_EQ(PdfPages(dir_ / "KestraE1.Pdf"), 2) << "the pages print without their pictures";

    // A folder that is not there: a clear message, no file, nothing opened.
    TestContext missing(Edition2019(), (dir_ / "gone").string());
    QtPrintService elsewhere(missing.context, *printer, PrintPageDrawer());
    missing.dialogs.ExpectModal([](QDialog& d) {
        Click(d, "cbPage1");
        Click(d, "ShowPdf");
        d.reject();
    });
    elsewhere.PrintDeclaration(e1, nullptr);
    ASSERT_EQ(missing.dialogs.TextsOf(DialogKind::Error).size(), 1u);
    EXPECT_NE(missing.dialogs.TextsOf(DialogKind::Error)[0].find("KestraE1.Pdf"), std::string::npos);
    EXPECT_TRUE(missing.dialogs.TextsOf(DialogKind::OpenDocument).empty());
    EXPECT_FALSE(fs::exists(dir_ / "gone"));
}

// Installed: the working folder is the user's, the pictures are the shipped
// ones until the user puts a scan of their own in WParams, and the font
// chosen is kept in the user's folder.
TEST_F(PrintingWindow, InstalledUseReadsShippedPicturesAndKeepsChoicesInTheUsersFolder) {
    // The pictures move under share and shippedDir points there, so the working folder has no
    // WParams. The export then finds the shipped copies, and no missing-picture message appears.
    fs::create_directories(dir_ / "share");
    fs::rename(dir_ / "WParams", dir_ / "share" / "WParams");
    ctx->context.shippedDir = (dir_ / "share").string();
    Settings([](TfiPrnParams& w) {
        Click(w, "cbPage1");
        Click(w, "ShowPdf");
    });
    EXPECT_TRUE(ctx->dialogs.TextsOf(DialogKind::Message).empty());  // no missing picture
    EXPECT_EQ(PdfPages(dir_ / "KestraE1.Pdf"), 1);
    EXPECT_EQ(service->FindFile("WParams/E1P1Color19.jpg"), (dir_ / "share/WParams/E1P1Color19.jpg").string());

    fs::create_directories(dir_ / "wparams");
    // A different picture is copied under page 1's name, so the returned path shows which copy
    // wins. The lookup spells WParams yet finds the user's wparams, and it prefers that copy over
    // the shipped one.
    fs::copy_file(dir_ / "share/WParams/E1P2Color19.jpg", dir_ / "wparams/E1P1Color19.jpg");
    EXPECT_EQ(service->FindFile("WParams/E1P1Color19.jpg"), (dir_ / "wparams/E1P1Color19.jpg").string());

    // The font goes into the user's wparams folder with a CRLF ending and is read back by
    // LayoutFont; nothing is written under share.
    ASSERT_TRUE(service->SaveLayoutFont("Liberation Serif"));
    EXPECT_EQ(ReadWholeFile(dir_ / "wparams" / "Font.txt").value_or(""), "Liberation Serif\r\n");
    EXPECT_EQ(service->LayoutFont(), "Liberation Serif");
    EXPECT_FALSE(fs::exists(dir_ / "share/WParams/Font.txt"));
}

// Releasing the mouse on Label9 opens the font dialog. The queued handler picks a family and
// accepts, and lbFont shows it. After the window closes, the choice is in WParams/Font.txt.
TEST_F(PrintingWindow, FontChoiceIsSavedAndUsed) {
    Settings([&](TfiPrnParams& w) {
        ctx->dialogs.ExpectModal([](QDialog& d) {
            auto& fonts = dynamic_cast<QFontDialog&>(d);
            fonts.setCurrentFont(QFont("Liberation Serif"));
            d.accept();
        });
        QLabel* label = w.findChild<QLabel*>("Label9");
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(label, &release);
        EXPECT_EQ(w.findChild<QLabel*>("lbFont")->text(), QString("Liberation Serif"));
    });
    EXPECT_EQ(ReadWholeFile(dir_ / "WParams" / "Font.txt").value_or(""), "Liberation Serif\r\n");
    EXPECT_EQ(service->LayoutFont(), "Liberation Serif");
}

// A disk that refuses the write: the PDF export and the font choice write
// through the installation's writer, say that they failed and leave the old
// files as they were.
TEST_F(PrintingWindow, RefusedWritesKeepTheOldPdfAndFont) {
    const fs::path pdf = dir_ / "KestraE1.Pdf", font = dir_ / "WParams" / "Font.txt";
    { std::ofstream(pdf) << "old"; }
    { std::ofstream(font) << "Liberation Serif\r\n"; }
    // Writes through ctx->store fail at the Rename step with EROFS, so both the PDF export and the
    // font save fail.
    FailingStep failing(ctx->store, {WriteStep::Rename, EROFS});
    Settings([&](TfiPrnParams& w) {
        Click(w, "cbPage1");
        Click(w, "ShowPdf");
        ctx->dialogs.ExpectModal([](QDialog& d) {
            dynamic_cast<QFontDialog&>(d).setCurrentFont(QFont("DejaVu Serif"));
            d.accept();
        });
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w.findChild<QLabel*>("Label9"), &release);
        // The failed save leaves lbFont showing the family from the existing Font.txt.
        EXPECT_EQ(w.findChild<QLabel*>("lbFont")->text(), QString("Liberation Serif"));
    });
    // Two errors, in order: the PDF failure with the system's text for EROFS, then the font file
    // message.
    EXPECT_EQ(ctx->dialogs.TextsOf(DialogKind::Error),
              (std::vector<std::string>{PdfWriteFailedMessage(pdf.string(), std::strerror(EROFS)),
                                        "Δεν ήταν δυνατή η αποθήκευση του αρχείου wParams\\Font.txt."}));
    EXPECT_TRUE(ctx->dialogs.TextsOf(DialogKind::OpenDocument).empty());
    EXPECT_EQ(ReadWholeFile(pdf).value_or(""), "old");
    EXPECT_EQ(ReadWholeFile(font).value_or(""), "Liberation Serif\r\n");
}

TEST_F(PrintingWindow, StatementPdfIsWrittenAgainAndOpened) {
    StatementPrintInput input;
    // Only one gross amount is set, and ComputeStatementFigures derives the other figures from it
    // before printing.
    input.results.MainTaxGross[T] = 1000;
    ComputeStatementFigures(input.results);
    input.header.taxNumber = "123456783";
    input.header.names = "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ";
    // Two runs in a row: the second overwrites the same EKA2019 file, and both open it.
    service->PrintStatement(input, true, nullptr);
    service->PrintStatement(input, true, nullptr);
    const fs::path pdf = dir_ / "EKA2019" / "EKA2019.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(ctx->dialogs.TextsOf(DialogKind::OpenDocument), (std::vector<std::string>{pdf.string(), pdf.string()}));
    EXPECT_TRUE(ctx->dialogs.TextsOf(DialogKind::Message).empty());
    // No viewer: a message says where the file is.
    ctx->dialogs.openDocumentResult = false;
    service->PrintStatement(input, true, nullptr);
    EXPECT_EQ(ctx->dialogs.TextsOf(DialogKind::Message),
              std::vector<std::string>{PdfNotShownMessage(fs::absolute(pdf).string())});
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("ΕΚΚΑΘΑΡΙΣΤΙΚΟ ΣΗΜΕΙΩΜΑ ΦΟΡΟΥ ΕΙΣΟΔΗΜΑΤΟΣ"), std::string::npos);
    EXPECT_NE(text.find("ΤΕΛΙΚΟ ΠΟΣΟ ΠΛΗΡΩΜΗΣ ΥΠΟΧΡΕΟΥ"), std::string::npos);
    EXPECT_NE(text.find("1.000,00"), std::string::npos);
    EXPECT_EQ(PdfPages(pdf), 1);
    // On paper: the print dialog first; cancelled, nothing.
    ctx->dialogs.ExpectModal(QDialog::Rejected);
    service->PrintStatement(input, false, nullptr);
    EXPECT_FALSE(fs::exists(dir_ / "printer.pdf"));
}

// The 2018 edition writes under EKA2017 and names the file after the tax number. A tax number
// containing ../ is refused with exactly one error, and no file is written outside the folder.
TEST_F(PrintingWindow, Statement2018PdfIsNamedAfterTheTaxNumber) {
    TestContext old(Edition2018(), dir_.string());
    QtPrintService service18(old.context, *printer, PrintPageDrawer());
    StatementPrintInput input;
    ComputeStatementFigures(input.results);
    input.header.taxNumber = "123456783";
    service18.PrintStatement(input, true, nullptr);
    EXPECT_TRUE(fs::exists(dir_ / "EKA2017" / "123456783.pdf"));
    input.header.taxNumber = "../../x";
    service18.PrintStatement(input, true, nullptr);
    EXPECT_EQ(old.dialogs.TextsOf(DialogKind::Error).size(), 1u)
        << "a tax number that leaves the folder is no file name";
    EXPECT_FALSE(fs::exists(dir_ / "x.pdf"));
}

// ---- kestrana-calc ----

class PdfTool : public ToolTest {
protected:
    PdfTool() : ToolTest("kestrana_pdftool_") {}
    // Writes an E1 record into the Tables folder and returns the E1<afm>.dta path the tool is
    // given.
    std::string WriteE1(const std::string& afm) {
        E1Record r;
        r.SetText("edAFM", afm);
        r.SetText("edBigName", "ΚΩΣΤΑΣ");
        r.SetCode(0, 301, 20000);
        WriteE1File(r, dir_.string());
        return (dir_ / "Tables" / ("E1" + afm + ".dta")).string();
    }
};

// With --pages 1,3 the pdf verb writes two pages. With --a3 it writes two landscape A3 sides of
// 1191 by 842 points. The statement verb writes the statement. Without -o, or with page 5, the
// status is 2. An output folder that does not exist gives status 1 with the PDF path named, and no
// folder is created.
TEST_F(PdfTool, DeclarationAndStatementPdfs) {
    const std::string file = WriteE1("123456783");
    const fs::path out = dir_ / "out.pdf";
    ToolRun r = RunTool("pdf", "'" + file + "' -o '" + out.string() + "' --pages 1,3");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(PdfPages(out), 2);
    EXPECT_NE(PdfText(out).find("20.000"), std::string::npos);
    r = RunTool("pdf", "'" + file + "' -o '" + out.string() + "' --a3");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(PdfPages(out), 2);
    const std::string info = Shell("pdfinfo '" + out.string() + "'");
    EXPECT_NE(info.find("(A3)"), std::string::npos) << info;
    EXPECT_NE(info.find("1191 x 842"), std::string::npos) << "landscape: " << info;
    r = RunTool("statement", "'" + file + "' -o '" + out.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(PdfText(out).find("ΕΚΚΑΘΑΡΙΣΤΙΚΟ"), std::string::npos);
    EXPECT_EQ(RunTool("pdf", "'" + file + "'").status, 2) << "no -o";
    EXPECT_EQ(RunTool("pdf", "'" + file + "' -o x.pdf --pages 5").status, 2);
    // A folder that is not there: the message names the PDF, not the declaration.
    const std::string nowhere = (dir_ / "missing" / "E1.pdf").string();
    r = RunTool("pdf", "'" + file + "' -o '" + nowhere + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write " + nowhere), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// --all converts each E1 file in Tables. The five-byte file cannot be read, so it is named on
// stderr and skipped. The others still get PDFs, and the run ends with status 1.
TEST_F(PdfTool, AllDeclarationsSkipTheUnreadable) {
    WriteE1("123456783");
    WriteE1("000000000");
    { std::ofstream(dir_ / "Tables" / "E1999999999.dta") << "short"; }
    const fs::path folder = dir_ / "pdfs";
    const ToolRun r = RunTool("pdf", "--all '" + (dir_ / "Tables").string() + "' -o '" + folder.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("E1999999999.dta"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(folder / "E1123456783.pdf"));
    EXPECT_TRUE(fs::exists(folder / "E1000000000.pdf"));
    EXPECT_FALSE(fs::exists(folder / "E1999999999.pdf"));
}

}  // namespace
}  // namespace kestrana
