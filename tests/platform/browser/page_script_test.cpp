// What the page script reports while a page is still loading: the parsed document, and changes
// the page makes before its load has ended (a load that never ends included).
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "tests/platform/browser/event_log.h"
#include "tests/platform/browser/loopback_server.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace browser;
using browser_test::EventLog;
using browser_test::LoopbackServer;

namespace {

QWebEngineProfile* testProfile()
{
    static QTemporaryDir dir;
    return profileFor(dir.path());
}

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
    server.page("/hanging",
                "<html><head><title>Parsed</title></head><body><p id='t'>first</p>"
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
    server.page("/stages",
                "<html><head><title>Stages</title><script>"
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
}

} // namespace
