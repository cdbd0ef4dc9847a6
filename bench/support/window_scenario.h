#pragma once

// The scenario of the new-window benchmark, played the same way by Tavrin
// (bench_tavrin_windows_host) and by the bare viewer (bench_browser_startup_reference
// --windows): each program only says how it opens a further top-level window on a page and
// when that window's page is complete. It prints one line per step on standard output for the
// runner (bench_tavrin_windows):
//   ready <n> [<WxH> <WxH>]  n windows are open, each on the page and complete; waits for a
//                   line on stdin; the first one also gives the first window's size and its
//                   page view's, in pixels
//   window <ms> [<WxH>]  one further window: the request to its first page's DocumentComplete,
//                   and the new window's size
//   early <ns>      (early) the steady-clock time of the request, which came as soon as the
//                   first window's page was complete; the program ends after its window line
//   failed <what>   a step did not finish within the time allowed; the program ends
// The runner answers each "ready" with a line ("next") once it has read the memory.
//
// With xtest the request is a user's: the pointer rests on the control that asks for a further
// window and its button is pressed and released through the X server (XTest). When the command
// is an item of a menu, the first click opens the menu (untimed), the pointer then rests on the
// item, and the second click is the request. The time runs from the moment the request's click
// is handed to the server.

#include "bench/support/tab_scenario.h"
#include "bench/support/view_timing.h"
#include "bench/support/xtest_click.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <memory>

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

    // ---- a request by the pointer (xtest)
    // Brings the first window to the front: the further windows open over it.
    virtual void frontFirstWindow() {}
    // Where a user clicks to ask for a further window, in global coordinates: the control
    // itself, or the title of the menu that holds the command. Null: nothing to click there.
    virtual QPoint requestPoint() { return {}; }
    // The command is an item of the menu a click on requestPoint() opens.
    virtual bool requestIsMenuItem() const { return false; }
    // The middle of that item while its menu is shown; null while it is not.
    virtual QPoint requestItemPoint() { return {}; }
    // Just before the request's click is handed to the server.
    virtual void beforePointerRequest() {}

    // The first window's size and its page view's, "WxH WxH"; empty: not known.
    virtual QString firstSizes() { return {}; }
    // The newest window's size, "WxH"; empty: not known.
    virtual QString newestSize() { return {}; }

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
    // The request by the pointer through the X server rather than by the routine it reaches.
    bool xtest = false;
    int restMs = 500; // the pointer rests on the menu's item this long before the request
    // One further window, asked for by the routine as soon as the first window's page is
    // complete: early in a session, before a program has made anything ahead for it.
    bool early = false;
};

// "WxH".
inline QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

namespace detail {

// Asks for a further window with the pointer and waits for its page. A menu's click runs the
// menu in a loop of its own until its item is clicked, so every step after the first click is
// taken from the wait's polls, which run in whichever loop is running. Returns the moment the
// request's click went to the server and sets end (0: not within the time allowed).
inline std::int64_t requestByPointer(WindowDriver& d, XTestPointer& pointer,
                                     const WindowScenarioOptions& o, std::int64_t& end)
{
    enum class Stage { MenuOpening, Resting, Requested } stage = Stage::Requested;
    std::int64_t t0 = 0, restEnd = 0;
    WaitLoop loop;
    d.completionSeen = [&loop] { loop.poke(); };
    auto request = [&] {
        d.beforePointerRequest();
        t0 = nowNs();
        pointer.click();
        stage = Stage::Requested;
    };
    if (d.requestIsMenuItem()) {
        stage = Stage::MenuOpening;
        pointer.click();
    } else {
        request();
    }
    end = loop.run(
        [&] {
            switch (stage) {
            case Stage::MenuOpening:
                if (const QPoint item = d.requestItemPoint(); !item.isNull()) {
                    pointer.moveTo(item);
                    restEnd = nowNs() + std::int64_t(o.restMs) * 1000000;
                    stage = Stage::Resting;
                }
                return false;
            case Stage::Resting:
                if (nowNs() >= restEnd)
                    request();
                return false;
            case Stage::Requested:
                return t0 != 0 && d.newestComplete(o.page);
            }
            return false;
        },
        o.timeoutMs, 1);
    d.completionSeen = nullptr;
    return t0;
}

} // namespace detail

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
    if (o.early) {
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
        std::printf("window %.3f %s\nearly %lld\n", (end - t0) / 1e6, qPrintable(d.newestSize()),
                    static_cast<long long>(t0));
        std::fflush(stdout);
        waitForGoAhead(10 * o.timeoutMs);
        return 0;
    }
    runEventsFor(o.quietMs);
    std::printf("ready 1 %s\n", qPrintable(d.firstSizes()));
    std::fflush(stdout);
    if (!waitForGoAhead(10 * o.timeoutMs))
        return 1;
    std::unique_ptr<XTestPointer> pointer;
    if (o.xtest) {
        pointer = std::make_unique<XTestPointer>();
        if (!pointer->available() || d.requestPoint().isNull()) {
            say("failed xtest (no XTest extension, or nothing to click for a window)");
            return 1;
        }
    }
    for (int i = 1; i <= o.windows; ++i) {
        // The pointer rests on the control (or the menu's title) of the first window, as a
        // user's.
        if (pointer) {
            d.frontFirstWindow();
            runEventsFor(50);
            pointer->moveTo(d.requestPoint());
        }
        runEventsFor(o.quietMs);
        std::int64_t t0 = 0, end = 0;
        if (pointer) {
            t0 = requestByPointer(d, *pointer, o, end);
        } else {
            WaitLoop loop;
            d.completionSeen = [&loop] { loop.poke(); };
            t0 = nowNs();
            d.openWindow(o.page);
            end = loop.run([&] { return d.newestComplete(o.page); }, o.timeoutMs, 1);
            d.completionSeen = nullptr;
        }
        if (end == 0) {
            say("failed window");
            return 1;
        }
        std::printf("window %.3f %s\n", (end - t0) / 1e6, qPrintable(d.newestSize()));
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
