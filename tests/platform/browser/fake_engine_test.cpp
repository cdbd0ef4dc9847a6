/*
 * The tests drive a simulated browser engine against an in-memory web and compare the lines an
 * event log writes with the exact lines expected. Time is virtual: a load moves on when the clock
 * is advanced, so a test can stop at a chosen millisecond and look at a half-finished load. The
 * log listens to the engine, and its hooks let a test answer an event (cancel, supply a target
 * window) or read the engine's state at that very moment. The tests near the end check address
 * clean-up and window feature parsing as plain functions, without an engine.
 */
#include "platform/browser/fake_engine.h"
#include "platform/vb/clock.h"
#include "tests/platform/browser/event_log.h"
#include "tests/support/swallowed_failures.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

using namespace browser;
using browser_test::EventLog;

namespace {

// Passed to the log's filter so that a test can compare the skeleton of a load exactly. Title,
// progress, status text and command state lines drop out. The result keeps the order of the log,
// not of this list.
const QStringList kLoadEvents = {
    QStringLiteral("BeforeNavigate2"),   QStringLiteral("DownloadBegin"),
    QStringLiteral("NavigateComplete2"), QStringLiteral("DownloadComplete"),
    QStringLiteral("DocumentComplete"),  QStringLiteral("NavigateError")};

// Member order matters: the clock comes first, and the engine takes a pointer to the web and the
// log one to the engine. Destruction runs in reverse, so the listener goes before its engine and
// the engine before its web.
class FakeEngineTest : public ::testing::Test {
protected:
    // The body runs after the engine has been built on the still empty web. Pages are looked up at
    // load time, which is also why tests can add more pages later.
    FakeEngineTest()
    {
        FakePage a;
        a.url = QStringLiteral("http://a.test/");
        a.title = QStringLiteral("Page A");
        a.text = QStringLiteral("Hello A");
        // The height of 3000 is what later shows up as the body's scrollHeight, and it sets how
        // far the page can scroll.
        a.size = QSize(1000, 3000);
        a.links = {
            LinkFacts{QStringLiteral("shortcut icon"), QStringLiteral("http://a.test/i.ico")}};
        web.addPage(a);
        FakePage b;
        b.url = QStringLiteral("http://b.test/");
        b.title = QStringLiteral("Page B");
        web.addPage(b);
    }
    vb::ScopedVirtualClock clock;
    FakeWeb web;
    FakeEngine engine{&web};
    EventLog log{&engine};

    // Runs a whole load in one go: 1000 ms of virtual time is enough for the pages used here. A
    // test that needs to look in mid-load calls navigate and advances the clock itself.
    void load(const QString& url, int flags = 0)
    {
        engine.navigate(url, flags);
        clock->advance(1000);
    }
};

TEST_F(FakeEngineTest, PlainPageRaisesEventsInOrderAndFillsFacts)
{
    engine.navigate(QStringLiteral("http://a.test/"));
    // BeforeNavigate2 comes before Navigate returns; the rest on the clock.
    ASSERT_EQ(log.lines, QStringList{QStringLiteral("BeforeNavigate2 top http://a.test/")});
    EXPECT_TRUE(engine.busy());
    clock->advance(1000);
    EXPECT_EQ(log.filtered(kLoadEvents),
              (QStringList{"BeforeNavigate2 top http://a.test/", "DownloadBegin",
                           "NavigateComplete2 top http://a.test/", "DownloadComplete",
                           "DocumentComplete top http://a.test/"}));
    EXPECT_TRUE(log.lines.contains("TitleChange Page A"));
    EXPECT_TRUE(log.lines.contains("ProgressChange -1 10000"));
    // Being the last line of the whole log, this also shows that the status text is set after
    // DocumentComplete.
    EXPECT_EQ(log.lines.last(), "StatusTextChange Done");
    EXPECT_FALSE(engine.busy());
    EXPECT_EQ(engine.readyState(), READYSTATE_COMPLETE);
    EXPECT_EQ(engine.locationURL(), "http://a.test/");
    EXPECT_EQ(engine.locationName(), "Page A");
    const Document doc = engine.document();
    // Stops the test here on a null document, since the checks below would then say nothing
    // useful.
    ASSERT_FALSE(doc.isNull());
    EXPECT_EQ(doc.title(), "Page A");
    EXPECT_EQ(doc.innerText(), "Hello A");
    EXPECT_EQ(doc.body().scrollHeight, 3000);
    ASSERT_EQ(doc.links().size(), 1);
    EXPECT_EQ(doc.links()[0].rel, "shortcut icon");
}

// Reads the engine from inside its own events, because after the load these in-between states are
// gone.
TEST_F(FakeEngineTest, FacetsAreReadyAtEachStep)
{
    // ReadyState is interactive at NavigateComplete2 and complete (not busy) at DocumentComplete.
    int stateAtNavigateComplete = -1;
    // Both variables start at values the checks reject, so a handler that is not called fails the
    // test too.
    bool busyAtDocumentComplete = true;
    // Adds a hook to the log for an event where this test needs one. The base method runs first,
    // so the line is still logged.
    struct Probe : EventLog {
        using EventLog::EventLog;
        // Must be set before the first load: the override calls it without a check, and calling an
        // empty std::function throws.
        std::function<void()> atNavigateComplete;
        void navigateComplete(const Dispatch& d, const QString& u) override
        {
            EventLog::navigateComplete(d, u);
            atNavigateComplete();
        }
    } probe(&engine);
    probe.atNavigateComplete = [&] { stateAtNavigateComplete = engine.readyState(); };
    // This probe is a second listener on the same engine; the fixture's own log keeps listening
    // beside it.
    probe.onDocumentComplete = [&](const Dispatch&, const QString&) {
        busyAtDocumentComplete = engine.busy();
    };
    load("http://a.test/");
    EXPECT_EQ(stateAtNavigateComplete, READYSTATE_INTERACTIVE);
    EXPECT_FALSE(busyAtDocumentComplete);
}

TEST_F(FakeEngineTest, OnlyTheCostlyFactsAskedForAreTakenAndBoxesLeftOutFollowTheFirstFrame)
{
    // What a browser's owner asks for at creation: the text and markup it does not read stay
    // empty; boxes not wanted with the load are there once the page has drawn, scrolled as the
    // program left them.
    struct Case {
        // A bit set: groups are joined with |, and 0 asks for none of them.
        int groups;
        // The first two hold both at completion and after drawing, as facts not asked for stay
        // empty. The last holds at DocumentComplete alone, as the boxes arrive later in every
        // case.
        bool text, markup, boxesAtCompletion;
    };
    for (const Case& c : {Case{kAllCostlyFacts, true, true, true}, Case{0, false, false, false},
                          Case{kBodyMarkup, false, true, false},
                          Case{kBoxesAtLoad | kBodyText, true, false, true}}) {
        SCOPED_TRACE(c.groups);
        // A new engine for each case, so that no setting or page is carried over. The groups are
        // set before navigating, so they are in force for the whole load.
        FakeEngine e{&web};
        e.setCostlyFacts(c.groups);
        EventLog probe(&e);
        // Starts at -1 so that a box the handler did not write cannot pass for a measured one.
        ElementBox atCompletion{-1};
        probe.onDocumentComplete = [&](const Dispatch&, const QString&) {
            atCompletion = e.document().body();
            // Scrolls while the boxes may still be missing. The scrollTop of 40 checked after the
            // first frame shows that the late boxes take over this position instead of resetting
            // it to 0.
            e.scrollTo(0, 40);
        };
        e.navigate(QStringLiteral("http://a.test/"));
        clock->advance(100); // the page's own load time
        ASSERT_EQ(probe.count("DocumentComplete top"), 1);
        EXPECT_EQ(atCompletion.scrollHeight == 3000, c.boxesAtCompletion);
        EXPECT_EQ(e.document().innerText() == "Hello A", c.text);
        EXPECT_EQ(e.document().innerHTML() == "Hello A", c.markup);
        // Together with the equality checks above, this leaves two outcomes: the full text or
        // nothing. A wrong or partial text fails in either kind of case.
        EXPECT_EQ(e.document().innerText().isEmpty(), !c.text);
        EXPECT_EQ(e.document().innerHTML().isEmpty(), !c.markup);
        // Time for the first frame, which brings the boxes that were not wanted with the load.
        clock->advance(20);
        EXPECT_EQ(e.document().body().scrollHeight, 3000);
        // 600 is the height of the view when no test has set one. The scroll clamp test counts on
        // the same number.
        EXPECT_EQ(e.document().body().clientHeight, 600);
        EXPECT_EQ(e.document().body().scrollTop, 40);
        EXPECT_EQ(e.document().links().size(), 1); // cheap facts are always there
    }
}

// Unlike the setting in the test before, this one decides when a fact is there, not whether: after
// the page has drawn, each case has text, markup and boxes.
TEST_F(FakeEngineTest, FactsReadOnlyAfterCompletionComeOnceThePageHasDrawn)
{
    // What the program reads at DocumentComplete is there then; what it reads only later comes
    // once the page has drawn. A program that comes to read more at completion while the page
    // loads has it at completion; a write made meanwhile is not undone by the page's own.
    struct Case {
        const char* name;
        int atCompletion;
        // 0 is a real value here, meaning "from now on nothing", so "unchanged" needs -1.
        int atCompletionFromCommit; // set once the page has been made (-1: unchanged)
        bool writeMarkup;
        // "None, then all" expects everything, since a request made during the load still counts.
        // "All, then none" expects everything too: asking for less in mid-load does not take back
        // what was already requested. With written markup, the markup is there at completion but
        // its text is not yet.
        bool text, markup, boxes; // at DocumentComplete
    };
    for (const Case& c : {Case{"all", kAllCostlyFacts, -1, false, true, true, true},
                          Case{"boxes only", kBoxesAtLoad, -1, false, false, false, true},
                          Case{"markup only", kBodyMarkup, -1, false, false, true, false},
                          Case{"none, then all", 0, kAllCostlyFacts, false, true, true, true},
                          Case{"all, then none", kAllCostlyFacts, 0, false, true, true, true},
                          Case{"none, markup written", 0, -1, true, false, true, false}}) {
        SCOPED_TRACE(c.name);
        FakeEngine e{&web};
        e.setCostlyFactsAtCompletion(c.atCompletion);
        EventLog probe(&e);
        QString text, markup;
        // No real page height, so a handler that did not run cannot look like a box of 3000.
        int height = -1;
        probe.onDocumentComplete = [&](const Dispatch&, const QString&) {
            text = e.document().innerText();
            markup = e.document().innerHTML();
            height = e.document().body().scrollHeight;
        };
        e.navigate(QStringLiteral("http://a.test/"));
        // Steps by 1 ms to stop just after the page is made, whatever the exact load time is. The
        // limit of 100 steps ends the loop if the event does not come.
        for (int ms = 0; ms < 100 && probe.count("NavigateComplete2 top") == 0; ++ms)
            clock->advance(1); // until the page is made
        // The changes below must fall between NavigateComplete2 and DocumentComplete; if the load
        // were already complete, the case would test nothing.
        ASSERT_EQ(probe.count("DocumentComplete top"), 0);
        // The test is >= 0 and not > 0, so that "all, then none" really passes its 0 on.
        if (c.atCompletionFromCommit >= 0)
            e.setCostlyFactsAtCompletion(c.atCompletionFromCommit);
        if (c.writeMarkup)
            e.setInnerHTML(QStringLiteral("<b>mine</b>"));
        for (int ms = 0; ms < 1000 && probe.count("DocumentComplete top") == 0; ++ms)
            clock->advance(1); // the page's own load time
        ASSERT_EQ(probe.count("DocumentComplete top"), 1);
        EXPECT_EQ(text == "Hello A", c.text);
        EXPECT_EQ(!markup.isEmpty(), c.markup);
        EXPECT_EQ(height == 3000, c.boxes);
        clock->advance(20); // drawn
        // For written markup the text is derived from it without the tags: "<b>mine</b>" gives
        // "mine". The page's own "Hello A" must not replace it when the late facts come in.
        EXPECT_EQ(e.document().innerText(), c.writeMarkup ? "mine" : "Hello A");
        EXPECT_EQ(e.document().innerHTML(), c.writeMarkup ? "<b>mine</b>" : "Hello A");
        EXPECT_EQ(e.document().body().scrollHeight, 3000);
    }
}

// Frames load one after the other, each with a full set of events. The top page's DownloadBegin is
// closed after the last frame is done, so the three begins and three completes balance.
TEST_F(FakeEngineTest, TwoFramesCompleteBeforeTheTopLevelPage)
{
    FakePage p;
    p.url = "http://frames.test/";
    p.title = "Frames";
    p.frames = QStringList{"http://a.test/", "http://b.test/"};
    web.addPage(p);
    Dispatch topAtEnd;
    // Overwritten at each DocumentComplete, so after the load it holds the sender of the last one.
    log.onDocumentComplete = [&](const Dispatch& d, const QString&) { topAtEnd = d; };
    load("http://frames.test/");
    EXPECT_EQ(log.filtered(kLoadEvents),
              (QStringList{"BeforeNavigate2 top http://frames.test/", "DownloadBegin",
                           "NavigateComplete2 top http://frames.test/",
                           "BeforeNavigate2 frame1 http://a.test/", "DownloadBegin",
                           "NavigateComplete2 frame1 http://a.test/", "DownloadComplete",
                           "DocumentComplete frame1 http://a.test/",
                           "BeforeNavigate2 frame2 http://b.test/", "DownloadBegin",
                           "NavigateComplete2 frame2 http://b.test/", "DownloadComplete",
                           "DocumentComplete frame2 http://b.test/", "DownloadComplete",
                           "DocumentComplete top http://frames.test/"}));
    // The last DocumentComplete carries the browser's own identity; frames never do.
    EXPECT_TRUE(topAtEnd == engine.object());
    // Frames are numbered from 1, as in the "frame1" and "frame2" of the log.
    EXPECT_FALSE(engine.frameDispatch(1) == engine.object());
}

// One DownloadBegin covers both addresses, and the old address gets no NavigateComplete2: the
// target is the page that is committed.
TEST_F(FakeEngineTest, RedirectRaisesASecondBeforeNavigateAndLandsOnTheTarget)
{
    FakePage r;
    r.url = "http://old.test/";
    r.redirectTo = "http://b.test/";
    web.addPage(r);
    load("http://old.test/");
    EXPECT_EQ(log.filtered(kLoadEvents),
              (QStringList{"BeforeNavigate2 top http://old.test/", "DownloadBegin",
                           "BeforeNavigate2 top http://b.test/ redirect",
                           "NavigateComplete2 top http://b.test/", "DownloadComplete",
                           "DocumentComplete top http://b.test/"}));
    EXPECT_EQ(engine.locationURL(), "http://b.test/");
}

TEST_F(FakeEngineTest, StopEndsTheLoadWithDownloadComplete)
{
    engine.navigate("http://a.test/");
    // One millisecond is enough to raise DownloadBegin but not NavigateComplete2, so the stop hits
    // a load that is under way.
    clock->advance(1);
    engine.stop();
    clock->advance(1000);
    // The open DownloadBegin still gets its DownloadComplete, so a program that counts the two
    // does not stay "loading". No DocumentComplete follows, even after another 1000 ms.
    EXPECT_EQ(log.filtered(kLoadEvents), (QStringList{"BeforeNavigate2 top http://a.test/",
                                                      "DownloadBegin", "DownloadComplete"}));
    EXPECT_FALSE(engine.busy());
    EXPECT_TRUE(engine.calls().contains("Stop"));
    // Stop when idle records the call and raises nothing.
    log.lines.clear();
    engine.stop();
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(FakeEngineTest, CancelInBeforeNavigateStopsTheLoad)
{
    load("http://a.test/");
    log.lines.clear();
    log.onBeforeNavigate = [](NavigationRequest& r) { r.cancel = true; };
    load("http://b.test/");
    // Compares the whole log without a filter: a navigation cancelled at this point raises nothing
    // further, not even a status text.
    EXPECT_EQ(log.lines, QStringList{"BeforeNavigate2 top http://b.test/"});
    EXPECT_EQ(engine.locationURL(), "http://a.test/");
    EXPECT_FALSE(engine.busy());
}

// The first BeforeNavigate2 is let through and the redirect's is refused. By then the download has
// begun, so DownloadComplete must follow, unlike a cancel at the first event.
TEST_F(FakeEngineTest, CancelOfARedirectStopsTheLoad)
{
    FakePage r;
    r.url = "http://old.test/";
    r.redirectTo = "http://b.test/";
    web.addPage(r);
    log.onBeforeNavigate = [](NavigationRequest& r) { r.cancel = r.isRedirect; };
    load("http://old.test/");
    EXPECT_EQ(log.filtered(kLoadEvents),
              (QStringList{"BeforeNavigate2 top http://old.test/", "DownloadBegin",
                           "BeforeNavigate2 top http://b.test/ redirect", "DownloadComplete"}));
    EXPECT_FALSE(engine.busy());
}

TEST_F(FakeEngineTest, NewWindowHandedToAnotherBrowserLoadsThere)
{
    FakePage opener;
    opener.url = "http://opener.test/";
    opener.popupUrl = "http://b.test/";
    // Leaves out the status bar and resizing on purpose: once features are given, those not named
    // are told to the new window as off.
    opener.popupFeatures = "width=320,height=240,left=10,top=20,toolbar=no";
    web.addPage(opener);
    FakeEngine other(&web);
    EventLog otherLog(&other);
    // The handler answers by writing into the request: the popup then loads in the browser whose
    // object it put there.
    log.onNewWindow = [&](NewWindowRequest& r) { r.target = other.object(); };
    load("http://opener.test/");
    EXPECT_EQ(log.count("NewWindow http://b.test/"), 1);
    EXPECT_EQ(other.locationURL(), "http://b.test/");
    EXPECT_EQ(engine.locationURL(), "http://opener.test/");
    // The feature events reach the new browser before its first navigation.
    const int width = otherLog.lines.indexOf("WindowSetWidth 320");
    const int before = otherLog.lines.indexOf("BeforeNavigate2 top http://b.test/");
    // indexOf gives -1 for a missing line, which would pass the "before" comparison below; this
    // check rules that out.
    ASSERT_GE(width, 0);
    EXPECT_LT(width, before);
    for (const char* l : {"WindowSetHeight 240", "WindowSetLeft 10", "WindowSetTop 20",
                          "OnToolBar 0", "OnStatusBar 0", "WindowSetResizable 0", "OnVisible 1"})
        EXPECT_TRUE(otherLog.lines.contains(l)) << l;
    EXPECT_EQ(otherLog.count("OnFullScreen"), 0); // not stated, not raised
}

// The engine asks for the window knowing only its size; the page's script notes every feature
// the page gave. Whichever of the two comes first, the new browser hears the same.
struct OpenOrder {
    const char* name;
    int noteMs; // -1: the note comes first
};

// Adds an opener page with an adjustable note delay to the common fixture. The target browser
// belongs to the test and must live through the call.
class WindowOpenNote : public FakeEngineTest {
protected:
    // The opener page asks for a window with a toolbar; target takes it.
    void openPopup(int noteMs, Engine& target)
    {
        FakePage page;
        page.url = "http://opener.test/";
        page.popupUrl = "http://b.test/";
        page.popupFeatures = "width=320,height=240,toolbar=yes";
        // Each call adds the same address again with its own delay, so one test can run several
        // timings on one web.
        page.popupNoteMs = noteMs;
        web.addPage(page);
        log.onNewWindow = [&](NewWindowRequest& r) { r.target = target.object(); };
        engine.navigate(page.url);
        // Has to cover the opener's load, the wait for the note, a late note and the popup's own
        // load.
        clock->advance(2000);
        // The handler refers to target, which may be gone before the next load; leaving it set
        // would let a later popup reach a dead browser.
        log.onNewWindow = nullptr;
    }
};

TEST_F(WindowOpenNote, FeaturesReachTheNewBrowserWhicheverComesFirst)
{
    // The last delay falls 50 ms before the wait ends, so the engine still has the note when it
    // opens the window.
    const OpenOrder orders[] = {{"the note first", -1},
                                {"the request first", 0},
                                {"the note within the wait", kOpenerNoteWaitMs - 50}};
    const QStringList expected = {"WindowSetResizable 0",
                                  "OnToolBar 1",
                                  "OnStatusBar 0",
                                  "WindowSetWidth 320",
                                  "WindowSetHeight 240",
                                  "OnVisible 1",
                                  "BeforeNavigate2 top http://b.test/"};
    for (const OpenOrder& o : orders) {
        // The log is declared after its browser and so is destroyed before it at the end of each
        // round.
        FakeEngine other(&web);
        EventLog otherLog(&other);
        openPopup(o.noteMs, other);
        const QStringList& heard = otherLog.lines;
        // Compares the first seven lines, up to and including BeforeNavigate2; what the load logs
        // after that may vary.
        EXPECT_EQ(heard.mid(0, expected.size()), expected) << o.name;
        EXPECT_EQ(heard.count("DocumentComplete top http://b.test/"), 1) << o.name;
    }
}

// When the wait runs out, the window opens with what the request itself knows, its size. The bars
// follow when the note arrives.
TEST_F(WindowOpenNote, ANoteLaterThanTheWaitBringsTheBarsAfterTheSize)
{
    const int late = kOpenerNoteWaitMs + 500;
    FakeEngine other(&web);
    EventLog otherLog(&other);
    openPopup(late, other);
    const QStringList& heard = otherLog.lines;
    const int before = heard.indexOf("BeforeNavigate2 top http://b.test/");
    ASSERT_GE(before, 0);
    // The bars are not known when the window opens: none is told "off".
    EXPECT_EQ(heard.mid(0, before),
              (QStringList{"WindowSetWidth 320", "WindowSetHeight 240", "OnVisible 1"}));
    const QStringList after = heard.mid(before);
    // Counted from the first navigation on, so a bar told too early would be missing here. Exactly
    // one each: the late note is applied once.
    for (const char* l : {"WindowSetResizable 0", "OnToolBar 1", "OnStatusBar 0"})
        EXPECT_EQ(after.count(l), 1) << l;
    // The note states the width too, but a size already told is not sent again.
    EXPECT_EQ(heard.count("WindowSetWidth 320"), 1);
    EXPECT_EQ(heard.count("OnToolBar 0"), 0);
}

// Both windows stay alive through the second popup. If notes were matched by address alone, the
// second one could land in the first window, and its log would grow.
TEST_F(WindowOpenNote, EachPopupOfTheSameAddressHearsItsOwnNote)
{
    FakeEngine first(&web), second(&web);
    EventLog firstLog(&first), secondLog(&second);
    openPopup(-1, first);
    const int heardFirst = firstLog.lines.size();
    openPopup(0, second);
    const QStringList& heard = secondLog.lines;
    EXPECT_EQ(firstLog.lines.size(), heardFirst); // the second note is not the first window's
    EXPECT_EQ(heard.count("OnToolBar 1"), 1);
    EXPECT_EQ(heard.count("OnToolBar 0"), 0);
}

// The two outcomes differ in the call record: "blocked" when a handler cancels, "dropped" when
// nobody supplies a target. The opener's own page loads in either case.
TEST_F(FakeEngineTest, NewWindowCancelledOrUnansweredOpensNothing)
{
    FakePage opener;
    opener.url = "http://opener.test/";
    opener.popupUrl = "http://b.test/";
    web.addPage(opener);
    log.onNewWindow = [](NewWindowRequest& r) { r.cancel = true; };
    load("http://opener.test/");
    EXPECT_TRUE(engine.calls().contains("Popup blocked http://b.test/"));
    log.onNewWindow = nullptr;
    load("http://opener.test/");
    EXPECT_TRUE(engine.calls().contains("Popup dropped http://b.test/"));
    EXPECT_EQ(engine.locationURL(), "http://opener.test/");
}

TEST_F(FakeEngineTest, WindowCloseRequestCanBeRefused)
{
    FakePage p;
    p.url = "http://closer.test/";
    p.closeRequest = true;
    web.addPage(p);
    log.onWindowClosing = [](WindowClosingRequest& r) { r.cancel = true; };
    load("http://closer.test/");
    EXPECT_EQ(log.count("WindowClosing"), 1);
    EXPECT_EQ(log.count("OnQuit"), 0);
    log.onWindowClosing = nullptr;
    load("http://closer.test/");
    // The count runs over both loads, as the log is not cleared. The refused request added
    // nothing, so 1 means that the second one went through.
    EXPECT_EQ(log.count("OnQuit"), 1);
}

// A document handle belongs to the page it was taken from, not to the browser. Code that keeps one
// across a navigation holds a null handle and must fetch a new one.
TEST_F(FakeEngineTest, InnerHtmlRoundTripAndStaleDocumentHandles)
{
    load("http://a.test/");
    Document doc = engine.document();
    doc.setInnerHTML("<b>RESIZE</b> me");
    EXPECT_EQ(doc.innerHTML(), "<b>RESIZE</b> me");
    // The text follows from the markup just written, with the tags dropped.
    EXPECT_EQ(doc.innerText(), "RESIZE me");
    doc.setBodyScroll("no");
    doc.setBodyZoom("150%");
    EXPECT_EQ(engine.facts().bodyScroll, "no");
    EXPECT_EQ(engine.facts().bodyZoom, "150%");
    load("http://b.test/");
    // The old handle no longer reads or writes the page now shown.
    EXPECT_TRUE(doc.isNull());
    EXPECT_EQ(doc.title(), "");
    doc.setInnerHTML("lost");
    // Writing through the old handle is silently ignored; it must not land in the new page.
    EXPECT_NE(engine.facts().innerHTML, "lost");
    EXPECT_EQ(engine.document().title(), "Page B");
    // The "no" set on the first page went with it: scroll and zoom settings belong to the page.
    EXPECT_EQ(engine.facts().bodyScroll, "");
}

TEST_F(FakeEngineTest, ScrollPositionRestoredByScrollToAfterReload)
{
    load("http://a.test/");
    Window win = engine.document().parentWindow();
    win.scrollTo(0, 500);
    EXPECT_EQ(engine.facts().body.scrollTop, 500);
    win.scrollBy(0, 1);
    EXPECT_EQ(engine.facts().body.scrollTop, 501);
    // Left -5 becomes 0. Top 999999 becomes the page height less the view height, 3000 - 600 =
    // 2400.
    win.scrollTo(-5, 999999); // clamped to the page
    EXPECT_EQ(engine.facts().body.scrollLeft, 0);
    EXPECT_EQ(engine.facts().body.scrollTop, 3000 - 600);
    win.scrollTo(0, 500);
    engine.reload();
    clock->advance(1000);
    // A reload starts at the top again, so a program that wants the old position must save it and
    // scroll back itself after completion.
    EXPECT_EQ(engine.facts().body.scrollTop, 0);
    EXPECT_EQ(log.count("DocumentComplete top http://a.test/"), 2);
    engine.document().parentWindow().scrollTo(0, 500);
    EXPECT_EQ(engine.facts().body.scrollTop, 500);
}

// In standards mode the offset is kept on the document element and the body stays at 0. Code that
// reads the body's scrollTop alone would take such a page for unscrolled.
TEST_F(FakeEngineTest, StandardsModePagesScrollTheDocumentElement)
{
    FakePage p;
    p.url = "http://std.test/";
    p.size = QSize(800, 2000);
    p.standardsMode = true;
    web.addPage(p);
    load("http://std.test/");
    engine.scrollTo(0, 100);
    EXPECT_EQ(engine.facts().body.scrollTop, 0);
    EXPECT_EQ(engine.facts().documentElement.scrollTop, 100);
}

TEST_F(FakeEngineTest, FailedAddressesAreReportedThroughNavigateError)
{
    struct Case {
        const char* address;
        int status;
        // False for addresses that are refused as malformed before any navigation starts; true
        // where the address is valid but the load fails.
        bool beforeNavigate;
    };
    FakePage missing;
    missing.url = "http://missing.test/";
    missing.errorStatus = 404;
    web.addPage(missing);
    const Case cases[] = {
        {"http://exa mple.test/", INET_E_INVALID_URL, false},
        {"http://", INET_E_INVALID_URL, false},
        {"", INET_E_INVALID_URL, false},
        {"http://nowhere.test/", INET_E_RESOURCE_NOT_FOUND, true},
        {"http://missing.test/", 404, true},
    };
    for (const Case& c : cases) {
        log.lines.clear();
        engine.navigate(c.address);
        clock->advance(1000);
        EXPECT_EQ(log.count("NavigateError"), 1) << c.address;
        // value(0) gives an empty string when the list is empty, so a missing error shows as a
        // failed check and not as an out-of-range access.
        const QString err = log.filtered({"NavigateError"}).value(0);
        // The space in front makes the whole number match: " 404" does not fit a line ending in
        // 1404.
        EXPECT_TRUE(err.endsWith(QStringLiteral(" %1").arg(c.status))) << err.toStdString();
        EXPECT_EQ(log.count("BeforeNavigate2") == 1, c.beforeNavigate) << c.address;
        EXPECT_FALSE(engine.busy());
    }
    // Engine codes are negative and HTTP statuses positive, so a handler can tell the two apart by
    // sign.
    EXPECT_LT(INET_E_RESOURCE_NOT_FOUND, 0);
}

TEST_F(FakeEngineTest, AnAddressThatCannotBeLoadedSaysWhyInTheStatusText)
{
    // No page, no error page and no load follow such an address: the status text is the only
    // place that tells the user what happened.
    struct Case {
        // A QString and not a plain literal, because the over-long address is built at run time.
        QString address;
        const char* reason;
    };
    const Case cases[] = {
        {"./page.htm", "a file must be given with its full path"},
        {"..\\pages\\a.htm", "a file must be given with its full path"},
        {"javascript:alert(1)", "script addresses are not opened"},
        {"JavaScript:document.title='x'", "script addresses are not opened"},
        {"http://a.test/" + QString(kMaxAddressLength, QLatin1Char('x')),
         "the address is longer than 32768 characters"},
        {"http://exa mple.test/", "this is not a valid address"},
    };
    // Puts a known page on show first, so that each refused address can be checked to leave it in
    // place.
    load("http://a.test/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.left(40).toStdString());
        log.lines.clear();
        engine.navigate(c.address);
        clock->advance(1000);
        // Exactly one error and one status text. It also ensures that the log has a first line for
        // the check below.
        ASSERT_EQ(log.filtered({"NavigateError", "StatusTextChange"}).size(), 2);
        EXPECT_TRUE(log.lines.at(0).startsWith("NavigateError"));
        const QString status = log.filtered({"StatusTextChange"}).value(0);
        // The first 20 characters of the address survive the shortening, so the user can still
        // recognise it.
        EXPECT_TRUE(status.startsWith("StatusTextChange Cannot open " + c.address.left(20)))
            << status.toStdString();
        EXPECT_TRUE(status.endsWith(QLatin1String(c.reason))) << status.toStdString();
        EXPECT_LT(status.size(), 200); // a long address is shortened
        EXPECT_EQ(log.count("BeforeNavigate2"), 0);
        EXPECT_EQ(engine.locationURL(), "http://a.test/"); // the page shown stays
    }

    // A NavigateError handler that cancels keeps the status text as it is.
    log.onNavigateError = [](NavigationError& e) { e.cancel = true; };
    log.lines.clear();
    engine.navigate("javascript:void(0)");
    clock->advance(1000);
    EXPECT_EQ(log.count("NavigateError"), 1);
    EXPECT_EQ(log.count("StatusTextChange"), 0);
}

// In CommandStateChange the first number is the command (2 back, 1 forward) and the second whether
// it is available. After one page, back is 0; after the second it is 1.
TEST_F(FakeEngineTest, HistoryAndCommandStateChange)
{
    load("http://a.test/");
    EXPECT_TRUE(log.lines.contains("CommandStateChange 2 0"));
    load("http://b.test/");
    EXPECT_TRUE(log.lines.contains("CommandStateChange 2 1"));
    engine.goBack();
    clock->advance(1000);
    EXPECT_EQ(engine.locationURL(), "http://a.test/");
    EXPECT_TRUE(engine.canGoForward());
    EXPECT_EQ(log.lines.filter("CommandStateChange 1").last(), "CommandStateChange 1 1");
    engine.goForward();
    clock->advance(1000);
    EXPECT_EQ(engine.locationURL(), "http://b.test/");
    // GoBack at the start of the list and GoForward at its end do nothing.
    FakeEngine fresh(&web);
    fresh.goBack();
    fresh.goForward();
    // Still uninitialized: neither call started a load on an empty history.
    EXPECT_EQ(fresh.readyState(), READYSTATE_UNINITIALIZED);
    // "No history": the page takes the place of the current entry.
    load("http://a.test/", navNoHistory);
    // The list was a, b with b current. The new entry replaces b instead of being added, which
    // gives a, a and not three entries.
    EXPECT_EQ(engine.history(), (QStringList{"http://a.test/", "http://a.test/"}));
}

TEST_F(FakeEngineTest, ExecWbCommandsAndQueryStatus)
{
    QVariant out;
    // An empty input asks for the current text size, returned through out; a number as input sets
    // it.
    EXPECT_TRUE(engine.execCommand(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, QVariant(), &out));
    EXPECT_EQ(out.toInt(), kTextSizeMedium);
    EXPECT_TRUE(engine.execCommand(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, 4, &out));
    EXPECT_EQ(engine.textSize(), 4);
    EXPECT_TRUE(engine.execCommand(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, 9, &out));
    EXPECT_EQ(engine.textSize(), 4); // clamped to the largest
    EXPECT_TRUE(
        engine.execCommand(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, 150, nullptr));
    EXPECT_EQ(engine.opticalZoom(), 150);
    EXPECT_TRUE(engine.execCommand(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT, {}, nullptr));
    // An unknown command is refused by the return value, and its status below is 0, meaning not
    // even supported.
    EXPECT_FALSE(engine.execCommand(9999, 0, {}, nullptr));
    EXPECT_EQ(engine.queryStatus(OLECMDID_COPY), OLECMDF_SUPPORTED | OLECMDF_ENABLED);
    EXPECT_EQ(engine.queryStatus(9999), 0);
    // The record holds the command number and then the option: 6 0 is print with the default
    // option, 63 2 is optical zoom without a prompt.
    EXPECT_TRUE(engine.calls().contains("ExecWB 6 0"));
    EXPECT_TRUE(engine.calls().contains("ExecWB 63 2"));
}

// A sink hears the document or window it was bound to. Since a navigation brings a new document,
// the program has to bind again after each load.
TEST_F(FakeEngineTest, SinksHearOnlyTheDocumentTheyAreBoundTo)
{
    load("http://a.test/");
    QStringList heard;
    // The handlers go by position: button down, button up, move, double click, context menu. A
    // null one is skipped. The last two return a bool, which the engine hands back to its caller.
    DocumentSink docSink(DocumentHandlers{[&] { heard << "down"; }, [&] { heard << "up"; }, nullptr,
                                          [&] {
                                              heard << "dbl";
                                              return true;
                                          },
                                          [&] {
                                              heard << "menu";
                                              return false;
                                          }});
    // Again by position: script error, resize, scroll. Returning true from the first marks the
    // error as handled.
    WindowSink winSink(WindowHandlers{[&](const QString& d, const QString&, int) {
                                          heard << ("error " + d);
                                          return true;
                                      },
                                      [&] { heard << "resize"; }, [&] { heard << "scroll"; }});
    docSink.bind(engine.document());
    winSink.bind(engine.document().parentWindow());
    engine.mouseDown();
    engine.mouseUp();
    engine.mouseMove(); // no handler: nothing
    EXPECT_TRUE(engine.doubleClick());
    EXPECT_FALSE(engine.contextMenu()); // the handler said no page menu
    EXPECT_TRUE(engine.raiseScriptError("boom", "http://a.test/", 3));
    engine.setViewportSize(QSize(640, 480));
    engine.scrollTo(0, 50);
    clock->advance(1);
    EXPECT_EQ(heard, (QStringList{"down", "up", "dbl", "menu", "error boom", "resize", "scroll"}));

    // After the next page the old bindings are silent until rebound.
    load("http://b.test/");
    heard.clear();
    engine.mouseDown();
    // With no bound sink left to handle it, a script error is reported back as unhandled.
    EXPECT_FALSE(engine.raiseScriptError("x", "", 0));
    EXPECT_TRUE(heard.isEmpty());
    docSink.bind(engine.document());
    engine.mouseDown();
    EXPECT_EQ(heard, QStringList{"down"});
    // Binding to another browser's document drops this one.
    FakeEngine other(&web);
    other.navigate("http://a.test/");
    clock->advance(1000);
    docSink.bind(other.document());
    heard.clear();
    engine.mouseDown();
    other.mouseDown();
    EXPECT_EQ(heard, QStringList{"down"});
}

TEST_F(FakeEngineTest, SinkHandlerThatThrowsDoesNotReachTheEngine)
{
    load("http://a.test/");
    // Thrown on purpose: what is thrown is no exception class, which only a fault does; the
    // trace of swallowed failures records it.
    test_support::expectSwallowedError(0, QStringLiteral("an exception of unknown type"));
    // One handler throws a standard exception and the other a plain int, so that catching
    // std::exception alone would not be enough.
    DocumentSink sink(DocumentHandlers{[] { throw std::runtime_error("x"); }, nullptr, nullptr,
                                       nullptr, []() -> bool { throw 1; }});
    sink.bind(engine.document());
    EXPECT_NO_THROW(engine.mouseDown());
    // A handler that fails counts as having no objection: the result is true, so the page's menu
    // is allowed. In the test above, false suppressed it.
    EXPECT_TRUE(engine.contextMenu());
}

// The sink is declared outside the block, so the browser dies while the sink is still bound to its
// document.
TEST_F(FakeEngineTest, SinkOutlivesItsEngine)
{
    DocumentSink sink;
    {
        FakeEngine shortLived(&web);
        shortLived.navigate("http://a.test/");
        clock->advance(1000);
        sink.bind(shortLived.document());
    }
    EXPECT_TRUE(sink.document().isNull());
    // Unbinding must also work with the browser gone, as the sink's own clean-up comes later
    // still.
    sink.unbind();
}

// Leaving a link is reported as an empty address, which clears the text; the second line therefore
// ends in a space.
TEST_F(FakeEngineTest, HoveredLinkBecomesTheStatusText)
{
    engine.hoverLink("http://b.test/");
    engine.hoverLink("");
    EXPECT_EQ(log.lines, (QStringList{"StatusTextChange http://b.test/", "StatusTextChange "}));
}

TEST_F(FakeEngineTest, LocalFilesAreReadFromDisk)
{
    test_support::TempEnv env;
    const QString path = env.path("Browsehtm.htm");
    ASSERT_TRUE(test_support::writeFile(
        path, "<html><head><title>Start &amp; go</title></head><body scroll=\"no\">"
              "<p>Welcome</p></body></html>"));
    load(path);
    // A plain path is shown as its encoded file URL. QUrl builds the expected value, since the
    // temporary directory differs from run to run.
    EXPECT_EQ(engine.locationURL(), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    // The title's "&amp;" is decoded, and the body's scroll attribute is read along with the text.
    EXPECT_EQ(engine.document().title(), "Start & go");
    EXPECT_EQ(engine.document().innerText(), "Welcome");
    EXPECT_EQ(engine.document().bodyScroll(), "no");
}

// The page exists in the web and loads in other tests, so the failure comes from the offline
// setting alone. A page without a title goes by its address, as about:blank does.
TEST_F(FakeEngineTest, OfflineServesOnlyLocalPages)
{
    engine.setOffline(true);
    load("http://a.test/");
    EXPECT_EQ(
        log.count(
            QStringLiteral("NavigateError top http://a.test/ %1").arg(INET_E_DATA_NOT_AVAILABLE)),
        1);
    load("about:blank");
    EXPECT_EQ(engine.locationURL(), "about:blank");
    EXPECT_EQ(engine.locationName(), "about:blank");
}

TEST(AddressTest, NormalizeAddress)
{
    struct Case {
        const char* in;
        bool ok;
        const char* out;
    };
    const Case cases[] = {
        {"http://a.test/x?y=1", true, "http://a.test/x?y=1"},
        {"  about:blank ", true, "about:blank"},
        {"www.example.test/page", true, "http://www.example.test/page"},
        {"localhost:8080", true, "http://localhost:8080"},
        {"/tmp/a b.htm", true, "file:///tmp/a%20b.htm"},
        {"file:///tmp/x.htm", true, "file:///tmp/x.htm"},
        {"file:///tmp/my pages/a b.htm", true, "file:///tmp/my%20pages/a%20b.htm"},
        {"FILE:///tmp/my pages/a.htm", true, "file:///tmp/my%20pages/a.htm"},
        {"file:///tmp/my%20pages/a.htm", true, "file:///tmp/my%20pages/a.htm"},
        {"http://exa mple.test/", false, ""},
        {"http://", false, ""},
        {"ht!tp://x", false, ""},
        {"not an address", false, ""},
        {"javascript:alert(1)", false, ""},
        {" JAVASCRIPT:x", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        QString out;
        EXPECT_EQ(normalizeAddress(c.in, &out), c.ok) << c.in;
        // For a refused address the output is not checked, so callers should go by the return
        // value.
        if (c.ok) {
            EXPECT_EQ(out, c.out) << c.in;
        }
    }
}

// Names match in any case, blanks around them are skipped, and digits end at the first other
// character: "300px" gives 300. A bare "status" counts as 1.
TEST(WindowFeaturesTest, Parse)
{
    const WindowFeatures f =
        parseWindowFeatures(" width=300px, HEIGHT=200,left=5,top=x,toolbar=no,status,resizable=1");
    EXPECT_EQ(f.width, 300);
    EXPECT_EQ(f.height, 200);
    EXPECT_EQ(f.left, 5);
    // -1 stands for "not stated". "top=x" has no number and ends up the same as fullscreen, which
    // is not mentioned at all.
    EXPECT_EQ(f.top, -1);
    EXPECT_EQ(f.toolbar, 0);
    EXPECT_EQ(f.statusbar, 1);
    EXPECT_EQ(f.resizable, 1);
    EXPECT_EQ(f.fullscreen, -1);
    EXPECT_TRUE(parseWindowFeatures("").isEmpty());
    // A negative width is treated as not stated rather than passed on to a window.
    EXPECT_EQ(parseWindowFeatures("width=-4,height=99999999").width, -1);
}

} // namespace
