#pragma once

#include <QObject>
#include <memory>

#include "platform/forms/control.h"
#include "platform/vb/clock.h"

namespace forms {

// The Timer control. It runs on the runtime's clock (vb::clock()), so a test on the virtual clock
// gets exact tick counts. Interval 0 stops it; setting Interval (or Enabled from off to on)
// starts the count again from now. A form designed ahead holds its timers until it loads. The
// Timer event is Tick (a C++ member cannot share its class's name).
class Timer : public ControlBase {
public:
    explicit Timer(ControlHost& host);
    ~Timer() override;

    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);

    Event<> Tick{this, "Tick"};

    void copyDesignFrom(const ControlBase& other) override;
    void retire() override;
    // Starts a timer its form held while designed ahead, as set now (the count from now).
    void resumeHeld();

private:
    void restart();
    void stop();

    int interval_ = 0;
    bool enabled_ = true;
    bool retired_ = false;
    bool inTick_ = false;
    bool held_ = false;
    vb::TimerId id_ = 0;
    vb::Clock* clock_ = nullptr;
    std::unique_ptr<QObject> context_;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<Timer, void> : detail::ArrayEventsBase<Timer> {
    FORMS_INDEXED_EVENT(Timer, Tick);
};
} // namespace forms
