#pragma once

#include <QObject>

#include "platform/forms/event.h"
#include "platform/vb/clock.h"

namespace controls {

// A timer not tied to any window: raises ThatTime every Interval milliseconds on the runtime
// clock. Interval 0 stops it. Running timers are kept in one table of kMaxTimers places; a start
// beyond that raises 13651, a timer the clock refuses raises 13652 (both with the library's
// 0x80040000 marker).
class CTimer : public QObject {
    Q_OBJECT
public:
    explicit CTimer(QObject* parent = nullptr);
    ~CTimer() override;

    int Interval() const { return interval_; }
    void setInterval(int v);
    void PulseTimer() { ThatTime.raise(); }

    vb::TimerId timerId() const { return id_; }

    forms::Event<> ThatTime;

private:
    friend struct MTimer;
    int interval_ = 0;
    vb::TimerId id_ = 0;
};

// The table of running timers.
struct MTimer {
    static constexpr int kMaxTimers = 100;
    static bool start(CTimer* timer);
    static bool stop(CTimer* timer);
    // The timer procedure: the tick of system timer `id`.
    static void timerProc(vb::TimerId id);
    static int runningCount();
};

} // namespace controls
