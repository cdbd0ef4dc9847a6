// Goals: 10,000 visits appended to BrowseHist.txt in under 1 s in all (one append each, no
// rewrite); 1,000 blocking keywords checked against a 1 MB page in under 20 ms; the History
// Display loading and showing a BrowseHist.txt of 100,000 lines in under 250 ms; a full profile
// (20 home pages, wallpaper, sounds, colours, own pictures, an icon set, options and marker
// files) applied to a window with 20 tabs in under 100 ms, page loads not counted. Windows run on
// the offscreen platform with the test web engine and the virtual clock.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>

#include "bench/support/bench_main.h"
#include "bench/support/tavrin_window.h"
#include "bench/support/view_timing.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/frm_browse7.h"
#include "main/profiles/page_visits.h"
#include "main/profiles/profile_files.h"
#include "main/profiles/profile_loader.h"
#include "main/profiles/web_blocking.h"
#include "platform/browser/web_browser.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace {

QStringList keywords(int n)
{
    QStringList k;
    for (int i = 0; i < n; ++i)
        k << QStringLiteral("keyword%1x").arg(i);
    return k;
}

// About 1 MB of ordinary markup and text without any keyword.
QString page()
{
    QString html = QStringLiteral("<html><head><title>Big</title></head><body>");
    while (html.size() < 1024 * 1024)
        html += QStringLiteral("<p class=\"para\"><a href=\"http://example.test/page\">A link</a> "
                               "and some ordinary words of a long article about gardening.</p>");
    return html + QStringLiteral("</body></html>");
}

void BM_LogTenThousandVisits(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        vb::Kill(tavrin::HistoryFile(dir.path()));
        for (int i = 0; i < 10000; ++i)
            tavrin::AppendHistoryLine(dir.path(), QStringLiteral("Kid"),
                                      QStringLiteral("Page %1").arg(i),
                                      QStringLiteral("http://site%1.test/path").arg(i % 300));
    }
}
BENCHMARK(BM_LogTenThousandVisits)->Unit(benchmark::kMillisecond);

void BM_BlockingContentLevel(benchmark::State& state)
{
    const QStringList k = tavrin::UsableKeywords(keywords(1000));
    const QString html = page();
    const bool level3 = state.range(0) == 3;
    for (auto _ : state) {
        auto hit = tavrin::FindContentKeyword(k, html, level3);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_BlockingContentLevel)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_BlockingTitleAndAddress(benchmark::State& state)
{
    const QStringList k = tavrin::UsableKeywords(keywords(1000));
    for (auto _ : state) {
        auto hit = tavrin::FindTitleOrAddressKeyword(
            k, QStringLiteral("An ordinary page title"),
            QStringLiteral("http://www.example.test/some/path%20with/blanks?q=1"));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_BlockingTitleAndAddress)->Unit(benchmark::kMicrosecond);

// A BrowseHist.txt of 100,000 lines in a folder of its own.
void writeLongHistory(const QString& folder)
{
    QStringList lines;
    lines.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        lines << QStringLiteral("2026-01-%1  %2:%3:%4    Kid  Page %5 -- http://site%6.test/p%5")
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(i % 24, 2, 10, QLatin1Char('0'))
                     .arg(i % 60, 2, 10, QLatin1Char('0'))
                     .arg((i / 60) % 60, 2, 10, QLatin1Char('0'))
                     .arg(i)
                     .arg(i % 500);
    vb::writeLines(tavrin::HistoryFile(folder), lines);
}

void BM_HistoryDisplayLoad(benchmark::State& state)
{
    QTemporaryDir dir;
    writeLongHistory(dir.path());
    tavrin::TavrinSession session;
    session.core.DataFolder = dir.path();
    tavrin::frmBrowse7& display = session.historyDisplay();
    forms::Load(display);
    for (auto _ : state) {
        display.LoadHistoryList();
        if (display.ListView1->ListItems().Count() != 100000)
            state.SkipWithError("the display did not list every line");
    }
    forms::Unload(display);
}
BENCHMARK(BM_HistoryDisplayLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same load in the shown window, timed until the list has drawn its first screen of rows and
// the paint reached the window: what a person waits for after asking for the list again.
void BM_HistoryDisplayShow(benchmark::State& state)
{
    QTemporaryDir dir;
    writeLongHistory(dir.path());
    tavrin::TavrinSession session;
    session.core.DataFolder = dir.path();
    tavrin::frmBrowse7& display = session.historyDisplay();
    forms::Load(display);
    display.Show();
    QAbstractScrollArea* list = display.ListView1->tree();
    bench_support::PaintWatch watch(list->viewport());
    bench_support::WaitLoop loop;
    bool rowsShown = false;
    watch.onPaintStarts = [&] { rowsShown = display.ListView1->ListItems().Count() > 0; };
    watch.onPainted = [&] { loop.poke(); };
    bench_support::runEventsFor(50); // the first show's paints
    for (auto _ : state) {
        rowsShown = false;
        const int before = watch.paints();
        const std::int64_t start = bench_support::nowNs();
        display.LoadHistoryList();
        const std::int64_t end =
            loop.run([&] { return watch.paints() > before && rowsShown; }, 30000, 0);
        if (end == 0 || display.ListView1->ListItems().Count() != 100000) {
            state.SkipWithError("the display did not draw every line's row");
            break;
        }
        state.SetIterationTime(double(end - start) / 1e9);
    }
    forms::Unload(display);
}
BENCHMARK(BM_HistoryDisplayShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A profile with every kind of setting, and a main window that already shows its 20 tabs.
struct ProfileWindow : bench_support::TavrinWindow {
    ProfileWindow()
    {
        const QString& d = dataFolder;
        QImage picture(64, 64, QImage::Format_ARGB32);
        picture.fill(0xff336699);
        picture.save(d + QStringLiteral("/wall.png"), "PNG");
        for (int i = 0; i < 10; ++i)
            picture.save(d + QStringLiteral("/pic%1.png").arg(i), "PNG");
        for (const char* icon : {"back32.ico", "forward32.ico", "home32.ico", "refresh32.ico",
                                 "stop32.ico", "fav32.ico", "go32.ico", "search32.ico"})
            picture.save(d + QLatin1Char('/') + QLatin1String(icon), "ICO");
        QStringList homes;
        for (int i = 1; i <= 20; ++i)
            homes << QStringLiteral("http://home%1.test/").arg(i);
        QStringList h;
        h << QStringLiteral("Benchmark profile") << homes.join(QStringLiteral("::"))
          << QStringLiteral("m,")
          << QStringLiteral("wall.png,click.wav,go.wav,auto.wav,slide.wav,pop.wav")
          << QStringLiteral("255,  ,16777215,0,16777215,0,12632256,255,  ,x,x,x,0,8421504,"
                            "65280,255,1,2,3,4,5,6,7,8,9,10")
          << QStringLiteral("0,255,65280,Blue") << QStringLiteral("!") << QStringLiteral("t3")
          << QStringLiteral("m");
        for (int i = 0; i < 10; ++i)
            h << d + QStringLiteral("/pic%1.png").arg(i);
        h << QStringLiteral("m")
          << QStringLiteral("100;") + d + QStringLiteral("/pic0.png;") + d +
                 QStringLiteral("/pic1.png;");
        h << QStringLiteral("x");
        for (int i = 0; i < 11; ++i)
            h << QString::number(0x00102030 * (i + 1));
        h << QStringLiteral("d8");
        for (int n = 35; n <= 50; ++n)
            h << QStringLiteral("!");
        h << QStringLiteral("n,n,n,n,x,n,x,x,n,n,z,n,n,n,n,n,n,n,z,x,n,n,n,B1,!4&&20");
        vb::writeLines(tavrin::ProfileListFile(d),
                       {QStringLiteral("N"), QStringLiteral("Bench^x")});
        vb::writeLines(tavrin::UserProfileFile(d, QStringLiteral("Bench")), h);
        for (const char* marker : {"NoAlter", "QvNavTab", "favtext", "Tabspressed", "ZoomAll"})
            vb::writeText(
                tavrin::ProfileMarkerFile(d, QLatin1String(marker), QStringLiteral("Bench")),
                QStringLiteral("x"));
        start();
    }
};

void BM_ApplyProfileToTwentyTabs(benchmark::State& state)
{
    // Made on first use and gone before the application object, which its window needs.
    ProfileWindow& w = bench_support::lateWindow<ProfileWindow>();
    tavrin::frmBrowse& f = *w.f;
    if (f.numtabs != 20) {
        state.SkipWithError("the window did not open the profile's 20 tabs");
        return;
    }
    for (auto _ : state) {
        tavrin::LoadUserProfile(f);
        state.PauseTiming();
        // The pages the load asked for finish outside the measured time.
        w.clock->advance(500);
        state.ResumeTiming();
    }
    if (f.numtabs != 20 || w.session->core.CurrentUser != QStringLiteral("Bench"))
        state.SkipWithError("the profile was not applied");
}
BENCHMARK(BM_ApplyProfileToTwentyTabs)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    const int result = bench_support::runBenchmarks(argc, argv);
    bench_support::dropWindow<ProfileWindow>();
    return result;
}
