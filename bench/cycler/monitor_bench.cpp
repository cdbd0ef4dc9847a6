// Quorrel's monitoring over a status folder of 500 machine files:
// - the console's refresh, goal under 100 ms, split into what runs on a worker thread (listing
//   and reading the folder) and what runs on the window's thread (updating the rows), which
//   must stay under 10 ms so that a slow share never freezes the console;
// - one status write (written whole and renamed into place), goal far under the 3 s beat.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "cycler/monitor/console_window.h"
#include "cycler/monitor/machine_list.h"
#include "cycler/monitor/monitor.h"
#include "cycler/monitor/monitor_files.h"
#include "platform/vb/text_file.h"

namespace {

constexpr int kMachines = 500;

struct Share {
    QTemporaryDir dir;
    Share()
    {
        for (int i = 0; i < kMachines; ++i)
            vb::writeLines(
                monitor::MachineStatusFile(dir.path(), QString("PC%1").arg(i, 3, 10, QChar('0'))),
                {QString("10:00:%1^user^Started^Page %2 -- http://a.test/%2^3 of 12^"
                         "/l/QuorrelLOBBY.txt^/opt/quorrel^1.0.0^No^ ^No")
                     .arg(i % 60, 2, 10, QChar('0'))
                     .arg(i)});
    }
};

Share& share()
{
    static Share s;
    return s;
}

// The worker's part: list the folder and read every first line.
void BM_ReadStatusFolder(benchmark::State& state)
{
    share(); // made before the clock runs
    for (auto _ : state) {
        const auto snap = monitor::readStatusFolder(share().dir.path());
        if (int(snap.files.size()) != kMachines)
            state.SkipWithError("files missed");
    }
}
BENCHMARK(BM_ReadStatusFolder)->Unit(benchmark::kMillisecond);

// The window's part: one refresh of 500 rows that all changed.
void BM_ApplyRefresh(benchmark::State& state)
{
    monitor::frmQuorrel6 console(share().dir.path());
    console.readInBackground = false;
    forms::Load(console);
    console.statloc = share().dir.path();
    monitor::FolderSnapshot snap = monitor::readStatusFolder(share().dir.path());
    int tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++tick;
        for (auto& m : snap.files)
            m.line = QString::number(tick) + m.line.mid(m.line.indexOf('^'));
        state.ResumeTiming();
        console.applySnapshot(snap);
    }
    state.counters["rows"] = console.ListView1->ListItems().Count();
    forms::Unload(console);
}
BENCHMARK(BM_ApplyRefresh)->Unit(benchmark::kMillisecond);

class Facts : public monitor::CyclerLink {
public:
    monitor::CyclerFacts cyclerFacts() override { return {}; }
    void LayoutCyclerWindow() override {}
};

void BM_WriteStatusFile(benchmark::State& state)
{
    QTemporaryDir dir;
    Facts facts;
    monitor::Monitor m(facts, dir.path());
    m.state.statloc = dir.path();
    m.machine = QStringLiteral("BENCH");
    for (auto _ : state)
        m.WriteStatusFile();
}
BENCHMARK(BM_WriteStatusFile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
