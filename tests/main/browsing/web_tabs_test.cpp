// The web tab model, the tab strip rebuild and tab switching on a loaded main window.

#include "controls/button/uc_button.h"
#include "controls/toolbar/mc_toolbar.h"

#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/start_page.h"
#include "main/layout/main_window_layout.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/constants.h"
#include "platform/forms/screen.h"
#include "tests/main/browsing/browsing_window.h"
#include <QEvent>
#include <memory>

using namespace browsing_test;

namespace {

// These tests drive the web tabs of a loaded window through the same calls the program makes and
// read back the state they leave. A tab has a position in the strip and a browser behind it, and
// tabmap leads from the position to the browser number, so the two drift apart once tabs are
// inserted or removed. The tests set numtabs, or request fields such as shft and opensw, before
// calling RebuildWebTabs or AddRemoveWebTab, then compare the map, the strip, the button bar and
// the browsers' places. The later tests let time pass with settle to see which parked pages rest
// and how they come back.
std::vector<int> mapOf(tavrin::frmBrowse& f)
{
    std::vector<int> m;
    // Positions count from 1, so slot 0 of tabmap is not read and entry 0 of the result is the tab
    // at position 1.
    for (int p = 1; p <= f.numtabs; ++p)
        m.push_back(f.tabmap[std::size_t(p)]);
    return m;
}

double offScreen()
{
    // A parked browser's Left is compared with this exact value, so it has to match the distance
    // the program uses: on a screen 1920 wide it is 6920.
    return forms::Screen().Width() + 5000;
}

} // namespace

using WebTabs = BrowsingWindow;

TEST_F(WebTabs, LoadShowsSixTabsWithTheIdentityMapAndHidesTheOthersOffScreen)
{
    EXPECT_EQ(f->numtabs, 6);
    EXPECT_EQ(tabCount(), 6);
    EXPECT_EQ(mapOf(*f), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(f->WebTabBar().Button_Count(), 6);
    EXPECT_EQ(key(1), "web1");
    EXPECT_EQ(key(4), "web4");
    EXPECT_EQ(f->websw, 1);
    EXPECT_LT(f->WebBrowser1->Left(), forms::Screen().Width());
    // The loop runs to 20, the largest number of tabs, and not to 6: browsers that have no tab yet
    // must be parked as well.
    for (int n = 2; n <= 20; ++n)
        EXPECT_EQ(f->WebBrowser9(n).Left(), offScreen()) << n;
    // Every tab shows the start page: its Tag and tooltip name the browser.
    for (int p = 2; p <= 6; ++p) {
        EXPECT_EQ(tag(p), "Web" + QString::number(p));
        EXPECT_EQ(f->TabStrip1(0).Tabs(p).ToolTipText(), "Web" + QString::number(p));
    }
}

TEST_F(WebTabs, ClickingATabMovesItsBrowserIntoPlaceAndParksTheOther)
{
    // Read before the click, because the switch moves browser 1 away. Browser 3 must then stand at
    // this very place.
    const double left = f->WebBrowser1->Left();
    clickTab(3);
    EXPECT_EQ(f->websw, 3);
    EXPECT_EQ(f->WebBrowser9(3).Left(), left);
    EXPECT_EQ(f->WebBrowser1->Left(), offScreen());
    EXPECT_EQ(f->WebBrowser9(2).Left(), offScreen());
    EXPECT_EQ(browsingVars(*f).TabNumberPicture, "threen");
    // The picture a6 marks the current tab and a24 one that is not: after the click tab 3 has a6
    // and tab 1 has gone to a24.
    EXPECT_EQ(f->TabPicture(3), "a6");
    EXPECT_EQ(f->TabPicture(1), "a24");
    // Index 5 reads whether the button is pressed, while index 1, used further down, reads its
    // caption.
    EXPECT_TRUE(f->WebTabBar().GetButtonValue(3, 5).toBool());
    EXPECT_FALSE(f->WebTabBar().GetButtonValue(1, 5).toBool());
    EXPECT_EQ(f->Label2->Caption(), f->Label2->ToolTipText());
    EXPECT_TRUE(f->Label2->Caption().startsWith("Location: "));
    EXPECT_TRUE(f->Label2->Caption().contains("  --  file:"));
    EXPECT_EQ(f->ProgressBar1(0).ToolTipText(),
              "Currently Viewing WEB 3 - Click To Alternate Between Web Browsers");

    // Clicking the current tab again keeps its browser on screen.
    f->SwitchWebTab(3, 3);
    EXPECT_EQ(f->WebBrowser9(3).Left(), left);
}

namespace {

// Counts the times a widget is hidden.
class HideCounter : public QObject {
public:
    // The filter does not own the widget or belong to it. Qt drops the filter when the counter is
    // destroyed, so the counter has to live until the counts are read.
    explicit HideCounter(QWidget* w) { w->installEventFilter(this); }
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The comparison adds 1 or 0. Returning false lets the event go on to the widget, so
        // watching does not change what it does.
        hides += e->type() == QEvent::HideToParent; // hidden by code, shown window or not
        return false;
    }
};

} // namespace

TEST_F(WebTabs, ASwitchLeavesTheMeterAndTheBadgesShownAllAlong)
{
    f->mnus1->setChecked(true); // the stop-popup badge
    // The arrangement makes the badge visible for the option just checked. Without it the badge
    // could still be hidden below and would be passed over.
    tavrin::ArrangeStatusIndicators(*f);
    std::vector<std::unique_ptr<HideCounter>> watched;
    std::vector<forms::Control*> shown;
    for (forms::Control* c : {static_cast<forms::Control*>(&f->Check1(9)),
                              static_cast<forms::Control*>(f->ucButton1.find(115))}) {
        ASSERT_TRUE(c && c->widget());
        // A control that is hidden from the start is left out, since the check at the end expects
        // the watched ones to be visible.
        if (!c->Visible())
            continue;
        // Both lists grow together, so index i means the same control in each of them.
        shown.push_back(c);
        watched.push_back(std::make_unique<HideCounter>(c->widget()));
    }
    // With nothing to watch the loop at the end would pass without having checked anything.
    ASSERT_FALSE(shown.empty());
    clickTab(3);
    clickTab(1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(shown[i]->Visible()) << i;
        // Being visible at the end is not enough: a control hidden and shown again during a switch
        // would flicker, and the count alone reveals that.
        EXPECT_EQ(watched[i]->hides, 0) << i;
    }
    // A badge whose function goes off is hidden by the next arrangement.
    f->mnus1->setChecked(false);
    tavrin::ArrangeStatusIndicators(*f);
    EXPECT_FALSE(f->ucButton1.find(115)->Visible());
}

// The map goes from 1 2 3 4 5 6 to 1 2 4 5 6, then 1 2 5 6, then 1 2 5. The lowest number not in
// use is then 3, so the added tab gets browser 3 at position 4.
TEST_F(WebTabs, TheLowestFreeBrowserNumberIsTaken)
{
    // Tabs showing browsers 1, 2 and 5.
    clickTab(3);
    // With shft set to x and an argument of 0 the call removes the current tab. The field keeps
    // its value, so the second removal needs no new setting.
    f->shft = "x";
    f->AddRemoveWebTab(0);
    clickTab(3); // now browser 4
    f->AddRemoveWebTab(0);
    // The value xx takes the last tab whichever one is current.
    f->shft = "xx";
    f->AddRemoveWebTab(0); // the last tab (browser 6), bulk
    f->shft.clear();
    ASSERT_EQ(mapOf(*f), (std::vector<int>{1, 2, 5}));
    ASSERT_EQ(tabCount(), 3);

    // With shft empty an argument of 1 adds a tab at the end, whereas a higher number, as in later
    // tests, names the browser whose tab is to go.
    f->AddRemoveWebTab(1);
    EXPECT_EQ(mapOf(*f), (std::vector<int>{1, 2, 5, 3}));
    EXPECT_EQ(key(4), "web3");
    // The key follows the browser number and the caption follows the position, hence web3 and Web4
    // on the same tab.
    EXPECT_EQ(caption(4), "Web4");
    EXPECT_EQ(f->numtabs1, 3);
    EXPECT_EQ(f->websw, 3);
    EXPECT_EQ(selected(), 4);
    EXPECT_EQ(f->WebTabBar().Button_Count(), 4);
    EXPECT_EQ(f->browsingState().TabButtonsChanged, "x");
    EXPECT_TRUE(f->vertbyp.isEmpty());
}

// With mnus2(7) checked the new tab goes in after the current one. Numbers 1 to 6 are taken, so it
// gets browser 7 at position 2 and the others move up by one.
TEST_F(WebTabs, InsertingNextToTheCurrentTabShiftsTheFreshTabs)
{
    f->mnus2(7).setChecked(true);
    ASSERT_EQ(selected(), 1);
    f->AddRemoveWebTab(0);
    EXPECT_EQ(mapOf(*f), (std::vector<int>{1, 7, 2, 3, 4, 5, 6}));
    EXPECT_EQ(key(2), "web7");
    QStringList captions;
    for (int p = 2; p <= 4; ++p)
        captions << caption(p);
    // Tabs on the start page are captioned by position, so browser 2, now at position 3, changes
    // from Web2 to Web3.
    EXPECT_EQ(captions, (QStringList{"Web2", "Web3", "Web4"}));
    EXPECT_EQ(f->WebTabBar().GetButtonValue(3, 1).toString(), "Web3");
    EXPECT_EQ(f->websw, 7);
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(f->tabmap[1], 1); // browser 1 never leaves position 1
    EXPECT_TRUE(f->locksw.isEmpty());
}

// A switch shows the new tab's caption at once, the page's title before the program's name, as
// the window's loop keeps it; not the profile's title alone until the loop's next turn (the
// window's title set twice on every switch).
TEST_F(WebTabs, ASwitchShowsTheNewTabsCaptionAtOnce)
{
    web.addPage(browser::FakePage{QStringLiteral("http://titled.test/"),
                                  QStringLiteral("A titled page"), QStringLiteral("text")});
    // Tab 3 loads in the background and settles before recording starts, so title changes caused
    // by the load are not counted.
    f->TabBrowser(3)->Navigate2("http://titled.test/");
    settle();
    QStringList titles;
    QObject::connect(f->hostWidget()->window(), &QWidget::windowTitleChanged,
                     [&](const QString& t) { titles << t; });
    clickTab(3);
    // There is no settle after the click: the caption has to be right when the switch returns.
    EXPECT_EQ(f->Caption(), QStringLiteral("A titled page - Tavrin"));
    // The list must hold exactly one entry. A title set in two steps would leave a second one here
    // even though the final caption is right.
    EXPECT_EQ(titles, QStringList{QStringLiteral("A titled page - Tavrin")});
}

TEST_F(WebTabs, ARemovedTabsBrowserComesBackWithoutItsHistory)
{
    clickTab(2);
    f->WebBrowser9(2).Navigate2("http://a.test/");
    settle();
    f->WebBrowser9(2).Navigate2("http://b.test/");
    settle();
    // The engine's history and the program's own back list are separate records. Both must hold
    // something first, or finding them empty later would prove nothing.
    ASSERT_TRUE(engineOf(2)->canGoBack());
    ASSERT_FALSE(browsingVars(*f).backlist(2)[0].isEmpty());
    // These fields are kept by browser number, not by position. Each gets a value unlike its
    // cleared one, so that a field the removal forgets shows up, since the next tab to get browser
    // 2 would inherit it.
    f->refnext(2) = 123;
    f->tabzoom(2) = "150%";
    f->tabscrollx(2) = 10;
    f->tabscrolly(2) = 20;
    f->scrollpend(2) = "x";
    f->tabicon(2) = "http://b.test/favicon.ico";
    browsingVars(*f).hilighturl(2) = "http://b.test/";
    f->poptab(2) = "e";

    f->shft = "x";
    f->AddRemoveWebTab(0);
    f->shft.clear();
    settle();
    EXPECT_EQ(mapOf(*f), (std::vector<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(f->websw, 1); // the tab before the removed one
    EXPECT_EQ(f->refnext(2), 0);
    EXPECT_TRUE(f->tabzoom(2).isEmpty());
    EXPECT_EQ(f->tabscrollx(2), 0);
    EXPECT_EQ(f->tabscrolly(2), 0);
    EXPECT_TRUE(f->scrollpend(2).isEmpty());
    EXPECT_TRUE(f->tabicon(2).isEmpty());
    EXPECT_TRUE(browsingVars(*f).hilighturl(2).isEmpty());
    EXPECT_TRUE(f->poptab(2).isEmpty());
    EXPECT_EQ(f->WebBrowser9(2).Left(), offScreen());
    // The freed browser is sent back to the start page, so the closed page does not stay loaded
    // off screen.
    EXPECT_TRUE(f->WebBrowser9(2).LocationURL().endsWith("/Browsehtm.htm"));

    // The next tab gets browser 2 and none of the closed tab's pages.
    f->AddRemoveWebTab(1);
    settle();
    // Browser 2 is the lowest free number again, which is what makes this tab a test of leftovers
    // from the closed one.
    EXPECT_EQ(f->numtabs1, 2);
    EXPECT_FALSE(engineOf(2)->canGoBack());
    for (const QString& entry : browsingVars(*f).backlist(2))
        EXPECT_FALSE(entry.contains("a.test") || entry.contains("b.test")) << entry.toStdString();
    EXPECT_TRUE(browsingVars(*f).fwdlist(2)[0].isEmpty());
}

// A removal normally clears the browser's zoom, as the test before shows. With mnusnd(1) checked
// the zoom belongs to all tabs, so browser 6 keeps 150% after its tab is gone.
TEST_F(WebTabs, WithZoomForAllTabsARemovalKeepsTheZoom)
{
    f->mnusnd(1).setChecked(true);
    f->tabzoom(6) = "150%";
    f->shft = "xx";
    f->AddRemoveWebTab(0);
    f->shft.clear();
    EXPECT_EQ(f->numtabs, 5);
    EXPECT_EQ(f->tabzoom(6), "150%");
}

TEST_F(WebTabs, RemovalsThatRemoveNothing)
{
    // Tab 1 selected.
    f->shft = "x";
    // Browser 1 has to stay at position 1, so a request to remove the current tab does nothing
    // while tab 1 is selected.
    f->AddRemoveWebTab(0);
    EXPECT_EQ(f->numtabs, 6);
    // A browser that no tab shows (browser 9 with six tabs).
    f->websw1 = 4;
    f->shft.clear();
    // The number 9 is not in the map. The lookup fails and leaves websw1 at the 4 set above, and
    // that old value must not be taken for the position of a tab to remove.
    f->AddRemoveWebTab(9);
    EXPECT_EQ(f->numtabs, 6);
    EXPECT_EQ(f->websw1, 4);
}

// Tab 2 is current when browser 5 is removed from position 5. The tab before the removed one,
// position 4, becomes current, so browser 2 is parked although its own tab stays.
TEST_F(WebTabs, RemovingABackgroundTabByBrowserNumberMakesTheTabBeforeItCurrent)
{
    clickTab(2);
    f->AddRemoveWebTab(5);
    EXPECT_EQ(mapOf(*f), (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(f->websw, 4);
    EXPECT_EQ(selected(), 4);
    EXPECT_EQ(f->WebBrowser9(2).Left(), offScreen());
}

// The result comes back in websw1 and a miss leaves it untouched. A caller therefore cannot tell a
// miss from a find by the value alone.
TEST_F(WebTabs, FindTabPositionKeepsItsValueWhenNoTabShowsTheBrowser)
{
    f->websw1 = 4;
    f->FindTabPosition(9);
    EXPECT_EQ(f->websw1, 4);
    f->FindTabPosition(3);
    EXPECT_EQ(f->websw1, 3);
}

TEST_F(WebTabs, TwentyTabsAreTheMost)
{
    f->numtabs = 20;
    // Setting numtabs changes only the wanted number. The rebuild brings the map, the strip and
    // the button bar into line with it.
    f->RebuildWebTabs();
    ASSERT_EQ(tabCount(), 20);
    // One box is expected for each of the two ways to add: at the end, and next to the current
    // tab.
    dialogs.expectMsgBox("Twenty Web Tabs", dialogs::vbOK);
    dialogs.expectMsgBox("Twenty Web Tabs", dialogs::vbOK);
    f->AddRemoveWebTab(1);
    f->mnus2(7).setChecked(true);
    f->AddRemoveWebTab(0);
    EXPECT_EQ(f->numtabs, 20);
    EXPECT_EQ(tabCount(), 20);
    EXPECT_EQ(f->WebTabBar().Button_Count(), 20);
    // The refused calls must clear their working flags too, or a flag left set would affect later
    // calls.
    EXPECT_TRUE(f->locksw.isEmpty());
    EXPECT_TRUE(f->vertbyp.isEmpty());
}

TEST_F(WebTabs, AReuseRequestTakesTheFirstFreshTabOrAddsOne)
{
    // With pages in tabs 1 and 2 the first tab still on its start page is tab 3, so the request is
    // met without adding a tab.
    f->WebBrowser1->Navigate2("http://a.test/");
    f->WebBrowser9(2).Navigate2("http://b.test/");
    settle();
    f->opensw = "x";
    f->AddRemoveWebTab(0);
    // The call uses up the request, which is why opensw is set again before the second one.
    EXPECT_TRUE(f->opensw.isEmpty());
    EXPECT_EQ(f->numtabs, 6);
    EXPECT_EQ(f->websw, 3);
    EXPECT_EQ(f->numtabs1, 3);

    f->numtabs = 1;
    f->RebuildWebTabs();
    f->opensw = "x";
    f->AddRemoveWebTab(0); // tab 1 shows a page: no fresh tab, one is added
    EXPECT_EQ(f->numtabs, 2);
    EXPECT_EQ(f->websw, 2);
}

TEST_F(WebTabs, RebuildingToOneTabLeavesTabOneCurrent)
{
    // The current tab is among those the rebuild drops, so the window must fall back to tab 1.
    clickTab(3);
    f->numtabs = 1;
    f->RebuildWebTabs();
    settle();
    EXPECT_EQ(tabCount(), 1);
    EXPECT_EQ(f->WebTabBar().Button_Count(), 1);
    EXPECT_EQ(f->websw, 1);
    EXPECT_EQ(mapOf(*f), (std::vector<int>{1}));
    // Slots past the last tab go back to 0, the value for no browser.
    EXPECT_EQ(f->tabmap[2], 0);
    EXPECT_TRUE(f->WebBrowser9(3).LocationURL().endsWith("/Browsehtm.htm"));
    EXPECT_EQ(f->WebBrowser9(3).Left(), offScreen());
    EXPECT_LT(f->WebBrowser1->Left(), forms::Screen().Width());
}

TEST_F(WebTabs, SwitchingPastTheLastTabWrapsToTabOne)
{
    f->numtabs = 5;
    f->RebuildWebTabs();
    clickTab(5);
    // With five tabs the target 6 is one past the end and becomes 1, while tab 5's browser is
    // parked as in an ordinary switch.
    f->SwitchWebTab(5, 6);
    EXPECT_EQ(f->websw, 1);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(browsingVars(*f).TabNumberPicture, "onen");
    EXPECT_LT(f->WebBrowser1->Left(), forms::Screen().Width());
    EXPECT_EQ(f->WebBrowser9(5).Left(), offScreen());
}

TEST_F(WebTabs, ASwitchInAMinimisedWindowChangesNothing)
{
    // State 1 is minimised. The switch then returns with the current tab and the browsers' places
    // as they were.
    f->setWindowState(1);
    f->SwitchWebTab(1, 3);
    EXPECT_EQ(f->websw, 1);
    EXPECT_EQ(f->WebBrowser9(3).Left(), offScreen());
}

TEST_F(WebTabs, TheZoomBoxShowsTheTabsZoom)
{
    f->tabzoom(3) = "150%";
    clickTab(3);
    // The box shows the zoom with a space between its characters, so 150% becomes 1 5 0 %. Tab 2
    // has no zoom stored, and an empty zoom reads as 100%.
    EXPECT_EQ(f->Combo2(2).Text(), "1 5 0 %");
    clickTab(2);
    EXPECT_EQ(f->Combo2(2).Text(), "1 0 0 %");
    EXPECT_TRUE(f->byp.isEmpty());

    using tavrin::browsing::ZoomBoxText;
    EXPECT_EQ(ZoomBoxText(""), "1 0 0 %");
    EXPECT_EQ(ZoomBoxText("75%"), "7 5 %");
    EXPECT_EQ(ZoomBoxText("1 00%"), "1 0 0");
}

TEST_F(WebTabs, TabNumberPictures)
{
    using tavrin::browsing::TabNumberPictureKey;
    const char* expected[] = {"onen", "twon",   "threen", "fourn", "fiven",
                              "sixn", "sevenn", "eightn", "ninen", "tenn"};
    // The ten keys repeat after tab 10: tab 11 gives index 0 and onen again, tab 20 gives index 9
    // and tenn.
    for (int p = 1; p <= 20; ++p)
        EXPECT_EQ(TabNumberPictureKey(p), expected[(p - 1) % 10]) << p;
}

TEST_F(WebTabs, TheRightHandToolbarShowsTheNumberOfTheTabSwitchedTo)
{
    clickTab(3);
    EXPECT_EQ(f->Toolbar3->Buttons(1).Image().toString(), "threen");
    EXPECT_EQ(f->Toolbar4->Buttons(1).Image().toString(), "threen");
    clickTab(1);
    EXPECT_EQ(f->Toolbar3->Buttons(1).Image().toString(), "onen");
    EXPECT_EQ(f->Toolbar4->Buttons(1).Image().toString(), "onen");
}

TEST_F(WebTabs, TheRefreshButtonsFollowTheAutoRefreshOfTheTabSwitchedTo)
{
    f->mnutflat->setChecked(true);
    f->mnubprs->setChecked(true);
    // A value other than 0 marks browser 3 as refreshing by itself. Browser 2 keeps 0, so the
    // second click must turn the same buttons off again.
    f->refnext(3) = 1e9;
    clickTab(3);
    forms::ToolbarButton& refresh = f->Toolbar2->Buttons(QStringLiteral("refresh"));
    EXPECT_TRUE(f->XPButton(33)->Checked());
    // The toolbar button changes its style as well as its value: a check button that stays down
    // while auto refresh is on, a plain one otherwise.
    EXPECT_EQ(refresh.Style(), forms::tbrCheck);
    EXPECT_EQ(refresh.Value(), 1);
    EXPECT_TRUE(f->mnuautoref->Checked());
    clickTab(2);
    EXPECT_FALSE(f->XPButton(33)->Checked());
    EXPECT_EQ(refresh.Style(), forms::tbrDefault);
    EXPECT_EQ(refresh.Value(), 0);
    EXPECT_FALSE(f->mnuautoref->Checked());
    f->refnext(3) = 0;
}

TEST_F(WebTabs, InPictureModeWithoutTextsASwitchPlacesTheAddressRowAgain)
{
    // The switch places the address row again: its progress bar comes back under the box, and
    // the box takes the label's room except while the indicator blinks over tab 1.
    f->nobutsw = "x";
    f->mnuitxt->setChecked(true);
    f->Timer6->setInterval(400);
    f->Timer6->setEnabled(true);
    // Hidden by hand first, so that finding it visible afterwards can only come from the switch.
    f->ProgressBar1(1).setVisible(false);
    clickTab(3);
    EXPECT_TRUE(f->ProgressBar1(1).Visible());
    f->Timer6->setInterval(0);
}

TEST_F(WebTabs, WhileTheIndicatorsBlinkTabOneKeepsItsPicture)
{
    // A switch to tab 1 would normally give it a6. While Timer6 has an interval the blinking owns
    // that picture, so a24 must remain.
    f->SetTabPicture(1, "a24");
    f->Timer6->setInterval(400);
    f->SwitchWebTab(2, 1);
    EXPECT_EQ(f->TabPicture(1), "a24");
    f->Timer6->setInterval(0);
}

TEST_F(WebTabs, WithAutoRefreshForAllTabsNoPictureChanges)
{
    // AutoRefresh for all tabs runs the indicator timer too.
    f->mnuautoref1->setChecked(true);
    f->Timer6->setInterval(400);
    // The pictures are set as they stand with tab 1 current. An ordinary switch to tab 3 would
    // swap them, so leaving them alone is visible, while the selection and the pressed button
    // still move.
    f->SetTabPicture(1, "a6");
    f->SetTabPicture(3, "a24");
    clickTab(3);
    EXPECT_EQ(f->TabPicture(1), "a6");
    EXPECT_EQ(f->TabPicture(3), "a24");
    EXPECT_EQ(selected(), 3);
    EXPECT_TRUE(f->WebTabBar().GetButtonValue(3, 5).toBool());
    f->Timer6->setInterval(0);
}

TEST_F(WebTabs, AParkedStartPageRestsAndComesBackWithItsCaptionAndBackList)
{
    browser::serveOwnPages(data, tavrin::OwnPageNames());
    f->hostWidget()->window()->show();
    const QString startPage = tavrin::StartPageFile(data);
    // Tab 2 has been somewhere before its start page; tab 3 stays on a web page.
    f->TabBrowser(2)->Navigate2("http://a.test/");
    settle();
    // The start page now has a.test behind it in the history, which the last step of this test
    // goes back to.
    f->TabBrowser(2)->Navigate2(startPage);
    settle();
    f->TabBrowser(3)->Navigate2("http://b.test/");
    settle();
    // Caption, name and address are noted before the page rests, to be compared with what they are
    // after it has come back.
    const QString caption2 = caption(2);
    const QString name2 = f->TabBrowser(2)->LocationName();
    const QString url2 = f->TabBrowser(2)->LocationURL();
    ASSERT_TRUE(f->TabBrowser(2)->engine()->canGoBack());

    settle(browser::kRestDelayMs);
    EXPECT_EQ(engineOf(1)->rest(), browser::PageRest::Active); // in sight
    // A parked start page is discarded, while the parked web page in tab 3 is only frozen and
    // keeps its content.
    EXPECT_EQ(engineOf(2)->rest(), browser::PageRest::Discarded);
    EXPECT_EQ(engineOf(3)->rest(), browser::PageRest::Frozen);

    clickTab(2);
    EXPECT_EQ(engineOf(2)->rest(), browser::PageRest::Active);
    // The click itself brings the discarded page back, before any settling, and does so once.
    EXPECT_EQ(engineOf(2)->revivals(), 1);
    settle();
    EXPECT_EQ(caption(2), caption2);
    EXPECT_EQ(f->TabBrowser(2)->LocationName(), name2);
    EXPECT_EQ(f->TabBrowser(2)->LocationURL(), url2);
    EXPECT_FALSE(f->tabbusy(2));
    EXPECT_TRUE(f->TabBrowser(2)->engine()->canGoBack());
    // Tab 1 is parked now. Left last for tab 2, it stays live for the way back while tab 2 is in
    // sight, and rests in its turn once another tab has been left after it.
    settle(browser::kRestDelayMs);
    EXPECT_EQ(engineOf(1)->rest(), browser::PageRest::Active);
    // Going by way of tab 3 makes that one the tab left last, so tab 1 loses its exemption from
    // resting.
    clickTab(3);
    clickTab(2);
    settle(browser::kRestDelayMs);
    EXPECT_NE(engineOf(1)->rest(), browser::PageRest::Active);
    // Going back must reach the page visited before the rest, so the history has to survive the
    // discarding.
    f->GoBack();
    settle();
    EXPECT_EQ(f->TabBrowser(2)->LocationURL(), "http://a.test/");
}

TEST_F(WebTabs, AParkedWebPageKeepsItsSurfaceAndIsShownOnItWhenItsTabIsShown)
{
    f->hostWidget()->window()->show();
    f->TabBrowser(3)->Navigate2("http://a.test/");
    settle();
    f->TabBrowser(3)->Navigate2("http://b.test/");
    settle();
    clickTab(3);
    settle();
    const QString caption3 = caption(3);
    const QString name3 = f->TabBrowser(3)->LocationName();
    ASSERT_TRUE(engineOf(3)->holdsSurface());

    // A quick switch to tab 1 and back: tab 3 keeps its surface.
    clickTab(1);
    // Half the delay is too short for a page to go to rest.
    settle(browser::kRestDelayMs / 2);
    EXPECT_TRUE(engineOf(3)->holdsSurface());
    clickTab(3);
    EXPECT_TRUE(engineOf(3)->holdsSurface());

    // Left for tab 1 it is the tab left last, and stays live however long tab 1 stays in
    // sight: going back to it is the switch made most.
    clickTab(1);
    settle(6 * browser::kRestDelayMs);
    EXPECT_TRUE(engineOf(3)->holdsSurface());
    EXPECT_EQ(engineOf(3)->rest(), browser::PageRest::Active);

    // Once another tab is left after it, it rests and keeps its surface; the tab and its reads
    // stay.
    clickTab(2);
    settle(3 * browser::kRestDelayMs);
    EXPECT_TRUE(engineOf(3)->holdsSurface());
    EXPECT_TRUE(engineOf(1)->holdsSurface()); // left last, for tab 2 in sight
    EXPECT_EQ(engineOf(3)->rest(), browser::PageRest::Frozen);
    EXPECT_EQ(caption(3), caption3);
    EXPECT_EQ(f->TabBrowser(3)->LocationURL(), "http://b.test/");
    EXPECT_EQ(f->TabBrowser(3)->LocationName(), name3);
    EXPECT_FALSE(f->TabBrowser(3)->Busy());
    // State 4 means the document is complete: a frozen page must not look as if it were still
    // loading.
    EXPECT_EQ(f->TabBrowser(3)->ReadyState(), 4);

    clickTab(3);
    // Checked straight after the click, since the page has to appear on the surface it kept and
    // not wait for a new one.
    EXPECT_TRUE(engineOf(3)->holdsSurface());
    EXPECT_EQ(engineOf(3)->rest(), browser::PageRest::Active);
    settle();
    EXPECT_EQ(caption(3), caption3);
    EXPECT_EQ(f->TabBrowser(3)->LocationName(), name3);
    EXPECT_FALSE(f->tabbusy(3));
    EXPECT_TRUE(f->TabBrowser(3)->engine()->canGoBack());
    f->GoBack();
    settle();
    EXPECT_EQ(f->TabBrowser(3)->LocationURL(), "http://a.test/");
}
