#pragma once

#include <QString>

namespace net {
class UrlCache;
}

// Lindhop's clean run: started by Tavrin when it cleans history at its exit, it empties the URL
// cache and resets Tavrin's history files, without a window.
namespace lindhop {

// Tavrin's files that the run resets, in Tavrin's data folder.
inline const QString TypedAddressFile = QStringLiteral("Qvaddr.txt");
inline const QString StoppedPopupFile = QStringLiteral("StopPop.txt");
inline const QString HistoryFile = QStringLiteral("BrowseHist.txt");

// True when the command line is exactly "clean" (whole text, same case). Anything else, the
// empty command line included, opens the viewer window.
bool isCleanCommandLine(const QString& commandLine);

// The folder whose files the run resets: Tavrin's data folder, found by the same rule Tavrin
// uses (Lindhop does not live beside its data on this platform).
QString cleanRunFolder();

// Runs every step in order, passing over a step that fails: every cache entry with the normal
// bit is deleted (first, so the cache is emptied even when a file step fails), the typed-address
// list is deleted, the popup log is left empty and the history log is left empty and hidden
// (no longer read-only). Nothing is reported.
void RunCleanRun(net::UrlCache& cache, const QString& folder);

} // namespace lindhop
