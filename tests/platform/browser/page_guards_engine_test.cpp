// What a page may do to the program, on the real engine against a loopback server that records
// what it hears: the requests a folder's rule refuses never leave (and are told once a page), a
// window.open flood opens a few windows and counts the rest, a loop of alert() boxes can be
// stopped, and a close request from the window system closes the window while boxes keep coming.

#include "platform/browser/page_dialogs.h"
#include "platform/browser/page_guards.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "tests/platform/browser/event_log.h"
#include "tests/platform/browser/loopback_server.h"
#include "tests/support/event_wait.h"
#include "tests/support/qt_messages.h"
#include "tests/support/temp_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using namespace browser;
using browser_test::EventLog;
using browser_test::LoopbackServer;

namespace {

struct EngineOnScreen {
    QTemporaryDir folder;
    WebEngine engine{profileFor(folder.path())};
    EventLog log{&engine};
    EngineOnScreen()
    {
        engine.widget()->resize(640, 480);
        engine.widget()->show();
    }
    bool completes(int count = 1)
    {
        return test_support::waitUntil([&] { return log.count("DocumentComplete top") >= count; },
                                       30000);
    }
};

TEST(RefusedRequests, NoRequestTheRuleRefusesLeavesAndEachPageIsToldOnce)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    LoopbackServer server;
    EngineOnScreen s;
    QList<RefusedRequest> told;
    RequestRule rule;
    rule.refuses = [](const QUrl& url) -> std::optional<QString> {
        if (url.toString().contains("casino"))
            return QStringLiteral("casino");
        return std::nullopt;
    };
    rule.refused = [&](const RefusedRequest& r) { told << r; };
    setRequestRule(s.folder.path(), rule);

    // Every kind of request a page makes, to the blocked paths; the page itself is allowed.
    const QByteArray ws = server.url("/casino/socket").replace("http:", "ws:").toUtf8();
    server.page("/ok.png", "x");
    server.page("/gallery", R"(<html><head><title>Gallery</title>
<link rel="stylesheet" href="/casino/style.css">
<script src="/casino/script.js"></script></head><body>
<img src="/casino/picture.png"><img src="/ok.png">
<iframe src="/casino/frame.htm"></iframe>
<script>
fetch('/casino/fetch').catch(() => {});
const x = new XMLHttpRequest(); x.open('GET', '/casino/xhr'); x.send();
navigator.sendBeacon('/casino/beacon', 'seen');
try { new WebSocket(')" + ws + R"('); } catch (e) {}
setTimeout(() => fetch('/done').catch(() => {}), 200);
</script></body></html>)");
    const QByteArray paths[] = {"/casino/style.css", "/casino/script.js", "/casino/picture.png",
                                "/casino/frame.htm", "/casino/fetch",     "/casino/xhr",
                                "/casino/beacon",    "/casino/socket"};
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        s.engine.navigate(server.url("/gallery"));
        ASSERT_TRUE(s.completes(visit));
        ASSERT_TRUE(
            test_support::waitUntil([&] { return server.requests("/done") >= visit; }, 20000));
        test_support::runEventsFor(300);
        EXPECT_EQ(server.requests("/gallery"), visit);
        EXPECT_EQ(server.requests("/ok.png"), visit);
        for (const QByteArray& p : paths)
            EXPECT_EQ(server.requests(p), 0) << p.constData();
        // Told once for each time the page was shown, however many requests it made.
        ASSERT_EQ(told.size(), visit);
        EXPECT_EQ(told.last().pageUrl, server.url("/gallery"));
        EXPECT_TRUE(told.last().url.contains("/casino/")) << told.last().url.toStdString();
        EXPECT_EQ(told.last().reason, "casino");
        EXPECT_EQ(told.last().pageTitle, "Gallery");
    }
    setRequestRule(s.folder.path(), {});
}

TEST(ScriptWindows, AWindowOpenFloodOpensAFewAndTheRestAreCountedInTheStatusText)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    resetScriptWindowCount();
    LoopbackServer server;
    server.page("/child", "<html><body>child</body></html>");
    server.page("/flood", "<html><head><title>Flood</title></head><body><script>"
                          "for (let i = 0; i < 40; i++) window.open('/child', '_blank');"
                          "document.title = 'opened';</script></body></html>");
    EngineOnScreen s;
    QElapsedTimer clock;
    clock.start();
    s.engine.navigate(server.url("/flood"));
    ASSERT_TRUE(s.completes());
    ASSERT_TRUE(test_support::waitUntil([&] { return s.log.count("TitleChange opened") > 0; }));
    const qint64 seconds = (clock.elapsed() + 999) / 1000;
    test_support::runEventsFor(300);
    // A few a second while the loop ran (each window.open waits for the program's answer), and
    // the last status text counts the others.
    const int opened = s.log.count("NewWindow ");
    EXPECT_GE(opened, kScriptWindowsPerSecond);
    EXPECT_LE(opened, kScriptWindowsPerSecond * seconds);
    EXPECT_LT(opened, 20);
    const QStringList status = s.log.lines.filter(QRegularExpression("^StatusTextChange \\d+ w"));
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last(), "StatusTextChange " + refusedWindowsText(40 - opened));
    // The count outlasts the load's "Done".
    EXPECT_EQ(s.log.lines.filter(QRegularExpression("^StatusTextChange ")).last(), status.last());
}

TEST(ScriptWindows, APacedFloodOpensAFewInAllAndTheNextDocumentCountsAfresh)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    resetScriptWindowCount();
    LoopbackServer server;
    server.page("/child", "<html><body>child</body></html>");
    // Slower than the rate allows: only a total ends it.
    server.page("/paced", "<html><head><title>Paced</title></head><body><script>"
                          "let n = 0; const t = setInterval(() => {"
                          " window.open('/child', '_blank');"
                          " if (++n == 12) { clearInterval(t); document.title = 'asked 12'; }"
                          "}, 450);</script></body></html>");
    EngineOnScreen s;
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        s.log.lines.clear();
        s.engine.navigate(server.url("/paced"));
        ASSERT_TRUE(test_support::waitUntil([&] { return s.log.count("TitleChange asked 12") > 0; },
                                            30000));
        test_support::runEventsFor(300);
        EXPECT_EQ(s.log.count("NewWindow "), kScriptWindowsPerDocument);
        const QStringList status =
            s.log.lines.filter(QRegularExpression("^StatusTextChange \\d+ w"));
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.last(),
                  "StatusTextChange " + refusedWindowsText(12 - kScriptWindowsPerDocument));
    }
}

// The widget that takes the page's mouse input.
QWidget* pageSurface(QWidget* view)
{
    for (QWidget* w : view->findChildren<QWidget*>())
        if (w->inherits("QQuickWidget") && w->isVisible())
            return w;
    return nullptr;
}

// A right click at `at` in the page, as the user makes it.
void rightClick(QWidget* w, const QPoint& at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::RightButton,
                      type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
}

TEST(LocalFiles, ThePageMenuOfAWebPageOpensNoLinkToALocalFile)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    LoopbackServer server;
    server.page("/child", "<html><body>child</body></html>");
    server.page("/links",
                "<html><head><title>Links</title></head><body style='margin:0'>"
                "<a href='file:///etc/passwd' style='display:block;height:100px'>passwords</a>"
                "<a href='/child' style='display:block;height:100px'>child</a></body></html>");
    EngineOnScreen s;
    s.engine.navigate(server.url("/links"));
    ASSERT_TRUE(s.completes());
    QWidget* surface = pageSurface(s.engine.widget());
    ASSERT_NE(surface, nullptr);
    // {where, what the menu opens, windows asked of the program}
    const struct {
        int y;
        const char* link;
        int newWindows;
    } links[] = {{50, "file:///etc/passwd", 0}, {150, "/child", 1}};
    for (const auto& l : links) {
        for (const char* command : {"Open link in new tab", "Open link in new window"}) {
            SCOPED_TRACE(std::string(l.link) + " " + command);
            s.log.lines.clear();
            rightClick(surface, QPoint(20, l.y));
            QMenu* menu = nullptr;
            ASSERT_TRUE(test_support::waitUntil([&] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu != nullptr;
            }));
            QAction* open = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().remove('&').compare(command, Qt::CaseInsensitive) == 0)
                    open = a;
            ASSERT_NE(open, nullptr);
            open->trigger();
            menu->close();
            test_support::runEventsFor(1000);
            EXPECT_EQ(s.log.count("NewWindow "), l.newWindows)
                << s.log.lines.join('\n').toStdString();
        }
    }
}

// Answers every page box as it comes (Qt's own boxes too): OK, ticking the stop box.
struct BoxAnswerer {
    int seen = 0;
    QList<bool> offeredStop;
    QTimer timer;
    BoxAnswerer()
    {
        timer.setInterval(30);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QDialog* box = shownPageDialog();
            if (!box)
                box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            ++seen;
            auto* stop = box->findChild<QCheckBox*>("stopDialogs");
            offeredStop << (stop != nullptr);
            if (stop)
                stop->setChecked(true);
            box->accept();
        });
        timer.start();
    }
};

TEST(PageBoxes, AnAlertLoopOffersToStopAtTheThirdBoxAndThePageGoesOn)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    LoopbackServer server;
    server.page("/alerts", "<html><head><title>Alerts</title></head><body><script>"
                           "onload = () => { for (let i = 0; i < 10; i++) alert('box ' + i);"
                           " document.title = 'after'; };</script></body></html>");
    EngineOnScreen s;
    BoxAnswerer answerer;
    s.engine.navigate(server.url("/alerts"));
    ASSERT_TRUE(
        test_support::waitUntil([&] { return s.log.count("TitleChange after") > 0; }, 30000));
    EXPECT_EQ(answerer.seen, 3);
    EXPECT_EQ(answerer.offeredStop, (QList<bool>{false, false, true}));
}

// Sends what a window manager sends when the user closes a window with its title bar.
void askWindowSystemToClose(QWidget* w)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* c = x11->connection();
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    };
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(w->window()->winId());
    e.type = atom("WM_PROTOCOLS");
    e.data.data32[0] = atom("WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

TEST(PageBoxes, TheWindowSystemsCloseRequestClosesTheWindowWhileBoxesKeepComing)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    LoopbackServer server;
    server.page("/forever", "<html><body><script>"
                            "onload = () => { for (;;) alert('again'); };</script></body></html>");
    EngineOnScreen s;
    QWidget* window = s.engine.widget()->window();
    int boxes = 0;
    bool asked = false;
    QElapsedTimer sinceAsked;
    // Each box is left up a moment, then closed, as a user would; the window's close is asked
    // for while the fourth is up, and that box is left alone for three seconds (the boxes must
    // end here in any case, or the test would wait inside one for ever).
    QTimer answer;
    answer.setInterval(100);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (asked && !window->isVisible())
            s.engine.setSilent(true); // closed: the program would have ended here
        QDialog* box = shownPageDialog();
        if (!box)
            box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (!box->property("seen").toBool()) {
            box->setProperty("seen", true);
            if (++boxes == 4) {
                askWindowSystemToClose(window);
                asked = true;
                sinceAsked.start();
            }
            return;
        }
        if (!asked || sinceAsked.elapsed() > 3000)
            box->reject();
    });
    answer.start();
    s.engine.navigate(server.url("/forever"));
    const bool closed =
        test_support::waitUntil([&] { return asked && !window->isVisible(); }, 15000);
    // Whatever came of it, the page's boxes end here.
    s.engine.setSilent(true);
    answer.stop();
    for (QDialog* box = shownPageDialog(); box; box = shownPageDialog())
        box->reject();
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        box->reject();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(closed) << boxes << " boxes";
}

} // namespace
