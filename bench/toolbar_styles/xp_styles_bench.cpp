// Goal: an XP style change restyles all toolbars of a window (icons and bands rebuilt, every XP
// button restyled once, the layout and the pressed states) in under 50 ms. The window runs on
// the offscreen platform with the test web engine and the virtual clock, in toolbar mode with
// gradients on every item, so the band and pane painting is measured too.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "bench/support/bench_main.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/browser/fake_engine.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/clock.h"
#include "platform/vb/files.h"

namespace {

struct StyledWindow {
    QTemporaryDir home;
    vb::ScopedVirtualClock clock;
    browser::FakeWeb web;
    std::unique_ptr<browser::ScopedEngineFactory> engines;
    std::unique_ptr<tavrin::TavrinSession> session;
    tavrin::frmBrowse* f = nullptr;

    StyledWindow()
    {
        qunsetenv("APPDATA");
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        vb::MkPath(shell::dataFolder(QStringLiteral("Tavrin")));
        engines = std::make_unique<browser::ScopedEngineFactory>(
            [this] { return std::make_unique<browser::FakeEngine>(&web); });
        session = std::make_unique<tavrin::TavrinSession>();
        session->otherInstanceRunning = [] { return false; };
        session->start();
        clock->advance(2000);
        f = &session->mainWindow();
        f->butsw = QStringLiteral("t");
        tavrin::BuildToolbarBands(*f);
        for (int i = 0; i <= 123; ++i)
            if (!f->ucButton1.find(i))
                f->ucButton1.Load(i);
        tavrin::ToggleXPStyle1(*f);
        tavrin::xpStyleState(*f).mnugrad1[0]->setChecked(true);
        tavrin::SetGradientDirection(*f, 0);
    }
};

StyledWindow& window()
{
    static StyledWindow w;
    return w;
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
    return bench_support::runBenchmarks(argc, argv);
}
