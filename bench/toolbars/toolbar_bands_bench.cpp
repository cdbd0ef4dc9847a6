// Goals: building all the bands of the band bar in under 30 ms; a switch of button mode with 20
// tabs open in under 50 ms, the window's layout included; the pointer over a toolbar causes no
// repaint while it rests and leaves no timer running once it has gone. Tavrin runs in a
// throw-away home on the offscreen platform, with the test web engine and the virtual clock.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "bench/toolbars/toolbar_home.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/timer.h"

namespace {

using bench_toolbars::Home;

// The whole build as the window's first one does it: the standard bands, the factory options,
// the widths, the children and the fitting of the address and search bars.
void BM_BuildAllBands(benchmark::State& state)
{
    Home home;
    tavrin::frmBrowse& w = home.w();
    for (auto _ : state) {
        state.PauseTiming();
        tavrin::toolbarState(w).firstsw2.clear();
        state.ResumeTiming();
        tavrin::BuildToolbarBands(w);
    }
    if (w.CoolBar1->Bands().Count() < 10)
        state.SkipWithError("the bands were not built");
}
BENCHMARK(BM_BuildAllBands)->Unit(benchmark::kMillisecond)->Iterations(30);

// Every later build (each layout pass runs one): docking, containers and the fitting.
void BM_RebuildBands(benchmark::State& state)
{
    Home home;
    tavrin::frmBrowse& w = home.w();
    for (auto _ : state)
        tavrin::BuildToolbarBands(w);
}
BENCHMARK(BM_RebuildBands)->Unit(benchmark::kMillisecond)->Iterations(30);

// Square mode (F3) and Toolbar mode (F4) in turn with 20 tabs; each switch lays the window out.
void BM_ButtonModeSwitch20Tabs(benchmark::State& state)
{
    Home home;
    tavrin::frmBrowse& w = home.w();
    while (w.numtabs < 20)
        w.AddRemoveWebTab(0);
    home.clock->advance(2000);
    bool square = true;
    for (auto _ : state) {
        if (square)
            w.mnusquare->Click.raise();
        else
            w.mnutool1->Click.raise();
        square = !square;
    }
    if (w.numtabs != 20)
        state.SkipWithError("the tabs were not 20");
}
BENCHMARK(BM_ButtonModeSwitch20Tabs)->Unit(benchmark::kMillisecond)->Iterations(20);

// Counts the paints of one widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The forms timers that run.
int runningTimers(tavrin::frmBrowse& w)
{
    int n = 0;
    for (forms::ControlBase* c : w.Controls())
        if (auto* t = dynamic_cast<forms::Timer*>(c); t && t->Enabled())
            ++n;
    return n;
}

// One pointer move over the navigation bar, as the mouse does many while it rests on a button.
// Counters: the paints of the location bar and of the toolbar while the pointer rests (after
// the first move), and the timers still running once it has left, above those before.
void BM_HoverOverNavigationBar(benchmark::State& state)
{
    Home home;
    tavrin::frmBrowse& w = home.w();
    const int timersBefore = runningTimers(w);
    PaintCounter location, bar;
    w.Label2->widget()->installEventFilter(&location);
    w.Toolbar2->widget()->installEventFilter(&bar);
    w.Toolbar2->MouseMove.raise(0, 0, 300.0, 150.0);
    // The first move may change the location bar: its repaint is done before the count starts.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    location.paints = bar.paints = 0;
    for (auto _ : state) {
        w.Toolbar2->MouseMove.raise(0, 0, 300.0, 150.0);
        QApplication::processEvents();
    }
    state.counters["location_paints_resting"] = location.paints;
    state.counters["toolbar_paints_resting"] = bar.paints;
    // The pointer leaves for the page.
    w.WebBrowser1->widget()->setFocus();
    QApplication::processEvents();
    home.clock->advance(3000);
    state.counters["timers_left_running"] = runningTimers(w) - timersBefore;
}
BENCHMARK(BM_HoverOverNavigationBar)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
