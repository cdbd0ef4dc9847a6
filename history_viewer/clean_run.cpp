#include "history_viewer/clean_run.h"

#include <cstdio>

#include "history_viewer/url_cache_listing.h"
#include "platform/browser/web_runtime.h"
#include "platform/net/url_cache.h"
#include "platform/shell/data_folder.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace lindhop {

bool isCleanCommandLine(const QString& commandLine)
{
    return commandLine == QLatin1String("clean");
}

QString cleanRunFolder()
{
    return shell::settleDataFolder(QStringLiteral("Tavrin")).folder;
}

CleanRunResult RunCleanRun(net::UrlCache& cache, const QString& folder, int engineWaitMs)
{
    CleanRunResult result;
    auto note = [&result](const QString& why) {
        if (result.ok) {
            result.ok = false;
            result.error = why;
        }
    };
    if (!cache.isOpen())
        return CleanRunResult{false,
                              QStringLiteral("the URL cache %1 cannot be opened: %2")
                                  .arg(cache.databasePath(), cache.lastError()),
                              {}};
    {
        // Nothing is touched unless the store can be written: a run that would stop half way
        // through the walk leaves everything for the next run instead.
        net::UrlCache::Batch lock(cache);
        if (!lock.isActive())
            return CleanRunResult{
                false,
                QStringLiteral("the URL cache is in use by another program (%1); nothing "
                               "was cleaned")
                    .arg(cache.lastError()),
                {}};
    }

    // Tavrin may hold the store open meanwhile: what the clean deletes must not stay readable in
    // the store's free space, nor in its journal once the clean has ended.
    cache.setEraseDeleted(true);
    UrlCacheListing listing(cache);
    {
        UrlCacheRecords tempFiles, history, cookies;
        listing.CacheDeleteMode = QStringLiteral("x");
        const bool walked = listing.EnumUrlCache(tempFiles, history, cookies);
        listing.CacheDeleteMode.clear();
        if (!walked)
            note(QStringLiteral("not every URL cache entry could be deleted (%1)")
                     .arg(cache.lastError()));
        const qsizetype entries = tempFiles.size() + history.size() + cookies.size();
        result.cleaned << QStringLiteral("%1 URL cache entr%2")
                              .arg(entries)
                              .arg(entries == 1 ? QStringLiteral("y") : QStringLiteral("ies"));
    }
    // Copies whose entries went in a run that was stopped after its commit, and the history
    // kept in damaged stores that were set aside.
    if (!cache.removeUnlistedFiles())
        note(QStringLiteral("the cache's leftover copies could not be removed (%1)")
                 .arg(cache.lastError()));
    int notRemoved = 0;
    cache.removeSetAsideStores(&notRemoved);
    if (notRemoved > 0)
        note(QStringLiteral("%1 damaged URL cache file(s) could not be removed").arg(notRemoved));
    if (!cache.emptyJournal())
        note(QStringLiteral("the URL cache's journal may still hold cleaned entries (%1)")
                 .arg(cache.lastError()));

    const QString typed = folder + QLatin1Char('/') + TypedAddressFile;
    const QString popups = folder + QLatin1Char('/') + StoppedPopupFile;
    const QString historyLog = folder + QLatin1Char('/') + HistoryFile;

    // Each step may fail (an absent file, a folder that cannot be written); the run goes on.
    if (const vb::KillResult k = vb::Kill(typed); !k.ok())
        note(k.error);
    vb::Kill(popups);
    vb::SetAttr(historyLog, vb::vbNormal);
    vb::Kill(historyLog);
    if (const vb::FileResult r = vb::replaceFile(historyLog, QByteArray()); !r)
        note(r.error);
    vb::SetAttr(historyLog, vb::vbHidden);
    if (const vb::FileResult r = vb::replaceFile(popups, QByteArray()); !r)
        note(r.error);
    result.cleaned
        << QStringLiteral("%1, %2 and %3").arg(TypedAddressFile, StoppedPopupFile, HistoryFile);

    // The engine keeps its own copy of every visit; Tavrin, which starts this run on its way
    // out, lets go of it a moment later.
    if (!folder.isEmpty()) {
        const EngineStoreClean engine =
            CleanEngineStore(browser::engineStoreFolder(folder), engineWaitMs);
        if (const QString words = DescribeEngineStoreClean(engine); !words.isEmpty())
            result.cleaned << QStringLiteral("the web engine's ") + words;
        if (engine.notRemoved > 0)
            note(QStringLiteral("%1 file(s) of the web engine's store could not be removed")
                     .arg(engine.notRemoved));
        if (engine.inUse)
            note(QStringLiteral("the web engine was still running; what it wrote after the "
                                "clean was not cleaned"));
    }
    return result;
}

int CleanRunMain()
{
    const QString folder = cleanRunFolder();
    net::UrlCache cache;
    const CleanRunResult r = RunCleanRun(cache, folder);
    std::printf("lindhop clean: cleaned %s\n", qPrintable(r.cleaned.join(QStringLiteral("; "))));
    std::fflush(stdout);
    if (r.ok)
        return 0;
    std::fprintf(stderr, "lindhop clean: %s\n", qPrintable(r.error));
    return 1;
}

} // namespace lindhop
