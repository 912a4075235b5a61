// What the user waits for in the program as a whole, offscreen: the main
// window shown after start-up, the index over 10,000 declarations shown, and
// F8 (from the E1 window and from fast entry) to the statement painted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "e1/fastentry/tfi_fast_dil.h"
#include "e1/window/tfi_e1.h"
#include "editions/edition.h"
#include "engine/engine_state.h"
#include "platform/app_context.h"
#include "platform/scripted_dialogs.h"
#include "records/declarations_store.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/record_files.h"
#include "shell/index_window/tfi_entypa_list.h"
#include "shell/shell_parts.h"
#include "shell/tfi_main.h"
#include "statement/window/tfi_eka.h"
#include "support/index_shown.h"

namespace {

namespace fs = std::filesystem;
using namespace kestrana;

// This count is used both for building the folder and for the row count the index check expects.
constexpr int kDeclarations = 10000;

// A working folder of its own with 10,000 stored declarations; removed at exit.
struct Folder {
    // The process id in the name keeps runs at the same time apart.
    fs::path base = fs::temp_directory_path() / ("kestrana_bench_shell_" + std::to_string(::getpid()));
    Folder() {
        fs::create_directories(base / "Tables");
        E1Record r;
        // One record is reused for every file, and each field that is set is overwritten each
        // time. The tax numbers run from 100000000 to 100009999. The surname number (i × 7919) %
        // 10007 is scattered against that order; for example i = 2 gives 15838 % 10007 = 5831.
        for (int i = 0; i < kDeclarations; ++i) {
            const std::string afm = std::to_string(100000000 + i);
            r.SetText("edAFM", afm);
            r.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ " + std::to_string((i * 7919) % 10007));
            r.SetText("edName", "ΓΙΩΡΓΟΣ");
            // Only code slot 0 is written, with 15000 + i, so each file holds a different amount.
            r.SetCode(0, 301, 15000 + i);
            // Plain writes: the atomic save syncs every file, which only slows the setup.
            std::ofstream(E1FileName(afm, base.string()), std::ios::binary)
                .write(reinterpret_cast<const char*>(r.Data()), static_cast<std::streamsize>(r.kSize));
        }
    }
    // This runs when the static in TheFolder is destroyed at exit.
    ~Folder() { fs::remove_all(base); }
};

// The folder is built on the first call only. Each benchmark calls this before its loop, so the
// writing of 10,000 files is never timed.
Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// The members are built in the order they are declared. The dialogs and the store must exist
// before app, which is given them, and app before statements. The constructor then points app at
// the statement opener.
struct Context {
    ScriptedDialogs dialogs;
    DeclarationsStore store{TheFolder().base.string()};
    AppContext app{Edition2019(), dialogs, dialogs, store};
    EkaStatementOpener statements{app};
    Context() { app.statements = &statements; }
};

// The statement shown by the modal runner is painted, then closed.
void PaintAndClose(ScriptedDialogs& dialogs) {
    // One modal handler is queued per trigger. It paints the dialog once and accepts it, so the
    // modal run returns and the loop can go on.
    dialogs.ExpectModal([](QDialog& d) {
        d.repaint();
        d.done(QDialog::Accepted);
    });
}

// Each iteration builds a new main window, so start-up and the automatic check are inside the
// timing.
void BM_StartUpToMainWindowShown(benchmark::State& state) {
    TheFolder();
    Context c;
    for (auto _ : state) {
        TfiMain window(c.app);
        window.StartUp();
        window.AutomaticCheck();
        window.show();
        // The exposure result is only kept from being optimised away; it is not checked.
        benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(&window));
        window.repaint();
    }
}
BENCHMARK(BM_StartUpToMainWindowShown)->Unit(benchmark::kMillisecond);

void BM_IndexOf10000Shown(benchmark::State& state) {
    TheFolder();
    Context c;
    // IndexWindowShown expects kDeclarations data rows plus one more.
    IndexWindowShown(state, c.app, kDeclarations);
}
BENCHMARK(BM_IndexOf10000Shown)->Unit(benchmark::kMillisecond);

// The window is shown and the declaration opened once, outside the loop, so each iteration times
// only the statement action up to the painted statement.
void BM_F8FromE1WindowToStatementPainted(benchmark::State& state) {
    TheFolder();
    Context c;
    TfiE1 window(c.app);
    window.resize(1200, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not shown");
    // This tax number is the file written for i = 123.
    window.OpenDeclaration("100000123");
    QAction* eka = window.findChild<QAction*>("miEka2003");
    for (auto _ : state) {
        PaintAndClose(c.dialogs);
        eka->trigger();
        // Clearing after each trigger stops a handler that was not used from carrying over to the
        // next iteration.
        c.dialogs.Clear();
    }
    // A handler left pending after the loop means the statement never opened.
    if (c.dialogs.PendingModals() != 0) state.SkipWithError("the statement did not open");
}
BENCHMARK(BM_F8FromE1WindowToStatementPainted)->Unit(benchmark::kMillisecond);

void BM_FastEntryClearanceToStatementPainted(benchmark::State& state) {
    TheFolder();
    Context c;
    TfiFastDil window(c.app);
    window.show();
    window.OpenDeclaration("100000123");
    // The amounts use a dot for thousands and a comma for decimals.
    window.SetRows({{"301", "25.000,00"}, {"302", "18.000,00"}, {"303", "4.500,00"}, {"701", "1.200,00"}});
    for (auto _ : state) {
        PaintAndClose(c.dialogs);
        window.Compute();
        c.dialogs.Clear();
    }
    if (c.dialogs.PendingModals() != 0) state.SkipWithError("the statement did not open");
}
BENCHMARK(BM_FastEntryClearanceToStatementPainted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set only when none is given. This must happen before the
    // QApplication below is made, because the platform is chosen when it is built.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // An unknown argument ends the run with status 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
