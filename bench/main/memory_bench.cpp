// The memory of Tavrin as it starts, against the bare Qt WebEngine viewer in the same state.
//
// Each round, in alternating order: Tavrin (bin/tavrin, a throw-away home, its 6 default tabs on
// the generated start page: tab 1 shows it, tabs 2-6 are parked, answered from the page's file
// with no page in the engine) and the viewer (bench_browser_startup_reference --views 6 --parked
// --stay, Tavrin's engine set-up, 6 views of which the first loads the same start page file and
// the others are made and load nothing, in a window of the size of Tavrin's tab 1 view as
// Tavrin's first-page report gives it). Both sides are read at the same age: once the tree has
// settled (1% of a core over 2 s; the start page's marquee normally keeps it from settling, then
// after --settle-max seconds), and never before --read-at seconds after the start (12 by
// default), so a side that loads faster is not read in a busier moment than the other. PSS of
// the whole process tree, from smaps_rollup. Each round gives its own ratio; the figures are
// the median, lowest and highest of those.
//
// Each round also gives the ratio of the trees' own memory (anonymous PSS): the rest is the
// program files and libraries they map, whose share changes with whatever else runs on the
// machine (another program mapping the engine's library makes it count less in both trees).
//
// Goal: Tavrin <= 1.25 x the viewer. Every tab loaded with the same page (6 and 20 tabs) is
// compared by bench_tavrin_tabs, which also gives the memory of each further tab.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_tavrin_memory [--rounds N]
//       [--settle-max SECONDS] [--read-at SECONDS] [--timeout SECONDS] [--detail]
//       [--viewer-size WxH] [--viewer-loads-all]
// --viewer-size gives the viewer that size instead of Tavrin's. --viewer-loads-all loads the
// start page in all 6 of the viewer's views (parked tabs against loaded views: unlike states,
// kept to compare with earlier runs). --detail lists the PSS of each process of each tree
// (renderers show as `zygote`).
#include "bench/main/child_runs.h"
#include "platform/browser/web_runtime.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <cstdio>
#include <optional>

using namespace benchmain;

namespace {

int g_timeoutMs = 60000;
int g_settleMaxMs = 10000;
int g_readAtMs = 12000;        // the earliest reading, after the side's start
bool g_viewerLoadsAll = false; // every view loads the start page (unlike Tavrin's parked tabs)
bool g_detail = false;
// Tavrin's tab 1 view, "WxH", from the start that made the start page: the viewer's views get
// that size, since a page's drawing surfaces grow with the area they cover.
QString g_viewSize;

struct Reading {
    double mb = 0;
    double anonMb = 0; // of which the processes' own memory (treePssAnonKb)
    int processes = 0;
    bool settled = false;
};

Reading read(Child& child, std::int64_t startedNs)
{
    Reading r;
    r.settled = waitForQuiet(child.pid(), g_settleMaxMs).has_value();
    const std::int64_t readAtNs = startedNs + std::int64_t(g_readAtMs) * 1000000;
    while (steadyNowNs() < readAtNs)
        QThread::msleep(std::max<std::int64_t>(1, (readAtNs - steadyNowNs()) / 1000000));
    r.mb = treePssKb(child.pid()) / 1024.0;
    r.anonMb = treePssAnonKb(child.pid()) / 1024.0;
    r.processes = int(descendantsOf(child.pid()).size()) + 1;
    if (g_detail) {
        std::printf("%s: PSS by process\n", qPrintable(child.label()));
        for (const auto& [pid, kb] : pssByProcess(child.pid()))
            std::printf("    pid %-8lld %-14s %7.1f MB\n", pid, qPrintable(processKind(pid)),
                        kb / 1024.0);
    }
    return r;
}

std::optional<Reading> tavrinRun(const QString& tavrin, const QString& label, QString* page)
{
    ThrowAwayHome home;
    QProcessEnvironment env = home.environment();
    env.insert("SUITE_REPORT_FIRST_PAGE", home.file("first-page.txt"));
    Child child(label);
    const std::int64_t started = steadyNowNs();
    if (!child.start(tavrin, {}, env, home.file("tavrin.log")) ||
        !waitForFirstPageReport(child, home.file("first-page.txt"), g_timeoutMs))
        return std::nullopt;
    if (page) {
        QFile f(home.file("first-page.txt"));
        if (f.open(QIODevice::ReadOnly))
            *page = QString::fromUtf8(f.readAll().split('\n').value(1).trimmed());
    }
    const Reading r = read(child, started);
    if (child.process().state() == QProcess::NotRunning) {
        std::fprintf(stderr, "%s: Tavrin ended:\n%s\n", qPrintable(label),
                     qPrintable(child.logTail()));
        return std::nullopt;
    }
    return r;
}

std::optional<Reading> viewerRun(const QString& viewer, const QString& page, const QString& label)
{
    ThrowAwayHome home;
    Child child(label);
    QStringList args{page, "--views", "6", "--stay"};
    if (!g_viewerLoadsAll)
        args << "--parked";
    if (!g_viewSize.isEmpty())
        args << "--size" << g_viewSize;
    const std::int64_t started = steadyNowNs();
    if (!child.start(viewer, args, home.environment(), home.file("viewer.log"), true) ||
        !waitForViewerDone(child, g_timeoutMs))
        return std::nullopt;
    return read(child, started);
}

} // namespace

int main(int argc, char** argv)
{
    browser::prepareWebEngineProcess();
    QCoreApplication app(argc, argv);
    requireDisplay("bench_tavrin_memory");
    int rounds = 11;
    QString forcedSize; // --viewer-size WxH: the viewer's size instead of Tavrin's (earlier runs)
    const QStringList args = app.arguments();
    g_detail = args.contains("--detail");
    g_viewerLoadsAll = args.contains("--viewer-loads-all");
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--rounds")
            rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--settle-max")
            g_settleMaxMs = std::max(0, args[i + 1].toInt()) * 1000;
        else if (args[i] == "--timeout")
            g_timeoutMs = std::max(5, args[i + 1].toInt()) * 1000;
        else if (args[i] == "--read-at")
            g_readAtMs = std::max(0, args[i + 1].toInt()) * 1000;
        else if (args[i] == "--viewer-size")
            forcedSize = args[i + 1];
    }
    const QString tavrin = siblingProgram("tavrin");
    const QString viewer = siblingProgram("bench_browser_startup_reference");
    if (tavrin.isEmpty() || viewer.isEmpty())
        return 2;

    // The start page file the viewer shows: Tavrin's, from a start in a home kept to the end.
    ThrowAwayHome startHome;
    QString startPage;
    startPage = generatedStartPage(tavrin, startHome, g_timeoutMs);
    if (startPage.isEmpty())
        return 1;
    if (const auto facts = readFirstPageReport(startHome.file("first-page.txt")))
        g_viewSize = facts->viewSize;
    if (!forcedSize.isEmpty())
        g_viewSize = forcedSize;
    std::printf("start page %s; viewer's views %s, %s; %d rounds; readings once settled or "
                "after %d s, at %d s after the start at the earliest\n",
                qPrintable(startPage), g_viewSize.isEmpty() ? "800x600" : qPrintable(g_viewSize),
                g_viewerLoadsAll ? "all 6 loaded" : "the first loaded, 5 parked", rounds,
                g_settleMaxMs / 1000, g_readAtMs / 1000);
    std::printf("%-6s %12s %12s %8s   %s\n", "round", "Tavrin MB", "viewer MB", "ratio",
                "own memory: Tavrin / viewer MB, ratio");
    std::fflush(stdout);
    std::vector<double> ratios, tMb, vMb, anonRatios, tAnon, vAnon;
    for (int i = 0; i < rounds; ++i) {
        const QString label = QStringLiteral("round %1").arg(i + 1);
        std::optional<Reading> t, v;
        if (i % 2 == 1)
            v = viewerRun(viewer, startPage, label + " viewer");
        t = tavrinRun(tavrin, label + " Tavrin", nullptr);
        if (i % 2 == 0)
            v = viewerRun(viewer, startPage, label + " viewer");
        if (!t || !v) {
            std::fprintf(stderr, "round %d failed; stopping\n", i + 1);
            return 1;
        }
        ratios.push_back(t->mb / v->mb);
        tMb.push_back(t->mb);
        vMb.push_back(v->mb);
        anonRatios.push_back(t->anonMb / v->anonMb);
        tAnon.push_back(t->anonMb);
        vAnon.push_back(v->anonMb);
        std::printf("%-6d %8.0f (%2d) %8.0f (%2d) %8.2f   %5.0f / %-5.0f %.2f\n", i + 1, t->mb,
                    t->processes, v->mb, v->processes, ratios.back(), t->anonMb, v->anonMb,
                    anonRatios.back());
        std::fflush(stdout);
    }
    const RatioSummary s = summarize(ratios);
    std::printf("\nmedian PSS: Tavrin (6 tabs) %.0f MB, viewer (6 views) %.0f MB\n", median(tMb),
                median(vMb));
    std::printf("per-round ratio, median (lowest-highest): %s  goal <= 1.25: %s\n",
                qPrintable(describe(s)), s.median <= 1.25 ? "met" : "NOT met");
    std::printf("own memory (anonymous PSS, without the mapped libraries): Tavrin %.0f MB, viewer "
                "%.0f MB; per-round ratio %s\n",
                median(tAnon), median(vAnon), qPrintable(describe(summarize(anonRatios))));
    return 0;
}
