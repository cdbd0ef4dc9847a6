// The navigation events of the tab browsers: the per-browser state of one load, the status line,
// the tab titles and the Go sound.

#include <QEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "controls/toolbar/mc_toolbar.h"
#include "main/browsing/browsing_window_vars.h"
#include "platform/vb/error.h"
#include "tests/main/browsing/browsing_window.h"
#include "tests/support/event_count.h"

using namespace browsing_test;

namespace {

struct Snapshot {
    QString event;
    bool busy, nav, down;
    QString done, navurl;
    std::int64_t deadline;
};

} // namespace

using NavigationEvents = BrowsingWindow;

TEST_F(NavigationEvents, OnePageLoadDrivesTheTabState)
{
    web.addPage(page("http://slow.test/", "Slow", 400));
    std::vector<Snapshot> seen;
    browser::WebBrowser& b = f->WebBrowser9(2);
    auto take = [&](const char* event) {
        seen.push_back({event, f->tabbusy(2), browsingVars(*f).tabnav(2), f->tabdown(2),
                        f->tabdone(2), f->tabnavurl(2), f->tabdeadline(2)});
    };
    // Connected after the window's own handlers, so they see the state those left.
    b.BeforeNavigate2.connect([&](browser::Dispatch, QString, int, QString, QByteArray, QString,
                                  bool&) { take("BeforeNavigate2"); });
    b.DownloadBegin.connect([&] { take("DownloadBegin"); });
    b.NavigateComplete2.connect([&](browser::Dispatch, QString) { take("NavigateComplete2"); });
    b.DocumentComplete.connect([&](browser::Dispatch d, QString) {
        if (d.isTopLevel())
            take("DocumentComplete");
    });

    f->tabdone(2) = "x";
    const std::int64_t start = clock->nowMs();
    b.Navigate2("http://slow.test/");
    // Navigating away from a complete page keeps the tab's caption.
    EXPECT_EQ(tag(2), "Web2");
    EXPECT_EQ(f->Label2->Caption(), "Status: Connecting to http://slow.test/");
    EXPECT_EQ(f->Label2->ToolTipText(), f->Label2->Caption());
    settle();

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].event, "BeforeNavigate2");
    EXPECT_TRUE(seen[0].busy && seen[0].nav && seen[0].down);
    EXPECT_TRUE(seen[0].done.isEmpty());
    EXPECT_EQ(seen[1].event, "DownloadBegin");
    EXPECT_TRUE(seen[1].down);
    EXPECT_EQ(seen[1].deadline, start + 5000);
    EXPECT_EQ(seen[2].event, "NavigateComplete2");
    EXPECT_FALSE(seen[2].down);
    EXPECT_TRUE(seen[2].busy);
    EXPECT_EQ(seen[2].navurl, "http://slow.test/");
    EXPECT_GT(seen[2].deadline, start + 5000); // taken again, a little later
    EXPECT_EQ(seen[3].event, "DocumentComplete");
    EXPECT_FALSE(seen[3].busy || seen[3].nav || seen[3].down);
    EXPECT_TRUE(seen[3].navurl.isEmpty());

    EXPECT_EQ(tag(2), "Slow");
    EXPECT_EQ(f->TabStrip1(0).Tabs(2).ToolTipText(), "Slow");
    EXPECT_TRUE(f->skipsound.isEmpty());
    EXPECT_FALSE(f->ProgressBar1(0).Visible());
    // A background tab never writes the address box.
    EXPECT_NE(f->Combo1->Text(), "http://slow.test/");
    EXPECT_EQ(f->websw1, 2); // the visit log took this browser
}

TEST_F(NavigationEvents, TheCurrentTabWritesTheAddressBox)
{
    f->WebBrowser1->Navigate2("http://a.test/");
    settle();
    EXPECT_EQ(f->Combo1->Text(), "http://a.test/");
    EXPECT_EQ(tag(1), "Alpha");
    EXPECT_EQ(browsingVars(*f).backlist(1)[0], "Alpha^;^http://a.test/");
}

TEST_F(NavigationEvents, TheGoSoundPlaysOnlyWhenNotSkipped)
{
    f->browsingState().GoSoundPath = env.path("go.wav");
    f->skipsound.clear();
    f->WebBrowser1->Navigate2("http://a.test/");
    EXPECT_EQ(f->skipsound, "x");
    settle();
    EXPECT_TRUE(f->skipsound.isEmpty());
    ASSERT_EQ(sounds.plays().size(), 1u);
    EXPECT_EQ(sounds.plays()[0].path, env.path("go.wav"));

    f->skipsound = "x";
    f->WebBrowser9(3).Navigate2("http://b.test/");
    settle();
    EXPECT_EQ(sounds.plays().size(), 1u);

    // Tabs 2 to 20 play it too when it is not skipped.
    f->WebBrowser9(3).Navigate2("http://a.test/");
    settle();
    EXPECT_EQ(sounds.plays().size(), 2u);
}

TEST_F(NavigationEvents, TheStartPageNamesTheBrowserNotThePage)
{
    f->WebBrowser9(3).Navigate2("http://a.test/");
    settle();
    ASSERT_EQ(tag(3), "Alpha");
    f->WebBrowser9(3).Navigate2(f->browsingState().HomePages[0]);
    settle();
    EXPECT_EQ(tag(3), "Web3");
    EXPECT_EQ(f->TabStrip1(0).Tabs(3).ToolTipText(), "Web3");
    EXPECT_EQ(f->WebTabBar().GetButtonValue(3, 6).toString(), "Web3");
}

TEST_F(NavigationEvents, ScrollBarsAndTheSavedScrollPosition)
{
    browser::FakePage longPage = page("http://long.test/", "Long");
    longPage.size = QSize(800, 5000);
    web.addPage(longPage);
    f->tabscrollbars(2) = "no";
    f->WebBrowser9(2).Navigate2("http://long.test/");
    settle();
    EXPECT_EQ(f->WebBrowser9(2).Document().bodyScroll(), "no");

    // A download of a page with a saved position scrolls it back and, the page being
    // complete, drops the mark; with both saved values 0 it only drops the mark.
    f->tabscrollbars(2) = "yes";
    f->scrollpend(2) = "x";
    f->tabscrollx(2) = 0;
    f->tabscrolly(2) = 250;
    engineOf(2)->clearCalls();
    f->TabDownloadComplete(2);
    EXPECT_TRUE(f->scrollpend(2).isEmpty());
    EXPECT_EQ(f->WebBrowser9(2).Document().bodyScroll(), "yes");
    EXPECT_TRUE(engineOf(2)->calls().contains("scrollTo 0 250"))
        << engineOf(2)->calls().join(" | ").toStdString();

    f->scrollpend(2) = "x";
    f->tabscrolly(2) = 0;
    engineOf(2)->clearCalls();
    f->TabDownloadComplete(2);
    EXPECT_TRUE(f->scrollpend(2).isEmpty());
    for (const QString& call : engineOf(2)->calls())
        EXPECT_FALSE(call.startsWith("scrollTo")) << call.toStdString();
}

// Tab 1 of a popup window keeps its saved position in rpress/tpress: a reload brings the page
// back there, and the request is dropped once the page is complete.
TEST_F(NavigationEvents, APopupsPageComesBackToItsSavedPosition)
{
    browser::FakePage longPage = page("http://long.test/", "Long");
    longPage.size = QSize(800, 5000);
    web.addPage(longPage);
    f->WebBrowser1->Navigate2("http://long.test/");
    settle();
    f->offsw = "x";
    f->scrollsw = "x";
    f->rpress = 0;
    f->tpress = 300;
    engineOf(1)->clearCalls();
    f->TabDownloadComplete(1);
    EXPECT_TRUE(f->scrollsw.isEmpty());
    EXPECT_TRUE(engineOf(1)->calls().contains("scrollTo 0 300"))
        << engineOf(1)->calls().join(" | ").toStdString();
    f->offsw.clear();
    f->tpress = 0;
}

// A popup that AutoRefresh reloaded (or AutoBrowse stepped) gives the activation back to the
// window the user was in, and the loop goes on giving it back while its interval runs.
TEST_F(NavigationEvents, AnAutomaticallyReloadedPopupGivesTheActivationBack)
{
    f->WebBrowser1->Navigate2("http://a.test/");
    settle();
    f->offsw = "x";
    struct Case {
        const char* what;
        bool autoRefresh, autoBrowse;
        int loopInterval;
        bool download; // DownloadComplete, else DocumentComplete
        const char* actsw;
        bool ahwndKept;
    };
    const Case cases[] = {
        {"AutoRefresh, download", true, false, 75, true, "x", true},
        {"AutoRefresh, loop stopped", true, false, 0, true, "", false},
        {"AutoBrowse, document", false, true, 75, false, "x", true},
        {"neither mode", false, false, 75, true, "", true},
    };
    const win::HWND other = f->hWnd() + 1;
    for (const Case& c : cases) {
        f->mnuautoref->setChecked(c.autoRefresh);
        f->mnuauto->setChecked(c.autoBrowse);
        f->Timer4->setInterval(c.loopInterval);
        f->ahwnd = other;
        f->actsw.clear();
        if (c.download)
            f->TabDownloadComplete(1);
        else
            f->TabDocumentComplete(1, f->WebBrowser1->Object(), "http://a.test/");
        EXPECT_EQ(f->actsw, c.actsw) << c.what;
        EXPECT_EQ(f->ahwnd, c.ahwndKept ? other : 0) << c.what;
    }
    f->mnuautoref->setChecked(false);
    f->mnuauto->setChecked(false);
    f->offsw.clear();
    f->ahwnd = 0;
    f->actsw.clear();
}

// The completed download's width nudge marks the browser for its page's next resize and steps
// its Width out and back, but the page view keeps its size all along: resized, it would draw
// itself twice before every DocumentComplete.
TEST_F(NavigationEvents, TheDownloadsWidthNudgeLeavesThePageViewAtItsSize)
{
    f->Show();
    f->WebBrowser1->Navigate2("http://a.test/");
    f->WebBrowser9(2).Navigate2("http://b.test/");
    settle();
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        browser::WebBrowser* b = f->TabBrowser(n);
        ASSERT_TRUE(b && b->widget());
        const double width = b->Width();
        const QRect geometry = b->widget()->geometry();
        int resizes = 0;
        {
            const test_support::EventCount count(b->widget(), QEvent::Resize);
            f->tabnudge(n).clear();
            f->byp.clear();
            f->TabDownloadComplete(n);
            resizes = count.count();
        }
        EXPECT_EQ(resizes, 0);
        EXPECT_EQ(b->widget()->geometry(), geometry);
        EXPECT_EQ(b->Width(), width);
        EXPECT_EQ(f->tabnudge(n), QString::number(n));
    }
}

namespace {

// The failures the program swallows while the object lives, taken over from the test main's
// listener.
class SwallowedLog {
public:
    SwallowedLog()
    {
        list().clear();
        previous_ = vb::setSwallowedFailureListener(&SwallowedLog::take);
    }
    ~SwallowedLog() { vb::setSwallowedFailureListener(previous_); }
    static std::vector<vb::SwallowedFailure>& list()
    {
        static std::vector<vb::SwallowedFailure> failures;
        return failures;
    }
    // The lines of those that looked a web tab up by a key the strip does not hold: the tab
    // title, the navigation's start and the load watchdog.
    static std::string tabNotFound()
    {
        std::string lines;
        for (const vb::SwallowedFailure& f : list()) {
            const QString routine = QString::fromUtf8(f.where.function_name());
            if (f.number == 35601 && (routine.contains(QLatin1String("TabTitleStep")) ||
                                      routine.contains(QLatin1String("TabBeforeNavigate2")) ||
                                      routine.contains(QLatin1String("CheckStalledTabLoads"))))
                lines += vb::describeSwallowed(f).toStdString() + '\n';
        }
        return lines;
    }

private:
    static void take(const vb::SwallowedFailure& f) { list().push_back(f); }
    vb::SwallowedFailureListener previous_ = nullptr;
};

} // namespace

// The window's load sends every tab browser to the start page before the profile's tabs are
// made, and the browsers beyond the tab count stay parked without a tab. Their page events look
// no tab up (none is there to label); the tabs that do show still follow their pages.
TEST_F(NavigationEvents, ParkedBrowsersWithoutATabLookNoTabUp)
{
    // The window of this test again, loaded while the log listens.
    session.reset();
    clock->advance(10);
    SwallowedLog log;
    session = std::make_unique<tavrin::TavrinSession>();
    session->otherInstanceRunning = [] { return false; };
    f = &session->mainWindow();
    forms::Load(*f);
    settle();
    ASSERT_LT(f->numtabs, 20);
    browser::WebBrowser* parked = f->TabBrowser(f->numtabs + 1);
    ASSERT_NE(parked, nullptr);
    parked->Navigate2("http://a.test/");
    f->TabBrowser(2)->Navigate2("http://b.test/");
    settle();
    EXPECT_EQ(f->TabStrip1(0).Tabs(QStringLiteral("web2")).Tag(), "Bravo");
    EXPECT_EQ(SwallowedLog::tabNotFound(), "");
}
