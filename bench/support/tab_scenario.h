#pragma once

// The scenario of the tab benchmarks, played the same way by Tavrin (bench_tavrin_tabs_host) and
// by the bare viewer (bench_browser_startup_reference --scenario): each program only says how
// its tabs are clicked and when a tab's page is complete. It prints one line per step on
// standard output for the runner (bench_tavrin_tabs):
//   ready <n> <WxH> <WxH>  n tabs show the light page and are complete, the current view and
//                    its window of those sizes in pixels; waits for a line on stdin
//   switch <ms> <c>  one switch: the click on the other tab to its page on screen; c = the part
//                    spent in the click's own handler (0 for a click through the X server)
//   add <ms> <c>     one add: the click on "new tab" to the start page complete and on screen
//   addload <ms> <c> one add that must load: the click on "new tab" for the light page to that
//                    page complete and on screen
//   failed <what>    a step did not finish within the time allowed; the program ends
// The runner answers each "ready" with a line ("next") once it has read the memory.

#include "bench/support/view_timing.h"
#include "bench/support/xtest_click.h"

#include <QFile>
#include <QSocketNotifier>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace bench_support {

class TabDriver {
public:
    virtual ~TabDriver() = default;
    // Brings the program to n tabs, all on page, tab 1 current (not timed).
    virtual void fill(int n, const QUrl& page) = 0;
    // All n tabs show page and are complete.
    virtual bool allComplete(const QUrl& page) = 0;
    // The view of the current tab.
    virtual QWidget* currentView() = 0;
    // A click on the tab at position (1-based).
    virtual void clickTab(int position) = 0;
    // A click on "new tab": a tab next to the current one, on the start page, made current.
    virtual void clickNewTab() = 0;
    // The page of the current tab has completed since the last click (or was complete then and
    // nothing started to load).
    virtual bool currentComplete() = 0;
    // A click on "new tab" whose tab then goes to page (Tavrin: the new tab navigated in the
    // click; the viewer: a new view loading page): a tab that must load its page on both sides.
    virtual void clickNewTabTo(const QUrl& page) = 0;
    // The current tab shows page, complete.
    virtual bool currentShows(const QUrl& page) = 0;
    // Removes the current tab (not timed; it is the one the last add made).
    virtual void removeCurrentTab() = 0;
    // Where on the screen (global coordinates) a user clicks to show the tab at position: the
    // middle of its tab. Null when the program has nothing to click there.
    virtual QPoint tabPoint(int /*position*/) { return {}; }
};

struct ScenarioOptions {
    QUrl lightPage;
    int switches = 10;
    int adds = 5;
    int timeoutMs = 60000;
    int quietMs = 500; // between two timed steps
    // Switches clicked as a user does: the pointer on the tab, the button through the X server.
    bool xtest = false;
};

namespace detail {

inline void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// "ready <n> <WxH> <WxH>": the runner sets the views' and the windows' sizes of the two programs
// side by side.
inline void sayReady(TabDriver& d, int n)
{
    const QWidget* v = d.currentView();
    const QSize size = v ? v->size() : QSize();
    const QSize window = v ? v->window()->size() : QSize();
    std::printf("ready %d %dx%d %dx%d\n", n, size.width(), size.height(), window.width(),
                window.height());
    std::fflush(stdout);
}

// Waits for one line on standard input (the runner's go-ahead), with the event loop running.
inline bool waitForGoAhead(int timeoutMs)
{
    QSocketNotifier in(STDIN_FILENO, QSocketNotifier::Read);
    bool got = false;
    WaitLoop loop;
    QObject::connect(&in, &QSocketNotifier::activated, [&] {
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        got = true; // a line, or the end of input: either way, go on
        (void)n;
        loop.poke();
    });
    return loop.run([&] { return got; }, timeoutMs, 0) != 0;
}

struct StepTime {
    double ms = -1;     // the click to the page on screen; -1 = not within the time allowed
    double clickMs = 0; // of which the click's handler
};

// The paints of whichever widget the current view draws in at the moment of the paint. A click
// through the X server switches the view while the wait runs, and the new view's first paint
// can come before a poll of the wait has seen the switch.
class CurrentViewPaintWatch : public QObject {
public:
    explicit CurrentViewPaintWatch(TabDriver& d) : d_(d)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~CurrentViewPaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::int64_t lastPaintDoneNs() const { return lastDoneNs_; }
    // Called as a paint begins, as PaintWatch's.
    std::function<void()> onPaintStarts;
    std::function<void()> onPainted;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o == drawingWidget(d_.currentView())) {
            if (onPaintStarts)
                onPaintStarts();
            // Read once the paint and the window's flush are done, as PaintWatch does.
            QTimer::singleShot(0, this, [this] {
                lastDoneNs_ = nowNs();
                if (onPainted)
                    onPainted();
            });
        }
        return false;
    }

private:
    TabDriver& d_;
    std::int64_t lastDoneNs_ = 0;
};

// The moment a step was first seen complete. The click (through the X server) or the page's
// completion is handled inside the wait, and the paint it leads to can come before the wait next
// looks: each paint's start looks too, so that the first paint that shows it ends the time, not
// the one after it.
struct CompleteMark {
    std::function<bool()> complete;
    std::int64_t at = 0;
    void look()
    {
        if (at == 0 && complete())
            at = nowNs();
    }
};

// Times a click through the X server until the current view has painted after complete() held.
inline StepTime timePointerStep(TabDriver& d, XTestPointer& pointer, int timeoutMs,
                                const std::function<bool()>& complete)
{
    CurrentViewPaintWatch watch(d);
    WaitLoop loop;
    CompleteMark mark{complete};
    watch.onPaintStarts = [&mark] { mark.look(); };
    watch.onPainted = [&loop] { loop.poke(); };
    const std::int64_t t0 = nowNs();
    pointer.click();
    const std::int64_t end = loop.run(
        [&] {
            mark.look();
            return mark.at != 0 && watch.lastPaintDoneNs() >= mark.at;
        },
        timeoutMs);
    return StepTime{end == 0 ? -1 : (end - t0) / 1e6, 0};
}

// Times from the click until the current view has painted after its page completed.
inline StepTime timeStep(TabDriver& d, const std::function<void()>& click, int timeoutMs,
                         std::function<bool()> complete = {})
{
    if (!complete)
        complete = [&d] { return d.currentComplete(); };
    const std::int64_t t0 = nowNs();
    click();
    const std::int64_t clicked = nowNs();
    CompleteMark mark{complete};
    QPointer<QWidget> watched;
    std::unique_ptr<PaintWatch> watch;
    WaitLoop loop;
    const std::int64_t end = loop.run(
        [&] {
            // The engine makes a view's render widget once its page is live: follow it.
            QWidget* w = drawingWidget(d.currentView());
            if (w != watched) {
                watched = w;
                watch = std::make_unique<PaintWatch>(w);
                watch->onPaintStarts = [&mark] { mark.look(); };
                watch->onPainted = [&loop] { loop.poke(); };
            }
            mark.look();
            return mark.at != 0 && watch && watch->lastPaintDoneNs() >= mark.at;
        },
        timeoutMs);
    return StepTime{end == 0 ? -1 : (end - t0) / 1e6, (clicked - t0) / 1e6};
}

} // namespace detail

// Plays the scenario; returns the program's exit code.
inline int runTabScenario(TabDriver& d, const ScenarioOptions& o)
{
    using namespace detail;
    d.fill(6, o.lightPage);
    WaitLoop loaded;
    if (!loaded.run([&] { return d.allComplete(o.lightPage); }, o.timeoutMs)) {
        say("failed fill 6");
        return 1;
    }
    runEventsFor(1000);
    sayReady(d, 6);
    if (!waitForGoAhead(10 * o.timeoutMs))
        return 1;

    std::unique_ptr<XTestPointer> pointer;
    if (o.xtest) {
        pointer = std::make_unique<XTestPointer>();
        if (!pointer->available() || d.tabPoint(2).isNull()) {
            say("failed xtest (no XTest extension, or no tab to point at)");
            return 1;
        }
    }
    for (int i = 0; i < o.switches; ++i) {
        const int to = i % 2 == 0 ? 2 : 1;
        if (pointer)
            pointer->moveTo(d.tabPoint(to)); // the pointer rests on the tab, as a user's
        runEventsFor(o.quietMs);
        QWidget* const before = d.currentView();
        const StepTime t =
            pointer
                ? timePointerStep(d, *pointer, o.timeoutMs,
                                  [&] { return d.currentView() != before && d.currentComplete(); })
                : timeStep(
                      d, [&] { d.clickTab(to); }, o.timeoutMs);
        if (t.ms < 0) {
            say("failed switch");
            return 1;
        }
        std::printf("switch %.3f %.3f\n", t.ms, pointer ? 0.0 : t.clickMs);
        std::fflush(stdout);
    }
    // Back on tab 1 before the adds, whatever the count of switches.
    d.clickTab(1);
    for (int i = 0; i < o.adds; ++i) {
        runEventsFor(o.quietMs);
        const StepTime t = timeStep(
            d, [&] { d.clickNewTab(); }, o.timeoutMs);
        if (t.ms < 0) {
            say("failed add");
            return 1;
        }
        std::printf("add %.3f %.3f\n", t.ms, t.clickMs);
        std::fflush(stdout);
        runEventsFor(o.quietMs);
        d.removeCurrentTab();
        d.clickTab(1);
    }
    // Like with like: Tavrin's "new tab" shows a browser whose start page loaded at start-up,
    // where the viewer makes a view and loads; here both sides' new tab must load the page.
    for (int i = 0; i < o.adds; ++i) {
        runEventsFor(o.quietMs);
        const StepTime t = timeStep(
            d, [&] { d.clickNewTabTo(o.lightPage); }, o.timeoutMs,
            [&] { return d.currentShows(o.lightPage); });
        if (t.ms < 0) {
            say("failed add to load");
            return 1;
        }
        std::printf("addload %.3f %.3f\n", t.ms, t.clickMs);
        std::fflush(stdout);
        runEventsFor(o.quietMs);
        d.removeCurrentTab();
        d.clickTab(1);
    }

    d.fill(20, o.lightPage);
    WaitLoop filled;
    if (!filled.run([&] { return d.allComplete(o.lightPage); }, 3 * o.timeoutMs)) {
        say("failed fill 20");
        return 1;
    }
    runEventsFor(1000);
    sayReady(d, 20);
    waitForGoAhead(10 * o.timeoutMs);
    return 0;
}

} // namespace bench_support
