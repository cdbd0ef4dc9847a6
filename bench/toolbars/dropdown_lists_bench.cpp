// Goal: a drop-down list opens in under 10 ms from the press of its arrow to the list shown.
// A press writes the request; the next tick of the 75 ms loop fills, places, colours and shows
// the list. Both run here back to back, so the figure is the program's own work (the wait for
// the tick is the loop's rhythm, the same for every list). Tavrin runs in a throw-away home on
// the offscreen platform, with the test web engine and the virtual clock.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "bench/toolbars/toolbar_home.h"
#include "main/toolbars/xp_dispatch.h"

namespace {

using bench_toolbars::Home;

// One arrow: press, the loop's tick that shows the list, then the list closed again.
void openAndClose(benchmark::State& state, int arrow)
{
    Home home;
    tavrin::frmBrowse& w = home.session->mainWindow();
    for (auto _ : state) {
        tavrin::RunXPButtonCommand(w, arrow);
        w.RunUiLoopTick();
        if (!w.List1(0).Visible())
            state.SkipWithError("the list did not open");
        state.PauseTiming();
        w.List1(0).setVisible(false);
        w.ddown.clear();
        state.ResumeTiming();
    }
}

void BM_OpenRefreshList(benchmark::State& state)
{
    openAndClose(state, 75);
}
BENCHMARK(BM_OpenRefreshList)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_OpenFullScreenList(benchmark::State& state)
{
    openAndClose(state, 80);
}
BENCHMARK(BM_OpenFullScreenList)->Unit(benchmark::kMillisecond)->Iterations(50);

// The Back list is filled by the press itself, from the tab's history.
void BM_OpenBackHistoryList(benchmark::State& state)
{
    Home home;
    tavrin::frmBrowse& w = home.session->mainWindow();
    for (auto _ : state) {
        tavrin::RunXPButtonCommand(w, 29);
        if (!w.List1(0).Visible())
            state.SkipWithError("the list did not open");
        state.PauseTiming();
        w.List1(0).setVisible(false);
        w.ddown.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBackHistoryList)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
