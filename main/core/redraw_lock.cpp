/*
 * Takes and lets go of a window's redraw flag, `locksw`, and freezes and thaws its drawing along
 * with it. The guard object only stores its arguments and passes them to the static hold() and
 * letGo(), so scoped holds and those spanning routines follow the same rules. letGo() first
 * decides from the tag and the release option whether to act, then runs the effects listed by
 * effectsOf(). A second flag, NoRedrawLock, makes WhenFreeAndAllowed holds decline.
 */
#include "main/core/redraw_lock.h"

#include <array>

#include "main/core/frm_browse.h"
#include "main/core/window_idioms.h"
#include "platform/vb/clock.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

enum class Effect { None, Clear, Thaw, Refresh, DoEvents };

// The release's side effects in their order; at most three, the unused ones None.
std::array<Effect, 3> effectsOf(RedrawLock::Order order)
{
    using O = RedrawLock::Order;
    using E = Effect;
    switch (order) {
    case O::ClearThaw:
        return {E::Clear, E::Thaw, E::None};
    case O::ThawClear:
        return {E::Thaw, E::Clear, E::None};
    case O::ClearRefreshThaw:
        return {E::Clear, E::Refresh, E::Thaw};
    case O::RefreshClearThaw:
        return {E::Refresh, E::Clear, E::Thaw};
    case O::RefreshThawClear:
        return {E::Refresh, E::Thaw, E::Clear};
    case O::ClearDoEventsThaw:
        return {E::Clear, E::DoEvents, E::Thaw};
    }
    return {E::Clear, E::Thaw, E::None};
}

} // namespace

RedrawLock::RedrawLock(frmBrowse& f, const char* tag, Options o) : f_(f), tag_(tag), o_(o)
{
    taken_ = hold(f_, tag_, o_);
}

void RedrawLock::release()
{
    if (done_)
        return;
    // Set before letGo(), whose Refresh or DoEvents can run other code: a release() reached from
    // there returns at once.
    done_ = true;
    letGo(f_, tag_, o_, taken_);
}

bool RedrawLock::hold(frmBrowse& f, const char* tag, const Options& o)
{
    bool take = o.when;
    // With "ws" in the flag, a WhenFree hold under "nt" returns false and leaves "ws" in place.
    // Seize skips this test but still needs `when`.
    if (o.take != Take::Seize)
        take = take && f.locksw.isEmpty();
    if (o.take == Take::WhenFreeAndAllowed)
        take = take && !redrawLockSuppressed(f);
    if (!take)
        return false;
    const auto freeze = [&] {
        if (o.freeze)
            step([&] { win::LockWindowUpdate(f.hWnd()); });
    };
    if (o.freezeFirst)
        freeze();
    f.locksw = QString::fromLatin1(tag);
    if (!o.freezeFirst)
        freeze();
    return true;
}

bool RedrawLock::letGo(frmBrowse& f, const char* tag, const Options& o, bool takenHere)
{
    switch (o.release) {
    case Release::WhileOurs:
        if (!is(f.locksw, tag))
            return false;
        break;
    // If "ws" is held and an inner "ws" hold was refused, the tags match, so only takenHere keeps
    // the inner release from ending the outer hold.
    case Release::WhileOursAndTakenHere:
        if (!takenHere || !is(f.locksw, tag))
            return false;
        break;
    case Release::Whatever:
        break;
    }
    for (Effect e : effectsOf(o.order)) {
        switch (e) {
        case Effect::None:
            break;
        case Effect::Clear:
            f.locksw.clear();
            break;
        case Effect::Thaw:
            // LockWindowUpdate(0) names no window, so a Whatever release that took nothing must
            // not undo another holder's freeze.
            if (o.freeze && (o.release != Release::Whatever || takenHere))
                step([] { win::LockWindowUpdate(0); });
            break;
        case Effect::Refresh:
            step([&] { f.Refresh(); });
            break;
        case Effect::DoEvents:
            vb::DoEvents();
            break;
        }
    }
    return true;
}

void RedrawLock::dropFlag(frmBrowse& f)
{
    f.locksw.clear();
}

bool redrawLockSuppressed(frmBrowse& f)
{
    return !f.browsingState().NoRedrawLock.isEmpty();
}

void toggleRedrawLockSuppression(frmBrowse& f)
{
    QString& off = f.browsingState().NoRedrawLock;
    off = off.isEmpty() ? QStringLiteral("x") : QString();
}

RedrawLockSuppressed::RedrawLockSuppressed(frmBrowse& f)
    : f_(f), before_(f.browsingState().NoRedrawLock)
{
    f_.browsingState().NoRedrawLock = QStringLiteral("x");
}

RedrawLockSuppressed::~RedrawLockSuppressed()
{
    // Overwrites a toggle made during the scope; nested scopes put back "x" until the outermost
    // ends.
    f_.browsingState().NoRedrawLock = before_;
}

} // namespace tavrin
