#pragma once

#include <QString>
#include <QStringList>

#include "history_viewer/engine_store_clean.h"

namespace net {
class UrlCache;
}

// Lindhop's clean run: started by Tavrin when it cleans history at its exit, it empties the URL
// cache and resets Tavrin's history files, without a window. A run that could not do its work
// says so (exit status and standard error).
namespace lindhop {

// Tavrin's files that the run resets, in Tavrin's data folder.
inline const QString TypedAddressFile = QStringLiteral("Qvaddr.txt");
inline const QString StoppedPopupFile = QStringLiteral("StopPop.txt");
inline const QString HistoryFile = QStringLiteral("BrowseHist.txt");

// True when the command line is exactly "clean" (whole text, same case). Anything else, the
// empty command line included, opens the viewer window.
bool isCleanCommandLine(const QString& commandLine);

// The folder whose files the run resets: Tavrin's data folder, settled by the rule Tavrin
// follows (shell::settleDataFolder), its fallback to the program folder included.
QString cleanRunFolder();

// What a clean run did: ok, or what could not be done; and what it cleaned, in words, one item
// a step ("5 URL cache entries", "the web engine's HTTP cache and cookies (12 files)", ...).
struct CleanRunResult {
    bool ok = true;
    QString error;
    QStringList cleaned;
};

// Runs every step in order. The run first takes the URL cache's write lock (waiting the
// store's busy timeout at most): when another program holds it past that, or the cache cannot
// be opened, nothing at all is done and the run fails, so that a later run finds everything
// as it was. Then: every cache entry with the normal bit is deleted (first, so the cache is
// emptied even when a file step fails), the copies no entry names any more and the damaged
// stores set aside are removed, the typed-address list is deleted, the popup log is left empty
// and the history log is left empty and hidden (no longer read-only). A step that fails after
// the start is passed over and the next one runs; the result names the first failure.
// Last, the web engine's own store in the folder (engine_store_clean.h) is emptied, cookies
// included as in the URL cache, after waiting up to engineWaitMs for an ending Tavrin to let
// go of it; a store still held then is a failure of the run, though it is emptied.
CleanRunResult RunCleanRun(net::UrlCache& cache, const QString& folder,
                           int engineWaitMs = kEngineStoreWaitMs);

// The program's clean run: runs it on the shared cache and Tavrin's data folder, says what it
// cleaned on standard output and gives the exit status (0 done, 1 failed, with a line on
// standard error).
int CleanRunMain();

} // namespace lindhop
