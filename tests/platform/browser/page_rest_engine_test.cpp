// Browsers out of sight rest on the real engine: a parked own page is discarded and comes back
// from its file when shown, with its facts, its document handle and its Back list, and without
// a load the program hears of; a parked web page is frozen.

#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/vb/clock.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/platform/browser/event_log.h"
#include "tests/platform/browser/loopback_server.h"
#include "tests/support/event_count.h"
#include "tests/support/event_wait.h"
#include "tests/support/qt_messages.h"
#include "tests/support/temp_env.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QResizeEvent>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWidget>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using browser::PageRest;

const QStringList kLoadEvents = {"BeforeNavigate2",  "DownloadBegin",    "NavigateComplete2",
                                 "DownloadComplete", "DocumentComplete", "NavigateError"};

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

using test_support::AppEventHook;

// A small local page with a title and a body of one colour; its address.
QString writeColouredPage(const QString& path, const QString& title, const QString& bodyStyle)
{
    EXPECT_TRUE(vb::writeLines(
        path, {"<html><head><title>" + title + "</title></head>",
               "<body style='" + bodyStyle + "'>" + title.toLower() + "</body></html>"}));
    return QUrl::fromLocalFile(path).toString();
}

// The window shows the green page in its middle (a page of background #2a6 drawn there).
bool showsGreenInTheMiddle(QWidget& window)
{
    const QImage shot = window.grab().toImage();
    const QColor c = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    return c.green() > 0x80 && c.red() < 0x60;
}

// Waits (up to a minute) until the engine has loaded url completely.
bool loadedIn(browser::WebEngine& engine, const QString& url)
{
    return test_support::waitUntil(
        [&] {
            return engine.locationURL() == url && !engine.busy() &&
                   engine.readyState() == browser::READYSTATE_COMPLETE;
        },
        60000);
}

// The program's own start page, served from the data folder; its address.
QString writeOwnStartPage(const QString& data)
{
    browser::serveOwnPages(data, {"Browsehtm.htm"});
    return writeColouredPage(data + "/Browsehtm.htm", "Start", "background:#fff");
}

// Each test's own folders, the program's data folder among them. The engine's profiles outlive
// a test, so Qt says it cannot remove their folders.
class PageRestOnTheRealEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
        ASSERT_TRUE(vb::MkPath(data));
    }
    test_support::TempEnv env;
    const QString data = env.path("data");
};

} // namespace

TEST_F(PageRestOnTheRealEngine, AParkedOwnPageIsDiscardedAndComesBackWhenShown)
{
    const QString start = writeOwnStartPage(data);
    const QString other = writeColouredPage(env.path("other.htm"), "Other", "background:#2a6");

    QWidget window;
    window.resize(800, 600);
    browser::WebEngine engine(browser::profileFor(data));
    engine.widget()->setParent(&window);
    engine.widget()->setGeometry(0, 0, 800, 600);
    window.show();
    browser_test::EventLog log(&engine);
    auto loaded = [&](const QString& url) { return loadedIn(engine, url); };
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

    // Left parked past the time a surface is kept, it has none either.
    ASSERT_TRUE(test_support::waitUntil([&] { return !engine.holdsSurface(); },
                                        browser::kSurfaceKeepMs + 20000));
    test_support::runEventsFor(browser::kSurfaceKeepMs);
    EXPECT_FALSE(engine.holdsSurface());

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
    EXPECT_TRUE(test_support::waitUntil([&] { return engine.holdsSurface(); }));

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

// A page's new window handed to a browser whose own page rests discarded out of sight (a tab
// the program adds and shows for it): the page taken in is live and new, not the rebuilding of
// the page at rest, so its load raises the events a load does and the browser reads as showing
// it.
TEST_F(PageRestOnTheRealEngine, ADiscardedBrowserHandedANewWindowLoadsItAsItsOwnPage)
{
    browser_test::LoopbackServer server;
    server.page("/b", "<html><head><title>Page B</title></head><body>b</body></html>");
    server.page("/a", "<html><head><title>Page A</title></head><body><script>"
                      "window.onload = function () { setTimeout(function () {"
                      " window.open('/b'); }, 300); };</script></body></html>");
    const QString start = writeOwnStartPage(data);
    const QString other = writeColouredPage(env.path("other.htm"), "Other", "background:#2a6");

    QWidget window;
    window.resize(800, 600);
    browser::WebEngine opener(browser::profileFor(data));
    opener.widget()->setParent(&window);
    opener.widget()->setGeometry(0, 0, 800, 600);
    browser::WebEngine tab(browser::profileFor(data));
    tab.widget()->setParent(&window);
    tab.widget()->setGeometry(0, 0, 800, 600);
    window.show();
    tab.navigate(other);
    ASSERT_TRUE(loadedIn(tab, other));
    tab.navigate(start);
    ASSERT_TRUE(loadedIn(tab, start));
    tab.widget()->move(5000, 0);
    ASSERT_TRUE(test_support::waitUntil([&] { return tab.rest() == PageRest::Discarded; }));

    browser_test::EventLog openerLog(&opener);
    browser_test::EventLog tabLog(&tab);
    openerLog.onNewWindow = [&](browser::NewWindowRequest& r) {
        tab.widget()->move(0, 0); // the tab is shown as it is added
        r.target = tab.object();
    };
    opener.navigate(server.url("/a"));
    const QString b = server.url("/b");
    ASSERT_TRUE(
        test_support::waitUntil([&] { return tabLog.count("DocumentComplete top") >= 1; }, 20000))
        << tabLog.lines.join('\n').toStdString();
    EXPECT_TRUE(tabLog.lines.contains("NavigateComplete2 top " + b))
        << tabLog.lines.join('\n').toStdString();
    EXPECT_TRUE(tabLog.lines.contains("DocumentComplete top " + b))
        << tabLog.lines.join('\n').toStdString();
    EXPECT_TRUE(loadedIn(tab, b));
    EXPECT_EQ(tab.rest(), PageRest::Active);
    EXPECT_TRUE(test_support::waitUntil([&] { return tab.locationName() == "Page B"; }));
    EXPECT_EQ(opener.locationURL(), server.url("/a"));
}

// A window closed while a hidden tab's own page rests discarded. The tab's first page was a
// blank one answered without the engine, so its start page was the engine's first load; the
// engine was slow to start it (a busy machine), longer than a surface is kept out of sight.
// The surface the engine had just made for the page must stay until the load has started:
// deleted meanwhile, the view keeps a part of the page's set-up that the engine frees when it
// discards the page, and reads it as the window closes. Under a memory checker that shows as a
// read of freed memory; plainly the program may crash as it ends.
TEST_F(PageRestOnTheRealEngine, AHiddenBrowserWhoseFirstLoadStartedSlowlyClosesCleanly)
{
    const QString start = writeOwnStartPage(data);

    QWidget window;
    window.resize(800, 600);
    auto engine = std::make_unique<browser::WebEngine>(browser::profileFor(data));
    engine->widget()->setParent(&window);
    engine->widget()->setGeometry(0, 0, 800, 600);
    engine->widget()->hide();
    window.show();
    auto loaded = [&](const QString& url) { return loadedIn(*engine, url); };
    engine->navigate("about:blank");
    ASSERT_TRUE(loaded("about:blank"));

    engine->navigate(start);
    // Nothing runs while the engine would start the load: the surface keep runs out first.
    std::this_thread::sleep_for(std::chrono::milliseconds(browser::kSurfaceKeepMs + 500));
    ASSERT_TRUE(loaded(start));
    ASSERT_TRUE(test_support::waitUntil([&] { return engine->rest() == PageRest::Discarded; }));
    ASSERT_TRUE(test_support::waitUntil([&] { return !engine->holdsSurface(); },
                                        browser::kSurfaceKeepMs + 20000));
    window.hide();
    engine.reset();
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
}

// A browser parked before its first page, whose page is one of the program's own (a window's
// parked tabs on the start page), is answered from the file without the engine: the events and
// reads of a load, but no page in the engine, no renderer and no drawing surface. It is loaded
// for real when it comes into sight, with the writes made meanwhile and without an event; a
// navigation elsewhere loads it first, so that it is the Back entry as it would have been.
TEST_F(PageRestOnTheRealEngine, AParkedBrowsersFirstOwnPageIsAnsweredFromItsFile)
{
    browser::serveOwnPages(data, {"Browsehtm.htm"});
    ASSERT_TRUE(vb::writeLines(data + "/Browsehtm.htm",
                               {"<html><head><TITLE lang=en>\n  Start &amp;\tGo  </TITLE></head>",
                                "<body style='background:#fff'>start</body></html>"}));
    ASSERT_TRUE(vb::writeLines(env.path("other.htm"),
                               {"<html><head><title>Other</title></head>",
                                "<body style='background:#2a6'>other</body></html>"}));
    const QString start = QUrl::fromLocalFile(data + "/Browsehtm.htm").toString(QUrl::FullyEncoded);
    const QString other = QUrl::fromLocalFile(env.path("other.htm")).toString(QUrl::FullyEncoded);

    QWidget window;
    window.resize(800, 600);
    window.show();
    auto parkedBrowser = [&] {
        auto engine = std::make_unique<browser::WebEngine>(browser::profileFor(data));
        engine->widget()->setParent(&window);
        engine->widget()->setGeometry(5000, 0, 800, 600);
        engine->widget()->show();
        return engine;
    };
    // Nothing of the page in the engine: no drawing surface in the view, no renderer.
    auto answeredOnly = [](browser::WebEngine& engine) {
        test_support::runEventsFor(300);
        return engine.widget()->findChildren<QWidget*>().isEmpty() &&
               engine.page()->renderProcessPid() == 0;
    };

    {
        SCOPED_TRACE("shown");
        const auto engine = parkedBrowser();
        browser_test::EventLog log(engine.get());
        engine->navigate(data + "/Browsehtm.htm");
        EXPECT_EQ(log.lines, QStringList{"BeforeNavigate2 top " + start});
        ASSERT_TRUE(loadedIn(*engine, start));
        EXPECT_EQ(
            log.lines,
            (QStringList{"BeforeNavigate2 top " + start, "DownloadBegin", "ProgressChange 0 10000",
                         "NavigateComplete2 top " + start, "CommandStateChange 1 0",
                         "CommandStateChange 2 0", "TitleChange Start & Go", "DownloadComplete",
                         "DocumentComplete top " + start, "ProgressChange -1 10000",
                         "StatusTextChange Done"}));
        EXPECT_EQ(engine->locationName(), "Start & Go");
        EXPECT_FALSE(engine->canGoBack());
        EXPECT_EQ(engine->rest(), PageRest::Discarded);
        const browser::Document doc = engine->document();
        EXPECT_FALSE(doc.isNull());
        // What a window writes to every page it loads waits for the page.
        engine->setBodyScroll("no");
        engine->setBodyScroll("yes");
        engine->setBodyZoom("150%");
        EXPECT_TRUE(answeredOnly(*engine));

        log.lines.clear();
        engine->widget()->move(0, 0);
        ASSERT_TRUE(test_support::waitUntil([&] {
            return engine->rest() == PageRest::Active &&
                   evaluate(*engine, "document.body ? document.body.getAttribute('scroll') + ' ' "
                                     "+ document.body.style.zoom : ''")
                           .toString() == "yes 150%";
        }));
        test_support::runEventsFor(500);
        EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join('\n').toStdString();
        EXPECT_EQ(engine->document(), doc);
        EXPECT_EQ(engine->locationURL(), start);
        EXPECT_EQ(engine->locationName(), "Start & Go"); // the engine's own reading now
        EXPECT_EQ(evaluate(*engine, "document.title").toString(), "Start & Go");
        EXPECT_FALSE(engine->canGoBack());
        EXPECT_FALSE(engine->widget()->findChildren<QWidget*>().isEmpty());
        EXPECT_TRUE(engine->page()->isVisible());
    }
    {
        SCOPED_TRACE("navigated while parked");
        const auto engine = parkedBrowser();
        browser_test::EventLog log(engine.get());
        engine->navigate(data + "/Browsehtm.htm");
        ASSERT_TRUE(loadedIn(*engine, start));
        EXPECT_TRUE(answeredOnly(*engine));
        log.lines.clear();
        engine->navigate(other);
        ASSERT_TRUE(loadedIn(*engine, other));
        EXPECT_EQ(log.filtered(kLoadEvents),
                  (QStringList{"BeforeNavigate2 top " + other, "DownloadBegin",
                               "NavigateComplete2 top " + other, "DownloadComplete",
                               "DocumentComplete top " + other}));
        EXPECT_EQ(engine->locationName(), "Other");
        EXPECT_TRUE(engine->canGoBack());
        engine->goBack();
        ASSERT_TRUE(loadedIn(*engine, start));
        EXPECT_TRUE(
            test_support::waitUntil([&] { return engine->locationName() == "Start & Go"; }));
    }
    {
        SCOPED_TRACE("refreshed while parked");
        const auto engine = parkedBrowser();
        browser_test::EventLog log(engine.get());
        engine->navigate(data + "/Browsehtm.htm");
        ASSERT_TRUE(loadedIn(*engine, start));
        log.lines.clear();
        engine->reload();
        ASSERT_TRUE(
            test_support::waitUntil([&] { return log.count("DocumentComplete top") == 1; }, 60000));
        EXPECT_EQ(engine->locationURL(), start);
        EXPECT_EQ(engine->locationName(), "Start & Go");
        EXPECT_FALSE(engine->canGoBack());
    }
}

// A tab's browser answered its start page without the engine, and is then sent to an address
// as it comes into sight (a new tab opened for an address), or while parked: the address is
// loaded at once, without the start page first, and the start page is still its Back entry,
// loaded when the user goes back; Forward then comes back to the address. A zoom set to what the
// answered page has already (a freed tab's browser set back to 100%), and the focus, leave it
// unloaded.
TEST_F(PageRestOnTheRealEngine, ANavigationFromAnAnsweredPageKeepsItAsTheBackEntry)
{
    const QString start = writeOwnStartPage(data);
    const QString other = writeColouredPage(env.path("other.htm"), "Other", "background:#2a6");
    const QString third = writeColouredPage(env.path("third.htm"), "Third", "background:#fff");

    QWidget window;
    window.resize(800, 600);
    window.show();

    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown in the same turn" : "parked");
        auto engine = std::make_unique<browser::WebEngine>(browser::profileFor(data));
        engine->widget()->setParent(&window);
        engine->widget()->setGeometry(5000, 0, 800, 600);
        engine->widget()->show();
        engine->navigate(data + "/Browsehtm.htm");
        ASSERT_TRUE(loadedIn(*engine, start));
        QVariant zoom;
        EXPECT_TRUE(engine->execCommand(browser::OLECMDID_OPTICAL_ZOOM,
                                        browser::OLECMDEXECOPT_DONTPROMPTUSER, 100, &zoom));
        EXPECT_EQ(zoom.toInt(), 100);
        test_support::runEventsFor(300);
        EXPECT_EQ(engine->page()->renderProcessPid(), 0) << "the start page was loaded";

        browser_test::EventLog log(engine.get());
        if (shown) {
            engine->widget()->move(0, 0);
            engine->focusDocument(); // as a tab shown is given the focus
        }
        engine->navigate(other);
        ASSERT_TRUE(loadedIn(*engine, other));
        EXPECT_EQ(engine->page()->history()->count(), 1) << "the start page was loaded first";
        EXPECT_EQ(log.filtered(kLoadEvents),
                  (QStringList{"BeforeNavigate2 top " + other, "DownloadBegin",
                               "NavigateComplete2 top " + other, "DownloadComplete",
                               "DocumentComplete top " + other}));
        EXPECT_TRUE(log.lines.contains("CommandStateChange 2 1"));
        EXPECT_TRUE(engine->canGoBack());
        EXPECT_FALSE(engine->canGoForward());

        engine->goBack();
        ASSERT_TRUE(loadedIn(*engine, start));
        EXPECT_TRUE(test_support::waitUntil([&] { return engine->locationName() == "Start"; }));
        EXPECT_FALSE(engine->canGoBack());
        EXPECT_TRUE(engine->canGoForward());
        engine->goForward();
        ASSERT_TRUE(loadedIn(*engine, other));
        EXPECT_TRUE(engine->canGoBack());
        EXPECT_FALSE(engine->canGoForward());
        engine->goBack();
        ASSERT_TRUE(loadedIn(*engine, start));
        EXPECT_FALSE(engine->canGoBack());
        EXPECT_TRUE(engine->canGoForward());
        // A new page from there drops the Forward entry.
        engine->navigate(third);
        ASSERT_TRUE(loadedIn(*engine, third));
        EXPECT_FALSE(engine->canGoForward());
        engine->goBack();
        ASSERT_TRUE(loadedIn(*engine, start));
        EXPECT_FALSE(engine->canGoBack());
    }
}

// Two tabs of a window: the one left for the other keeps its view's surface and its live page
// however long the other stays in sight (a switch back after a rest draws the page's next frame
// from what it has, instead of waking a frozen page and writing a new surface anew), and is
// drawn on that same surface when shown again. With no tab of the window in sight, neither
// keeps one, and the page rests.
TEST_F(PageRestOnTheRealEngine, TheTabLeftForAnotherKeepsItsSurfaceAndIsDrawnOnItAgain)
{
    const QString first = writeColouredPage(env.path("first.htm"), "First", "background:#fff");
    const QString other = writeColouredPage(env.path("other.htm"), "Other", "background:#2a6");

    QWidget window;
    window.resize(800, 600);
    browser::WebEngine green(browser::profileFor(data));
    browser::WebEngine white(browser::profileFor(data));
    for (browser::WebEngine* e : {&green, &white}) {
        e->widget()->setParent(&window);
        e->widget()->setGeometry(0, 0, 800, 600);
    }
    white.widget()->move(5000, 0);
    window.show();
    auto surfaces = [](browser::WebEngine& e) {
        QList<QWidget*> found;
        for (QWidget* w : e.widget()->findChildren<QWidget*>())
            if (w->inherits("QQuickWidget"))
                found.append(w);
        return found;
    };
    green.navigate(other);
    ASSERT_TRUE(loadedIn(green, other));
    ASSERT_TRUE(test_support::waitUntil([&] { return showsGreenInTheMiddle(window); }, 30000));

    // Over to the other tab: it comes into sight, the green one leaves it.
    white.widget()->move(0, 0);
    green.widget()->move(5000, 0);
    white.navigate(first);
    ASSERT_TRUE(loadedIn(white, first));
    ASSERT_TRUE(test_support::waitUntil([&] { return !showsGreenInTheMiddle(window); }, 30000));
    const QList<QWidget*> kept = surfaces(green);
    ASSERT_FALSE(kept.isEmpty());
    test_support::runEventsFor(browser::kSurfaceKeepMs + 1000);
    EXPECT_TRUE(green.holdsSurface());
    EXPECT_EQ(surfaces(green), kept);
    EXPECT_EQ(green.rest(), PageRest::Active);
    EXPECT_EQ(green.page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    EXPECT_FALSE(green.page()->isVisible());

    // Back: drawn on the surface it kept, the page woken.
    green.widget()->move(0, 0);
    white.widget()->move(5000, 0);
    EXPECT_TRUE(test_support::waitUntil([&] { return showsGreenInTheMiddle(window); }, 30000));
    EXPECT_EQ(green.rest(), PageRest::Active);
    EXPECT_EQ(surfaces(green), kept);

    // No tab in sight: both give their surfaces up, and both pages rest.
    window.hide();
    EXPECT_TRUE(
        test_support::waitUntil([&] { return !green.holdsSurface() && !white.holdsSurface(); },
                                browser::kSurfaceKeepMs + 20000));
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return white.rest() == PageRest::Frozen && green.rest() == PageRest::Frozen; }));
}

// A parked web page gives up its view's drawing surface after a while and keeps its page
// (frozen); shown again it is drawn on a new surface, with its facts and its Back list as they
// were and without an event.
TEST_F(PageRestOnTheRealEngine, AParkedWebPageGivesUpItsSurfaceAndIsDrawnAgainWhenShown)
{
    const QString first = writeColouredPage(env.path("first.htm"), "First", "background:#fff");
    const QString other = writeColouredPage(env.path("other.htm"), "Other", "background:#2a6");

    QWidget window;
    window.resize(800, 600);
    browser::WebEngine engine(browser::profileFor(data));
    engine.widget()->setParent(&window);
    engine.widget()->setGeometry(0, 0, 800, 600);
    window.show();
    browser_test::EventLog log(&engine);
    auto loaded = [&](const QString& url) { return loadedIn(engine, url); };
    auto drawnGreen = [&] {
        return test_support::waitUntil([&] { return showsGreenInTheMiddle(window); }, 30000);
    };
    engine.navigate(first);
    ASSERT_TRUE(loaded(first));
    engine.navigate(other);
    ASSERT_TRUE(loaded(other));
    ASSERT_TRUE(drawnGreen());
    EXPECT_TRUE(engine.holdsSurface());

    log.lines.clear();
    engine.widget()->move(5000, 0);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return !engine.holdsSurface() && engine.rest() == PageRest::Frozen; },
        browser::kSurfaceKeepMs + 20000));
    EXPECT_EQ(engine.page()->lifecycleState(), QWebEnginePage::LifecycleState::Frozen);
    EXPECT_EQ(engine.locationURL(), other);
    EXPECT_EQ(engine.locationName(), "Other");
    EXPECT_EQ(engine.readyState(), browser::READYSTATE_COMPLETE);
    EXPECT_FALSE(engine.busy());
    EXPECT_TRUE(engine.canGoBack());

    engine.widget()->move(0, 0);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return engine.holdsSurface() && engine.rest() == PageRest::Active; }));
    EXPECT_TRUE(drawnGreen());
    EXPECT_TRUE(engine.page()->isVisible());
    test_support::runEventsFor(500);
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join('\n').toStdString();
    EXPECT_EQ(engine.locationURL(), other);
    EXPECT_EQ(engine.locationName(), "Other");
    EXPECT_EQ(evaluate(engine, "document.title").toString(), "Other");
    EXPECT_TRUE(engine.canGoBack());

    engine.goBack();
    ASSERT_TRUE(loaded(first));
    EXPECT_EQ(engine.locationName(), "First");
}

// A web page loaded while its browser is parked (a tab filled out of sight) is laid out at the
// view's size and read as any other, but no surface of its view is shown until it comes into
// sight: shown, the surface would draw the page once, and the engine keeps a copy of that
// frame for as long as the page lives. Brought into sight as soon as it has loaded or once
// the surface is given up (at once after the load, as it has never drawn), it shows its page,
// without an event.
TEST_F(PageRestOnTheRealEngine, AWebPageLoadedOutOfSightDrawsNothingUntilItIsShown)
{
    const QString other =
        writeColouredPage(env.path("other.htm"), "Other", "background:#2a6;margin:0");

    struct Case {
        const char* name;
        bool afterGiveUp; // brought back once its surface has been given up
    };
    for (const Case& c : {Case{"brought back at once", false}, Case{"after the give-up", true}}) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(800, 600);
        browser::WebEngine engine(browser::profileFor(data));
        engine.widget()->setParent(&window);
        engine.widget()->setGeometry(5000, 0, 800, 600);
        window.show();
        browser_test::EventLog log(&engine);
        auto surfaces = [&] {
            QList<QWidget*> found;
            for (QWidget* w : engine.widget()->findChildren<QWidget*>())
                if (w->inherits("QQuickWidget"))
                    found.append(w);
            return found;
        };
        auto anySurfaceShown = [&] {
            for (QWidget* w : surfaces())
                if (w->isVisible())
                    return true;
            return false;
        };
        bool shownOutOfSight = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (engine.widget()->x() >= 5000 && anySurfaceShown())
                shownOutOfSight = true;
        });
        watch.start(5);

        engine.navigate(other);
        ASSERT_TRUE(test_support::waitUntil(
            [&] {
                return engine.locationURL() == other && !engine.busy() &&
                       engine.readyState() == browser::READYSTATE_COMPLETE &&
                       engine.facts().documentElement.clientWidth > 0;
            },
            60000));
        EXPECT_FALSE(anySurfaceShown());
        EXPECT_FALSE(shownOutOfSight);
        // Laid out for the view it will be shown in.
        EXPECT_EQ(evaluate(engine, "window.innerWidth").toInt(), 800);
        EXPECT_EQ(evaluate(engine, "window.innerHeight").toInt(), 600);
        EXPECT_EQ(engine.facts().documentElement.clientWidth, 800);
        EXPECT_EQ(engine.locationName(), "Other");
        if (c.afterGiveUp) {
            ASSERT_TRUE(test_support::waitUntil([&] { return !engine.holdsSurface(); }, 20000));
            test_support::runEventsFor(300);
            EXPECT_FALSE(shownOutOfSight);
        }

        log.lines.clear();
        engine.widget()->move(0, 0);
        EXPECT_TRUE(test_support::waitUntil(
            [&] { return anySurfaceShown() && showsGreenInTheMiddle(window); }, 30000));
        EXPECT_TRUE(engine.page()->isVisible());
        test_support::runEventsFor(300);
        EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join('\n').toStdString();
        EXPECT_EQ(engine.locationURL(), other);
        EXPECT_EQ(engine.facts().documentElement.clientWidth, 800);
    }
}

// A further window is shown on the loop's turn after its first page is asked for. Said in that
// navigation's BeforeNavigate2, showPageAhead tells the page it is shown from its load on, as the
// page of a window already on screen is. A window still hidden after that turn has its page
// hidden again; a parked browser's page is never told.
TEST_F(PageRestOnTheRealEngine, APageShownAheadOfItsWindowIsVisibleToTheEngineFromItsLoad)
{
    const QString other =
        writeColouredPage(env.path("other.htm"), "Other", "background:#2a6;margin:0");
    struct Case {
        const char* name;
        bool parked;
        bool windowShown; // on the turn after the navigation was asked for
    };
    for (const Case& c : {Case{"in sight, its window shown", false, true},
                          Case{"in sight, its window left hidden", false, false},
                          Case{"parked, its window shown", true, true}}) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(800, 600);
        browser::WebEngine engine(browser::profileFor(data));
        engine.widget()->setParent(&window);
        engine.widget()->setGeometry(c.parked ? 5000 : 0, 0, 800, 600);
        browser_test::EventLog log(&engine);
        log.onBeforeNavigate = [&](browser::NavigationRequest& r) {
            if (r.frame.frame != 0 || r.url != other)
                return;
            if (c.windowShown)
                vb::callLater(0, &window, [&] { window.show(); });
            engine.showPageAhead();
        };
        engine.navigate(other);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(engine.page()->isVisible(), !c.parked);
        ASSERT_TRUE(test_support::waitUntil(
            [&] {
                return engine.locationURL() == other && !engine.busy() &&
                       engine.readyState() == browser::READYSTATE_COMPLETE;
            },
            60000));
        EXPECT_EQ(window.isVisible(), c.windowShown);
        EXPECT_EQ(engine.page()->isVisible(), c.windowShown && !c.parked);
        if (c.windowShown && !c.parked) {
            EXPECT_TRUE(
                test_support::waitUntil([&] { return showsGreenInTheMiddle(window); }, 30000));
        }
    }
}

// The engine shows a new surface widget as soon as it makes one, and a surface's first resize
// draws at once. When the page's first frame is already waiting by then (a page of another
// site that committed while the tab was parked), that draw takes a copy of the frame that the
// engine keeps for as long as the page lives: the size of the view in memory for every tab
// filled out of sight. Out of sight no surface draws (its scene is not even synchronised)
// until the view comes into sight, and then the page is shown at once.
TEST_F(PageRestOnTheRealEngine, APageCommittedOutOfSightIsNotDrawnUntilItIsShown)
{
    const QString start = writeOwnStartPage(data);
    const QString other =
        writeColouredPage(env.path("other.htm"), "Other", "background:#2a6;margin:0");

    struct Case {
        const char* name;
        bool shownFirst; // its own start page shown in sight before it was parked
    };
    for (const Case& c : {Case{"first page, loaded parked", false},
                          Case{"a start page shown, then a page of another site parked", true}}) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(800, 600);
        browser::WebEngine engine(browser::profileFor(data));
        engine.widget()->setParent(&window);
        engine.widget()->setGeometry(c.shownFirst ? 0 : 5000, 0, 800, 600);
        window.show();
        auto loaded = [&](const QString& url) {
            return test_support::waitUntil(
                [&] {
                    return engine.locationURL() == url && !engine.busy() &&
                           engine.readyState() == browser::READYSTATE_COMPLETE;
                },
                60000);
        };
        auto outOfSight = [&] { return engine.widget()->x() >= 5000; };

        // The scenes of the surface widgets made out of sight, watched from their first event
        // on (before the widget itself handles it). A surface that was drawn in sight already
        // holds its frames until its page goes: its scenes cost nothing more.
        int syncsOutOfSight = 0;
        QSet<QQuickWindow*> watched;
        QObject counting; // goes before the count it writes to
        AppEventHook hook([&](QObject* o, QEvent*) {
            if (!o->inherits("QQuickWidget"))
                return;
            for (QWindow* w : QGuiApplication::allWindows()) {
                auto* quick = qobject_cast<QQuickWindow*>(w);
                if (!quick || watched.contains(quick))
                    continue;
                watched.insert(quick);
                if (outOfSight())
                    QObject::connect(
                        quick, &QQuickWindow::beforeSynchronizing, &counting,
                        [&] { syncsOutOfSight += outOfSight() ? 1 : 0; }, Qt::DirectConnection);
            }
        });

        if (c.shownFirst) {
            engine.navigate(start);
            ASSERT_TRUE(loaded(start));
            ASSERT_TRUE(test_support::waitUntil([&] { return engine.holdsSurface(); }));
            test_support::runEventsFor(300);
            engine.widget()->move(5000, 0);
            test_support::runEventsFor(100);
        }
        engine.navigate(other);
        ASSERT_TRUE(loaded(other));
        ASSERT_TRUE(test_support::waitUntil(
            [&] { return engine.facts().documentElement.clientWidth > 0; }, 20000));
        test_support::runEventsFor(500);
        EXPECT_EQ(syncsOutOfSight, 0);
        // Laid out for the view it will be shown in.
        EXPECT_EQ(evaluate(engine, "window.innerWidth").toInt(), 800);
        EXPECT_EQ(evaluate(engine, "window.innerHeight").toInt(), 600);

        engine.widget()->move(0, 0);
        EXPECT_TRUE(test_support::waitUntil([&] { return showsGreenInTheMiddle(window); }, 30000));
        EXPECT_EQ(evaluate(engine, "window.innerHeight").toInt(), 600);
    }
}

// A window is laid out while still hidden, just before its first show: its browser's view takes
// its size then, while the surface the engine made for the page waits hidden. Shown, the surface
// draws the page once, at the view's size: not first at the size the view had when its page
// started and again when the view's layout catches up on the next turn (each draw of a software
// surface is a render of the whole view while the page waits for the main thread).
TEST_F(PageRestOnTheRealEngine, AViewResizedInAHiddenWindowShowsItsPageOnceAtItsNewSize)
{
    const QString other =
        writeColouredPage(env.path("other.htm"), "Other", "background:#2a6;margin:0");
    QWidget window;
    window.resize(800, 600);
    browser::WebEngine engine(browser::profileFor(data));
    engine.widget()->setParent(&window);
    engine.widget()->setGeometry(0, 0, 800, 600);
    engine.navigate(other);
    // The page's surface, made while the window is hidden, is held back hidden.
    ASSERT_TRUE(test_support::waitUntil([&] { return engine.holdsSurface(); }, 60000));
    test_support::runEventsFor(300);

    // The window's layout before its show.
    QList<QSize> surfaceSizes;
    AppEventHook hook([&](QObject* o, QEvent* e) {
        if (e->type() == QEvent::Resize && o->inherits("QQuickWidget"))
            surfaceSizes.append(static_cast<QResizeEvent*>(e)->size());
    });
    window.resize(700, 500);
    engine.widget()->setGeometry(0, 0, 700, 500);
    window.show();
    EXPECT_TRUE(test_support::waitUntil([&] { return showsGreenInTheMiddle(window); }, 30000));
    test_support::runEventsFor(300);
    EXPECT_FALSE(surfaceSizes.isEmpty());
    for (const QSize& size : surfaceSizes)
        EXPECT_EQ(size, QSize(700, 500));
    EXPECT_EQ(evaluate(engine, "window.innerWidth").toInt(), 700);
    EXPECT_EQ(evaluate(engine, "window.innerHeight").toInt(), 500);
}

namespace {

// Far to the right of any window: where a tab browser waits while its tab is not the current one.
constexpr double kParkedLeft = 200000;

// A window as a tab browser keeps its tabs: tab 1 in sight, tab 2 parked (750x550 pixels each).
class TwoTabsForm : public forms::Form {
public:
    forms::Ctl<browser::WebBrowser> WebBrowser1{this, "WebBrowser1"};
    forms::Ctl<browser::WebBrowser> WebBrowser2{this, "WebBrowser2"};

protected:
    void design() override
    {
        setCaption("Tabs");
        Move(0, 0, 12000, 9000);
        WebBrowser1->Move(0, 0, 11250, 8250);
        WebBrowser2->Move(kParkedLeft, 0, 11250, 8250);
    }
};

// A page whose height follows its width (three times it), many screens long; its address. Laid
// out narrower it has less to scroll.
QString writeTallPage(const QString& path)
{
    EXPECT_TRUE(vb::writeLines(
        path, {"<!DOCTYPE html><html><head><title>Tall</title></head>",
               "<body style='margin:0'><div style='padding-top:300%; background:#2a6'></div>",
               "</body></html>"}));
    return QUrl::fromLocalFile(path).toString();
}

} // namespace

// A tab opened behind the others has never been shown: its view waits at the small size of a
// view never resized, where its page is laid out, while the control keeps its own size. Brought
// into sight and out again at once it has still not been shown. Shown, the view has its full
// size before any of it is painted, the page is laid out at the full width, the scroll position
// restored while it waited lands in that layout, and the program hears no resize of the page: it
// made none. A later resize is the program's own and is heard; hidden again, the view keeps its
// size.
TEST_F(PageRestOnTheRealEngine, ATabOpenedBehindWaitsAtTheSmallSizeUntilItIsShown)
{
    const QString page = writeTallPage(env.path("tall.htm"));
    browser::ScopedEngineFactory factory(
        [this] { return std::make_unique<browser::WebEngine>(browser::profileFor(data)); });
    TwoTabsForm form;
    form.Show();
    browser::WebBrowser& tab = *form.WebBrowser2;
    auto& engine = static_cast<browser::WebEngine&>(*tab.engine());
    QWidget* view = tab.widget();
    const QSize full(750, 550);
    bool complete = false;
    tab.DocumentComplete.connect([&](browser::Dispatch, QString) { complete = true; });
    tab.Navigate2(page);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return complete && engine.facts().documentElement.clientWidth > 0; }, 60000));

    EXPECT_EQ(tab.Width(), 11250);
    EXPECT_EQ(tab.Height(), 8250);
    EXPECT_EQ(view->size(), QSize(640, 480));
    EXPECT_EQ(evaluate(engine, "window.innerWidth").toInt(), 640);

    int resizes = 0;
    browser::WindowSink sink(browser::WindowHandlers{nullptr, [&] { ++resizes; }, nullptr});
    sink.bind(tab.Document().parentWindow());

    tab.setLeft(0);
    tab.setLeft(kParkedLeft);
    test_support::runEventsFor(300);
    EXPECT_EQ(view->size(), QSize(640, 480));
    EXPECT_EQ(tab.Left(), kParkedLeft);

    // A position restored while it waits: farther than the narrow layout goes.
    const int narrowEnd = evaluate(engine, "document.documentElement.scrollHeight - "
                                           "window.innerHeight")
                              .toInt();
    ASSERT_GT(narrowEnd, 1000);
    ASSERT_LT(narrowEnd, 1500);
    tab.Document().parentWindow().scrollTo(0, 1500);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return evaluate(engine, "window.scrollY").toInt() == narrowEnd; }, 20000));

    QList<QSize> paintedAt;
    AppEventHook paints([&](QObject* watched, QEvent* event) {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == view || view->isAncestorOf(static_cast<QWidget*>(watched))))
            paintedAt.append(view->size());
    });
    tab.setLeft(0);
    tab.ZOrder(forms::vbBringToFront);
    EXPECT_EQ(tab.Width(), 11250);
    ASSERT_TRUE(test_support::waitUntil([&] { return view->size() == full; }, 1000));
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return evaluate(engine, "window.innerWidth").toInt() == full.width(); }, 20000));
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return evaluate(engine, "window.scrollY").toInt() == 1500; }, 20000));
    test_support::runEventsFor(1000);
    EXPECT_EQ(resizes, 0);
    EXPECT_FALSE(paintedAt.isEmpty());
    for (const QSize& s : paintedAt)
        EXPECT_EQ(s, full);
    EXPECT_GT(engine.facts().documentElement.clientWidth, 640);
    EXPECT_EQ(engine.facts().documentElement.scrollTop, 1500);

    tab.setWidth(9000);
    EXPECT_TRUE(test_support::waitUntil([&] { return resizes == 1; }, 20000));
    tab.setLeft(kParkedLeft);
    test_support::runEventsFor(300);
    EXPECT_EQ(view->size(), QSize(600, 550));
    forms::Unload(form);
}

// Three tabs of a window, each on the program's own start page, gone through in turn with a
// rest on each (as a person does with the next-tab key): the tab kept for the way back is let
// go once another is left after it, is discarded out of sight, and comes back whole when shown
// again; the program goes on running.
TEST_F(PageRestOnTheRealEngine, ATabLetGoAfterItsKeepIsDiscardedAndComesBackWhenShown)
{
    const QString start = writeOwnStartPage(data);

    QWidget window;
    window.resize(800, 600);
    std::vector<std::unique_ptr<browser::WebEngine>> tabs;
    for (int i = 0; i < 3; ++i) {
        tabs.push_back(std::make_unique<browser::WebEngine>(browser::profileFor(data)));
        tabs.back()->widget()->setParent(&window);
        tabs.back()->widget()->setGeometry(i == 0 ? 0 : 5000, 0, 800, 600);
    }
    window.show();
    for (auto& tab : tabs) {
        tab->navigate(start);
        ASSERT_TRUE(loadedIn(*tab, start));
    }
    auto showOnly = [&](int shown) {
        for (int i = 0; i < 3; ++i)
            tabs[i]->widget()->move(i == shown ? 0 : 5000, 0);
    };
    // Round the tabs twice, resting on each past the time a surface is kept.
    for (int step = 1; step <= 6; ++step) {
        showOnly(step % 3);
        test_support::runEventsFor(browser::kSurfaceKeepMs + 1000);
        browser::WebEngine& shown = *tabs[step % 3];
        EXPECT_TRUE(loadedIn(shown, start)) << "step " << step;
        EXPECT_EQ(shown.locationName(), "Start") << "step " << step;
    }
    // A tab not in sight nor kept for the way back rests discarded, its surface gone with it.
    EXPECT_TRUE(test_support::waitUntil([&] { return tabs[1]->rest() == PageRest::Discarded; }));
    EXPECT_FALSE(tabs[1]->holdsSurface());
}
