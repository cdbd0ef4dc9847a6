#pragma once

// Pacing of a window's timers while nothing happens. The 75 ms loop and the busy-picture timer
// mostly look for flags; with no flag pending and nothing going on they rest (the loop ticks
// about once a second, the busy-picture timer once a minute), and any activity wakes them:
// posted work, a non-quiet timer's tick, a browser control's event, user input (see
// platform/vb/activity.h). While a timer rests its Interval reads the resting interval; Enabled
// is left as its owner set it, and an owner's own change of either wins.

#include <functional>

namespace forms {
class Timer;
}

namespace tavrin {

class frmBrowse;

struct PaceSettings {
    // Ticks at the full rate after the last activity before resting.
    int graceTicks = 8;
    // The interval while resting; 0 = no ticks at all.
    int restIntervalMs = 1000;
};

// Paces t: after each tick (the pacer's handler must be connected after the tick's own),
// t rests once graceTicks ticks have seen no activity and pending() is false; it wakes at the
// next activity (its next tick then falls one Interval later) or when a resting tick finds
// pending() true. A timer its owner stopped (Interval 0 or not Enabled) is left alone.
void PaceTimer(forms::Timer& t, PaceSettings settings, std::function<bool()> pending);

// Whether t rests now (for tests and the benchmarks).
bool TimerResting(const forms::Timer& t);

// The window's 75 ms loop and its popup-window timer (Timer7).
void PaceUiLoop(frmBrowse& f);
// Whether the loop has a request or a multi-tick duty in progress (see the loop's request
// table): it keeps ticking at 75 ms while this is true.
bool UiLoopHasWork(frmBrowse& f);

// The busy-picture timer ticks while a tab loads and until its first idle tick has put the
// address and the pictures right (in main/browsing/busy_animation.cpp).
void PaceBusyAnimation(frmBrowse& f);

// User input and window changes count as activity; installed once per process when the first
// window paces its loop.
void WatchInputActivity();

} // namespace tavrin
