// Goals: 10,000 visits appended to BrowseHist.txt in under 1 s in all (one append each, no
// rewrite); 1,000 blocking keywords checked against a 1 MB page in under 20 ms; the History
// Display loading and showing a BrowseHist.txt of 100,000 lines in under 500 ms. Windows run on
// the offscreen platform.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "main/core/session.h"
#include "main/profiles/frm_browse7.h"
#include "main/profiles/page_visits.h"
#include "main/profiles/web_blocking.h"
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

void BM_HistoryDisplayLoad(benchmark::State& state)
{
    QTemporaryDir dir;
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
    vb::writeLines(tavrin::HistoryFile(dir.path()), lines);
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

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
