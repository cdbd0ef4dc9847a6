// The page event sinks: context menu gate, clicks and double clicks in tiled pages, script
// errors, the width nudge, scroll capture and focus following the mouse.

#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "platform/win/window_calls.h"
#include "tests/main/browsing/browsing_window.h"
#include "tests/support/event_count.h"

using namespace browsing_test;

class PageEvents : public BrowsingWindow {
protected:
    void SetUp() override
    {
        BrowsingWindow::SetUp();
        browser::FakePage longPage = page("http://long.test/", "Long");
        longPage.size = QSize(800, 50000);
        web.addPage(longPage);
        f->WebBrowser9(2).Navigate2("http://a.test/");
        f->WebBrowser9(3).Navigate2("http://b.test/");
        settle();
    }
};

TEST_F(PageEvents, OnlyAMouseClickInATabPageOpensThePageMenu)
{
    browser::FakeEngine* e = engineOf(2);
    EXPECT_FALSE(e->contextMenu()); // the menu key alone
    e->mouseDown();
    EXPECT_EQ(f->lbyp, "rc");
    EXPECT_TRUE(e->contextMenu());
    EXPECT_EQ(f->lbyp, "zz");
    e->mouseDown();
    EXPECT_TRUE(e->contextMenu()); // a second right click gets its menu too

    // The second browser has no mouse-down of its own: one menu after a click in a tab page.
    f->WebBrowser2->Navigate2("http://a.test/");
    settle();
    auto* second = static_cast<browser::FakeEngine*>(f->WebBrowser2->engine());
    e->mouseDown();
    EXPECT_TRUE(second->contextMenu());
    EXPECT_FALSE(second->contextMenu());
}

TEST_F(PageEvents, DoubleClicksAreThePagesOwnUnlessTheyEndTiling)
{
    EXPECT_TRUE(engineOf(2)->doubleClick());
    f->verthorz = "v";
    EXPECT_FALSE(engineOf(2)->doubleClick());
    EXPECT_TRUE(f->verthorz.isEmpty());
    EXPECT_TRUE(engineOf(2)->doubleClick());
}

TEST_F(PageEvents, AClickIntoAnotherTiledPageSwitchesLater)
{
    f->verthorz = "v";
    engineOf(1)->mouseDown(); // the current tab
    EXPECT_EQ(f->wsw1, 0);
    engineOf(3)->mouseDown();
    EXPECT_EQ(f->wsw1, 3);
    EXPECT_EQ(f->websw, 1); // not during the click
    f->vertbyp = "x";
    f->wsw1 = 0;
    engineOf(3)->mouseDown();
    EXPECT_EQ(f->wsw1, 0);
}

TEST_F(PageEvents, ScriptErrorsAreHandledAndNoted)
{
    EXPECT_TRUE(engineOf(3)->raiseScriptError("boom", "http://b.test/", 1));
    EXPECT_EQ(f->scer, "x");
    f->scer.clear();
    // The hidden popup sink never keeps a page: what reaches it is stopped, so no page of its
    // own can report script errors.
    f->WebBrowser8->Navigate2("http://a.test/");
    settle();
    EXPECT_NE(f->WebBrowser8->LocationURL(), "http://a.test/");
    EXPECT_TRUE(f->scer.isEmpty());
}

TEST_F(PageEvents, AResizeNudgesOnlyABrowserWhoseMarkIsItsOwnNumber)
{
    const double w = f->WebBrowser9(3).Width();
    f->tabnudge(3) = "4";
    engineOf(3)->setViewportSize(QSize(700, 500));
    EXPECT_EQ(f->tabnudge(3), "4"); // not this browser's mark: nothing
    f->tabnudge(3) = "3";
    engineOf(3)->setViewportSize(QSize(701, 500));
    EXPECT_TRUE(f->tabnudge(3).isEmpty());
    EXPECT_EQ(f->WebBrowser9(3).Width(), w); // +10, then -10

    // Tab 1 is nudged only while its page is not yet complete.
    f->tabnudge(1) = "1";
    engineOf(1)->setViewportSize(QSize(700, 500));
    EXPECT_TRUE(f->tabnudge(1).isEmpty());
    EXPECT_EQ(browsingVars(*f).tab1ResizeCount, 1);
}

// A page resize while the browser is marked steps its Width out and back, but the page view
// keeps its size: resized, the view would draw itself twice and its page would report two more
// resizes of its own. Tab 1 is nudged only while its page is loading.
TEST_F(PageEvents, TheResizeNudgeLeavesThePageViewAtItsSize)
{
    web.addPage(page("http://slow.test/", "Slow", 400));
    f->Show();
    f->WebBrowser1->Navigate2("http://slow.test/");
    settle(150);
    for (int n : {3, 1}) {
        SCOPED_TRACE(n);
        browser::WebBrowser* b = f->TabBrowser(n);
        ASSERT_TRUE(b && b->widget());
        if (n == 1) {
            ASSERT_NE(b->ReadyState(), browser::READYSTATE_COMPLETE);
        }
        const double width = b->Width();
        const QRect geometry = b->widget()->geometry();
        int viewResizes = 0;
        {
            const test_support::EventCount count(b->widget(), QEvent::Resize);
            f->tabnudge(n) = QString::number(n);
            browsingVars(*f).tab1ResizeCount = 0;
            engineOf(n)->setViewportSize(QSize(700 + n, 500));
            viewResizes = count.count();
        }
        EXPECT_EQ(viewResizes, 0);
        EXPECT_EQ(b->widget()->geometry(), geometry);
        EXPECT_EQ(b->Width(), width);
        EXPECT_TRUE(f->tabnudge(n).isEmpty());
    }
}

TEST_F(PageEvents, ScrollPositionsAreRecordedPerBrowser)
{
    f->WebBrowser9(2).Navigate2("http://long.test/");
    settle();
    engineOf(2)->userScroll(0, 450);
    settle(10);
    EXPECT_EQ(f->tabscrolly(2), 450);
    // A restore pending or a busy browser records nothing.
    f->scrollpend(2) = "x";
    engineOf(2)->userScroll(0, 600);
    settle(10);
    EXPECT_EQ(f->tabscrolly(2), 450);
    f->scrollpend(2).clear();
    // Above 32767 pixels the saved value stays.
    engineOf(2)->userScroll(0, 40000);
    settle(10);
    EXPECT_EQ(f->tabscrolly(2), 450);

    // Tab 1 in a popup window goes to rpress/tpress.
    f->WebBrowser1->Navigate2("http://long.test/");
    settle();
    f->offsw = "x";
    engineOf(1)->userScroll(0, 300);
    settle(10);
    EXPECT_EQ(f->tpress, 300);
    EXPECT_EQ(f->tabscrolly(1), 0);
    f->offsw.clear();
}

TEST_F(PageEvents, AutoBrowseEndOfPageOnTheSixthUnmovedCheck)
{
    f->WebBrowser1->Navigate2("http://long.test/");
    settle();
    f->mnuauto->setChecked(true);
    engineOf(1)->userScroll(0, 100);
    settle(10); // by hand during AutoBrowse: nothing recorded
    EXPECT_EQ(f->tabscrolly(1), 0);
    f->scrollycheck = "x";
    f->wscrollcheck = "x";
    f->objWind1_onscroll(); // moved: 0 -> 100
    EXPECT_EQ(f->scrolly, 100);
    for (int i = 1; i <= 5; ++i) {
        f->objWind1_onscroll();
        EXPECT_EQ(f->wscrollcheck, "x") << i;
    }
    f->objWind1_onscroll();
    EXPECT_TRUE(f->wscrollcheck.isEmpty());
    f->mnuauto->setChecked(false);
    f->scrollycheck.clear();
}

TEST_F(PageEvents, TheMouseMovesTheFocusIntoThePageOncePerTick)
{
    f->Show();
    win::SetActiveWindow(f->hWnd());
    if (!f->IsActiveWindow())
        GTEST_SKIP() << "the offscreen platform gave the window no activation";
    clickTab(2);
    engineOf(2)->loseFocus();
    engineOf(2)->clearCalls();
    f->setf.clear();
    engineOf(2)->mouseMove();
    EXPECT_EQ(f->setf, "x");
    EXPECT_TRUE(engineOf(2)->calls().contains("focus"))
        << engineOf(2)->calls().join(" | ").toStdString();

    // Once per tick of Timer1.
    engineOf(2)->loseFocus();
    engineOf(2)->clearCalls();
    engineOf(2)->mouseMove();
    EXPECT_FALSE(engineOf(2)->calls().contains("focus"));

    // Typing in the address box keeps the focus there.
    settle(100);
    ASSERT_TRUE(f->setf.isEmpty());
    engineOf(2)->clearCalls();
    f->cbosw = "x";
    engineOf(2)->mouseMove();
    EXPECT_TRUE(f->setf.isEmpty());
    EXPECT_FALSE(engineOf(2)->calls().contains("focus"));
    f->cbosw.clear();
}

TEST_F(PageEvents, OfficeDocumentsAreToldByTheirExtension)
{
    using tavrin::browsing::IsOfficeDocumentAddress;
    struct Case {
        const char* address;
        bool office;
    };
    const Case cases[] = {
        {"file:///home/u/report.DOC", true},    {"http://x.test/a/b.xls", true},
        {"http://x.test/slides.pptx", true},    {"http://x.test/.documents/index.htm", false},
        {"http://x.test/page?f=a.doc", false},  {"http://x.test/my.docs/", false},
        {"/home/u/sheet.xlsx", true},           {"", false},
        {"http://x.test/Deck.PpT", true},       {"http://x.test/a/b%2Exls", true},
        {"file:///home/u/%64oc/r.%44oc", true}, {"http://x.test/x%20ls", false},
        {"http://x.test/index.htm", false},     {"about:blank", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOfficeDocumentAddress(c.address), c.office) << c.address;

    // Only the browser concerned counts: another tab's document does not stop the focus.
    browser::FakePage doc = page("http://x.test/a/b.xls", "Sheet");
    web.addPage(doc);
    f->WebBrowser9(3).Navigate2("http://x.test/a/b.xls");
    settle();
    f->CheckOfficeDocShown(2);
    EXPECT_TRUE(f->setfocsw.isEmpty());
    f->CheckOfficeDocShown(3);
    EXPECT_EQ(f->setfocsw, "x");
}
