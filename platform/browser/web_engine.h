#pragma once

#include "platform/browser/engine.h"
#include "platform/browser/engine_rest.h"
#include "platform/browser/lean_engine.h"
#include "platform/browser/page_dialogs.h"
#include "platform/browser/page_guards.h"
#include "platform/browser/page_load.h"
#include "platform/browser/stand_in_pages.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QWebEngineProfile;
class QWebEnginePage;
class QWebEngineNewWindowRequest;
class QWebEngineUrlRequestInfo;
class QWebChannel;

namespace net {
class UrlCache;
}

namespace browser {

class BrowserPage;
class BrowserView;
class PageBridge;
class OfflineInterceptor;

// The engine on Qt WebEngine. The page document is reached through a script injected at
// document creation that talks back through a web channel: it keeps the page facts up to date
// and sends the page events; our writes go to the page at once and update the facts. Messages
// from the page are checked (kind, types, sizes) and anything else is dropped.
//
// This class is the facade; each concern keeps its state, and its routines, in a header of its
// own: the load in progress (page_load.h), pages answered without the engine and their revival
// (stand_in_pages.h), rest out of sight and the view's surface (engine_rest.h), lean mode
// (lean_engine.h), the order in which browsers' loads start (load_queue.h). The view, the page's
// objects and the profile's scripts are browser_view.h, web_page.h and profile_scripts.h.
class WebEngine final : public Engine, private PageLoad {
    Q_OBJECT
public:
    // profile: nullptr = the profile of the shell's data folder (see profileFor()).
    explicit WebEngine(QWebEngineProfile* profile = nullptr, QObject* parent = nullptr);
    ~WebEngine() override;

    QWidget* widget() override;
    // A view the control has only placed out of sight so far keeps a small size (at most
    // 640x480, a widget's size before it is first resized) until it is first shown: a tab
    // opened behind the others has its page laid out, and drawn into the engine's surface, at
    // that size, as a tab widget's hidden pages are. Shown, the view takes the control's size
    // before it is painted. The control's Width and Height are its own all along.
    void placeView(const QRect& r) override;
    bool writingOutput() const override;
    void navigate(const QString& url, int flags = 0, const QString& targetFrameName = {},
                  const QByteArray& postData = {}, const QString& headers = {}) override;
    void goBack() override;
    void goForward() override;
    void stop() override;
    void reload(bool fromServer = false) override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void openRequested(const NewWindowRequest& request) override;
    bool execCommand(int cmd, int option, const QVariant& in, QVariant* out) override;
    int queryStatus(int cmd) const override;
    void scrollTo(int x, int y) override;
    void scrollBy(int dx, int dy) override;
    void setBodyScroll(const QString& value) override;
    void setBodyZoom(const QString& value) override;
    void setInnerHTML(const QString& html) override;
    void focusDocument() override;
    // The profile's page script reads what any of its live browsers reads (profile_scripts.h).
    void setCostlyFacts(int groups) override;
    // No page script, hook or channel for this browser's pages; what is read of them is taken
    // by value from the page's own world, and their events from the engine and the view
    // (lean_engine.cpp). The other browsers of the profile keep their scripts, held by their
    // pages while the profile has a lean browser. Said at any time: a browser that has loaded
    // nothing takes it at once, any other with its next document (leanPage()).
    void setLean(bool on) override;
    void leaveLeanNow() override;
    // The page's own setting for media without a user gesture.
    void setMediaPlaysUnprompted(bool on) override;
    // Whether the document shown (or being loaded) is a lean one: lean() as it was when the
    // document's navigation began.
    bool leanPage() const { return leanMode_.leanPage(); }

    // Find in page; the callback (optional) gets the number of matches.
    void findText(const QString& text, bool backward, bool caseSensitive,
                  std::function<void(int)> done = {}) override;
    // Prints the page to a PDF file; done(ok) follows.
    void printToPdf(const QString& path, std::function<void(bool)> done = {});

    // The name under which visits and cookies go into the URL cache ("Visited: <user>@...").
    // Defaults to the login name.
    void setCacheUser(const QString& user);

    QWebEnginePage* page() const;
    bool holdsSurface() const override { return resting_.holdsSurface(); }
    // Said in a navigation's BeforeNavigate2 (page_shown_ahead.h): the view's window is shown on
    // the event loop's next turn. The page is told it is shown as soon as the load has made it,
    // before its window is: the engine holds a hidden page's navigation back until the page is
    // shown. Its surface stays hidden until the view is shown; a view still hidden after that
    // turn has its page hidden again, and a parked view's page is not told.
    void showPageAhead();

    // One message from the page script (public for the bridge object and for tests that feed
    // it malformed input). Anything malformed is dropped.
    void pageMessage(const QString& json);

private:
    void wayBackKeepEnded() override { resting_.keepEnded(); }

    // The page's objects hand the engine's calls on; the concerns' classes work on its state.
    friend class BrowserPage;
    friend class OfflineInterceptor;
    friend class BrowserView;
    friend class EngineRest;
    friend class LeanMode;
    friend class StandIn;

    // ---- the page and what it is made of (web_engine.cpp) ----
    // Hears the engine's page: its loads, title, address, links, windows and permissions.
    void connectPage();
    // The address the program sees for a page address: an own page's file: address for its
    // scheme address (own_pages.h), any other address as it is.
    QString shown(const QUrl& url) const;
    // A page title as the program sees it: a title that is an own page's scheme address (the
    // engine names an untitled or failed page by its address) becomes the file's name, as the
    // engine names a page opened from a file; any other title as it is.
    QString shownTitle(const QString& title) const;
    bool effectiveOffline() const;
    net::UrlCache* cache();

    // ---- navigation (web_navigation.cpp) ----
    bool acceptNavigation(const QUrl& url, int type, bool isMainFrame);
    // Keeps the count of on-screen loads that parked browsers wait for (load_queue.h).
    void countOnScreenLoad(bool loading);
    bool serveFromCache(const QString& url);
    int historySkipIndex(int direction) const;
    void failLater(const QString& url, int code);

    // ---- the engine's reports of a load (web_loading.cpp); its state is PageLoad ----
    void onLoadingChanged(int status, const QUrl& url, int domain, int code, bool errorPage);
    void commitDocument(const QString& docToken);
    void afterCommitHistory();
    void finishLoad();
    // Tells the page being loaded which costly facts the program reads only after the load
    // (Engine::setCostlyFactsAtCompletion) when they are not the profile's: its load's reports
    // leave them out.
    void leaveFactsForAfterLoad();
    // The page's reports up to its load event hold what the program reads at DocumentComplete:
    // the load completes with the engine's end of it. Otherwise it completes with the answer to
    // the program's own ask at the end, which holds everything.
    bool loadReportSuffices() const;
    void completeLoad();
    void endLoad();
    void recordInCache();
    void recordPictureInCache(const QString& address, const QString& mimeType,
                              const QDateTime& when);

    // ---- the page script's messages (page_messages.cpp) ----
    // The page script's greeting of a document (doc, its name for it): the page's messages are
    // about that document from now on.
    void pageGreeting(const QString& doc);
    void applyFacts(const QJsonObject& o);
    // Asks the page script, in the program's world, for the document's facts; answer brings
    // what it said to applyFactsAnswer.
    void askFacts(std::function<void(const QVariant&)> answer);
    // The page script's answer to askFacts, applied when it is whole.
    void applyFactsAnswer(const QVariant& v);
    void applyBoxes(const QJsonObject& o);

    // ---- what the page asks beyond its document (page_requests.cpp) ----
    // A box the page's script asked for (kind: PageDialogKind); true when it was answered with
    // OK, a prompt's text in result.
    bool pageDialog(int kind, const QUrl& origin, const QString& message,
                    const QString& defaultText, QString* result);
    // Refuses a request of the page that the folder's rule refuses (page_guards.h).
    void checkRequest(QWebEngineUrlRequestInfo& info);
    void tellRefusal();
    void onNewWindowRequested(QWebEngineNewWindowRequest& request);
    void adoptNewWindow(QWebEngineNewWindowRequest& request, const NewWindowRequest& ours);

    // ---- writes to the page (page_writes.cpp) ----
    void runPage(const QString& call);
    // A zoom or text size command (OLECMDID_ZOOM, OLECMDID_OPTICAL_ZOOM) sets one the page has
    // not got.
    bool changesZoom(int cmd, std::optional<int> asked) const;

    QWebEngineProfile* profile_;
    QString folder_; // the profile's data folder, whose own pages come through their scheme
    QString cacheUser_;
    QPointer<BrowserView> view_;
    BrowserPage* page_ = nullptr;
    QWebChannel* channel_ = nullptr;
    PageBridge* bridge_ = nullptr;
    std::unique_ptr<OfflineInterceptor> interceptor_;
    // What the page shown has done that is counted per page: a refused request told, windows
    // opened and refused without a gesture, its boxes (page_dialogs.h).
    bool requestRefusedThisPage_ = false;
    std::function<void(const QString& title)> refusalToTell_;
    ScriptWindowCount scriptWindows_;
    std::shared_ptr<PageDialogGate> dialogGate_ = std::make_shared<PageDialogGate>();
    // The document shown is in quirks mode: its body, not its document element, scrolls.
    bool quirks_ = true;
    int textSize_ = kTextSizeMedium;
    QString offlineUrl_; // address shown from the cache copy while offline
    // History entries that a "no history" navigation took the place of.
    QSet<int> hiddenHistory_;

    // The concerns kept apart, each reaching back into the engine (the load in progress is the
    // PageLoad base). Pages answered without the engine, and a page rebuilt that was not live
    // (stand_in_pages.h).
    Revival revival_;
    StandIn standIn_{*this};
    // Rest out of sight, the view's surface and its first showing (engine_rest.h).
    EngineRest resting_{*this};
    // Lean mode (lean_engine.h): its documents' scripts, reads and events.
    LeanMode leanMode_{*this};
};

} // namespace browser
