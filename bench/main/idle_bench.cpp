// What an idle Tavrin costs: CPU time of the Tavrin process and of the engine's helper
// processes it started (every descendant, read from /proc), over a window in which nothing
// happens, as a share of one core, against the bare viewer (bench_browser_startup_reference,
// Tavrin's engine set-up) on the same page. The time is each thread's time on a processor in
// nanoseconds as the scheduler counts it (/proc/<pid>/task/<tid>/schedstat), summed over every
// thread of the tree: the 10-ms ticks of /proc/<pid>/stat gave an idle viewer 0 or 1 tick in
// 30 s, too coarse for a ratio.
//
// Tavrin starts in a throw-away home with its 6 default tabs; once tab 1's page has completed
// (the program reports it through SUITE_REPORT_FIRST_PAGE) the run waits until the tree has
// settled (no more than 1% of a core over 2 s), then measures. Two pairs, each round:
//   static  Tavrin with a static local page in tab 1 (tabs 2-6 keep the start page, parked)
//           against the viewer on that page. Goal: Tavrin's whole tree under 0.5% of one core.
//   start   Tavrin on its generated start page, as users see it, against the viewer on the same
//           file. The page scrolls a marquee, so neither settles: the window starts after
//           --settle-max seconds. Goal: within 1.2 x the viewer.
//   clock   "meter and clock": as static, with the tab-bar clock of Toolbar mode shown beside
//           the processor and memory meter (the home's toolbar layout is saved with the clock
//           by bench_tavrin_clock_setup first). Goal: Tavrin's whole tree under 1% of one core.
// The viewer's view gets the size of Tavrin's page area (tab 1's view, from Tavrin's report).
// Which program goes first alternates from round to round; each round gives its own ratio
// (paired), and the figures are the median, lowest and highest of those.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_tavrin_idle [--rounds N]
//       [--window SECONDS] [--settle-max SECONDS] [--timeout SECONDS] [--only static|start|clock]
//       [--detail]
// --detail lists the busiest processes of each tree and the busiest threads of its root.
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

int g_settleMaxMs = 15000;
int g_windowMs = 30000;
int g_timeoutMs = 60000;
bool g_detail = false;
// Tavrin's page area (tab 1's view) as its last run reported it, "WxH": the viewer's view is
// given the same size, since what an animated page costs grows with the area it is drawn on.
// Round 1 starts with Tavrin, so every viewer run has it.
QString g_viewSize;

struct Idle {
    double share = 0;     // of one core, the whole tree
    double rootShare = 0; // the program's own process
    int processes = 0;
    int settledMs = -1; // how long it took to settle; -1 = it did not
    double ns = 0;      // CPU time of the whole tree over the window
    double seconds = 0; // the window
};

// Measures the tree of child (already up and showing its page).
std::optional<Idle> measure(Child& child, const QString& label)
{
    const std::optional<int> settled = waitForQuiet(child.pid(), g_settleMaxMs);
    if (child.process().state() == QProcess::NotRunning) {
        std::fprintf(stderr, "%s: the program ended during the settling time:\n%s\n",
                     qPrintable(label), qPrintable(child.logTail()));
        return std::nullopt;
    }
    TreeCpuMeter meter(child.pid());
    meter.sample();
    const std::int64_t t0 = steadyNowNs();
    const std::int64_t end = t0 + std::int64_t(g_windowMs) * 1000000;
    // Sampling once a second follows helpers that start or end inside the window; the reading
    // itself costs a few milliseconds of this process, which is not in the tree.
    while (steadyNowNs() < end) {
        QThread::msleep(std::min<std::int64_t>(1000, (end - steadyNowNs()) / 1000000 + 1));
        meter.sample();
    }
    const double seconds = (steadyNowNs() - t0) / 1e9;
    if (child.process().state() == QProcess::NotRunning) {
        std::fprintf(stderr, "%s: the program ended during the measurement:\n%s\n",
                     qPrintable(label), qPrintable(child.logTail()));
        return std::nullopt;
    }
    const double nsPerSecond = 1e9;
    if (g_detail) {
        std::printf("%s: the busiest processes of the tree\n", qPrintable(label));
        int shown = 0;
        for (const auto& [pid, ns] : meter.perProcessNs()) {
            if (shown++ == 8 || ns == 0)
                break;
            std::printf("    pid %-8lld %-14s %7.3f%%\n", pid, qPrintable(processKind(pid)),
                        ns / nsPerSecond / seconds * 100);
        }
        std::printf("%s: the busiest threads of the program's own process\n", qPrintable(label));
        shown = 0;
        for (const auto& [name, ns] : meter.rootThreadsNs()) {
            if (shown++ == 8 || ns == 0)
                break;
            std::printf("    %-24s %7.3f%%\n", qPrintable(name), ns / nsPerSecond / seconds * 100);
        }
    }
    return Idle{meter.nsSinceFirstSample() / nsPerSecond / seconds,
                meter.rootNsSinceFirstSample() / nsPerSecond / seconds,
                meter.processesSeen(),
                settled ? *settled : -1,
                double(meter.nsSinceFirstSample()),
                seconds};
}

// Gives home a toolbar layout with the tab-bar clock, through bench_tavrin_clock_setup.
bool prepareClock(ThrowAwayHome& home, const QString& label)
{
    const QString setup = siblingProgram("bench_tavrin_clock_setup");
    if (setup.isEmpty())
        return false;
    Child child(label + " clock set-up");
    if (!child.start(setup, {"--timeout", QString::number(g_timeoutMs / 1000)}, home.environment(),
                     home.file("clock-setup.log"), true))
        return false;
    const std::optional<QByteArray> line = readLine(child, g_timeoutMs);
    child.waitForExit(15000);
    child.stop();
    if (!line || !line->startsWith("saved")) {
        std::fprintf(stderr, "%s: the clock could not be set up: %s\n%s\n", qPrintable(label),
                     line ? line->constData() : "no answer", qPrintable(child.logTail()));
        return false;
    }
    return true;
}

// Tavrin idle in a fresh home, with args on its command line; with clock, the home's toolbar
// layout shows the tab-bar clock first.
std::optional<Idle> idleTavrin(const QString& tavrin, const QStringList& args, const QString& label,
                               QString* pageShown = nullptr, bool clock = false)
{
    ThrowAwayHome home;
    if (clock && !prepareClock(home, label))
        return std::nullopt;
    const QString report = home.file("first-page.txt");
    QProcessEnvironment env = home.environment();
    env.insert("SUITE_REPORT_FIRST_PAGE", report);
    Child child(label);
    if (!child.start(tavrin, args, env, home.file("tavrin.log")))
        return std::nullopt;
    if (!waitForFirstPageReport(child, report, g_timeoutMs))
        return std::nullopt;
    QFile f(report);
    if (f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = f.readAll().split('\n');
        if (pageShown)
            *pageShown = QString::fromUtf8(lines.value(1).trimmed());
        const QString size = QString::fromLatin1(lines.value(2).trimmed());
        if (!size.isEmpty())
            g_viewSize = size;
    }
    return measure(child, label);
}

// The bare viewer idle on page.
std::optional<Idle> idleReference(const QString& viewer, const QString& page, const QString& label)
{
    ThrowAwayHome home;
    Child child(label);
    QStringList args{page, "--stay"};
    if (!g_viewSize.isEmpty())
        args << "--size" << g_viewSize;
    if (!child.start(viewer, args, home.environment(), home.file("viewer.log"), true))
        return std::nullopt;
    if (!waitForViewerDone(child, g_timeoutMs))
        return std::nullopt;
    return measure(child, label);
}

// The share of one side of a pair, at least 1 us of CPU time over the window, so that a side
// that used none still gives a ratio.
double atLeastOneMicrosecond(const Idle& i)
{
    return std::max(1000.0, i.ns) / 1e9 / i.seconds;
}

struct Pair {
    const char* name;
    QStringList tavrinArgs;
    QString viewerPage;
    bool clock = false;
    std::vector<double> tavrin, viewer, ratio;
    std::vector<int> tavrinSettled, viewerSettled;
};

// One round of a pair, the order given; false when a run failed.
bool runPair(Pair& p, int round, const QString& tavrin, const QString& viewer)
{
    std::optional<Idle> t, v;
    const QString label = QStringLiteral("round %1 %2").arg(round + 1).arg(p.name);
    if (round % 2 == 1)
        v = idleReference(viewer, p.viewerPage, label + " viewer");
    t = idleTavrin(tavrin, p.tavrinArgs, label + " Tavrin", nullptr, p.clock);
    if (round % 2 == 0 && t)
        v = idleReference(viewer, p.viewerPage, label + " viewer");
    if (!t || !v)
        return false;
    p.tavrin.push_back(t->share);
    p.viewer.push_back(v->share);
    p.ratio.push_back(atLeastOneMicrosecond(*t) / atLeastOneMicrosecond(*v));
    p.tavrinSettled.push_back(t->settledMs);
    p.viewerSettled.push_back(v->settledMs);
    std::printf(
        "%-24s Tavrin %7.3f%% (own %6.3f%%, %2d processes, %s)  viewer %7.3f%% (%s, %s)  "
        "ratio %.2f\n",
        qPrintable(QStringLiteral("round %1 %2").arg(round + 1).arg(p.name)), t->share * 100,
        t->rootShare * 100, t->processes,
        t->settledMs >= 0
            ? qPrintable(QStringLiteral("settled in %1 s").arg(t->settledMs / 1000.0, 0, 'f', 1))
            : "did not settle",
        v->share * 100,
        v->settledMs >= 0
            ? qPrintable(QStringLiteral("settled in %1 s").arg(v->settledMs / 1000.0, 0, 'f', 1))
            : "did not settle",
        g_viewSize.isEmpty() ? "800x600" : qPrintable(g_viewSize), p.ratio.back());
    std::fflush(stdout);
    return true;
}

void printPair(const Pair& p, const char* goal, bool met)
{
    const int unsettled = int(std::count(p.tavrinSettled.begin(), p.tavrinSettled.end(), -1) +
                              std::count(p.viewerSettled.begin(), p.viewerSettled.end(), -1));
    std::printf("%s: Tavrin %.3f%% of one core (median; %.3f-%.3f%%), viewer %.3f%% "
                "(%.3f-%.3f%%); Tavrin / viewer per round %s; %s: %s",
                p.name, median(p.tavrin) * 100, summarize(p.tavrin).min * 100,
                summarize(p.tavrin).max * 100, median(p.viewer) * 100,
                summarize(p.viewer).min * 100, summarize(p.viewer).max * 100,
                qPrintable(describe(summarize(p.ratio))), goal, met ? "met" : "NOT met");
    if (unsettled)
        std::printf(" (%d runs did not settle within the time allowed)", unsettled);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    // Both programs get the engine settings Tavrin gives itself (sandbox, Chromium flags); the
    // viewer also makes them itself, by the same routine.
    browser::prepareWebEngineProcess();
    QCoreApplication app(argc, argv);
    requireDisplay("bench_tavrin_idle");
    QString only;
    int rounds = 11;
    const QStringList args = app.arguments();
    g_detail = args.contains("--detail");
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--settle-max")
            g_settleMaxMs = std::max(0, args[i + 1].toInt()) * 1000;
        else if (args[i] == "--window")
            g_windowMs = std::max(1, args[i + 1].toInt()) * 1000;
        else if (args[i] == "--timeout")
            g_timeoutMs = std::max(5, args[i + 1].toInt()) * 1000;
        else if (args[i] == "--rounds")
            rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--only")
            only = args[i + 1];
    }
    const QString tavrin = siblingProgram("tavrin");
    const QString viewer = siblingProgram("bench_browser_startup_reference");
    if (tavrin.isEmpty() || viewer.isEmpty())
        return 2;
    ThrowAwayHome pages;
    const QString page = writeStaticPage(pages.path());
    // The start page Tavrin generates, for the viewer: from a start in a home kept to the end.
    ThrowAwayHome startHome;
    QString startPage;
    if (only.isEmpty() || only == "start") {
        startPage = generatedStartPage(tavrin, startHome, g_timeoutMs);
        if (startPage.isEmpty())
            return 1;
    }
    std::printf("idle window %d s once settled (1%% over 2 s; at most %d s of waiting); %d "
                "rounds\nstatic page %s\nstart page %s\n",
                g_windowMs / 1000, g_settleMaxMs / 1000, rounds, qPrintable(page),
                qPrintable(startPage));
    std::fflush(stdout);

    Pair stat{"static", {page}, page};
    Pair start{"start page", {}, startPage};
    Pair clock{"meter and clock", {page}, page, true};
    for (int i = 0; i < rounds; ++i) {
        if ((only.isEmpty() || only == "static") && !runPair(stat, i, tavrin, viewer))
            return 1;
        if ((only.isEmpty() || only == "start") && !runPair(start, i, tavrin, viewer))
            return 1;
        if ((only.isEmpty() || only == "clock") && !runPair(clock, i, tavrin, viewer))
            return 1;
    }
    std::printf("\n");
    if (only.isEmpty() || only == "static")
        printPair(stat, "goal Tavrin < 0.5% of one core", median(stat.tavrin) < 0.005);
    if (only.isEmpty() || only == "start")
        printPair(start, "goal ratio <= 1.2", summarize(start.ratio).median <= 1.2);
    if (only.isEmpty() || only == "clock")
        printPair(clock, "goal Tavrin < 1% of one core", median(clock.tavrin) < 0.01);
    return 0;
}
