#pragma once

#include "platform/browser/engine.h"
#include "platform/forms/control.h"
#include "platform/forms/event.h"

#include <QByteArray>
#include <QVariant>
#include <functional>
#include <memory>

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
    forms::Event<Dispatch, QString, int, QString, QByteArray, QString, bool&> BeforeNavigate2;
    forms::Event<> DownloadBegin;
    forms::Event<Dispatch, QString> NavigateComplete2; // pDisp, URL
    forms::Event<> DownloadComplete;
    forms::Event<Dispatch, QString> DocumentComplete; // pDisp, URL
    forms::Event<QString> TitleChange;
    forms::Event<int, int> ProgressChange; // Progress (may be -1), ProgressMax
    forms::Event<QString> StatusTextChange;
    forms::Event<int, bool> CommandStateChange; // 1 forward, 2 back; Enable
    forms::Event<Dispatch&, bool&> NewWindow2;  // ppDisp, Cancel
    // ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl; raised when NewWindow2 left it open
    forms::Event<Dispatch&, bool&, int, QString, QString> NewWindow3;
    forms::Event<bool, bool&> WindowClosing; // IsChildWindow, Cancel
    forms::Event<int> WindowSetLeft;
    forms::Event<int> WindowSetTop;
    forms::Event<int> WindowSetWidth;
    forms::Event<int> WindowSetHeight;
    forms::Event<bool> WindowSetResizable;
    forms::Event<bool> OnToolBar;
    forms::Event<bool> OnStatusBar;
    forms::Event<bool> OnFullScreen;
    forms::Event<bool> OnTheaterMode;
    forms::Event<bool> OnVisible;
    forms::Event<> OnQuit;
    // pDisp, URL, Frame, StatusCode, Cancel
    forms::Event<Dispatch, QString, QString, int, bool&> NavigateError;

    void copyDesignFrom(const forms::ControlBase& other) override;

private:
    // Engine events, renamed here for the form.
    void beforeNavigate(NavigationRequest& r) override;
    void downloadBegin() override { DownloadBegin.raise(); }
    void navigateComplete(const Dispatch& d, const QString& url) override
    {
        NavigateComplete2.raise(d, url);
    }
    void downloadComplete() override { DownloadComplete.raise(); }
    void documentComplete(const Dispatch& d, const QString& url) override
    {
        DocumentComplete.raise(d, url);
    }
    void titleChange(const QString& t) override { TitleChange.raise(t); }
    void progressChange(int p, int m) override { ProgressChange.raise(p, m); }
    void statusTextChange(const QString& t) override { StatusTextChange.raise(t); }
    void commandStateChange(int c, bool e) override { CommandStateChange.raise(c, e); }
    void newWindow(NewWindowRequest& r) override;
    void windowClosing(WindowClosingRequest& r) override;
    void windowSetLeft(int v) override { WindowSetLeft.raise(v); }
    void windowSetTop(int v) override { WindowSetTop.raise(v); }
    void windowSetWidth(int v) override { WindowSetWidth.raise(v); }
    void windowSetHeight(int v) override { WindowSetHeight.raise(v); }
    void windowSetResizable(bool v) override { WindowSetResizable.raise(v); }
    void toolBarChange(bool v) override { OnToolBar.raise(v); }
    void statusBarChange(bool v) override { OnStatusBar.raise(v); }
    void fullScreenChange(bool v) override { OnFullScreen.raise(v); }
    void theaterModeChange(bool v) override { OnTheaterMode.raise(v); }
    void visibleChange(bool v) override { OnVisible.raise(v); }
    void quit() override { OnQuit.raise(); }
    void navigateError(NavigationError& e) override;

    std::unique_ptr<Engine> engine_;
    bool registerAsBrowser_ = false;
    bool registerAsDropTarget_ = true;
    QString homePage_ = QStringLiteral("about:blank");
};

} // namespace browser
