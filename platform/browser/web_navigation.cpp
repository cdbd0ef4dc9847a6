// Navigation: the program's own (Navigate, history, Stop, Refresh) and the page's, each put to
// BeforeNavigate2 first; while offline, network addresses come from the URL cache. A parked
// browser's load waits for the on-screen ones (load_queue.h).
#include "platform/browser/web_engine.h"

#include "platform/browser/browser_view.h"
#include "platform/browser/load_queue.h"
#include "platform/browser/own_pages.h"
#include "platform/browser/profile_scripts.h"
#include "platform/browser/web_page.h"
#include "platform/net/url_cache.h"
#include "platform/vb/clock.h"
#include "platform/vb/file_read.h"

#include <QFile>
#include <QRegularExpression>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <utility>

namespace browser {

namespace {

// A link the person clicked in a page opened from a file (or from the program's folder), to
// another local file. The page may read no other file, and the engine refuses the link under
// the same rule ("access denied"); but following a link is no read of the page's: the file is
// opened as the person would open it by its address. A web page's links to files stay refused.
bool linkFromFileToFile(const QUrl& current, const QUrl& target, int type)
{
    const bool fromFile =
        current.isLocalFile() ||
        current.scheme().compare(QLatin1String(kOwnPageScheme), Qt::CaseInsensitive) == 0;
    return type == QWebEnginePage::NavigationTypeLinkClicked && fromFile && target.isLocalFile();
}

} // namespace

void WebEngine::failLater(const QString& url, int code)
{
    vb::callLater(0, this, [this, url, code] {
        NavigationError err{object(), url, QString(), code};
        emitEvent([&](EngineEvents& ev) { ev.navigateError(err); });
    });
}

void WebEngine::navigate(const QString& url, int flags, const QString& targetFrameName,
                         const QByteArray& postData, const QString& headers)
{
    QString normalized;
    if (!normalizeAddress(url, &normalized)) {
        vb::callLater(0, this, [this, url] { reportUnloadable(url, INET_E_INVALID_URL); });
        return;
    }
    // What this browser reads only after DocumentComplete goes into the profile's page script
    // before the page is asked for (it is made again only when that changes).
    if (!lean() && !leanPage()) {
        wantCostlyFacts(profile_, this, costlyFacts(), costlyFactsAfterCompletion());
        installPageScripts(profile_);
    }
    NavigationRequest req;
    req.frame = object();
    req.url = normalized;
    req.flags = flags;
    req.targetFrameName = targetFrameName;
    req.postData = postData;
    req.headers = headers;
    releaseHeldFeatures();
    resting_.showAhead = false;
    standIn_.trail.clear(); // a new page drops the Forward entry
    emitEvent([&](EngineEvents& ev) { ev.beforeNavigate(req); });
    const bool ahead = std::exchange(resting_.showAhead, false);
    if (req.cancel)
        return;
    QUrl target(normalized);
    // The program's own pages come through the data folder's scheme, where they can show their
    // pictures while pages opened from files may not read files.
    if (const QUrl own = ownPageAddress(target, folder_); own.isValid())
        target = own;
    if (postData.isEmpty() && headers.isEmpty() &&
        (standIn_.answerBlank(target) || standIn_.answerOwnPage(target)))
        return;
    if (effectiveOffline() && isNetworkScheme(target)) {
        if (!serveFromCache(normalized))
            failLater(normalized, INET_E_DATA_NOT_AVAILABLE);
        return;
    }
    offlineUrl_.clear();
    loadQueue().drop(this);
    auto start = [this, target, flags, postData, headers, ahead] {
        // Counted from here: the engine reports the start a little later, after the parked
        // browsers of the same window have asked for their loads.
        countOnScreenLoad(true);
        resting_.wakeForLoad();
        ownNavigation_ = true;
        pendingFlags_ = flags;
        if (!postData.isEmpty() || !headers.isEmpty()) {
            QWebEngineHttpRequest r(target, postData.isEmpty() ? QWebEngineHttpRequest::Get
                                                               : QWebEngineHttpRequest::Post);
            r.setPostData(postData);
            for (const QString& line : headers.split(QStringLiteral("\n"), Qt::SkipEmptyParts)) {
                const int colon = line.indexOf(QLatin1Char(':'));
                if (colon > 0)
                    r.setHeader(line.left(colon).trimmed().toLatin1(),
                                line.mid(colon + 1).trimmed().toLatin1());
            }
            loadAsked_ = true;
            page_->load(r);
        } else {
            loadAsked_ = true;
            page_->load(target);
        }
        if (ahead)
            resting_.showLoadAhead();
    };
    if (standIn_.standingIn()) {
        // The page shown was answered without the engine and nothing has loaded it: it stays
        // in front of this navigation as its Back entry (StandIn::lead). One answered whose
        // events are still to come is taken over, as the engine's own page would be.
        standIn_.lead = facts_.hasDocument ? facts_.url : QString();
        start();
        return;
    }
    if (standIn_.reviving) {
        // The page shown was answered without the engine and is being loaded for real: the
        // navigation waits for it, so that it becomes its Back entry as it would have been.
        // Cut short, the end of that load would be taken for the end of this one.
        facts_.busy = true;
        standIn_.afterRevive = std::move(start);
        return;
    }
    if (view_ && (view_->parked() || view_->isHidden()) && loadQueue().onScreenLoads > 0) {
        facts_.busy = true;
        loadQueue().hold(this, std::move(start));
        return;
    }
    start();
}

void WebEngine::countOnScreenLoad(bool loading)
{
    const bool onScreen = loading && view_ && !view_->isHidden() && !view_->parked();
    if (onScreen == countedOnScreen_)
        return;
    countedOnScreen_ = onScreen;
    if (onScreen)
        loadQueue().onScreenStarted();
    else
        loadQueue().onScreenEnded();
}

namespace {

// The picture type a kept copy's headers name ("Content-Type: image/png"), or empty for any other
// copy.
QByteArray keptPictureType(const QString& headers)
{
    for (const QString& line : headers.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.startsWith(QLatin1String("Content-Type:"), Qt::CaseInsensitive))
            continue;
        const QString type = t.mid(13).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
        static const QRegularExpression plain(QStringLiteral("^image/[a-z0-9.+-]+$"));
        return plain.match(type).hasMatch() ? type.toLatin1() : QByteArray();
    }
    return {};
}

} // namespace

bool WebEngine::serveFromCache(const QString& url)
{
    net::UrlCache* uc = cache();
    net::UrlCacheEntry e;
    if (!uc || !uc->find(url, &e) || e.localFileName.isEmpty())
        return false;
    vb::ReadRules rules;
    rules.maxBytes = 2 * 1024 * 1024;
    rules.exactName = true;
    const vb::FileRead page = vb::readFile(e.localFileName, rules);
    if (!page.ok())
        return false;
    const QByteArray& content = page.bytes;
    resting_.wakeForLoad();
    ownNavigation_ = true;
    pendingFlags_ = 0;
    offlineUrl_ = url;
    // A kept picture is shown as the picture it is; a kept page as its markup.
    const QByteArray picture = keptPictureType(e.headerInfo);
    if (!picture.isEmpty())
        page_->setContent(content, picture, QUrl(url));
    else
        page_->setHtml(QString::fromUtf8(content), QUrl(url));
    return true;
}

bool WebEngine::acceptNavigation(const QUrl& url, int type, bool isMainFrame)
{
    const bool redirect = type == QWebEnginePage::NavigationTypeRedirect;
    if (revival_.reviving)
        return true; // the rebuilding of a discarded page: told to nobody
    if (isMainFrame) {
        const bool announced = ownNavigation_ && !redirect;
        ownNavigation_ = false;
        if (!announced) {
            // Links clicked while offline are served from the cache too, and an own page asked
            // for by its file: address comes through its scheme.
            if ((effectiveOffline() && isNetworkScheme(url) && offlineUrl_.isEmpty()) ||
                (!redirect && ownPageAddress(url, folder_).isValid()) ||
                (!redirect && page_ && linkFromFileToFile(page_->url(), url, type))) {
                const QString address = url.toString(QUrl::FullyEncoded);
                vb::callLater(0, this, [this, address] { navigate(address); });
                return false;
            }
            releaseHeldFeatures();
            NavigationRequest req;
            req.frame = object();
            req.url = shown(url);
            req.isRedirect = redirect;
            emitEvent([&](EngineEvents& ev) { ev.beforeNavigate(req); });
            if (req.cancel) {
                if (redirect && loading_)
                    endLoad();
                else
                    refusedLoad_ = true; // the engine still reports a start and a stop
                return false;
            }
            if (!redirect) {
                pendingFlags_ = 0;
                standIn_.trail.clear(); // a new page drops the Forward entry
            }
        }
        refusedLoad_ = false;
        // A navigation of the page's own: its document too gets the mode said last.
        if (!redirect)
            leanMode_.takeMode();
        if (!redirect) {
            subframeRequests_ = 0;
            framesDone_.clear();
            leanMode_.forgetFrames();
        }
        return true;
    }
    leanMode_.noteCommit(); // a frame is asked for by the new document
    NavigationRequest req;
    req.frame = frameDispatch(++subframeRequests_);
    req.url = shown(url);
    leanMode_.noteFrame(req.url); // no page script reports where the frame went
    req.isRedirect = redirect;
    emitEvent([&](EngineEvents& ev) { ev.beforeNavigate(req); });
    if (req.cancel)
        return false;
    if (!redirect)
        emitEvent([&](EngineEvents& ev) { ev.downloadBegin(); });
    return true;
}

int WebEngine::historySkipIndex(int direction) const
{
    // Before its first load the page has no history, and asking the engine would start a
    // renderer for it.
    if (!standIn_.engineUsed)
        return -1;
    const QWebEngineHistory* h = page_->history();
    for (int i = h->currentItemIndex() + direction; i >= 0 && i < h->count(); i += direction)
        if (!hiddenHistory_.contains(i))
            return i;
    return -1;
}

bool WebEngine::canGoBack() const
{
    return historySkipIndex(-1) >= 0 || !standIn_.lead.isEmpty();
}
bool WebEngine::canGoForward() const
{
    return historySkipIndex(1) >= 0 || !standIn_.trail.isEmpty();
}

void WebEngine::goBack()
{
    const int i = historySkipIndex(-1);
    if (i < 0) {
        // Back to the page answered without the engine that the first navigation left: it is
        // loaded now, in place of the page shown, which becomes the Forward entry.
        if (standIn_.lead.isEmpty())
            return;
        const QString lead = std::exchange(standIn_.lead, {});
        const QString left = facts_.url;
        navigate(lead, navNoHistory);
        standIn_.trail = left;
        return;
    }
    resting_.wakeForLoad();
    page_->history()->goToItem(page_->history()->itemAt(i));
}

void WebEngine::goForward()
{
    const int i = historySkipIndex(1);
    if (i < 0) {
        // Forward again to the page that the step back to the page answered left.
        if (const QString trail = std::exchange(standIn_.trail, {}); !trail.isEmpty())
            navigate(trail);
        return;
    }
    resting_.wakeForLoad();
    page_->history()->goToItem(page_->history()->itemAt(i));
}

void WebEngine::stop()
{
    loadQueue().drop(this);
    if (std::exchange(standIn_.afterRevive, {}))
        endLoad(); // the navigation that waited for the page shown to be rebuilt
    if (!loading_) {
        facts_.busy = false;
        return;
    }
    endLoad();
    standIn_.blankPending = false;
    // An answered blank page has nothing in the engine to stop, and asking would start the
    // renderer it saves.
    if (standIn_.engineUsed)
        page_->triggerAction(QWebEnginePage::Stop);
}

void WebEngine::reload(bool fromServer)
{
    if (!facts_.hasDocument)
        return;
    if (!offlineUrl_.isEmpty()) {
        serveFromCache(offlineUrl_);
        return;
    }
    if (!standIn_.engineUsed) {
        // The page answered without the engine: loaded by it this time.
        const QUrl answered =
            standIn_.url.isEmpty() ? QUrl(QStringLiteral("about:blank")) : standIn_.url;
        resting_.wakeForLoad();
        loadAsked_ = true;
        page_->load(answered);
        return;
    }
    resting_.wakeForLoad();
    page_->triggerAction(fromServer ? QWebEnginePage::ReloadAndBypassCache
                                    : QWebEnginePage::Reload);
}

} // namespace browser
