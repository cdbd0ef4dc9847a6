#pragma once

// The history log and the website-blocking check as the browser events call them. The profile
// subsystem owns the blocking keywords and levels, the history trees and History Display; until
// it is built the check blocks nothing and the log only appends the visited pages.

#include <QString>

namespace tavrin {

class frmBrowse;

// <data>/BrowseHist.txt.
QString HistoryFile(const QString& dataFolder);

// One line of the history log: "yyyy-MM-dd  HH:mm:ss    <user>  <title> -- <address>".
QString HistoryLine(const QString& user, const QString& title, const QString& address);

// Checks a page against the blocked keywords (browser 0 = WebBrowser2, 1 = WebBrowser1, 2..20 =
// WebBrowser9(n)); content "x" asks for the page-content levels too. First empties lbyp when it
// is "zz". With blocking off, logging stopped or no keywords set it does nothing.
void CheckWebsiteBlocked(frmBrowse& f, int browser, const QString& title, const QString& address,
                         const QString& content);

// Logs the page of browser websw1 (WebBrowser2 while srchsw is "2"): not empty or blank titles,
// the start page, "about:blank", the block page, or a page among the 50 most recent visits;
// nothing while "Stop Logging To History" (mnusthist) is checked.
void LogVisitedPage(frmBrowse& f);

} // namespace tavrin
