#pragma once

// Private to the engine on Qt WebEngine (web_engine.h): the order in which browsers' loads start.

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

namespace browser {

// Loads of browsers on screen go first. A window keeps many browsers parked off screen (one per
// hidden tab) and starts them all at once; with every page of a site sharing one renderer, the
// page the user looks at would otherwise wait behind all the hidden ones. A parked or hidden
// browser's load therefore starts once no on-screen load is under way, when its browser comes
// into sight, or after kMaxHoldMs at the latest (an on-screen page on a slow server must not keep
// the hidden tabs empty). At start-up the hidden browser of the busy picture page loaded beside
// tab 1's page in the same renderer and doubled the time tab 1 took to complete.
struct LoadQueue {
    int onScreenLoads = 0;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> held;
    // Tells the hold timer of an earlier round (already released) from the current one.
    int round = 0;
    bool timerSet = false;

    void release();
    // A newer load of the same browser replaces its held one.
    void hold(QObject* owner, std::function<void()> start);
    void drop(QObject* owner);
    // Starts owner's held load now (its browser came into sight).
    void startNow(QObject* owner);
    void onScreenStarted() { ++onScreenLoads; }
    void onScreenEnded();
    // The last on-screen load ends inside its browser's completion, before the program hears of
    // its DocumentComplete. Starting a held load makes that browser's page in the engine (5-15
    // ms on the main thread for a window's hidden page), which the completed page's events, the
    // paint of what their handlers changed and the timers then due (the busy picture's last
    // frames) would wait behind. The held loads start on a later turn, after what is due by then,
    // unless an on-screen load has begun meanwhile (one the handlers asked for): they then wait
    // for that one too, or for their longest hold. The later turn comes after a short quiet
    // spell (load_queue.cpp): a request that follows the page at once goes first.
    void releaseLater();
};

// The one queue of the process.
LoadQueue& loadQueue();

} // namespace browser
