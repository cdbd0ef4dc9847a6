#pragma once

#include "platform/browser/engine.h"
#include "platform/forms/control.h"
#include "platform/forms/event.h"
#include "platform/vb/activity.h"

#include <QByteArray>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

namespace browser {

// Makes the engine of every WebBrowser created from now on. Without one, the real engine on
// Qt WebEngine with the profile of the shell's data folder. Returns the previous factory.
using EngineFactory = std::function<std::unique_ptr<Engine>()>;
EngineFactory setEngineFactory(EngineFactory factory);

// Installs a factory for the life of the object (tests: the test engine).
class ScopedEngineFactory {
public:
    explicit ScopedEngineFactory(EngineFactory f) : previous_(setEngineFactory(std::move(f))) {}
    ~ScopedEngineFactory() { setEngineFactory(std::move(previous_)); }
    ScopedEngineFactory(const ScopedEngineFactory&) = delete;
    ScopedEngineFactory& operator=(const ScopedEngineFactory&) = delete;

private:
    EngineFactory previous_;
};

// OLECMDERR_E_NOTSUPPORTED: the error number of ExecWB with a command the control lacks.
constexpr int kCommandNotSupported = int(0x80040100u);

// The WebBrowser control. Works alone or in a control array; its page document comes from
// Document(), its identity from Object().
class WebBrowser : public forms::Control, private EngineEvents {
public:
    explicit WebBrowser(forms::ControlHost& host);
    ~WebBrowser() override;

    // ---- methods
    void Navigate(const QString& URL, const QVariant& Flags = {},
                  const QVariant& TargetFrameName = {}, const QVariant& PostData = {},
                  const QVariant& Headers = {});
    void Navigate2(const QString& URL, const QVariant& Flags = {},
                   const QVariant& TargetFrameName = {}, const QVariant& PostData = {},
                   const QVariant& Headers = {});
    void GoBack();
    void GoForward();
    void GoHome();
    void Stop();
    void Refresh();
    // Level 3 (REFRESH_COMPLETELY) reloads from the server; other levels as Refresh.
    void Refresh2(const QVariant& Level = {});
    // Ignored: the control has no application of its own to close.
    void Quit();
    int QueryStatusWB(int cmdID) const;
    // Throws forms::Error(kCommandNotSupported) for a command the control does not have.
    void ExecWB(int cmdID, int cmdexecopt, const QVariant& pvaIn = {}, QVariant* pvaOut = nullptr);
    // Finds text on the page (the control's find); done gets the number of matches.
    void FindText(const QString& text, std::function<void(int)> done = {});

    // ---- properties
    QString LocationURL() const;
    QString LocationName() const;
    bool Busy() const;
    int ReadyState() const;
    bool Silent() const;
    void setSilent(bool v);
    bool Offline() const;
    void setOffline(bool v);
    bool RegisterAsBrowser() const { return registerAsBrowser_; }
    void setRegisterAsBrowser(bool v) { registerAsBrowser_ = v; }
    bool RegisterAsDropTarget() const { return registerAsDropTarget_; }
    void setRegisterAsDropTarget(bool v);
    browser::Document Document() const;
    Dispatch Object() const;
    // The address GoHome goes to ("about:blank" unless set).
    QString HomePage() const { return homePage_; }
    void setHomePage(const QString& url) { homePage_ = url; }

    // For the platform layer and tests.
    Engine* engine() const { return engine_.get(); }

    // ---- events
    // pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel
    forms::Event<Dispatch, QString, int, QString, QByteArray, QString, bool&> BeforeNavigate2{
        this, "BeforeNavigate2"};
    forms::Event<> DownloadBegin{this, "DownloadBegin"};
    forms::Event<Dispatch, QString> NavigateComplete2{this, "NavigateComplete2"}; // pDisp, URL
    forms::Event<> DownloadComplete{this, "DownloadComplete"};
    forms::Event<Dispatch, QString> DocumentComplete{this, "DocumentComplete"}; // pDisp, URL
    forms::Event<QString> TitleChange{this, "TitleChange"};
    forms::Event<int, int> ProgressChange{this,
                                          "ProgressChange"}; // Progress (may be -1), ProgressMax
    forms::Event<QString> StatusTextChange{this, "StatusTextChange"};
    forms::Event<int, bool> CommandStateChange{this,
                                               "CommandStateChange"}; // 1 forward, 2 back; Enable
    forms::Event<Dispatch&, bool&> NewWindow2{this, "NewWindow2"};    // ppDisp, Cancel
    // ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl; raised when NewWindow2 left it open
    forms::Event<Dispatch&, bool&, int, QString, QString> NewWindow3{this, "NewWindow3"};
    forms::Event<bool, bool&> WindowClosing{this, "WindowClosing"}; // IsChildWindow, Cancel
    forms::Event<int> WindowSetLeft{this, "WindowSetLeft"};
    forms::Event<int> WindowSetTop{this, "WindowSetTop"};
    forms::Event<int> WindowSetWidth{this, "WindowSetWidth"};
    forms::Event<int> WindowSetHeight{this, "WindowSetHeight"};
    forms::Event<bool> WindowSetResizable{this, "WindowSetResizable"};
    forms::Event<bool> OnToolBar{this, "OnToolBar"};
    forms::Event<bool> OnStatusBar{this, "OnStatusBar"};
    forms::Event<bool> OnFullScreen{this, "OnFullScreen"};
    forms::Event<bool> OnTheaterMode{this, "OnTheaterMode"};
    forms::Event<bool> OnVisible{this, "OnVisible"};
    forms::Event<> OnQuit{this, "OnQuit"};
    // pDisp, URL, Frame, StatusCode, Cancel
    forms::Event<Dispatch, QString, QString, int, bool&> NavigateError{this, "NavigateError"};

    void copyDesignFrom(const forms::ControlBase& other) override;
    void retire() override;

protected:
    void placeWidget(QWidget* w, const QRect& r) override;

private:
    // Every event reaches the form through here. Each counts as activity, so that a resting
    // window loop looks again: a real engine raises them from its own signals, which nothing
    // else notes.
    template <class Event, class... Args> void relay(Event& event, Args&&... args)
    {
        event.raise(std::forward<Args>(args)...);
        vb::noteActivity();
    }
    // Engine events, renamed here for the form.
    void beforeNavigate(NavigationRequest& r) override;
    void downloadBegin() override { relay(DownloadBegin); }
    void navigateComplete(const Dispatch& d, const QString& url) override
    {
        relay(NavigateComplete2, d, url);
    }
    void downloadComplete() override { relay(DownloadComplete); }
    void documentComplete(const Dispatch& d, const QString& url) override
    {
        relay(DocumentComplete, d, url);
    }
    void titleChange(const QString& t) override { relay(TitleChange, t); }
    void progressChange(int p, int m) override { relay(ProgressChange, p, m); }
    void statusTextChange(const QString& t) override { relay(StatusTextChange, t); }
    void commandStateChange(int c, bool e) override { relay(CommandStateChange, c, e); }
    void newWindow(NewWindowRequest& r) override;
    void windowClosing(WindowClosingRequest& r) override;
    void windowSetLeft(int v) override { relay(WindowSetLeft, v); }
    void windowSetTop(int v) override { relay(WindowSetTop, v); }
    void windowSetWidth(int v) override { relay(WindowSetWidth, v); }
    void windowSetHeight(int v) override { relay(WindowSetHeight, v); }
    void windowSetResizable(bool v) override { relay(WindowSetResizable, v); }
    void toolBarChange(bool v) override { relay(OnToolBar, v); }
    void statusBarChange(bool v) override { relay(OnStatusBar, v); }
    void fullScreenChange(bool v) override { relay(OnFullScreen, v); }
    void theaterModeChange(bool v) override { relay(OnTheaterMode, v); }
    void visibleChange(bool v) override { relay(OnVisible, v); }
    void quit() override { relay(OnQuit); }
    void navigateError(NavigationError& e) override;

    std::unique_ptr<Engine> engine_;
    // Shows the keys typed into the page to the window first (see web_browser.cpp).
    std::unique_ptr<QObject> pageKeys_;
    bool registerAsBrowser_ = false;
    bool registerAsDropTarget_ = true;
    QString homePage_ = QStringLiteral("about:blank");
};

} // namespace browser
