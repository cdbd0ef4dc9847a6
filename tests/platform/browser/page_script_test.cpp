// What the page script reports while a page is still loading: the parsed document, and changes
// the page makes before its load has ended (a load that never ends included).
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "tests/platform/browser/event_log.h"
#include "tests/platform/browser/loopback_server.h"
#include "tests/platform/browser/test_profile.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace browser;
using browser_test::EventLog;
using browser_test::LoopbackServer;
using browser_test::testProfile;

namespace {

class PageScriptTest : public ::testing::Test {
protected:
    PageScriptTest()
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
};

TEST_F(PageScriptTest, WhileTheLoadHangsTheParsedPageAndItsLaterChangesAreReported)
{
    // The picture never comes, so the load event never fires: what the page holds once parsed,
    // and what its script changes afterwards, must reach the facts all the same.
    LoopbackServer server;
    server.hang("/never.png");
    server.page("/hanging", "<html><head><title>Parsed</title></head><body><p id='t'>first</p>"
                            "<img src='/never.png'><script>setTimeout(function () {"
                            "document.getElementById('t').textContent = 'second';"
                            "document.title = 'Changed'; }, 300);</script></body></html>");
    engine.navigate(server.url("/hanging"));
    ASSERT_TRUE(waitFor([&] { return engine.document().innerText() == "first"; }));
    EXPECT_TRUE(engine.busy());
    EXPECT_EQ(engine.readyState(), READYSTATE_INTERACTIVE);
    EXPECT_EQ(engine.document().title(), "Parsed");
    ASSERT_TRUE(waitFor([&] {
        return engine.document().innerText() == "second" && engine.document().title() == "Changed";
    }));
    EXPECT_TRUE(engine.busy());
    EXPECT_EQ(log.count("DocumentComplete top"), 0);
    engine.stop();
}

TEST_F(PageScriptTest, ChangesMadeWhileLoadingAndAfterTheLoadReachTheFacts)
{
    // Changes made by the page's scripts at each stage of a load that waits for a slow picture:
    // inline while parsing, on DOMContentLoaded, before the load ends, and after it.
    LoopbackServer server;
    server.slow("/slow.png", "not a picture", 600);
    server.page("/stages", "<html><head><title>Stages</title><script>"
                           "document.addEventListener('DOMContentLoaded', function () {"
                           "  document.getElementById('b').textContent = 'B'; });"
                           "setTimeout(function () { var c = document.getElementById('c');"
                           "  if (c) c.textContent = 'C'; }, 150);"
                           "window.addEventListener('load', function () { setTimeout(function () {"
                           "  document.getElementById('d').textContent = 'D'; }, 50); });"
                           "</script></head><body><p id='a'>a</p><script>"
                           "document.getElementById('a').textContent = 'A';</script>"
                           "<p id='b'>b</p><p id='c'>c</p><p id='d'>d</p><img src='/slow.png'>"
                           "</body></html>");
    engine.navigate(server.url("/stages"));
    ASSERT_TRUE(waitFor([&] { return log.count("DocumentComplete top") == 1; }));
    const auto text = [&] { return engine.document().innerText().simplified(); };
    EXPECT_TRUE(text().startsWith("A B C")) << text().toStdString();
    ASSERT_TRUE(waitFor([&] { return text() == "A B C D"; }, 5000)) << text().toStdString();
    // The markup follows every change too, though a report of an unchanged page leaves it out.
    for (const char* p : {"<p id=\"a\">A</p>", "<p id=\"b\">B</p>", "<p id=\"d\">D</p>"})
        EXPECT_TRUE(engine.document().innerHTML().contains(QLatin1String(p)))
            << engine.document().innerHTML().toStdString();
}

TEST_F(PageScriptTest, FactsReadOnlyAfterCompletionFollowTheLoadAndComeAtItWhenAskedForAgain)
{
    // A browser whose program reads the text and markup only after DocumentComplete has the
    // boxes at it and the rest a moment later. Asked for at completion again while a page
    // loads, they are all there at its DocumentComplete.
    LoopbackServer server;
    server.slow("/slow.png", "not a picture", 600);
    server.page("/later", "<html><head><title>Long</title></head><body>"
                          "<p style='height:3000px'>words</p></body></html>");
    server.page("/again", "<html><head><title>Again</title></head><body>"
                          "<p style='height:3000px'>more words</p><img src='/slow.png'>"
                          "</body></html>");
    const auto height = [&] {
        return qMax(engine.facts().body.scrollHeight, engine.facts().documentElement.scrollHeight);
    };
    engine.setCostlyFactsAtCompletion(kBoxesAtLoad);
    int heightAtCompletion = -1;
    QString textAtCompletion, markupAtCompletion;
    log.onDocumentComplete = [&](const Dispatch& d, const QString&) {
        if (d.frame != 0)
            return;
        heightAtCompletion = height();
        textAtCompletion = engine.document().innerText();
        markupAtCompletion = engine.document().innerHTML();
    };
    engine.navigate(server.url("/later"));
    ASSERT_TRUE(waitFor([&] { return log.count("DocumentComplete top") == 1; }));
    EXPECT_GE(heightAtCompletion, 3000);
    ASSERT_TRUE(waitFor([&] { return engine.document().innerText().trimmed() == "words"; }, 5000));
    ASSERT_TRUE(waitFor([&] { return engine.document().innerHTML().contains("words"); }, 5000));

    engine.navigate(server.url("/again"));
    ASSERT_TRUE(waitFor([&] { return log.count("NavigateComplete2 top") == 2; }));
    ASSERT_EQ(log.count("DocumentComplete top"), 1); // the picture holds the load back
    engine.setCostlyFactsAtCompletion(kAllCostlyFacts);
    ASSERT_TRUE(waitFor([&] { return log.count("DocumentComplete top") == 2; }));
    EXPECT_GE(heightAtCompletion, 3000);
    EXPECT_EQ(textAtCompletion.trimmed(), "more words");
    EXPECT_TRUE(markupAtCompletion.contains("more words")) << markupAtCompletion.toStdString();
}

TEST_F(PageScriptTest, ABrowserReadingEverythingAtCompletionHasItWhileAnotherLeavesItForLater)
{
    // The page script is the profile's, and it leaves out of a page's load what any browser of
    // the profile reads only later: a browser of the same profile that reads it at completion
    // still has it at every DocumentComplete of its own.
    LoopbackServer server;
    for (const char* path : {"/one", "/two", "/three"})
        server.page(path, "<html><head><title>Quick</title></head><body><p>quick words</p>"
                          "</body></html>");
    engine.setCostlyFactsAtCompletion(kBoxesAtLoad);
    engine.navigate(server.url("/one"));
    ASSERT_TRUE(waitFor([&] { return log.count("DocumentComplete top") == 1; }));

    WebEngine other{testProfile()};
    other.widget()->resize(800, 600);
    other.widget()->show();
    EventLog otherLog{&other};
    QStringList texts, markups;
    otherLog.onDocumentComplete = [&](const Dispatch& d, const QString&) {
        if (d.frame != 0)
            return;
        texts << other.document().innerText().trimmed();
        markups << other.document().innerHTML();
    };
    for (const char* path : {"/two", "/three"}) {
        const int before = otherLog.count("DocumentComplete top");
        other.navigate(server.url(QString::fromLatin1(path)));
        ASSERT_TRUE(waitFor([&] { return otherLog.count("DocumentComplete top") > before; }));
    }
    EXPECT_EQ(texts, QStringList({"quick words", "quick words"}));
    for (const QString& m : markups)
        EXPECT_TRUE(m.contains("quick words")) << m.toStdString();
}

TEST_F(PageScriptTest, ABrowserGetsTheCostlyFactsItAsksForAndThoseAnyBrowserOfItsProfileReads)
{
    // The page script is the profile's: it reads what any live browser of the profile reads.
    static QTemporaryDir dir;
    QWebEngineProfile* profile = profileFor(dir.path());
    LoopbackServer server;
    const QByteArray page = "<html><head><title>Long</title></head><body>"
                            "<p style='height:3000px'>words</p></body></html>";
    for (const char* path : {"/lean1", "/full", "/lean2", "/lean3"})
        server.page(path, page);
    auto show = [](WebEngine& e) {
        e.widget()->resize(800, 600);
        e.widget()->show();
    };
    auto height = [](const WebEngine& e) {
        return qMax(e.facts().body.scrollHeight, e.facts().documentElement.scrollHeight);
    };
    auto load = [&](WebEngine& e, EventLog& l, const char* path) {
        const int before = l.count("DocumentComplete top");
        e.navigate(server.url(QString::fromLatin1(path)));
        return waitFor([&] { return l.count("DocumentComplete top") > before; });
    };

    WebEngine lean{profile};
    lean.setCostlyFacts(0);
    show(lean);
    EventLog leanLog{&lean};
    ASSERT_TRUE(load(lean, leanLog, "/lean1"));
    EXPECT_EQ(lean.document().title(), "Long");
    // The boxes come once the page has drawn, without a scroll or a resize.
    ASSERT_TRUE(waitFor([&] { return height(lean) >= 3000; }, 5000));
    EXPECT_EQ(lean.document().innerText(), "");
    EXPECT_EQ(lean.document().innerHTML(), "");

    {
        WebEngine full{profile};
        show(full);
        EventLog fullLog{&full};
        int heightAtCompletion = -1;
        fullLog.onDocumentComplete = [&](const Dispatch&, const QString&) {
            heightAtCompletion = height(full);
        };
        ASSERT_TRUE(load(full, fullLog, "/full"));
        EXPECT_GE(heightAtCompletion, 3000);
        EXPECT_EQ(full.document().innerText().simplified(), "words");
        EXPECT_TRUE(full.document().innerHTML().contains("<p"))
            << full.document().innerHTML().toStdString();
        ASSERT_TRUE(load(lean, leanLog, "/lean2"));
        EXPECT_EQ(lean.document().innerText().simplified(), "words");
    }
    // Once the browser that read everything has gone, the profile's pages are read lean again.
    ASSERT_TRUE(load(lean, leanLog, "/lean3"));
    EXPECT_EQ(lean.document().innerText(), "");
    EXPECT_EQ(lean.document().innerHTML(), "");
}

} // namespace
