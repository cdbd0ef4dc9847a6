// window.open's features and the window made for them. The engine asks for the window with the
// size alone; the page's script notes every feature the page gave, and the two reach the program
// in either order. The feature events go out once, as if the note had always come first, unless
// the note is late beyond the wait: then the size goes out first and the rest when it comes.

#include "platform/browser/engine.h"
#include "platform/vb/clock.h"

#include <utility>

namespace browser {

void Engine::noteWindowOpen(const QString& url, const WindowFeatures& f)
{
    if (noteTarget_ && url == noteTargetUrl_) {
        Engine* target = noteTarget_.data();
        noteTarget_.clear();
        target->openerNote(f);
        return;
    }
    notedUrl_ = url;
    notedFeatures_ = f;
}

void Engine::takeWindowOpenNote(NewWindowRequest& r, int width, int height, bool noteComing)
{
    // A note not taken by this request belonged to one that never came (a blocked popup); an
    // older window still waiting for its note gets none now.
    noteTarget_.clear();
    if (!notedUrl_.isEmpty() && notedUrl_ == r.url) {
        r.features = notedFeatures_;
        r.featuresToFollow = false;
    } else {
        r.features = WindowFeatures();
        r.features.width = width;
        r.features.height = height;
        r.featuresToFollow = noteComing;
    }
    notedUrl_.clear();
}

void Engine::awaitWindowOpenNote(const NewWindowRequest& r, Engine* target)
{
    if (!r.featuresToFollow || !target)
        return;
    noteTarget_ = target;
    noteTargetUrl_ = r.url;
}

void Engine::openWithFeatures(const NewWindowRequest& r, const QString& navigateTo)
{
    heldOpen_.reset();
    noteToFollow_ = false;
    if (!r.featuresToFollow) {
        raiseFeatureEvents(r.features);
        emitEvent([&](EngineEvents& ev) { ev.visibleChange(true); });
        if (!navigateTo.isEmpty())
            navigate(navigateTo);
        return;
    }
    const quint64 serial = ++heldSerial_;
    heldOpen_ = HeldOpen{r.features, navigateTo, serial};
    vb::callLater(kOpenerNoteWaitMs, this, [this, serial] {
        if (heldOpen_ && heldOpen_->serial == serial)
            openHeld(false, {}, true);
    });
}

void Engine::releaseHeldFeatures()
{
    // A navigation of its own takes the place of the one held.
    if (heldOpen_)
        openHeld(false, {}, false);
}

void Engine::openerNote(const WindowFeatures& f)
{
    if (heldOpen_) {
        openHeld(true, f, true);
        return;
    }
    if (!std::exchange(noteToFollow_, false))
        return;
    WindowFeatures rest = f;
    rest.width = rest.height = -1; // told already
    raiseFeatureEvents(rest);
}

void Engine::openHeld(bool noteCame, const WindowFeatures& noted, bool navigateNow)
{
    const HeldOpen held = *heldOpen_;
    heldOpen_.reset();
    noteToFollow_ = !noteCame;
    if (noteCame) {
        raiseFeatureEvents(noted);
    } else {
        // The bars are not known yet: none is raised as "off".
        const WindowFeatures& f = held.features;
        if (f.width >= 0)
            emitEvent([&](EngineEvents& ev) { ev.windowSetWidth(f.width); });
        if (f.height >= 0)
            emitEvent([&](EngineEvents& ev) { ev.windowSetHeight(f.height); });
    }
    emitEvent([&](EngineEvents& ev) { ev.visibleChange(true); });
    if (navigateNow && !held.navigateTo.isEmpty())
        navigate(held.navigateTo);
}

} // namespace browser
