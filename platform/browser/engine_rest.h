#pragma once

// Private to the engine on Qt WebEngine (web_engine.h): a browser out of sight, and its view's
// first showing.

#include "platform/browser/view_surface.h"

#include <QPoint>
#include <optional>

class QTimer;

namespace browser {

class WebEngine;

// A window keeps a browser per tab, most of them parked out of sight: a page nobody sees rests
// (PageRest: frozen, or discarded if it is one of the program's own), and its view's drawing
// surface is given up (kSurfaceKeepMs), so that they cost little. Anything that needs the live
// page wakes it. A view that waited at its small size until first shown has its page laid out
// again at the full size then; that resize is the view's, not the program's or the page's
// (engine_rest.cpp).
class EngineRest {
public:
    explicit EngineRest(WebEngine& web) : web_(web) {}
    EngineRest(const EngineRest&) = delete;
    EngineRest& operator=(const EngineRest&) = delete;

    // Starts looking at the page's rest; made once the engine has its page and view, whose
    // setting up says restLater before there is anything to rest.
    void setUp();

    // Rest of a browser out of sight (PageRest): looked at again kRestDelayMs after the last
    // load, call or write; woken for anything that needs the live page.
    void restLater();
    void wake();
    // The view has come into sight: as wake, but a page answered without the engine is loaded
    // on the next turn, so that a navigation asked for on this one (a new tab sent to an
    // address) goes ahead without loading the page it leaves (StandIn::lead).
    void wakeInSight();
    // Before a load of the program's own: a discarded page's rebuilding gives way to it, and
    // the load's document takes the lean mode said last (LeanMode::takeMode).
    void wakeForLoad();

    // The view's drawing surface of a browser out of sight (kSurfaceKeepMs): given up while the
    // page stays, made again when the view comes into sight.
    bool holdsSurface() const;
    void restoreSurface();
    // The view has come into sight, or left it (Engine::sightNoted).
    void sightChanged(bool inSight);
    // The keep of the browser left last has passed to another (Engine::surfaceKeepEnded): it
    // gives its surface up and rests if their times have passed.
    void keepEnded();
    // A surface the engine puts into a view out of sight is kept hidden until the view comes
    // into sight: shown, it would draw the page once, and the engine would keep a copy of that
    // frame for as long as the page lives.
    void holdBackNewSurface();

    // The page just asked to load is told it is shown, its view being in sight in a window
    // about to be shown (WebEngine::showPageAhead).
    void showLoadAhead();
    // The view has taken its full size on being shown for the first time.
    void viewShown();
    // Nothing is left of that first showing: its resize was heard, or will not come.
    void forgetFirstShowing();

    // showPageAhead was said during the navigation being asked for now.
    bool showAhead = false;
    // The page's next resize is the one of its view's first showing (viewShown), not the
    // program's or the page's: its report is not raised.
    bool ownResizeDue = false;
    // The last scroll position written while the view waited at its small size.
    std::optional<QPoint> waitedScroll;

private:
    void restNow();
    void bindSurfaceBeforeDiscard();
    void onLifecycleChanged(int state);
    void giveUpSurface();

    WebEngine& web_;
    QTimer* restTimer_ = nullptr;
    QTimer* surfaceTimer_ = nullptr;
    ViewSurface surface_; // the view's, given up and brought back in sight
    QTimer* ownResizeTimer_ = nullptr;
};

} // namespace browser
