#pragma once

// What the tab benchmarks time inside a program with web views: the moment a view's page is on
// screen, and a loop that waits for it. Both programs (Tavrin and the bare viewer) use these, so
// the two figures of a ratio end at the same kind of moment.
//
// "On screen" is the first paint of the view's drawing widget (the engine's render widget, the
// view's focus proxy) after the start, once that paint has been handed to the window: the loop
// takes its reading in a zero timer queued from the paint, that is, after the window flushed.

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>

namespace bench_support {

inline std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The widget a web view draws in: the engine's render widget once the page has one.
inline QWidget* drawingWidget(QWidget* view)
{
    if (!view)
        return nullptr;
    return view->focusProxy() ? view->focusProxy() : view;
}

// Counts the paints of a widget that reached the window, each with the moment it was done.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* w) : widget_(w)
    {
        if (w)
            w->installEventFilter(this);
    }
    ~PaintWatch() override
    {
        if (widget_)
            widget_->removeEventFilter(this);
    }
    int paints() const { return paints_; }
    std::int64_t lastPaintDoneNs() const { return lastDoneNs_; }
    // Called as a paint begins: a wait reads here whether the paint shows what it waits for.
    std::function<void()> onPaintStarts;
    std::function<void()> onPainted;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == widget_ && e->type() == QEvent::Paint) {
            if (onPaintStarts)
                onPaintStarts();
            // The paint runs after this filter and the window's flush after the paint: a zero
            // timer fires once both are done.
            QTimer::singleShot(0, this, [this] {
                ++paints_;
                lastDoneNs_ = nowNs();
                if (onPainted)
                    onPainted();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> widget_;
    int paints_ = 0;
    std::int64_t lastDoneNs_ = 0;
};

// Runs the event loop until done() holds (checked whenever poke() is called and every pollMs)
// or timeoutMs passes. Returns the moment done() was first seen to hold, or 0 on a timeout.
// pollMs 0 checks only on poke(): a program waiting that way idles as it would without the
// benchmark, so that its process tree can settle.
class WaitLoop {
public:
    std::int64_t run(const std::function<bool()>& done, int timeoutMs, int pollMs = 2)
    {
        done_ = done;
        doneAt_ = 0;
        if (done_()) {
            doneAt_ = nowNs();
            return doneAt_;
        }
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop_, [this] { poke(); });
        if (pollMs > 0)
            poll.start(pollMs);
        QTimer::singleShot(timeoutMs, &loop_, &QEventLoop::quit);
        loop_.exec();
        done_ = nullptr;
        return doneAt_;
    }
    // Checks the condition now (from a signal or a paint).
    void poke()
    {
        if (doneAt_ == 0 && done_ && done_()) {
            doneAt_ = nowNs();
            loop_.quit();
        }
    }

private:
    QEventLoop loop_;
    std::function<bool()> done_;
    std::int64_t doneAt_ = 0;
};

// Lets the event loop run for ms milliseconds.
inline void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace bench_support
