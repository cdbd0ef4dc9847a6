#include "platform/forms/timer.h"

#include "platform/forms/form.h"
#include "platform/vb/activity.h"

namespace forms {

Timer::Timer(ControlHost& host) : ControlBase(host), context_(std::make_unique<QObject>()) {}

Timer::~Timer()
{
    stop();
}

void Timer::stop()
{
    if (id_ && clock_ == &vb::clock())
        clock_->cancel(id_);
    id_ = 0;
    clock_ = nullptr;
}

void Timer::restart()
{
    stop();
    held_ = false;
    if (retired_ || !enabled_ || interval_ <= 0)
        return;
    // A form made ready ahead of its request ticks nothing until it is taken and loaded: its
    // handlers would run on a window that has not loaded, and an idle program would pay.
    if (Form* f = owner().hostForm(); f && f->isDesignedAhead()) {
        held_ = true;
        return;
    }
    clock_ = &vb::clock();
    id_ = clock_->callEvery(interval_, context_.get(), [this] {
        // A tick does not re-enter while the previous one is still running (DoEvents in the
        // handler): the system does not deliver a timer message to a busy handler.
        if (inTick_)
            return;
        inTick_ = true;
        Tick.raise();
        inTick_ = false;
        // What a tick does may be what a resting loop looks for, unless the timer is one of
        // those loops (or as self-contained).
        if (!vb::isQuietTimer(this))
            vb::noteActivity();
    });
}

void Timer::setInterval(int ms)
{
    if (ms < 0)
        return;
    // Setting the interval it already has still starts the count again (a box that is shown
    // again restarts its closing time this way); only a repeated 0 has nothing to do.
    if (ms == 0 && interval_ == 0)
        return;
    interval_ = ms;
    restart();
}

void Timer::setEnabled(bool v)
{
    if (v == enabled_)
        return;
    enabled_ = v;
    restart();
}

void Timer::copyDesignFrom(const ControlBase& other)
{
    ControlBase::copyDesignFrom(other);
    if (const auto* t = dynamic_cast<const Timer*>(&other)) {
        interval_ = t->interval_;
        enabled_ = t->enabled_;
        restart();
    }
}

void Timer::resumeHeld()
{
    if (held_)
        restart();
}

void Timer::retire()
{
    retired_ = true;
    stop();
}

} // namespace forms
