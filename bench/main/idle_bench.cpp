// What an idle Tavrin costs: CPU time of the Tavrin process and of the engine's helper
// processes it started (every descendant, read from /proc), over a window in which nothing
// happens, as a share of one core.
//
// Tavrin starts in a throw-away home with its 6 default tabs; once tab 1's page has completed
// (the program reports it through SUITE_REPORT_FIRST_PAGE) the run waits for start-up to
// settle, then measures.
//   (a) tab 1 shows the default start page, as users see it. The start page scrolls a marquee,
//       so the visible tab redraws continuously: this is the cost of that animation.
//   (b) tab 1 shows a static local page given on the command line; tabs 2-6 keep the start page
//       but are parked off-screen with their pages hidden. Nothing changes on screen, so this is
//       the figure for the goal: under 1% of one core.
//   (c) the bare Qt WebEngine viewer on the same static page, for comparison.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_tavrin_idle [--settle SECONDS]
//       [--window SECONDS] [--timeout SECONDS] [--only a|b|c] [--detail]
// --detail lists the busiest processes of each tree and the busiest threads of its root.
#include "bench/main/child_runs.h"
#include "platform/browser/web_runtime.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <optional>

using namespace benchmain;

namespace {

int g_settleMs = 5000;
int g_windowMs = 30000;
int g_timeoutMs = 60000;
bool g_detail = false;

struct Idle {
    double share = 0;     // of one core, the whole tree
    double rootShare = 0; // the program's own process
    int processes = 0;
};

// Measures the tree of child (already up and showing its page).
std::optional<Idle> measure(Child& child, const QString& label)
{
    QThread::msleep(g_settleMs);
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
    const double tps = TreeCpuMeter::ticksPerSecond();
    if (g_detail) {
        std::printf("%s: the busiest processes of the tree\n", qPrintable(label));
        int shown = 0;
        for (const auto& [pid, ticks] : meter.perProcess()) {
            if (shown++ == 8 || ticks == 0)
                break;
            std::printf("    pid %-8lld %-14s %6.2f%%\n", pid, qPrintable(processKind(pid)),
                        ticks / tps / seconds * 100);
        }
        std::printf("%s: the busiest threads of the program's own process\n", qPrintable(label));
        shown = 0;
        for (const auto& [name, ticks] : meter.rootThreads()) {
            if (shown++ == 8 || ticks == 0)
                break;
            std::printf("    %-24s %6.2f%%\n", qPrintable(name), ticks / tps / seconds * 100);
        }
    }
    return Idle{meter.ticksSinceFirstSample() / tps / seconds,
                meter.rootTicksSinceFirstSample() / tps / seconds, meter.processesSeen()};
}

// Tavrin idle in a fresh home, with args on its command line.
std::optional<Idle> idleTavrin(const QString& tavrin, const QStringList& args, const QString& label)
{
    ThrowAwayHome home;
    const QString report = home.file("first-page.txt");
    QProcessEnvironment env = home.environment();
    env.insert("SUITE_REPORT_FIRST_PAGE", report);
    Child child(label);
    if (!child.start(tavrin, args, env, home.file("tavrin.log")))
        return std::nullopt;
    if (!waitForFirstPageReport(child, report, g_timeoutMs))
        return std::nullopt;
    QFile f(report);
    if (f.open(QIODevice::ReadOnly))
        std::printf("%s: tab 1 shows %s\n", qPrintable(label),
                    f.readAll().split('\n').value(1).constData());
    return measure(child, label);
}

// The bare viewer idle on page.
std::optional<Idle> idleReference(const QString& viewer, const QString& page)
{
    ThrowAwayHome home;
    Child child("(c) bare viewer");
    if (!child.start(viewer, {page, "--stay"}, home.environment(), home.file("viewer.log"), true))
        return std::nullopt;
    if (!waitForViewerDone(child, g_timeoutMs))
        return std::nullopt;
    return measure(child, "(c) bare viewer");
}

void print(const char* what, const std::optional<Idle>& r, bool goal)
{
    if (!r) {
        std::printf("%-58s failed (see above)\n", what);
        return;
    }
    std::printf("%-58s %6.2f%% of one core (own process %.2f%%, %d processes)", what,
                r->share * 100, r->rootShare * 100, r->processes);
    if (goal)
        std::printf("  goal < 1%%: %s", r->share < 0.01 ? "met" : "NOT met");
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    // Both programs get the engine settings Tavrin gives itself (sandbox, Chromium flags).
    browser::prepareWebEngineProcess();
    QCoreApplication app(argc, argv);
    requireDisplay("bench_tavrin_idle");
    QString only;
    const QStringList args = app.arguments();
    g_detail = args.contains("--detail");
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--settle")
            g_settleMs = std::max(0, args[i + 1].toInt()) * 1000;
        else if (args[i] == "--window")
            g_windowMs = std::max(1, args[i + 1].toInt()) * 1000;
        else if (args[i] == "--timeout")
            g_timeoutMs = std::max(5, args[i + 1].toInt()) * 1000;
        else if (args[i] == "--only")
            only = args[i + 1];
    }
    const QString tavrin = siblingProgram("tavrin");
    const QString viewer = siblingProgram("bench_browser_startup_reference");
    if (tavrin.isEmpty() || viewer.isEmpty())
        return 2;
    ThrowAwayHome pages;
    const QString page = writeStaticPage(pages.path());
    std::printf("idle window %d s after %d s of settling; static page %s\n", g_windowMs / 1000,
                g_settleMs / 1000, qPrintable(page));
    std::fflush(stdout);

    std::optional<Idle> a, b, c;
    if (only.isEmpty() || only == "a")
        a = idleTavrin(tavrin, {}, "(a) start page");
    if (only.isEmpty() || only == "b")
        b = idleTavrin(tavrin, {page}, "(b) static page");
    if (only.isEmpty() || only == "c")
        c = idleReference(viewer, page);

    std::printf("\n");
    if (only.isEmpty() || only == "a")
        print("(a) Tavrin, start page in tab 1 (animated marquee)", a, false);
    if (only.isEmpty() || only == "b")
        print("(b) Tavrin, static page in tab 1 (nothing changes)", b, true);
    if (only.isEmpty() || only == "c")
        print("(c) bare viewer, same static page", c, false);
    const bool failed = ((only.isEmpty() || only == "a") && !a) ||
                        ((only.isEmpty() || only == "b") && !b) ||
                        ((only.isEmpty() || only == "c") && !c);
    return failed ? 1 : 0;
}
