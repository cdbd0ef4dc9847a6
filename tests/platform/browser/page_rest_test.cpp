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

// Out of sight, however long, a browser keeps its view's drawing surface with its page (frozen);
// everything the program reads of it stays, and the page is drawn on that surface when the view
// is in sight again. Only a page discarded (one of the program's own) goes without one until it
// is rebuilt.
TEST(PageRest, ABrowserOutOfSightKeepsItsSurfaceWithItsPage)
{
    constexpr int kLongMs = 30 * browser::kRestDelayMs;
    RestFixture f;
    browser_test::EventLog log(&f.engine);
    EXPECT_FALSE(f.engine.holdsSurface()); // nothing shown yet
    f.load(f.startPage);
    f.load(f.other);
    f.clock->advance(kLongMs);
    EXPECT_TRUE(f.engine.holdsSurface());

    // A quick switch away and back, then a long rest out of sight: it keeps it.
    f.park();
    f.clock->advance(browser::kRestDelayMs / 2);
    EXPECT_TRUE(f.engine.holdsSurface());
    f.bringBack();
    f.park();
    f.clock->advance(kLongMs);
    EXPECT_TRUE(f.engine.holdsSurface());
    EXPECT_EQ(f.engine.rest(), PageRest::Frozen);

    // A write wakes the page, which keeps its surface.
    log.lines.clear();
    f.engine.setBodyZoom("150%");
    f.clock->advance(kLongMs);
    EXPECT_TRUE(f.engine.holdsSurface());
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
    f.clock->advance(kLongMs);
    EXPECT_TRUE(f.engine.holdsSurface());
    f.engine.widget()->show();
    EXPECT_TRUE(f.engine.holdsSurface());

    // One of the program's own pages, discarded out of sight, lets its surface go with the
    // page's drawing, and has one again once it is rebuilt in sight.
    f.load(f.startPage);
    f.park();
    f.clock->advance(kLongMs);
    EXPECT_EQ(f.engine.rest(), PageRest::Discarded);
    EXPECT_FALSE(f.engine.holdsSurface());
    f.bringBack();
    EXPECT_EQ(f.engine.rest(), PageRest::Active);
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

// A window's tabs: every browser keeps its surface out of sight, whichever its user left last
// and however long; with none of the window's browsers in sight, all of them keep it too.
TEST(PageRest, EveryBrowserOfAWindowKeepsItsSurfaceWhicheverWasLeftLast)
{
    constexpr int kLongMs = 30 * browser::kRestDelayMs;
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
    // The third is in sight, the second left last, the first left before it: all keep theirs.
    f.clock->advance(kLongMs);
    EXPECT_EQ(holds(), "111");
    EXPECT_EQ(f.engine.rest(), PageRest::Frozen);

    // Back to the second, then over to the first: each keeps its own, whether it rests or not.
    show(&second);
    f.clock->advance(kLongMs);
    EXPECT_EQ(holds(), "111");
    show(&f.engine);
    f.clock->advance(1);
    EXPECT_EQ(holds(), "111");
    EXPECT_EQ(third.rest(), PageRest::Frozen);

    // A quick look at the third and back.
    show(&third);
    f.clock->advance(browser::kRestDelayMs / 2);
    show(&f.engine);
    f.clock->advance(kLongMs);
    EXPECT_EQ(holds(), "111");

    // No tab of the window in sight (the tab shown hidden): every page rests, with its surface.
    f.engine.widget()->hide();
    f.clock->advance(kLongMs);
    EXPECT_EQ(holds(), "111");
    for (browser::FakeEngine* e : tabs)
        EXPECT_EQ(e->rest(), PageRest::Frozen);
    f.engine.widget()->show();
    EXPECT_EQ(holds(), "111");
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

// A slow load out of sight: the browser keeps its surface through the load and after it, its
// page resting once the load has ended.
TEST(PageRest, ABrowserLoadingOutOfSightKeepsItsSurfaceThroughTheLoadAndAfter)
{
    RestFixture f;
    browser::FakePage slow;
    slow.url = "http://slow.test/";
    slow.title = "Slow";
    slow.loadMs = 6 * browser::kRestDelayMs;
    f.web.addPage(slow);
    f.load(f.other);
    f.park();
    f.engine.navigate("http://slow.test/");
    f.clock->advance(3 * browser::kRestDelayMs + 1);
    EXPECT_TRUE(f.engine.busy());
    EXPECT_TRUE(f.engine.holdsSurface());
    f.clock->advance(3 * browser::kRestDelayMs);
    EXPECT_FALSE(f.engine.busy());
    EXPECT_TRUE(f.engine.holdsSurface());
    f.clock->advance(30 * browser::kRestDelayMs);
    EXPECT_TRUE(f.engine.holdsSurface());
    EXPECT_EQ(f.engine.rest(), PageRest::Frozen);
    EXPECT_EQ(f.engine.locationName(), "Slow");
}

} // namespace
