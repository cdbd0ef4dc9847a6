// The main window's layout pass at its busiest ordinary load: Toolbar mode (the mode of a window
// without profiles), web tabs on, 20 tabs.
//   BM_LayoutPassToolbarMode20Tabs - one whole pass at a fixed size (goal: < 2 ms);
//   BM_LiveResize30Steps - 30 size changes as a user's drag gives them, each through the
//       window's own resize event. Counters: passes per resize event (goal: at most 1) and the
//       share of the bar moves inside a pass made under the update lock (goal: 1, no flicker).
// A Tavrin main window runs on the offscreen platform with the test web engine and the virtual
// clock, in a throw-away data folder.
//   build/bin/bench_tavrin_layout

#include <QApplication>

#include "bench/support/bench_main.h"
#include "bench/support/tavrin_window.h"
#include "controls/toolbar/mc_toolbar.h"
#include "main/layout/main_window_layout.h"
#include "platform/forms/surface_control.h"
#include "platform/win/window_calls.h"

namespace {

// Toolbar mode, web tabs on, 20 tabs, at a fixed size.
struct Window : bench_support::TavrinWindow {
    Window()
    {
        load();
        f->setWindowState(forms::vbNormal);
        f->Move(600, 600, 12280, 8860);
        f->mnutbars(3).setChecked(true);
        while (f->numtabs < 20) {
            const int before = f->numtabs;
            f->AddRemoveWebTab(0);
            if (f->numtabs == before)
                break;
        }
        clock->advance(1000);
    }
};

Window& window()
{
    return bench_support::lateWindow<Window>();
}

void BM_LayoutPassToolbarMode20Tabs(benchmark::State& state)
{
    tavrin::frmBrowse& f = *window().f;
    for (auto _ : state)
        tavrin::LayoutMainWindow(f);
    state.counters["tabs"] = f.numtabs;
    state.counters["toolbarMode"] = f.butsw == QLatin1String("t");
    state.counters["tabsShown"] = f.tabsw == QLatin1String("x");
}
BENCHMARK(BM_LayoutPassToolbarMode20Tabs)->Unit(benchmark::kMillisecond);

void BM_LiveResize30Steps(benchmark::State& state)
{
    tavrin::frmBrowse& f = *window().f;
    long resizeEvents = 0, moves = 0, barMoves = 0, barMovesLocked = 0;
    auto passes = f.Resize.connect([&] { ++resizeEvents; });
    // The tab bar follows the strip's width inside every pass that changes the width.
    forms::SurfaceControl& tabBar = f.McToolBar1(0);
    auto bar = tabBar.Resize.connect([&] {
        ++barMoves;
        if (win::lockedWindow() == f.hWnd())
            ++barMovesLocked;
    });
    for (auto _ : state) {
        for (int step = 0; step < 30; ++step) {
            // Wider, then narrower again, by 150 twips (10 pixels) a step.
            const double width = 12280 + (step < 15 ? step : 30 - step) * 150;
            const double height = 8860 - (step < 15 ? step : 30 - step) * 60;
            f.Move(600, 600, width, height);
            ++moves;
        }
    }
    f.Resize.disconnect(passes);
    tabBar.Resize.disconnect(bar);
    state.counters["passesPerResize"] = moves ? double(resizeEvents) / double(moves) : 0;
    state.counters["lockedShare"] = barMoves ? double(barMovesLocked) / double(barMoves) : 0;
}
BENCHMARK(BM_LiveResize30Steps)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    const int result = bench_support::runBenchmarks(argc, argv);
    bench_support::dropWindow<Window>();
    return result;
}
