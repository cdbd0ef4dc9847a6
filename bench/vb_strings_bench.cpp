#include <QString>
#include <benchmark/benchmark.h>

// A baseline that the string helpers' own benchmarks are set beside: Qt's case-insensitive
// search on a typical address.
static void BM_QtIndexOf(benchmark::State& state)
{
    const QString url = QStringLiteral("https://www.example.com/some/path/page.html?q=search+words");
    for (auto _ : state)
        benchmark::DoNotOptimize(url.indexOf(QStringLiteral("PAGE"), 0, Qt::CaseInsensitive));
}
BENCHMARK(BM_QtIndexOf);

BENCHMARK_MAIN();
