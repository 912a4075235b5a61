// Tables at scale: 10,000 and 100,000 stored declarations, E1 and E2 mixed
// half and half. The index scan of each kind, the E1 scan with its sort, the
// index window scanned, sorted and shown, a search key and a page of
// scrolling in that window, and kestrana-calc clear --all over the folder.
// The 100,000 figures should stay within 12 times the 10,000 ones.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "editions/edition.h"
#include "engine/engine_state.h"
#include "platform/app_context.h"
#include "platform/scripted_dialogs.h"
#include "records/declarations_index.h"
#include "records/declarations_store.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "records/record_files.h"
#include "shell/index_window/tfi_entypa_list.h"
#include "support/index_shown.h"

namespace {

namespace fs = std::filesystem;
using namespace kestrana;

// A working folder with `count` declarations, half E1 and half E2, written
// once per run and removed at exit.
struct Folder {
    fs::path base;
    explicit Folder(int count)
        : base(fs::temp_directory_path() /
               ("kestrana_bench_scale_" + std::to_string(count) + "_" + std::to_string(::getpid()))) {
        fs::create_directories(base / "Tables");
        E1Record e1;
        E2Record e2;
        for (int i = 0; i < count; ++i) {
            const std::string afm = std::to_string(100000000 + i / 2);
            const std::string surname = "ΠΑΠΑΔΟΠΟΥΛΟΣ " + std::to_string((i * 7919) % 100003);
            // Plain writes: the atomic save syncs every file, which only slows the setup.
            if (i % 2 == 0) {
                e1.SetText("edAFM", afm);
                e1.SetText("edBigName", surname);
                e1.SetText("edName", "ΓΙΩΡΓΟΣ");
                e1.SetCode(0, 301, 15000 + i);
                e1.SetCode(1, 49, 2500);
                std::ofstream(E1FileName(afm, base.string()), std::ios::binary)
                    .write(reinterpret_cast<const char*>(e1.Data()), static_cast<std::streamsize>(e1.kSize));
            } else {
                e2.SetText("edAFM", afm);
                e2.SetText("edBigName", surname);
                e2.SetText("edName", "ΜΑΡΙΑ");
                std::ofstream(E2FileName(afm, base.string()), std::ios::binary)
                    .write(reinterpret_cast<const char*>(e2.Data()), static_cast<std::streamsize>(e2.kSize));
            }
        }
    }
    ~Folder() { fs::remove_all(base); }
    std::string Tables() const { return (base / "Tables").string(); }
};

const Folder& FolderOf(int count) {
    static std::map<int, std::unique_ptr<Folder>> folders;
    auto& f = folders[count];
    if (!f) f = std::make_unique<Folder>(count);
    return *f;
}

void App() {
    static int argc = 1;
    static char arg0[] = "bench_scale";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

struct Context {
    explicit Context(const Folder& folder) : store(folder.base.string()) {}
    ScriptedDialogs dialogs;
    DeclarationsStore store;
    AppContext app{Edition2019(), dialogs, dialogs, store};
};

void BM_ScanEachKind(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string tables = FolderOf(count).Tables();
    for (auto _ : state) {
        const IndexScan e1 = ListE1Files(tables);
        const IndexScan e2 = ListE2Files(tables);
        if (e1.lines.size() + e2.lines.size() != static_cast<size_t>(count)) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(e1.lines.data());
    }
}
BENCHMARK(BM_ScanEachKind)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_E1ScanAndSort(benchmark::State& state) {
    const std::string tables = FolderOf(static_cast<int>(state.range(0))).Tables();
    for (auto _ : state) {
        TextGrid grid = IndexGrid(ListE1Files(tables).lines);
        SortGrid(grid, 1, 0, kSortText, 0, true);
        benchmark::DoNotOptimize(grid.data());
    }
}
BENCHMARK(BM_E1ScanAndSort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_IndexWindowShown(benchmark::State& state) {
    App();
    const int count = static_cast<int>(state.range(0));
    Context c(FolderOf(count));
    IndexWindowShown(state, c.app, count / 2);
}
BENCHMARK(BM_IndexWindowShown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One letter typed into the grid of the shown index (the quick search and
// the selection scrolled into view, repainted), then Page Down.
void BM_IndexWindowSearchKeyAndPageDown(benchmark::State& state) {
    App();
    const int count = static_cast<int>(state.range(0));
    Context c(FolderOf(count));
    TfiEntypaList index(c.app);
    index.ShowIndex(DeclarationKind::E1);
    index.show();
    if (!QTest::qWaitForWindowExposed(&index)) {
        state.SkipWithError("window not shown");
        return;
    }
    const QString letters = "ΠΑΠΑΔΟΠΟΥΛΟΣ 9";
    int at = 0;
    for (auto _ : state) {
        if (at == letters.size()) {
            index.SearchBox()->clear();
            at = 0;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letters[at++]));
        QApplication::sendEvent(index.GridView(), &press);
        index.repaint();
        QTest::keyClick(index.GridView(), Qt::Key_PageDown);
        index.repaint();
    }
}
BENCHMARK(BM_IndexWindowSearchKeyAndPageDown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The whole command as a user runs it: every E1 file read and cleared, CSV out.
void BM_ClearAll(benchmark::State& state) {
    const std::string tables = FolderOf(static_cast<int>(state.range(0))).Tables();
    const std::string command = std::string(KESTRANA_CALC) + " clear --all '" + tables + "' > /dev/null";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status != 0) state.SkipWithError("kestrana-calc clear --all failed");
    }
}
BENCHMARK(BM_ClearAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
