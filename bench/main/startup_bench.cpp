// Start-up of Tavrin against the bare Qt WebEngine viewer.
//
// Tavrin (the real program, bin/tavrin) is started as a child in a throw-away home and timed
// from just before its start to the DocumentComplete of tab 1's page (the program writes that
// moment on the steady clock when SUITE_REPORT_FIRST_PAGE is set, and quits right after). It
// opens its 6 default tabs first: all of that is its start-up. The reference is the bare viewer
// (bench_browser_startup_reference, Tavrin's engine set-up) timed to its first page, the same
// start page Tavrin shows, in a view of the size of Tavrin's tab 1 view (from Tavrin's
// first-page report of the warm-up start; 800x600 before 2026-12-14).
//
// Each round, in a fresh home, times the reference and three starts of Tavrin:
//   first start   a fresh home: the program folder is copied to the data folder, splash shown;
//   second start  the same home again, splash shown;
//   no splash     the same home with BrowseProfiles.txt beginning with "N".
// The second start and the start without the splash swap places every other round (the list is
// put back after a start without the splash that comes first).
// Which of the reference and Tavrin goes first alternates from round to round; each round gives
// its own ratios (paired), and the figures are the median, lowest and highest of those.
//
// Goals: no splash <= 1.15 x the reference; the splash's own cost, the second start less the
// start without the splash of the same round, <= +20 ms; with the splash <= 1.3 x the reference
// + the splash's 200 ms tick; the first start <= 2 x the reference.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_tavrin_startup [--rounds N]
//       [--timeout SECONDS] [--viewer-size WxH]
// --viewer-size gives the reference that size instead of Tavrin's (to compare with earlier runs).
#include "bench/main/child_runs.h"
#include "platform/browser/web_runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

using namespace benchmain;

namespace {

int g_timeoutMs = 60000;

struct TavrinRun {
    double ms = 0;
    QString page;     // the address tab 1 completed
    QString viewSize; // tab 1's view, "WxH" (empty when the report does not say)
};

// The size the reference's view is given: Tavrin's tab 1 view, as the warm-up start reported it.
QString g_viewSize;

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
    const std::optional<FirstPageFacts> facts = readFirstPageReport(report);
    if (!facts)
        return std::nullopt;
    if (facts->stampNs == 0) {
        std::fprintf(stderr, "%s: the first-page report holds no time\n", qPrintable(label));
        return std::nullopt;
    }
    // The second start must find the first one gone (its instance count and files settled).
    if (!child.waitForExit(15000))
        std::fprintf(stderr, "%s: Tavrin did not quit within 15 s of its first page; stopped it\n",
                     qPrintable(label));
    child.stop();
    return TavrinRun{(facts->stampNs - t0) / 1e6, facts->url, facts->viewSize};
}

// One start of the bare viewer on page, up to its first page; nullopt when it failed.
std::optional<double> startReference(const QString& reference, const QString& page)
{
    ThrowAwayHome home;
    Child child("reference");
    QStringList args{page};
    if (!g_viewSize.isEmpty())
        args << "--size" << g_viewSize;
    const std::int64_t t0 = steadyNowNs();
    if (!child.start(reference, args, home.environment(), home.file("reference.log"), true))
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

// Makes the profile list of home's data folder begin with "N": no splash at the next start.
bool setNoSplash(const ThrowAwayHome& home)
{
    const QString list = home.file("data") + QStringLiteral("/Tavrin/BrowseProfiles.txt");
    QFile f(list);
    QByteArray text;
    if (f.open(QIODevice::ReadOnly)) {
        text = f.readAll();
        f.close();
    }
    QList<QByteArray> lines = text.isEmpty() ? QList<QByteArray>() : text.split('\n');
    if (!lines.isEmpty() && (lines.first() == "N" || lines.first().startsWith("ASK")))
        lines.removeFirst();
    lines.prepend("N");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(list));
        return false;
    }
    f.write(lines.join('\n'));
    if (!text.endsWith('\n') && !text.isEmpty())
        f.write("\n");
    return true;
}

// The profile list as it was (nullopt: there was none), to be put back after a start without
// the splash that runs before the second start.
std::optional<QByteArray> profileList(const ThrowAwayHome& home)
{
    QFile f(home.file("data") + QStringLiteral("/Tavrin/BrowseProfiles.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

bool restoreProfileList(const ThrowAwayHome& home, const std::optional<QByteArray>& text)
{
    const QString list = home.file("data") + QStringLiteral("/Tavrin/BrowseProfiles.txt");
    if (!text)
        return QFile::remove(list) || !QFile::exists(list);
    QFile f(list);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(*text) == text->size();
}

struct Round {
    double ref = 0, first = 0, second = 0, noSplash = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // Both programs get the engine settings Tavrin gives itself (sandbox, Chromium flags); the
    // reference also makes them itself, by the same routine.
    browser::prepareWebEngineProcess();
    QCoreApplication app(argc, argv);
    requireDisplay("bench_tavrin_startup");
    int rounds = 11;
    QString forcedSize; // --viewer-size WxH: the reference's size instead of Tavrin's
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--rounds" || args[i] == "--reps")
            rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--timeout")
            g_timeoutMs = std::max(5, args[i + 1].toInt()) * 1000;
        else if (args[i] == "--viewer-size")
            forcedSize = args[i + 1];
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
    g_viewSize = forcedSize.isEmpty() ? warm->viewSize : forcedSize;
    if (!startReference(reference, page))
        return 1;
    std::printf("tab 1 shows %s in a view of %s\nreference loads %s in a view of %s\n",
                qPrintable(warm->page),
                warm->viewSize.isEmpty() ? "unknown size" : qPrintable(warm->viewSize),
                qPrintable(page), g_viewSize.isEmpty() ? "800x600" : qPrintable(g_viewSize));
    std::printf("%-6s %10s %10s %10s %10s   ratios: %6s %6s %8s %8s\n", "round", "ref ms",
                "first ms", "second ms", "N ms", "first", "second", "N", "splash*");
    std::fflush(stdout);

    std::vector<Round> all;
    std::vector<double> rFirst, rSecond, rNo, rSplash, splashCost;
    for (int i = 0; i < rounds; ++i) {
        std::optional<double> r;
        std::optional<TavrinRun> first, second, noSplash;
        ThrowAwayHome home;
        const QString label = QStringLiteral("round %1").arg(i + 1);
        // Alternate which program goes first, so neither always finds the other's leftovers.
        if (i % 2 == 0)
            r = startReference(reference, page);
        first = startTavrin(tavrin, home, label + " first start");
        // The second start and the start without the splash alternate too: each start follows
        // a program that has just ended in the same home, whose engine processes may still be
        // going, and the one that always came second paid for it.
        if (first && i % 2 == 0) {
            second = startTavrin(tavrin, home, label + " second start");
            if (second && setNoSplash(home))
                noSplash = startTavrin(tavrin, home, label + " no splash");
        } else if (first) {
            const std::optional<QByteArray> list = profileList(home);
            if (setNoSplash(home))
                noSplash = startTavrin(tavrin, home, label + " no splash");
            if (noSplash && restoreProfileList(home, list))
                second = startTavrin(tavrin, home, label + " second start");
        }
        if (i % 2 == 1)
            r = startReference(reference, page);
        if (!r || !first || !second || !noSplash) {
            std::fprintf(stderr, "round %d failed; stopping\n", i + 1);
            return 1;
        }
        Round x{*r, first->ms, second->ms, noSplash->ms};
        all.push_back(x);
        rFirst.push_back(x.first / x.ref);
        rSecond.push_back(x.second / x.ref);
        rNo.push_back(x.noSplash / x.ref);
        rSplash.push_back(x.second / (x.ref + 200));
        splashCost.push_back(x.second - x.noSplash);
        std::printf("%-6d %10.0f %10.0f %10.0f %10.0f           %6.2f %6.2f %8.2f %8.2f\n", i + 1,
                    x.ref, x.first, x.second, x.noSplash, rFirst.back(), rSecond.back(), rNo.back(),
                    rSplash.back());
        std::fflush(stdout);
    }
    std::vector<double> ref, first, second, no;
    for (const Round& x : all) {
        ref.push_back(x.ref);
        first.push_back(x.first);
        second.push_back(x.second);
        no.push_back(x.noSplash);
    }
    std::printf("\nmedian times: reference %.0f ms, first start %.0f ms, second start %.0f ms, "
                "no splash %.0f ms\n",
                median(ref), median(first), median(second), median(no));
    std::printf("per-round ratios, median (lowest-highest):\n");
    const RatioSummary sNo = summarize(rNo), sSplash = summarize(rSplash),
                       sFirst = summarize(rFirst), sSecond = summarize(rSecond);
    std::printf("  no splash / reference                  %s  goal <= 1.15: %s\n",
                qPrintable(describe(sNo)), sNo.median <= 1.15 ? "met" : "NOT met");
    const double costMedian = median(splashCost);
    std::printf(
        "  with splash - no splash                %+.0f ms (%+.0f to %+.0f)  goal <= +20 ms: %s\n",
        costMedian, *std::min_element(splashCost.begin(), splashCost.end()),
        *std::max_element(splashCost.begin(), splashCost.end()),
        costMedian <= 20 ? "met" : "NOT met");
    std::printf("  with splash / (reference + 200 ms)     %s  goal <= 1.3: %s\n",
                qPrintable(describe(sSplash)), sSplash.median <= 1.3 ? "met" : "NOT met");
    std::printf("  with splash / reference                %s\n", qPrintable(describe(sSecond)));
    std::printf("  first start / reference                %s  goal <= 2: %s\n",
                qPrintable(describe(sFirst)), sFirst.median <= 2 ? "met" : "NOT met");
    return 0;
}
