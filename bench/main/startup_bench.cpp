// Start-up of Tavrin against a bare Qt WebEngine viewer.
//
// Tavrin (the real program, bin/tavrin) is started as a child in a throw-away home and timed
// from just before its start to the DocumentComplete of tab 1's page (the program writes that
// moment on the steady clock when SUITE_REPORT_FIRST_PAGE is set, and quits right after). It
// opens its 6 default tabs and shows the splash for a tick first: all of that is its start-up.
// The reference is the bare viewer (bench_browser_startup_reference) timed to its first page,
// the same start page Tavrin shows. Runs alternate, several repetitions, medians compared.
//
// First start: a fresh home each time (the per-user data folder is made on that start).
// Second start: the same home again, right after.
//
// Goal: Tavrin's first start within twice the reference (ratio <= 2).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_tavrin_startup [--reps N]
//       [--timeout SECONDS]
#include "bench/main/child_runs.h"
#include "platform/browser/web_runtime.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <cstdio>
#include <memory>
#include <optional>

using namespace benchmain;

namespace {

int g_timeoutMs = 60000;

struct TavrinRun {
    double ms = 0;
    QString page; // the address tab 1 completed
};

// One start of Tavrin in home, up to tab 1's DocumentComplete; nullopt (with the reason on
// stderr) when it did not get there within the time allowed.
std::optional<TavrinRun> startTavrin(const QString& tavrin, const ThrowAwayHome& home,
                                     const QString& label)
{
    const QString report = home.file("first-page.txt");
    QFile::remove(report);
    QProcessEnvironment env = home.environment();
    env.insert("SUITE_REPORT_FIRST_PAGE", report);
    env.insert("SUITE_QUIT_AFTER_FIRST_PAGE", "1");
    Child child(label);
    const std::int64_t t0 = steadyNowNs();
    if (!child.start(tavrin, {}, env, home.file("tavrin.log")))
        return std::nullopt;
    if (!waitForFirstPageReport(child, report, g_timeoutMs))
        return std::nullopt;
    QFile f(report);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", qPrintable(label), qPrintable(report));
        return std::nullopt;
    }
    const QList<QByteArray> lines = f.readAll().split('\n');
    bool ok = false;
    const std::int64_t stamp = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok) {
        std::fprintf(stderr, "%s: the first-page report holds no time\n", qPrintable(label));
        return std::nullopt;
    }
    // The second start must find the first one gone (its instance count and files settled).
    if (!child.waitForExit(15000))
        std::fprintf(stderr, "%s: Tavrin did not quit within 15 s of its first page; stopped it\n",
                     qPrintable(label));
    child.stop();
    return TavrinRun{(stamp - t0) / 1e6, QString::fromUtf8(lines.value(1).trimmed())};
}

// One start of the bare viewer on page, up to its first page; nullopt when it failed.
std::optional<double> startReference(const QString& reference, const QString& page)
{
    ThrowAwayHome home;
    Child child("reference");
    const std::int64_t t0 = steadyNowNs();
    if (!child.start(reference, {page}, home.environment(), home.file("reference.log"), true))
        return std::nullopt;
    const std::optional<QByteArray> out = waitForViewerDone(child, g_timeoutMs);
    if (!out)
        return std::nullopt;
    const double ms = (steadyNowNs() - t0) / 1e6;
    child.waitForExit(10000);
    child.stop();
    if (!out->contains("done 1"))
        std::fprintf(stderr, "reference: the page did not load fine (%s)\n", out->constData());
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    // Both programs get the engine settings Tavrin gives itself (sandbox, Chromium flags).
    browser::prepareWebEngineProcess();
    QCoreApplication app(argc, argv);
    requireDisplay("bench_tavrin_startup");
    int reps = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--reps")
            reps = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--timeout")
            g_timeoutMs = std::max(5, args[i + 1].toInt()) * 1000;
    }
    const QString tavrin = siblingProgram("tavrin");
    const QString reference = siblingProgram("bench_browser_startup_reference");
    if (tavrin.isEmpty() || reference.isEmpty())
        return 2;

    // Warm-up: both programs' libraries into the page cache. Tavrin's run also tells which
    // page tab 1 shows; the reference loads that same file (its home is kept for that).
    ThrowAwayHome warmHome;
    const auto warm = startTavrin(tavrin, warmHome, "warm-up");
    if (!warm)
        return 1;
    QString page = QUrl(warm->page).toLocalFile();
    if (page.isEmpty() || !QFile::exists(page))
        page = writeStaticPage(warmHome.path());
    if (!startReference(reference, page))
        return 1;
    std::printf("tab 1 shows %s\nreference loads %s\n", qPrintable(warm->page), qPrintable(page));
    std::printf("%-4s %14s %18s %19s\n", "run", "reference ms", "tavrin first ms",
                "tavrin second ms");

    std::vector<double> refMs, firstMs, secondMs;
    for (int i = 0; i < reps; ++i) {
        std::optional<double> r;
        std::optional<TavrinRun> first, second;
        ThrowAwayHome home;
        // Alternate which program goes first, so neither always finds the other's leftovers.
        if (i % 2 == 0)
            r = startReference(reference, page);
        first = startTavrin(tavrin, home, QStringLiteral("run %1 first start").arg(i + 1));
        if (first)
            second = startTavrin(tavrin, home, QStringLiteral("run %1 second start").arg(i + 1));
        if (i % 2 == 1)
            r = startReference(reference, page);
        if (!r || !first || !second) {
            std::fprintf(stderr, "run %d failed; stopping\n", i + 1);
            return 1;
        }
        refMs.push_back(*r);
        firstMs.push_back(first->ms);
        secondMs.push_back(second->ms);
        std::printf("%-4d %14.0f %18.0f %19.0f\n", i + 1, *r, first->ms, second->ms);
        std::fflush(stdout);
    }
    const double ref = median(refMs), first = median(firstMs), second = median(secondMs);
    std::printf("\nmedians over %d runs: reference %.0f ms, Tavrin first start %.0f ms, second "
                "start %.0f ms\n",
                reps, ref, first, second);
    std::printf("first start ratio  %.2f (goal <= 2): %s\n", first / ref,
                first / ref <= 2 ? "met" : "NOT met");
    std::printf("second start ratio %.2f (goal <= 2): %s\n", second / ref,
                second / ref <= 2 ? "met" : "NOT met");
    return 0;
}
