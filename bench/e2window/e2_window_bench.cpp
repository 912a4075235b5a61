// The E2 window as the user meets it: opening a full declaration (window,
// both page pictures, all 29 rows filled from the file and recalculated,
// first paint), and the recalculation of the 16 rows and the totals.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "e2/model/e2_calc.h"
#include "e2/model/e2_document_io.h"
#include "e2/window/tfi_e2.h"
#include "editions/edition.h"
#include "records/e2_record.h"
#include "records/record_files.h"
#include "support/program_folder.h"
#include "support/qt_app.h"
#include "support/test_context.h"
#include "support/window_bench.h"

namespace {

using namespace kestrana;

// Every row of the three tables filled, table 1 with leases of all four
// columns over different periods and shares.
E2Record FullDeclaration(const std::string& afm) {
    E2Record r;
    for (const RecordField& f : E2Record::Fields())
        if (f.kind == FieldKind::String) r.SetText(f, std::string(f.capacity, '7'));
    r.SetText("edAFM", afm);
    const char* shares[] = {"100", "50", "1/2", "12,5"};
    const int types[] = {10, 13, 27, 41};
    for (int row = 1; row <= 16; ++row) {
        const std::string n = std::to_string(row);
        r.SetText("edEidosMist" + n, std::to_string(types[row % 4]));
        r.SetText("edDate1" + n, "0" + std::to_string(1 + row % 9) + "/01");
        r.SetText("edDate2" + n, "31/12");
        r.SetReal("edEnoikio" + n, 350.25 * row);
        r.SetText("edSinid" + n, shares[row % 4]);
        r.SetReal("edLi" + n, 10 * row);
    }
    for (int k = 1; k <= 29; ++k) {
        r.SetInt("edXrisiID" + std::to_string(k), k % 15);
        r.SetInt("edThesiID" + std::to_string(k), k % 53);
    }
    for (int m = 1; m <= 9; ++m) r.SetReal("edPin2Misto" + std::to_string(m), 1000 + m);
    return r;
}

struct Fixture {
    bench::ProgramFolder folder{"kestrana_bench_e2_", {Edition2019().E2PagePicture(1), Edition2019().E2PagePicture(2)}};
    const std::string& base = folder.base;
    const std::string afm = "123456783";
    Fixture() {
        test::SharedApp("bench_e2window");
        WriteE2File(FullDeclaration(afm), base);
    }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

void BM_OpenFullE2Declaration(benchmark::State& state) {
    TestContext c{Edition2019(), Data().base};
    bench::TimeOpening<TfiE2>(state, c.context, Data().afm, 1280, 900);
}
BENCHMARK(BM_OpenFullE2Declaration)->Unit(benchmark::kMillisecond);

// The 16 rows and the totals, on the document as the window holds it.
void BM_RecalculateAllRows(benchmark::State& state) {
    E2Document doc(E2FormModel(Edition2019()));
    E2DocumentFromRecord(FullDeclaration("1"), doc, Edition2019());
    for (auto _ : state) benchmark::DoNotOptimize(RecalculateE2(doc, Edition2019()));
}
BENCHMARK(BM_RecalculateAllRows)->Unit(benchmark::kMicrosecond);

// The same with the window's boxes following every change.
void BM_RecalculateAllRowsInWindow(benchmark::State& state) {
    Fixture& data = Data();
    TestContext c{Edition2019(), Data().base};
    TfiE2 w(c.context);
    w.OpenDeclaration(data.afm);
    w.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // Emptying the months makes every row write its boxes again.
        for (int row = 1; row <= 16; ++row) w.Document().SetValue(w.Document().RowBox(row, kRowMonths), 0);
        benchmark::DoNotOptimize(RecalculateE2(w.Document(), Edition2019()));
    }
}
BENCHMARK(BM_RecalculateAllRowsInWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
