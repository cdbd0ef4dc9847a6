#include "platform/browser/web_engine.h"

#include "platform/browser/cache_records.h"
#include "platform/browser/own_pages.h"
#include "platform/browser/page_dialogs.h"
#include "platform/browser/page_guards.h"
#include "platform/browser/page_output.h"
#include "platform/browser/page_script.h"
#include "platform/browser/page_texts.h"
#include "platform/browser/page_title.h"
#include "platform/browser/web_runtime.h"
#include "platform/net/offline.h"
#include "platform/net/url_cache.h"
#include "platform/vb/activity.h"
#include "platform/vb/clock.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QHideEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QMoveEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <algorithm>
#include <cmath>

namespace browser {

namespace {

// Largest message the page may send; a bigger one is dropped unread.
constexpr qsizetype kMaxMessage = 20 * 1024 * 1024;
constexpr qsizetype kMaxText = 4 * 1024 * 1024;
constexpr int kMaxList = 2000;
// Chromium's "the load was cancelled" (a newer load or Stop took its place).
constexpr int kErrAborted = -3;
// Default font sizes for the five text sizes.
constexpr int kTextSizes[] = {10, 13, 16, 20, 24};

QString jsonText(const QJsonValue& v)
{
    if (!v.isString())
        return QString();
    QString s = v.toString();
    if (s.size() > kMaxText)
        s.truncate(kMaxText);
    return s;
}

int jsonInt(const QJsonValue& v)
{
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return 0;
    return int(qBound(-10000000.0, d, 10000000.0));
}

bool jsonBox(const QJsonValue& v, ElementBox* box)
{
    if (!v.isArray())
        return false;
    const QJsonArray a = v.toArray();
    if (a.size() != 8)
        return false;
    *box = ElementBox{jsonInt(a[0]), jsonInt(a[1]), jsonInt(a[2]), jsonInt(a[3]),
                      jsonInt(a[4]), jsonInt(a[5]), jsonInt(a[6]), jsonInt(a[7])};
    return true;
}

QString jsArgs(const QJsonArray& args)
{
    return QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact));
}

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

bool isNetworkScheme(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("ftp") ||
           s == QLatin1String("ws") || s == QLatin1String("wss");
}

// Loads of browsers on screen go first. A window keeps many browsers parked off screen (one per
// hidden tab) and starts them all at once; with every page of a site sharing one renderer, the
// page the user looks at would otherwise wait behind all the hidden ones. A parked or hidden
// browser's load therefore starts once no on-screen load is under way, when its browser comes
// into sight, or after kMaxHoldMs at the latest (an on-screen page on a slow server must not keep
// the hidden tabs empty). At start-up the hidden browser of the busy picture page loaded beside
// tab 1's page in the same renderer and doubled the time tab 1 took to complete.
constexpr int kMaxHoldMs = 1500;
// How long a navigation away from a page answered without the engine waits for that page,
// loaded for real, to report its document.
constexpr int kReviveHelloWaitMs = 2000;

struct LoadQueue {
    int onScreenLoads = 0;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> held;
    // Tells the hold timer of an earlier round (already released) from the current one.
    int round = 0;
    bool timerSet = false;

    void release()
    {
        ++round;
        timerSet = false;
        auto starts = std::move(held);
        held.clear();
        for (auto& [owner, start] : starts)
            if (owner)
                start();
    }
    void hold(QObject* owner, std::function<void()> start)
    {
        // A newer load of the same browser replaces its held one.
        std::erase_if(held, [owner](const auto& h) { return h.first == owner || !h.first; });
        held.emplace_back(owner, std::move(start));
        if (!timerSet) {
            timerSet = true;
            QTimer::singleShot(kMaxHoldMs, QCoreApplication::instance(), [this, r = round] {
                if (r == round)
                    release();
            });
        }
    }
    void drop(QObject* owner)
    {
        std::erase_if(held, [owner](const auto& h) { return h.first == owner; });
    }
    // Starts owner's held load now (its browser came into sight).
    void startNow(QObject* owner)
    {
        auto it = std::find_if(held.begin(), held.end(),
                               [owner](const auto& h) { return h.first == owner; });
        if (it == held.end())
            return;
        std::function<void()> start = std::move(it->second);
        held.erase(it);
        start();
    }
    void onScreenStarted() { ++onScreenLoads; }
    void onScreenEnded()
    {
        if (onScreenLoads > 0 && --onScreenLoads == 0 && !held.empty())
            releaseLater();
    }
    // The last on-screen load ends inside its browser's completion, before the program hears of
    // its DocumentComplete. Starting a held load makes that browser's page in the engine (5-15
    // ms on the main thread for a window's hidden page), which the completed page's events, the
    // paint of what their handlers changed and the timers then due (the busy picture's last
    // frames) would wait behind. The held loads start on a later turn, after what is due by then,
    // unless an on-screen load has begun meanwhile (one the handlers asked for): they then wait
    // for that one too, or for their longest hold.
    void releaseLater()
    {
        vb::callLater(0, QCoreApplication::instance(), [this, r = round] {
            if (r == round && onScreenLoads == 0)
                release();
        });
    }
};

LoadQueue& loadQueue()
{
    static LoadQueue q;
    return q;
}

} // namespace

// ---------------------------------------------------------------------------------------------

// The object the page script talks to.
class PageBridge : public QObject {
    Q_OBJECT
public:
    explicit PageBridge(WebEngine* engine) : QObject(engine), engine_(engine) {}

public slots:
    void report(const QString& message)
    {
        if (engine_)
            engine_->pageMessage(message);
        // A page's report may set what a resting window loop looks for (a sink's request, new
        // facts): it counts as activity, as the engine's own events do.
        vb::noteActivity();
    }

private:
    QPointer<WebEngine> engine_;
};

// Refuses network requests while the browser works offline, and the requests of its pages that
// the folder's rule refuses (page_guards.h).
class OfflineInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    explicit OfflineInterceptor(WebEngine* e) : engine_(e) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (!engine_)
            return;
        if (engine_->offline() && isNetworkScheme(info.requestUrl())) {
            info.block(true);
            return;
        }
        // The top-level navigation is the program's to decide (BeforeNavigate2); what a page
        // asks of the program's own scheme, of files or of itself (data:) leaves nothing.
        if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame &&
            isNetworkScheme(info.requestUrl()))
            engine_->checkRequest(info);
    }

private:
    QPointer<WebEngine> engine_;
};

class BrowserPage : public QWebEnginePage {
public:
    BrowserPage(QWebEngineProfile* profile, WebEngine* engine)
        : QWebEnginePage(profile, nullptr), engine_(engine)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        return engine_ ? engine_->acceptNavigation(url, int(type), isMainFrame) : false;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override
    {
        // The page's console is not ours to print; a lean page's uncaught errors come by it.
        if (engine_)
            engine_->leanConsoleMessage(int(level), message, line, source);
    }
    void javaScriptAlert(const QUrl& origin, const QString& msg) override
    {
        if (engine_)
            engine_->pageDialog(int(PageDialogKind::Alert), origin, msg, QString(), nullptr);
    }
    bool javaScriptConfirm(const QUrl& origin, const QString& msg) override
    {
        return engine_ &&
               engine_->pageDialog(int(PageDialogKind::Confirm), origin, msg, QString(), nullptr);
    }
    bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& def,
                          QString* result) override
    {
        return engine_ &&
               engine_->pageDialog(int(PageDialogKind::Prompt), origin, msg, def, result);
    }

private:
    QPointer<WebEngine> engine_;
};

// A surface widget whose first resize (and with it its first draw) waits until its view is in
// sight.
const char* const kFirstDrawHeld = "vbFirstDrawHeld";
// The size of a view that has never been resized (Qt's default for a widget made as a window):
// the size at which a page view waits until it is first shown.
constexpr QSize kUnshownViewSize(640, 480);

class BrowserView : public QWebEngineView {
public:
    explicit BrowserView(WebEngine* engine) : engine_(engine)
    {
        // The view draws all of itself: its page, or the page's background where the page has
        // drawn nothing yet. What lies under it in the window (the page frame, the window's own
        // picture) is then not painted again for every frame the page shows, nor when a tab
        // switch brings the view into sight.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Where the control puts the view. Until the control first stands in sight (a tab opened
    // behind the others stands parked), the view keeps at most kUnshownViewSize: the engine lays
    // its page out, and draws it into a surface of its own, at the view's size, and a page
    // nobody has seen yet needs no more. In sight, it takes the control's size (growWhenShown).
    void place(const QRect& r)
    {
        if (!placed_) {
            placed_ = true;
            waiting_ = true;
        }
        intended_ = r;
        shownRect_ = waiting_ ? QRect(r.topLeft(), r.size().boundedTo(kUnshownViewSize)) : r;
        if (geometry() != shownRect_)
            setGeometry(shownRect_);
        growWhenShown(); // a hidden view hears of no move
    }
    // The view still has the small size of a view never shown.
    bool waiting() const { return waiting_; }

    // A view moved wholly outside its parent is a parked browser (hidden tabs wait far to the
    // right of the window). Its page is told it is hidden, as a minimized window's would be:
    // otherwise every parked page keeps drawing frames for animations nobody sees, and with
    // software rendering the window spends its time compositing them. A view that waits is
    // judged by where the control stands.
    bool parked() const { return parkedAt(waiting_ ? intended_ : geometry()); }
    bool outOfSight() const { return !isVisible() || parked(); }
    // A view that waits draws nothing yet: its surface would be drawn at the small size.
    bool surfaceOutOfSight() const { return waiting_ || outOfSight(); }
    // Also called when a load starts: the engine ignores the state before its page exists.
    void updatePageVisibility()
    {
        growWhenShown();
        // In sight, a resting page is made live again before it is shown, on a surface.
        if (engine_ && isVisible() && !parked()) {
            if (!waiting_)
                engine_->restoreSurface();
            engine_->wake();
        }
        if (QWebEnginePage* p = page(); p && isVisible() && p->isVisible() == parked())
            p->setVisible(!parked());
        // A browser brought into sight does not wait for the others any longer.
        if (engine_ && !parked())
            loadQueue().startNow(engine_);
        if (engine_)
            engine_->restLater();
    }

protected:
    void moveEvent(QMoveEvent* event) override
    {
        QWebEngineView::moveEvent(event);
        placedElsewhere();
        if (!growing_)
            updatePageVisibility();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWebEngineView::resizeEvent(event);
        placedElsewhere();
        if (!growing_)
            updatePageVisibility();
        if (engine_)
            engine_->leanViewResized();
    }
    bool event(QEvent* event) override
    {
        // The last moment to take the full size before the view is painted in sight: the
        // window repainted at once, before the event loop turned.
        if (event->type() == QEvent::Paint && waiting_)
            growIfShown();
        return QWebEngineView::event(event);
    }
    void showEvent(QShowEvent* event) override
    {
        // A browser out of sight that has loaded nothing through the engine (or whose page was
        // answered without it) has nothing to show: told it is shown, the engine would build a
        // page and a drawing surface for it all the same. They are built when it comes into
        // sight or loads (updatePageVisibility).
        if (engine_ && (engine_->standingIn() || (!engine_->engineUsed_ && parked())))
            QWidget::showEvent(event);
        else
            QWebEngineView::showEvent(event);
        watchParent();
        updatePageVisibility();
    }
    void hideEvent(QHideEvent* event) override
    {
        QWebEngineView::hideEvent(event);
        if (engine_)
            engine_->restLater();
    }
    // The engine adds a new surface widget for each new render widget of the page (its first
    // page, a page of another site, a page bound to the view again) and shows it at once.
    void childEvent(QChildEvent* event) override
    {
        QWebEngineView::childEvent(event);
        // Seen from its first resize on (see eventFilter).
        if (event->added() && event->child()->isWidgetType())
            event->child()->installEventFilter(this);
        if (engine_ && (event->added() || event->polished()) && event->child()->isWidgetType())
            QTimer::singleShot(0, engine_, [e = engine_] {
                if (e)
                    e->holdBackNewSurface();
            });
    }
    // A parent that grows or shrinks can bring the view into sight or take it out.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == watchedParent_ && event->type() == QEvent::Resize)
            updatePageVisibility();
        // A window repainted at once paints the parent before the view: the view takes its
        // size first.
        if (watched == watchedParent_ && event->type() == QEvent::Paint && waiting_)
            growIfShown();
        if (event->type() == QEvent::Resize && watched->parent() == this &&
            holdBackFirstDraw(watched))
            return true;
        // The user's mouse on the page's surface, for a lean page that has no script to tell.
        if (engine_ && watched->parent() == this && watched->isWidgetType())
            engine_->leanInput(event);
        return QWebEngineView::eventFilter(watched, event);
    }
    // The engine shows a new surface widget as soon as it makes it, and the widget's first
    // resize draws at once: with the page's first frame already waiting (a page of another site
    // committed out of sight), that draw takes a copy of it, which stays as long as the page's
    // render widget, although the surface is hidden (holdBackNewSurface) a moment later. Out of
    // sight that first resize only gives the page its size; the widget gets it again, and
    // draws, when it is shown in sight.
    bool holdBackFirstDraw(QObject* child)
    {
        if (!child->isWidgetType() || !child->inherits("QQuickWidget") ||
            static_cast<QWidget*>(child)->isVisible() || !engine_ || !surfaceOutOfSight())
            return false;
        child->setProperty(kFirstDrawHeld, true);
        return true;
    }
    void watchParent()
    {
        QWidget* parent = parentWidget();
        if (parent == watchedParent_)
            return;
        if (watchedParent_)
            watchedParent_->removeEventFilter(this);
        watchedParent_ = parent;
        if (parent)
            parent->installEventFilter(this);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QColor background = page() ? page()->backgroundColor() : QColor(Qt::white);
        if (background.alpha() < 255)
            background = palette().color(QPalette::Base);
        QPainter(this).fillRect(event->rect(), background);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // The document's context-menu sinks decide whether the page menu shows.
        if (engine_ && !engine_->raiseContextMenu()) {
            event->accept();
            return;
        }
        QWebEngineView::contextMenuEvent(event);
    }

private:
    bool parkedAt(const QRect& r) const
    {
        const QWidget* parent = parentWidget();
        return parent && !QRect(QPoint(0, 0), parent->size()).intersects(r);
    }
    // A view that waits and stands in sight takes its size before it is painted: when the event
    // loop next turns (a window's repaint comes after that), or at a repaint made at once.
    // Brought into sight and out again within one turn, as a tab the program opens and leaves
    // at once, it has not been shown, and keeps waiting. A view in sight in a window not shown
    // yet (tab 1 as the program starts) takes its size all the same.
    void growWhenShown()
    {
        if (!waiting_ || growthDue_ || parked())
            return;
        growthDue_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                growthDue_ = false;
                growIfShown();
            },
            Qt::QueuedConnection);
    }
    void growIfShown()
    {
        if (!waiting_ || parked())
            return;
        waiting_ = false;
        shownRect_ = intended_;
        growing_ = true;
        setGeometry(intended_);
        growing_ = false;
        if (engine_)
            engine_->viewShown();
        updatePageVisibility();
    }
    // Geometry set on the widget itself rather than through place(): it stands as set.
    void placedElsewhere()
    {
        if (waiting_ && !growing_ && geometry() != shownRect_) {
            waiting_ = false;
            intended_ = shownRect_ = geometry();
        }
    }

    QPointer<WebEngine> engine_;
    QPointer<QWidget> watchedParent_;
    bool placed_ = false;    // the control has placed the view
    bool waiting_ = false;   // ... only ever out of sight: its size is held back
    bool growthDue_ = false; // in sight, it takes its size when the event loop turns
    bool growing_ = false;
    QRect intended_;  // where the control stands
    QRect shownRect_; // where the view is
};

// The profile's page script reads the costly facts (CostlyFacts) that any live browser of the
// profile reads: it is made again, before the page's next document, when a browser of the
// profile comes or goes, or says what it reads. A browser therefore gets at least the facts it
// asked for, and the fewest of them only while every browser of its profile reads as little.
// Likewise the script leaves out of a page's load whatever any browser of the profile reads
// only after DocumentComplete (Engine::setCostlyFactsAtCompletion): each browser tells its page
// as the document is made, but for a quick page that word comes after the load has ended. A
// browser that reads them at completion gets them then all the same, with its ask at the load's
// end (loadReportSuffices). Per browser: the groups it reads, and those it reads only after
// completion shifted by kAfterLoadShift.
constexpr int kAfterLoadShift = 8;
static QHash<QWebEngineProfile*, QHash<const QObject*, int>>& costlyFactsByProfile()
{
    static QHash<QWebEngineProfile*, QHash<const QObject*, int>> byProfile;
    return byProfile;
}

// The lean browsers of each profile (Engine::setLean): their pages get none of the scripts.
static QHash<QWebEngineProfile*, QSet<const QObject*>>& leanBrowsersByProfile()
{
    static QHash<QWebEngineProfile*, QSet<const QObject*>> byProfile;
    return byProfile;
}

static void wantCostlyFacts(QWebEngineProfile* profile, const QObject* browser, int groups,
                            int afterLoad)
{
    auto& byProfile = costlyFactsByProfile();
    if (!byProfile.contains(profile))
        QObject::connect(profile, &QObject::destroyed, [profile] {
            costlyFactsByProfile().remove(profile);
            leanBrowsersByProfile().remove(profile);
        });
    byProfile[profile][browser] = groups | (afterLoad << kAfterLoadShift);
}

static const char kInstalledFacts[] = "vbCostlyFacts";
// The profile's browsers hold the scripts in their pages (a lean browser is among them).
static const char kScriptsPerPage[] = "vbScriptsPerPage";

// What the profile's page script leaves for after the load unless its browser says otherwise.
static int profileAfterLoad(const QWebEngineProfile* profile)
{
    return (profile->property(kInstalledFacts).toInt() >> kAfterLoadShift) & kAllCostlyFacts;
}

// The scripts every full browser's pages get: the page script in the program's world and the
// hook in the page's own.
constexpr QLatin1StringView kBridgeScriptName("vb-page-bridge");
constexpr QLatin1StringView kHookScriptName("vb-page-hook");
constexpr QLatin1StringView kPageScriptNames[] = {kBridgeScriptName, kHookScriptName};

static void removePageScripts(QWebEngineScriptCollection* scripts)
{
    for (const QLatin1StringView name : kPageScriptNames)
        for (const QWebEngineScript& old : scripts->find(name))
            scripts->remove(old);
}

static void insertPageScripts(QWebEngineScriptCollection* scripts, int wanted, int afterLoad)
{
    QWebEngineScript bridgeScript;
    bridgeScript.setName(kBridgeScriptName);
    bridgeScript.setSourceCode(pageBridgeScript(
        PageBridge::staticMetaObject.indexOfMethod("report(QString)"), wanted, afterLoad));
    bridgeScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    bridgeScript.setWorldId(QWebEngineScript::ApplicationWorld);
    bridgeScript.setRunsOnSubFrames(false);
    scripts->insert(bridgeScript);
    QWebEngineScript hook;
    hook.setName(kHookScriptName);
    hook.setSourceCode(pageHookScript());
    hook.setInjectionPoint(QWebEngineScript::DocumentCreation);
    hook.setWorldId(QWebEngineScript::MainWorld);
    hook.setRunsOnSubFrames(false);
    scripts->insert(hook);
}

// A profile with a lean browser cannot hold the scripts itself: they would reach the lean
// browser's pages too. Each of its other browsers' pages holds them then, and the profile again
// once the last lean browser has gone (keepPageScripts keeps them from the engine's loss). The
// move is made as a lean browser comes or the last one goes: a document of another browser made
// at that very moment might get both copies or neither. Quorrel makes its lean browser as its
// window is built, before any page of its profile is loaded, and keeps it to the end.
static void installPageScriptsPerPage(QWebEngineProfile* profile, bool perPage, int wanted,
                                      int afterLoad)
{
    const int installedFacts = wanted | (afterLoad << kAfterLoadShift);
    profile->setProperty(kScriptsPerPage, perPage);
    removePageScripts(profile->scripts());
    profile->setProperty(kInstalledFacts, perPage ? QVariant(installedFacts) : QVariant());
    for (const QObject* browser : costlyFactsByProfile()[profile].keys()) {
        QWebEnginePage* page = static_cast<const WebEngine*>(browser)->page();
        if (!page)
            continue;
        QWebEngineScriptCollection* scripts = &page->scripts();
        if (perPage && page->property(kInstalledFacts) == QVariant(installedFacts) &&
            !scripts->find(kBridgeScriptName).isEmpty())
            continue;
        removePageScripts(scripts);
        page->setProperty(kInstalledFacts, QVariant());
        if (perPage) {
            insertPageScripts(scripts, wanted, afterLoad);
            page->setProperty(kInstalledFacts, installedFacts);
        }
    }
}

// The engine loses a page's own scripts when the page's main frame is replaced by a new one in
// the same renderer process, as a navigation to another site may do (every site of a profile
// can share one renderer): the new frame is given the scripts, and then the old frame's
// scripts are cleared, which in that process are the very same ones. The first document of
// the new frame already has them; every later one of that frame came without them. Given
// again, under the same identity, at the end of each load, they are there for the next
// document: the frame's list of them is kept, and only what the clearing took is put back.
static void keepPageScripts(QWebEnginePage* page)
{
    if (!page->property(kInstalledFacts).isValid())
        return; // the page holds no scripts: the profile does, or none are its
    QWebEngineScriptCollection& scripts = page->scripts();
    for (const QLatin1StringView name : kPageScriptNames)
        for (const QWebEngineScript& script : scripts.find(name)) {
            scripts.remove(script);
            scripts.insert(script);
        }
}

// The page script and the hook go into the profile rather than into each page while the
// profile has no lean browser: scripts held by a page are lost by the engine as a new main frame
// takes the page's renderer (keepPageScripts), and the profile's never are.
static void installPageScripts(QWebEngineProfile* profile)
{
    int wanted = 0, afterLoad = 0;
    for (int groups : std::as_const(costlyFactsByProfile()[profile])) {
        wanted |= groups & kAllCostlyFacts;
        afterLoad |= (groups >> kAfterLoadShift) & kAllCostlyFacts;
    }
    afterLoad &= wanted;
    const int installedFacts = wanted | (afterLoad << kAfterLoadShift);
    const bool perPage = !leanBrowsersByProfile().value(profile).isEmpty();
    if (perPage || profile->property(kScriptsPerPage).toBool()) {
        installPageScriptsPerPage(profile, perPage, wanted, afterLoad);
        if (perPage)
            return;
    }
    QWebEngineScriptCollection* scripts = profile->scripts();
    if (!scripts->find(kBridgeScriptName).isEmpty()) {
        const QVariant installed = profile->property(kInstalledFacts);
        if (installed.isValid() && installed.toInt() == installedFacts)
            return;
        removePageScripts(scripts);
    }
    profile->setProperty(kInstalledFacts, installedFacts);
    insertPageScripts(scripts, wanted, afterLoad);
}

// ---------------------------------------------------------------------------------------------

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

    surfaceTimer_ = new QTimer(this);
    surfaceTimer_->setSingleShot(true);
    surfaceTimer_->setInterval(kSurfaceKeepMs);
    connect(surfaceTimer_, &QTimer::timeout, this, [this] { giveUpSurface(); });
    restTimer_ = new QTimer(this);
    restTimer_->setSingleShot(true);
    restTimer_->setInterval(kRestDelayMs);
    connect(restTimer_, &QTimer::timeout, this, [this] { restNow(); });
    connect(page_, &QWebEnginePage::lifecycleStateChanged, this,
            [this](QWebEnginePage::LifecycleState s) { onLifecycleChanged(int(s)); });

    interceptor_ = std::make_unique<OfflineInterceptor>(this);
    page_->setUrlRequestInterceptor(interceptor_.get());

    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& i) {
        onLoadingChanged(int(i.status()), i.url(), int(i.errorDomain()), i.errorCode(),
                         i.isErrorPage());
    });
    connect(page_, &QWebEnginePage::loadProgress, this, [this](int p) {
        if (loading_)
            emitEvent([&](EngineEvents& ev) { ev.progressChange(p * 100, kProgressMax); });
    });
    connect(page_, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
        if (reviving_)
            return; // the same page again: its caption stands
        // A page without a title is named by its address; an own page by its file's name, as
        // the engine names a page opened from a file.
        QString t = title;
        if (t.startsWith(QLatin1String(kOwnPageScheme) + QLatin1String("://"),
                         Qt::CaseInsensitive)) {
            const QUrl file(shown(QUrl(t)));
            if (file.isLocalFile())
                t = file.fileName();
        }
        emitEvent([&](EngineEvents& ev) { ev.titleChange(t); });
        // The engine's first title of a new entry (its address) comes as the entry is
        // committed, and before the page's greeting would: the document follows it.
        leanNoteCommit();
    });
    connect(page_, &QWebEnginePage::urlChanged, this, [this](const QUrl& u) {
        if (committed_ && offlineUrl_.isEmpty() && !u.isEmpty())
            facts_.url = shown(u);
    });
    connect(page_, &QWebEnginePage::scrollPositionChanged, this,
            [this](const QPointF& p) { leanScrolled(p); });
    connect(page_, &QWebEnginePage::contentsSizeChanged, this, [this] { leanContentsResized(); });
    connect(page_, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
        if (reviving_)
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
                if (status == QWebEnginePage::NormalTerminationStatus || !loading_)
                    return;
                const QString url = facts_.url;
                endLoad();
                failLater(url, INET_E_DOWNLOAD_FAILURE);
            });
    // The profile records its cookies once each, under every user its browsers record for.
    detail::ProfileRecords::of(profile_).addUser(cacheUser_);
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

// ---- rest of a browser out of sight --------------------------------------------------------

// How long things must have been quiet before a burst of freed memory goes back to the system.
constexpr int kTrimAfterMs = 2000;

void WebEngine::restLater()
{
    if (restTimer_)
        restTimer_->start();
    if (surfaceTimer_)
        surfaceTimer_->start();
    // After a load, a call or a resize the engine may have freed a burst of memory.
    returnFreedMemoryLater(kTrimAfterMs);
}

namespace {

// The page's surface: the Qt Quick widget the engine puts into the view (pop-ups it opens are
// windows of their own).
QList<QWidget*> surfaceWidgets(const QWidget* view)
{
    QList<QWidget*> found;
    if (view)
        for (QWidget* w : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow() && w->inherits("QQuickWidget"))
                found.append(w);
    return found;
}

// A surface hidden while its view was resized (a window laid out before it is first shown) was
// left at its old place by the view's layout, which places only what is visible. Shown there,
// it would draw the page at the old size and again, 7-10 ms each, once the layout caught up on
// the next turn; given the layout's place first, it draws once.
void placeInView(QWidget* surface)
{
    const QWidget* view = surface->parentWidget();
    if (!view)
        return;
    QRect place = view->rect();
    if (const QLayout* l = view->layout())
        place = place.marginsRemoved(l->contentsMargins());
    if (surface->geometry() != place)
        surface->setGeometry(place);
}

} // namespace

bool WebEngine::holdsSurface() const
{
    return !surfaceWidgets(view_).isEmpty();
}

void WebEngine::giveUpSurface()
{
    // Out of sight the surface only keeps memory: a render target and a copy of the last frame,
    // each the size of the view, for every parked tab. Deleting it leaves the page whole (the
    // engine's item that draws it is the page's, and lets its widget go); hiding it would not
    // free them. A load under way finishes first (it calls restLater again), and so does one
    // asked for that the engine has not started yet: it sets the page up with a new surface,
    // and the view, its surface deleted meanwhile, would keep a part of it the engine frees
    // when the page is discarded, and read it as the window closes.
    if (!view_ || !view_->outOfSight() || loading_ || loadAsked_ || reviving_)
        return;
    const QList<QWidget*> surface = surfaceWidgets(view_);
    if (surface.isEmpty())
        return;
    qDeleteAll(surface);
    surfaceGiven_ = true;
    returnFreedMemoryLater();
}

void WebEngine::holdBackNewSurface()
{
    // Hidden, the widget draws nothing, and the page's frames go no further than the engine's
    // own surface. It still has the view's size, so the page is laid out as it will be shown
    // (its sizes and scroll positions are the ones the program reads); a view that has never
    // been shown has the small size it waits at, and lays the page out again when shown.
    if (!view_ || !view_->surfaceOutOfSight())
        return;
    for (QWidget* w : surfaceWidgets(view_)) {
        if (w->isHidden())
            continue;
        w->hide();
        heldBack_.append(w);
    }
}

void WebEngine::restoreSurface()
{
    // A surface whose first resize was held back out of sight gets it now: a hidden one when it
    // is shown, a shown one at once.
    QList<QWidget*> resizeNow;
    for (QWidget* w : surfaceWidgets(view_)) {
        if (!w->property(kFirstDrawHeld).toBool())
            continue;
        w->setProperty(kFirstDrawHeld, QVariant());
        if (w->isHidden())
            w->setAttribute(Qt::WA_PendingResizeEvent);
        else
            resizeNow.append(w);
    }
    for (QWidget* w : resizeNow) {
        QResizeEvent resized(w->size(), QSize());
        QCoreApplication::sendEvent(w, &resized);
    }
    // A surface held back out of sight is shown as it is, before its page is told it is seen.
    for (const QPointer<QWidget>& w : std::exchange(heldBack_, {}))
        if (w) {
            placeInView(w);
            w->show();
        }
    // Binding the page to the view again makes the engine put a new surface widget into it. A
    // discarded page, or one not loaded yet, gets its widget with its rebuilding instead.
    if (!std::exchange(surfaceGiven_, false) || !page_ || !view_ || holdsSurface() ||
        rest_ == PageRest::Discarded || standingIn())
        return;
    view_->setPage(nullptr);
    view_->setPage(page_);
}

void WebEngine::restNow()
{
    // A blank page answered without the engine (standInBlank) has nothing live to rest.
    if (!page_ || !view_ || !view_->outOfSight() || page_->isVisible() || loading_ || loadAsked_ ||
        reviving_ || facts_.busy || !facts_.hasDocument || !revivedCalls_.isEmpty() ||
        page_->url().isEmpty())
        return;
    // The program's own pages are rebuilt from their files at no cost to the user; any other
    // page keeps what the user did on it.
    const bool own = page_->url().scheme() == QLatin1String(kOwnPageScheme);
    const auto target =
        own ? QWebEnginePage::LifecycleState::Discarded : QWebEnginePage::LifecycleState::Frozen;
    if (page_->lifecycleState() != target)
        page_->setLifecycleState(target);
}

void WebEngine::onLifecycleChanged(int state)
{
    const auto s = QWebEnginePage::LifecycleState(state);
    const PageRest was = rest_;
    rest_ = s == QWebEnginePage::LifecycleState::Discarded ? PageRest::Discarded
            : s == QWebEnginePage::LifecycleState::Frozen  ? PageRest::Frozen
                                                           : PageRest::Active;
    if (rest_ == PageRest::Discarded) {
        // When it is needed again the engine rebuilds the page from its address: the same
        // page, not a load of ours.
        reviving_ = true;
        awaitRevivedHello_ = true;
    }
    if (was == PageRest::Discarded && rest_ == PageRest::Active && view_)
        view_->updatePageVisibility(); // woken out of sight (a write), it still draws nothing
}

void WebEngine::wake()
{
    restLater();
    if (rest_ == PageRest::Active)
        return;
    if (standingIn())
        reviveStandIn();
    else
        page_->setLifecycleState(QWebEnginePage::LifecycleState::Active);
}

void WebEngine::wakeForLoad()
{
    // A load of the engine's own in a browser whose own page was answered without it: that
    // load is the page's first, nothing is to be rebuilt before it.
    if (standingIn())
        rest_ = PageRest::Active;
    afterRevive_ = {};
    revivingStandIn_ = false;
    engineUsed_ = true;
    // A load of the engine's own takes the place of an answered blank page still to come.
    if (std::exchange(blankPending_, false))
        ++loadSerial_;
    wake();
    reviving_ = false;
    awaitRevivedHello_ = false;
    revivedCalls_.clear();
    // The document the load brings gets the mode said last.
    takeLeanMode();
}

QString WebEngine::shown(const QUrl& url) const
{
    return shownAddress(url, folder_).toString(QUrl::FullyEncoded);
}

QWidget* WebEngine::widget()
{
    return view_.data();
}

// How long the page's report of the resize of its view's first showing is waited for.
constexpr int kOwnResizeWaitMs = 5000;

void WebEngine::placeView(const QRect& r)
{
    if (view_)
        view_->place(r);
}

void WebEngine::showPageAhead()
{
    showAhead_ = true;
}

void WebEngine::showLoadAhead()
{
    // Before its first load the engine has no page to tell (a page made then would get a
    // renderer of its own), and the load makes it hidden while its view is: hence after the
    // load. Already shown, or parked, the view says itself (updatePageVisibility).
    if (!page_ || !view_ || view_->isVisible() || view_->parked() || page_->isVisible())
        return;
    page_->setVisible(true);
    // The window was to be shown on this turn's heels: still hidden then (closed meanwhile), its
    // page is hidden again, as a hidden page draws no frames and rests.
    vb::callLater(0, this, [this] {
        if (page_ && view_ && !view_->isVisible() && page_->isVisible()) {
            page_->setVisible(false);
            restLater();
        }
    });
}

void WebEngine::viewShown()
{
    // The page is laid out again at the view's full size, and its window hears a resize, as a
    // page in a tab shown for the first time does. That resize is the view's own, not one the
    // page or the program made: the program does not hear of it. A page rebuilt from its file
    // (discarded), or one whose document is still to come, is laid out at the full size from
    // the start.
    ownResizeDue_ =
        page_ && engineUsed_ && !standingIn() && facts_.hasDocument && rest_ != PageRest::Discarded;
    if (!ownResizeDue_) {
        forgetFirstShowing();
        return;
    }
    if (!ownResizeTimer_) {
        ownResizeTimer_ = new QTimer(this);
        ownResizeTimer_->setSingleShot(true);
        connect(ownResizeTimer_, &QTimer::timeout, this, [this] { forgetFirstShowing(); });
    }
    // A page whose window never says it was resized (its script did not run) lets go of it.
    ownResizeTimer_->start(kOwnResizeWaitMs);
}

void WebEngine::forgetFirstShowing()
{
    ownResizeDue_ = false;
    waitedScroll_.reset();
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

void WebEngine::failLater(const QString& url, int code)
{
    vb::callLater(0, this, [this, url, code] {
        NavigationError err{object(), url, QString(), code};
        emitEvent([&](EngineEvents& ev) { ev.navigateError(err); });
    });
}

// ---- navigation ---------------------------------------------------------------------------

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
    showAhead_ = false;
    emitEvent([&](EngineEvents& ev) { ev.beforeNavigate(req); });
    const bool ahead = std::exchange(showAhead_, false);
    if (req.cancel)
        return;
    QUrl target(normalized);
    // The program's own pages come through the data folder's scheme, where they can show their
    // pictures while pages opened from files may not read files.
    if (const QUrl own = ownPageAddress(target, folder_); own.isValid())
        target = own;
    if (postData.isEmpty() && headers.isEmpty() && (standInBlank(target) || standInOwnPage(target)))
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
        wakeForLoad();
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
            showLoadAhead();
    };
    if (standingIn() || revivingStandIn_) {
        // The page shown was answered without the engine: it is loaded first, so that it
        // becomes this navigation's Back entry as it would have been. A navigation that came
        // while it was being loaded waits for it too: cut short, the end of that load would
        // be taken for the end of this one.
        facts_.busy = true;
        afterRevive_ = std::move(start);
        if (standingIn())
            reviveStandIn();
        return;
    }
    if (view_ && (view_->parked() || view_->isHidden()) && loadQueue().onScreenLoads > 0) {
        facts_.busy = true;
        loadQueue().hold(this, std::move(start));
        return;
    }
    start();
}

bool WebEngine::standInBlank(const QUrl& target)
{
    // A hidden browser's first page is often a blank one that nobody will see (a window's sink
    // for stopped popups). The engine would start a renderer process for it and keep it for
    // the program's life; the blank page is answered here instead, with the events of a load.
    if (blankStoodIn_ || engineUsed_ || target != QUrl(QStringLiteral("about:blank")) || !view_ ||
        !view_->isHidden() || loading_ || facts_.hasDocument)
        return false;
    blankStoodIn_ = true;
    answerWithoutEngine(QStringLiteral("about:blank"), QString());
    return true;
}

bool WebEngine::standInOwnPage(const QUrl& target)
{
    // A window keeps a browser per tab parked out of sight, each holding the start page. Made
    // live, each would hold a page in the engine and a drawing surface the size of the view,
    // for a page nobody sees. The program's own pages are answered here instead, from their
    // files, and loaded the moment anything needs them (reviveStandIn).
    // A second navigation before the first one's document came takes its place, as it would
    // in the engine: nothing of the first is left in the history.
    const bool replacing = standingIn() && loading_ && !committed_;
    if (engineUsed_ || blankStoodIn_ || (!standInUrl_.isEmpty() && !replacing) ||
        (loading_ && !replacing) || facts_.hasDocument || !view_ ||
        !(view_->isHidden() || view_->parked()) || target.scheme() != QLatin1String(kOwnPageScheme))
        return false;
    const QUrl file = shownAddress(target, folder_);
    if (!file.isLocalFile() || !QFile::exists(file.toLocalFile()))
        return false; // the engine reports what is wrong with it
    standInUrl_ = target;
    answerWithoutEngine(file.toString(QUrl::FullyEncoded), htmlFileTitle(file.toLocalFile()));
    // Nothing of it is live: it rests as a discarded own page does, rebuilt when needed.
    rest_ = PageRest::Discarded;
    return true;
}

void WebEngine::answerWithoutEngine(const QString& url, const QString& title)
{
    blankPending_ = true;
    loadQueue().drop(this);
    ++loadSerial_;
    const int serial = loadSerial_;
    loading_ = true;
    committed_ = false;
    facts_.busy = true;
    facts_.readyState = READYSTATE_LOADING;
    // On a later turn, as the engine reports a load: after Navigate has returned. A Stop or a
    // newer load meanwhile (a new serial) ends it where it stands.
    vb::callLater(0, this, [this, serial, url, title] {
        const auto pending = qScopeGuard([this, serial] {
            if (serial == loadSerial_)
                blankPending_ = false;
        });
        if (serial != loadSerial_)
            return;
        emitEvent([&](EngineEvents& ev) { ev.downloadBegin(); });
        if (serial != loadSerial_)
            return;
        emitEvent([&](EngineEvents& ev) { ev.progressChange(0, kProgressMax); });
        committed_ = true;
        docToken_.clear();
        tokenPending_ = false;
        subframeRequests_ = 0;
        framesDone_.clear();
        beginDocument();
        PageFacts f;
        f.hasDocument = true;
        f.url = url;
        f.title = title;
        f.readyState = READYSTATE_INTERACTIVE;
        f.busy = true;
        facts_ = f;
        emitEvent([&](EngineEvents& ev) { ev.navigateComplete(object(), facts_.url); });
        if (serial != loadSerial_)
            return;
        emitEvent([&](EngineEvents& ev) { ev.commandStateChange(CSC_NAVIGATEFORWARD, false); });
        emitEvent([&](EngineEvents& ev) { ev.commandStateChange(CSC_NAVIGATEBACK, false); });
        if (serial != loadSerial_)
            return;
        const QUrl file(url);
        if (file.isLocalFile()) {
            // The engine names an own page without a title by its file's name.
            const QString caption = title.isEmpty() ? file.fileName() : title;
            emitEvent([&](EngineEvents& ev) { ev.titleChange(caption); });
        }
        if (serial == loadSerial_ && loading_)
            completeLoad();
    });
}

void WebEngine::continueAfterRevive()
{
    // Once the page is loaded and its document has reported: a report still to come would be
    // taken for the next document's.
    if (reviving_ || awaitRevivedHello_ || !afterRevive_)
        return;
    vb::callLater(0, this, [this] {
        if (reviving_ || awaitRevivedHello_)
            return;
        if (const auto next = std::exchange(afterRevive_, {}))
            next();
    });
}

void WebEngine::reviveStandIn()
{
    engineUsed_ = true;
    rest_ = PageRest::Active;
    reviving_ = true;
    revivingStandIn_ = true;
    awaitRevivedHello_ = true;
    page_->load(standInUrl_);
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

bool WebEngine::serveFromCache(const QString& url)
{
    net::UrlCache* uc = cache();
    net::UrlCacheEntry e;
    if (!uc || !uc->find(url, &e) || e.localFileName.isEmpty())
        return false;
    QFile f(e.localFileName);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 2 * 1024 * 1024)
        return false;
    const QByteArray html = f.readAll();
    wakeForLoad();
    ownNavigation_ = true;
    pendingFlags_ = 0;
    offlineUrl_ = url;
    page_->setHtml(QString::fromUtf8(html), QUrl(url));
    return true;
}

bool WebEngine::acceptNavigation(const QUrl& url, int type, bool isMainFrame)
{
    const bool redirect = type == QWebEnginePage::NavigationTypeRedirect;
    if (reviving_)
        return true; // the rebuilding of a discarded page: told to nobody
    if (isMainFrame) {
        const bool announced = ownNavigation_ && !redirect;
        ownNavigation_ = false;
        if (!announced) {
            // Links clicked while offline are served from the cache too, and an own page asked
            // for by its file: address comes through its scheme.
            if ((effectiveOffline() && isNetworkScheme(url) && offlineUrl_.isEmpty()) ||
                (!redirect && ownPageAddress(url, folder_).isValid())) {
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
            if (!redirect)
                pendingFlags_ = 0;
        }
        refusedLoad_ = false;
        // A navigation of the page's own: its document too gets the mode said last.
        if (!redirect)
            takeLeanMode();
        if (!redirect) {
            subframeRequests_ = 0;
            framesDone_.clear();
            leanFrameUrls_.clear();
        }
        return true;
    }
    leanNoteCommit(); // a frame is asked for by the new document
    NavigationRequest req;
    req.frame = frameDispatch(++subframeRequests_);
    req.url = shown(url);
    if (leanPage())
        leanFrameUrls_.append(req.url); // no page script reports where the frame went
    req.isRedirect = redirect;
    emitEvent([&](EngineEvents& ev) { ev.beforeNavigate(req); });
    if (req.cancel)
        return false;
    if (!redirect)
        emitEvent([&](EngineEvents& ev) { ev.downloadBegin(); });
    return true;
}

void WebEngine::onLoadingChanged(int status, const QUrl& url, int domain, int code, bool errorPage)
{
    // A refused request of the page is told once its load has ended, or another begins.
    tellRefusal();
    loadAsked_ = false;
    // At the load's end, before anything of the program's can start another: the page is at
    // rest then, and no document of it is being made while the scripts are given again.
    if (status != QWebEngineLoadingInfo::LoadStartedStatus)
        keepPageScripts(page_);
    if (reviving_) {
        if (status == QWebEngineLoadingInfo::LoadStartedStatus) {
            if (view_)
                view_->updatePageVisibility();
            return;
        }
        // Rebuilt: the writes made meanwhile reach the new document, and out of sight it
        // rests again.
        reviving_ = false;
        revivingStandIn_ = false;
        if (leanPage())
            awaitRevivedHello_ = false; // its pages never greet
        const QStringList calls = std::exchange(revivedCalls_, {});
        for (const QString& call : calls)
            runPage(call);
        restLater();
        if (afterRevive_ && awaitRevivedHello_) {
            // Should the rebuilt page never report, the navigation waits no longer.
            QTimer::singleShot(kReviveHelloWaitMs, this, [this] {
                awaitRevivedHello_ = false;
                continueAfterRevive();
            });
        }
        continueAfterRevive();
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
        windowsRefusedThisPage_ = 0;
        dialogGate_ = std::make_shared<PageDialogGate>();
        ending_ = false;
        countOnScreenLoad(true);
        committed_ = false;
        leanNoteLoadStart();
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
        leanNoteCommit(); // the error document, if any, comes first as in full mode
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
    forgetFirstShowing();
    leanViewSize_ = view_ ? view_->size() : QSize();
    leanScroll_ = QPoint();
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
        leanFinishLoad();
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
    page_->runJavaScript(QStringLiteral("window.__vbPage ? window.__vbPage.facts() : ''"),
                         QWebEngineScript::ApplicationWorld, [self, serial](const QVariant& v) {
                             if (!self || serial != self->loadSerial_)
                                 return;
                             const QString s = v.toString();
                             if (!s.isEmpty() && s.size() < kMaxMessage) {
                                 const QJsonDocument d = QJsonDocument::fromJson(s.toUtf8());
                                 if (d.isObject())
                                     self->applyFacts(d.object());
                             }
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
        const QString frameUrl = leanFrameUrls_.value(i - 1);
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
    if (windowsRefusedThisPage_ > 0 && serial == loadSerial_) {
        const QString refused = refusedWindowsText(windowsRefusedThisPage_);
        emitEvent([&](EngineEvents& ev) { ev.statusTextChange(refused); });
    }
    tellRefusal();
    recordInCache();
    restLater();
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
    page_->toHtml([self, address, now](const QString& html) {
        if (!self || html.isEmpty())
            return;
        if (net::UrlCache* c = self->cache())
            c->storePageCopy(address, html.toUtf8(), QStringLiteral("HTTP/1.1 200 OK"), now);
    });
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
    restLater();
}

int WebEngine::historySkipIndex(int direction) const
{
    // Before its first load the page has no history, and asking the engine would start a
    // renderer for it.
    if (!engineUsed_)
        return -1;
    const QWebEngineHistory* h = page_->history();
    for (int i = h->currentItemIndex() + direction; i >= 0 && i < h->count(); i += direction)
        if (!hiddenHistory_.contains(i))
            return i;
    return -1;
}

bool WebEngine::canGoBack() const
{
    return historySkipIndex(-1) >= 0;
}
bool WebEngine::canGoForward() const
{
    return historySkipIndex(1) >= 0;
}

void WebEngine::goBack()
{
    const int i = historySkipIndex(-1);
    if (i < 0)
        return;
    wakeForLoad();
    page_->history()->goToItem(page_->history()->itemAt(i));
}

void WebEngine::goForward()
{
    const int i = historySkipIndex(1);
    if (i < 0)
        return;
    wakeForLoad();
    page_->history()->goToItem(page_->history()->itemAt(i));
}

void WebEngine::stop()
{
    loadQueue().drop(this);
    if (std::exchange(afterRevive_, {}))
        endLoad(); // the navigation that waited for the page shown to be rebuilt
    if (!loading_) {
        facts_.busy = false;
        return;
    }
    endLoad();
    blankPending_ = false;
    // An answered blank page has nothing in the engine to stop, and asking would start the
    // renderer it saves.
    if (engineUsed_)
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
    if (!engineUsed_) {
        // The page answered without the engine: loaded by it this time.
        const QUrl answered =
            standInUrl_.isEmpty() ? QUrl(QStringLiteral("about:blank")) : standInUrl_;
        wakeForLoad();
        loadAsked_ = true;
        page_->load(answered);
        return;
    }
    wakeForLoad();
    page_->triggerAction(fromServer ? QWebEnginePage::ReloadAndBypassCache
                                    : QWebEnginePage::Reload);
}

// ---- new windows ----------------------------------------------------------------------------

namespace {

// A page opened from a file may read no other file, so a new window it opens on another local
// file would only show the engine's "access denied" page if it took over the request. The
// window loads that file itself instead, as the user would have opened it; the opener gives up
// only its script handle on the new window, which a file page may not use across files anyway.
bool fileOpensFile(const QUrl& opener, const QUrl& requested)
{
    const bool openerIsFile =
        opener.isLocalFile() ||
        opener.scheme().compare(QLatin1String(kOwnPageScheme), Qt::CaseInsensitive) == 0;
    return openerIsFile && requested.isLocalFile();
}

} // namespace

bool WebEngine::pageDialog(int kind, const QUrl& origin, const QString& message,
                           const QString& defaultText, QString* result)
{
    if (silent())
        return false;
    const PageDialogGate::Ask ask = dialogGate_->next(pageDialogClock());
    if (ask == PageDialogGate::Ask::Refuse)
        return false;
    static const char* const titles[] = {"JavaScript Alert - ", "JavaScript Confirm - ",
                                         "JavaScript Prompt - "};
    const QString title = QString::fromLatin1(titles[std::clamp(kind, 0, 2)]) +
                          shown(origin.isEmpty() && page_ ? page_->url() : origin);
    // The box's answer counts for the page that asked (a page shown meanwhile has a count of its
    // own), and nothing of the engine is touched after the box: the engine may have gone.
    const std::shared_ptr<PageDialogGate> gate = dialogGate_;
    const PageDialogAnswer answer =
        runPageDialog(view_ ? view_.data() : nullptr, PageDialogKind(kind), title, message,
                      defaultText, ask == PageDialogGate::Ask::ShowWithStop);
    gate->answered(pageDialogClock(), answer.stop);
    if (result && answer.accepted)
        *result = answer.text;
    return answer.accepted;
}

void WebEngine::checkRequest(QWebEngineUrlRequestInfo& info)
{
    const RequestRule* rule = requestRule(folder_);
    if (!rule || !rule->refuses)
        return;
    const std::optional<QString> reason = rule->refuses(info.requestUrl());
    if (!reason)
        return;
    info.block(true);
    if (std::exchange(requestRefusedThisPage_, true) || !rule->refused)
        return;
    RefusedRequest r;
    // The page's requests come once its document is committed: the page's address is the new
    // one by then (the facts may still show the page before).
    r.pageUrl = shown(page_ && !page_->url().isEmpty() ? page_->url() : info.firstPartyUrl());
    r.url = info.requestUrl().toString();
    r.reason = *reason;
    refusalToTell_ = [tell = rule->refused, r](const QString& title) mutable {
        r.pageTitle = title;
        tell(r);
    };
    // Told when the page's load has ended, with the page's title by then (its first requests
    // come before the engine has told its title), or at once for a page already loaded.
    if (!loading_)
        tellRefusal();
}

void WebEngine::tellRefusal()
{
    if (!refusalToTell_)
        return;
    const std::function<void(const QString&)> tell = std::exchange(refusalToTell_, {});
    QString title = page_ ? page_->title() : QString();
    if (title.startsWith(QLatin1String(kOwnPageScheme) + QLatin1String("://"), Qt::CaseInsensitive))
        title = QUrl(shown(QUrl(title))).fileName();
    // Heard once the engine's call has returned: the program may write its log, or load another
    // page, there.
    QTimer::singleShot(0, this, [tell, title] { tell(title); });
}

void WebEngine::onNewWindowRequested(QWebEngineNewWindowRequest& request)
{
    // Without the user's hand a page opens only a few windows a second, whatever the program
    // would do with them; the rest are refused here and counted in the status text. A page that
    // asked for more is flooding: it opens no more windows on its own.
    if (!request.isUserInitiated() &&
        (windowsRefusedThisPage_ > 0 || !mayOpenScriptWindow(pageDialogClock()))) {
        const QString text = refusedWindowsText(++windowsRefusedThisPage_);
        emitEvent([&](EngineEvents& ev) { ev.statusTextChange(text); });
        return;
    }
    NewWindowRequest ours;
    ours.url = shown(request.requestedUrl());
    ours.referrer = facts_.url;
    ours.userInitiated = request.isUserInitiated();
    // window.open sends its note; a size or a dialog destination comes only from window.open.
    const QRect g = request.requestedGeometry();
    if (leanPage()) {
        // A lean page has no hook to note window.open's features: what the engine knows of
        // them is all there is (a position or size the page left out reads as 0). The bars
        // the page gave, if any, are not known; the features given make the others off.
        takeWindowOpenNote(ours, g.width() > 0 ? g.width() : -1, g.height() > 0 ? g.height() : -1,
                           false);
        ours.features.left = g.x() > 0 ? g.x() : -1;
        ours.features.top = g.y() > 0 ? g.y() : -1;
    } else {
        const bool noteComing =
            g.isValid() || request.destination() == QWebEngineNewWindowRequest::InNewDialog;
        takeWindowOpenNote(ours, g.isValid() ? g.width() : -1, g.isValid() ? g.height() : -1,
                           noteComing);
    }
    emitEvent([&](EngineEvents& ev) { ev.newWindow(ours); });
    if (ours.cancel)
        return;
    Engine* target = ours.target.engine.data();
    if (!target)
        return; // nobody took it: the request is dropped
    awaitWindowOpenNote(ours, target);
    auto* web = qobject_cast<WebEngine*>(target);
    if (web && web != this && !fileOpensFile(page_ ? page_->url() : QUrl(), request.requestedUrl()))
        web->adoptNewWindow(request, ours);
    else
        target->openRequested(ours);
}

void WebEngine::adoptNewWindow(QWebEngineNewWindowRequest& request, const NewWindowRequest& ours)
{
    openWithFeatures(ours, QString());
    takeLeanMode();
    engineUsed_ = true;
    if (std::exchange(blankPending_, false))
        ++loadSerial_; // the adopted page takes the place of an answered blank page
    request.openIn(page_);
}

void WebEngine::openRequested(const NewWindowRequest& request)
{
    openWithFeatures(request, request.url);
}

// ---- messages from the page -----------------------------------------------------------------

void WebEngine::pageMessage(const QString& json)
{
    if (json.size() > kMaxMessage)
        return;
    QJsonParseError perr{};
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8(), &perr);
    if (perr.error != QJsonParseError::NoError || !d.isObject())
        return;
    const QJsonObject o = d.object();
    const QString kind = jsonText(o.value(QLatin1String("kind")));
    const QString doc = jsonText(o.value(QLatin1String("doc")));
    if (doc.isEmpty() || doc.size() > 64)
        return;

    if (kind == QLatin1String("hello")) {
        if (awaitRevivedHello_) {
            // A discarded page rebuilt: the program's handles hold on to it as before.
            awaitRevivedHello_ = false;
            docToken_ = doc;
            tokenPending_ = false;
            continueAfterRevive();
            return;
        }
        if (doc == docToken_)
            return;
        if (tokenPending_) {
            // The load was committed before the script said hello: same document.
            docToken_ = doc;
            tokenPending_ = false;
            if (loading_)
                leaveFactsForAfterLoad();
            return;
        }
        if (loading_ && !committed_) {
            commitDocument(doc);
        } else {
            // A document that came without a load of ours (document.open, a new window's
            // first blank page): its handles start afresh, no events.
            const bool wasLoading = loading_;
            loading_ = false;
            commitDocument(doc);
            loading_ = wasLoading;
            facts_.busy = loading_;
            committed_ = true;
        }
        return;
    }
    if (doc != docToken_)
        return; // from a document no longer shown
    if (kind == QLatin1String("facts")) {
        applyFacts(o);
        if (loading_ &&
            jsonText(o.value(QLatin1String("readyState"))) == QLatin1String("complete")) {
            loadFactsSeen_ = true;
            // The engine has ended the load already and waits only for the facts.
            if (ending_ && loadReportSuffices())
                completeLoad();
        }
    } else if (kind == QLatin1String("boxes")) {
        applyBoxes(o); // the boxes of a page whose program did not want them with its reports
    } else if (kind == QLatin1String("scroll")) {
        applyBoxes(o);
        raiseWindowScroll();
    } else if (kind == QLatin1String("resize")) {
        applyBoxes(o);
        if (!std::exchange(ownResizeDue_, false)) {
            raiseWindowResize();
        } else if (const std::optional<QPoint> p = std::exchange(waitedScroll_, std::nullopt)) {
            // Written while the page was laid out at the small size: the page now has its
            // real layout, where the program meant the position (a restored scroll position).
            scrollTo(p->x(), p->y());
        }
    } else if (kind == QLatin1String("focus")) {
        facts_.hasFocus = o.value(QLatin1String("hasFocus")).toBool();
    } else if (kind == QLatin1String("event")) {
        const QString type = jsonText(o.value(QLatin1String("type")));
        if (type == QLatin1String("mousedown"))
            raiseMouse("mousedown");
        else if (type == QLatin1String("mouseup"))
            raiseMouse("mouseup");
        else if (type == QLatin1String("mousemove"))
            raiseMouse("mousemove");
        else if (type == QLatin1String("dblclick"))
            raiseDblClick(); // the page's default has already run; the answer is not used
        else if (type == QLatin1String("error"))
            raiseWindowError(jsonText(o.value(QLatin1String("description"))),
                             jsonText(o.value(QLatin1String("url"))),
                             jsonInt(o.value(QLatin1String("line"))));
    } else if (kind == QLatin1String("frame")) {
        const int index = jsonInt(o.value(QLatin1String("index")));
        if (!loading_ || index < 1 || index > subframeRequests_ || framesDone_.contains(index))
            return;
        framesDone_.insert(index);
        const QString url = jsonText(o.value(QLatin1String("url")));
        emitEvent([&](EngineEvents& ev) { ev.navigateComplete(frameDispatch(index), url); });
        emitEvent([&](EngineEvents& ev) { ev.downloadComplete(); });
        emitEvent([&](EngineEvents& ev) { ev.documentComplete(frameDispatch(index), url); });
    } else if (kind == QLatin1String("open")) {
        noteWindowOpen(jsonText(o.value(QLatin1String("url"))),
                       parseWindowFeatures(jsonText(o.value(QLatin1String("features")))));
    }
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
    if (!engineUsed_)
        takeLeanMode();
}

void WebEngine::setMediaPlaysUnprompted(bool on)
{
    Engine::setMediaPlaysUnprompted(on);
    page_->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, !on);
}

void WebEngine::takeLeanMode()
{
    if (leanPage_ == lean())
        return;
    leanPage_ = lean();
    if (leanPage_) {
        // No channel either: the engine would set the program's world up for its transport in
        // every document all the same.
        costlyFactsByProfile()[profile_].remove(this);
        leanBrowsersByProfile()[profile_].insert(this);
        page_->setWebChannel(nullptr);
        removePageScripts(&page_->scripts());
        page_->setProperty(kInstalledFacts, QVariant());
    } else {
        leanBrowsersByProfile()[profile_].remove(this);
        page_->setWebChannel(channel_, QWebEngineScript::ApplicationWorld);
        wantCostlyFacts(profile_, this, costlyFacts(), costlyFactsAfterCompletion());
    }
    installPageScripts(profile_);
    // A navigation of the page's own is told after the engine has started its load.
    if (leanPage_ && loading_ && !committed_)
        leanNoteLoadStart();
}

void WebEngine::applyBoxes(const QJsonObject& o)
{
    ElementBox b;
    if (jsonBox(o.value(QLatin1String("body")), &b))
        facts_.body = b;
    if (jsonBox(o.value(QLatin1String("documentElement")), &b))
        facts_.documentElement = b;
}

void WebEngine::applyFacts(const QJsonObject& o)
{
    if (!facts_.hasDocument)
        return;
    applyBoxes(o);
    // What the document has reported of its costly facts: the load may complete without the
    // rest only when the program reads it later.
    if (o.contains(QLatin1String("body")))
        deferredFacts_ &= ~kBoxesAtLoad;
    if (o.contains(QLatin1String("innerText")))
        deferredFacts_ &= ~kBodyText;
    if (o.contains(QLatin1String("innerHTML")))
        deferredFacts_ &= ~kBodyMarkup;
    // Each report brings its texts anew: kept through the pool, a text equal to the one this
    // browser or another already holds is kept once.
    facts_.title = sharedPageText(jsonText(o.value(QLatin1String("title"))));
    facts_.bodyScroll = jsonText(o.value(QLatin1String("bodyScroll")));
    facts_.bodyZoom = jsonText(o.value(QLatin1String("bodyZoom")));
    // A report without the text or the markup: the text was left for after the load
    // (leaveFactsForAfterLoad), the markup that too or unchanged since the last report.
    if (o.contains(QLatin1String("innerText")))
        facts_.innerText = sharedPageText(jsonText(o.value(QLatin1String("innerText"))));
    if (o.contains(QLatin1String("innerHTML")))
        facts_.innerHTML = sharedPageText(jsonText(o.value(QLatin1String("innerHTML"))));
    facts_.hasFocus = o.value(QLatin1String("hasFocus")).toBool();
    quirks_ = o.value(QLatin1String("quirks")).toBool(true);
    const QString rs = jsonText(o.value(QLatin1String("readyState")));
    if (loading_ && rs == QLatin1String("interactive"))
        facts_.readyState = READYSTATE_INTERACTIVE;
    facts_.images.clear();
    const QJsonArray images = o.value(QLatin1String("images")).toArray();
    for (int i = 0; i < images.size() && i < kMaxList; ++i)
        facts_.images.append(ImageFacts{jsonText(images[i])});
    facts_.links.clear();
    const QJsonArray links = o.value(QLatin1String("links")).toArray();
    for (int i = 0; i < links.size() && i < kMaxList; ++i) {
        const QJsonArray l = links[i].toArray();
        if (l.size() == 2)
            facts_.links.append(LinkFacts{jsonText(l[0]), jsonText(l[1])});
    }
}

// ---- writes to the page ---------------------------------------------------------------------

bool WebEngine::keepUntilNeeded(const QString& call)
{
    // A page answered without the engine takes the writes whose whole effect the facts show
    // (its scroll bars, zoom and scroll position: the window sets them on every page it loads)
    // without being made live for them; they reach it when it is loaded. Only the latest of
    // each counts, so a browser written to again and again keeps no growing list.
    static const QStringList kept = {QStringLiteral("setBodyScroll("),
                                     QStringLiteral("setBodyZoom("), QStringLiteral("scrollTo(")};
    const auto it = std::find_if(kept.begin(), kept.end(),
                                 [&](const QString& name) { return call.startsWith(name); });
    if (it == kept.end())
        return false;
    revivedCalls_.removeIf([&](const QString& earlier) { return earlier.startsWith(*it); });
    revivedCalls_ << call;
    return true;
}

void WebEngine::runPage(const QString& call)
{
    if (standingIn() && keepUntilNeeded(call))
        return;
    if (rest_ == PageRest::Discarded || reviving_) {
        // Nothing of the page is there: the call waits for its rebuilding.
        revivedCalls_ << call;
        wake();
        return;
    }
    wake();
    if (leanPage()) {
        leanRunPage(call);
        return;
    }
    page_->runJavaScript(QStringLiteral("window.__vbPage && window.__vbPage.") + call,
                         QWebEngineScript::ApplicationWorld);
}

void WebEngine::scrollTo(int x, int y)
{
    if (!facts_.hasDocument)
        return;
    // The page moves as far as it can; the facts say so at once.
    ElementBox& holder = quirks_ ? facts_.body : facts_.documentElement;
    const ElementBox& sizes = quirks_ ? facts_.body : facts_.documentElement;
    const int maxX = qMax(0, sizes.scrollWidth - sizes.clientWidth);
    const int maxY = qMax(0, sizes.scrollHeight - sizes.clientHeight);
    holder.scrollLeft = qBound(0, x, maxX);
    holder.scrollTop = qBound(0, y, maxY);
    runPage(QStringLiteral("scrollTo(%1, %2)").arg(x).arg(y));
    leanNoteScroll(x, y);
    // Laid out at the small size of a view never shown, the page is laid out again when it is
    // shown: the position is written again then.
    if (view_ && view_->waiting())
        waitedScroll_ = QPoint(x, y);
}

void WebEngine::scrollBy(int dx, int dy)
{
    const ElementBox& holder = quirks_ ? facts_.body : facts_.documentElement;
    scrollTo(holder.scrollLeft + dx, holder.scrollTop + dy);
}

void WebEngine::setBodyScroll(const QString& value)
{
    if (!facts_.hasDocument)
        return;
    facts_.bodyScroll = value;
    runPage(QStringLiteral("setBodyScroll(%1)").arg(jsArgs({value}).mid(1).chopped(1)));
}

void WebEngine::setBodyZoom(const QString& value)
{
    if (!facts_.hasDocument)
        return;
    facts_.bodyZoom = value;
    runPage(QStringLiteral("setBodyZoom(%1)").arg(jsArgs({value}).mid(1).chopped(1)));
}

void WebEngine::setInnerHTML(const QString& html)
{
    if (!facts_.hasDocument)
        return;
    facts_.innerHTML = html;
    runPage(QStringLiteral("setInnerHTML(%1)").arg(jsArgs({html}).mid(1).chopped(1)));
}

void WebEngine::focusDocument()
{
    if (!facts_.hasDocument)
        return;
    if (view_)
        view_->setFocus(Qt::OtherFocusReason);
    facts_.hasFocus = true;
    runPage(QStringLiteral("focus()"));
}

// ---- commands -------------------------------------------------------------------------------

bool WebEngine::execCommand(int cmd, int option, const QVariant& in, QVariant* out)
{
    const bool prompt = option != OLECMDEXECOPT_DONTPROMPTUSER;
    const bool needsView = cmd == OLECMDID_SAVEAS || cmd == OLECMDID_PRINT ||
                           cmd == OLECMDID_PRINTPREVIEW || cmd == OLECMDID_PAGESETUP;
    if (needsView && !view_)
        return false;
    // A page answered without the engine has no zoom or text size of its own to set.
    if (needsView || cmd == OLECMDID_COPY ||
        (standingIn() && (cmd == OLECMDID_ZOOM || cmd == OLECMDID_OPTICAL_ZOOM) &&
         commandNumber(in)))
        wake();
    switch (cmd) {
    case OLECMDID_SAVEAS:
        output::saveAs(page_, prompt || in.toString().isEmpty(), in.toString());
        return true;
    case OLECMDID_PRINT:
        output::print(view_, prompt);
        return true;
    case OLECMDID_PRINTPREVIEW:
        output::preview(view_);
        return true;
    case OLECMDID_PAGESETUP:
        output::pageSetup(view_);
        return true;
    case OLECMDID_COPY:
        page_->triggerAction(QWebEnginePage::Copy);
        return true;
    case OLECMDID_STOP:
        stop();
        return true;
    case OLECMDID_HIDETOOLBARS:
        return true; // the control has no toolbars of its own
    case OLECMDID_ZOOM: {
        if (const auto level = commandNumber(in)) {
            textSize_ = qBound(kTextSizeSmallest, *level, kTextSizeLargest);
            page_->settings()->setFontSize(QWebEngineSettings::DefaultFontSize,
                                           kTextSizes[textSize_]);
        }
        if (out)
            *out = textSize_;
        return true;
    }
    case OLECMDID_OPTICAL_ZOOM: {
        const auto percent = commandNumber(in);
        if (percent && *percent >= 25 && *percent <= 500)
            page_->setZoomFactor(*percent / 100.0);
        if (out)
            *out = int(std::lround(page_->zoomFactor() * 100));
        return true;
    }
    default:
        return false;
    }
}

int WebEngine::queryStatus(int cmd) const
{
    return commandStatus(cmd, loading_);
}

void WebEngine::findText(const QString& text, bool backward, bool caseSensitive,
                         std::function<void(int)> done)
{
    wake();
    QWebEnginePage::FindFlags flags;
    if (backward)
        flags |= QWebEnginePage::FindBackward;
    if (caseSensitive)
        flags |= QWebEnginePage::FindCaseSensitively;
    page_->findText(text, flags, [done](const QWebEngineFindTextResult& r) {
        if (done)
            done(r.numberOfMatches());
    });
}

bool WebEngine::writingOutput() const
{
    return output::pdfFilesUnderWay(page_) > 0;
}

void WebEngine::printToPdf(const QString& path, std::function<void(bool)> done)
{
    wake();
    if (done)
        connect(
            page_, &QWebEnginePage::pdfPrintingFinished, this,
            [done](const QString&, bool ok) { done(ok); }, Qt::SingleShotConnection);
    output::printToPdf(page_, path,
                       QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

} // namespace browser

#include "web_engine.moc"
