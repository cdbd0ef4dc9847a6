// Goal: an XP style change restyles all toolbars of a window (icons and bands rebuilt, every XP
// button restyled once, the layout and the pressed states) in under 50 ms. The window runs on
// the offscreen platform with the test web engine and the virtual clock, in toolbar mode with
// gradients on every item, so the band and pane painting is measured too.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "bench/support/tavrin_window.h"
#include "bench/support/xp_toolbars.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_state.h"

namespace {

struct StyledWindow : bench_support::TavrinWindow {
    StyledWindow()
    {
        start();
        bench_support::showXpToolbarsWithGradients(*f);
    }
};

// Made on first use and gone before the application object, which its window needs.
StyledWindow& window()
{
    return bench_support::lateWindow<StyledWindow>();
}

// Styles 3 and 4 in turn: each click switches from one XP style to the other.
void BM_XpStyleChange(benchmark::State& state)
{
    tavrin::frmBrowse& f = *window().f;
    int style = 3;
    for (auto _ : state) {
        if (style == 3)
            tavrin::ToggleXPStyle3(f);
        else
            tavrin::ToggleXPStyle4(f);
        style = style == 3 ? 4 : 3;
    }
    if (f.xpsw != QLatin1String("x"))
        state.SkipWithError("the window left the XP styles");
}
BENCHMARK(BM_XpStyleChange)->Unit(benchmark::kMillisecond)->Iterations(20);

// The restyle alone, as the colour commands run it.
void BM_RestyleAllToolbars(benchmark::State& state)
{
    tavrin::frmBrowse& f = *window().f;
    for (auto _ : state) {
        f.xpfirst = QStringLiteral("zz");
        tavrin::ApplyXPToolbarStyle(f);
    }
}
BENCHMARK(BM_RestyleAllToolbars)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    const int result = bench_support::runBenchmarks(argc, argv);
    bench_support::dropWindow<StyledWindow>();
    return result;
}
