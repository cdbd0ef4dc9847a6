#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/net/url_cache.h"
#include "tests/platform/browser/event_log.h"
#include "tests/platform/browser/loopback_server.h"
#include "tests/platform/browser/test_profile.h"
#include "tests/support/event_wait.h"
#include "tests/support/qt_messages.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>
#include <gtest/gtest.h>
#include <tuple>

using namespace browser;
using browser_test::EventLog;
using browser_test::LoopbackServer;
using browser_test::testProfile;

namespace {

const QStringList kLoadEvents = {"BeforeNavigate2",  "DownloadBegin",    "NavigateComplete2",
                                 "DownloadComplete", "DocumentComplete", "NavigateError"};

class WebEngineTest : public ::testing::Test {
protected:
    WebEngineTest()
    {
        engine.widget()->resize(800, 600);
        engine.widget()->show();
    }
    test_support::TempEnv env;
    WebEngine engine{testProfile()};
    EventLog log{&engine};

    bool waitFor(const std::function<bool()>& done, int ms = 20000)
    {
        return test_support::waitUntil(done, ms);
    }
    bool waitForTopComplete(int count = 1)
    {
        return waitFor([&] { return log.count("DocumentComplete top") >= count; });
    }
    QString writePage(const QString& name, const QByteArray& html)
    {
        EXPECT_TRUE(test_support::writeFile(env.path(name), html));
        return env.path(name);
    }
};

TEST_F(WebEngineTest, LocalPageRaisesEventsInOrderAndFillsFacts)
{
    const QString path = writePage(
        "plain.htm", "<html><head><title>Plain</title><link rel='shortcut icon' href='i.ico'>"
                     "</head><body><p>Hello there</p><img src='x.png'></body></html>");
    engine.navigate(path);
    ASSERT_EQ(log.lines.value(0),
              "BeforeNavigate2 top " + QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    ASSERT_TRUE(waitForTopComplete());
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    EXPECT_EQ(
        log.filtered(kLoadEvents),
        (QStringList{"BeforeNavigate2 top " + url, "DownloadBegin", "NavigateComplete2 top " + url,
                     "DownloadComplete", "DocumentComplete top " + url}));
    EXPECT_TRUE(log.lines.contains("TitleChange Plain"));
    EXPECT_FALSE(engine.busy());
    EXPECT_EQ(engine.readyState(), READYSTATE_COMPLETE);
    EXPECT_EQ(engine.locationURL(), url);
    const Document doc = engine.document();
    EXPECT_EQ(doc.title(), "Plain");
    EXPECT_EQ(doc.innerText(), "Hello there");
    ASSERT_EQ(doc.links().size(), 1);
    EXPECT_EQ(doc.links()[0].rel, "shortcut icon");
    EXPECT_TRUE(doc.links()[0].href.endsWith("/i.ico"));
    ASSERT_EQ(doc.images().size(), 1);
    EXPECT_TRUE(doc.images()[0].src.endsWith("/x.png"));
}

TEST_F(WebEngineTest, DocumentCompleteComesWithTheEndOfTheLoadAndLaterChangesFollow)
{
    // A page whose load event waits for a slow picture (so the page script is up and reports
    // it), and whose own onload handler, which runs after that report, changes the title and
    // the text.
    LoopbackServer server;
    server.slow("/slow.png", "not a picture", 400);
    server.page("/late", "<html><head><title>First</title></head><body onload=\"document.title="
                         "'Later'; document.getElementById('t').textContent='changed'\">"
                         "<p id='t'>first</p><img src='/slow.png'></body></html>");
    // DocumentComplete is raised while the engine reports the end of the load, not after a
    // further round trip to the page: before a zero timer started at that moment.
    bool timerFired = false;
    bool completedFirst = false;
    QObject::connect(engine.page(), &QWebEnginePage::loadFinished,
                     [&](bool) { QTimer::singleShot(0, [&] { timerFired = true; }); });
    log.onDocumentComplete = [&](const Dispatch& d, const QString&) {
        if (d == engine.object())
            completedFirst = !timerFired;
    };
    engine.navigate(server.url("/late"));
    ASSERT_TRUE(waitForTopComplete());
    EXPECT_TRUE(completedFirst);
    EXPECT_FALSE(engine.busy());
    EXPECT_EQ(engine.readyState(), READYSTATE_COMPLETE);
    // What the page did in its onload handler reaches the facts shortly after.
    EXPECT_TRUE(waitFor(
        [&] {
            const Document doc = engine.document();
            return doc.title() == "Later" && doc.innerText() == "changed";
        },
        5000));
}

TEST_F(WebEngineTest, AQuickPageCompletesWithItsFactsWhicheverComesFirst)
{
    // A page that loads before the page script can report: its facts are there all the same at
    // DocumentComplete, and the page completes once.
    const QString path =
        writePage("quick.htm", "<html><head><title>Quick</title></head><body>q</body></html>");
    engine.navigate(path);
    ASSERT_TRUE(waitForTopComplete());
    EXPECT_EQ(engine.document().title(), "Quick");
    EXPECT_EQ(engine.document().innerText(), "q");
    QTest::qWait(300);
    EXPECT_EQ(log.count("DocumentComplete top"), 1);
}

TEST_F(WebEngineTest, ALocalPageHasReportedBeforeTheEndOfItsLoad)
{
    // The page script's reports leave as they are made, with no set-up round trip of the channel
    // before the first one: a local page's greeting and its facts are in before the engine ends
    // its load, so DocumentComplete goes out with that end (before a zero timer started then),
    // its facts in place. The first page of a new renderer and a later one alike.
    const QString first = writePage(
        "first.htm", "<html><head><title>First</title></head><body><p>one</p></body></html>");
    const QString second = writePage(
        "second.htm", "<html><head><title>Second</title></head><body><p>two</p></body></html>");
    for (const auto& [path, title, text] :
         {std::tuple{first, "First", "one"}, std::tuple{second, "Second", "two"}}) {
        bool timerFired = false;
        bool completedFirst = false;
        QString titleThen, textThen;
        const auto ended =
            QObject::connect(engine.page(), &QWebEnginePage::loadFinished,
                             [&](bool) { QTimer::singleShot(0, [&] { timerFired = true; }); });
        log.onDocumentComplete = [&](const Dispatch& d, const QString&) {
            if (!(d == engine.object()))
                return;
            completedFirst = !timerFired;
            titleThen = engine.document().title();
            textThen = engine.document().innerText();
        };
        const int before = log.count("DocumentComplete top");
        engine.navigate(path);
        ASSERT_TRUE(waitForTopComplete(before + 1));
        QTest::qWait(50); // the zero timer has run before its variables go
        QObject::disconnect(ended);
        log.onDocumentComplete = {};
        EXPECT_TRUE(completedFirst) << title;
        EXPECT_EQ(titleThen, title);
        EXPECT_EQ(textThen, text);
    }
}

TEST_F(WebEngineTest, TwoFramesCompleteBeforeTheTopLevelPage)
{
    LoopbackServer server;
    server.page("/a", "<html><body>frame a</body></html>");
    server.page("/b", "<html><body>frame b</body></html>");
    server.page("/frames", "<html><body><iframe src='/a'></iframe><iframe src='/b'></iframe>"
                           "</body></html>");
    Dispatch last;
    log.onDocumentComplete = [&](const Dispatch& d, const QString&) { last = d; };
    engine.navigate(server.url("/frames"));
    ASSERT_TRUE(waitForTopComplete());
    const QStringList events = log.filtered(kLoadEvents);
    EXPECT_EQ(events.filter("BeforeNavigate2 frame").size(), 2) << events.join('\n').toStdString();
    EXPECT_EQ(events.filter("DocumentComplete frame").size(), 2);
    EXPECT_EQ(events.last(), "DocumentComplete top " + server.url("/frames"));
    EXPECT_TRUE(last == engine.object());
    EXPECT_EQ(events.first(), "BeforeNavigate2 top " + server.url("/frames"));
}

TEST_F(WebEngineTest, RedirectRaisesASecondBeforeNavigate)
{
    LoopbackServer server;
    server.page("/new", "<html><head><title>New</title></head><body>moved</body></html>");
    server.redirect("/old", server.url("/new").toUtf8());
    engine.navigate(server.url("/old"));
    ASSERT_TRUE(waitForTopComplete());
    EXPECT_EQ(log.filtered(kLoadEvents),
              (QStringList{"BeforeNavigate2 top " + server.url("/old"), "DownloadBegin",
                           "BeforeNavigate2 top " + server.url("/new") + " redirect",
                           "NavigateComplete2 top " + server.url("/new"), "DownloadComplete",
                           "DocumentComplete top " + server.url("/new")}));
    EXPECT_EQ(engine.document().title(), "New");
}

TEST_F(WebEngineTest, StopEndsTheLoadWithDownloadComplete)
{
    LoopbackServer server;
    server.hang("/slow");
    engine.navigate(server.url("/slow"));
    ASSERT_TRUE(waitFor([&] { return log.count("DownloadBegin") >= 1; }));
    engine.stop();
    EXPECT_EQ(log.count("DownloadComplete"), 1);
    EXPECT_FALSE(engine.busy());
    test_support::runEventsFor(300);
    EXPECT_EQ(log.count("DocumentComplete"), 0);
    EXPECT_EQ(log.count("DownloadComplete"), 1);
}

TEST_F(WebEngineTest, CancelInBeforeNavigateStopsTheLoad)
{
    LoopbackServer server;
    server.page("/p", "<html><body>p</body></html>");
    log.onBeforeNavigate = [](NavigationRequest& r) { r.cancel = true; };
    engine.navigate(server.url("/p"));
    test_support::runEventsFor(300);
    EXPECT_EQ(log.lines, QStringList{"BeforeNavigate2 top " + server.url("/p")});
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(engine.locationURL(), "");
}

TEST_F(WebEngineTest, CancelOfALinkClickedInThePage)
{
    LoopbackServer server;
    server.page("/p", "<html><body>p</body></html>");
    server.page("/q", "<html><body>q</body></html>");
    engine.navigate(server.url("/p"));
    ASSERT_TRUE(waitForTopComplete());
    log.lines.clear();
    log.onBeforeNavigate = [](NavigationRequest& r) { r.cancel = true; };
    engine.page()->runJavaScript("location.href = '/q';");
    ASSERT_TRUE(waitFor([&] { return log.count("BeforeNavigate2") == 1; }));
    test_support::runEventsFor(300);
    EXPECT_EQ(log.filtered(kLoadEvents), QStringList{"BeforeNavigate2 top " + server.url("/q")});
    EXPECT_EQ(engine.locationURL(), server.url("/p"));
}

TEST_F(WebEngineTest, WindowOpenHandedToAnotherBrowserLoadsThereWithItsSize)
{
    LoopbackServer server;
    server.page("/popup", "<html><head><title>Popup</title></head><body>pop</body></html>");
    server.page("/opener", "<html><body><script>window.onload = function () {"
                           " window.open('/popup', 'p', 'width=320,height=240,toolbar=no'); };"
                           "</script></body></html>");
    WebEngine other(testProfile());
    EventLog otherLog(&other);
    log.onNewWindow = [&](NewWindowRequest& r) { r.target = other.object(); };
    engine.navigate(server.url("/opener"));
    ASSERT_TRUE(waitFor([&] { return otherLog.count("DocumentComplete top") >= 1; }));
    EXPECT_EQ(log.count("NewWindow " + server.url("/popup")), 1);
    EXPECT_EQ(other.locationURL(), server.url("/popup"));
    EXPECT_TRUE(otherLog.lines.contains("WindowSetWidth 320"));
    EXPECT_TRUE(otherLog.lines.contains("WindowSetHeight 240"));
    EXPECT_EQ(other.document().title(), "Popup");
}

TEST_F(WebEngineTest, InnerHtmlRoundTrip)
{
    const QString path = writePage("r.htm", "<html><body><p>old</p></body></html>");
    engine.navigate(path);
    ASSERT_TRUE(waitForTopComplete());
    const Document doc = engine.document();
    doc.setInnerHTML("<b>RESIZE</b> now");
    EXPECT_EQ(doc.innerHTML(), "<b>RESIZE</b> now"); // at once, no round trip
    ASSERT_TRUE(waitFor([&] { return engine.facts().innerText == "RESIZE now"; }));
    EXPECT_EQ(engine.facts().innerHTML, "<b>RESIZE</b> now");
    doc.setBodyScroll("no");
    doc.setBodyZoom("150%");
    ASSERT_TRUE(waitFor([&] { return engine.facts().bodyZoom == "150%"; }));
    EXPECT_EQ(engine.facts().bodyScroll, "no");
}

TEST_F(WebEngineTest, BrowsersOnOnePageKeepItsTextsOnceAndAChangedPageItsOwn)
{
    const QString body = "<p>" + QString("Words that two browsers read alike. ").repeated(4) +
                         "</p><ul><li>one</li><li>two</li></ul>";
    const QString path = writePage("same.htm", "<html><head><title>Same</title></head><body>" +
                                                   body.toUtf8() + "</body></html>");
    WebEngine other{testProfile()};
    EventLog otherLog{&other};
    other.widget()->resize(800, 600);
    other.widget()->show();
    engine.navigate(path);
    other.navigate(path);
    ASSERT_TRUE(waitForTopComplete());
    ASSERT_TRUE(waitFor([&] { return otherLog.count("DocumentComplete top") >= 1; }));
    ASSERT_TRUE(waitFor(
        [&] { return !engine.facts().innerHTML.isEmpty() && !other.facts().innerHTML.isEmpty(); }));
    EXPECT_EQ(engine.facts().innerHTML, other.facts().innerHTML);
    EXPECT_TRUE(engine.facts().innerText.startsWith("Words that two browsers"));
    EXPECT_EQ(engine.facts().innerText.constData(), other.facts().innerText.constData());
    EXPECT_EQ(engine.facts().innerHTML.constData(), other.facts().innerHTML.constData());

    // The page of one changes: it gets its text, the other keeps the page's first one.
    const QString before = other.facts().innerText;
    engine.page()->runJavaScript(
        "document.querySelector('li').textContent = 'changed by the page itself'");
    ASSERT_TRUE(waitFor([&] { return engine.facts().innerText.contains("changed by the page"); }));
    EXPECT_EQ(other.facts().innerText, before);
    EXPECT_NE(engine.facts().innerText.constData(), other.facts().innerText.constData());
    EXPECT_NE(engine.facts().innerHTML, other.facts().innerHTML);
}

TEST_F(WebEngineTest, ScrollPositionRestoredByScrollToAfterReload)
{
    const QString path = writePage(
        "tall.htm",
        "<html><body style='margin:0'><div style='height:5000px'>tall</div></body></html>");
    engine.navigate(path);
    ASSERT_TRUE(waitForTopComplete());
    int scrolls = 0;
    WindowSink sink(WindowHandlers{nullptr, nullptr, [&] { ++scrolls; }});
    sink.bind(engine.document().parentWindow());
    engine.document().parentWindow().scrollTo(0, 500);
    EXPECT_EQ(engine.facts().body.scrollTop, 500); // quirks page: the body scrolls
    ASSERT_TRUE(waitFor([&] { return scrolls > 0; }));
    engine.reload();
    ASSERT_TRUE(waitForTopComplete(2));
    engine.document().parentWindow().scrollTo(0, 500);
    ASSERT_TRUE(waitFor([&] {
        QVariant y;
        bool done = false;
        engine.page()->runJavaScript("window.scrollY", [&](const QVariant& v) {
            y = v;
            done = true;
        });
        (void)test_support::waitUntil([&] { return done; }, 5000);
        return y.toInt() == 500;
    }));
    EXPECT_EQ(engine.facts().body.scrollTop, 500);
}

TEST_F(WebEngineTest, MalformedAddressIsANavigateErrorNotACrash)
{
    engine.navigate("http://exa mple.test/");
    ASSERT_TRUE(waitFor([&] { return log.count("NavigateError") == 1; }));
    EXPECT_EQ(
        log.filtered({"NavigateError", "StatusTextChange"}),
        (QStringList{
            QStringLiteral("NavigateError top http://exa mple.test/ %1").arg(INET_E_INVALID_URL),
            "StatusTextChange Cannot open http://exa mple.test/: this is not a "
            "valid address"}));
    EXPECT_EQ(log.count("BeforeNavigate2"), 0);
}

TEST_F(WebEngineTest, AScriptAddressRunsNothingAndSaysSo)
{
    const QString page = writePage("plain.htm", "<html><head><title>Plain</title></head></html>");
    engine.navigate(page);
    ASSERT_TRUE(waitForTopComplete());
    log.lines.clear();
    // Handed in from outside (a command line), it would otherwise run in the page shown.
    engine.navigate("javascript:document.title='ran'");
    ASSERT_TRUE(waitFor([&] { return log.count("StatusTextChange") == 1; }));
    EXPECT_EQ(log.filtered({"StatusTextChange"}).value(0),
              "StatusTextChange Cannot open javascript:document.title='ran': script addresses "
              "are not opened");
    EXPECT_EQ(log.count("NavigateError"), 1);
    test_support::runEventsFor(300);
    EXPECT_EQ(engine.page()->title(), "Plain");
    EXPECT_EQ(log.count("BeforeNavigate2"), 0);
}

TEST_F(WebEngineTest, UnreachableHostIsANavigateErrorWithANegativeCode)
{
    quint16 port = 0;
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        port = closed.serverPort();
    }
    int code = 0;
    log.onNavigateError = [&](NavigationError& e) { code = e.statusCode; };
    engine.navigate(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    ASSERT_TRUE(waitFor([&] { return code != 0; }));
    EXPECT_LT(code, 0);
    EXPECT_EQ(code, INET_E_CANNOT_CONNECT);
    ASSERT_TRUE(waitForTopComplete()); // the engine's own error page completes
    EXPECT_FALSE(engine.busy());
}

TEST_F(WebEngineTest, HttpErrorStatusIsReported)
{
    LoopbackServer server;
    server.page("/gone", "<html><body>gone</body></html>", 404);
    int code = 0;
    log.onNavigateError = [&](NavigationError& e) { code = e.statusCode; };
    engine.navigate(server.url("/gone"));
    ASSERT_TRUE(waitForTopComplete());
    EXPECT_EQ(code, 404);
}

TEST_F(WebEngineTest, MalformedMessagesFromThePageAreDropped)
{
    const QString path =
        writePage("m.htm", "<html><head><title>T</title></head><body>m</body></html>");
    engine.navigate(path);
    ASSERT_TRUE(waitForTopComplete());
    const PageFacts before = engine.facts();
    const char* junk[] = {
        "",
        "not json",
        "[]",
        "{}",
        "{\"kind\":\"facts\"}",
        "{\"kind\":\"facts\",\"doc\":\"someone-else\",\"title\":\"spoof\"}",
        "{\"kind\":\"scroll\",\"doc\":42}",
        "{\"kind\":\"frame\",\"doc\":\"x\",\"index\":1e308}",
        "{\"kind\":\"event\",\"doc\":\"x\",\"type\":{\"a\":1}}",
    };
    for (const char* j : junk)
        engine.pageMessage(QString::fromUtf8(j));
    engine.pageMessage(QString(21 * 1024 * 1024, QLatin1Char('x')));
    EXPECT_EQ(engine.facts().title, before.title);
    EXPECT_EQ(engine.facts().innerText, before.innerText);
    EXPECT_FALSE(engine.document().isNull());
}

TEST_F(WebEngineTest, HoveredLinkTextAndCommandState)
{
    LoopbackServer server;
    server.page("/1", "<html><body>one</body></html>");
    server.page("/2", "<html><body>two</body></html>");
    engine.navigate(server.url("/1"));
    ASSERT_TRUE(waitForTopComplete());
    engine.navigate(server.url("/2"));
    ASSERT_TRUE(waitForTopComplete(2));
    EXPECT_TRUE(engine.canGoBack());
    EXPECT_EQ(log.lines.filter("CommandStateChange 2").last(), "CommandStateChange 2 1");
    engine.goBack();
    ASSERT_TRUE(waitForTopComplete(3));
    EXPECT_EQ(engine.locationURL(), server.url("/1"));
    EXPECT_TRUE(engine.canGoForward());
}

TEST_F(WebEngineTest, NoHistoryNavigationTakesThePlaceOfTheCurrentEntry)
{
    LoopbackServer server;
    server.page("/1", "<html><body>one</body></html>");
    server.page("/2", "<html><body>two</body></html>");
    server.page("/block", "<html><body>blocked</body></html>");
    engine.navigate(server.url("/1"));
    ASSERT_TRUE(waitForTopComplete());
    engine.navigate(server.url("/2"));
    ASSERT_TRUE(waitForTopComplete(2));
    engine.navigate(server.url("/block"), navNoHistory);
    ASSERT_TRUE(waitForTopComplete(3));
    engine.goBack();
    ASSERT_TRUE(waitForTopComplete(4));
    EXPECT_EQ(engine.locationURL(), server.url("/1"));
}

TEST_F(WebEngineTest, VisitIsRecordedAndOfflineServesTheCachedCopy)
{
    LoopbackServer server;
    server.page("/kept", "<html><head><title>Kept</title></head><body>kept copy</body></html>");
    engine.setCacheUser("tester");
    engine.navigate(server.url("/kept"));
    ASSERT_TRUE(waitForTopComplete());
    net::UrlCache cache;
    net::UrlCacheEntry history;
    ASSERT_TRUE(cache.find(net::UrlCache::historyUrl("tester", server.url("/kept")), &history));
    EXPECT_EQ(history.entryType, net::kHistoryEntryType);
    net::UrlCacheEntry copy;
    ASSERT_TRUE(waitFor([&] { return cache.find(server.url("/kept"), &copy); }));
    EXPECT_EQ(copy.entryType, net::kTempFileEntryType);

    // Offline: the server is not asked again, the page comes from the copy.
    const int asked = server.requests("/kept");
    engine.setOffline(true);
    engine.navigate("about:blank");
    ASSERT_TRUE(waitForTopComplete(2));
    engine.navigate(server.url("/kept"));
    ASSERT_TRUE(waitForTopComplete(3));
    EXPECT_EQ(server.requests("/kept"), asked);
    EXPECT_EQ(engine.locationURL(), server.url("/kept"));
    EXPECT_EQ(engine.document().innerText(), "kept copy");
    // An address the cache does not hold is refused.
    int code = 0;
    log.onNavigateError = [&](NavigationError& e) { code = e.statusCode; };
    engine.navigate(server.url("/never"));
    ASSERT_TRUE(waitFor([&] { return code != 0; }));
    EXPECT_EQ(code, INET_E_DATA_NOT_AVAILABLE);
    EXPECT_EQ(server.requests("/never"), 0);
}

// A picture shown by itself is kept as the picture, not as the markup the engine wraps it in
// (which only names the picture's address): offline, the kept copy is what is shown, and the
// server is not asked.
TEST_F(WebEngineTest, APictureVisitedIsKeptWholeAndShownOffline)
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(qRgb(220, 20, 20));
    QByteArray png;
    {
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(red.save(&out, "PNG"));
    }
    LoopbackServer server;
    server.file("/red.png", png, "image/png");
    engine.setCacheUser("tester");
    engine.navigate(server.url("/red.png"));
    ASSERT_TRUE(waitForTopComplete());
    net::UrlCache cache;
    net::UrlCacheEntry copy;
    ASSERT_TRUE(waitFor([&] {
        if (!cache.find(server.url("/red.png"), &copy) || copy.localFileName.isEmpty())
            return false;
        QFile f(copy.localFileName);
        return f.open(QIODevice::ReadOnly) && f.readAll() == png;
    })) << "the kept copy is not the picture";
    EXPECT_TRUE(copy.headerInfo.contains("image/png")) << copy.headerInfo.toStdString();

    const int asked = server.requests("/red.png");
    engine.setOffline(true);
    engine.navigate("about:blank");
    ASSERT_TRUE(waitForTopComplete(2));
    engine.navigate(server.url("/red.png"));
    ASSERT_TRUE(waitForTopComplete(3));
    EXPECT_EQ(server.requests("/red.png"), asked);
    EXPECT_EQ(engine.locationURL(), server.url("/red.png"));
}

// What a visit keeps in the cache does not depend on the browser's mode: a lean browser (no
// script world of the program's in its pages) keeps a page as its markup, a page that shows a
// picture among a few lines as its markup too, and a picture shown by itself as the picture.
TEST_F(WebEngineTest, ALeanBrowsersVisitsAreKeptInTheCacheAsAFullOnes)
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(qRgb(220, 20, 20));
    QByteArray png;
    {
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(red.save(&out, "PNG"));
    }
    struct Visit {
        const char* path;
        QByteArray kept; // what the kept copy holds: the picture's bytes or a text of the markup
        const char* header;
    };
    for (const bool lean : {false, true}) {
        SCOPED_TRACE(lean ? "lean" : "full");
        const QByteArray tag = lean ? "lean" : "full";
        LoopbackServer server;
        server.file("/red-" + tag + ".png", png, "image/png");
        server.page("/words-" + tag,
                    "<html><head><title>Words</title></head><body>words " + tag + "</body></html>");
        server.page("/framed-" + tag, "<html><head><title>Framed</title></head><body>framed " +
                                          tag + "<img src='/red-" + tag + ".png'></body></html>");
        const Visit visits[] = {{"/words-", "words " + tag, "text"},
                                {"/framed-", "framed " + tag, "text"},
                                {"/red-", png, "image/png"}};
        WebEngine e{testProfile()};
        EventLog elog{&e};
        e.setCacheUser("tester");
        e.setLean(lean);
        int loads = 0;
        for (const Visit& v : visits) {
            const QByteArray path = v.path + tag + (v.kept == png ? ".png" : "");
            SCOPED_TRACE(path.constData());
            e.navigate(server.url(path));
            ++loads;
            ASSERT_TRUE(waitFor([&] { return elog.count("DocumentComplete top") >= loads; }));
            EXPECT_EQ(e.leanPage(), lean);
            net::UrlCache cache;
            net::UrlCacheEntry copy;
            ASSERT_TRUE(waitFor([&] {
                if (!cache.find(server.url(path), &copy) || copy.localFileName.isEmpty())
                    return false;
                QFile f(copy.localFileName);
                return f.open(QIODevice::ReadOnly) && f.readAll().contains(v.kept);
            })) << "the kept copy is not the page's";
            if (v.kept == png)
                EXPECT_TRUE(copy.headerInfo.contains(v.header)) << copy.headerInfo.toStdString();
            else
                EXPECT_FALSE(copy.headerInfo.contains("image/")) << copy.headerInfo.toStdString();
        }
    }
}

// A cookie belongs to the profile, not to a browser: with several browsers open it is recorded
// once (its use count is 1), and the browsers' visits go into one store between them rather
// than a database connection each.
TEST_F(WebEngineTest, ACookieIsRecordedOnceWhateverTheNumberOfBrowsersOpen)
{
    LoopbackServer server;
    server.page("/jar", "<html><head><title>Jar</title><script>"
                        "document.cookie = 'flavour=oat; path=/';</script></head>"
                        "<body>jar</body></html>");
    server.page("/other", "<html><head><title>Other</title></head><body>other</body></html>");
    const auto urlCacheConnections = [] {
        return QSqlDatabase::connectionNames().filter(QStringLiteral("net.urlcache.")).size();
    };
    net::UrlCache cache; // the test's own reader
    const qsizetype before = urlCacheConnections();
    {
        // Browsers of a window that show nothing yet, on the same profile.
        WebEngine second{testProfile()};
        WebEngine third{testProfile()};
        WebEngine fourth{testProfile()};
        engine.navigate(server.url("/jar"));
        ASSERT_TRUE(waitForTopComplete());
        const QString cookieKey =
            net::UrlCache::cookieUrl(qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME")),
                                     QUrl(server.url("/")).host() + QStringLiteral("/"));
        net::UrlCacheEntry cookie;
        ASSERT_TRUE(waitFor([&] { return cache.find(cookieKey, &cookie); }));
        // Anything more of the cookie store's would have come with the page's completion.
        QTest::qWait(200);
        ASSERT_TRUE(cache.find(cookieKey, &cookie));
        EXPECT_EQ(cookie.entryType, net::kCookieEntryType);
        EXPECT_EQ(cookie.useCount, 1);
        EXPECT_EQ(cookie.hitRate, 1);

        // A second browser's page visit goes into the same store.
        second.widget()->resize(800, 600);
        EventLog secondLog{&second};
        second.navigate(server.url("/other"));
        ASSERT_TRUE(waitFor([&] { return secondLog.count("DocumentComplete top") >= 1; }));
        net::UrlCacheEntry visit;
        ASSERT_TRUE(waitFor([&] {
            return cache.find(net::UrlCache::historyUrl(
                                  qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME")),
                                  server.url("/other")),
                              &visit);
        }));
        EXPECT_LE(urlCacheConnections() - before, 1);
    }
}

} // namespace

// Every page keeps the page script, also after the program's own start page and a run of
// pages of one site: the facts a program reads come from it.
TEST(WebEngineAfterAnOwnPage, FactsComeFromEveryPageOfTheNextSite)
{
    test_support::TempEnv env;
    QTemporaryDir data;
    serveOwnPages(data.path(), {"start.htm"});
    ASSERT_TRUE(
        test_support::writeFile(data.path() + "/start.htm", "<html><body>start</body></html>"));
    WebEngine engine{profileFor(data.path())};
    engine.widget()->resize(800, 600);
    engine.widget()->show();
    EventLog log{&engine};
    LoopbackServer server;
    for (const char* p : {"/one", "/two", "/three"})
        server.page(p, QByteArray("<html><head><title>") + (p + 1) +
                           "</title></head><body style='height:3000px'>x</body></html>");

    int pages = 0;
    auto show = [&](const QString& address) {
        engine.navigate(address);
        return test_support::waitUntil([&] { return log.count("DocumentComplete top") > pages; },
                                       20000) &&
               ++pages;
    };
    ASSERT_TRUE(show(data.path() + "/start.htm"));
    for (const char* p : {"/one", "/two", "/three", "/one"}) {
        ASSERT_TRUE(show(server.url(p))) << p;
        EXPECT_TRUE(
            test_support::waitUntil([&] { return engine.facts().body.scrollHeight >= 3000; }, 5000))
            << p;
        EXPECT_EQ(engine.facts().title, QString::fromLatin1(p + 1));
    }
}

// A hidden browser's first blank page (a window's sink for stopped popups) is answered without
// the engine: it raises the events of a load but starts no renderer process. A browser in sight
// loads its blank page through the engine, and a page after the answered blank loads as usual.
TEST(WebEngineBlankPage, AHiddenBrowsersFirstBlankPageStartsNoRenderer)
{
    // The engine may still write into a profile's folder when its view is gone.
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    const QString page = env.path("after.htm");
    ASSERT_TRUE(test_support::writeFile(page, "<html><head><title>After</title></head></html>"));
    const QString pageUrl = QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded);
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "in sight");
        // A profile of its own: the engine gives a page without a renderer one of its profile's
        // renderers as its process when one is running, which would say nothing here.
        QTemporaryDir folder;
        WebEngine engine{profileFor(folder.path())};
        EventLog log{&engine};
        engine.widget()->resize(400, 300);
        if (hidden)
            engine.widget()->hide();
        else
            engine.widget()->show();
        engine.navigate(QStringLiteral("about:blank"));
        // Nothing but BeforeNavigate2 before Navigate returns, as for any load.
        EXPECT_EQ(log.lines, QStringList{"BeforeNavigate2 top about:blank"});
        ASSERT_TRUE(
            test_support::waitUntil([&] { return log.count("DocumentComplete top") == 1; }, 20000));
        EXPECT_EQ(log.filtered(kLoadEvents),
                  (QStringList{"BeforeNavigate2 top about:blank", "DownloadBegin",
                               "NavigateComplete2 top about:blank", "DownloadComplete",
                               "DocumentComplete top about:blank"}));
        EXPECT_EQ(engine.locationURL(), "about:blank");
        EXPECT_EQ(engine.readyState(), READYSTATE_COMPLETE);
        EXPECT_FALSE(engine.busy());
        EXPECT_FALSE(engine.document().isNull());
        EXPECT_FALSE(engine.canGoBack());
        test_support::runEventsFor(500); // the engine starts a page's renderer a little later
        if (hidden)
            EXPECT_EQ(engine.page()->renderProcessPid(), 0);
        else
            EXPECT_NE(engine.page()->renderProcessPid(), 0);

        engine.navigate(page);
        ASSERT_TRUE(
            test_support::waitUntil([&] { return log.count("DocumentComplete top") == 2; }, 20000));
        EXPECT_EQ(engine.locationURL(), pageUrl);
        EXPECT_EQ(engine.locationName(), "After");
        EXPECT_EQ(log.count("NavigateComplete2 top " + pageUrl), 1);
    }
}

// A Stop at the blank page's DownloadBegin (the popup sink drops what it gets) ends it there:
// no document follows.
TEST(WebEngineBlankPage, AStopAtItsStartEndsTheAnsweredBlankPage)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    QTemporaryDir folder;
    WebEngine engine{profileFor(folder.path())};
    engine.widget()->hide();
    struct StopAtBegin : EventLog {
        using EventLog::EventLog;
        WebEngine* engine = nullptr;
        void downloadBegin() override
        {
            EventLog::downloadBegin();
            engine->stop();
        }
    } log{&engine};
    log.engine = &engine;
    engine.navigate(QStringLiteral("about:blank"));
    test_support::runEventsFor(300);
    EXPECT_EQ(log.filtered(kLoadEvents), (QStringList{"BeforeNavigate2 top about:blank",
                                                      "DownloadBegin", "DownloadComplete"}));
    EXPECT_FALSE(engine.busy());
    EXPECT_NE(engine.readyState(), READYSTATE_LOADING);
    EXPECT_EQ(engine.page()->renderProcessPid(), 0);
}
