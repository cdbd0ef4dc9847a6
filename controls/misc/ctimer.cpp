/*
 * Runs timers by pairing a repeating callback of the runtime clock with a place in one static
 * table. setInterval hands over to MTimer::start, which gets a clock id and files the timer; a
 * tick then goes through timerProc, which finds the timer by that id and raises its event. An
 * interval_ of 1 or more marks a running timer, so a failed start sets it back to 0.
 */
#include "controls/misc/ctimer.h"

#include <QPointer>
#include <array>
#include <memory>

#include "controls/common/control_error.h"

namespace controls {

namespace {

struct Table {
    // Place 0 stays unused. QPointer turns null when its timer is destroyed, which frees the
    // place.
    std::array<QPointer<CTimer>, MTimer::kMaxTimers + 1> entries; // 1 to kMaxTimers
    int highWater = 0;
};

Table& table()
{
    static Table t;
    return t;
}

} // namespace

CTimer::CTimer(QObject* parent) : QObject(parent) {}

CTimer::~CTimer()
{
    if (interval_ >= 1) {
        interval_ = 0;
        MTimer::stop(this);
    }
}

void CTimer::setInterval(int v)
{
    if (v < 1) {
        if (interval_ >= 1) {
            interval_ = 0;
            MTimer::stop(this);
        }
        return;
    }
    if (v == interval_)
        return;
    if (interval_ >= 1)
        MTimer::stop(this);
    interval_ = v;
    if (!MTimer::start(this))
        raiseControlError(13652, QStringLiteral("Can't create system timer"));
}

bool MTimer::start(CTimer* timer)
{
    // The callback needs the id that callEvery has yet to return, so both share this holder; a
    // tick that finds it still 0 is ignored.
    auto idHolder = std::make_shared<vb::TimerId>(0);
    const vb::TimerId id = vb::clock().callEvery(timer->interval_, nullptr, [idHolder]() {
        if (*idHolder != 0)
            MTimer::timerProc(*idHolder);
    });
    *idHolder = id;
    timer->id_ = id;
    if (id == 0) {
        timer->interval_ = 0;
        return false;
    }
    Table& t = table();
    for (int i = 1; i <= kMaxTimers; ++i) {
        if (!t.entries[std::size_t(i)]) {
            t.entries[std::size_t(i)] = timer;
            if (i > t.highWater)
                t.highWater = i;
            return true;
        }
    }
    // The clock timer already runs by now, so it must be cancelled before raising, or it would
    // tick on without a place.
    vb::clock().cancel(id);
    timer->id_ = 0;
    timer->interval_ = 0;
    // The text names the real size of the table.
    raiseControlError(13651,
                      QStringLiteral("No more than %1 timers allowed per class").arg(kMaxTimers));
}

bool MTimer::stop(CTimer* timer)
{
    Table& t = table();
    for (int i = 1; i <= t.highWater; ++i) {
        CTimer* s = t.entries[std::size_t(i)];
        if (s && s->id_ == timer->id_) {
            vb::clock().cancel(timer->id_);
            t.entries[std::size_t(i)] = nullptr;
            timer->id_ = 0;
            return true;
        }
    }
    return false;
}

void MTimer::timerProc(vb::TimerId id)
{
    Table& t = table();
    for (int i = 1; i <= t.highWater; ++i) {
        CTimer* s = t.entries[std::size_t(i)];
        if (s && s->id_ == id) {
            // Leaves the loop at once, since a handler may stop or delete the timer.
            s->PulseTimer();
            return;
        }
    }
}

int MTimer::runningCount()
{
    int n = 0;
    for (const auto& s : table().entries)
        if (s)
            ++n;
    return n;
}

} // namespace controls
