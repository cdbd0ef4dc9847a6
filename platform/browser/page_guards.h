#pragma once

// What a page may do to the program that runs it, beyond what it may show: which of its
// requests leave at all (a rule the program sets per data folder, as for blocked sites), and how
// many windows it may open without the user's hand.

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace browser {

// ---- requests of a data folder's pages
// A request a rule refused, as the program hears of it: the first one of each page shown.
struct RefusedRequest {
    QString pageUrl;   // the page shown when it asked (its top-level address)
    QString pageTitle; // that page's title, as far as it is known
    QString url;       // what it asked for
    QString reason;    // what the rule gave (for blocked sites: the keyword found)
};

struct RequestRule {
    // Why a request to url is refused, or nothing to let it through. Asked for every network
    // request (http, https, ftp, ws, wss) of every page of the folder's browsers (pictures,
    // style sheets, scripts, frames, fetch, XHR, beacons, WebSockets) except the top-level
    // navigation, which the program's BeforeNavigate2 decides. Runs on the main thread, once a
    // request: keep it quick.
    std::function<std::optional<QString>(const QUrl& url)> refuses;
    // Told of the first refused request of each page (a page that asks a hundred times is
    // heard once).
    using Refused = std::function<void(const RefusedRequest&)>;
    Refused refused;
};

// The rule of the pages of dataFolder's browsers (see profileFor()); an empty rule lets
// everything through. Set it at any time: it holds from the next request.
void setRequestRule(const QString& dataFolder, RequestRule rule);
// The rule of a folder, or nullptr when none is set.
const RequestRule* requestRule(const QString& dataFolder);

// ---- local files a page opens
// Whether an address names a local file as the browser would read it: a file: URL or an
// absolute path.
bool namesLocalFile(const QString& address);
// Whether a page shown at `page` may have `target` opened for it in a window or tab: a page
// from the web (any page that is not a local file or the program's own) never opens a local
// file. The engine already refuses its clicks, middle clicks, _blank links and window.open on
// one; the program's own ways to open a page's link (the page menu's "Open link in new
// tab/window") keep to the same rule. A local page may open another local file.
bool pageMayOpen(const QUrl& page, const QUrl& target);

// ---- windows a page opens
// A page may open a new window from the user's gesture (a click, a key) at any time. Without
// one (a script on its own, a timer, a loop) the pages of the process together open at most
// kScriptWindowsPerSecond windows in any second, whatever the program's pop-up setting: a
// window.open flood opened hundreds of windows, and every window it opened could flood in turn.
// A page refused once opens no more windows on its own until its next document (the engine).
// A rate alone does not end a flood that keeps under it (one window every half second opened
// hundreds), so each document also opens at most kScriptWindowsPerDocument windows on its own;
// its next document (a navigation) counts afresh.
inline constexpr int kScriptWindowsPerSecond = 3;
inline constexpr int kScriptWindowsPerDocument = 5;
// Whether one more window asked for without a gesture may open at msNow (a steady clock in
// milliseconds); counts it when it may.
bool mayOpenScriptWindow(qint64 msNow);
// The windows one document has asked for without a gesture: those it opened and those refused.
struct ScriptWindowCount {
    int opened = 0;
    int refused = 0;
};
// Whether the document counted in `document` may open one more window without a gesture at
// msNow: not once it has been refused one, nor past its total, nor above the process's rate.
// Counts the window as opened or refused.
bool mayOpenScriptWindow(ScriptWindowCount& document, qint64 msNow);
// Forgets the windows counted so far (tests).
void resetScriptWindowCount();
// The status text while a page has had count windows refused.
QString refusedWindowsText(int count);

} // namespace browser
