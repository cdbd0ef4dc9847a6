#pragma once

#include <QPointer>

#include "cycler/engine/cycler_state.h"

namespace quorrel {

class CycleWindow;

// Quorrel's cycling engine: which list runs, showing its entries one after the other, the clock
// that ends each entry, the scroll machine, the busy blink, and the next, previous and pause
// commands. It owns the state it shares with the window and the setup and monitoring windows,
// and drives the window's controls (its timers, captions, browser and menu check marks) through
// what its window gives it (cycle_window.h).
class CycleEngine {
public:
    explicit CycleEngine(CycleWindow& window) : w_(window) {}
    CycleEngine(const CycleEngine&) = delete;
    CycleEngine& operator=(const CycleEngine&) = delete;

    CyclerState st;

    // ---- start and stop (start_stop.cpp)
    // Starts cycling the chosen list; `chained` when the list before it ended and its chain (or
    // the next start-up list) is loaded in its place, which asks nothing of the user.
    void StartCycling(bool chained = false);
    void StopCycling();
    // While cycling runs: holds the screen saver back, and keeps memory the engine frees in the
    // heap for reuse (every picture entry and the page after it change site, and the engine's
    // new view surfaces would otherwise come as fresh pages of the view's size). Gives both back.
    void holdWhileCycling(bool hold);

    // ---- the entry (show_entry.cpp)
    void ShowEntry();

    // ---- the clockwork and the step commands (stepping.cpp)
    void NextEntry();
    void PreviousEntry();
    void TogglePause();
    void Timer1_Tick();
    void Timer2_Tick();
    void Timer3_Tick();
    // The busy picture's timer rests while the page shown is complete; a load wakes it.
    void wakeBusyBlink();
    // The list's top and end pause in milliseconds (0 when delaytime is no number).
    int delayMs() const;

    // Whether cycling runs, is paused, is stopped (the window's menus carry them as check marks).
    bool running();
    bool paused();
    bool stopped();

private:
    CycleWindow& w_;

    // A step of the scroll machine: where the page is now, and whether it still moves.
    void objWind1_onscroll();

    // Writes the generated page of a picture or video entry; address becomes the page's.
    void writeMediaPage(QString& address, const QString& size, bool video);
    QString drawEffect();
    bool tryChainedListLater();
    // Next and previous are refused (with a box) unless cycling runs and is not paused.
    bool refuseStep();

    bool screenSaverHeld_ = false;
    bool screenSaverWasActive_ = true;
    QPointer<QObject> memoryKeep_; // the freed-memory keep while cycling
};

} // namespace quorrel
