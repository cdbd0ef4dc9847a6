#pragma once

// Site icons on the web tabs: the cache file name of a page's icon, the tab's icon choice, and
// the background fetches that fill the cache (the icon a page names in its links first, else the
// site's /favicon.ico), at most a few at a time, each given up after a time limit.

#include <QString>
#include <QStringList>

#include "platform/win/types.h"

namespace tavrin {

class TavrinSession;

// At most this many icon fetches run at once; a fetch with no answer is given up after this long.
constexpr int kMaxIconFetches = 4;
constexpr int kIconFetchTimeoutMs = 30000;
// How long a site icon that could not be fetched is not asked for again.
constexpr int kMissingIconRetryMs = 10 * 60 * 1000;

// The cache file name of a page address ("http://a.b.c/x" -> "a_b.ico"); empty when the host
// part has no "." (no site icon for such a page).
QString SiteIconFileName(const QString& address);
// The site's icon address: scheme, "//", host and "/favicon.ico"; empty when there is no icon name.
QString SiteIconAddress(const QString& address);

// Asks for the icon of a tab: the addresses are tried in order; the first that gives an icon
// is stored under the name in the icon cache and posted for the window's loop.
void RequestSiteIcon(TavrinSession& s, int tab, win::HWND hwnd, const QString& name,
                     const QStringList& addresses);
// Fetches running and waiting.
int RunningIconFetches(const TavrinSession& s);
int WaitingIconFetches(const TavrinSession& s);

} // namespace tavrin
