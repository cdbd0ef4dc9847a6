// Browsers out of sight rest: the test engine keeps the rules of the real one (PageRest).

#include "platform/browser/fake_engine.h"
#include "platform/browser/own_pages.h"
#include "platform/vb/clock.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/platform/browser/event_log.h"
#include "tests/support/temp_env.h"

#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace {

using browser::PageRest;

struct RestFixture {
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    QString data = env.path("data");
    QString startPage;
    QString other;
    browser::FakeWeb web;
    QWidget window;
    browser::FakeEngine engine{&web};

    RestFixture()
    {
        EXPECT_TRUE(vb::MkPath(data));
        browser::setOwnPagePatterns(data, {"Browsehtm.htm"});
        EXPECT_TRUE(vb::writeLines(data + "/Browsehtm.htm",
                                   {"<html><head><title>Start</title></head><body>s</body>"}));
        EXPECT_TRUE(vb::writeLines(data + "/other.htm",
                                   {"<html><head><title>Other</title></head><body>o</body>"}));
        startPage = QUrl::fromLocalFile(data + "/Browsehtm.htm").toString();
        other = QUrl::fromLocalFile(data + "/other.htm").toString();
        window.resize(800, 600);
        engine.widget()->setParent(&window);
        engine.widget()->setGeometry(0, 0, 800, 600);
        window.show();
    }
    void load(const QString& url)
    {
        engine.navigate(url);
        clock->advance(1000);
        ASSERT_FALSE(engine.busy());
    }
    void park() { engine.widget()->move(5000, 0); }
    void bringBack() { engine.widget()->move(0, 0); }
};

TEST(PageRest, AParkedStartPageIsDiscardedAndComesBackWithItsFactsAndNoEvent)
{
    RestFixture f;
    browser_test::EventLog log(&f.engine);
    f.load(f.other);
    f.load(f.startPage);
    // In sight it stays live however long it waits.
    f.clock->advance(10 * browser::kRestDelayMs);
    EXPECT_EQ(f.engine.rest(), PageRest::Active);

    f.park();
    f.clock->advance(browser::kRestDelayMs - 1);
    EXPECT_EQ(f.engine.rest(), PageRest::Active);
    f.clock->advance(1);
    EXPECT_EQ(f.engine.rest(), PageRest::Discarded);
    // What the program reads of it stays.
    EXPECT_EQ(f.engine.locationURL(), f.startPage);
    EXPECT_EQ(f.engine.locationName(), "Start");
    EXPECT_EQ(f.engine.readyState(), browser::READYSTATE_COMPLETE);
    EXPECT_FALSE(f.engine.busy());
    EXPECT_TRUE(f.engine.canGoBack());

    log.lines.clear();
    const browser::Document doc = f.engine.document();
    f.bringBack();
    EXPECT_EQ(f.engine.rest(), PageRest::Active);
    EXPECT_EQ(f.engine.revivals(), 1);
    f.clock->advance(1000);
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join('\n').toStdString();
    EXPECT_EQ(f.engine.document(), doc);
    EXPECT_EQ(f.engine.locationName(), "Start");
    EXPECT_TRUE(f.engine.canGoBack());
}

TEST(PageRest, OtherPagesFreezeAndAnythingThatNeedsThePageWakesIt)
{
    RestFixture f;
    f.load(f.other);
    f.park();
    f.clock->advance(browser::kRestDelayMs);
    EXPECT_EQ(f.engine.rest(), PageRest::Frozen);
    EXPECT_EQ(f.engine.revivals(), 0);

    // A write wakes it, and it rests again once left alone.
    f.engine.setBodyZoom("150%");
    EXPECT_EQ(f.engine.rest(), PageRest::Active);
    f.clock->advance(browser::kRestDelayMs);
    EXPECT_EQ(f.engine.rest(), PageRest::Frozen);

    // A navigation while parked: live for the load, discarded once the start page is there.
    f.engine.navigate(f.startPage);
    EXPECT_EQ(f.engine.rest(), PageRest::Active);
    f.clock->advance(browser::kRestDelayMs / 2);
    EXPECT_EQ(f.engine.rest(), PageRest::Active);
    f.clock->advance(2 * browser::kRestDelayMs);
    EXPECT_EQ(f.engine.rest(), PageRest::Discarded);
    EXPECT_EQ(f.engine.locationName(), "Start");

    // Back from a discarded page: rebuilt, then the load of the page before it.
    f.engine.goBack();
    EXPECT_EQ(f.engine.rest(), PageRest::Active);
    f.clock->advance(1000);
    EXPECT_EQ(f.engine.locationURL(), f.other);

    // A hidden browser rests as a parked one does, and wakes when shown.
    f.bringBack();
    f.engine.widget()->hide();
    f.clock->advance(browser::kRestDelayMs);
    EXPECT_EQ(f.engine.rest(), PageRest::Frozen);
    f.engine.widget()->show();
    EXPECT_EQ(f.engine.rest(), PageRest::Active);
}

TEST(PageRest, ABrowserStillLoadingDoesNotRest)
{
    RestFixture f;
    browser::FakePage slow;
    slow.url = "http://slow.test/";
    slow.title = "Slow";
    slow.loadMs = 5 * browser::kRestDelayMs;
    f.web.addPage(slow);
    f.park();
    f.engine.navigate("http://slow.test/");
    f.clock->advance(3 * browser::kRestDelayMs);
    EXPECT_TRUE(f.engine.busy());
    EXPECT_EQ(f.engine.rest(), PageRest::Active);
    f.clock->advance(2 * browser::kRestDelayMs + browser::kRestDelayMs);
    EXPECT_FALSE(f.engine.busy());
    EXPECT_EQ(f.engine.rest(), PageRest::Frozen);
}

// Out of sight a while, a browser gives up its view's drawing surface; its page and everything
// the program reads of it stay, and the surface comes back when the view is in sight again.
TEST(PageRest, ABrowserOutOfSightGivesUpItsSurfaceAndGetsItBackInSight)
{
    RestFixture f;
    browser_test::EventLog log(&f.engine);
    EXPECT_FALSE(f.engine.holdsSurface()); // nothing shown yet
    f.load(f.startPage);
    f.load(f.other);
    f.clock->advance(10 * browser::kSurfaceKeepMs);
    EXPECT_TRUE(f.engine.holdsSurface()); // in sight it keeps it however long it waits

    // A quick switch away and back keeps it.
    f.park();
    f.clock->advance(browser::kSurfaceKeepMs - 1);
    EXPECT_TRUE(f.engine.holdsSurface());
    f.bringBack();
    f.park();
    f.clock->advance(browser::kSurfaceKeepMs - 1);
    EXPECT_TRUE(f.engine.holdsSurface());
    f.clock->advance(1);
    EXPECT_FALSE(f.engine.holdsSurface());
    EXPECT_EQ(f.engine.rest(), PageRest::Frozen);

    // A write wakes the page but makes no surface out of sight.
    log.lines.clear();
    f.engine.setBodyZoom("150%");
    f.clock->advance(browser::kSurfaceKeepMs);
    EXPECT_FALSE(f.engine.holdsSurface());
    EXPECT_EQ(f.engine.locationURL(), f.other);
    EXPECT_EQ(f.engine.locationName(), "Other");
    EXPECT_EQ(f.engine.readyState(), browser::READYSTATE_COMPLETE);
    EXPECT_FALSE(f.engine.busy());
    EXPECT_TRUE(f.engine.canGoBack());

    f.bringBack();
    EXPECT_TRUE(f.engine.holdsSurface());
    EXPECT_EQ(f.engine.rest(), PageRest::Active);
    f.clock->advance(1000);
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join('\n').toStdString();
    EXPECT_EQ(f.engine.locationName(), "Other");
    EXPECT_TRUE(f.engine.canGoBack());

    // Hidden rather than parked: the same.
    f.engine.widget()->hide();
    f.clock->advance(browser::kSurfaceKeepMs);
    EXPECT_FALSE(f.engine.holdsSurface());
    f.engine.widget()->show();
    EXPECT_TRUE(f.engine.holdsSurface());
}

// Three tabs of one window, out of sight until shown.
struct ThreeTabs {
    RestFixture f;
    browser::FakeEngine second{&f.web};
    browser::FakeEngine third{&f.web};
    browser::FakeEngine* const tabs[3] = {&f.engine, &second, &third};

    ThreeTabs()
    {
        for (browser::FakeEngine* e : tabs) {
            e->widget()->setParent(&f.window);
            e->widget()->setGeometry(5000, 0, 800, 600);
            e->widget()->show();
        }
    }
    // One tab in sight at a time, as a window's tab switch leaves it: the tab shown first moves
    // into sight, then the tab left moves out.
    void show(browser::FakeEngine* to)
    {
        to->widget()->move(0, 0);
        for (browser::FakeEngine* e : tabs)
            if (e != to)
                e->widget()->move(5000, 0);
    }
};

// A window's tabs: the browser its user left last for another keeps its surface while that
// other one is in sight, so that going back to it after a rest draws at once; the one left
// before it gives its surface up as before. With none of the window's browsers in sight, none
// keeps it.
TEST(PageRest, TheBrowserLeftLastForAnotherOfItsWindowKeepsItsSurface)
{
    ThreeTabs t;
    RestFixture& f = t.f;
    browser::FakeEngine& second = t.second;
    browser::FakeEngine& third = t.third;
    const auto& tabs = t.tabs;
    auto show = [&](browser::FakeEngine* to) { t.show(to); };
    auto holds = [&] {
        std::string held;
        for (browser::FakeEngine* e : tabs)
            held += e->holdsSurface() ? '1' : '0';
        return held;
    };
    for (browser::FakeEngine* e : tabs) {
        show(e);
        e->navigate(f.other);
        f.clock->advance(1000);
        ASSERT_FALSE(e->busy());
    }
    // The third is in sight, the second left last: only the first gives its surface up.
    f.clock->advance(10 * browser::kSurfaceKeepMs);
    EXPECT_EQ(holds(), "011");

    // Back to the second: it draws on the surface it kept, and the third, left now, keeps its
    // own however long the second stays in sight.
    show(&second);
    f.clock->advance(10 * browser::kSurfaceKeepMs);
    EXPECT_EQ(holds(), "011");
    EXPECT_EQ(second.rest(), PageRest::Active);
    EXPECT_EQ(third.rest(), PageRest::Active); // kept live too (below)

    // Over to the first: the second keeps its surface; the third, left before it and long out
    // of sight, gives its own up at once.
    show(&f.engine);
    f.clock->advance(1);
    EXPECT_EQ(holds(), "110");
    EXPECT_EQ(third.rest(), PageRest::Frozen);
    f.clock->advance(10 * browser::kSurfaceKeepMs);
    EXPECT_EQ(holds(), "110");

    // A quick look at the third and back: the third, left last now, keeps its surface; the
    // second is no longer the one left last, and its time out of sight has long passed.
    show(&third);
    f.clock->advance(browser::kSurfaceKeepMs / 2);
    show(&f.engine);
    f.clock->advance(1);
    EXPECT_EQ(holds(), "101");
    f.clock->advance(10 * browser::kSurfaceKeepMs);
    EXPECT_EQ(holds(), "101");

    // No tab of the window in sight (the tab shown hidden): none keeps its surface.
    f.engine.widget()->hide();
    f.clock->advance(browser::kSurfaceKeepMs + 1);
    EXPECT_EQ(holds(), "000");
    f.engine.widget()->show();
    EXPECT_EQ(holds(), "100");
}

// The browser left last for another of its window also keeps its page live (not frozen, nor
// discarded for one of the program's own pages), so that going back to it after a rest draws
// its next frame at once instead of waking the page first. It rests as soon as another browser
// of the window is left after it, or once none of the window's browsers is in sight.
TEST(PageRest, TheBrowserLeftLastForAnotherOfItsWindowStaysLiveUntilAnotherIsLeft)
{
    struct Case {
        const char* name;
        bool ownPage;
        PageRest rested;
    };
    const Case cases[] = {{"a web page", false, PageRest::Frozen},
                          {"one of the program's own pages", true, PageRest::Discarded}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeTabs t;
        RestFixture& f = t.f;
        browser::FakeEngine& second = t.second;
        browser::FakeEngine& third = t.third;
        const auto& tabs = t.tabs;
        auto show = [&](browser::FakeEngine* to) { t.show(to); };
        auto rests = [&] {
            std::string state;
            for (browser::FakeEngine* e : tabs)
                state += e->rest() == PageRest::Active ? 'A' : e->rest() == c.rested ? 'R' : '?';
            return state;
        };
        for (browser::FakeEngine* e : tabs) {
            show(e);
            e->navigate(c.ownPage ? f.startPage : f.other);
            f.clock->advance(1000);
            ASSERT_FALSE(e->busy());
        }
        // The third in sight, the second left last for it: only the first rests, however long.
        f.clock->advance(10 * browser::kRestDelayMs);
        EXPECT_EQ(rests(), "RAA");

        // Over to the first: the third, left last now, stays live; the second, no longer the
        // one left last and long out of sight, rests on the next turn.
        show(&f.engine);
        f.clock->advance(1);
        EXPECT_EQ(rests(), "ARA");
        f.clock->advance(10 * browser::kRestDelayMs);
        EXPECT_EQ(rests(), "ARA");
        EXPECT_TRUE(third.holdsSurface());

        // A quick look at the second and back: left last now, it stays live; the third rests.
        show(&second);
        f.clock->advance(browser::kRestDelayMs / 2);
        show(&f.engine);
        f.clock->advance(1);
        EXPECT_EQ(rests(), "AAR");
        f.clock->advance(10 * browser::kRestDelayMs);
        EXPECT_EQ(rests(), "AAR");

        // No tab of the window in sight (the tab shown hidden): every one rests.
        f.engine.widget()->hide();
        f.clock->advance(browser::kRestDelayMs + 1);
        EXPECT_EQ(rests(), "RRR");
        f.engine.widget()->show();
        EXPECT_EQ(rests(), "ARR");
    }
}

TEST(PageRest, ABrowserLoadingOutOfSightKeepsItsSurfaceUntilTheLoadEnds)
{
    RestFixture f;
    browser::FakePage slow;
    slow.url = "http://slow.test/";
    slow.title = "Slow";
    slow.loadMs = 2 * browser::kSurfaceKeepMs;
    f.web.addPage(slow);
    f.load(f.other);
    f.park();
    f.engine.navigate("http://slow.test/");
    f.clock->advance(browser::kSurfaceKeepMs + 1);
    EXPECT_TRUE(f.engine.busy());
    EXPECT_TRUE(f.engine.holdsSurface());
    f.clock->advance(browser::kSurfaceKeepMs);
    EXPECT_FALSE(f.engine.busy());
    EXPECT_TRUE(f.engine.holdsSurface());
    f.clock->advance(browser::kSurfaceKeepMs);
    EXPECT_FALSE(f.engine.holdsSurface());
    EXPECT_EQ(f.engine.locationName(), "Slow");
}

} // namespace
