// The clockwork of cycling: the one-second end-of-display check, the scroll machine with its
// pauses at the top and bottom and its end-of-page check, the busy indicator, and the next,
// previous and pause commands.
#include "cycler/engine/box_title.h"
#include "cycler/engine/cycle_engine.h"
#include "cycler/engine/cycle_window.h"
#include "platform/browser/engine.h"
#include "platform/browser/web_browser.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/menu.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/timer.h"
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"

namespace quorrel {

namespace {

const QString kPausedMark = QStringLiteral("   *** PAUSED ***");

} // namespace

int CycleEngine::delayMs() const
{
    return vb::tryCLng(st.delaytime).value_or(0);
}

void CycleEngine::Timer2_Tick()
{
    if (w_.cycleForm().WindowState() == forms::vbMinimized)
        return;
    if (!st.scrollsw1.isEmpty())
        return;
    const QDateTime now = vb::clock().currentDateTime();
    const QDateTime second = now.addMSecs(-now.time().msec());
    if (st.tmr1.isNull() || second >= st.tmr1) {
        st.tmr1 = QDateTime();
        ShowEntry();
    }
}

void CycleEngine::Timer1_Tick()
{
    CyclerState& s = st;
    if (w_.cycleForm().WindowState() == forms::vbMinimized)
        return;
    w_.rebindPage();
    if (s.scrollsw != QLatin1String("bypass")) {
        if (s.scrollsw1 == QLatin1String("end")) {
            s.scrollsw1.clear();
            w_.pageBrowser().Stop();
            w_.entryTimer().setInterval(0);
            w_.entryTimer().setEnabled(false);
            ShowEntry();
            return;
        }
        if (s.scrollstep.isEmpty()) {
            if (s.scrollsw1 == QLatin1String("x")) {
                s.scrollsw1 = QStringLiteral("end");
                w_.scrollTimer().setInterval(delayMs());
                s.scrolly = 0;
            } else {
                w_.pageWindow().window().scrollTo(0, 0);
                w_.scrollTimer().setInterval(delayMs());
                s.scrollstep = QStringLiteral("x");
            }
            return;
        }
    }
    // A step.
    s.scrollstep.clear();
    objWind1_onscroll();
    w_.pageWindow().window().scrollBy(0, 1);
    w_.scrollTimer().setInterval(s.scrollspeed);
}

// The position read here comes from a lean browser (frm_quorrel1.cpp): it is the one the last
// step set at once, bounded by the page's size as the page last answered, one round trip old at
// most; an answer that a newer step overtook still gives the size (lean_engine.cpp). So the
// reading cannot end the page early: six unchanged readings need six steps that could not move,
// at the end of the page as the page itself last told it, as the full browser's reports would
// say; a page that grows tells so with its answer to the next step. Nor can it keep the machine
// running: each step moves the position by one pixel until that end and no further, and an
// answer moves it only to where the page really is. Before the first answer of a new page the
// reading is 0, which counts as "not scrolling" and leaves the display time in charge.
// Only a step of Timer1 reads it: the main browser hears none of the page's own scroll events.
void CycleEngine::objWind1_onscroll()
{
    CyclerState& s = st;
    if (s.scrollsw == QLatin1String("bypass"))
        return;
    s.scrollsw1 = QStringLiteral("x");
    s.scrollstep = QStringLiteral("x");
    const browser::Document doc = w_.pageDocument().document();
    int y = doc.body().scrollTop;
    if (y == 0)
        y = doc.documentElement().scrollTop;
    if (y == s.scrolly && (!w_.pageBrowser().Busy() || w_.pageBrowser().ReadyState() == 4)) {
        if (s.scrolly == 0) {
            s.scrollsw1.clear();
        } else {
            s.endcount = static_cast<std::int16_t>(s.endcount + 1);
            if (s.endcount > 5) {
                s.endcount = 0;
                s.scrollstep.clear();
            }
            return;
        }
    }
    s.endcount = 0;
    s.scrolly = y;
}

void CycleEngine::Timer3_Tick()
{
    if (w_.pageBrowser().ReadyState() == 4) {
        w_.busyPicture().setVisible(true);
        w_.entryProgress().setValue(0);
        // Nothing blinks until the next load starts (wakeBusyBlink): a display machine shows
        // one page for minutes, and the window should not wake for it every 150 ms.
        w_.busyTimer().setEnabled(false);
        return;
    }
    if (st.blinksw != QLatin1String("x")) {
        st.blinksw = QStringLiteral("x");
        w_.busyPicture().setVisible(true);
    } else {
        st.blinksw.clear();
        w_.busyPicture().setVisible(false);
    }
}

void CycleEngine::wakeBusyBlink()
{
    w_.busyTimer().setEnabled(true);
}

bool CycleEngine::running()
{
    return w_.startItem().Checked();
}

bool CycleEngine::paused()
{
    return w_.pauseItem().Checked();
}

bool CycleEngine::stopped()
{
    return w_.stopItem().Checked();
}

bool CycleEngine::refuseStep()
{
    if (!running()) {
        dialogs::MsgBox(QStringLiteral("Must Start Browser 1st"), dialogs::vbOKOnly, kBoxTitle);
        return true;
    }
    if (paused()) {
        dialogs::MsgBox(QStringLiteral("Must Un-Pause 1st"), dialogs::vbOKOnly, kBoxTitle);
        return true;
    }
    return false;
}

void CycleEngine::NextEntry()
{
    if (refuseStep())
        return;
    w_.pageBrowser().Stop();
    w_.entryTimer().setInterval(0);
    w_.entryTimer().setEnabled(false);
    ShowEntry();
}

void CycleEngine::PreviousEntry()
{
    if (refuseStep())
        return;
    w_.pageBrowser().Stop();
    st.zz = static_cast<std::int16_t>(st.zz - 2);
    w_.entryTimer().setInterval(0);
    w_.entryTimer().setEnabled(false);
    ShowEntry();
}

void CycleEngine::TogglePause()
{
    CyclerState& s = st;
    if (!running()) {
        dialogs::MsgBox(QStringLiteral("Must Start Browser 1st"), dialogs::vbOKOnly, kBoxTitle);
        return;
    }
    w_.pauseItem().setChecked(!w_.pauseItem().Checked());
    if (paused()) {
        s.savedint1 = w_.scrollTimer().Enabled() ? w_.scrollTimer().Interval() : 0;
        s.savedint2 = w_.entryTimer().Enabled() ? w_.entryTimer().Interval() : 0;
        w_.scrollTimer().setEnabled(false);
        w_.entryTimer().setEnabled(false);
        w_.setManualBrowsing(true);
        w_.pageBrowser().setSilent(false);
        w_.setPageScroll(QStringLiteral("yes"));
        s.scrlsw = QStringLiteral("yes");
        s.capt1 += kPausedMark;
        w_.showCaption();
    } else {
        if (s.savedint1 > 0) {
            w_.scrollTimer().setInterval(s.savedint1);
            w_.scrollTimer().setEnabled(true);
        }
        if (s.savedint2 > 0) {
            w_.entryTimer().setInterval(s.savedint2);
            w_.entryTimer().setEnabled(true);
        }
        s.savedint1 = 0;
        s.savedint2 = 0;
        w_.setManualBrowsing(false);
        w_.pageBrowser().setSilent(true);
        if (w_.scrollItem().Checked()) {
            w_.setPageScroll(QStringLiteral("no"));
            s.scrlsw = QStringLiteral("no");
        }
        if (w_.stopPopupsItem().Checked())
            s.spopsw = QStringLiteral("x");
        s.capt1.remove(kPausedMark);
        w_.showCaption();
    }
    w_.RefreshToolbarState();
}

} // namespace quorrel
