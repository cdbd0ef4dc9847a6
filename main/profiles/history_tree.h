#pragma once

// The History and "Popup's" pages of the favorites area: the last ten days of BrowseHist.txt or
// StopPop.txt as a tree by day and site, in the area's second tree.

#include <QDate>
#include <QString>

namespace tavrin {

class frmBrowse;

// The pages of the favorites area's strip that show a history tree.
constexpr int kHistoryPage = 4;
constexpr int kStoppedPopupsPage = 6;

// The site an address is grouped under: empty without "//"; else the host cut before its last
// ".", without a leading "www" label.
QString HistorySite(const QString& address);
// A day as the tree names it: "yyyy-MM-dd  ddd".
QString HistoryDay(const QDate& day);

// Builds the page the strip has selected (the stopped popups for page 6, else the history).
void ShowHistoryPage(frmBrowse& f);
// Adds one logged visit to the History page while it shows; date is "yyyy-MM-dd".
void AddVisitToHistoryTree(frmBrowse& f, const QString& date, const QString& title,
                           const QString& address);
// Whether the favorites area shows the History page now.
bool HistoryPageShowing(frmBrowse& f);
// Whether the favorites area shows the stopped-popup page now.
bool StoppedPopupsPageShowing(frmBrowse& f);
// Adds one stopped popup to the stopped-popup page under its day, keyed as the page's own
// builder keys it, so a popup logged twice on a day never shows as two entries of one key form.
void AddStoppedPopupToTree(frmBrowse& f, const QString& date, const QString& address);

} // namespace tavrin
