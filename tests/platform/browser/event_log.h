/*
 * Records what an engine reports as plain text lines that a test can count, filter or compare. The
 * log installs itself as the engine's event receiver and leaves when it is destroyed. Each
 * callback turns its arguments into a line and passes it through the name filter; where the event
 * has a hook, the hook is called next with the event's own data, so that it can answer a request.
 */
#pragma once

#include "platform/browser/engine.h"
#include "tests/support/qstring_print.h"

#include <QStringList>
#include <functional>

namespace browser_test {

// Writes down every event an engine raises, one line each ("BeforeNavigate2 top http://a/"),
// and lets a test answer the cancelable ones.
class EventLog : public browser::EngineEvents {
public:
    // engine must not be null, and the log takes the place of whatever receiver was set before.
    explicit EventLog(browser::Engine* engine) : engine_(engine) { engine->setEvents(this); }
    // Unhooks only itself: if a second log has since taken over the same engine, that one stays.
    // The engine is not owned and has to outlive this object, which still calls it here.
    ~EventLog() override
    {
        if (engine_ && engine_->events() == this)
            engine_->setEvents(nullptr);
    }

    QStringList lines;
    // Only these event names are written down when set (empty = all).
    QStringList only;
    // Hooks run whether or not the filter keeps the line, and an empty one is skipped. The line is
    // written first, so it shows the request as it arrived, before a hook changes it.
    std::function<void(browser::NavigationRequest&)> onBeforeNavigate;
    std::function<void(browser::NewWindowRequest&)> onNewWindow;
    std::function<void(browser::WindowClosingRequest&)> onWindowClosing;
    std::function<void(browser::NavigationError&)> onNavigateError;
    std::function<void(const browser::Dispatch&, const QString&)> onDocumentComplete;

    // A dispatch of another engine shows as "other" whatever its frame; for this engine frame 0 is
    // "top" and frame 2 is "frame2".
    QString frameName(const browser::Dispatch& d) const
    {
        if (d.engine.data() != engine_)
            return QStringLiteral("other");
        return d.frame == 0 ? QStringLiteral("top") : QStringLiteral("frame%1").arg(d.frame);
    }
    // Matches plain text from the start of a line, so "WindowSet" counts WindowSetLeft and
    // WindowSetTop alike, and "DocumentComplete top" leaves out the subframes. filtered needs the
    // whole event name instead.
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& l : lines)
            if (l.startsWith(prefix))
                ++n;
        return n;
    }
    // The lines that start with one of the given event names, in order.
    QStringList filtered(const QStringList& names) const
    {
        QStringList out;
        for (const QString& l : lines)
            if (names.contains(l.section(QLatin1Char(' '), 0, 0)))
                out << l;
        return out;
    }

    void beforeNavigate(browser::NavigationRequest& r) override
    {
        // All three values go in with one arg call, so a percent sign in the address is not taken
        // for a place marker.
        add(QStringLiteral("BeforeNavigate2 %1 %2%3")
                .arg(frameName(r.frame), r.url,
                     r.isRedirect ? QStringLiteral(" redirect") : QString()));
        if (onBeforeNavigate)
            onBeforeNavigate(r);
    }
    void downloadBegin() override { add(QStringLiteral("DownloadBegin")); }
    void navigateComplete(const browser::Dispatch& d, const QString& url) override
    {
        add(QStringLiteral("NavigateComplete2 %1 %2").arg(frameName(d), url));
    }
    void downloadComplete() override { add(QStringLiteral("DownloadComplete")); }
    void documentComplete(const browser::Dispatch& d, const QString& url) override
    {
        add(QStringLiteral("DocumentComplete %1 %2").arg(frameName(d), url));
        if (onDocumentComplete)
            onDocumentComplete(d, url);
    }
    void titleChange(const QString& t) override { add(QStringLiteral("TitleChange ") + t); }
    void progressChange(int p, int m) override
    {
        add(QStringLiteral("ProgressChange %1 %2").arg(p).arg(m));
    }
    void statusTextChange(const QString& t) override
    {
        add(QStringLiteral("StatusTextChange ") + t);
    }
    void commandStateChange(int c, bool e) override
    {
        add(QStringLiteral("CommandStateChange %1 %2").arg(c).arg(e ? 1 : 0));
    }
    void newWindow(browser::NewWindowRequest& r) override
    {
        add(QStringLiteral("NewWindow %1").arg(r.url));
        if (onNewWindow)
            onNewWindow(r);
    }
    void windowClosing(browser::WindowClosingRequest& r) override
    {
        add(QStringLiteral("WindowClosing"));
        if (onWindowClosing)
            onWindowClosing(r);
    }
    void windowSetLeft(int v) override { add(QStringLiteral("WindowSetLeft %1").arg(v)); }
    void windowSetTop(int v) override { add(QStringLiteral("WindowSetTop %1").arg(v)); }
    void windowSetWidth(int v) override { add(QStringLiteral("WindowSetWidth %1").arg(v)); }
    void windowSetHeight(int v) override { add(QStringLiteral("WindowSetHeight %1").arg(v)); }
    void windowSetResizable(bool v) override
    {
        add(QStringLiteral("WindowSetResizable %1").arg(v ? 1 : 0));
    }
    // The first word is the event's name, not the method's: only and filtered have to be given
    // OnToolBar, not toolBarChange.
    void toolBarChange(bool v) override { add(QStringLiteral("OnToolBar %1").arg(v ? 1 : 0)); }
    void statusBarChange(bool v) override { add(QStringLiteral("OnStatusBar %1").arg(v ? 1 : 0)); }
    void fullScreenChange(bool v) override
    {
        add(QStringLiteral("OnFullScreen %1").arg(v ? 1 : 0));
    }
    void theaterModeChange(bool v) override
    {
        add(QStringLiteral("OnTheaterMode %1").arg(v ? 1 : 0));
    }
    void visibleChange(bool v) override { add(QStringLiteral("OnVisible %1").arg(v ? 1 : 0)); }
    void quit() override { add(QStringLiteral("OnQuit")); }
    void navigateError(browser::NavigationError& e) override
    {
        add(QStringLiteral("NavigateError %1 %2 %3")
                .arg(frameName(e.frame), e.url)
                .arg(e.statusCode));
        if (onNavigateError)
            onNavigateError(e);
    }

private:
    void add(const QString& line)
    {
        // Tested as each line arrives, so changing the filter later leaves the lines already kept
        // as they are.
        if (only.isEmpty() || only.contains(line.section(QLatin1Char(' '), 0, 0)))
            lines << line;
    }
    browser::Engine* engine_;
};

} // namespace browser_test
