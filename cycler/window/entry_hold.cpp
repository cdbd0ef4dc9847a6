// The switch between entries without a blank frame. A browser that starts the next page clears
// the old one at once and paints the new one only when it has it; on a display wall that shows
// as a white flash between every two entries (a third of a second and more before a picture
// page paints). So at each switch a picture of what is on screen is put over the browser, and
// taken away only once the new entry has completed and had time for its first paint.
#include "cycler/window/frm_quorrel1.h"
#include "platform/forms/snapshot.h"
#include "platform/vb/clock.h"

#include <algorithm>

namespace quorrel {

void frmQuorrel1::designEntryHold()
{
    picHold->setContainer(*Frame1);
    picHold->setBorderStyle(0);
    picHold->setVisible(false);
    tmrHold->setEnabled(false);
    tmrHold->Tick.connect([this] { releaseHeldPage(); });
    // The top-level page of the next entry has completed: give it time to paint, then show it.
    WebBrowser1->DocumentComplete.connect([this](browser::Dispatch pDisp, QString) {
        if (!pageHeld() || !(pDisp == WebBrowser1->Object()) || WebBrowser1->Busy())
            return;
        tmrHold->setEnabled(false);
        tmrHold->setInterval(kHoldSettleMs);
        tmrHold->setEnabled(true);
    });
}

void frmQuorrel1::holdShownPage()
{
    try {
        // A hold already up (a step before the last entry completed) keeps its picture: the
        // browser under it may already be blank.
        // A window that is not on screen (or minimised) has nothing to hold.
        if (!Visible() || WindowState() == forms::vbMinimized)
            return;
        const qint64 now = vb::clock().currentDateTime().toMSecsSinceEpoch();
        if (!pageHeld()) {
            holdStartedMs_ = now;
            const QImage shot = forms::grabControl(*WebBrowser1);
            if (shot.isNull())
                return;
            picHold->Move(WebBrowser1->Left(), WebBrowser1->Top(), WebBrowser1->Width(),
                          WebBrowser1->Height());
            picHold->setPicture(shot);
            picHold->ZOrder(0);
            // The message strip stays in front of the held picture as it was of the page.
            if (Text3->Visible())
                Text3->ZOrder(0);
            picHold->setVisible(true);
        }
        // The longest hold counts from its start: steps that follow one another faster than
        // their pages complete never keep an old picture up for good.
        const qint64 left = kMaxHoldMs - (now - holdStartedMs_);
        tmrHold->setEnabled(false);
        tmrHold->setInterval(int(std::clamp<qint64>(left, 1, kMaxHoldMs)));
        tmrHold->setEnabled(true);
    } catch (...) {
        // Without a picture the switch shows as it always did.
        releaseHeldPage();
    }
}

void frmQuorrel1::releaseHeldPage()
{
    tmrHold->setEnabled(false);
    if (!picHold->Visible())
        return;
    picHold->setVisible(false);
    // The picture is a full window's worth of memory; it is not kept between switches.
    picHold->setPicture(QImage());
}

} // namespace quorrel
