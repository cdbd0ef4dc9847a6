#pragma once

// The scenario of the tab benchmarks, played the same way by Tavrin (bench_tavrin_tabs_host) and
// by the bare viewer (bench_browser_startup_reference --scenario): each program only says how
// its tabs are clicked and when a tab's page is complete. It prints one line per step on
// standard output for the runner (bench_tavrin_tabs):
//   ready <n> <WxH> <WxH>  n tabs show the light page and are complete, the current view and
//                    its window of those sizes in pixels; waits for a line on stdin
//   parts <name>...  the parts of the window a switch changes besides the page (tab strip,
//                    address box, caption), as the program showed them at rest on tabs 1 and 2
//   switch <ms> <c> <whole> <last> <rest> <cpu>  one switch: the click on the other tab to its
//                    page on screen; c = the part spent in the click's own handler (0 for a
//                    click through the X server); whole = the click to the moment the last part
//                    of the window showed the new tab (-1: a part did not within 2 s of the
//                    page), last = which part that was ("page" when none came after the page's);
//                    rest = how long (ms) the program rested before the click; cpu = the main
//                    thread's processor time (ms) from the click to the whole window (the
//                    program's own work for the switch, which a loaded machine's waits for a
//                    core do not lengthen)
//   add <ms> <c>     one add: the click on "new tab" to the start page complete and on screen
//   addload <ms> <c> one add that must load: the click on "new tab" for the light page to that
//                    page complete and on screen
//   failed <what>    a step did not finish within the time allowed; the program ends
// The runner answers each "ready" with a line ("next") once it has read the memory.

#include "bench/support/view_timing.h"
#include "bench/support/xtest_click.h"

#include <QFile>
#include <QPaintEvent>
#include <QSocketNotifier>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench_support {

// A part of a program's window that shows which tab is current, besides the page: the tab strip,
// the address box, the caption. A switch is seen whole once every part that changes has drawn
// the new tab's state.
struct WindowPart {
    const char* name = "";
    // The part's widget; a paint of it or of any widget inside it counts as the part's.
    std::function<QWidget*()> widget;
    // What the part shows, as text (the current button, the address, the title).
    std::function<QString()> state;
    // The window's caption: its "paint" is the title handed to the window system (the window's
    // title change), not a paint of a widget.
    bool caption = false;
};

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
    // Loads url in the tab at position (not timed) and whether that tab shows it, complete.
    virtual void loadInTab(int position, const QUrl& url) = 0;
    virtual bool tabShows(int position, const QUrl& url) = 0;
    // The parts of the window besides the page that a switch changes.
    virtual std::vector<WindowPart> windowParts() { return {}; }
    // Readies what an add that must load starts from (not timed), and whether it is ready.
    virtual void prepareLoadingAdd() {}
    virtual bool loadingAddReady() { return true; }
};

struct ScenarioOptions {
    QUrl lightPage;
    int switches = 10;
    int adds = 5;
    int timeoutMs = 60000;
    int quietMs = 500; // between two timed adds
    // The rests before the switches: each rest gets its own run of `switches` switches. A
    // program may put a tab out of sight to rest after a while (its page frozen), so a short
    // rest times a switch to a tab still live, a long one a switch to a tab at rest.
    std::vector<int> switchRestsMs{500, 5000};
    // Switches clicked as a user does: the pointer on the tab, the button through the X server.
    bool xtest = false;
};

// The rests before the switches from "--switch-rests 0.5,5" (seconds) among args; fallback when
// the option is not there.
inline std::vector<int> switchRestsArgument(const QStringList& args, std::vector<int> fallback)
{
    const qsizetype at = args.indexOf(QStringLiteral("--switch-rests"));
    if (at < 0 || at + 1 >= args.size())
        return fallback;
    std::vector<int> out;
    for (const QString& r : args[at + 1].split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.push_back(std::max(0, int(r.toDouble() * 1000)));
    return out.empty() ? fallback : out;
}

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

// The calling thread's processor time in nanoseconds.
inline std::int64_t threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct StepTime {
    double ms = -1;     // the click to the page on screen; -1 = not within the time allowed
    double clickMs = 0; // of which the click's handler
    std::int64_t startNs = 0, endNs = 0;
};

// The paints of the window's parts during one switch: for each part, the moment its first paint
// that shows the target state was done (read as the page's: in a zero timer queued as the paint
// begins, that is once the paint and the window's flush are done). A part is looked at only once
// the switch has happened (gate): before it, a part may draw a look of its own (a button pressed
// under the pointer) that is not the new tab.
class WindowPartsWatch : public QObject {
public:
    WindowPartsWatch(const std::vector<WindowPart>& parts, const std::vector<QString>& targets,
                     std::function<bool()> gate)
        : parts_(parts), targets_(targets), gate_(std::move(gate)), seen_(parts.size(), false),
          doneNs_(parts.size(), 0)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WindowPartsWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool allDone() const
    {
        return std::all_of(doneNs_.begin(), doneNs_.end(), [](std::int64_t t) { return t != 0; });
    }
    // The part done last and when; -1 while a part is not done.
    int last() const
    {
        int at = -1;
        for (std::size_t i = 0; i < doneNs_.size(); ++i) {
            if (doneNs_[i] == 0)
                return -1;
            if (at < 0 || doneNs_[i] > doneNs_[std::size_t(at)])
                at = int(i);
        }
        return at;
    }
    std::int64_t doneNs(int part) const { return doneNs_[std::size_t(part)]; }
    std::function<void()> onDone;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool paint = e->type() == QEvent::Paint;
        if ((!paint && e->type() != QEvent::WindowTitleChange) || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (seen_[i])
                continue;
            QWidget* pw = parts_[i].widget ? parts_[i].widget() : nullptr;
            if (!pw)
                continue;
            const bool hit =
                parts_[i].caption ? !paint && w == pw : paint && (w == pw || pw->isAncestorOf(w));
            if (!hit || !gate_() || parts_[i].state() != targets_[i])
                continue;
            seen_[i] = true;
            QTimer::singleShot(0, this, [this, i] {
                doneNs_[i] = nowNs();
                if (onDone)
                    onDone();
            });
        }
        return false;
    }

private:
    std::vector<WindowPart> parts_;
    std::vector<QString> targets_;
    std::function<bool()> gate_;
    std::vector<bool> seen_;
    std::vector<std::int64_t> doneNs_;
};

// With TAB_SCENARIO_PAINTS set, every widget painted from the click to the whole window, one
// line each on standard error: its class, its name, its window's position and the painted area
// (pixels of the paint's region), then a sum per switch. What a switch repaints besides what it
// changes (a whole control under a small change, a frame under a moved view) shows there.
class PaintCensus : public QObject {
public:
    PaintCensus() : on_(qEnvironmentVariableIsSet("TAB_SCENARIO_PAINTS"))
    {
        if (on_)
            QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintCensus() override
    {
        if (!on_)
            return;
        QCoreApplication::instance()->removeEventFilter(this);
        std::fprintf(stderr, "paints %d area %lld\n", count_, area_);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        const QEvent::Type t = e->type();
        if (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide) {
            const QPoint at = w->isWindow() ? w->pos() : w->mapTo(w->window(), QPoint());
            std::fprintf(stderr, "  %s %s '%s' %dx%d+%d+%d\n",
                         t == QEvent::Move     ? "move"
                         : t == QEvent::Resize ? "resize"
                         : t == QEvent::Show   ? "show"
                                               : "hide",
                         w->metaObject()->className(), qPrintable(w->accessibleName()), w->width(),
                         w->height(), at.x(), at.y());
            return false;
        }
        if (t != QEvent::Paint)
            return false;
        const QRegion& r = static_cast<QPaintEvent*>(e)->region();
        long long area = 0;
        for (const QRect& rect : r)
            area += qint64(rect.width()) * rect.height();
        const QRect b = r.boundingRect();
        const QPoint at = w->mapTo(w->window(), b.topLeft());
        QString chain;
        for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            chain +=
                QStringLiteral(" < ") + QLatin1String(p->metaObject()->className()) +
                (p->accessibleName().isEmpty() ? QString()
                                               : QStringLiteral(" '%1'").arg(p->accessibleName()));
        std::fprintf(stderr, "  paint %s '%s' %dx%d+%d+%d area %lld (widget %dx%d)%s\n",
                     w->metaObject()->className(), qPrintable(w->accessibleName()), b.width(),
                     b.height(), at.x(), at.y(), area, w->width(), w->height(), qPrintable(chain));
        ++count_;
        area_ += area;
        return false;
    }

private:
    bool on_;
    int count_ = 0;
    long long area_ = 0;
};

// What each part shows now.
inline std::vector<QString> partStates(const std::vector<WindowPart>& parts)
{
    std::vector<QString> out;
    for (const WindowPart& p : parts)
        out.push_back(p.state());
    return out;
}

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
    return StepTime{end == 0 ? -1 : (end - t0) / 1e6, 0, t0, end};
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
    return StepTime{end == 0 ? -1 : (end - t0) / 1e6, (clicked - t0) / 1e6, t0, end};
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

    // Tab 2 on an address of its own (the same page), so that the address box changes with the
    // switch as it does between two sites; then what each part of the window shows at rest on
    // tab 2 and on tab 1, read after untimed switches. A part that shows the same on both tabs
    // (a caption that names the program, not the page) is not waited for.
    QUrl second = o.lightPage;
    second.setQuery(QStringLiteral("2"));
    d.loadInTab(2, second);
    WaitLoop secondLoaded;
    if (!secondLoaded.run([&] { return d.tabShows(2, second); }, o.timeoutMs)) {
        say("failed second address");
        return 1;
    }
    std::vector<WindowPart> parts = d.windowParts();
    std::vector<QString> onTab[3];
    d.clickTab(2);
    runEventsFor(500);
    onTab[2] = partStates(parts);
    d.clickTab(1);
    runEventsFor(500);
    onTab[1] = partStates(parts);
    {
        std::vector<WindowPart> changing;
        std::vector<QString> on1, on2;
        std::string names;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (onTab[1][i] == onTab[2][i])
                continue;
            changing.push_back(parts[i]);
            on1.push_back(onTab[1][i]);
            on2.push_back(onTab[2][i]);
            names += std::string(" ") + parts[i].name;
        }
        parts = changing;
        onTab[1] = on1;
        onTab[2] = on2;
        std::printf("parts%s\n", names.c_str());
        std::fflush(stdout);
    }

    std::unique_ptr<XTestPointer> pointer;
    if (o.xtest) {
        pointer = std::make_unique<XTestPointer>();
        if (!pointer->available() || d.tabPoint(2).isNull()) {
            say("failed xtest (no XTest extension, or no tab to point at)");
            return 1;
        }
    }
    int at = 1;
    for (const int restMs : o.switchRestsMs) {
        for (int i = 0; i < o.switches; ++i) {
            const int to = at == 1 ? 2 : 1;
            if (pointer)
                pointer->moveTo(d.tabPoint(to)); // the pointer rests on the tab, as a user's
            runEventsFor(restMs);
            QWidget* const before = d.currentView();
            const std::int64_t cpu0 = threadCpuNs();
            std::optional<PaintCensus> census;
            census.emplace();
            WindowPartsWatch watch(parts, onTab[to], [&] { return d.currentView() != before; });
            const StepTime t =
                pointer ? timePointerStep(
                              d, *pointer, o.timeoutMs,
                              [&] { return d.currentView() != before && d.currentComplete(); })
                        : timeStep(
                              d, [&] { d.clickTab(to); }, o.timeoutMs);
            if (t.ms < 0) {
                say("failed switch");
                return 1;
            }
            at = to;
            // The window is whole once the last part has drawn too; a part that never does
            // within 2 s of the page is reported as missing (-1), not waited for longer.
            WaitLoop rest;
            watch.onDone = [&rest] { rest.poke(); };
            rest.run([&] { return watch.allDone(); }, 2000);
            const double cpuMs = (threadCpuNs() - cpu0) / 1e6;
            census.reset();
            double whole = -1;
            const char* last = "page";
            if (watch.allDone()) {
                std::int64_t end = t.endNs;
                if (const int l = watch.last(); l >= 0 && watch.doneNs(l) > end) {
                    end = watch.doneNs(l);
                    last = parts[std::size_t(l)].name;
                }
                whole = (end - t.startNs) / 1e6;
            } else {
                last = "missing";
            }
            if (qEnvironmentVariableIsSet("TAB_SCENARIO_TIMES")) // for lining up a profile
                std::fprintf(stderr, "span %lld %lld\n", static_cast<long long>(t.startNs),
                             static_cast<long long>(nowNs()));
            std::printf("switch %.3f %.3f %.3f %s %d %.3f\n", t.ms, pointer ? 0.0 : t.clickMs,
                        whole, last, restMs, cpuMs);
            std::fflush(stdout);
        }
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
    // Like with like: Tavrin's "new tab" shows a browser made ahead whose start page loaded at
    // start-up; here both sides' new tab must load the page, each from a view made ahead where
    // the program has one (the viewer's spare, readied before each add, untimed).
    for (int i = 0; i < o.adds; ++i) {
        d.prepareLoadingAdd();
        WaitLoop prepared;
        if (!prepared.run([&] { return d.loadingAddReady(); }, o.timeoutMs)) {
            say("failed to ready an add");
            return 1;
        }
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
