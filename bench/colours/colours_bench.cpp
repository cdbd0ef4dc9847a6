// Goal: loading a saved system-colour scheme recolours a window that shows 20 tabs and every
// toolbar (XP bars with gradients on every item) in under 100 ms: the shared table and the
// palettes, the XP buttons, clock, trees, navigation picture and gradients, and the loop's next
// tick, which brings the tab bars and the window's other colours along. The window runs on the
// offscreen platform with the test web engine and the virtual clock.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "bench/support/tavrin_window.h"
#include "bench/support/xp_toolbars.h"
#include "main/colours/colour_schemes.h"
#include "main/profiles/profile_files.h"
#include "platform/vb/text_file.h"
#include "platform/win/sys_colors.h"

namespace {

// A profile of 20 home pages in toolbar mode, and two saved system-colour schemes.
struct ColourWindow : bench_support::TavrinWindow {
    ColourWindow() : TavrinWindow(true)
    {
        const QString& d = dataFolder;
        QStringList homes;
        for (int i = 1; i <= 20; ++i)
            homes << QStringLiteral("http://home%1.test/").arg(i);
        QStringList h;
        h << QStringLiteral("Colours") << homes.join(QStringLiteral("::")) << QStringLiteral("m,")
          << QStringLiteral("!,!,!,!,!,!")
          << QStringLiteral("-2147483633,  ,-2147483643,-2147483640,-2147483643,-2147483640,"
                            "12632256,255,  ,n,n,n,-2147483640")
          << QStringLiteral("-2147483640,-2147483643,-2147483640") << QStringLiteral("!")
          << QStringLiteral("t") << QStringLiteral("d");
        while (h.size() < 51)
            h << QStringLiteral("!");
        h[50] = QStringLiteral("n,n,n,n,x,n,x,x,n,n,z,n,n,n,n,n,n,n,z,x,n,n,n,B1,!4&&20");
        vb::writeLines(tavrin::ProfileListFile(d),
                       {QStringLiteral("N"), QStringLiteral("Colours^x")});
        vb::writeLines(tavrin::UserProfileFile(d, QStringLiteral("Colours")), h);
        for (const auto& [name, base] : {std::pair{"Dawn", 0x203040u}, {"Dusk", 0x405060u}}) {
            QStringList lines;
            for (unsigned i = 0; i < 23; ++i)
                lines << QString::number(base + i * 0x030201u);
            vb::writeLines(tavrin::SystemColorSchemeFile(d, QLatin1String(name)), lines);
        }
        start();
        bench_support::showXpToolbarsWithGradients(*f);
        clock->advance(500);
    }
};

// Made on first use and gone before the application object, which its window needs.
ColourWindow& window()
{
    return bench_support::lateWindow<ColourWindow>();
}

// Dawn and Dusk in turn, each loaded as the start-up choice loads it (no dialog).
void BM_ApplySchemeWithTwentyTabs(benchmark::State& state)
{
    ColourWindow& w = window();
    tavrin::frmBrowse& f = *w.f;
    if (f.numtabs != 20) {
        state.SkipWithError("the window did not open the profile's 20 tabs");
        return;
    }
    bool dawn = true;
    for (auto _ : state) {
        w.session->core.StartupColorScheme =
            QStringLiteral("LOAD_LOAD") + (dawn ? QStringLiteral("Dawn") : QStringLiteral("Dusk"));
        tavrin::RestoreSavedSystemColors(f);
        w.clock->advance(75); // the loop's next tick
        dawn = !dawn;
    }
    if (win::GetSysColor(win::COLOR_MENU) !=
        (dawn ? 0x405060u + 4 * 0x030201u : 0x203040u + 4 * 0x030201u))
        state.SkipWithError("the scheme was not applied");
}
BENCHMARK(BM_ApplySchemeWithTwentyTabs)->Unit(benchmark::kMillisecond)->Iterations(20);

// What a toolbar painter pays for each system colour it asks for.
void BM_ReadSystemColour(benchmark::State& state)
{
    window();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(win::GetSysColor(i));
        i = (i + 1) % win::kSysColorCount;
    }
}
BENCHMARK(BM_ReadSystemColour)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    const int result = bench_support::runBenchmarks(argc, argv);
    bench_support::dropWindow<ColourWindow>();
    return result;
}
