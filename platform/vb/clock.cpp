/*
 * Provides the clock in force and its two implementations. RealClock maps ids to QTimers and lets
 * Qt's event loop fire them. VirtualClock keeps entries in a map and runs them itself, moving its
 * time to each due time in turn. Both report one-shot work to noteActivity() after it has run, but
 * leave repeating timers to decide that for themselves.
 */
#include "platform/vb/clock.h"

#include "platform/vb/activity.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace vb {
namespace {

Clock* g_clock = nullptr;

RealClock& realClock()
{
    static RealClock real;
    return real;
}

} // namespace

Clock& clock()
{
    return g_clock ? *g_clock : realClock();
}

Clock* setClock(Clock* c)
{
    // With no clock installed this returns the real clock's address, not nullptr, so the result
    // can be passed straight back to setClock().
    Clock* previous = g_clock ? g_clock : &realClock();
    g_clock = c;
    return previous;
}

// ---- RealClock -------------------------------------------------------------------------------

struct RealClock::Impl {
    QElapsedTimer elapsed;
    TimerId nextId = 1;
    std::map<TimerId, QPointer<QTimer>> timers;
};

RealClock::RealClock() : d(std::make_unique<Impl>())
{
    d->elapsed.start();
}
RealClock::~RealClock()
{
    // A timer that died with its context has left a null QPointer here, and deleting null does
    // nothing.
    for (auto& [id, t] : d->timers)
        delete t.data();
}

std::int64_t RealClock::nowMs() const
{
    return d->elapsed.elapsed();
}
QDateTime RealClock::currentDateTime() const
{
    return QDateTime::currentDateTime();
}

TimerId RealClock::callLater(int delayMs, QObject* context, std::function<void()> fn)
{
    const TimerId id = d->nextId++;
    // The timer is a child of the context, so it dies with it.
    auto* t = new QTimer(context);
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
    QObject::connect(t, &QTimer::timeout, t, [this, id, t, fn = std::move(fn)] {
        // The id is dropped before fn runs, so isActive(id) is already false inside fn. The timer
        // is still emitting its signal, hence deleteLater() and not delete.
        d->timers.erase(id);
        t->deleteLater();
        fn();
        // Posted work may have set what a resting loop looks for.
        noteActivity();
    });
    d->timers[id] = t;
    t->start(qMax(0, delayMs));
    return id;
}

TimerId RealClock::callEvery(int intervalMs, QObject* context, std::function<void()> fn)
{
    const TimerId id = d->nextId++;
    auto* t = new QTimer(context);
    t->setTimerType(intervalMs < 50 ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(t, &QTimer::timeout, t, std::move(fn));
    d->timers[id] = t;
    t->start(qMax(1, intervalMs));
    return id;
}

void RealClock::cancel(TimerId id)
{
    auto it = d->timers.find(id);
    if (it == d->timers.end())
        return;
    if (QTimer* t = it->second.data()) {
        // cancel() may be called from this timer's own callback, so deletion is put off; stop()
        // keeps it from firing until then.
        t->stop();
        t->deleteLater();
    }
    d->timers.erase(it);
}

bool RealClock::isActive(TimerId id) const
{
    auto it = d->timers.find(id);
    // The entry outlives a timer destroyed with its context, so the pointer is checked as well as
    // the id.
    return it != d->timers.end() && it->second && it->second->isActive();
}

void RealClock::processDue()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// ---- VirtualClock ----------------------------------------------------------------------------

VirtualClock::VirtualClock(QDateTime start) : start_(std::move(start)) {}

TimerId VirtualClock::add(int delayMs, int interval, QObject* context, std::function<void()> fn)
{
    const TimerId id = nextId_++;
    // The QPointer is null both when no context was given and when the context has died;
    // hadContext tells the two apart.
    entries_[id] =
        Entry{now_ + qMax(0, delayMs), interval, context, context != nullptr, std::move(fn)};
    return id;
}

TimerId VirtualClock::callLater(int delayMs, QObject* context, std::function<void()> fn)
{
    return add(delayMs, 0, context, std::move(fn));
}

TimerId VirtualClock::callEvery(int intervalMs, QObject* context, std::function<void()> fn)
{
    // The interval is at least 1 because 0 marks a one-shot entry.
    return add(qMax(1, intervalMs), qMax(1, intervalMs), context, std::move(fn));
}

void VirtualClock::cancel(TimerId id)
{
    entries_.erase(id);
}

bool VirtualClock::isActive(TimerId id) const
{
    return entries_.count(id) != 0;
}

bool VirtualClock::runNextDue(std::int64_t limit)
{
    // Earliest due first; ids grow with scheduling order, so ties go to the older entry.
    auto best = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries whose context has died are dropped here, unrun. Erasing from a std::map leaves
        // `best` valid.
        if (it->second.hadContext && !it->second.context) {
            it = entries_.erase(it);
            continue;
        }
        if (it->second.due <= limit &&
            (best == entries_.end() || it->second.due < best->second.due))
            best = it;
        ++it;
    }
    if (best == entries_.end())
        return false;
    const TimerId id = best->first;
    // Time only moves forward: an entry already overdue runs at the present time.
    if (best->second.due > now_)
        now_ = best->second.due;
    // The entry is rescheduled or erased before fn runs, so fn can cancel its own id. With
    // callEvery(100) at time 0, advance(250) runs it at 100 and 200 and leaves the next run due at
    // 300.
    std::function<void()> fn = best->second.fn; // the entry may be cancelled inside fn
    const bool once = best->second.interval == 0;
    if (best->second.interval > 0)
        best->second.due += best->second.interval;
    else
        entries_.erase(best);
    (void)id;
    fn();
    // Posted work may have set what a resting loop looks for; a repeating entry is a timer,
    // whose control says for itself whether its tick counts.
    if (once)
        noteActivity();
    return true;
}

void VirtualClock::processDue()
{
    QCoreApplication::sendPostedEvents();
    // Work that a callback schedules with delay 0 is due at once and runs in this same loop.
    while (runNextDue(now_)) {
    }
}

void VirtualClock::advance(std::int64_t ms)
{
    const std::int64_t target = now_ + qMax<std::int64_t>(0, ms);
    QCoreApplication::sendPostedEvents();
    while (runNextDue(target)) {
    }
    // The last entry run may have been due before the target, so the remaining time is added here.
    now_ = target;
}

} // namespace vb
