#pragma once

#include "platform/browser/engine.h"

#include <QHash>
#include <QSize>
#include <QStringList>
#include <memory>

class QWidget;

namespace browser {

// A page that a test defines for the test engine.
struct FakePage {
    QString url;          // the address as navigated (normalized: "http://a.test/" not "a.test")
    QString title;        // document.title
    QString text;         // body innerText; when html is empty the body markup is this text
    QString html;         // body innerHTML
    QSize size{800, 600}; // the scrollable content size in pixels
    QList<LinkFacts> links;
    QList<ImageFacts> images;
    QStringList frames;  // frame addresses, loaded in order after the top page
    QString redirectTo;  // the server answers with a redirect to this address
    int errorStatus = 0; // an HTTP status (404...) or a negative INET_E_ code: NavigateError
    QString popupUrl;    // the page calls window.open(popupUrl, "", popupFeatures) once loaded
    QString popupFeatures;
    // -1: the page's note of the features comes before the engine's request for the window, as
    // mostly; else the note comes this many milliseconds after it.
    int popupNoteMs = -1;
    bool popupUserInitiated = false;
    bool closeRequest = false;  // the page calls window.close() once loaded
    QString scriptError;        // a script error raised once loaded (window onerror)
    QString bodyScroll;         // the body's scroll attribute as the markup has it
    bool standardsMode = false; // scroll position kept by documentElement instead of body
    int loadMs = 100;           // from the start of the load to DocumentComplete
    // The download dies before the document arrives: the browser reports ReadyState 1
    // (loading) but is no longer busy, and no further event comes.
    bool stalls = false;
};

// The pages of one test, shared by every test engine that the test makes. Addresses not defined
// here: "about:blank" is an empty page, a file: address of an existing file is read from disk
// (title and body taken from its markup), anything else fails with INET_E_RESOURCE_NOT_FOUND.
class FakeWeb {
public:
    void addPage(FakePage page);
    void clear() { pages_.clear(); }
    // The page of an address, or nullptr.
    std::shared_ptr<const FakePage> find(const QString& url) const;

private:
    QHash<QString, std::shared_ptr<const FakePage>> pages_;
};

// The test engine: loads FakeWeb pages on the runtime clock (vb::clock(), a VirtualClock in
// tests) and raises the events in the order the real engine does. Every call a program makes
// is written down in calls() ("Navigate http://a.test/ 0", "Stop", "ExecWB 6 2" ...).
class FakeEngine final : public Engine {
    Q_OBJECT
public:
    explicit FakeEngine(FakeWeb* web, QObject* parent = nullptr);
    ~FakeEngine() override;

    QWidget* widget() override;
    void navigate(const QString& url, int flags = 0, const QString& targetFrameName = {},
                  const QByteArray& postData = {}, const QString& headers = {}) override;
    void goBack() override;
    void goForward() override;
    void stop() override;
    void reload(bool fromServer = false) override;
    bool canGoBack() const override { return historyIndex_ > 0; }
    bool canGoForward() const override
    {
        return historyIndex_ >= 0 && historyIndex_ + 1 < int(history_.size());
    }
    void openRequested(const NewWindowRequest& request) override;
    bool execCommand(int cmd, int option, const QVariant& in, QVariant* out) override;
    int queryStatus(int cmd) const override;
    void setSilent(bool on) override;
    void setOffline(bool on) override;
    void scrollTo(int x, int y) override;
    void scrollBy(int dx, int dy) override;
    void setBodyScroll(const QString& value) override;
    void setBodyZoom(const QString& value) override;
    void setInnerHTML(const QString& html) override;
    void focusDocument() override;
    // Written down as "Find <text>"; the matches are counted in the body text.
    void findText(const QString& text, bool backward, bool caseSensitive,
                  std::function<void(int)> done = {}) override;

    // ---- for tests
    const QStringList& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    int textSize() const { return textSize_; }
    int opticalZoom() const { return opticalZoom_; }
    // How often a discarded page was rebuilt (brought into sight, navigated or written to).
    int revivals() const { return revivals_; }
    bool holdsSurface() const override;
    QStringList history() const { return history_; }

    // What a person does on the page.
    void hoverLink(const QString& href); // "" = the mouse left the link
    void mouseDown();
    void mouseUp();
    void mouseMove();
    void loseFocus();   // the user put the keyboard focus somewhere else
    bool doubleClick(); // returns whether the default action went ahead
    bool contextMenu(); // returns whether the page's menu would show
    void userScroll(int x, int y);
    void setViewportSize(QSize size); // raises the window's resize sink
    bool raiseScriptError(const QString& description, const QString& url, int line);

private:
    enum class Kind { Normal, BackForward, Reload, Redirect };
    void endLoad(); // a load that stops: DownloadComplete, no longer busy
    void startLoad(const QString& url, int flags, Kind kind, int historyTarget);
    void fail(int token, const QString& url, int status, int flags, Kind kind, int historyTarget);
    void commit(int token, const QString& url, std::shared_ptr<const FakePage> page, int flags,
                Kind kind, int historyTarget);
    void finish(int token, const QString& url, std::shared_ptr<const FakePage> page);
    void loadFrames(int token, std::shared_ptr<const FakePage> page, int index,
                    std::function<void()> then);
    std::shared_ptr<const FakePage> pageFor(const QString& url) const;
    void updateBoxes();
    // Takes the facts of groups (CostlyFacts) that the page left for after its load.
    void takeFactsLeftForLater(int groups);
    void clampScroll(int* x, int* y) const;
    int scrollX() const;
    int scrollY() const;
    void later(int ms, int token, std::function<void()> fn);
    // Rest of a browser out of sight, as the real engine keeps it (PageRest).
    void sightChanged();
    void restLater();
    void wayBackKeepEnded() override;
    void restIfDue();
    void wake();

    FakeWeb* web_;
    std::unique_ptr<QWidget> widget_;
    QStringList calls_;
    QStringList history_;
    int historyIndex_ = -1;
    int token_ = 0;
    bool loading_ = false;
    std::shared_ptr<const FakePage> page_; // the page shown
    QSize viewport_{800, 600};
    int textSize_ = kTextSizeMedium;
    int opticalZoom_ = 100;
    int restSerial_ = 0;
    // The widget as long as it lives: the form that holds it may delete it before the engine.
    QPointer<QWidget> view_;
    int revivals_ = 0;
    // The page's boxes are not known yet: not wanted with its reports, they come once the page
    // has drawn, kFirstFrameMs after DocumentComplete.
    bool boxesPending_ = false;
    // The text and markup (CostlyFacts) the program reads only after the load: they come with
    // the boxes left out, kFirstFrameMs after DocumentComplete.
    int textsPending_ = 0;
    static constexpr int kFirstFrameMs = 16;
    bool restDue_ = false; // its time before resting has passed
    bool inSight_ = false; // as last told (Engine::sightNoted)
    friend class FakeView;
};

} // namespace browser
