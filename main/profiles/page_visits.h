#pragma once

// The history log <data>/BrowseHist.txt: one line per visited page, blocked page and (in
// StopPop.txt) stopped popup, appended, never rewritten here.

#include <QString>

namespace tavrin {

class frmBrowse;

// <data>/BrowseHist.txt and <data>/StopPop.txt.
QString HistoryFile(const QString& dataFolder);
QString StoppedPopupFile(const QString& dataFolder);

// A title or address as it goes into a log line: carriage returns, line feeds and other control
// characters become blanks, so that a page can never write a line of its own into the log.
QString LogText(const QString& text);

// One line of the history log: "yyyy-MM-dd  HH:mm:ss    <user>  <title> -- <address>", at the
// current time.
QString HistoryLine(const QString& user, const QString& title, const QString& address);
// Appends one line to BrowseHist.txt (made when missing).
void AppendHistoryLine(const QString& dataFolder, const QString& user, const QString& title,
                       const QString& address);
// Appends a stopped popup to StopPop.txt: the address stands as title and address.
void LogStoppedPopup(const QString& dataFolder, const QString& user, const QString& address);

// Logs the page of browser websw1 (WebBrowser2 while srchsw is "2"): not in a window about to
// unload, not an empty or blank title, not the
// program's own pages or "about:blank", not a page among the 50 most recent visits of the
// process. A visit still enters that memory while "Stop Logging To History" is checked, or for
// the title "Desktop", but is not written.
void LogVisitedPage(frmBrowse& f);

} // namespace tavrin
