#pragma once

// The scenario of the new-window benchmark, played the same way by Tavrin
// (bench_tavrin_windows_host) and by the bare viewer (bench_browser_startup_reference
// --windows): each program only says how it opens a further top-level window on a page and
// when that window's page is complete. It prints one line per step on standard output for the
// runner (bench_tavrin_windows):
//   ready <n>       n windows are open, each on the page and complete; waits for a line on stdin
//   window <ms>     one further window: the request to its first page's DocumentComplete
//   failed <what>   a step did not finish within the time allowed; the program ends
// The runner answers each "ready" with a line ("next") once it has read the memory.

#include "bench/support/tab_scenario.h"
#include "bench/support/view_timing.h"

#include <QUrl>
#include <cstdio>
#include <functional>

namespace bench_support {

class WindowDriver {
public:
    virtual ~WindowDriver() = default;
    // Brings the first window to the page (not timed).
    virtual void showFirst(const QUrl& page) = 0;
    // The first window shows the page, complete.
    virtual bool firstComplete(const QUrl& page) = 0;
    // The request for a further top-level window with one view on the page.
    virtual void openWindow(const QUrl& page) = 0;
    // The newest window's page has completed.
    virtual bool newestComplete(const QUrl& page) = 0;

    // Set by the scenario while it waits for a window: the driver calls it from the page's own
    // completion event, so that the end is read at the event, not at the wait's next poll (a
    // turn the program queued meanwhile would otherwise count as the window's time).
    std::function<void()> completionSeen;
};

struct WindowScenarioOptions {
    QUrl page;
    int windows = 3;
    int timeoutMs = 60000;
    int quietMs = 1000; // before each timed step and before each reading of the memory
};

// Plays the scenario; returns the program's exit code.
inline int runWindowScenario(WindowDriver& d, const WindowScenarioOptions& o)
{
    using namespace detail;
    d.showFirst(o.page);
    WaitLoop first;
    if (!first.run([&] { return d.firstComplete(o.page); }, o.timeoutMs)) {
        say("failed first");
        return 1;
    }
    runEventsFor(o.quietMs);
    say("ready 1");
    if (!waitForGoAhead(10 * o.timeoutMs))
        return 1;
    for (int i = 1; i <= o.windows; ++i) {
        runEventsFor(o.quietMs);
        WaitLoop loop;
        d.completionSeen = [&loop] { loop.poke(); };
        const std::int64_t t0 = nowNs();
        d.openWindow(o.page);
        const std::int64_t end = loop.run([&] { return d.newestComplete(o.page); }, o.timeoutMs, 1);
        d.completionSeen = nullptr;
        if (end == 0) {
            say("failed window");
            return 1;
        }
        std::printf("window %.3f\n", (end - t0) / 1e6);
        std::fflush(stdout);
        runEventsFor(o.quietMs);
        std::printf("ready %d\n", i + 1);
        std::fflush(stdout);
        if (!waitForGoAhead(10 * o.timeoutMs))
            return 1;
    }
    return 0;
}

} // namespace bench_support
