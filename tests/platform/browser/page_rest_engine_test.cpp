// Browsers out of sight rest on the real engine: a parked own page is discarded and comes back
// from its file when shown, with its facts, its document handle and its Back list, and without
// a load the program hears of; a parked web page is frozen.

#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/platform/browser/event_log.h"
#include "tests/support/event_wait.h"
#include "tests/support/qt_messages.h"
#include "tests/support/temp_env.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using browser::PageRest;

QVariant evaluate(browser::WebEngine& engine, const QString& script)
{
    QVariant result;
    bool done = false;
    engine.page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    EXPECT_TRUE(test_support::waitUntil([&] { return done; }, 20000)) << script.toStdString();
    return result;
}

} // namespace

TEST(PageRestOnTheRealEngine, AParkedOwnPageIsDiscardedAndComesBackWhenShown)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    const QString data = env.path("data");
    ASSERT_TRUE(vb::MkPath(data));
    browser::serveOwnPages(data, {"Browsehtm.htm"});
    ASSERT_TRUE(vb::writeLines(data + "/Browsehtm.htm",
                               {"<html><head><title>Start</title></head>",
                                "<body style='background:#fff'>start</body></html>"}));
    ASSERT_TRUE(vb::writeLines(env.path("other.htm"),
                               {"<html><head><title>Other</title></head>",
                                "<body style='background:#2a6'>other</body></html>"}));
    const QString start = QUrl::fromLocalFile(data + "/Browsehtm.htm").toString();
    const QString other = QUrl::fromLocalFile(env.path("other.htm")).toString();

    QWidget window;
    window.resize(800, 600);
    browser::WebEngine engine(browser::profileFor(data));
    engine.widget()->setParent(&window);
    engine.widget()->setGeometry(0, 0, 800, 600);
    window.show();
    browser_test::EventLog log(&engine);
    auto loaded = [&](const QString& url) {
        return test_support::waitUntil(
            [&] {
                return engine.locationURL() == url && !engine.busy() &&
                       engine.readyState() == browser::READYSTATE_COMPLETE;
            },
            60000);
    };
    engine.navigate(other);
    ASSERT_TRUE(loaded(other));
    engine.navigate(start);
    ASSERT_TRUE(loaded(start));
    ASSERT_TRUE(test_support::waitUntil([&] { return engine.locationName() == "Start"; }));

    // Parked: after a moment it is discarded, and reads as before.
    engine.widget()->move(5000, 0);
    ASSERT_TRUE(test_support::waitUntil([&] { return engine.rest() == PageRest::Discarded; }));
    EXPECT_EQ(engine.page()->lifecycleState(), QWebEnginePage::LifecycleState::Discarded);
    EXPECT_EQ(engine.locationURL(), start);
    EXPECT_EQ(engine.locationName(), "Start");
    EXPECT_EQ(engine.readyState(), browser::READYSTATE_COMPLETE);
    EXPECT_FALSE(engine.busy());
    EXPECT_TRUE(engine.canGoBack());

    // A write meanwhile reaches the page once it is rebuilt.
    log.lines.clear();
    const browser::Document doc = engine.document();
    engine.setInnerHTML("written while parked");
    engine.widget()->move(0, 0);
    ASSERT_TRUE(test_support::waitUntil([&] {
        return engine.rest() == PageRest::Active &&
               evaluate(engine, "document.body ? document.body.innerText : ''").toString() ==
                   "written while parked";
    }));
    test_support::runEventsFor(500);
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join('\n').toStdString();
    EXPECT_EQ(engine.document(), doc);
    EXPECT_EQ(engine.locationURL(), start);
    EXPECT_EQ(engine.locationName(), "Start");
    EXPECT_TRUE(engine.canGoBack());
    EXPECT_TRUE(engine.page()->isVisible());

    // Back works as before: a load the program hears of.
    engine.goBack();
    ASSERT_TRUE(loaded(other));
    EXPECT_EQ(log.count("DocumentComplete top"), 1);

    // A parked web page is frozen, not discarded, and wakes for a navigation.
    engine.widget()->move(5000, 0);
    ASSERT_TRUE(test_support::waitUntil([&] { return engine.rest() == PageRest::Frozen; }));
    EXPECT_EQ(engine.page()->lifecycleState(), QWebEnginePage::LifecycleState::Frozen);
    engine.navigate(start);
    ASSERT_TRUE(loaded(start));
    EXPECT_EQ(engine.locationName(), "Start");
}
