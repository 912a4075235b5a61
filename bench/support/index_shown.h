// The E1 declarations index window scanned, sorted, shown and painted, once
// per iteration, over the context's Tables; `rows` data rows are expected.
#pragma once

#include <benchmark/benchmark.h>

#include <QTest>

#include "platform/app_context.h"
#include "shell/index_window/tfi_entypa_list.h"

namespace kestrana {

inline void IndexWindowShown(benchmark::State& state, AppContext& app, int rows) {
    for (auto _ : state) {
        TfiEntypaList index(app);
        index.ShowIndex(DeclarationKind::E1);
        index.show();
        benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(&index));
        index.repaint();
        if (index.RowCount() != rows + 1) state.SkipWithError("declarations missing");
    }
}

}  // namespace kestrana
