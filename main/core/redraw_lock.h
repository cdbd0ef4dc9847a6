#pragma once

// The redraw lock of a browser window. While a routine rebuilds bars, tabs, colours or the
// layout it holds the window's `locksw` under its own short tag ("ws", "nt", "fr", ...) and, for
// most routines, freezes the window's drawing (LockWindowUpdate) until it lets go. Routines call
// one another, so the lock is normally taken only when nobody holds it and let go only while the
// tag in it is still the taker's: the outermost routine keeps the window frozen to its end.
//
// This guard (redraw_lock.cpp) is the one place that writes `locksw`. A routine holds the lock
// through a RedrawLock on its stack (let go at the end of the scope or by release()); a hold that
// starts in one routine and ends in another uses RedrawLock::hold() and RedrawLock::letGo(). Tags
// are string literals. The freeze, thaw and repaint run as steps: a failing one is skipped.
//
// The order of the side effects on release is part of each routine's behaviour (a Refresh paints
// synchronously and its painters read the flag), so the order is spelled out per lock.
//
// The user can also turn the lock off for tab switches (Alt on Stop): redrawLockSuppressed().

#include <QString>

namespace tavrin {

class frmBrowse;

// The ways a redraw lock is taken and let go (used as RedrawLock::Take, ::Options, ...).
namespace redraw_lock {

// When the lock is taken.
enum class Take {
    WhenFree,           // only when nobody holds it
    WhenFreeAndAllowed, // the same, and not while tab switches take no lock
    Seize,              // always, over whatever tag is in it
};
// When it is let go.
enum class Release {
    WhileOurs,             // while the tag in it is ours, whoever put it there
    WhileOursAndTakenHere, // the same, and only when this hold took it
    Whatever,              // always, whatever tag is in it (the window is thawed only
                           // when this hold took the lock)
};
// The side effects of the release, in the order they happen (Clear: the flag is emptied,
// Thaw: LockWindowUpdate(0), Refresh: the window paints, DoEvents: pending events run).
enum class Order {
    ClearThaw,
    ThawClear,
    ClearRefreshThaw,
    RefreshClearThaw,
    RefreshThawClear,
    ClearDoEventsThaw,
};

struct Options {
    Take take = Take::WhenFree;
    bool when = true;         // a further condition the taking needs
    bool freeze = true;       // the window is frozen while the lock is held
    bool freezeFirst = false; // the window is frozen before the flag is set
    Release release = Release::WhileOurs;
    Order order = Order::ClearThaw;
};

} // namespace redraw_lock

class RedrawLock {
public:
    using Take = redraw_lock::Take;
    using Release = redraw_lock::Release;
    using Order = redraw_lock::Order;
    using Options = redraw_lock::Options;

    RedrawLock(frmBrowse& f, const char* tag, Options o = {});
    ~RedrawLock() { release(); }
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;

    // Whether this hold took the lock.
    bool taken() const { return taken_; }
    // Lets go now (as the release options say); later calls and the end of the scope do nothing.
    void release();

    // A hold that spans routines: hold() takes the lock (true when it did), letGo() lets go as
    // the options say (true when the flag was emptied); `takenHere` tells letGo() whether the
    // matching hold() took it.
    static bool hold(frmBrowse& f, const char* tag, const Options& o = {});
    static bool letGo(frmBrowse& f, const char* tag, const Options& o = {}, bool takenHere = true);
    // Empties the flag whatever tag is in it; the window's drawing is left as it is.
    static void dropFlag(frmBrowse& f);

private:
    frmBrowse& f_;
    const char* tag_;
    Options o_;
    bool taken_ = false;
    bool done_ = false;
};

// Whether the user turned the redraw lock of tab switches off.
bool redrawLockSuppressed(frmBrowse& f);
// Turns the redraw lock of tab switches off, or on again.
void toggleRedrawLockSuppression(frmBrowse& f);

// Tab switches take no redraw lock while this is in scope; the setting before comes back after.
class RedrawLockSuppressed {
public:
    explicit RedrawLockSuppressed(frmBrowse& f);
    ~RedrawLockSuppressed();
    RedrawLockSuppressed(const RedrawLockSuppressed&) = delete;
    RedrawLockSuppressed& operator=(const RedrawLockSuppressed&) = delete;

private:
    frmBrowse& f_;
    QString before_;
};

} // namespace tavrin
