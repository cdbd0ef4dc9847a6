/*
 * Fills the replaceable sources of DesktopState with the system's counters, a shared meter and
 * network downloads.
 */
#include "main/desktop/desktop_state.h"

#include <QPointer>
#include <QUrl>

#include "main/desktop/icon_fetcher.h"
#include "platform/net/download.h"

namespace tavrin {

DesktopState::DesktopState()
    : makeUsageCounters([] { return std::make_unique<controls::ProcUsageCounters>(); }),
      // One meter for the session: its memory file stays open between readings.
      memoryStatus(
          [meter = std::make_shared<media::SystemMeter>()] { return meter->memoryStatus(); })
{
    startIconDownload = [this](const QString& url, const QString& path, IconDone done) {
        QPointer<net::Download> d = net::Download::start(
            QUrl(url), path, [done](const net::DownloadResult& r) { done(r.ok); },
            iconFetchContext.get());
        // The QPointer turns null once the download object is deleted, so a late stop does
        // nothing.
        return std::function<void()>([d] {
            if (d)
                d->abort();
        });
    };
}

// Defined here because destroying the fetcher windows needs the complete frmBrowse10 type.
DesktopState::~DesktopState() = default;

} // namespace tavrin
