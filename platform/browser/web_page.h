#pragma once

// Private to the engine on Qt WebEngine (web_engine.h): the engine's objects on the page's side.

#include <QObject>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

namespace browser {

class WebEngine;

// Largest message the page may send; a bigger one is dropped unread.
inline constexpr qsizetype kMaxMessage = 20 * 1024 * 1024;

// Whether an address goes out to the network (what working offline refuses).
bool isNetworkScheme(const QUrl& url);

// The object the page script talks to.
class PageBridge : public QObject {
    Q_OBJECT
public:
    explicit PageBridge(WebEngine* engine);

public slots:
    void report(const QString& message);

private:
    QPointer<WebEngine> engine_;
};

// Refuses network requests while the browser works offline, and the requests of its pages that
// the folder's rule refuses (page_guards.h).
class OfflineInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    explicit OfflineInterceptor(WebEngine* e);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    QPointer<WebEngine> engine_;
};

// The engine's page: its navigations, windows, boxes and console go to the browser.
class BrowserPage : public QWebEnginePage {
public:
    BrowserPage(QWebEngineProfile* profile, WebEngine* engine);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override;
    void javaScriptAlert(const QUrl& origin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& def,
                          QString* result) override;

private:
    QPointer<WebEngine> engine_;
};

} // namespace browser
