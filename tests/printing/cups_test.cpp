// Printing through a real CUPS: the test starts its own cupsd (its own
// configuration, spool, socket and backend folder in a temporary folder) with
// two queues on cups-filters' generic PDF printer: "kestrana" as it comes
// (Letter by default, no A3) and "kestrana-a3", the same driver with A3 added.
// Their backend keeps each job's output as job-<id>.pdf, and pdfinfo reads
// the paper and orientation of every page that came out. Jobs go through the
// print settings window and the program's other prints, and through
// kestrana-calc print. Skipped, saying why, where cupsd cannot run here (not
// root, CUPS not installed).
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPrinter>
#include <QSpinBox>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "editions/edition.h"
#include "engine/engine_state.h"
#include "formpages/window/print_page_drawer.h"
#include "printing/print_settings.h"
#include "printing/window/qt_print_service.h"
#include "printing/window/tfi_prn_params.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/record_files.h"
#include "statement/statement_print_input.h"
#include "support/qt_app.h"
#include "support/test_context.h"
#include "support/tool_test.h"

namespace kestrana {
namespace {

namespace fs = std::filesystem;

constexpr char kPpd[] = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

std::string Shell(const std::string& cmd) { return ShellOutput(cmd + " 2>&1"); }

// A page as it came out of the queue: its size in points, as the document
// has it (a landscape page is wider than high, whichever way the printer
// feeds the sheet).
struct Sheet {
    int width = 0, height = 0;
    bool operator==(const Sheet&) const = default;
};
constexpr Sheet kA4Portrait{595, 842}, kA4Landscape{842, 595}, kA3Landscape{1191, 842};

std::ostream& operator<<(std::ostream& os, const Sheet& s) { return os << s.width << "x" << s.height; }

using Job = std::vector<Sheet>;  // its pages

// The PPD of the stock driver with A3 added to its sizes.
std::string WithA3(const std::string& ppd) {
    std::istringstream in(ppd);
    std::string out, line;
    const std::pair<const char*, const char*> a3[] = {
        {"*PageSize A4/", "*PageSize A3/A3: \"@PJL SET PAPER=A3<0A>\""},
        {"*PageRegion A4/", "*PageRegion A3/A3: \"@PJL SET PAPER=A3<0A>\""},
        {"*ImageableArea A4/", "*ImageableArea A3/A3: \"18 36 824 1155\""},
        {"*PaperDimension A4/", "*PaperDimension A3/A3: \"842 1191\""},
    };
    while (std::getline(in, line)) {
        out += line + "\n";
        for (const auto& [after, added] : a3)
            if (line.rfind(after, 0) == 0) out += std::string(added) + "\n";
    }
    return out;
}

class CupsQueue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (::geteuid() != 0) {
            why_ = "cupsd needs root here";
            return;
        }
        if (!fs::exists("/usr/sbin/cupsd") || !fs::exists("/usr/sbin/lpadmin") || Shell("command -v ipptool").empty() ||
            Shell("command -v pdfinfo").empty() || !fs::exists(kPpd) || !fs::exists("/usr/lib/cups/filter")) {
            why_ = "CUPS (cupsd, lpadmin, ipptool, cups-filters' generic PDF printer) or pdfinfo is not installed";
            return;
        }
        dir_ = fs::temp_directory_path() / ("kestrana_cups_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        for (const char* sub : {"spool", "cache", "state", "tmp", "out", "bin/backend", "work/Tables"})
            fs::create_directories(dir_ / sub);
        const std::string d = dir_.string();
        // The filters are the system's; the one backend is ours.
        for (const char* sub : {"filter", "daemon", "notifier", "driver"}) {
            const fs::path system = fs::path("/usr/lib/cups") / sub;
            if (fs::exists(system)) fs::create_directory_symlink(system, dir_ / "bin" / sub);
        }
        const fs::path backend = dir_ / "bin/backend/keep";
        std::ofstream(backend) << "#!/bin/sh\n"
                               << "[ $# -eq 0 ] && { echo 'direct keep \"Unknown\" \"Job output\"'; exit 0; }\n"
                               << "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi >" << d << "/out/job-$1.tmp\n"
                               << "mv " << d << "/out/job-$1.tmp " << d << "/out/job-$1.pdf\n";
        fs::permissions(backend, fs::perms::owner_all);  // run as root, private
        std::ofstream(dir_ / "cupsd.conf")
            << "Listen " << d << "/cups.sock\nLogLevel warn\n"
            << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            << "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
            << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream(dir_ / "cups-files.conf")
            << "ServerRoot " << d << "\nServerBin " << d << "/bin\nRequestRoot " << d << "/spool\nCacheDir " << d
            << "/cache\nStateDir " << d << "/state\nTempDir " << d << "/tmp\nErrorLog " << d << "/error_log\nAccessLog "
            << d << "/access_log\nPageLog " << d << "/page_log\nSandboxing Relaxed\n";
        {
            std::ifstream stock(kPpd);
            std::ostringstream text;
            text << stock.rdbuf();
            std::ofstream(dir_ / "a3.ppd") << WithA3(text.str());
        }
        socket_ = d + "/cups.sock";
        ::setenv("CUPS_SERVER", socket_.c_str(), 1);  // libcups of lpadmin, ipptool, Qt and kestrana-calc
        pid_ = ::fork();
        if (pid_ == 0) {
            // The daemon ends with the test, even when the test is killed or aborts.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const std::string c = d + "/cupsd.conf", s = d + "/cups-files.conf";
            ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", c.c_str(), "-s", s.c_str(), nullptr);
            ::_exit(127);
        }
        for (int i = 0; i < 100 && !fs::exists(socket_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string added = Shell(std::string("lpadmin -p kestrana -E -v keep:/ -P ") + kPpd +
                                        " && lpadmin -p kestrana-a3 -E -v keep:/ -P '" + d + "/a3.ppd'");
        // lpadmin warns that drivers are deprecated; anything else is a failure.
        if (!fs::exists(socket_) || Shell("lpstat -a").find("kestrana-a3 accepting") == std::string::npos)
            why_ = "cupsd did not start the queues here: " + added;
    }

    static void TearDownTestSuite() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    void SetUp() override {
        if (!why_.empty()) GTEST_SKIP() << "no CUPS queue: " << why_;
        test::SharedApp("test_printing_cups");
        e1_.SetText("edAFM", "123456783");
        e1_.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
        e1_.SetCode(0, 301, 20000);
        e2_.SetText("edAFM", "123456783");
        e2_.SetText("edTopos16", "ΑΘΗΝΑ");
        e2_.SetReal("edKat16", 1234.5);
    }

    // The jobs the queues received since the last call, each as its pages;
    // waits for `count` of them to come out of the backend.
    static std::vector<Job> NewJobs(int count) {
        std::vector<Job> jobs;
        for (int n = 0; n < count; ++n) {
            const fs::path out = dir_ / "out" / ("job-" + std::to_string(++seen_) + ".pdf");
            for (int i = 0; i < 600 && !fs::exists(out); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Job job;
            std::istringstream info(Shell("pdfinfo -f 1 -l 99 '" + out.string() + "'"));
            std::string line;
            while (std::getline(info, line)) {
                double w = 0, h = 0;
                if (line.rfind("Page ", 0) == 0 && std::sscanf(line.c_str(), "Page %*d size: %lf x %lf", &w, &h) == 2)
                    job.push_back({int(w + 0.5), int(h + 0.5)});
            }
            jobs.push_back(job);
        }
        return jobs;
    }
    // Every job the daemon was given, done or not.
    static int QueuedJobs() {
        std::istringstream list(Shell("lpstat -W all -o"));
        int n = 0;
        for (std::string line; std::getline(list, line);) n += line.rfind("kestrana", 0) == 0;
        return n;
    }

    // Every attribute of job `id`, as ipptool prints them.
    static std::string JobAttributes(int id) {
        const fs::path test = dir_ / "job.test";
        std::ofstream(test) << "{\n OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n"
                            << " ATTR charset attributes-charset utf-8\n"
                            << " ATTR naturalLanguage attributes-natural-language en\n"
                            << " ATTR uri printer-uri $uri\n ATTR integer job-id " << id << "\n"
                            << " ATTR name requesting-user-name root\n"
                            << " ATTR keyword requested-attributes all\n STATUS successful-ok\n}\n";
        std::string uri = "ipp://";
        for (char c : socket_) uri += c == '/' ? std::string("%2F") : std::string(1, c);
        return Shell("ipptool -tv '" + uri + "/printers/kestrana' '" + test.string() + "'");
    }

    // The print settings window over `e1_` (or `e2_`): `drive` ticks, the
    // print dialog is confirmed as it is, "Εκτύπωση" runs.
    template <class Record>
    void PrintSettings(TestContext& ctx, QtPrintService& service, const Record& record,
                       const std::function<void(QDialog&)>& drive) {
        ctx.dialogs.ExpectModal([&](QDialog& d) {
            drive(d);
            ctx.dialogs.ExpectModal(QDialog::Accepted);  // the print dialog
            d.findChild<QAbstractButton*>("btPrint")->click();
            d.reject();
        });
        service.PrintDeclaration(record, nullptr);
    }
    static void Click(QDialog& d, const char* name) { d.findChild<QAbstractButton*>(name)->click(); }

    ToolRun Tool(const std::string& args) {
        const fs::path err = dir_ / "stderr.txt";
        ToolRun r;
        r.out = ShellOutput("'" + KestranaCalcPath() + "' print " + args + " 2>'" + err.string() + "'; echo \"#$?\"");
        const size_t hash = r.out.rfind('#');
        r.status = std::atoi(r.out.c_str() + hash + 1);
        r.out.resize(hash);
        std::ifstream e(err);
        r.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
        return r;
    }

    E1Record e1_;
    E2Record e2_;
    static inline std::string why_;
    static inline fs::path dir_;
    static inline std::string socket_;
    static inline pid_t pid_ = -1;
    static inline int seen_ = 0;  // jobs looked at so far
};

TEST_F(CupsQueue, WindowsPrintEveryPageOnItsPaperAndOrientation) {
    TestContext ctx(Edition2019(), (dir_ / "work").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName("kestrana");
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat) << "Qt's CUPS printing is there";
    QtPrintService service(ctx.context, printer, PrintPageDrawer());

    // E1, every A4 page alone; then E2 double-sided; then an E1 page again,
    // which must not take the orientation of the E2 job before it.
    PrintSettings(ctx, service, e1_, [](QDialog& d) {
        for (const char* page : {"cbPage1", "cbPage2", "cbPage3", "cbPage4"}) Click(d, page);
    });
    EXPECT_EQ(NewJobs(4), (std::vector<Job>(4, Job{kA4Portrait})));
    PrintSettings(ctx, service, e2_, [](QDialog& d) {
        Click(d, "cbDuplex");
        Click(d, "cbPage1");  // "Ολες οι σελίδες του Εντύπου"
    });
    EXPECT_EQ(NewJobs(1), (std::vector<Job>{{kA4Landscape, kA4Landscape}}));
    EXPECT_NE(JobAttributes(seen_).find("sides (keyword) = two-sided-short-edge"), std::string::npos);
    PrintSettings(ctx, service, e1_, [](QDialog& d) { Click(d, "cbPage3"); });
    EXPECT_EQ(NewJobs(1), (std::vector<Job>{{kA4Portrait}}));
    PrintSettings(ctx, service, e2_, [](QDialog& d) {
        Click(d, "cbPage1");
        Click(d, "cbPage2");
    });
    EXPECT_EQ(NewJobs(2), (std::vector<Job>(2, Job{kA4Landscape})));

    // The statement and the cars attachment.
    StatementPrintInput statement;
    statement.results.MainTaxGross[T] = 1000;
    ComputeStatementFigures(statement.results);
    statement.header.taxNumber = "123456783";
    ctx.dialogs.ExpectModal(QDialog::Accepted);
    service.PrintStatement(statement, false, nullptr);
    ctx.dialogs.ExpectModal(QDialog::Accepted);
    service.PrintCars(nullptr, [&] { return std::optional<E1Record>(e1_); });
    EXPECT_EQ(NewJobs(2), (std::vector<Job>(2, Job{kA4Portrait})));
    EXPECT_TRUE(ctx.dialogs.TextsOf(DialogKind::Error).empty());

    // A3 on a printer without it: told before anything is sent, once for the run.
    PrintSettings(ctx, service, e1_, [](QDialog& d) {
        Click(d, "rgTipos1");
        Click(d, "cbPage1");
        Click(d, "cbPage2");
    });
    EXPECT_EQ(ctx.dialogs.TextsOf(DialogKind::Error),
              std::vector<std::string>{PrinterPaperMessage("kestrana", report::Paper::A3Landscape)});
    EXPECT_EQ(QueuedJobs(), seen_) << "nothing reached the queue";

    // On a printer with A3: each side alone, then both as one double-sided job.
    printer.setPrinterName("kestrana-a3");
    PrintSettings(ctx, service, e1_, [](QDialog& d) {
        Click(d, "rgTipos1");
        Click(d, "cbPage1");
        Click(d, "cbPage2");
    });
    EXPECT_EQ(NewJobs(2), (std::vector<Job>(2, Job{kA3Landscape})));
    PrintSettings(ctx, service, e1_, [](QDialog& d) {
        Click(d, "rgTipos1");
        Click(d, "cbDuplex");
        Click(d, "cbPage1");
    });
    EXPECT_EQ(NewJobs(1), (std::vector<Job>{{kA3Landscape, kA3Landscape}}));
    EXPECT_EQ(ctx.dialogs.TextsOf(DialogKind::Error).size(), 1u);
}

TEST_F(CupsQueue, DuplexJobReachesTheQueueWithTitleCopiesAndSides) {
    TestContext ctx(Edition2019(), (dir_ / "work").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName("kestrana");
    QtPrintService service(ctx.context, printer, PrintPageDrawer());
    PrintSettings(ctx, service, e1_, [](QDialog& d) {
        d.findChild<QSpinBox*>("edCopies")->setValue(2);
        Click(d, "cbDuplex");
        Click(d, "cbPage1");  // "1η και 2η Σελίδα του Εντύπου"
    });
    NewJobs(1);
    const std::string job = JobAttributes(seen_);
    EXPECT_NE(job.find("job-name (nameWithoutLanguage) = Εκτύπωση Εντύπων"), std::string::npos) << job;
    EXPECT_NE(job.find("copies (integer) = 2"), std::string::npos) << job;
    EXPECT_NE(job.find("sides (keyword) = two-sided-long-edge"), std::string::npos) << job;

    // A page printed alone: its own title, one side.
    PrintSettings(ctx, service, e1_, [](QDialog& d) { Click(d, "cbPage3"); });
    NewJobs(1);
    const std::string alone = JobAttributes(seen_);
    EXPECT_NE(alone.find("job-name (nameWithoutLanguage) = E1 Σελ.3"), std::string::npos) << alone;
    EXPECT_EQ(alone.find("two-sided"), std::string::npos) << alone;
}

TEST_F(CupsQueue, ToolPrintsEveryPageOnItsPaperAndNamesWhatItCouldNot) {
    const std::string work = (dir_ / "work").string();
    const std::string tables = work + "/Tables";
    WriteE1File(e1_, work);
    WriteE2File(e2_, work);
    const std::string e1 = tables + "/E1123456783.dta", e2 = tables + "/E2123456783.dta";

    ToolRun r = Tool("--all '" + tables + "' --printer kestrana");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Job> expected(4, Job{kA4Portrait});
    expected.insert(expected.end(), 2, Job{kA4Landscape});
    EXPECT_EQ(NewJobs(6), expected) << "E1's four pages, then E2's two";

    // A3 where there is none: that file is named and nothing of it is sent;
    // the others print.
    const std::string shortFile = tables + "/E1999999999.dta";
    std::ofstream(shortFile) << "short";
    r = Tool("'" + e1 + "' '" + shortFile + "' '" + e2 + "' --a3 --pages 2 --printer kestrana");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(PrinterPaperMessage("kestrana", report::Paper::A3Landscape)), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not printed: " + e1), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not printed: " + shortFile), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("not printed: " + e2), std::string::npos) << r.err;
    EXPECT_EQ(NewJobs(1), (std::vector<Job>{{kA4Landscape}})) << "E2's page 2";
    EXPECT_EQ(QueuedJobs(), seen_);
    fs::remove(shortFile);

    // A3 double-sided with copies; the statement; pages 1 and 3.
    r = Tool("'" + e1 + "' --a3 --duplex --copies 2 --printer kestrana-a3");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Job> a3 = NewJobs(1);
    ASSERT_FALSE(a3.front().empty());
    EXPECT_EQ(a3.front().front(), kA3Landscape);
    EXPECT_EQ(std::count(a3.front().begin(), a3.front().end(), kA3Landscape), long(a3.front().size()));
    r = Tool("'" + e1 + "' --statement --printer kestrana");
    ASSERT_EQ(r.status, 0) << r.err;
    r = Tool("'" + e1 + "' --pages 1,3 --printer kestrana");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(NewJobs(3), (std::vector<Job>(3, Job{kA4Portrait})));

    // Bad arguments print nothing.
    for (const char* bad : {"--printer nowhere", "--copies 0", "--pages 5", "--all"}) {
        r = Tool("'" + e1 + "' " + bad);
        EXPECT_EQ(r.status, 2) << bad << ": " << r.err;
    }
    EXPECT_EQ(QueuedJobs(), seen_);
}

}  // namespace
}  // namespace kestrana
