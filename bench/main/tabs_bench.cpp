// Tavrin's web tabs against the bare Qt WebEngine viewer: switching tabs, adding a tab, and the
// memory of 6 and 20 tabs on one light local page.
//
// Each round starts both sides in throw-away homes, in alternating order: Tavrin's session
// (bench_tavrin_tabs_host, the program's own start-up, its tabs driven through the routines a
// user's clicks reach) and the bare viewer (bench_browser_startup_reference --scenario, Tavrin's
// engine set-up, one view per tab). Both play bench/support/tab_scenario.h:
//   6 tabs on the light page; the tree settles (1% over 2 s, at most 15 s); PSS read, no
//     sooner than 4 s after the side is ready (see below);
//   tab 2 on the light page under an address of its own ("?2"), so that the address box
//     changes with a switch;
//   switches between tabs 1 and 2 after each rest of --switch-rests (0.5 and 5 s), each timed
//     to two ends: the other tab's page on screen, and the whole window showing the other tab:
//     the last of the page, the tab strip, the address box and the caption to draw it (each
//     part's first paint after it shows the new tab's state; a part that shows the same on both
//     tabs is not waited for; the viewer sets its tab bar, address box and caption in the
//     click's handler, setCurrentWidget between two loaded views);
//   adds, from the click on "new tab" to its start page complete and on screen (the viewer: a
//     new view loading Tavrin's start page), each removed again;
//   adds that must load, like with like: from the click on "new tab" to the light page complete
//     and on screen. Tavrin's new tab is a browser made ahead with its start page complete,
//     navigated to the light page in the click; the viewer's is a view made ahead on the start
//     page (made again after each add, untimed), navigated likewise (--viewer-no-spare: a view
//     made at the click, as before);
//   20 tabs on the light page; settles; PSS read, as at 6 tabs.
// The memory is a figure at rest: the last tabs filled load just before the side says it is
// ready, Tavrin's parked tabs rest kRestDelayMs after their page's last load, and the heap hands
// back what the loads freed 2 s after that. A reading as soon as the tree had settled (often 2-3
// s after "ready") caught some of that in some rounds and not in others, so each side's memory
// is read once its tree has settled and no sooner than 4 s after it said it was ready: the
// viewer waits as long, both are read alike. Every tab Tavrin's fill showed keeps its view's
// drawing surface (hidden) out of sight, so its readings hold those surfaces.
// PSS is the whole process tree's (the engine's helper processes too), from smaps_rollup. Each
// round gives its own ratios (Tavrin's median step over the viewer's); the figures are the
// median, lowest and highest of those.
//
// The viewer's window is given the size of Tavrin's page view (from Tavrin's first-page report
// of the start run), so that both draw a page of one size; --viewer-size WxH sets another.
// Each side says the size of its view when it is ready, and a round whose sizes differ says so.
// The viewer's window is no bigger than its view (with --xtest, its view and tab bar), Tavrin's
// holds its toolbars and status area as well, and Xvfb's pointer rests over Tavrin's centred
// window but not over the viewer's: showing a widget in a window with the pointer over it makes
// Qt ask the X server where the pointer is, as the viewer's switch does. --viewer-window tavrin
// gives the viewer's window the size of Tavrin's (as Tavrin's side last said it), its views
// keeping their size and the rest of the window empty; --viewer-window WxH gives it that size.
//
// Tavrin's fill adds its tabs as a user's "new tab" does, which shows each added tab; the
// viewer's fill adds views without showing them, so none of its further views has drawn.
// --viewer-shows-added makes each view the viewer's fill adds current for one turn of the event
// loop, as a tab browser's new tab is: the figures of the two fills side by side tell what of a
// further tab's memory is the engine's for a page shown once.
//
// Goals: switch, whole window, <= 1.2 x at each rest; add <= 1.5 x (both kinds); PSS of 20
// tabs <= 1.25 x; each further tab (from 6 to 20) <= 6 MB.
//
// --tavrin-env NAME=VALUE and --viewer-env NAME=VALUE (each may be given again) set a variable
// in one side's environment only (its engine helpers inherit it), to try a setting such as the
// allocator's (MALLOC_ARENA_MAX) on one program while the other stays as it is.
//
// --http serves the light page from a small HTTP server of this runner on the loopback
// (page_server.h), so that both sides load every tab over HTTP, through the engine's network
// stack; the memory at 6 and 20 tabs is then that of tabs loaded from the web.
//
// --xtest clicks the tabs of the switches as a user does on both sides: the pointer on the tab,
// the button pressed and released through the X server (XTest); the viewer then has a tab bar
// above its views (its window grows by the bar, the views keep their size).
//
// --detail prints, after each round, each side's own memory process by process (the program's
// own process, each renderer, the other helpers) at 6 and 20 tabs and per further tab: which
// process a further tab's memory goes to.
//
// --rest SECONDS reads the memory no sooner than that long after a side said it was ready
// (never sooner than the default, kRestMs). A renderer frees the documents and script contexts
// of the pages it has unloaded only at its next full garbage collection, which at rest comes
// some 10-40 s after the last unload: a later reading tells that garbage from what the tabs
// hold.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_tavrin_tabs [--rounds N]
//       [--switches K] [--adds K] [--timeout SECONDS] [--viewer-size WxH] [--viewer-shows-added]
//       [--viewer-window tavrin|WxH] [--tavrin-env NAME=VALUE]... [--viewer-env NAME=VALUE]...
//       [--xtest] [--http] [--detail] [--rest SECONDS] [--switch-rests SECONDS,...]
//       [--viewer-no-spare]
#include "bench/main/child_runs.h"
#include "bench/main/page_server.h"
#include "platform/browser/web_runtime.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

using namespace benchmain;

namespace {

int g_timeoutMs = 60000;
int g_switches = 10;
int g_adds = 5;
bool g_detail = false;

// One process's own memory at a reading, with its kind read then (the tree is gone when the
// round's figures are printed).
struct ProcessOwn {
    qint64 pid = 0;
    QString kind;
    std::uint64_t kb = 0;
};

// The switches after one rest: to the page on screen, and to the whole window (-1 entries left
// out: a part that did not draw within 2 s of the page), with which part came last.
struct SwitchRun {
    std::vector<double> page, whole;
    // The main thread's processor time from the click to the whole window (ms): the program's
    // own work for a switch, which waits for a core on a loaded machine do not lengthen.
    std::vector<double> cpu;
    std::map<QString, int> last;
    int missing = 0;
};

struct Side {
    std::vector<double> switches, adds, loadingAdds;
    std::map<int, SwitchRun> byRest;             // by the rest before the switch, ms
    QString parts;                               // the parts of the window a switch changes
    std::vector<double> switchClicks, addClicks; // the part in the click's handler
    double pss6Mb = 0, pss20Mb = 0;
    double own6Mb = 0, own20Mb = 0; // the anonymous part of PSS (see memory_bench.cpp)
    QStringList unsettled;          // the readings taken before the tree settled
    QString viewSize;               // of the current view, as the side reported it
    QString windowSize;             // of the current view's window, as the side reported it
    // Own memory by process at 6 and 20 tabs (--detail).
    std::vector<ProcessOwn> own6ByProcess, own20ByProcess;
};

// The settle window of the memory readings (1% of one core over it).
constexpr int kQuietMs = 2000;
// How long after a side says "ready" its memory is read at the earliest (see the top of this
// file). The viewer waits as long, so that both sides are read alike.
constexpr int kRestMs = 4000;
// The rest in force (--rest): longer, the reading also waits out the renderers' own collection
// of the garbage the loads left (see README.md).
int g_restMs = kRestMs;

void sleepUntil(std::int64_t ns)
{
    const std::int64_t left = ns - steadyNowNs();
    if (left > 0)
        usleep(useconds_t(left / 1000));
}

// Reads the tree's PSS and own memory in MB once it has settled and at least g_restMs after
// readyNs (when the side said it was ready); false when it did not settle.
bool memoryAt(Child& child, std::int64_t readyNs, double* pssMb, double* ownMb,
              std::vector<ProcessOwn>* ownByProcess)
{
    // The settle window starts early enough to end no sooner than g_restMs after "ready".
    sleepUntil(readyNs + std::int64_t(g_restMs - kQuietMs) * 1000000);
    const bool settled = waitForQuiet(child.pid(), 15000, kQuietMs).has_value();
    sleepUntil(readyNs + std::int64_t(g_restMs) * 1000000);
    *pssMb = treePssKb(child.pid()) / 1024.0;
    *ownMb = treePssAnonKb(child.pid()) / 1024.0;
    if (g_detail)
        for (const auto& [pid, kb] : anonPssByProcess(child.pid()))
            ownByProcess->push_back(ProcessOwn{pid, processKind(pid), kb});
    return settled;
}

// Variables given to one side's environment only: set in this process's environment while that
// side starts (a child takes the environment of the moment it is started) and put back after.
class SideEnvironment {
public:
    explicit SideEnvironment(const QStringList& assignments)
    {
        for (const QString& a : assignments) {
            const qsizetype eq = a.indexOf(QLatin1Char('='));
            if (eq <= 0)
                continue;
            const QByteArray name = a.left(eq).toLocal8Bit();
            saved_.push_back(
                {name, qEnvironmentVariableIsSet(name.constData()), qgetenv(name.constData())});
            qputenv(name.constData(), a.mid(eq + 1).toLocal8Bit());
        }
    }
    ~SideEnvironment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name.constData(), it->value);
            else
                qunsetenv(it->name.constData());
        }
    }
    SideEnvironment(const SideEnvironment&) = delete;
    SideEnvironment& operator=(const SideEnvironment&) = delete;

private:
    struct Saved {
        QByteArray name;
        bool wasSet;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};

// Plays the scenario in one child; nullopt (with the reason) when it failed.
std::optional<Side> play(const QString& program, const QStringList& args, const QString& label,
                         const QStringList& env)
{
    const SideEnvironment sideEnv(env);
    Side s;
    const bool played = playScenario(
        program, args, label, 4 * g_timeoutMs, [&](const QList<QByteArray>& w, Child& child) {
            if (w[0] == "switch") {
                s.switches.push_back(w.value(1).toDouble());
                s.switchClicks.push_back(w.value(2).toDouble());
                SwitchRun& run = s.byRest[w.value(5).toInt()];
                run.page.push_back(w.value(1).toDouble());
                const double whole = w.value(3).toDouble();
                if (whole >= 0)
                    run.whole.push_back(whole);
                else
                    ++run.missing;
                ++run.last[QString::fromLatin1(w.value(4))];
                if (w.size() > 6)
                    run.cpu.push_back(w.value(6).toDouble());
            } else if (w[0] == "parts") {
                QStringList names;
                for (qsizetype i = 1; i < w.size(); ++i)
                    names << QString::fromLatin1(w[i]);
                s.parts = names.isEmpty() ? QStringLiteral("(page only)") : names.join(' ');
            } else if (w[0] == "addload") {
                s.loadingAdds.push_back(w.value(1).toDouble());
            } else if (w[0] == "add") {
                s.adds.push_back(w.value(1).toDouble());
                s.addClicks.push_back(w.value(2).toDouble());
            } else if (w[0] == "ready") {
                const std::int64_t readyNs = steadyNowNs();
                if (s.viewSize.isEmpty()) {
                    s.viewSize = QString::fromLatin1(w.value(2));
                    s.windowSize = QString::fromLatin1(w.value(3));
                }
                const bool six = w.value(1) == "6";
                if (!memoryAt(child, readyNs, six ? &s.pss6Mb : &s.pss20Mb,
                              six ? &s.own6Mb : &s.own20Mb,
                              six ? &s.own6ByProcess : &s.own20ByProcess))
                    s.unsettled << QString::fromLatin1(w.value(1));
                letGoOn(child);
                if (w.value(1) == "20")
                    return false;
            }
            return true;
        });
    if (!played)
        return std::nullopt;
    return s;
}

// windowsAlike: the viewer's window was to have Tavrin's size, so a difference is said.
QString unsettledNote(const Side& ours, const Side& ref, bool windowsAlike)
{
    QStringList parts;
    if (!ours.unsettled.isEmpty())
        parts << QStringLiteral("Tavrin at %1 tabs").arg(ours.unsettled.join(QLatin1Char('/')));
    if (!ref.unsettled.isEmpty())
        parts << QStringLiteral("viewer at %1 views").arg(ref.unsettled.join(QLatin1Char('/')));
    QString note =
        parts.isEmpty() ? QString() : QStringLiteral("  (not settled: %1)").arg(parts.join(", "));
    if (ours.viewSize != ref.viewSize)
        note += QStringLiteral("  (views: Tavrin %1, viewer %2)").arg(ours.viewSize, ref.viewSize);
    if (windowsAlike && ours.windowSize != ref.windowSize)
        note += QStringLiteral("  (windows: Tavrin %1, viewer %2)")
                    .arg(ours.windowSize, ref.windowSize);
    return note;
}

// The size of tab 1's view in Tavrin's first-page report (its third line), or empty.
QString reportedViewSize(const QString& report)
{
    QFile f(report);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll().split('\n').value(2).trimmed());
}

// Each process of the side's tree at 20 tabs: its own memory at 6 and 20 tabs and per further
// tab (a process that came after the 6-tab reading counts from 0).
void printOwnByProcess(const char* side, const Side& s)
{
    std::printf("    %s, own memory by process (MB at 6 / 20 tabs, per further tab):\n", side);
    for (const ProcessOwn& at20 : s.own20ByProcess) {
        std::uint64_t kb6 = 0;
        for (const ProcessOwn& at6 : s.own6ByProcess)
            if (at6.pid == at20.pid)
                kb6 = at6.kb;
        std::printf("      pid %-8lld %-32s %7.1f / %7.1f  %6.2f\n", at20.pid,
                    qPrintable(at20.kind), kb6 / 1024.0, at20.kb / 1024.0,
                    (double(at20.kb) - double(kb6)) / 1024.0 / 14);
    }
}

// The switches after one rest over the rounds: per-round ratios and each side's medians.
struct RestTotals {
    std::vector<double> rPage, rWhole, tPage, vPage, tWhole, vWhole;
    std::vector<double> rCpu, tCpu, vCpu;
    std::map<QString, int> tLast, vLast;
    int tMissing = 0, vMissing = 0;
};

// "strip 7, address 3".
QString tally(const std::map<QString, int>& counts)
{
    QStringList out;
    for (const auto& [name, n] : counts)
        out << QStringLiteral("%1 %2").arg(name).arg(n);
    return out.join(QStringLiteral(", "));
}

struct Totals {
    std::map<int, RestTotals> byRest;
    std::vector<double> rSwitch, rAdd, rPss20, rPss6, rOwn20;
    std::vector<double> tOwn20, vOwn20, tOwnPerTab, vOwnPerTab;
    std::vector<double> tSwitchClick, tAddClick, vSwitchClick, vAddClick;
    std::vector<double> rAddLoad, tAddLoad, vAddLoad; // adds that must load on both sides
    std::vector<double> tSwitch, vSwitch, tAdd, vAdd, tPss20, vPss20, tPss6, vPss6, tPerTab,
        vPerTab;
};

} // namespace

int main(int argc, char** argv)
{
    // Both programs get the engine settings Tavrin gives itself; the viewer also makes them
    // itself, by the same routine.
    browser::prepareWebEngineProcess();
    QCoreApplication app(argc, argv);
    requireDisplay("bench_tavrin_tabs");
    int rounds = 11;
    QString viewerSize, viewerWindow;
    QStringList tavrinEnv, viewerEnv;
    const QStringList args = app.arguments();
    const bool viewerShowsAdded = args.contains("--viewer-shows-added");
    g_detail = args.contains("--detail");
    const bool xtest = args.contains("--xtest");
    const bool viewerNoSpare = args.contains("--viewer-no-spare");
    QString switchRests = QStringLiteral("0.5,5");
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--rounds")
            rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--switches")
            g_switches = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--adds")
            g_adds = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--timeout")
            g_timeoutMs = std::max(5, args[i + 1].toInt()) * 1000;
        else if (args[i] == "--viewer-size")
            viewerSize = args[i + 1];
        else if (args[i] == "--viewer-window")
            viewerWindow = args[i + 1];
        else if (args[i] == "--rest")
            g_restMs = std::max(kRestMs, args[i + 1].toInt() * 1000);
        else if (args[i] == "--tavrin-env")
            tavrinEnv << args[i + 1];
        else if (args[i] == "--viewer-env")
            viewerEnv << args[i + 1];
        else if (args[i] == "--switch-rests")
            switchRests = args[i + 1];
    }
    const QString tavrin = siblingProgram("tavrin");
    const QString host = siblingProgram("bench_tavrin_tabs_host");
    const QString viewer = siblingProgram("bench_browser_startup_reference");
    if (tavrin.isEmpty() || host.isEmpty() || viewer.isEmpty())
        return 2;

    // Tavrin's generated start page, for the viewer's adds: from a start in a home kept to the
    // end.
    ThrowAwayHome startHome;
    QString startPage;
    startPage = generatedStartPage(tavrin, startHome, g_timeoutMs);
    if (startPage.isEmpty())
        return 1;
    if (viewerSize.isEmpty())
        viewerSize = reportedViewSize(startHome.file("first-page.txt"));
    QString light = writeStaticPage(startHome.path());
    std::unique_ptr<PageServer> server;
    if (args.contains("--http")) {
        QFile page(light);
        if (!page.open(QIODevice::ReadOnly))
            return 1;
        server = std::make_unique<PageServer>(page.readAll(), QStringLiteral("static.htm"));
        const QUrl served = server->start();
        if (served.isEmpty()) {
            std::fprintf(stderr, "the page server could not listen on the loopback\n");
            return 1;
        }
        light = served.toString();
    }
    QStringList counts{"--switches", QString::number(g_switches),
                       "--adds",     QString::number(g_adds),
                       "--timeout",  QString::number(g_timeoutMs / 1000)};
    if (xtest)
        counts << "--xtest";
    counts << "--switch-rests" << switchRests;
    std::printf("light page %s\nstart page %s\n%d rounds of %d switches and %d adds\nviewer's "
                "window %s; its fill %s the views it adds; switches clicked %s\n",
                qPrintable(light), qPrintable(startPage), rounds, g_switches, g_adds,
                viewerSize.isEmpty() ? "800x600" : qPrintable(viewerSize),
                viewerShowsAdded ? "shows" : "does not show",
                xtest ? "with the pointer through the X server" : "by the routines clicks reach");
    if (!viewerWindow.isEmpty())
        std::printf("the viewer's window made %s, its views keeping their size\n",
                    viewerWindow == "tavrin" ? "the size of Tavrin's window"
                                             : qPrintable(viewerWindow));
    std::printf("switches after rests of %s s; the viewer's add that must load %s\n",
                qPrintable(switchRests),
                viewerNoSpare ? "makes its view at the click" : "navigates a view made ahead");
    if (g_restMs != kRestMs)
        std::printf("memory read no sooner than %d s after each side is ready\n", g_restMs / 1000);
    if (!tavrinEnv.isEmpty() || !viewerEnv.isEmpty())
        std::printf("Tavrin's environment adds: %s; the viewer's: %s\n",
                    tavrinEnv.isEmpty() ? "nothing" : qPrintable(tavrinEnv.join(' ')),
                    viewerEnv.isEmpty() ? "nothing" : qPrintable(viewerEnv.join(' ')));
    std::printf("%-6s %17s %17s %19s %19s %15s %15s %15s\n", "round", "switch ms T/V", "add ms T/V",
                "PSS 6 MB T/V", "PSS 20 MB T/V", "MB/tab T/V", "own 6/20 T", "own/tab T/V");
    std::fflush(stdout);

    Totals t;
    QString tavrinWindow; // as Tavrin's side last said it (round 1 starts with Tavrin)
    for (int i = 0; i < rounds; ++i) {
        std::optional<Side> ours, ref;
        const QString label = QStringLiteral("round %1").arg(i + 1);
        auto runViewer = [&] {
            QStringList viewerArgs{light, "--scenario", "--start-page", startPage};
            if (!viewerSize.isEmpty())
                viewerArgs << "--size" << viewerSize;
            if (viewerShowsAdded)
                viewerArgs << "--show-added";
            if (viewerNoSpare)
                viewerArgs << "--no-spare";
            const QString window = viewerWindow == "tavrin" ? tavrinWindow : viewerWindow;
            if (!window.isEmpty())
                viewerArgs << "--window" << window;
            ref = play(viewer, viewerArgs + counts, label + " viewer", viewerEnv);
        };
        if (i % 2 == 1)
            runViewer();
        ours = play(host, QStringList{light} + counts, label + " Tavrin", tavrinEnv);
        if (ours)
            tavrinWindow = ours->windowSize;
        if (i % 2 == 0)
            runViewer();
        if (!ours || !ref || ours->switches.empty() || ref->switches.empty() ||
            ours->adds.empty() || ref->adds.empty()) {
            std::fprintf(stderr, "round %d failed; stopping\n", i + 1);
            return 1;
        }
        const double ts = median(ours->switches), vs = median(ref->switches);
        const double ta = median(ours->adds), va = median(ref->adds);
        const double tTab = (ours->pss20Mb - ours->pss6Mb) / 14,
                     vTab = (ref->pss20Mb - ref->pss6Mb) / 14;
        t.rSwitch.push_back(ts / vs);
        t.rAdd.push_back(ta / va);
        if (!ours->loadingAdds.empty() && !ref->loadingAdds.empty()) {
            t.tAddLoad.push_back(median(ours->loadingAdds));
            t.vAddLoad.push_back(median(ref->loadingAdds));
            t.rAddLoad.push_back(t.tAddLoad.back() / t.vAddLoad.back());
        }
        t.rPss20.push_back(ours->pss20Mb / ref->pss20Mb);
        t.rPss6.push_back(ours->pss6Mb / ref->pss6Mb);
        t.rOwn20.push_back(ours->own20Mb / ref->own20Mb);
        t.tOwn20.push_back(ours->own20Mb);
        t.vOwn20.push_back(ref->own20Mb);
        t.tOwnPerTab.push_back((ours->own20Mb - ours->own6Mb) / 14);
        t.vOwnPerTab.push_back((ref->own20Mb - ref->own6Mb) / 14);
        t.tSwitchClick.push_back(median(ours->switchClicks));
        t.tAddClick.push_back(median(ours->addClicks));
        t.vSwitchClick.push_back(median(ref->switchClicks));
        t.vAddClick.push_back(median(ref->addClicks));
        t.tSwitch.push_back(ts);
        t.vSwitch.push_back(vs);
        t.tAdd.push_back(ta);
        t.vAdd.push_back(va);
        t.tPss6.push_back(ours->pss6Mb);
        t.vPss6.push_back(ref->pss6Mb);
        t.tPss20.push_back(ours->pss20Mb);
        t.vPss20.push_back(ref->pss20Mb);
        t.tPerTab.push_back(tTab);
        t.vPerTab.push_back(vTab);
        std::printf("%-6d %8.1f/%-8.1f %8.1f/%-8.1f %9.0f/%-9.0f %9.0f/%-9.0f %7.1f/%-7.1f "
                    "%7.0f/%-7.0f %7.1f/%-7.1f%s\n",
                    i + 1, ts, vs, ta, va, ours->pss6Mb, ref->pss6Mb, ours->pss20Mb, ref->pss20Mb,
                    tTab, vTab, ours->own6Mb, ours->own20Mb, t.tOwnPerTab.back(),
                    t.vOwnPerTab.back(),
                    qPrintable(unsettledNote(*ours, *ref, viewerWindow == "tavrin")));
        QStringList restParts;
        for (const auto& [restMs, tr] : ours->byRest) {
            const auto vit = ref->byRest.find(restMs);
            if (vit == ref->byRest.end())
                continue;
            const SwitchRun& vr = vit->second;
            RestTotals& rt = t.byRest[restMs];
            const double tp = median(tr.page), vp = median(vr.page);
            rt.rPage.push_back(tp / vp);
            rt.tPage.push_back(tp);
            rt.vPage.push_back(vp);
            QString whole = QStringLiteral("-");
            if (!tr.whole.empty() && !vr.whole.empty()) {
                const double tw = median(tr.whole), vw = median(vr.whole);
                rt.rWhole.push_back(tw / vw);
                rt.tWhole.push_back(tw);
                rt.vWhole.push_back(vw);
                whole = QStringLiteral("%1/%2").arg(tw, 0, 'f', 1).arg(vw, 0, 'f', 1);
            }
            for (const auto& [name, n] : tr.last)
                rt.tLast[name] += n;
            for (const auto& [name, n] : vr.last)
                rt.vLast[name] += n;
            rt.tMissing += tr.missing;
            rt.vMissing += vr.missing;
            QString cpu = QStringLiteral("-");
            if (!tr.cpu.empty() && !vr.cpu.empty()) {
                const double tc = median(tr.cpu), vc = median(vr.cpu);
                rt.rCpu.push_back(tc / vc);
                rt.tCpu.push_back(tc);
                rt.vCpu.push_back(vc);
                cpu = QStringLiteral("%1/%2").arg(tc, 0, 'f', 2).arg(vc, 0, 'f', 2);
            }
            restParts << QStringLiteral("rest %1 s: page %2/%3, whole %4, main thread %5")
                             .arg(restMs / 1000.0)
                             .arg(tp, 0, 'f', 1)
                             .arg(vp, 0, 'f', 1)
                             .arg(whole)
                             .arg(cpu);
        }
        std::printf("       switch ms T/V %s  (parts: Tavrin %s; viewer %s)\n",
                    qPrintable(restParts.join(QStringLiteral("; "))), qPrintable(ours->parts),
                    qPrintable(ref->parts));
        if (g_detail) {
            printOwnByProcess("Tavrin", *ours);
            printOwnByProcess("viewer", *ref);
        }
        std::fflush(stdout);
    }
    const RatioSummary sw = summarize(t.rSwitch), ad = summarize(t.rAdd), p20 = summarize(t.rPss20),
                       p6 = summarize(t.rPss6), perTab = summarize(t.tPerTab);
    std::printf("\nmedians: switch Tavrin %.1f ms, viewer %.1f ms; add Tavrin %.1f ms, viewer "
                "%.1f ms\n         PSS 6 tabs Tavrin %.0f MB, viewer %.0f MB; 20 tabs Tavrin "
                "%.0f MB, viewer %.0f MB; per further tab Tavrin %.1f MB, viewer %.1f MB\n",
                median(t.tSwitch), median(t.vSwitch), median(t.tAdd), median(t.vAdd),
                median(t.tPss6), median(t.vPss6), median(t.tPss20), median(t.vPss20),
                median(t.tPerTab), median(t.vPerTab));
    std::printf("         own memory (anonymous PSS) 20 tabs Tavrin %.0f MB, viewer %.0f MB; per "
                "further tab Tavrin %.1f MB, viewer %.1f MB\n",
                median(t.tOwn20), median(t.vOwn20), median(t.tOwnPerTab), median(t.vOwnPerTab));
    std::printf("         in the click's own handler: switch Tavrin %.1f ms, viewer %.1f ms; add "
                "Tavrin %.1f ms, viewer %.1f ms\n",
                median(t.tSwitchClick), median(t.vSwitchClick), median(t.tAddClick),
                median(t.vAddClick));
    std::printf("per-round ratios Tavrin / viewer, median (lowest-highest):\n");
    for (const auto& [restMs, rt] : t.byRest) {
        const RatioSummary whole = summarize(rt.rWhole), page = summarize(rt.rPage);
        std::printf("  switch, whole window, rest %.1f s  %s  goal <= 1.2: %s  (Tavrin %.1f ms, "
                    "viewer %.1f ms)\n",
                    restMs / 1000.0, qPrintable(describe(whole)),
                    whole.median <= 1.2 ? "met" : "NOT met", median(rt.tWhole), median(rt.vWhole));
        std::printf("     the part drawn last: Tavrin %s; viewer %s", qPrintable(tally(rt.tLast)),
                    qPrintable(tally(rt.vLast)));
        if (rt.tMissing || rt.vMissing)
            std::printf("; a part not drawn within 2 s of the page: Tavrin %d, viewer %d",
                        rt.tMissing, rt.vMissing);
        std::printf("\n");
        std::printf("  switch, page only, rest %.1f s    %s  (Tavrin %.1f ms, viewer %.1f ms)\n",
                    restMs / 1000.0, qPrintable(describe(page)), median(rt.tPage),
                    median(rt.vPage));
        if (!rt.rCpu.empty())
            std::printf("  switch, main thread's processor time, rest %.1f s  %s  (Tavrin %.2f ms, "
                        "viewer %.2f ms)\n",
                        restMs / 1000.0, qPrintable(describe(summarize(rt.rCpu))), median(rt.tCpu),
                        median(rt.vCpu));
    }
    std::printf("  switch, page only, every rest  %s\n", qPrintable(describe(sw)));
    std::printf("  add a tab          %s  goal <= 1.5: %s\n", qPrintable(describe(ad)),
                ad.median <= 1.5 ? "met" : "NOT met");
    const RatioSummary adl = summarize(t.rAddLoad);
    std::printf("  add a tab to load  %s  goal <= 1.5: %s  (Tavrin %.1f ms, viewer %.1f ms)\n",
                qPrintable(describe(adl)), adl.median <= 1.5 ? "met" : "NOT met",
                median(t.tAddLoad), median(t.vAddLoad));
    std::printf("  PSS, 20 tabs       %s  goal <= 1.25: %s\n", qPrintable(describe(p20)),
                p20.median <= 1.25 ? "met" : "NOT met");
    std::printf("  PSS, 6 tabs        %s\n", qPrintable(describe(p6)));
    std::printf("  own memory, 20 tabs %s\n", qPrintable(describe(summarize(t.rOwn20))));
    std::printf("Tavrin's MB per further tab (6 to 20) %s  goal <= 6 MB: %s\n",
                qPrintable(describe(perTab, 1)), perTab.median <= 6 ? "met" : "NOT met");
    if (server)
        std::printf("the page server answered %d requests for the page\n", server->pagesServed());
    return 0;
}
