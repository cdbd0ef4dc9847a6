#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace vb {

using TimerId = std::uint64_t;

// The runtime's clock. Timer controls, deadlines, posted work (such as an event a web engine
// raises "later") and the wall-clock time all go through it, so that a test can swap in the
// VirtualClock and advance time by exact milliseconds. In the programs it is the RealClock on
// Qt's event loop.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds on a monotonic scale: use for deadlines, never the wall clock.
    virtual std::int64_t nowMs() const = 0;
    // The wall-clock date and time (local time), for Now, Date, Time and log lines.
    virtual QDateTime currentDateTime() const = 0;

    // Runs fn once, delayMs from now (0 = as soon as the loop is free). Nothing runs if context
    // is destroyed first. The id can be cancelled.
    virtual TimerId callLater(int delayMs, QObject* context, std::function<void()> fn) = 0;
    // Runs fn every intervalMs until cancelled or until context is destroyed. Each run is due
    // one interval after the previous due time, so the count over a span is exact.
    virtual TimerId callEvery(int intervalMs, QObject* context, std::function<void()> fn) = 0;
    virtual void cancel(TimerId id) = 0;
    virtual bool isActive(TimerId id) const = 0;

    // DoEvents: lets what is due (posted work, input, repaints) run now.
    virtual void processDue() = 0;
};

// The clock in force. Defaults to a RealClock.
Clock& clock();
// Installs another clock (tests); nullptr goes back to the real one. Returns the previous one.
Clock* setClock(Clock* c);

// Convenience forms of the calls above on the clock in force.
inline TimerId callLater(int delayMs, QObject* context, std::function<void()> fn)
{
    return clock().callLater(delayMs, context, std::move(fn));
}
inline void DoEvents()
{
    clock().processDue();
}

// Qt's event loop and QTimer.
class RealClock final : public Clock {
public:
    RealClock();
    ~RealClock() override;
    std::int64_t nowMs() const override;
    QDateTime currentDateTime() const override;
    TimerId callLater(int delayMs, QObject* context, std::function<void()> fn) override;
    TimerId callEvery(int intervalMs, QObject* context, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;
    void processDue() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A clock that moves only when the test says so. Due work runs in order of due time, and in
// order of scheduling for equal times; work scheduled while advancing runs in the same advance
// when it falls due within it.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)));
    std::int64_t nowMs() const override { return now_; }
    QDateTime currentDateTime() const override { return start_.addMSecs(now_); }
    TimerId callLater(int delayMs, QObject* context, std::function<void()> fn) override;
    TimerId callEvery(int intervalMs, QObject* context, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;
    // Runs what is due now (posted work with delay 0 included); time does not move.
    void processDue() override;

    // Moves time forward by ms, running everything that falls due on the way.
    void advance(std::int64_t ms);
    // Sets the wall-clock time that corresponds to the current monotonic time.
    void setDateTime(const QDateTime& dt) { start_ = dt.addMSecs(-now_); }
    std::size_t pendingCount() const { return entries_.size(); }

private:
    struct Entry {
        std::int64_t due;
        int interval; // 0 = once
        QPointer<QObject> context;
        bool hadContext;
        std::function<void()> fn;
    };
    bool runNextDue(std::int64_t limit);
    TimerId add(int delayMs, int interval, QObject* context, std::function<void()> fn);

    std::int64_t now_ = 0;
    QDateTime start_;
    TimerId nextId_ = 1;
    std::map<TimerId, Entry> entries_;
};

// Installs a VirtualClock for the life of the object (one test), then restores the previous.
class ScopedVirtualClock {
public:
    explicit ScopedVirtualClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)))
        : clock_(start), previous_(setClock(&clock_))
    {
    }
    ~ScopedVirtualClock() { setClock(previous_); }
    VirtualClock& operator*() { return clock_; }
    VirtualClock* operator->() { return &clock_; }

private:
    VirtualClock clock_;
    Clock* previous_;
};

} // namespace vb
