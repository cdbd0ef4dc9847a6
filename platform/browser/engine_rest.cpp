// Rest of a browser out of sight (PageRest), and the view's drawing surface (kSurfaceKeepMs):
// a page nobody sees is frozen, or discarded if it is one of the program's own, and its
// surface given up, so that a window's many parked tabs cost little; anything that needs the
// live page wakes it. Also the page's first showing: told ahead of its window, and laid out
// again at the view's full size.
#include "platform/browser/engine_rest.h"

#include "platform/browser/web_engine.h"

#include "platform/browser/browser_view.h"
#include "platform/browser/own_pages.h"
#include "platform/browser/warm_memory.h"
#include "platform/browser/web_page.h"
#include "platform/browser/web_runtime.h"
#include "platform/vb/clock.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWidget>
#include <utility>

namespace browser {

// ---- rest of a browser out of sight --------------------------------------------------------

// How long things must have been quiet before a burst of freed memory goes back to the system.
constexpr int kTrimAfterMs = 2000;

void EngineRest::setUp()
{
    surfaceTimer_ = new QTimer(&web_);
    surfaceTimer_->setSingleShot(true);
    surfaceTimer_->setInterval(kSurfaceKeepMs);
    QObject::connect(surfaceTimer_, &QTimer::timeout, &web_, [this] { giveUpSurface(); });
    restTimer_ = new QTimer(&web_);
    restTimer_->setSingleShot(true);
    restTimer_->setInterval(kRestDelayMs);
    QObject::connect(restTimer_, &QTimer::timeout, &web_, [this] { restNow(); });
    QObject::connect(web_.page_, &QWebEnginePage::lifecycleStateChanged, &web_,
                     [this](QWebEnginePage::LifecycleState s) { onLifecycleChanged(int(s)); });
}

void EngineRest::restLater()
{
    if (restTimer_)
        restTimer_->start();
    if (surfaceTimer_)
        surfaceTimer_->start();
    // After a load, a call or a resize the engine may have freed a burst of memory.
    returnFreedMemoryLater(kTrimAfterMs);
}

bool EngineRest::holdsSurface() const
{
    return !ViewSurface::widgets(web_.view_).isEmpty();
}

void EngineRest::sightChanged(bool inSight)
{
    web_.sightNoted(web_.view_, inSight);
}

void EngineRest::keepEnded()
{
    // On the next turn: the switch that parked this view may be bringing it back.
    // The rest first: a page discarded takes its surface with it.
    vb::callLater(0, &web_, [this] {
        if (restTimer_ && !restTimer_->isActive())
            restNow();
        if (surfaceTimer_ && !surfaceTimer_->isActive())
            giveUpSurface();
    });
}

void EngineRest::giveUpSurface()
{
    // Out of sight the surface only keeps memory: a render target and a copy of the last frame,
    // each the size of the view, for every parked tab. Deleting it leaves the page whole (the
    // engine's item that draws it is the page's, and lets its widget go); hiding it would not
    // free them. A load under way finishes first (it calls restLater again), and so does one
    // asked for that the engine has not started yet: it sets the page up with a new surface,
    // and the view, its surface deleted meanwhile, would keep a part of it the engine frees
    // when the page is discarded, and read it as the window closes.
    if (!web_.view_ || !web_.view_->outOfSight() || web_.loading_ || web_.loadAsked_ ||
        web_.revival_.reviving || web_.keptForWayBack(web_.view_))
        return;
    surface_.giveUp(web_.view_);
}

void EngineRest::holdBackNewSurface()
{
    if (!web_.view_ || !web_.view_->surfaceOutOfSight())
        return;
    surface_.holdBack(web_.view_);
}

void EngineRest::restoreSurface()
{
    const bool given = surface_.restore(web_.view_);
    // Binding the page to the view again makes the engine put a new surface widget into it. A
    // discarded page, or one not loaded yet, gets its widget with its rebuilding instead.
    if (!given || !web_.page_ || !web_.view_ || holdsSurface() ||
        web_.rest_ == PageRest::Discarded || web_.standIn_.standingIn())
        return;
    web_.view_->setPage(nullptr);
    web_.view_->setPage(web_.page_);
}

void EngineRest::restNow()
{
    // A blank page answered without the engine (StandIn::answerBlank) has nothing live to rest.
    // The browser left last for another of its window stays live, hidden (the engine's own
    // throttling of hidden pages holds): going back to it, the switch made most, then draws its
    // next frame at once on the surface it kept, where a frozen page must first be woken and
    // run again. It rests once another is left after it (keepEnded).
    if (!web_.page_ || !web_.view_ || !web_.view_->outOfSight() || web_.page_->isVisible() ||
        web_.loading_ || web_.loadAsked_ || web_.revival_.reviving || web_.facts_.busy ||
        !web_.facts_.hasDocument || !web_.revival_.calls.isEmpty() || web_.page_->url().isEmpty() ||
        web_.keptForWayBack(web_.view_))
        return;
    // The program's own pages are rebuilt from their files at no cost to the user; any other
    // page keeps what the user did on it.
    const bool own = web_.page_->url().scheme() == QLatin1String(kOwnPageScheme);
    const auto target =
        own ? QWebEnginePage::LifecycleState::Discarded : QWebEnginePage::LifecycleState::Frozen;
    if (web_.page_->lifecycleState() == target)
        return;
    if (own)
        bindSurfaceBeforeDiscard();
    web_.page_->setLifecycleState(target);
}

void EngineRest::bindSurfaceBeforeDiscard()
{
    // The engine unties the page from what draws it through the surface widget, as the page is
    // discarded; with the widget given up nothing unties it, and the engine, rebuilding the page
    // when it is needed again, reads what it freed meanwhile and brings the program down. The
    // page gets a surface again first (hidden, out of sight), and the discard takes it along.
    if (!surface_.given() || holdsSurface() || web_.standIn_.standingIn())
        return;
    web_.view_->setPage(nullptr);
    web_.view_->setPage(web_.page_); // the view, out of sight but not hidden, shows the page
    web_.page_->setVisible(false);
    holdBackNewSurface();
    surface_.made();
}

void EngineRest::onLifecycleChanged(int state)
{
    const auto s = QWebEnginePage::LifecycleState(state);
    const PageRest was = web_.rest_;
    web_.rest_ = s == QWebEnginePage::LifecycleState::Discarded ? PageRest::Discarded
                 : s == QWebEnginePage::LifecycleState::Frozen  ? PageRest::Frozen
                                                                : PageRest::Active;
    if (web_.rest_ == PageRest::Discarded) {
        // When it is needed again the engine rebuilds the page from its address: the same
        // page, not a load of ours.
        web_.revival_.reviving = true;
        web_.revival_.awaitHello = true;
    }
    if (was == PageRest::Discarded && web_.rest_ == PageRest::Active && web_.view_)
        web_.view_->updatePageVisibility(); // woken out of sight (a write), it still draws nothing
}

void EngineRest::wake()
{
    restLater();
    if (web_.rest_ == PageRest::Active)
        return;
    if (web_.standIn_.standingIn())
        web_.standIn_.revive();
    else
        web_.page_->setLifecycleState(QWebEnginePage::LifecycleState::Active);
}

void EngineRest::wakeInSight()
{
    if (!web_.standIn_.standingIn()) {
        wake();
        return;
    }
    restLater();
    vb::callLater(0, &web_, [this] {
        if (web_.standIn_.standingIn() && web_.view_ && web_.view_->isVisible() &&
            !web_.view_->parked())
            web_.standIn_.revive();
    });
}

void EngineRest::wakeForLoad()
{
    // A load of the engine's own in a browser whose own page was answered without it: that
    // load is the page's first, nothing is to be rebuilt before it.
    if (web_.standIn_.standingIn())
        web_.rest_ = PageRest::Active;
    web_.standIn_.afterRevive = {};
    web_.standIn_.reviving = false;
    web_.standIn_.engineUsed = true;
    // A load of the engine's own takes the place of an answered blank page still to come.
    if (std::exchange(web_.standIn_.blankPending, false))
        ++web_.loadSerial_;
    wake();
    web_.revival_.reviving = false;
    web_.revival_.awaitHello = false;
    web_.revival_.calls.clear();
    // The document the load brings gets the mode said last.
    web_.leanMode_.takeMode();
}

// How long the page's report of the resize of its view's first showing is waited for.
constexpr int kOwnResizeWaitMs = 5000;

void EngineRest::showLoadAhead()
{
    // Before its first load the engine has no page to tell (a page made then would get a
    // renderer of its own), and the load makes it hidden while its view is: hence after the
    // load. Already shown, or parked, the view says itself (updatePageVisibility).
    if (!web_.page_ || !web_.view_ || web_.view_->isVisible() || web_.view_->parked() ||
        web_.page_->isVisible())
        return;
    web_.page_->setVisible(true);
    // The window was to be shown on this turn's heels: still hidden then (closed meanwhile), its
    // page is hidden again, as a hidden page draws no frames and rests.
    vb::callLater(0, &web_, [this] {
        if (web_.page_ && web_.view_ && !web_.view_->isVisible() && web_.page_->isVisible()) {
            web_.page_->setVisible(false);
            restLater();
        }
    });
}

void EngineRest::viewShown()
{
    // The page is laid out again at the view's full size, and its window hears a resize, as a
    // page in a tab shown for the first time does. That resize is the view's own, not one the
    // page or the program made: the program does not hear of it. A page rebuilt from its file
    // (discarded), or one whose document is still to come, is laid out at the full size from
    // the start.
    ownResizeDue = web_.page_ && web_.standIn_.engineUsed && !web_.standIn_.standingIn() &&
                   web_.facts_.hasDocument && web_.rest_ != PageRest::Discarded;
    if (!ownResizeDue) {
        forgetFirstShowing();
        return;
    }
    if (!ownResizeTimer_) {
        ownResizeTimer_ = new QTimer(&web_);
        ownResizeTimer_->setSingleShot(true);
        QObject::connect(ownResizeTimer_, &QTimer::timeout, &web_,
                         [this] { forgetFirstShowing(); });
    }
    // A page whose window never says it was resized (its script did not run) lets go of it.
    ownResizeTimer_->start(kOwnResizeWaitMs);
}

void EngineRest::forgetFirstShowing()
{
    ownResizeDue = false;
    waitedScroll.reset();
}

} // namespace browser
