// Benchmarks of the web-browser control.
//
// Snapshot reads: what a program reads from the page (address, ready state, scroll position,
// title) comes from the engine's snapshot, with no round trip to the page. Goal: under 1 µs.
//
// Start-up: time from process start to the top-level DocumentComplete of a local page, the
// WebBrowser control in a bare form against a plain Qt WebEngine viewer; the "ratio" counter is
// ours over the reference (goal <= 1.15). It needs an X display: run under xvfb-run.
#include "bench/support/bench_main.h"
#include "platform/browser/fake_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/vb/clock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The display the start-up programs use: the one this benchmark was started with.
QByteArray& childPlatform()
{
    static QByteArray p;
    return p;
}

struct LoadedFake {
    vb::ScopedVirtualClock clock;
    browser::FakeWeb web;
    browser::FakeEngine engine{&web};
    LoadedFake()
    {
        browser::FakePage p;
        p.url = "http://bench.test/";
        p.title = "Bench";
        p.text = "text";
        p.size = QSize(1000, 5000);
        web.addPage(p);
        engine.navigate(p.url);
        clock->advance(1000);
        engine.scrollTo(0, 400);
    }
};

void BM_SnapshotRead_ScrollTop(benchmark::State& state)
{
    LoadedFake f;
    const browser::Engine& e = f.engine;
    for (auto _ : state) {
        int top = e.facts().body.scrollTop;
        if (top == 0)
            top = e.facts().documentElement.scrollTop;
        benchmark::DoNotOptimize(top);
    }
}
BENCHMARK(BM_SnapshotRead_ScrollTop);

void BM_SnapshotRead_StateAndAddress(benchmark::State& state)
{
    LoadedFake f;
    const browser::Engine& e = f.engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.busy());
        benchmark::DoNotOptimize(e.readyState());
        QString url = e.locationURL();
        benchmark::DoNotOptimize(url);
    }
}
BENCHMARK(BM_SnapshotRead_StateAndAddress);

void BM_SnapshotRead_DocumentBody(benchmark::State& state)
{
    LoadedFake f;
    for (auto _ : state) {
        const browser::Document doc = f.engine.document();
        benchmark::DoNotOptimize(doc.body().scrollTop);
        QString title = doc.title();
        benchmark::DoNotOptimize(title);
    }
}
BENCHMARK(BM_SnapshotRead_DocumentBody);

// Milliseconds from starting program until it prints "done"; -1 on failure.
double startUpMs(const QString& program, const QString& page)
{
    QProcess p;
    // Both programs get the same environment: sandbox and Chromium flags as ours sets them.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (childPlatform().isEmpty())
        env.remove("QT_QPA_PLATFORM");
    else
        env.insert("QT_QPA_PLATFORM", QString::fromLocal8Bit(childPlatform()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, {page});
    if (!p.waitForStarted(10000))
        return -1;
    QByteArray out;
    while (!out.contains("done") && t.elapsed() < 60000) {
        if (!p.waitForReadyRead(60000 - int(t.elapsed())))
            break;
        out += p.readAllStandardOutput();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(10000);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
    return out.contains("done") ? ms : -1;
}

void BM_StartUpToDocumentComplete(benchmark::State& state)
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString ours = dir + "/bench_browser_startup_ours";
    const QString reference = dir + "/bench_browser_startup_reference";
    QTemporaryDir tmp;
    const QString page = tmp.filePath("page.htm");
    QFile f(page);
    f.open(QIODevice::WriteOnly);
    f.write("<html><head><title>Start</title></head><body><h1>Start-up</h1><p>A local page."
            "</p></body></html>");
    f.close();
    // One warm-up run of each, so that both find the libraries in the page cache.
    startUpMs(reference, page);
    startUpMs(ours, page);
    double sumOurs = 0, sumRef = 0;
    int runs = 0;
    for (auto _ : state) {
        const double r = startUpMs(reference, page);
        const double o = startUpMs(ours, page);
        if (r < 0 || o < 0) {
            state.SkipWithError("a start-up run failed (no X display?)");
            return;
        }
        sumRef += r;
        sumOurs += o;
        ++runs;
        state.SetIterationTime(o / 1000.0);
    }
    if (runs > 0) {
        state.counters["ours_ms"] = sumOurs / runs;
        state.counters["reference_ms"] = sumRef / runs;
        state.counters["ratio"] = sumOurs / sumRef;
    }
}
BENCHMARK(BM_StartUpToDocumentComplete)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The snapshot reads need no display; the start-up runs start their own programs.
    childPlatform() = qgetenv("QT_QPA_PLATFORM");
    browser::prepareWebEngineProcess();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
