// The status line, progress bars, load watchdog and busy animation of the web tabs.

#include "controls/toolbar/mc_toolbar.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/toolbars/button_modes.h"
#include "tests/main/browsing/browsing_window.h"

using namespace browsing_test;

using TabStatus = BrowsingWindow;

TEST_F(TabStatus, OnePageLoadDrivesTheStatusLineAndEndsOnTheLocation)
{
    web.addPage(page("http://slow.test/", "Slow", 400));
    QStringList seen;
    auto take = [&] {
        const QString c = f->Label2->Caption();
        EXPECT_EQ(f->Label2->ToolTipText(), c);
        if (seen.isEmpty() || seen.last() != c)
            seen << c;
    };
    browser::WebBrowser& b = f->WebBrowser9(2);
    // Connected after the window's own handlers: they see what those left.
    b.BeforeNavigate2.connect(
        [&](browser::Dispatch, QString, int, QString, QByteArray, QString, bool&) { take(); });
    b.StatusTextChange.connect([&](QString) { take(); });
    b.TitleChange.connect([&](QString) { take(); });

    b.Navigate2("http://slow.test/");
    settle();
    EXPECT_EQ(seen, (QStringList{"Status: Connecting to http://slow.test/",
                                 "Status: Downloading from site: http://slow.test/", "Status: Slow",
                                 "Location: Slow  --  http://slow.test/"}));
    // The finished page no longer says it is connecting.
    EXPECT_EQ(f->Label2->Caption(), "Location: Slow  --  http://slow.test/");

    // A title that changes after the load shows as a link; an empty one gives the location.
    b.TitleChange.raise("Renamed");
    EXPECT_EQ(f->Label2->Caption(), "Link: Renamed");
    b.TitleChange.raise("");
    EXPECT_EQ(f->Label2->Caption(), "Location: Slow  --  http://slow.test/");
    // A background tab's status text takes the line although tab 1 is shown.
    ASSERT_EQ(f->websw, 1);
    b.StatusTextChange.raise("Hovering");
    EXPECT_EQ(f->Label2->Caption(), "Status: Hovering");
}

TEST_F(TabStatus, TheSecondBrowsersSlidingAreaOwnsTheStatusLine)
{
    f->WebBrowser9(3).Navigate2("http://a.test/");
    settle();
    f->favsw1 = "x";
    f->srchsw = "b";
    f->SetStatusLine("mine");
    f->WebBrowser9(3).StatusTextChange.raise("Tab text");
    f->WebBrowser9(3).TitleChange.raise("Tab title");
    f->WebBrowser1->StatusTextChange.raise("Done");
    EXPECT_EQ(f->Label2->Caption(), "mine");
    EXPECT_EQ(tag(3), "Alpha"); // the tab's title stays too
    f->WebBrowser2->StatusTextChange.raise("Second");
    EXPECT_EQ(f->Label2->Caption(), "Status: Second");
}

TEST_F(TabStatus, ABackgroundTabsProgressIsKeptAndShownWhenItBecomesCurrent)
{
    web.addPage(page("http://slow.test/", "Slow", 4000));
    f->ProgressBar1(0).setValue(0);
    f->WebBrowser9(3).Navigate2("http://slow.test/");
    settle(2500); // committed, not finished
    ASSERT_GT(browsingVars(*f).tabprog(3), 0);
    EXPECT_EQ(browsingVars(*f).tabpmax(3), 10000);
    EXPECT_EQ(f->ProgressBar1(0).Value(), 0);
    clickTab(3);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(f->ProgressBar1(i).Max(), 10000) << i;
        EXPECT_EQ(f->ProgressBar1(i).Value(), browsingVars(*f).tabprog(3)) << i;
    }
    // The end of the load (progress -1) is refused by the bars; the idle tick resets them.
    settle(3000);
    EXPECT_EQ(browsingVars(*f).tabprog(3), -1);
    EXPECT_EQ(f->ProgressBar1(0).Value(), 0);
}

TEST_F(TabStatus, AStalledLoadIsMarkedDoneAfterItsDeadlineWithItsTitleBack)
{
    web.addPage(page("http://slow.test/", "Slow", 8000));
    browser::FakePage dead = page("http://dead.test/", "Dead");
    dead.stalls = true;
    web.addPage(dead);
    browser::WebBrowser& b = f->WebBrowser9(2);
    b.Navigate2("http://slow.test/");
    settle(4100); // the first page's document is there, still loading
    ASSERT_EQ(b.ReadyState(), 3);
    b.Navigate2("http://dead.test/");
    EXPECT_EQ(tag(2), "Loading.....");
    settle(50);
    ASSERT_FALSE(b.Busy());
    ASSERT_EQ(b.ReadyState(), 1);
    const std::int64_t deadline = f->tabdeadline(2);

    // Nothing before the deadline.
    clock->advance(deadline - clock->nowMs() - 50);
    EXPECT_TRUE(f->tabdone(2).isEmpty());
    EXPECT_EQ(tag(2), "Loading.....");
    settle(300);
    EXPECT_EQ(f->tabdone(2), "x");
    EXPECT_EQ(tag(2), "Slow");
    EXPECT_EQ(f->TabStrip1(0).Tabs(2).ToolTipText(), "Slow");
    EXPECT_EQ(f->WebTabBar().GetButtonValue(2, 6).toString(), "Slow");
    EXPECT_EQ(caption(2), "Slow");

    // Only once: a title written later stays.
    f->TabStrip1(0).Tabs(2).setTag("Loading.....");
    settle(1000);
    EXPECT_EQ(tag(2), "Loading.....");
}

TEST_F(TabStatus, TheWatchdogLooksOnlyAtTabsInTheCount)
{
    browser::FakePage dead = page("http://dead.test/", "Dead");
    dead.stalls = true;
    web.addPage(dead);
    f->numtabs = 3;
    f->RebuildWebTabs();
    f->WebBrowser9(5).Navigate2("http://dead.test/");
    settle(10000);
    EXPECT_TRUE(f->tabdone(5).isEmpty());
}

TEST_F(TabStatus, TheBusyAnimationRunsFramesZeroToSixAndStartsEachBusyPeriodAtZero)
{
    web.addPage(page("http://slow.test/", "Slow", 1400));
    ASSERT_EQ(f->AnimationFrameCount, 7);
    // The Kids modes show the frames in the busy picture Image1.
    tavrin::SetSquareButtonMode(*f);
    std::vector<int> frames;
    std::vector<bool> busy;
    f->Timer1->Tick.connect([&] {
        busy.push_back(f->tabbusy(f->websw));
        frames.push_back(browsingVars(*f).BusyFrame);
    });
    f->WebBrowser1->Navigate2("http://slow.test/");
    settle(1000);
    // Ten busy ticks: frames 0..6 shown (BusyFrame 1..6, then back to 0), then 0, 1, 2.
    ASSERT_GE(frames.size(), 10u);
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 10),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1, 2, 3}));
    EXPECT_TRUE(busy[0]);
    EXPECT_TRUE(f->Image1->Visible());
    EXPECT_EQ(f->Image1->Picture(), f->ipic2(2).Picture());
    settle(1000);
    EXPECT_EQ(browsingVars(*f).BusyFrame, 0);
    EXPECT_FALSE(f->tabbusy(1));
    EXPECT_FALSE(f->Image1->Visible());
    EXPECT_TRUE(f->timer6go.isEmpty());

    frames.clear();
    f->WebBrowser1->Navigate2("http://slow.test/");
    settle(150);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), 1); // frame 0 again
    EXPECT_EQ(f->timer6go, "x");
}

TEST_F(TabStatus, AStoppedLoadCountsAsIdleAndTheAddressBoxGetsTheRealAddress)
{
    web.addPage(page("http://slow.test/", "Slow", 4000));
    f->Combo1->setText("slow.test");
    f->addr = "slow.test";
    f->WebBrowser1->Navigate2("http://slow.test/");
    settle(2000);
    EXPECT_TRUE(f->tabbusy(1));
    f->StopCurrentTab();
    EXPECT_EQ(f->tabdone(1), "x");
    settle(200);
    EXPECT_FALSE(f->tabbusy(1));
    EXPECT_EQ(f->Combo1->Text(), f->WebBrowser1->LocationURL());
    EXPECT_FALSE(f->ProgressBar1(0).Visible());
}

TEST_F(TabStatus, TypingOverTheAddressBoxDuringALoadIsKept)
{
    web.addPage(page("http://slow.test/", "Slow", 4000));
    f->addr = "slow.test";
    f->Combo1->setText("slow.test");
    f->WebBrowser1->Navigate2("http://slow.test/");
    settle(500);
    f->Combo1->setText("something typed");
    f->StopCurrentTab(); // the load ends without a completed page
    settle(300);
    EXPECT_FALSE(f->tabbusy(1));
    EXPECT_EQ(f->Combo1->Text(), "something typed");
}

TEST_F(TabStatus, ABackgroundLoadBlinksOnlyTheLocationIndicatorOneTickInThree)
{
    web.addPage(page("http://slow.test/", "Slow", 3000));
    f->Label2->setVisible(true);
    f->WebBrowser9(4).Navigate2("http://slow.test/");
    settle(100);
    std::vector<bool> shown;
    f->Timer1->Tick.connect([&] {
        shown.push_back(f->Image19->Visible());
        EXPECT_TRUE(f->Image3->Visible());
    });
    settle(900);
    ASSERT_GE(shown.size(), 9u);
    int visible = 0;
    for (std::size_t i = 0; i < 9; ++i)
        visible += shown[i] ? 1 : 0;
    EXPECT_EQ(visible, 3);
}

// An animated busy picture is shown by the hidden picture browser inside the busy-picture box;
// the large picture page gets the taller view.
TEST_F(TabStatus, TheAnimatedBusyPictureHasTheTallerViewForTheLargePicture)
{
    f->gifname = "busy.gif";
    session->core.StartupState.clear();
    f->mnularge->setChecked(false);
    f->mnularge1->setChecked(false);
    for (bool large : {false, true, false}) {
        f->mnulnav(0).setChecked(large);
        f->Timer1_Timer();
        browser::WebBrowser& pic = f->WebBrowser9(0);
        EXPECT_TRUE(pic.Visible());
        EXPECT_EQ(pic.Width(), 1200);
        EXPECT_EQ(pic.Height(), large ? 800 : 385) << large;
    }
    f->gifname.clear();
}
