// The engine's objects on the page's side (web_page.h): the page itself, the bridge its script
// reports through and the interceptor of its requests. Each only hands on to the WebEngine.
#include "platform/browser/web_page.h"

#include "platform/browser/page_dialogs.h"
#include "platform/browser/web_engine.h"
#include "platform/vb/activity.h"

#include <QWebEngineUrlRequestInfo>

namespace browser {

bool isNetworkScheme(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("ftp") ||
           s == QLatin1String("ws") || s == QLatin1String("wss");
}

// ---- the bridge -----------------------------------------------------------------------------

PageBridge::PageBridge(WebEngine* engine) : QObject(engine), engine_(engine) {}

void PageBridge::report(const QString& message)
{
    if (engine_)
        engine_->pageMessage(message);
    // A page's report may set what a resting window loop looks for (a sink's request, new
    // facts): it counts as activity, as the engine's own events do.
    vb::noteActivity();
}

// ---- the interceptor ------------------------------------------------------------------------

OfflineInterceptor::OfflineInterceptor(WebEngine* e) : engine_(e) {}

void OfflineInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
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

// ---- the page -------------------------------------------------------------------------------

BrowserPage::BrowserPage(QWebEngineProfile* profile, WebEngine* engine)
    : QWebEnginePage(profile, nullptr), engine_(engine)
{
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    return engine_ ? engine_->acceptNavigation(url, int(type), isMainFrame) : false;
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                           const QString& message, int line, const QString& source)
{
    // The page's console is not ours to print; a lean page's uncaught errors come by it.
    if (engine_)
        engine_->leanMode_.consoleMessage(int(level), message, line, source);
}

void BrowserPage::javaScriptAlert(const QUrl& origin, const QString& msg)
{
    if (engine_)
        engine_->pageDialog(int(PageDialogKind::Alert), origin, msg, QString(), nullptr);
}

bool BrowserPage::javaScriptConfirm(const QUrl& origin, const QString& msg)
{
    return engine_ &&
           engine_->pageDialog(int(PageDialogKind::Confirm), origin, msg, QString(), nullptr);
}

bool BrowserPage::javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& def,
                                   QString* result)
{
    return engine_ && engine_->pageDialog(int(PageDialogKind::Prompt), origin, msg, def, result);
}

} // namespace browser
