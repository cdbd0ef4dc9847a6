// Video entries: the held picture of the previous entry stays until the player has its first
// frame, and a file the browser cannot play is named and passed over.
#include "cycler/engine/media_pages.h"
#include "cycler/window/frm_quorrel1.h"
#include "platform/vb/clock.h"

#include <QUrl>
#include <algorithm>

namespace quorrel {

void frmQuorrel1::videoEntryShown(const QString& address, const QString& page)
{
    videoPage_ = page.mid(page.lastIndexOf(QLatin1Char('/')) + 1);
    QString name = address.mid(
        std::max(address.lastIndexOf(QLatin1Char('/')), address.lastIndexOf(QLatin1Char('\\'))) +
        1);
    videoName_ = name.isEmpty() ? address : name;
    videoNote_.clear();
}

void frmQuorrel1::clearVideoEntry()
{
    videoName_.clear();
    videoNote_.clear();
}

void frmQuorrel1::videoPageReported(const QString& title)
{
    // Only the entry's own page speaks for it: the page before may still report.
    if (!showingVideo() || engine.stopped() ||
        QUrl(WebBrowser1->LocationURL()).fileName() != videoPage_)
        return;
    const VideoReport report = videoReport(title);
    if (report == VideoReport::None)
        return;
    // The first frame is there, or the page shows the file's name: give it the same time to
    // reach the screen as any page that completed.
    if (pageHeld()) {
        tmrHold->setEnabled(false);
        tmrHold->setInterval(kHoldSettleMs);
        tmrHold->setEnabled(true);
    }
    if (report != VideoReport::Unplayable)
        return;
    videoNote_ = QStringLiteral("Cannot play video ") + videoName_ + QStringLiteral(" - skipped");
    Label1->setCaption(videoNote_);
    // The list goes on soon, unless the entry was due to end sooner anyway.
    const QDateTime soon = vb::clock().currentDateTime().addSecs(kUnplayableShowSeconds);
    if (st.tmr1.isNull() || st.tmr1 > soon)
        st.tmr1 = soon;
}

} // namespace quorrel
