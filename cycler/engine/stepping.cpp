// The clockwork of cycling: the one-second end-of-display check, the scroll machine with its
// pauses at the top and bottom and its end-of-page check, the busy indicator, and the next,
// previous and pause commands.
#include "cycler/engine/box_title.h"
#include "cycler/engine/cycle_engine.h"
#include "cycler/window/frm_quorrel1.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/constants.h"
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
    if (w_.WindowState() == forms::vbMinimized)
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
    if (w_.WindowState() == forms::vbMinimized)
        return;
    w_.rebindPage();
    if (s.scrollsw != QLatin1String("bypass")) {
        if (s.scrollsw1 == QLatin1String("end")) {
            s.scrollsw1.clear();
            w_.WebBrowser1->Stop();
            w_.Timer2->setInterval(0);
            w_.Timer2->setEnabled(false);
            ShowEntry();
            return;
        }
        if (s.scrollstep.isEmpty()) {
            if (s.scrollsw1 == QLatin1String("x")) {
                s.scrollsw1 = QStringLiteral("end");
                w_.Timer1->setInterval(delayMs());
                s.scrolly = 0;
            } else {
                w_.objWind1.window().scrollTo(0, 0);
                w_.Timer1->setInterval(delayMs());
                s.scrollstep = QStringLiteral("x");
            }
            return;
        }
    }
    // A step.
    s.scrollstep.clear();
    objWind1_onscroll();
    w_.objWind1.window().scrollBy(0, 1);
    w_.Timer1->setInterval(s.scrollspeed);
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
    const browser::Document doc = w_.objDoc1.document();
    int y = doc.body().scrollTop;
    if (y == 0)
        y = doc.documentElement().scrollTop;
    if (y == s.scrolly && (!w_.WebBrowser1->Busy() || w_.WebBrowser1->ReadyState() == 4)) {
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
    if (w_.WebBrowser1->ReadyState() == 4) {
        w_.Image1->setVisible(true);
        w_.ProgressBar1->setValue(0);
        // Nothing blinks until the next load starts (wakeBusyBlink): a display machine shows
        // one page for minutes, and the window should not wake for it every 150 ms.
        w_.Timer3->setEnabled(false);
        return;
    }
    if (st.blinksw != QLatin1String("x")) {
        st.blinksw = QStringLiteral("x");
        w_.Image1->setVisible(true);
    } else {
        st.blinksw.clear();
        w_.Image1->setVisible(false);
    }
}

void CycleEngine::wakeBusyBlink()
{
    w_.Timer3->setEnabled(true);
}

bool CycleEngine::running()
{
    return w_.mnustart->Checked();
}

bool CycleEngine::paused()
{
    return w_.mnupause->Checked();
}

bool CycleEngine::stopped()
{
    return w_.mnustop->Checked();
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
    w_.WebBrowser1->Stop();
    w_.Timer2->setInterval(0);
    w_.Timer2->setEnabled(false);
    ShowEntry();
}

void CycleEngine::PreviousEntry()
{
    if (refuseStep())
        return;
    w_.WebBrowser1->Stop();
    st.zz = static_cast<std::int16_t>(st.zz - 2);
    w_.Timer2->setInterval(0);
    w_.Timer2->setEnabled(false);
    ShowEntry();
}

void CycleEngine::TogglePause()
{
    CyclerState& s = st;
    if (!running()) {
        dialogs::MsgBox(QStringLiteral("Must Start Browser 1st"), dialogs::vbOKOnly, kBoxTitle);
        return;
    }
    w_.mnupause->setChecked(!w_.mnupause->Checked());
    if (paused()) {
        s.savedint1 = w_.Timer1->Enabled() ? w_.Timer1->Interval() : 0;
        s.savedint2 = w_.Timer2->Enabled() ? w_.Timer2->Interval() : 0;
        w_.Timer1->setEnabled(false);
        w_.Timer2->setEnabled(false);
        w_.setManualBrowsing(true);
        w_.WebBrowser1->setSilent(false);
        w_.setPageScroll(QStringLiteral("yes"));
        s.scrlsw = QStringLiteral("yes");
        s.capt1 += kPausedMark;
        w_.showCaption();
    } else {
        if (s.savedint1 > 0) {
            w_.Timer1->setInterval(s.savedint1);
            w_.Timer1->setEnabled(true);
        }
        if (s.savedint2 > 0) {
            w_.Timer2->setInterval(s.savedint2);
            w_.Timer2->setEnabled(true);
        }
        s.savedint1 = 0;
        s.savedint2 = 0;
        w_.setManualBrowsing(false);
        w_.WebBrowser1->setSilent(true);
        if (w_.mnuscr->Checked()) {
            w_.setPageScroll(QStringLiteral("no"));
            s.scrlsw = QStringLiteral("no");
        }
        if (w_.mnuspop->Checked())
            s.spopsw = QStringLiteral("x");
        s.capt1.remove(kPausedMark);
        w_.showCaption();
    }
    w_.RefreshToolbarState();
}

} // namespace quorrel
