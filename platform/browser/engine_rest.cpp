// Rest of a browser out of sight (PageRest), and the view's drawing surface (kSurfaceKeepMs):
// a page nobody sees is frozen, or discarded if it is one of the program's own, and its
// surface given up, so that a window's many parked tabs cost little; anything that needs the
// live page wakes it. Also the page's first showing: told ahead of its window, and laid out
// again at the view's full size.
#include "platform/browser/web_engine.h"

#include "platform/browser/browser_view.h"
#include "platform/browser/own_pages.h"
#include "platform/browser/view_surface.h"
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

void WebEngine::restLater()
{
    if (restTimer_)
        restTimer_->start();
    if (surfaceTimer_)
        surfaceTimer_->start();
    // After a load, a call or a resize the engine may have freed a burst of memory.
    returnFreedMemoryLater(kTrimAfterMs);
}

bool WebEngine::holdsSurface() const
{
    return !ViewSurface::widgets(view_).isEmpty();
}

void WebEngine::giveUpSurface()
{
    // Out of sight the surface only keeps memory: a render target and a copy of the last frame,
    // each the size of the view, for every parked tab. Deleting it leaves the page whole (the
    // engine's item that draws it is the page's, and lets its widget go); hiding it would not
    // free them. A load under way finishes first (it calls restLater again), and so does one
    // asked for that the engine has not started yet: it sets the page up with a new surface,
    // and the view, its surface deleted meanwhile, would keep a part of it the engine frees
    // when the page is discarded, and read it as the window closes.
    if (!view_ || !view_->outOfSight() || loading_ || loadAsked_ || revival_.reviving)
        return;
    surface_->giveUp(view_);
}

void WebEngine::holdBackNewSurface()
{
    if (!view_ || !view_->surfaceOutOfSight())
        return;
    surface_->holdBack(view_);
}

void WebEngine::restoreSurface()
{
    const bool given = surface_->restore(view_);
    // Binding the page to the view again makes the engine put a new surface widget into it. A
    // discarded page, or one not loaded yet, gets its widget with its rebuilding instead.
    if (!given || !page_ || !view_ || holdsSurface() || rest_ == PageRest::Discarded ||
        standIn_.standingIn())
        return;
    view_->setPage(nullptr);
    view_->setPage(page_);
}

void WebEngine::restNow()
{
    // A blank page answered without the engine (StandIn::answerBlank) has nothing live to rest.
    if (!page_ || !view_ || !view_->outOfSight() || page_->isVisible() || loading_ || loadAsked_ ||
        revival_.reviving || facts_.busy || !facts_.hasDocument || !revival_.calls.isEmpty() ||
        page_->url().isEmpty())
        return;
    // The program's own pages are rebuilt from their files at no cost to the user; any other
    // page keeps what the user did on it.
    const bool own = page_->url().scheme() == QLatin1String(kOwnPageScheme);
    const auto target =
        own ? QWebEnginePage::LifecycleState::Discarded : QWebEnginePage::LifecycleState::Frozen;
    if (page_->lifecycleState() != target)
        page_->setLifecycleState(target);
}

void WebEngine::onLifecycleChanged(int state)
{
    const auto s = QWebEnginePage::LifecycleState(state);
    const PageRest was = rest_;
    rest_ = s == QWebEnginePage::LifecycleState::Discarded ? PageRest::Discarded
            : s == QWebEnginePage::LifecycleState::Frozen  ? PageRest::Frozen
                                                           : PageRest::Active;
    if (rest_ == PageRest::Discarded) {
        // When it is needed again the engine rebuilds the page from its address: the same
        // page, not a load of ours.
        revival_.reviving = true;
        revival_.awaitHello = true;
    }
    if (was == PageRest::Discarded && rest_ == PageRest::Active && view_)
        view_->updatePageVisibility(); // woken out of sight (a write), it still draws nothing
}

void WebEngine::wake()
{
    restLater();
    if (rest_ == PageRest::Active)
        return;
    if (standIn_.standingIn())
        standIn_.revive();
    else
        page_->setLifecycleState(QWebEnginePage::LifecycleState::Active);
}

void WebEngine::wakeForLoad()
{
    // A load of the engine's own in a browser whose own page was answered without it: that
    // load is the page's first, nothing is to be rebuilt before it.
    if (standIn_.standingIn())
        rest_ = PageRest::Active;
    standIn_.afterRevive = {};
    standIn_.reviving = false;
    standIn_.engineUsed = true;
    // A load of the engine's own takes the place of an answered blank page still to come.
    if (std::exchange(standIn_.blankPending, false))
        ++loadSerial_;
    wake();
    revival_.reviving = false;
    revival_.awaitHello = false;
    revival_.calls.clear();
    // The document the load brings gets the mode said last.
    leanMode_.takeMode();
}

// How long the page's report of the resize of its view's first showing is waited for.
constexpr int kOwnResizeWaitMs = 5000;

void WebEngine::showLoadAhead()
{
    // Before its first load the engine has no page to tell (a page made then would get a
    // renderer of its own), and the load makes it hidden while its view is: hence after the
    // load. Already shown, or parked, the view says itself (updatePageVisibility).
    if (!page_ || !view_ || view_->isVisible() || view_->parked() || page_->isVisible())
        return;
    page_->setVisible(true);
    // The window was to be shown on this turn's heels: still hidden then (closed meanwhile), its
    // page is hidden again, as a hidden page draws no frames and rests.
    vb::callLater(0, this, [this] {
        if (page_ && view_ && !view_->isVisible() && page_->isVisible()) {
            page_->setVisible(false);
            restLater();
        }
    });
}

void WebEngine::viewShown()
{
    // The page is laid out again at the view's full size, and its window hears a resize, as a
    // page in a tab shown for the first time does. That resize is the view's own, not one the
    // page or the program made: the program does not hear of it. A page rebuilt from its file
    // (discarded), or one whose document is still to come, is laid out at the full size from
    // the start.
    ownResizeDue_ = page_ && standIn_.engineUsed && !standIn_.standingIn() && facts_.hasDocument &&
                    rest_ != PageRest::Discarded;
    if (!ownResizeDue_) {
        forgetFirstShowing();
        return;
    }
    if (!ownResizeTimer_) {
        ownResizeTimer_ = new QTimer(this);
        ownResizeTimer_->setSingleShot(true);
        connect(ownResizeTimer_, &QTimer::timeout, this, [this] { forgetFirstShowing(); });
    }
    // A page whose window never says it was resized (its script did not run) lets go of it.
    ownResizeTimer_->start(kOwnResizeWaitMs);
}

void WebEngine::forgetFirstShowing()
{
    ownResizeDue_ = false;
    waitedScroll_.reset();
}

} // namespace browser
