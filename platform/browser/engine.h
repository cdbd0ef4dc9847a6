#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class QRect;
class QWidget;

namespace browser {

class Engine;

// ---------------------------------------------------------------------------------------------
// Numbers the programs pass and compare, under the names they use.

// ReadyState of the control.
enum ReadyState : int {
    READYSTATE_UNINITIALIZED = 0,
    READYSTATE_LOADING = 1,
    READYSTATE_LOADED = 2,
    READYSTATE_INTERACTIVE = 3,
    READYSTATE_COMPLETE = 4,
};

// Flags of Navigate and Navigate2.
enum BrowserNavConstants : int {
    navOpenInNewWindow = 0x1,
    navNoHistory = 0x2, // the new page takes the place of the current one in the back list
    navNoReadFromCache = 0x4,
    navNoWriteToCache = 0x8,
};

// ExecWB and QueryStatusWB command numbers.
enum OLECMDID : int {
    OLECMDID_SAVEAS = 4,
    OLECMDID_PRINT = 6,
    OLECMDID_PRINTPREVIEW = 7,
    OLECMDID_PAGESETUP = 8,
    OLECMDID_COPY = 12,
    OLECMDID_STOP = 23,
    OLECMDID_ZOOM = 19,
    OLECMDID_HIDETOOLBARS = 24,
    OLECMDID_OPTICAL_ZOOM = 63,
};

// ExecWB options.
enum OLECMDEXECOPT : int {
    OLECMDEXECOPT_DODEFAULT = 0,
    OLECMDEXECOPT_PROMPTUSER = 1,
    OLECMDEXECOPT_DONTPROMPTUSER = 2,
    OLECMDEXECOPT_SHOWHELP = 3,
};

// QueryStatusWB answer bits.
enum OLECMDF : int {
    OLECMDF_SUPPORTED = 0x1,
    OLECMDF_ENABLED = 0x2,
    OLECMDF_LATCHED = 0x4,
};

// CommandStateChange command numbers.
enum CommandStateChangeConstants : int {
    CSC_NAVIGATEFORWARD = 1,
    CSC_NAVIGATEBACK = 2,
};

// NavigateError codes for failures that have no HTTP status. They are negative when read as a
// 32-bit Long, which is how handlers tell them from HTTP statuses.
constexpr int INET_E_INVALID_URL = int(0x800C0002u);
constexpr int INET_E_NO_SESSION = int(0x800C0003u);
constexpr int INET_E_CANNOT_CONNECT = int(0x800C0004u);
constexpr int INET_E_RESOURCE_NOT_FOUND = int(0x800C0005u);
constexpr int INET_E_OBJECT_NOT_FOUND = int(0x800C0006u);
constexpr int INET_E_DATA_NOT_AVAILABLE = int(0x800C0007u);
constexpr int INET_E_DOWNLOAD_FAILURE = int(0x800C0008u);
constexpr int INET_E_INVALID_CERTIFICATE = int(0x800C0019u);

// Text sizes of ExecWB 19 (smallest .. largest); medium is the default.
constexpr int kTextSizeSmallest = 0;
constexpr int kTextSizeMedium = 2;
constexpr int kTextSizeLargest = 4;

// ---------------------------------------------------------------------------------------------
// Identities handed out by events.

// The automation identity of a browser (frame 0) or of one of its frames, as the pDisp and
// ppDisp arguments carry it. A browser's own top-level identity compares equal to the
// control's Object; a frame's never does.
struct Dispatch {
    QPointer<Engine> engine;
    int frame = 0; // 0 = the top-level page

    bool isNull() const { return engine.isNull(); }
    bool isTopLevel() const { return !engine.isNull() && frame == 0; }
    friend bool operator==(const Dispatch& a, const Dispatch& b)
    {
        return a.engine.data() == b.engine.data() && a.frame == b.frame;
    }
};

// ---------------------------------------------------------------------------------------------
// The page facts: what the programs read from the page, kept up to date by the engine so a read
// never waits for the page.

// Scroll position and sizes of one element (the body or the documentElement), in pixels.
struct ElementBox {
    int scrollLeft = 0;
    int scrollTop = 0;
    int offsetWidth = 0;
    int offsetHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int scrollWidth = 0;
    int scrollHeight = 0;
    friend bool operator==(const ElementBox&, const ElementBox&) = default;
};

struct ImageFacts {
    QString src;
    friend bool operator==(const ImageFacts&, const ImageFacts&) = default;
};

struct LinkFacts {
    QString rel;
    QString href;
    friend bool operator==(const LinkFacts&, const LinkFacts&) = default;
};

struct PageFacts {
    bool hasDocument = false; // false before the first page and for non-HTML content
    QString url;              // LocationURL
    QString title;            // document.title ("" when the page has none)
    int readyState = READYSTATE_UNINITIALIZED;
    bool busy = false;
    QString bodyScroll; // the body's scroll attribute: "yes", "no" or ""
    QString bodyZoom;   // body.style.zoom, e.g. "150%"
    QString innerText;  // body.innerText of the top document
    QString innerHTML;  // body.innerHTML of the top document
    ElementBox body;
    ElementBox documentElement;
    QList<ImageFacts> images;
    QList<LinkFacts> links;
    bool hasFocus = false;
};

// The facts that cost the page real work to read. A browser's owner says once, at creation
// (Engine::setCostlyFacts), which of them its program reads; the others are not read from the
// page at all. A browser that does not say gets them all.
enum CostlyFacts : int {
    // The body's and documentElement's boxes in the reports of the parsed and the loaded
    // document. Reading them lays the page out before its load has ended, which a page does of
    // itself only to draw its first frame. Without this the boxes come once the page has drawn
    // (so DocumentComplete may come before them), and with every scroll and resize as always.
    kBoxesAtLoad = 0x1,
    kBodyText = 0x2,   // innerText: a layout too, and a copy of the page's whole text
    kBodyMarkup = 0x4, // innerHTML: a copy of the page's whole markup
    kAllCostlyFacts = kBoxesAtLoad | kBodyText | kBodyMarkup,
};

// ---------------------------------------------------------------------------------------------
// Requests that a handler may refuse: small value objects whose Cancel the handler sets.

struct NavigationRequest {
    Dispatch frame; // the browser (top level) or the frame that navigates
    QString url;
    int flags = 0;
    QString targetFrameName;
    QByteArray postData;
    QString headers;
    bool isRedirect = false;
    bool cancel = false;
    bool isTopLevel() const { return frame.frame == 0; }
};

// Features given to window.open, as far as the page stated them (-1 / unset = not stated).
struct WindowFeatures {
    int left = -1;
    int top = -1;
    int width = -1;
    int height = -1;
    // 1 = yes, 0 = no, -1 = not stated.
    int toolbar = -1;
    int statusbar = -1;
    int fullscreen = -1;
    int theatermode = -1;
    int resizable = -1;
    bool isEmpty() const
    {
        return left < 0 && top < 0 && width < 0 && height < 0 && toolbar < 0 && statusbar < 0 &&
               fullscreen < 0 && theatermode < 0 && resizable < 0;
    }
};

// Parses the third argument of window.open ("width=300,height=200,toolbar=no,...").
WindowFeatures parseWindowFeatures(const QString& features);

struct NewWindowRequest {
    QString url;
    QString referrer; // address of the page that asked
    WindowFeatures features;
    // The page's note of what it gave window.open had not come in when the engine asked for the
    // window: features holds only the size the engine knew, and the rest follows with the note.
    bool featuresToFollow = false;
    bool userInitiated = false;
    // The handler either cancels, or hands back another browser's Object (ppDisp) so that the
    // new page loads there. With neither, the request is dropped: there is no stand-alone
    // window to open it in.
    bool cancel = false;
    Dispatch target;
};

struct WindowClosingRequest {
    bool isChildWindow = false;
    bool cancel = false;
};

struct NavigationError {
    Dispatch frame;
    QString url;
    QString targetFrameName;
    int statusCode = 0; // HTTP status, or a negative INET_E_ code
    bool cancel = false;
};

// The ProgressMax every engine reports with a progress change: progress runs from 0 up to it.
inline constexpr int kProgressMax = 10000;

// ---------------------------------------------------------------------------------------------
// What an engine tells its owner (the WebBrowser control). Every method has an empty default.

class EngineEvents {
public:
    virtual ~EngineEvents() = default;
    virtual void beforeNavigate(NavigationRequest&) {}
    virtual void downloadBegin() {}
    virtual void navigateComplete(const Dispatch&, const QString& url) {}
    virtual void downloadComplete() {}
    virtual void documentComplete(const Dispatch&, const QString& url) {}
    virtual void titleChange(const QString&) {}
    virtual void progressChange(int progress, int progressMax) {}
    virtual void statusTextChange(const QString&) {}
    virtual void commandStateChange(int command, bool enable) {}
    virtual void newWindow(NewWindowRequest&) {}
    virtual void windowClosing(WindowClosingRequest&) {}
    virtual void windowSetLeft(int) {}
    virtual void windowSetTop(int) {}
    virtual void windowSetWidth(int) {}
    virtual void windowSetHeight(int) {}
    virtual void windowSetResizable(bool) {}
    virtual void toolBarChange(bool) {}
    virtual void statusBarChange(bool) {}
    virtual void fullScreenChange(bool) {}
    virtual void theaterModeChange(bool) {}
    virtual void visibleChange(bool) {}
    virtual void quit() {}
    virtual void navigateError(NavigationError&) {}
};

// ---------------------------------------------------------------------------------------------
// Page documents and their event sinks.

// What a document sink hears. dblclick and contextmenu return whether the page's default action
// goes ahead (false cancels it); an unset handler lets it go ahead.
struct DocumentHandlers {
    std::function<void()> onmousedown;
    std::function<void()> onmouseup;
    std::function<void()> onmousemove;
    std::function<bool()> ondblclick;
    std::function<bool()> oncontextmenu;
};

// What a window sink hears. onerror returns the event's returnValue: true means "handled", so no
// script-error report.
struct WindowHandlers {
    std::function<bool(const QString& description, const QString& url, int line)> onerror;
    std::function<void()> onresize;
    std::function<void()> onscroll;
};

class Document;

// The page window of a document (document.parentWindow).
class Window {
public:
    Window() = default;
    bool isNull() const;
    void scrollTo(int x, int y) const;
    void scrollBy(int dx, int dy) const;
    void focus() const;
    Document document() const;

private:
    friend class Document;
    friend class WindowSink;
    friend class Engine;
    Window(Engine* e, quint64 serial) : engine_(e), serial_(serial) {}
    QPointer<Engine> engine_;
    quint64 serial_ = 0;
};

// A handle on one page document of one browser, as WebBrowser.Document hands it out. Once the
// browser shows another document the handle goes stale: reads give empty values, writes do
// nothing and its sinks fall silent. A null handle ("no document") behaves the same.
class Document {
public:
    Document() = default;
    bool isNull() const;
    // True while this is still the document the browser shows.
    bool isCurrent() const { return !isNull(); }

    QString title() const;
    QString url() const;
    int readyState() const;
    bool hasFocus() const;
    void focus() const;

    // The body.
    QString bodyScroll() const;
    void setBodyScroll(const QString& value) const;
    QString bodyZoom() const;
    void setBodyZoom(const QString& value) const;
    QString innerText() const;
    QString innerHTML() const;
    void setInnerHTML(const QString& html) const;
    ElementBox body() const;
    ElementBox documentElement() const;
    QList<ImageFacts> images() const;
    QList<LinkFacts> links() const;

    Window parentWindow() const { return Window(engine_, serial_); }
    // The facts this handle reads (empty PageFacts when stale).
    PageFacts facts() const;

    friend bool operator==(const Document& a, const Document& b)
    {
        return a.engine_.data() == b.engine_.data() && a.serial_ == b.serial_;
    }

private:
    friend class Engine;
    friend class Window;
    friend class DocumentSink;
    Document(Engine* e, quint64 serial) : engine_(e), serial_(serial) {}
    Engine* live() const;
    QPointer<Engine> engine_;
    quint64 serial_ = 0;
};

// Subscription to the events of one document, as a `WithEvents objDoc` variable holds one:
// bind() to a new document drops the previous binding, and the events of a document that is no
// longer shown never arrive.
class DocumentSink {
public:
    DocumentSink() = default;
    explicit DocumentSink(DocumentHandlers h) : handlers(std::move(h)) {}
    ~DocumentSink();
    DocumentSink(const DocumentSink&) = delete;
    DocumentSink& operator=(const DocumentSink&) = delete;

    void bind(const Document& doc);
    void unbind();
    const Document& document() const { return doc_; }
    DocumentHandlers handlers;

private:
    friend class Engine;
    Document doc_;
};

class WindowSink {
public:
    WindowSink() = default;
    explicit WindowSink(WindowHandlers h) : handlers(std::move(h)) {}
    ~WindowSink();
    WindowSink(const WindowSink&) = delete;
    WindowSink& operator=(const WindowSink&) = delete;

    void bind(const Window& win);
    void unbind();
    const Window& window() const { return win_; }
    WindowHandlers handlers;

private:
    friend class Engine;
    Window win_;
};

// ---------------------------------------------------------------------------------------------
// How much of a browser's page is kept live while nobody sees it (the engine's page lifecycle).
// A window keeps a browser per tab, most of them parked out of sight: a parked browser costs no
// more than the engine must keep of it.
enum class PageRest {
    Active,    // live: runs, draws when in sight
    Frozen,    // out of sight: kept whole, its scripts and timers stopped
    Discarded, // out of sight, one of the program's own pages: freed, rebuilt from its file
};
// How long a browser out of sight stays live after its last load, call or write: switching
// back and forth between tabs, or a burst of writes, does not freeze and wake it each time.
constexpr int kRestDelayMs = 1000;
// How long a new window waits for its opener page's note of window.open's features when the
// engine asked for the window first. The note was sent before the request and comes within a
// few milliseconds; the bound is for a page whose note never comes.
constexpr int kOpenerNoteWaitMs = 250;
// True when w is hidden or lies wholly outside its parent (a parked browser).
bool outOfSight(const QWidget* w);

// ---------------------------------------------------------------------------------------------
// The engine facade. One engine drives one browser view; the WebBrowser control owns one and
// hears its events through EngineEvents. All calls and events are on the UI thread.

class Engine : public QObject {
    Q_OBJECT
public:
    explicit Engine(QObject* parent = nullptr);
    ~Engine() override;

    void setEvents(EngineEvents* events) { events_ = events; }
    EngineEvents* events() const { return events_; }

    // The widget that shows the page (owned by the engine until the caller reparents it).
    virtual QWidget* widget() = 0;
    // Puts the widget where its control stands (pixels within its parent). The real engine's
    // view keeps a small size until it first comes into sight (web_engine.h).
    virtual void placeView(const QRect& r);

    // True while the engine still writes a file for its page (a PDF file): deleted before it
    // has done, the page would take the process down with it. outputDone() says when it has.
    virtual bool writingOutput() const { return false; }

    // Navigation. A navigation started here raises BeforeNavigate2 before the call returns.
    virtual void navigate(const QString& url, int flags = 0, const QString& targetFrameName = {},
                          const QByteArray& postData = {}, const QString& headers = {}) = 0;
    virtual void goBack() = 0;    // does nothing without a back entry
    virtual void goForward() = 0; // does nothing without a forward entry
    virtual void stop() = 0;
    virtual void reload(bool fromServer = false) = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;

    // Opens a page that another browser's window.open asked for (its NewWindow handler handed
    // this browser back): raises the window-feature events, then navigates.
    virtual void openRequested(const NewWindowRequest& request) = 0;
    // The opener page's note of window.open's features, for a window asked for before the note
    // came (featuresToFollow): the opener hands it on to the browser its handler chose.
    void openerNote(const WindowFeatures& f);

    // ExecWB and QueryStatusWB. Returns false for a command this engine does not know.
    virtual bool execCommand(int cmd, int option, const QVariant& in, QVariant* out) = 0;
    virtual int queryStatus(int cmd) const = 0;

    // Suppress the engine's own dialogs (script errors, alerts).
    virtual void setSilent(bool on) { silent_ = on; }
    bool silent() const { return silent_; }
    // Serve pages from the URL cache only.
    virtual void setOffline(bool on) { offline_ = on; }
    bool offline() const { return offline_; }
    // Which of the costly facts (CostlyFacts) the program reads of this browser's pages; set
    // before the first navigation. The facts of the groups left out stay empty.
    virtual void setCostlyFacts(int groups) { costlyFacts_ = groups & kAllCostlyFacts; }
    int costlyFacts() const { return costlyFacts_; }
    // A lean browser: its program reads of its pages only what they show of themselves (the
    // address, the title, the ready state, the body's and the document element's boxes). The
    // real engine then gives its pages no script and no channel of the program's at all, takes
    // what is read by value from the page's own world, and raises the page's own events (mouse,
    // scroll, resize, script errors) from what the engine and the view report of them
    // (lean_engine.cpp). May be said at any time: a browser that has loaded nothing takes it at
    // once, any other from its next navigation's document on (the document shown keeps its
    // mode). The test engine takes no notice.
    virtual void setLean(bool on) { lean_ = on; }
    bool lean() const { return lean_; }
    // For a program that comes to need, of a page already shown lean, what only the page
    // script gives (facts kept up to date as the page changes, its links and pictures, its
    // frames' and windows' reports): the browser is full from now on, the document shown
    // included, which gets the script, the hook and the channel at once. Its facts follow one
    // round trip later. Nothing for a full browser.
    virtual void leaveLeanNow() { lean_ = false; }
    // A lean browser's pages note window.open's features to the program (the bars a page asks
    // for its window) through the page's console, with no script world of the program's. Set
    // before the lean mode is said; the test engine takes no notice.
    void setLeanWindowNotes(bool on) { leanWindowNotes_ = on; }
    bool leanWindowNotes() const { return leanWindowNotes_; }
    // Media of this browser's pages starts to play without a gesture of the user's, as an
    // unattended player needs; off by default, as in any browser. May be said at any time.
    virtual void setMediaPlaysUnprompted(bool on) { mediaUnprompted_ = on; }
    bool mediaPlaysUnprompted() const { return mediaUnprompted_; }
    // Which of the costly facts the program reads of this browser's pages by the time of their
    // DocumentComplete (in the handlers of the load's events). The others it reads, if at all,
    // only later (a command of the user's): for the pages loaded from now on they are left out
    // of the page's own load, so that it ends sooner, and come a moment after DocumentComplete,
    // once the page has drawn. Until then they read as empty (boxes as zero). May be changed at
    // any time; a load under way still completes with what is asked for at its end. All of
    // them until said otherwise.
    void setCostlyFactsAtCompletion(int groups) { atCompletion_ = groups & kAllCostlyFacts; }
    int costlyFactsAtCompletion() const { return atCompletion_; }
    // The costly facts that the pages loaded now leave for after their DocumentComplete.
    int costlyFactsAfterCompletion() const { return costlyFacts_ & ~atCompletion_; }

    // Writes to the current page. They reach the page at once and update the facts.
    virtual void scrollTo(int x, int y) = 0;
    virtual void scrollBy(int dx, int dy) = 0;
    virtual void setBodyScroll(const QString& value) = 0;
    virtual void setBodyZoom(const QString& value) = 0;
    virtual void setInnerHTML(const QString& html) = 0;
    virtual void focusDocument() = 0;
    // Find in page: selects the next occurrence of text (the previous one with backward),
    // wrapping at the end. done (optional) gets the number of matches on the page, on a later
    // turn of the event loop.
    virtual void findText(const QString& text, bool backward, bool caseSensitive,
                          std::function<void(int)> done = {}) = 0;

    // Synchronous reads: the last known facts of the current page, no round trip.
    const PageFacts& facts() const { return facts_; }
    QString locationURL() const { return facts_.url; }
    // The page title, or the address when the page has none (LocationName).
    QString locationName() const;
    bool busy() const { return facts_.busy; }
    int readyState() const { return facts_.readyState; }

    // What is kept live of the page. A browser out of sight whose page has loaded rests
    // kRestDelayMs later: Discarded when its page is one of the program's own pages
    // (own_pages.h), Frozen otherwise; the one its window's user left last for another of the
    // window's browsers stays live while that other one stays in sight (keptForWayBack), and
    // rests once that keep ends. It wakes when it comes into sight, navigates, goes back or
    // forward, reloads or is written to. What the program reads of it (LocationURL, LocationName,
    // ReadyState, Busy, the document and its sinks) stays as it was, and waking raises no
    // event: a discarded page comes back from its file without a load of its own.
    PageRest rest() const { return rest_; }
    // Whether the view holds a drawing surface for its page (a picture and a copy of the page's
    // last frame, each the size of the view). A browser out of sight keeps it, hidden: it draws
    // nothing there, and draws the page at once when the browser comes back into sight. The
    // surface goes only with the page's own drawing (a page discarded, before it is rebuilt).
    virtual bool holdsSurface() const = 0;

    // The document shown now, or a null handle when there is none.
    Document document() const;
    // Top-level identity (the control's Object).
    Dispatch object() const { return Dispatch{const_cast<Engine*>(this), 0}; }
    Dispatch frameDispatch(int frame) const { return Dispatch{const_cast<Engine*>(this), frame}; }

protected:
    // Subclasses keep facts_ up to date and start a new document with beginDocument(), which
    // makes every handle and sink of the previous one stale.
    PageFacts facts_;
    PageRest rest_ = PageRest::Active;
    void beginDocument();
    quint64 documentSerial() const { return serial_; }

    // Which browser of a window stays live out of sight. Going back to the tab just left is
    // the switch a user makes most; a frozen page must be woken and run again before it draws
    // its next frame, where a live one draws it at once. So the browser left last for another
    // of its window keeps its page live while that other one stays in sight: at most one a
    // window. The engine tells when its view comes into sight or leaves it (view: its widget);
    // the one left before rests if its time has passed (wayBackKeepEnded, on the next turn: a
    // switch brings the other into sight after the handler has parked this one).
    void sightNoted(const QWidget* view, bool inSight);
    bool keptForWayBack(const QWidget* view) const;
    virtual void wayBackKeepEnded() {}

    // Page events, delivered to the sinks bound to the current document.
    void raiseMouse(const char* type); // "mousedown", "mouseup", "mousemove"
    bool raiseDblClick();
    bool raiseContextMenu();
    bool raiseWindowError(const QString& description, const QString& url, int line);
    void raiseWindowResize();
    void raiseWindowScroll();

    // Event helpers: call the listener when there is one.
    template <typename F> void emitEvent(F&& f)
    {
        if (events_)
            f(*events_);
    }
    // The window-feature events of a page opened by window.open: with any feature given, the
    // ones left out are off. Nothing is raised when no feature was given.
    void raiseFeatureEvents(const WindowFeatures& f);

    // window.open's features reach a new window whichever comes first: the engine's request
    // for the window, or the opener page's note of the features it gave. Taken for "off" while
    // the note is still on its way, the bars left unstated would hide a toolbar the page asked
    // for (window_open_note.cpp).
    // The opener's side: the page's note came.
    void noteWindowOpen(const QString& url, const WindowFeatures& f);
    // The engine asks for a window: r.features become the note's when it came; otherwise the
    // size the engine knows, with the rest to follow. noteComing: a note is to be expected for
    // this request at all (window.open sends one; a link or a form does not).
    void takeWindowOpenNote(NewWindowRequest& r, int width, int height, bool noteComing);
    // The handler chose target for r: a note still to come goes there.
    void awaitWindowOpenNote(const NewWindowRequest& r, Engine* target);
    // The new window's side: raises the features and OnVisible, then navigates to navigateTo
    // (empty: the engine's own navigation follows). With the features to follow this waits for
    // the note, at most kOpenerNoteWaitMs or until another navigation of this browser starts;
    // then only the known size goes out and the note's features follow when it comes.
    void openWithFeatures(const NewWindowRequest& r, const QString& navigateTo);
    // Before a top-level navigation of this browser is told: features still held go out first.
    void releaseHeldFeatures();

    // An address that navigate() cannot load at all (malformed, too long, a relative path, a
    // script address): NavigateError with code, then, unless its handler cancels, the reason in
    // the status text, since no page, error page or load event follows. Called on a later turn
    // of the event loop, after Navigate has returned, as a failed load reports.
    void reportUnloadable(const QString& url, int code);

    // QueryStatusWB as both engines answer it: every command they carry out is supported and
    // enabled, Stop only while a page loads.
    static int commandStatus(int cmd, bool loading);
    // The number an ExecWB caller passed in, or nullopt when it passed none or not a number.
    static std::optional<int> commandNumber(const QVariant& in);

private:
    friend class DocumentSink;
    friend class WindowSink;
    friend class Document;
    friend class Window;
    EngineEvents* events_ = nullptr;
    bool silent_ = false;
    bool offline_ = false;
    bool lean_ = false;
    bool mediaUnprompted_ = false;
    int costlyFacts_ = kAllCostlyFacts;
    bool leanWindowNotes_ = false;
    int atCompletion_ = kAllCostlyFacts;
    quint64 serial_ = 0;
    std::vector<DocumentSink*> docSinks_;
    std::vector<WindowSink*> winSinks_;
    // window.open's note, on both sides (window_open_note.cpp).
    struct HeldOpen {
        WindowFeatures features;
        QString navigateTo;
        quint64 serial = 0;
    };
    void openHeld(bool noteCame, const WindowFeatures& noted, bool navigate);
    QString notedUrl_; // the opener: the latest note, until a request takes it
    WindowFeatures notedFeatures_;
    QPointer<Engine> noteTarget_; // the opener: the window whose note is still to come
    QString noteTargetUrl_;
    std::optional<HeldOpen> heldOpen_; // the new window: waiting for the note
    quint64 heldSerial_ = 0;
    bool noteToFollow_ = false; // the new window: opened on its size alone; the rest to come
    template <typename Sink> std::vector<Sink*> liveSinks(const std::vector<Sink*>& all) const;

signals:
    void outputDone();
};

// ---------------------------------------------------------------------------------------------
// Addresses.

// Turns what a program passes to Navigate into an address the engines load: local paths become
// file: URLs, "about:", "file:", "http:" ... are kept, a bare host gets "http://". Returns
// false for a malformed address.
// "javascript:" addresses are refused: they name no page, and running one handed in from
// outside (a command line, a typed address) would run it in whatever page is shown.
bool normalizeAddress(const QString& address, QString* normalized);
// The longest address normalizeAddress takes.
constexpr int kMaxAddressLength = 32768;
// The status text for an address that cannot be loaded: what is wrong with it, the address
// shortened when long.
QString unloadableAddressText(const QString& address, int code);

} // namespace browser
