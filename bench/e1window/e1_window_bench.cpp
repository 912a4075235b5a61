// The E1 window as the user meets it: opening a full declaration (window,
// page pictures, every box filled from the file, first paint), the clearance
// up to the engine's results (F8 before the statement opens), and one key
// typed into an amount box.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "e1/model/form_model.h"
#include "e1/window/tfi_e1.h"
#include "editions/edition.h"
#include "records/e1_record.h"
#include "records/record_files.h"
#include "support/program_folder.h"
#include "support/qt_app.h"
#include "support/test_context.h"
#include "support/window_bench.h"

namespace {

using namespace kestrana;

std::vector<std::string> PagePictures() {
    std::vector<std::string> names;
    for (int page = 1; page <= 4; ++page) names.push_back(Edition2019().E1PagePicture(page));
    return names;
}

// A folder with the program's page pictures and one declaration that fills
// every identity field to its capacity and all 150 code entries.
struct Fixture {
    bench::ProgramFolder folder{"kestrana_bench_e1_", PagePictures()};
    const std::string& base = folder.base;
    const std::string afm = "123456789";
    Fixture() {
        test::SharedApp("bench_e1window");
        E1Record r;
        r.Clear();
        for (const RecordField& f : E1Record::Fields()) {
            switch (f.kind) {
                case FieldKind::String: r.SetText(f, std::string(f.capacity, 'A')); break;
                case FieldKind::Star: r.SetText(f, "*"); break;
                case FieldKind::Byte: r.SetInt(f, 12); break;
                case FieldKind::Int16:
                case FieldKind::Int32: r.SetInt(f, 2015); break;
                case FieldKind::Real48: r.SetReal(f, 85.5); break;
                case FieldKind::Bool: r.SetBool(f, true); break;
                case FieldKind::Bytes: break;
            }
        }
        r.SetText("edAFM", afm);
        int k = 0;
        for (const FormControl* c : E1FormModel(Edition2019()).ListCodeControls()) {
            if (k == E1Record::kCodeCount) break;
            if (!c->visible) continue;
            r.SetCode(k, static_cast<int16_t>(c->code), c->kind == ControlKind::Check ? 1 : 1234.56 + k);
            ++k;
        }
        WriteE1File(r, base);
    }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

void BM_OpenFullDeclaration(benchmark::State& state) {
    TestContext c{Edition2019(), Data().base};
    bench::TimeOpening<TfiE1>(state, c.context, Data().afm, 1100, 900);
}
BENCHMARK(BM_OpenFullDeclaration)->Unit(benchmark::kMillisecond);

// Loading alone, into a window that already exists.
void BM_FillWindowFromRecord(benchmark::State& state) {
    Fixture& data = Data();
    TestContext c{Edition2019(), Data().base};
    TfiE1 w(c.context);
    E1Record r;
    ReadE1File(data.afm, r, data.base);
    for (auto _ : state) w.FillWindowFromRecord(r);
}
BENCHMARK(BM_FillWindowFromRecord)->Unit(benchmark::kMillisecond);

// F8 up to the engine's results: intake of every box, luxury figures, the
// clearance and the statement's heading and code list.
void BM_ClearanceOfFullDeclaration(benchmark::State& state) {
    // Reads the results it is handed and keeps nothing, so the run measures the clearance.
    struct Opener : StatementOpener {
        void Open(const EngineState& results, const StatementHeader&, QWidget*) override {
            balance = results.FinalBalance;
            ++opened;
        }
        double balance = 0;
        int opened = 0;
    } opener;
    Fixture& data = Data();
    TestContext c{Edition2019(), Data().base};
    c.context.statements = &opener;
    TfiE1 w(c.context);
    w.OpenDeclaration(data.afm);
    for (auto _ : state) {
        w.RunClearance();
        benchmark::DoNotOptimize(opener.balance);
    }
    if (opener.opened == 0) state.SkipWithError("no clearance");
}
BENCHMARK(BM_ClearanceOfFullDeclaration)->Unit(benchmark::kMicrosecond);

// One digit typed into an amount box and taken back, with the window shown.
void BM_KeyIntoAmountBox(benchmark::State& state) {
    Fixture& data = Data();
    TestContext c{Edition2019(), Data().base};
    TfiE1 w(c.context);
    w.OpenDeclaration(data.afm);
    w.show();
    QWidget* box = w.Control("edP301");
    box->setFocus();
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(box, Qt::Key_5);
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_KeyIntoAmountBox)->Unit(benchmark::kMicrosecond);

}  // namespace
