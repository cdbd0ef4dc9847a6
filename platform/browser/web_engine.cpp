// The engine on Qt WebEngine (web_engine.h): what makes a browser and what it is made of. Its
// work is spread by concern: navigation (web_navigation.cpp), the engine's reports of a load
// (web_loading.cpp), pages answered without the engine (stand_in_pages.cpp), rest out of sight
// and the view's surface (engine_rest.cpp), the page's messages (page_messages.cpp), its
// requests, boxes and windows (page_requests.cpp), writes and commands (page_writes.cpp), lean
// mode (lean_engine.cpp); the view, the page and the profile's scripts have files of their own.
#include "platform/browser/web_engine.h"

#include "platform/browser/browser_view.h"
#include "platform/browser/cache_records.h"
#include "platform/browser/load_queue.h"
#include "platform/browser/own_pages.h"
#include "platform/browser/page_script.h"
#include "platform/browser/profile_scripts.h"
#include "platform/browser/web_page.h"
#include "platform/browser/web_runtime.h"
#include "platform/net/offline.h"

#include <QCoreApplication>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

namespace browser {

WebEngine::WebEngine(QWebEngineProfile* profile, QObject* parent)
    : Engine(parent), profile_(profile ? profile : profileFor())
{
    // Also for a profile made elsewhere: the renderer is chosen before the first view exists.
    chooseSceneGraphForWebViews();
    cacheUser_ = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    folder_ = profileFolder(profile_);
    view_ = new BrowserView(this);
    page_ = new BrowserPage(profile_, this);
    page_->setParent(this);
    view_->setPage(page_);

    channel_ = new QWebChannel(this);
    bridge_ = new PageBridge(this);
    channel_->registerObject(QString::fromLatin1(kBridgeObjectName), bridge_);
    page_->setWebChannel(channel_, QWebEngineScript::ApplicationWorld);

    wantCostlyFacts(profile_, this, costlyFacts(), costlyFactsAfterCompletion());
    connect(this, &QObject::destroyed, profile_, [profile = profile_, key = this] {
        const bool read = costlyFactsByProfile()[profile].remove(key);
        const bool lean = leanBrowsersByProfile()[profile].remove(key);
        if (read || lean)
            installPageScripts(profile);
    });
    installPageScripts(profile_);

    resting_.setUp();

    interceptor_ = std::make_unique<OfflineInterceptor>(this);
    page_->setUrlRequestInterceptor(interceptor_.get());

    connectPage();
    // The profile records its cookies once each, under every user its browsers record for.
    detail::ProfileRecords::of(profile_).addUser(cacheUser_);
}

void WebEngine::connectPage()
{
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& i) {
        onLoadingChanged(int(i.status()), i.url(), int(i.errorDomain()), i.errorCode(),
                         i.isErrorPage());
    });
    connect(page_, &QWebEnginePage::loadProgress, this, [this](int p) {
        if (loading_)
            emitEvent([&](EngineEvents& ev) { ev.progressChange(p * 100, kProgressMax); });
    });
    connect(page_, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
        if (revival_.reviving)
            return; // the same page again: its caption stands
        // A page without a title is named by its address; an own page by its file's name.
        const QString t = shownTitle(title);
        // A lean page has no script to report its title: the engine's word stands for it, so
        // that the window reading the document's title on this event sees the new one.
        leanMode_.noteTitle();
        emitEvent([&](EngineEvents& ev) { ev.titleChange(t); });
        // The engine's first title of a new entry (its address) comes as the entry is
        // committed, and before the page's greeting would: the document follows it.
        leanMode_.noteCommit();
    });
    connect(page_, &QWebEnginePage::urlChanged, this, [this](const QUrl& u) {
        if (committed_ && offlineUrl_.isEmpty() && !u.isEmpty())
            facts_.url = shown(u);
    });
    connect(page_, &QWebEnginePage::scrollPositionChanged, this,
            [this](const QPointF& p) { leanMode_.scrolled(p); });
    connect(page_, &QWebEnginePage::contentsSizeChanged, this,
            [this] { leanMode_.contentsResized(); });
    connect(page_, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
        if (revival_.reviving)
            return;
        emitEvent([&](EngineEvents& ev) { ev.statusTextChange(url); });
    });
    connect(page_, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& r) { onNewWindowRequested(r); });
    connect(page_, &QWebEnginePage::windowCloseRequested, this, [this] {
        WindowClosingRequest req;
        emitEvent([&](EngineEvents& ev) { ev.windowClosing(req); });
        if (!req.cancel)
            emitEvent([&](EngineEvents& ev) { ev.quit(); });
    });
    connect(page_, &QWebEnginePage::geometryChangeRequested, this, [this](const QRect& g) {
        emitEvent([&](EngineEvents& ev) { ev.windowSetLeft(g.x()); });
        emitEvent([&](EngineEvents& ev) { ev.windowSetTop(g.y()); });
        emitEvent([&](EngineEvents& ev) { ev.windowSetWidth(g.width()); });
        emitEvent([&](EngineEvents& ev) { ev.windowSetHeight(g.height()); });
    });
    connect(page_, &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError e) {
        // Never accepted behind the user's back: the load fails and NavigateError reports it.
        e.rejectCertificate();
    });
    connect(page_, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature f) {
                page_->setFeaturePermission(origin, f, QWebEnginePage::PermissionDeniedByUser);
            });
    // Queued: the page's own count of its PDF files drops in a handler connected later.
    connect(
        page_, &QWebEnginePage::pdfPrintingFinished, this,
        [this] {
            if (!writingOutput())
                emit outputDone();
        },
        Qt::QueuedConnection);
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                holdScriptsPerPage(profile_);
                if (!loading_)
                    return;
                const QString url = facts_.url;
                endLoad();
                failLater(url, INET_E_DOWNLOAD_FAILURE);
            });
}

WebEngine::~WebEngine()
{
    detail::ProfileRecords::of(profile_).removeUser(cacheUser_);
    loadQueue().drop(this);
    countOnScreenLoad(false);
    // The view may already be gone with the form that held it. The page goes before its
    // profile, and before the interceptor it uses.
    delete view_.data();
    delete page_;
    page_ = nullptr;
}

QString WebEngine::shown(const QUrl& url) const
{
    return shownAddress(url, folder_).toString(QUrl::FullyEncoded);
}

QString WebEngine::shownTitle(const QString& title) const
{
    return browser::shownTitle(title, folder_);
}

QWidget* WebEngine::widget()
{
    return view_.data();
}

void WebEngine::placeView(const QRect& r)
{
    if (view_)
        view_->place(r);
}

void WebEngine::showPageAhead()
{
    resting_.showAhead = true;
}

QWebEnginePage* WebEngine::page() const
{
    return page_;
}

net::UrlCache* WebEngine::cache()
{
    return detail::ProfileRecords::of(profile_).cache();
}

void WebEngine::setCacheUser(const QString& user)
{
    detail::ProfileRecords& records = detail::ProfileRecords::of(profile_);
    records.removeUser(cacheUser_);
    cacheUser_ = user;
    records.addUser(cacheUser_);
}

bool WebEngine::effectiveOffline() const
{
    return offline() || net::IsWorkOffline();
}

void WebEngine::setCostlyFacts(int groups)
{
    Engine::setCostlyFacts(groups);
    if (leanPage())
        return; // its pages have no script to read them; said again when they have
    wantCostlyFacts(profile_, this, costlyFacts(), costlyFactsAfterCompletion());
    installPageScripts(profile_);
}

void WebEngine::setLean(bool on)
{
    if (on == lean())
        return;
    Engine::setLean(on);
    // A browser whose page has had no document from the engine yet has nothing live to keep:
    // the mode holds at once, as if said before its first navigation. Any other keeps its
    // document as it is (its script, channel and events) and takes the mode with its next one.
    if (!standIn_.engineUsed)
        leanMode_.takeMode();
}

void WebEngine::leaveLeanNow()
{
    const bool wasLeanPage = leanPage();
    Engine::setLean(false);
    if (!wasLeanPage)
        return; // a full document, or a lean word not taken yet: the next one is full anyway
    leanMode_.takeMode();
    // A document not there (discarded, being rebuilt) or not yet committed gets the scripts
    // with its own making; the one shown gets them now. Its greeting names the same document,
    // so the program's handles on it stay good.
    if (!facts_.hasDocument || rest_ == PageRest::Discarded || revival_.reviving ||
        (loading_ && !committed_))
        return;
    tokenPending_ = true;
    page_->runJavaScript(pageHookScript(), QWebEngineScript::MainWorld);
    // The load's reports are past: nothing is left for after a load that has ended.
    page_->runJavaScript(
        pageBridgeScript(PageBridge::staticMetaObject.indexOfMethod("report(QString)"),
                         costlyFacts(), 0),
        QWebEngineScript::ApplicationWorld);
    const quint64 document = documentSerial();
    QPointer<WebEngine> self(this);
    askFacts([self, document](const QVariant& v) {
        if (self && document == self->documentSerial())
            self->applyFactsAnswer(v);
    });
}

void WebEngine::setMediaPlaysUnprompted(bool on)
{
    Engine::setMediaPlaysUnprompted(on);
    page_->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, !on);
}

} // namespace browser
