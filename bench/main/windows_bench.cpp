// Tavrin's further browser windows against the bare Qt WebEngine viewer's second top-level
// window: the time from the request to the new window's first page complete, and the memory
// each further window adds.
//
// Each round starts both sides in throw-away homes, in alternating order: Tavrin's session
// (bench_tavrin_windows_host: the program's own start-up, then "New Window" with the page's
// address, a real frmBrowse with its own browsers on the same engine profile) and the bare viewer
// (bench_browser_startup_reference --windows: Tavrin's engine set-up, a top-level window of its
// own with one view). Both play bench/support/window_scenario.h:
//   the first window on a light local page; the tree settles (1% over 2 s, at most 15 s); PSS;
//   then N times: a further window on the same page, from the request to its page complete
//     (DocumentComplete; the viewer: loadFinished); the tree settles; PSS.
// PSS is the whole process tree's (the engine's helper processes too), from smaps_rollup. A
// window's memory is the PSS after it less the PSS before it. Each round gives its own ratios
// (Tavrin's median over the viewer's); the figures are the median, lowest and highest of those.
// The first further window of a session is reported on its own: it is the one a start-up's
// state decides (Tavrin makes its first spare window once the start-up is over and the program
// idles; with TAVRIN_SPARE_WINDOW=0 every window is built at the request), which a median over
// all windows hides. The median of the later windows is reported beside it.
//
// The viewer's windows are browser windows of Tavrin's sizes: a menu bar, an address box, a tab
// bar, the page's view and a status bar, the first window and each further one of the size
// Tavrin's side said for its own (819x591 in a fresh home), the view of Tavrin's page view's
// size (805x429) and the rest of the window empty; both sides draw windows of one size.
// Besides, each round starts a further session per side that asks for one window by the routine
// as soon as its first window's page is complete, early in a session, before Tavrin has idled
// and made its spare window: that window is reported on its own row, with how long after the
// start it was asked for and whether Tavrin built it at the request. Both first windows show the
// light page then (Tavrin's from its command line, once the start-up's tabs are loaded), so that
// on both sides the further window's page finds a renderer of its site. --early-start-page asks
// on Tavrin's side as soon as its start page is complete instead (its own pages are another
// site: the further window's page then waits for a renderer process to start, the viewer's does
// not). --no-early leaves the early session out.
//
// Goals: a further window <= 1.5 x the viewer's time, the first one and the early one included;
// the memory a further window adds <= 1.3 x the viewer's.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_tavrin_windows [--rounds N]
//       [--windows N] [--timeout SECONDS] [--xtest] [--detail] [--no-early] [--early-start-page]
// --xtest asks for each window as a user does, on both sides: the pointer on a menu's title,
// a click through the X server (XTest) that opens the menu, the pointer on the item, a second
// click; the time runs from the second click. Tavrin: "File" in its menu band, then "Open New
// Browser Window" (a full window on the main window's page, the light page). The viewer: a menu
// bar above its first window's view with a "File" menu of one item, "New Window".
// --detail adds each side's readings per round: the PSS after 1, 2, ... windows, the same for the
// anonymous PSS alone (the tree's own memory, without the mapped files whose share moves with
// whatever else runs on the machine), and each window's time.
#include "bench/main/child_runs.h"
#include "platform/browser/web_runtime.h"

#include <QCoreApplication>
#include <QUrl>
#include <cstdio>
#include <optional>

using namespace benchmain;

namespace {

int g_timeoutMs = 60000;
int g_windows = 3;
bool g_detail = false;

struct Side {
    QString firstWindow, firstView, furtherWindow; // the sizes the side reported
    std::int64_t startNs = 0, earlyNs = 0;         // the start and an early request (--early)
    QString how;                                   // Tavrin: "spare" or "built" (the last one)
    std::vector<double> windowMs;
    std::vector<double> pssMb;  // after 1, 2, ... windows
    std::vector<double> anonMb; // the same, anonymous PSS alone
    int unsettled = 0;          // readings taken before the tree settled
};

std::optional<Side> play(const QString& program, const QStringList& args, const QString& label)
{
    Side s;
    s.startNs = steadyNowNs();
    const bool played = playScenario(
        program, args, label, 4 * g_timeoutMs, [&](const QList<QByteArray>& w, Child& child) {
            if (w[0] == "window") {
                s.windowMs.push_back(w.value(1).toDouble());
                if (s.furtherWindow.isEmpty())
                    s.furtherWindow = QString::fromLatin1(w.value(2));
            } else if (w[0] == "main-thread") {
                s.how = QString::fromLatin1(w.value(5));
            } else if (w[0] == "early") {
                s.earlyNs = w.value(1).toLongLong();
                letGoOn(child);
                return false;
            } else if (w[0] == "ready") {
                if (w.value(1) == "1") {
                    s.firstWindow = QString::fromLatin1(w.value(2));
                    s.firstView = QString::fromLatin1(w.value(3));
                }
                if (!waitForQuiet(child.pid(), 15000))
                    ++s.unsettled;
                s.pssMb.push_back(treePssKb(child.pid()) / 1024.0);
                s.anonMb.push_back(treePssAnonKb(child.pid()) / 1024.0);
                letGoOn(child);
                if (w.value(1).toInt() > g_windows)
                    return false;
            }
            return true;
        });
    if (!played)
        return std::nullopt;
    return s;
}

// The memory each further window added: the differences of the readings.
std::vector<double> perWindow(const std::vector<double>& readings)
{
    std::vector<double> out;
    for (std::size_t i = 1; i < readings.size(); ++i)
        out.push_back(readings[i] - readings[i - 1]);
    return out;
}

void printDetail(const char* name, const Side& s)
{
    auto list = [](const std::vector<double>& v) {
        QString out;
        for (double x : v)
            out += QStringLiteral(" %1").arg(x, 0, 'f', 1);
        return out;
    };
    std::printf("       %-6s PSS MB:%s; anonymous:%s; window ms:%s\n", name,
                qPrintable(list(s.pssMb)), qPrintable(list(s.anonMb)),
                qPrintable(list(s.windowMs)));
}

} // namespace

int main(int argc, char** argv)
{
    browser::prepareWebEngineProcess();
    QCoreApplication app(argc, argv);
    requireDisplay("bench_tavrin_windows");
    int rounds = 11;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--rounds")
            rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--windows")
            g_windows = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--timeout")
            g_timeoutMs = std::max(5, args[i + 1].toInt()) * 1000;
    }
    g_detail = args.contains(QStringLiteral("--detail"));
    const bool early = !args.contains(QStringLiteral("--no-early"));
    const bool earlyOnStartPage = args.contains(QStringLiteral("--early-start-page"));
    const bool xtest = args.contains(QStringLiteral("--xtest"));
    const QString host = siblingProgram("bench_tavrin_windows_host");
    const QString viewer = siblingProgram("bench_browser_startup_reference");
    if (host.isEmpty() || viewer.isEmpty())
        return 2;
    ThrowAwayHome pageHome;
    const QString light = writeStaticPage(pageHome.path());
    QStringList counts{"--windows", QString::number(g_windows)};
    if (xtest)
        counts << "--xtest";
    std::printf("light page %s\n%d rounds of %d further windows, asked for %s\n", qPrintable(light),
                rounds, g_windows,
                xtest ? "with the pointer through the X server (a menu, then its item)"
                      : "by the routine the command reaches");
    std::printf("the viewer's windows have Tavrin's window sizes and its view Tavrin's page "
                "view's, as Tavrin's side last said them; %s\n",
                !early             ? "no early request"
                : earlyOnStartPage ? "a further session per side asks for a window as soon as "
                                     "its first page is complete (Tavrin's start page)"
                                   : "a further session per side asks for a window as soon as "
                                     "its first page is complete (the light page on both)");
    std::printf("%-6s %19s %21s\n", "round", "window ms T/V", "MB per window T/V");
    std::fflush(stdout);

    std::vector<double> rTime, rMemory, rAnon, tTime, vTime, tMb, vMb, tAnon, vAnon;
    std::vector<double> rFirst, tFirst, vFirst, rLater;
    std::vector<double> rEarly, tEarly, vEarly, tEarlyAt, vEarlyAt;
    int earlyBuilt = 0, earlySpare = 0;
    QString tavrinFirstWindow, tavrinView, tavrinFurther; // as Tavrin's side last said them
    // Windows 2..N of a side (all of them when there is only one).
    auto later = [](const std::vector<double>& ms) {
        return ms.size() > 1 ? std::vector<double>(ms.begin() + 1, ms.end()) : ms;
    };
    for (int i = 0; i < rounds; ++i) {
        std::optional<Side> ours, ref;
        const QString label = QStringLiteral("round %1").arg(i + 1);
        // The viewer's windows and view in Tavrin's sizes (round 1 starts with Tavrin).
        auto viewerSizes = [&] {
            QStringList out;
            if (!tavrinView.isEmpty())
                out << "--size" << tavrinView;
            if (!tavrinFirstWindow.isEmpty())
                out << "--window" << tavrinFirstWindow;
            if (!tavrinFurther.isEmpty())
                out << "--further-window" << tavrinFurther;
            return out;
        };
        auto runViewer = [&] {
            ref = play(viewer, QStringList{light} + counts + viewerSizes(), label + " viewer");
        };
        auto runTavrin = [&] {
            ours = play(host,
                        QStringList{light} + counts +
                            QStringList{"--timeout", QString::number(g_timeoutMs / 1000)},
                        label + " Tavrin");
            if (ours && !ours->firstWindow.isEmpty()) {
                tavrinFirstWindow = ours->firstWindow;
                tavrinView = ours->firstView;
                if (!ours->furtherWindow.isEmpty())
                    tavrinFurther = ours->furtherWindow;
            }
        };
        if (i % 2 == 1)
            runViewer();
        runTavrin();
        if (i % 2 == 0)
            runViewer();
        if (!ours || !ref || ours->windowMs.empty() || ref->windowMs.empty() ||
            ours->pssMb.size() < 2 || ref->pssMb.size() < 2) {
            std::fprintf(stderr, "round %d failed; stopping\n", i + 1);
            return 1;
        }
        const double tw = median(ours->windowMs), vw = median(ref->windowMs);
        const double tf = ours->windowMs.front(), vf = ref->windowMs.front();
        rFirst.push_back(tf / vf);
        tFirst.push_back(tf);
        vFirst.push_back(vf);
        rLater.push_back(median(later(ours->windowMs)) / median(later(ref->windowMs)));
        const double tm = median(perWindow(ours->pssMb)), vm = median(perWindow(ref->pssMb));
        const double ta = median(perWindow(ours->anonMb)), va = median(perWindow(ref->anonMb));
        rAnon.push_back(va > 0 ? ta / va : 0);
        tAnon.push_back(ta);
        vAnon.push_back(va);
        rTime.push_back(tw / vw);
        rMemory.push_back(vm > 0 ? tm / vm : 0);
        tTime.push_back(tw);
        vTime.push_back(vw);
        tMb.push_back(tm);
        vMb.push_back(vm);
        std::printf(
            "%-6d %9.1f/%-9.1f %10.1f/%-10.1f first %.1f/%.1f%s\n", i + 1, tw, vw, tm, vm, tf, vf,
            ours->unsettled || ref->unsettled ? "  (a reading before the tree settled)" : "");
        if (ours->firstWindow != ref->firstWindow || ours->firstView != ref->firstView ||
            ours->furtherWindow != ref->furtherWindow)
            std::printf("       (sizes differ: Tavrin window %s view %s further %s; viewer %s %s "
                        "%s)\n",
                        qPrintable(ours->firstWindow), qPrintable(ours->firstView),
                        qPrintable(ours->furtherWindow), qPrintable(ref->firstWindow),
                        qPrintable(ref->firstView), qPrintable(ref->furtherWindow));
        if (g_detail) {
            printDetail("Tavrin", *ours);
            printDetail("viewer", *ref);
        }
        if (early) {
            // A session of its own per side: one window asked for as soon as the first page is
            // complete, by the routine, in the order of this round.
            std::optional<Side> te, ve;
            const QStringList earlyArgs{light,       "--windows",
                                        "1",         "--early",
                                        "--timeout", QString::number(g_timeoutMs / 1000)};
            auto runViewerEarly = [&] {
                ve = play(viewer, earlyArgs + viewerSizes(), label + " viewer, early");
            };
            if (i % 2 == 1)
                runViewerEarly();
            QStringList hostEarlyArgs = earlyArgs;
            if (earlyOnStartPage)
                hostEarlyArgs.replace(hostEarlyArgs.indexOf("--early"), "--early-start-page");
            te = play(host, hostEarlyArgs, label + " Tavrin, early");
            if (i % 2 == 0)
                runViewerEarly();
            if (!te || !ve || te->windowMs.empty() || ve->windowMs.empty() || !te->earlyNs ||
                !ve->earlyNs) {
                std::fprintf(stderr, "round %d's early request failed; stopping\n", i + 1);
                return 1;
            }
            const double tms = te->windowMs.front(), vms = ve->windowMs.front();
            rEarly.push_back(tms / vms);
            tEarly.push_back(tms);
            vEarly.push_back(vms);
            tEarlyAt.push_back((te->earlyNs - te->startNs) / 1e6);
            vEarlyAt.push_back((ve->earlyNs - ve->startNs) / 1e6);
            (te->how == "spare" ? earlySpare : earlyBuilt)++;
            std::printf("       early: %.1f/%.1f ms, asked for %.0f/%.0f ms after the start (%s)\n",
                        tms, vms, tEarlyAt.back(), vEarlyAt.back(),
                        te->how.isEmpty() ? "?" : qPrintable(te->how));
        }
        std::fflush(stdout);
    }
    const RatioSummary time = summarize(rTime), memory = summarize(rMemory);
    std::printf("\nmedians: a further window Tavrin %.1f ms, viewer %.1f ms; it adds Tavrin %.1f "
                "MB, viewer %.1f MB\n",
                median(tTime), median(vTime), median(tMb), median(vMb));
    std::printf("per-round ratios Tavrin / viewer, median (lowest-highest):\n");
    std::printf("  request to first page complete  %s  goal <= 1.5: %s\n",
                qPrintable(describe(time)), time.median <= 1.5 ? "met" : "NOT met");
    const RatioSummary first = summarize(rFirst), laterOnes = summarize(rLater);
    std::printf("  the first further window        %s  goal <= 1.5: %s  (Tavrin %.1f ms, "
                "viewer %.1f ms)\n",
                qPrintable(describe(first)), first.median <= 1.5 ? "met" : "NOT met",
                median(tFirst), median(vFirst));
    std::printf("  the later windows               %s\n", qPrintable(describe(laterOnes)));
    if (early) {
        const RatioSummary e = summarize(rEarly);
        std::printf("  a window asked for early        %s  goal <= 1.5: %s  (Tavrin %.1f ms, "
                    "viewer %.1f ms; asked for %.0f / %.0f ms after the start; Tavrin's "
                    "window built at the request %d times, a spare %d times)\n",
                    qPrintable(describe(e)), e.median <= 1.5 ? "met" : "NOT met", median(tEarly),
                    median(vEarly), median(tEarlyAt), median(vEarlyAt), earlyBuilt, earlySpare);
    }
    std::printf("  memory a further window adds    %s  goal <= 1.3: %s\n",
                qPrintable(describe(memory)), memory.median <= 1.3 ? "met" : "NOT met");
    // The shares of mapped files in PSS move with whatever else runs on the machine; the
    // anonymous part is the memory the window itself made.
    std::printf("  of it anonymous (own memory)    %s  (Tavrin %.1f MB, viewer %.1f MB)\n",
                qPrintable(describe(summarize(rAnon))), median(tAnon), median(vAnon));
    return 0;
}
