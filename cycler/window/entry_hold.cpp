// The switch between entries without a blank frame. A browser that starts the next page clears
// the old one at once and paints the new one only when it has it; on a display wall that shows
// as a white flash between every two entries (a third of a second and more before a picture
// page paints). So at each switch a picture of what is on screen is put over the browser, and
// taken away only once the new entry has completed and had time for its first paint.
#include "cycler/window/frm_quorrel1.h"
#include "platform/forms/repaint_hold.h"
#include "platform/forms/snapshot.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"

#include <QPainter>
#include <algorithm>

namespace quorrel {

void frmQuorrel1::designEntryHold()
{
    picHold->setContainer(*Frame1);
    picHold->setBorderStyle(0);
    picHold->setVisible(false);
    tmrHold->setEnabled(false);
    tmrHold->Tick.connect([this] {
        if (fading())
            fadeStep();
        else
            endHold();
    });
    // The top-level page of the next entry has completed: give it time to paint, then show it.
    WebBrowser1->DocumentComplete.connect([this](browser::Dispatch pDisp, QString) {
        if (!pageHeld() || !(pDisp == WebBrowser1->Object()) || WebBrowser1->Busy())
            return;
        // A video page is complete long before its player shows anything: its own report
        // lets the picture go (videoPageReported), or at the latest the longest hold.
        if (showingVideo())
            return;
        tmrHold->setEnabled(false);
        tmrHold->setInterval(kHoldSettleMs);
        tmrHold->setEnabled(true);
    });
    // The engine has committed the next entry's document (its title changes then), or at the
    // latest when it reports the document.
    WebBrowser1->TitleChange.connect([this](QString title) {
        releaseRepaints();
        videoPageReported(title);
    });
    WebBrowser1->NavigateComplete2.connect(
        [this](browser::Dispatch, QString) { releaseRepaints(); });
    WebBrowser1->DownloadComplete.connect([this] { releaseRepaints(); });
}

void frmQuorrel1::holdRepaints()
{
    // The held picture and the captions of the new entry were painted, and the window sent to
    // the screen, in the very moment the entry was sent: on the thread where the engine takes
    // the load's steps up to the commit of the next document, which then came 2 to 4 ms later.
    // Nothing needs them on screen before that commit (the page shown stays until then, and the
    // new document draws its first frame only once it has loaded), so they are painted then,
    // while the page's renderer reads and parses the document.
    QWidget* w = window();
    if (!w || repaintHold_)
        return;
    repaintHold_ = new forms::RepaintHold(w);
    vb::callLater(kRepaintsHeldMs, repaintHold_, [this] { releaseRepaints(); });
}

void frmQuorrel1::releaseRepaints()
{
    if (auto* hold = static_cast<forms::RepaintHold*>(repaintHold_.data())) {
        hold->letGo();
        delete hold;
    }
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
        if (fading()) {
            // A step during a fade: the picture on screen now is the one to hold.
            heldImage_ = forms::grabControl(*picHold);
            picHold->setPicture(heldImage_);
            fadeStartMs_ = -1;
            fadeTo_ = QImage();
            holdStartedMs_ = now;
        }
        if (!pageHeld()) {
            holdStartedMs_ = now;
            const QImage shot = forms::grabControl(*WebBrowser1);
            if (shot.isNull())
                return;
            heldImage_ = shot;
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
        holdRepaints();
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
        // Without a picture the switch shows as it always did.
        releaseHeldPage();
    }
}

void frmQuorrel1::releaseHeldPage()
{
    tmrHold->setEnabled(false);
    fadeStartMs_ = -1;
    fadeTo_ = QImage();
    if (!picHold->Visible())
        return;
    picHold->setVisible(false);
    // The pictures are a full window's worth of memory each; they are not kept between switches.
    picHold->setPicture(QImage());
    heldImage_ = QImage();
}

void frmQuorrel1::endHold()
{
    if (!pageHeld() || entryFadeMs <= 0 || heldImage_.isNull()) {
        releaseHeldPage();
        return;
    }
    // The nearest this engine has to a page transition of the same length: the entry before
    // fades into the new one as it first showed, then the browser shows again.
    fadeTo_ = forms::grabControl(*WebBrowser1);
    if (fadeTo_.isNull() || fadeTo_.size() != heldImage_.size()) {
        releaseHeldPage();
        return;
    }
    fadeMs_ = entryFadeMs;
    fadeStartMs_ = vb::clock().currentDateTime().toMSecsSinceEpoch();
    tmrHold->setEnabled(false);
    tmrHold->setInterval(kFadeStepMs);
    tmrHold->setEnabled(true);
}

void frmQuorrel1::fadeStep()
{
    const qint64 now = vb::clock().currentDateTime().toMSecsSinceEpoch();
    const double t = double(now - fadeStartMs_) / std::max(1, fadeMs_);
    if (t >= 1.0) {
        releaseHeldPage();
        return;
    }
    QImage frame = heldImage_.convertToFormat(QImage::Format_RGB32);
    QPainter p(&frame);
    p.setOpacity(t);
    p.drawImage(0, 0, fadeTo_);
    p.end();
    picHold->setPicture(frame);
}

} // namespace quorrel
