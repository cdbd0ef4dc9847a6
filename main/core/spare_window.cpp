// A further window designed ahead of its request. A further window spends about a quarter of
// its time from the request to its first page in its form's design: its hundreds of controls,
// its bars and menus. None of that depends on the opener (the hand-over comes after the load),
// so the design is made while the program is idle and the next request only loads the window.
//
// The spare is no window of the program until taken: it is not among the session's windows
// nor the loaded forms, has no window handle, is never shown, and its timers do not tick.

#include <QApplication>
#include <QObject>
#include <QScreen>

#include "controls/common/theme_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/main_window_layout.h"
#include "platform/vb/clock.h"
#include "platform/win/sys_colors.h"

namespace tavrin {

namespace {

// The idle spell after a request before the spare is designed: a burst of requests
// takes new windows as they come, and the spare's design (about 25 ms of this thread) falls
// after the new window's first page.
constexpr int kSpareIdleMs = 1500;
// While a window still loads its page or the program is starting or ending, the spare waits
// this long again.
constexpr int kSpareRetryMs = 500;
// At start-up no burst of requests can come before the main window is there, and a window asked
// for soon after the first pages were built at the request (a request 1 s after the start-up's
// pages were complete still found no spare). The start-up is watched this often instead, and the
// spare is made once two looks in a row found it over: the start-up's pages have been complete
// for at least one spell, time enough for their first frames to reach the screen before the
// design holds this thread.
constexpr int kSpareStartPollMs = 100;
// How long the start-up is watched so closely (a page that never finishes loading would keep
// it looking); then the idle spell's checks take over.
constexpr int kSpareStartPolls = 100;

// Nothing going on that the spare's design would hold up or that changes what it reads.
bool quietForSpare(TavrinSession& s, const frmBrowse& main)
{
    if (s.hasSplash() || !main.isLoaded() || !s.core.NewWindowPending.isEmpty())
        return false;
    for (frmBrowse* w : s.windows()) {
        if (!w->isLoaded())
            continue;
        for (int p = 1; p <= w->numtabs; ++p) {
            const int slot = w->tabmap[std::size_t(p)];
            browser::WebBrowser* b = w->TabBrowser(slot);
            if ((b && b->Busy()) || w->tabbusy(slot))
                return false;
        }
    }
    return true;
}

} // namespace

bool TavrinSession::spareWindowsWanted()
{
    // On: a quiet machine opens a window taken from a spare about 8 ms sooner (the benchmark
    // README's spare window section). TAVRIN_SPARE_WINDOW=0 turns it off.
    return qEnvironmentVariable("TAVRIN_SPARE_WINDOW") != QLatin1String("0");
}

void TavrinSession::setSpareWindows(bool on)
{
    spareOn_ = on;
    // The first spare is made as soon as the start-up is over, not only after the first further
    // window: that window, built at the request, waited for its whole design (the first of its
    // kind in the process, with its page faults) and opened markedly later than the ones after
    // it. The spare holds about 2 MB of the program's memory from then on.
    if (on) {
        if (!spare_ && !sparePlan_) {
            if (!spareTimerContext_)
                spareTimerContext_ = std::make_unique<QObject>();
            watchStartForSpare(false, kSpareStartPolls);
        }
        return;
    }
    if (sparePlan_)
        vb::clock().cancel(sparePlan_);
    sparePlan_ = 0;
    discardSpareWindow();
}

void TavrinSession::planSpareWindow()
{
    if (!spareOn_)
        return;
    if (!spareTimerContext_)
        spareTimerContext_ = std::make_unique<QObject>();
    // A further request starts the idle spell again: no spare is made during a burst.
    if (sparePlan_)
        vb::clock().cancel(sparePlan_);
    sparePlan_ = vb::callLater(kSpareIdleMs, spareTimerContext_.get(), [this] {
        sparePlan_ = 0;
        spareCheck();
    });
}

void TavrinSession::watchStartForSpare(bool quietBefore, int polls)
{
    sparePlan_ =
        vb::callLater(kSpareStartPollMs, spareTimerContext_.get(), [this, quietBefore, polls] {
            sparePlan_ = 0;
            if (!spareOn_ || spare_)
                return;
            const bool quiet = main_ && quietForSpare(*this, *main_);
            if (quiet && quietBefore) {
                makeSpareWindow();
                return;
            }
            if (polls > 1)
                watchStartForSpare(quiet, polls - 1);
            else
                planSpareWindow();
        });
}

void TavrinSession::spareCheck()
{
    if (!spareOn_ || spare_ || !main_)
        return;
    if (!quietForSpare(*this, *main_)) {
        sparePlan_ = vb::callLater(kSpareRetryMs, spareTimerContext_.get(), [this] {
            sparePlan_ = 0;
            spareCheck();
        });
        return;
    }
    makeSpareWindow();
}

void TavrinSession::makeSpareWindow()
{
    if (spare_ || !main_ || !main_->isLoaded())
        return;
    auto w = std::make_unique<frmBrowse>(*this);
    // As newWindow() leaves a further window before its load.
    w->unloadsw = QStringLiteral("x");
    spareStamp_ = spareStamp();
    // A request's window is designed with the XP buttons' painting held (the hand-over restyles
    // them after the load): the spare's design is made the same way.
    QString& suspend = controls::themeState().SuspendButtonPaint;
    const QString suspended = suspend;
    suspend = QStringLiteral("x");
    w->designAhead();
    // The load's first step makes the tab browsers from the design alone (the page's place
    // and the screen's width, in the stamp): made now too, the load finds them there.
    if (core.NewInstanceUnload != QLatin1String("x"))
        w->LoadTabBrowsers();
    // A hidden classic bar makes its buttons' widgets when first shown; the set-up of a further
    // window in the classic look shows these five: they make them now, and the buttons then
    // follow every change as on a bar shown all along. (In the XP look the set-up shows its own
    // panels instead: nothing is made ahead then.)
    if (main_->xpsw != QLatin1String("x")) {
        for (forms::Toolbar* bar :
             {&*w->Toolbar1, &*w->Toolbar2, &*w->Toolbar9, &*w->Toolbar10, &*w->Toolbar11})
            bar->makeButtonsAhead();
    }
    suspend = suspended;
    // The drawing store the first show would make and fill page by page (3-10 ms of faults on
    // the new window's path, far more under load), made and written now at the size the set-up
    // will most likely give the window: the size the windows last laid out saved. Another size
    // at the take only makes the store again, as without this.
    const std::optional<forms::ScreenRect> r = RestoredWindowRect(*w);
    w->prepareDrawingStoreAhead(r ? r->Width : w->Width(), r ? r->Height : w->Height());
    spare_ = std::move(w);
}

void TavrinSession::discardSpareWindow()
{
    if (!spare_)
        return;
    spare_->discardDesign();
    spare_.reset();
}

std::unique_ptr<frmBrowse> TavrinSession::takeSpareWindow()
{
    if (!spare_)
        return nullptr;
    // Made under other settings than the request's: a window built now shows those.
    if (spareStamp() != spareStamp_) {
        discardSpareWindow();
        return nullptr;
    }
    return std::move(spare_);
}

QString TavrinSession::spareStamp() const
{
    // What a design may read that the program can change while the spare waits: the data
    // folder (the browsers' profile), the user, the XP look and its colours, the system colours,
    // the screen and the default font. The design reads little of it today; a spare made under
    // other values is built again rather than checked piece by piece.
    QStringList parts{core.DataFolder, core.CurrentUser, profiles.ProfileTitle,
                      core.NewInstanceUnload};
    const controls::ThemeState& t = controls::themeState();
    parts << t.XpColorsLoaded << t.XpColorScheme << t.TabsPressedIsHover;
    for (const QString& c : t.XpColor)
        parts << c;
    for (int i = 0; i < win::kSysColorCount; ++i)
        parts << QString::number(win::GetSysColor(i));
    if (const QScreen* sc = QGuiApplication::primaryScreen()) {
        const QRect g = sc->availableGeometry();
        parts << QStringLiteral("%1,%2,%3,%4,%5")
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(sc->logicalDotsPerInch());
    }
    parts << QApplication::font().toString();
    return parts.join(QLatin1Char('|'));
}

} // namespace tavrin
