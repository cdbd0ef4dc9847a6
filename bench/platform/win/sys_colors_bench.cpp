// GetSysColor is called on every paint of every control that uses a system colour, so a read
// of the shared table must cost next to nothing while nobody changes it. Goal: under 100 ns a
// read while the table is followed (the folder watcher running); for comparison, the first read
// of a program, which reads the file and starts the watcher.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "platform/win/sys_colors.h"

namespace {

void BM_GetSysColor_Unchanged(benchmark::State& state)
{
    win::startSysColorSync();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(win::GetSysColor(i));
        i = (i + 1) % win::kSysColorCount;
    }
}
BENCHMARK(BM_GetSysColor_Unchanged);

// The table forgotten before each read: reading the file and starting to follow it.
void BM_GetSysColor_FirstRead(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        win::resetSysColorCacheForTests();
        state.ResumeTiming();
        benchmark::DoNotOptimize(win::GetSysColor(win::COLOR_BTNFACE));
    }
}
BENCHMARK(BM_GetSysColor_FirstRead);

} // namespace

int main(int argc, char** argv)
{
    // The table lives in a folder of its own for the run.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
