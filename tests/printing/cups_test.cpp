// Printing through a real CUPS queue: the test starts its own cupsd (its own
// configuration, spool and socket in a temporary folder), adds a stopped
// queue so jobs stay to be looked at, prints through the print settings
// window and reads the job's attributes back with ipptool. Skipped, saying
// why, where cupsd cannot run here (not root, CUPS not installed).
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
#include <thread>

#include "editions/edition.h"
#include "printing/window/qt_print_service.h"
#include "printing/window/tfi_prn_params.h"
#include "records/e1_record.h"
#include "support/qt_app.h"
#include "support/test_context.h"
#include "support/tool_test.h"

namespace kestrana {
namespace {

namespace fs = std::filesystem;

// A PDF printer that can print on both sides.
constexpr char kPpd[] = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

std::string Shell(const std::string& cmd) { return ShellOutput(cmd + " 2>&1"); }

class CupsQueue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (::geteuid() != 0) {
            why_ = "cupsd needs root here";
            return;
        }
        if (!fs::exists("/usr/sbin/cupsd") || !fs::exists("/usr/sbin/lpadmin") || Shell("command -v ipptool").empty() ||
            !fs::exists(kPpd)) {
            why_ = "CUPS (cupsd, lpadmin, ipptool, cups-filters' generic PDF printer) is not installed";
            return;
        }
        dir_ = fs::temp_directory_path() / ("kestrana_cups_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        for (const char* sub : {"spool", "cache", "state", "tmp"}) fs::create_directories(dir_ / sub);
        const std::string d = dir_.string();
        std::ofstream(dir_ / "cupsd.conf") << "Listen " << d << "/cups.sock\nLogLevel warn\n"
                                           << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           << "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream(dir_ / "cups-files.conf") << "FileDevice Yes\nServerRoot " << d << "\nRequestRoot " << d
                                                << "/spool\nCacheDir " << d << "/cache\nStateDir " << d
                                                << "/state\nTempDir " << d << "/tmp\nErrorLog " << d
                                                << "/error_log\nAccessLog " << d << "/access_log\nPageLog " << d
                                                << "/page_log\nSandboxing Relaxed\n";
        socket_ = d + "/cups.sock";
        ::setenv("CUPS_SERVER", socket_.c_str(), 1);  // libcups of lpadmin, ipptool and Qt
        pid_ = ::fork();
        if (pid_ == 0) {
            // The daemon ends with the test, even when the test is killed or aborts.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const std::string c = d + "/cupsd.conf", s = d + "/cups-files.conf";
            ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", c.c_str(), "-s", s.c_str(), nullptr);
            ::_exit(127);
        }
        for (int i = 0; i < 100 && !fs::exists(socket_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string added =
            Shell(std::string("lpadmin -p kestrana -E -v file:///dev/null -P ") + kPpd + " && cupsdisable kestrana");
        if (!fs::exists(socket_) || !added.empty()) why_ = "cupsd did not start a queue here: " + added;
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

    static inline std::string why_;
    static inline fs::path dir_;
    static inline std::string socket_;
    static inline pid_t pid_ = -1;
};

TEST_F(CupsQueue, DuplexJobReachesTheQueueWithTitleCopiesAndSides) {
    TestContext ctx(Edition2019(), (dir_ / "work").string());
    fs::create_directories(dir_ / "work");
    E1Record e1;
    e1.SetText("edAFM", "123456783");
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName("kestrana");
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat) << "Qt's CUPS printing is there";
    QtPrintService service(ctx.context, printer);
    ctx.dialogs.ExpectModal([&](QDialog& d) {
        d.findChild<QSpinBox*>("edCopies")->setValue(2);
        d.findChild<QAbstractButton*>("cbDuplex")->click();
        d.findChild<QAbstractButton*>("cbPage1")->click();  // "1η και 2η Σελίδα του Εντύπου"
        ctx.dialogs.ExpectModal(QDialog::Accepted);         // the print dialog, as it is
        d.findChild<QAbstractButton*>("btPrint")->click();
        d.reject();
    });
    service.PrintDeclaration(e1, nullptr);
    EXPECT_TRUE(ctx.dialogs.TextsOf(DialogKind::Error).empty());
    const std::string job = JobAttributes(1);
    EXPECT_NE(job.find("job-name (nameWithoutLanguage) = Εκτύπωση Εντύπων"), std::string::npos) << job;
    EXPECT_NE(job.find("copies (integer) = 2"), std::string::npos) << job;
    EXPECT_NE(job.find("sides (keyword) = two-sided-long-edge"), std::string::npos) << job;

    // A page printed alone: its own title, one side.
    ctx.dialogs.ExpectModal([&](QDialog& d) {
        d.findChild<QAbstractButton*>("cbPage3")->click();
        ctx.dialogs.ExpectModal(QDialog::Accepted);
        d.findChild<QAbstractButton*>("btPrint")->click();
        d.reject();
    });
    service.PrintDeclaration(e1, nullptr);
    const std::string alone = JobAttributes(2);
    EXPECT_NE(alone.find("job-name (nameWithoutLanguage) = E1 Σελ.3"), std::string::npos) << alone;
    EXPECT_EQ(alone.find("two-sided"), std::string::npos) << alone;
}

}  // namespace
}  // namespace kestrana
