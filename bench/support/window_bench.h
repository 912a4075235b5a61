#pragma once
// Timing a declaration window as the user meets it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

namespace kestrana::bench {

// Opening a stored declaration: the window made at the given size, the file
// read into it, shown and painted once. Hiding it is not timed.
template <class Window, class Context>
void TimeOpening(benchmark::State& state, Context& context, const std::string& taxNumber, int width, int height) {
    for (auto _ : state) {
        Window w(context);
        w.resize(width, height);
        if (!w.OpenDeclaration(taxNumber)) state.SkipWithError("not read");
        w.show();
        QApplication::processEvents();
        state.PauseTiming();
        w.hide();
        state.ResumeTiming();
    }
}

}  // namespace kestrana::bench
