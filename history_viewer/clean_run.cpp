#include "history_viewer/clean_run.h"

#include "history_viewer/url_cache_listing.h"
#include "platform/net/url_cache.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace lindhop {

bool isCleanCommandLine(const QString& commandLine)
{
    return commandLine == QLatin1String("clean");
}

QString cleanRunFolder()
{
    return shell::dataFolder(QStringLiteral("Tavrin"));
}

void RunCleanRun(net::UrlCache& cache, const QString& folder)
{
    UrlCacheListing listing(cache);
    {
        UrlCacheRecords tempFiles, history, cookies;
        listing.CacheDeleteMode = QStringLiteral("x");
        listing.EnumUrlCache(tempFiles, history, cookies);
        listing.CacheDeleteMode.clear();
    }

    const QString typed = folder + QLatin1Char('/') + TypedAddressFile;
    const QString popups = folder + QLatin1Char('/') + StoppedPopupFile;
    const QString historyLog = folder + QLatin1Char('/') + HistoryFile;

    // Each step may fail (an absent file, a folder that cannot be written); the run goes on.
    vb::Kill(typed);
    vb::Kill(popups);
    vb::SetAttr(historyLog, vb::vbNormal);
    vb::Kill(historyLog);
    vb::replaceFile(historyLog, QByteArray());
    vb::SetAttr(historyLog, vb::vbHidden);
    vb::replaceFile(popups, QByteArray());
}

} // namespace lindhop
