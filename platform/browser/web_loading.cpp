// The engine's reports of a load made into the control's events: its start, the document's
// commitment, its end or failure, DocumentComplete and the visit recorded in the URL cache; a
// discarded page's rebuilding raises none of them.
#include "platform/browser/lean_page.h"
#include "platform/browser/web_engine.h"

#include "platform/browser/browser_view.h"
#include "platform/browser/own_pages.h"
#include "platform/browser/page_guards.h"
#include "platform/browser/page_texts.h"
#include "platform/browser/profile_scripts.h"
#include "platform/browser/web_page.h"
#include "platform/net/download.h"
#include "platform/net/url_cache.h"
#include "platform/vb/clock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <memory>
#include <utility>

namespace browser {

namespace {

// Chromium's "the load was cancelled" (a newer load or Stop took its place).
constexpr int kErrAborted = -3;

// The NavigateError code of a failed load: the HTTP status, or a negative code for failures
// that have none.
int navigateErrorCode(int domain, int code)
{
    switch (domain) {
    case QWebEngineLoadingInfo::HttpStatusCodeDomain:
        return code;
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return INET_E_RESOURCE_NOT_FOUND;
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        return INET_E_INVALID_CERTIFICATE;
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
        // -105 name not resolved, -137 name resolution failed
        if (code == -105 || code == -137)
            return INET_E_RESOURCE_NOT_FOUND;
        return INET_E_CANNOT_CONNECT;
    case QWebEngineLoadingInfo::HttpErrorDomain:
    case QWebEngineLoadingInfo::FtpErrorDomain:
        return INET_E_DOWNLOAD_FAILURE;
    default:
        // -300 invalid URL, -301 disallowed scheme
        if (code == -300 || code == -301)
            return INET_E_INVALID_URL;
        if (code == -6) // file not found
            return INET_E_RESOURCE_NOT_FOUND;
        return INET_E_DOWNLOAD_FAILURE;
    }
}

// How long a navigation away from a page answered without the engine waits for that page,
// loaded for real, to report its document.
constexpr int kReviveHelloWaitMs = 2000;

} // namespace

void WebEngine::onLoadingChanged(int status, const QUrl& url, int domain, int code, bool errorPage)
{
    // A refused request of the page is told once its load has ended, or another begins.
    tellRefusal();
    loadAsked_ = false;
    // At the load's end, before anything of the program's can start another: the page is at
    // rest then, and no document of it is being made while the scripts are given again.
    if (status != QWebEngineLoadingInfo::LoadStartedStatus)
        keepPageScripts(page_);
    if (revival_.reviving) {
        if (status == QWebEngineLoadingInfo::LoadStartedStatus) {
            if (view_)
                view_->updatePageVisibility();
            return;
        }
        // Rebuilt: the writes made meanwhile reach the new document, and out of sight it
        // rests again.
        revival_.reviving = false;
        standIn_.reviving = false;
        if (leanPage())
            revival_.awaitHello = false; // its pages never greet
        const QStringList calls = std::exchange(revival_.calls, {});
        for (const QString& call : calls)
            runPage(call);
        // A full page reports its facts as it is rebuilt; a lean one is asked for them.
        if (leanPage())
            leanMode_.runPage(QString(), (costlyFacts() & (kBodyText | kBodyMarkup)) | kLeanLists);
        resting_.restLater();
        if (standIn_.afterRevive && revival_.awaitHello) {
            // Should the rebuilt page never report, the navigation waits no longer.
            QTimer::singleShot(kReviveHelloWaitMs, this, [this] {
                revival_.awaitHello = false;
                standIn_.continueAfterRevive();
            });
        }
        standIn_.continueAfterRevive();
        return;
    }
    if (status == QWebEngineLoadingInfo::LoadStartedStatus && refusedLoad_) {
        // The start and end of a navigation that BeforeNavigate2 refused: not a load.
        refusedLoad_ = false;
        swallowing_ = true;
        return;
    }
    if (swallowing_ && status != QWebEngineLoadingInfo::LoadStartedStatus) {
        swallowing_ = false;
        return;
    }
    swallowing_ = false;
    switch (status) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        if (view_)
            view_->updatePageVisibility();
        ++loadSerial_;
        loading_ = true;
        loadFactsSeen_ = false;
        // A new document: its refusals and boxes are counted afresh.
        requestRefusedThisPage_ = false;
        scriptWindows_ = {};
        dialogGate_ = std::make_shared<PageDialogGate>();
        ending_ = false;
        countOnScreenLoad(true);
        committed_ = false;
        leanMode_.noteLoadStart();
        facts_.busy = true;
        // The control reports loading from the start of a top-level load, as the browser
        // control does; the page shown stays readable meanwhile.
        facts_.readyState = READYSTATE_LOADING;
        emitEvent([&](EngineEvents& ev) { ev.downloadBegin(); });
        emitEvent([&](EngineEvents& ev) { ev.progressChange(0, kProgressMax); });
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        if (loading_)
            endLoad();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        if (loading_)
            finishLoad();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        if (!loading_)
            break;
        if (code == kErrAborted && domain != QWebEngineLoadingInfo::HttpStatusCodeDomain) {
            endLoad();
            break;
        }
        leanMode_.noteCommit(); // the error document, if any, comes first as in full mode
        const int serial = loadSerial_;
        NavigationError err{object(), offlineUrl_.isEmpty() ? shown(url) : offlineUrl_, QString(),
                            navigateErrorCode(domain, code)};
        emitEvent([&](EngineEvents& ev) { ev.navigateError(err); });
        if (serial != loadSerial_ || !loading_)
            break; // the handler moved on
        if (err.cancel) {
            endLoad();
            break;
        }
        (void)errorPage;
        finishLoad(); // the engine's own error page, or the server's error document
        break;
    }
    }
}

void WebEngine::commitDocument(const QString& docToken)
{
    committed_ = true;
    // A new document is laid out at the view's size from the start.
    resting_.forgetFirstShowing();
    leanMode_.documentCommitted(view_ ? view_->size() : QSize());
    docToken_ = docToken;
    // A lean document never says hello: the next one's greeting is not its own.
    tokenPending_ = docToken.isEmpty() && !leanPage();
    beginDocument();
    loadFactsSeen_ = false;
    deferredFacts_ = costlyFacts();
    PageFacts f;
    f.hasDocument = true;
    f.url = offlineUrl_.isEmpty() ? shown(page_->url()) : offlineUrl_;
    f.readyState = READYSTATE_INTERACTIVE;
    f.busy = loading_;
    f.hasFocus = facts_.hasFocus;
    facts_ = f;
    if (loading_ && !docToken.isEmpty())
        leaveFactsForAfterLoad();
    if (loading_) {
        emitEvent([&](EngineEvents& ev) { ev.navigateComplete(object(), facts_.url); });
        afterCommitHistory();
    }
}

void WebEngine::afterCommitHistory()
{
    QWebEngineHistory* h = page_->history();
    const int index = h->currentItemIndex();
    // Entries past the end belong to a forward list that this navigation dropped.
    QSet<int> kept;
    for (int i : std::as_const(hiddenHistory_))
        if (i < h->count())
            kept.insert(i);
    hiddenHistory_ = kept;
    if ((pendingFlags_ & navNoHistory) && index > 0)
        hiddenHistory_.insert(index - 1);
    pendingFlags_ = 0;
    const bool forward = canGoForward();
    const bool back = canGoBack();
    emitEvent([&](EngineEvents& ev) { ev.commandStateChange(CSC_NAVIGATEFORWARD, forward); });
    emitEvent([&](EngineEvents& ev) { ev.commandStateChange(CSC_NAVIGATEBACK, back); });
}

void WebEngine::finishLoad()
{
    if (leanPage()) {
        leanMode_.finishLoad();
        return;
    }
    if (!committed_)
        commitDocument(QString());
    const int serial = loadSerial_;
    QPointer<WebEngine> self(this);
    ending_ = true;
    if (loadReportSuffices()) {
        // The page reported its load event already: DocumentComplete goes out with the
        // engine's end of the load, not one round trip to the page later.
        completeLoad();
        if (!self || serial != loadSerial_ || loading_ || !facts_.hasDocument)
            return;
    }
    // The facts are asked for once more (after any writes the handlers made). The answer
    // completes the load unless the page's report of its load event came first; after the
    // completion it only brings the facts up to date.
    askFacts([self, serial](const QVariant& v) {
        if (!self || serial != self->loadSerial_)
            return;
        self->applyFactsAnswer(v);
        if (self->loading_)
            self->completeLoad();
    });
}

void WebEngine::leaveFactsForAfterLoad()
{
    // The page starts with what the profile's browsers leave for later. Told as the document is
    // made, this browser's own word reaches the page in the course of its parsing, for a slow
    // page before its load's reports; for a quick one it comes too late, and what the program
    // reads at completion comes with the ask at the load's end instead.
    const int afterLoad = costlyFactsAfterCompletion();
    if (afterLoad != profileAfterLoad(profile_))
        page_->runJavaScript(
            QStringLiteral("window.__vbPage && window.__vbPage.later(%1)").arg(afterLoad),
            QWebEngineScript::ApplicationWorld);
}

bool WebEngine::loadReportSuffices() const
{
    return loadFactsSeen_ && !(deferredFacts_ & costlyFactsAtCompletion());
}

void WebEngine::completeLoad()
{
    const int serial = loadSerial_;
    // Frames the page script has not reported yet complete now, before the top-level page.
    const int frames = facts_.hasDocument ? subframeRequests_ : 0;
    for (int i = 1; i <= frames && serial == loadSerial_; ++i) {
        if (framesDone_.contains(i))
            continue;
        framesDone_.insert(i);
        const QString frameUrl = leanMode_.frameUrl(i);
        emitEvent([&](EngineEvents& ev) { ev.navigateComplete(frameDispatch(i), frameUrl); });
        emitEvent([&](EngineEvents& ev) { ev.downloadComplete(); });
        emitEvent([&](EngineEvents& ev) { ev.documentComplete(frameDispatch(i), frameUrl); });
    }
    if (serial != loadSerial_)
        return;
    loading_ = false;
    countOnScreenLoad(false);
    facts_.busy = false;
    facts_.readyState = READYSTATE_COMPLETE;
    const QString url = facts_.url;
    emitEvent([&](EngineEvents& ev) { ev.downloadComplete(); });
    if (serial != loadSerial_)
        return;
    emitEvent([&](EngineEvents& ev) { ev.documentComplete(object(), url); });
    if (serial != loadSerial_)
        return;
    emitEvent([&](EngineEvents& ev) { ev.progressChange(-1, kProgressMax); });
    emitEvent([&](EngineEvents& ev) { ev.statusTextChange(QStringLiteral("Done")); });
    // The windows the page was refused while it loaded stay counted in the status text.
    if (scriptWindows_.refused > 0 && serial == loadSerial_) {
        const QString refused = refusedWindowsText(scriptWindows_.refused);
        emitEvent([&](EngineEvents& ev) { ev.statusTextChange(refused); });
    }
    tellRefusal();
    recordInCache();
    resting_.restLater();
}

void WebEngine::recordInCache()
{
    const QUrl u(facts_.url);
    if (!offlineUrl_.isEmpty() || !isNetworkScheme(u))
        return;
    net::UrlCache* uc = cache();
    if (!uc)
        return;
    const QDateTime now = vb::clock().currentDateTime().toUTC();
    uc->recordVisit(cacheUser_, facts_.url, facts_.title, now);
    const QString address = facts_.url;
    QPointer<WebEngine> self(this);
    // A picture shown by itself is kept as the picture: its document's markup only names the
    // picture's address, which an offline preview cannot reach. Its type is asked in the
    // program's own world, where the page's scripts cannot change the answer; the markup comes
    // first, so that a page that cannot be the engine's document for a picture (one that does
    // not show a picture, or holds more than a picture's few lines) is kept without the ask:
    // a lean page of text is not given that world for it.
    page_->toHtml([self, address, now](const QString& html) {
        if (!self || html.isEmpty())
            return;
        const auto keepMarkup = [self, address, now, html] {
            if (net::UrlCache* c = self->cache())
                c->storePageCopy(address, html.toUtf8(), QStringLiteral("HTTP/1.1 200 OK"), now);
        };
        constexpr qsizetype kPictureDocumentMax = 8 * 1024;
        if (html.size() > kPictureDocumentMax ||
            !html.contains(QLatin1String("<img"), Qt::CaseInsensitive)) {
            keepMarkup();
            return;
        }
        self->page_->runJavaScript(QStringLiteral("document.contentType"),
                                   QWebEngineScript::ApplicationWorld,
                                   [self, address, now, keepMarkup](const QVariant& type) {
                                       if (!self)
                                           return;
                                       const QString mime = type.toString();
                                       if (mime.startsWith(QLatin1String("image/")))
                                           self->recordPictureInCache(address, mime, now);
                                       else
                                           keepMarkup();
                                   });
    });
}

void WebEngine::recordPictureInCache(const QString& address, const QString& mimeType,
                                     const QDateTime& when)
{
    // The engine hands out no bytes of what it shows: the picture is fetched once more (from
    // the same address, into a folder of its own that goes with the fetch) and kept whole.
    auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid())
        return;
    const QString target = folder->filePath(QStringLiteral("picture"));
    QPointer<WebEngine> self(this);
    net::Download::start(
        QUrl(address), target,
        [self, address, mimeType, when, folder](const net::DownloadResult& r) {
            if (!self || !r.ok)
                return;
            QFile f(r.filePath);
            if (!f.open(QIODevice::ReadOnly))
                return;
            const QByteArray bytes = f.readAll();
            if (net::UrlCache* c = self->cache())
                c->storePageCopy(address, bytes,
                                 QStringLiteral("HTTP/1.1 200 OK\r\nContent-Type: ") + mimeType,
                                 when);
        },
        this);
}

void WebEngine::endLoad()
{
    ++loadSerial_;
    loading_ = false;
    countOnScreenLoad(false);
    ownNavigation_ = false;
    facts_.busy = false;
    facts_.readyState = facts_.hasDocument ? READYSTATE_COMPLETE : READYSTATE_UNINITIALIZED;
    emitEvent([&](EngineEvents& ev) { ev.downloadComplete(); });
    resting_.restLater();
}

} // namespace browser
