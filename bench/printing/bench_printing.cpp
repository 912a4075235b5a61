// PDF export: the four E1 pages of a full declaration and the statement
// page, built, filled and written to a file as the program does it (the
// page pictures drawn as vectors from the build's WParams).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <filesystem>

#include "editions/edition.h"
#include "engine/engine_state.h"
#include "formpages/window/print_page_drawer.h"
#include "platform/paths.h"
#include "printing/print_settings.h"
#include "printing/statement_print.h"
#include "records/e1_record.h"
#include "records/e2_record.h"
#include "report/window/report_painter.h"
#include "statement/statement_cells.h"
#include "support/qt_app.h"

namespace {

namespace fs = std::filesystem;
using namespace kestrana;

// The shared application is made as a QGuiApplication, which PDF painting needs. Each benchmark
// calls this before its loop, so the application exists when the first page is drawn.
QGuiApplication& App() { return test::SharedApp<QGuiApplication>("bench_printing"); }

// Every code box of the form filled, every text of pages 1, 3 and 4.
E1Record FullDeclaration() {
    // Only these texts and the code list below are set; every other field keeps what a freshly
    // made E1Record holds.
    E1Record r;
    r.SetText("edAFM", "123456783");
    r.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    r.SetText("edName", "ΓΕΩΡΓΙΟΣ");
    r.SetText("edAdress", "ΕΡΜΟΥ 12, 10563 ΑΘΗΝΑ");
    r.SetText("edIBAN", "GR1601101250000000123006950");
    for (int n = 1; n <= 7; ++n) r.SetText("edCarNumber" + std::to_string(n), "ΙΖΑ100" + std::to_string(n));
    // The 40 codes go into code slots 0 to 39 in this order. Each value is 1234.56 times (k % 7 +
    // 1), so the amounts cycle through seven sizes; for example slot 8 gets 1234.56 × 2 = 2469.12.
    const int codes[] = {301, 302, 303, 304, 101, 102, 103, 104, 121, 122, 211, 212, 401, 402,
                         851, 852, 853, 854, 855, 856, 857, 858, 859, 860, 5,   6,   3,   4,
                         31,  32,  49,  50,  203, 1,   2,   7,   8,   846, 92,  707};
    int k = 0;
    for (int code : codes) {
        r.SetCode(k, static_cast<int16_t>(code), 1234.56 * (k % 7 + 1));
        ++k;
    }
    return r;
}

// The process id goes in front of the name so that two runs at once do not write the same file;
// for pid 4242 this gives 4242bench_e1.pdf in the temporary folder.
fs::path OutFile(const char* name) { return fs::temp_directory_path() / (std::to_string(::getpid()) + name); }

void BM_E1FourPagePdf(benchmark::State& state) {
    App();
    const fs::path bin = ProgramFolder().parent_path() / "bin";
    const E1Record e1 = FullDeclaration();
    E2Record e2;
    PrnSettings settings = InitialPrnSettings(PrintKind::E1);
    // Every page box is ticked so that PlanPrint plans all pages of the form.
    for (PageBox& b : settings.pages) b.ticked = true;
    PrepareInput in;
    in.edition = &Edition2019();
    in.e1 = &e1;
    in.e2 = &e2;
    // A picture that is not found yields an empty path. The lambda holds bin by reference, which
    // stays valid because it is only called inside this function.
    in.findPicture = [&](const std::string& relative) {
        const auto found = FindCaseInsensitive(bin, relative);
        return found ? found->string() : std::string();
    };
    const fs::path out = OutFile("bench_e1.pdf");
    for (auto _ : state) {
        // A new export is made in each iteration, so each iteration writes the whole file again
        // over the same path.
        report::PdfExport pdf(out.string(), PrintPageDrawer());
        for (const PrintStep& step : PlanPrint(settings))
            for (const PlannedLayout& planned : step.layouts)
                pdf.Add(PrepareLayout(planned, true, settings, in).layout);
        if (!pdf.Finish()) state.SkipWithError(pdf.Error().c_str());
    }
    // The size recorded is that of the file left by the last iteration; the file is then removed.
    state.counters["bytes"] = double(fs::file_size(out));
    fs::remove(out);
}
BENCHMARK(BM_E1FourPagePdf)->Unit(benchmark::kMillisecond);

void BM_StatementPdf(benchmark::State& state) {
    App();
    EngineState st;
    // Only these four pairs are set. ComputeStatementFigures derives the rest once, before the
    // loop, so the loop times only building, filling and writing.
    st.MainTaxGross = {4913.59, 1685};
    st.Prepayment = {53.43, 0};
    st.TotalDeclaredIncome = {28508.03, 15000};
    st.SalaryIncome = {24657.28, 15000};
    ComputeStatementFigures(st);
    StatementPrintInput input;
    input.results = st;
    input.header.taxNumber = "123456783";
    input.header.names = "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙΟΣ";
    const fs::path out = OutFile("bench_eka.pdf");
    for (auto _ : state) {
        // The layout is rebuilt in each iteration because the next line changes it.
        report::Layout layout = BuildStatementLayout(Edition2019());
        layout.pictures.front().file.clear();  // the layout's own picture, as vectors
        if (!FillStatementLayout(layout, input, Edition2019()).empty()) state.SkipWithError("a label is missing");
        report::PdfExport pdf(out.string(), PrintPageDrawer());
        // If Add fails, Finish is not called, and the export's error is reported.
        if (!pdf.Add(layout) || !pdf.Finish()) state.SkipWithError(pdf.Error().c_str());
    }
    state.counters["bytes"] = double(fs::file_size(out));
    fs::remove(out);
}
BENCHMARK(BM_StatementPdf)->Unit(benchmark::kMillisecond);

}  // namespace
