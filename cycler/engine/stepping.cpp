// The clockwork of cycling: the one-second end-of-display check, the scroll machine with its
// pauses at the top and bottom and its end-of-page check, the busy indicator, and the next,
// previous and pause commands.
#include "cycler/engine/box_title.h"
#include "cycler/window/frm_quorrel1.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/constants.h"
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"

namespace quorrel {

namespace {

const QString kPausedMark = QStringLiteral("   *** PAUSED ***");

} // namespace

int frmQuorrel1::delayMs() const
{
    return vb::tryCLng(st.delaytime).value_or(0);
}

void frmQuorrel1::Timer2_Tick()
{
    if (WindowState() == forms::vbMinimized)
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

void frmQuorrel1::Timer1_Tick()
{
    CyclerState& s = st;
    if (WindowState() == forms::vbMinimized)
        return;
    rebindPage();
    if (s.scrollsw != QLatin1String("bypass")) {
        if (s.scrollsw1 == QLatin1String("end")) {
            s.scrollsw1.clear();
            WebBrowser1->Stop();
            Timer2->setInterval(0);
            Timer2->setEnabled(false);
            ShowEntry();
            return;
        }
        if (s.scrollstep.isEmpty()) {
            if (s.scrollsw1 == QLatin1String("x")) {
                s.scrollsw1 = QStringLiteral("end");
                Timer1->setInterval(delayMs());
                s.scrolly = 0;
            } else {
                objWind1.window().scrollTo(0, 0);
                Timer1->setInterval(delayMs());
                s.scrollstep = QStringLiteral("x");
            }
            return;
        }
    }
    // A step.
    s.scrollstep.clear();
    s.scrollycheck = QStringLiteral("x");
    objWind1_onscroll();
    s.scrollycheck.clear();
    objWind1.window().scrollBy(0, 1);
    Timer1->setInterval(s.scrollspeed);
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
void frmQuorrel1::objWind1_onscroll()
{
    CyclerState& s = st;
    if (s.scrollycheck.isEmpty() || s.scrollsw == QLatin1String("bypass"))
        return;
    s.scrollsw1 = QStringLiteral("x");
    s.scrollstep = QStringLiteral("x");
    const browser::Document doc = objDoc1.document();
    int y = doc.body().scrollTop;
    if (y == 0)
        y = doc.documentElement().scrollTop;
    if (y == s.scrolly && (!WebBrowser1->Busy() || WebBrowser1->ReadyState() == 4)) {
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

void frmQuorrel1::Timer3_Tick()
{
    if (WebBrowser1->ReadyState() == 4) {
        Image1->setVisible(true);
        ProgressBar1->setValue(0);
        // Nothing blinks until the next load starts (wakeBusyBlink): a display machine shows
        // one page for minutes, and the window should not wake for it every 150 ms.
        Timer3->setEnabled(false);
        return;
    }
    if (st.blinksw != QLatin1String("x")) {
        st.blinksw = QStringLiteral("x");
        Image1->setVisible(true);
    } else {
        st.blinksw.clear();
        Image1->setVisible(false);
    }
}

void frmQuorrel1::wakeBusyBlink()
{
    Timer3->setEnabled(true);
}

namespace {

bool refuseStep(frmQuorrel1& f)
{
    if (!f.running()) {
        dialogs::MsgBox(QStringLiteral("Must Start Browser 1st"), dialogs::vbOKOnly, kBoxTitle);
        return true;
    }
    if (f.paused()) {
        dialogs::MsgBox(QStringLiteral("Must Un-Pause 1st"), dialogs::vbOKOnly, kBoxTitle);
        return true;
    }
    return false;
}

} // namespace

void frmQuorrel1::NextEntry()
{
    if (refuseStep(*this))
        return;
    WebBrowser1->Stop();
    Timer2->setInterval(0);
    Timer2->setEnabled(false);
    ShowEntry();
}

void frmQuorrel1::PreviousEntry()
{
    if (refuseStep(*this))
        return;
    WebBrowser1->Stop();
    st.zz = static_cast<std::int16_t>(st.zz - 2);
    Timer2->setInterval(0);
    Timer2->setEnabled(false);
    ShowEntry();
}

void frmQuorrel1::TogglePause()
{
    CyclerState& s = st;
    if (!running()) {
        dialogs::MsgBox(QStringLiteral("Must Start Browser 1st"), dialogs::vbOKOnly, kBoxTitle);
        return;
    }
    mnupause->setChecked(!mnupause->Checked());
    if (paused()) {
        s.savedint1 = Timer1->Enabled() ? Timer1->Interval() : 0;
        s.savedint2 = Timer2->Enabled() ? Timer2->Interval() : 0;
        Timer1->setEnabled(false);
        Timer2->setEnabled(false);
        setManualBrowsing(true);
        WebBrowser1->setSilent(false);
        setPageScroll(QStringLiteral("yes"));
        s.scrlsw = QStringLiteral("yes");
        s.capt1 += kPausedMark;
        showCaption();
    } else {
        if (s.savedint1 > 0) {
            Timer1->setInterval(s.savedint1);
            Timer1->setEnabled(true);
        }
        if (s.savedint2 > 0) {
            Timer2->setInterval(s.savedint2);
            Timer2->setEnabled(true);
        }
        s.savedint1 = 0;
        s.savedint2 = 0;
        setManualBrowsing(false);
        WebBrowser1->setSilent(true);
        if (mnuscr->Checked()) {
            setPageScroll(QStringLiteral("no"));
            s.scrlsw = QStringLiteral("no");
        }
        if (mnuspop->Checked())
            s.spopsw = QStringLiteral("x");
        s.capt1.remove(kPausedMark);
        showCaption();
    }
    RefreshToolbarState();
}

} // namespace quorrel
