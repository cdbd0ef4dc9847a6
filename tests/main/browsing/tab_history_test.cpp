// Each tab's Back and Forward lists, their menus, and the navigation buttons.

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "tests/main/browsing/browsing_window.h"

using namespace browsing_test;

namespace {

QStringList listOf(const tavrin::browsing::TabHistoryList& l)
{
    QStringList out;
    for (const QString& e : l)
        if (!e.isEmpty())
            out << e;
    return out;
}

QStringList menuTexts(forms::Toolbar& bar, int button)
{
    QStringList out;
    forms::ButtonMenuCollection& menu = bar.Buttons(button).ButtonMenus();
    for (int i = 1; i <= menu.Count(); ++i)
        out << menu.Item(i).Text();
    return out;
}

// A button's menu as a person sees it dropped down: the menu makes its actions then.
QStringList droppedTexts(forms::Toolbar& bar, int button)
{
    QList<QToolButton*> dropDowns;
    for (QToolButton* b : bar.widget()->findChildren<QToolButton*>())
        if (b->menu() && b->isVisibleTo(bar.widget()))
            dropDowns << b;
    std::sort(dropDowns.begin(), dropDowns.end(), [](QToolButton* a, QToolButton* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    if (button > dropDowns.size())
        return {QStringLiteral("no menu")};
    QMenu* menu = dropDowns.at(button - 1)->menu();
    menu->popup(QPoint(0, 0));
    QStringList out;
    for (QAction* a : menu->actions())
        out << a->text();
    menu->hide();
    return out;
}

} // namespace

class TabHistory : public BrowsingWindow {
protected:
    void SetUp() override
    {
        BrowsingWindow::SetUp();
        web.addPage(page("http://c.test/", "Charlie"));
        clickTab(2);
    }
    void visit(const QString& url)
    {
        f->WebBrowser9(2).Navigate2(url);
        settle();
    }
    // The tab's own pages, without the start page it opened on.
    QStringList back()
    {
        QStringList out = listOf(browsingVars(*f).backlist(2));
        if (!out.isEmpty() && out.last().contains("Browsehtm.htm"))
            out.removeLast();
        return out;
    }
    QStringList fwd() { return listOf(browsingVars(*f).fwdlist(2)); }
};

TEST_F(TabHistory, VisitsBackForwardAndAMenuPick)
{
    visit("http://a.test/");
    visit("http://b.test/");
    visit("http://c.test/");
    EXPECT_EQ(back(), (QStringList{"Charlie^;^http://c.test/", "Bravo^;^http://b.test/",
                                   "Alpha^;^http://a.test/"}))
        << back().join(" | ").toStdString();
    EXPECT_TRUE(fwd().isEmpty());
    QStringList backMenu = menuTexts(*f->Toolbar2, 1);
    ASSERT_EQ(backMenu.size(), 9);
    EXPECT_EQ(backMenu[0], "Bravo");
    EXPECT_EQ(backMenu[1], "Alpha");
    EXPECT_EQ(menuTexts(*f->Toolbar2, 2), QStringList(10, QString()));
    EXPECT_TRUE(browsingVars(*f).backen(2));
    EXPECT_TRUE(f->Command1->Enabled());
    EXPECT_FALSE(f->Command2->Enabled());

    f->GoBack();
    settle();
    EXPECT_EQ(back(), (QStringList{"Bravo^;^http://b.test/", "Alpha^;^http://a.test/"}));
    EXPECT_EQ(fwd(), (QStringList{"Charlie^;^http://c.test/"}));
    EXPECT_EQ(menuTexts(*f->Toolbar2, 2).first(), "Charlie");
    EXPECT_TRUE(f->Command2->Enabled());

    f->GoForward();
    settle();
    EXPECT_EQ(back(), (QStringList{"Charlie^;^http://c.test/", "Bravo^;^http://b.test/",
                                   "Alpha^;^http://a.test/"}));
    EXPECT_TRUE(fwd().isEmpty());

    // Picking Alpha from the Back menu opens it as a new page.
    f->Toolbar2->ButtonMenuClick.raise(f->Toolbar2->Buttons(1).ButtonMenus(2));
    settle();
    EXPECT_EQ(back(), (QStringList{"Alpha^;^http://a.test/", "Charlie^;^http://c.test/",
                                   "Bravo^;^http://b.test/", "Alpha^;^http://a.test/"}));
    EXPECT_TRUE(fwd().isEmpty());
}

TEST_F(TabHistory, ABackWithoutHistoryLeavesTheNextPageOrdinary)
{
    ASSERT_FALSE(browsingVars(*f).backen(2));
    f->GoBack();
    EXPECT_TRUE(f->tabstep(2).isEmpty());
    visit("http://a.test/");
    EXPECT_EQ(back().first(), "Alpha^;^http://a.test/");
    EXPECT_TRUE(fwd().isEmpty());
}

TEST_F(TabHistory, RecordingRules)
{
    // An identical second record is ignored, a new title for the same page is a new entry.
    f->RecordTabHistory("One", "http://one.test/", 2);
    f->RecordTabHistory("One", "http://one.test/", 2);
    EXPECT_EQ(back().size(), 1);
    f->RecordTabHistory("One again", "http://one.test/", 2);
    EXPECT_EQ(back(), (QStringList{"One again^;^http://one.test/", "One^;^http://one.test/"}));

    // Never recorded: about:blank and anything in a popup window.
    f->RecordTabHistory("Blank", "about:blank", 2);
    f->offsw = "x";
    f->RecordTabHistory("Popup", "http://p.test/", 2);
    f->offsw.clear();
    EXPECT_EQ(back().size(), 2);

    // Local paths become file addresses.
    using tavrin::browsing::TabHistoryAddress;
    EXPECT_EQ(TabHistoryAddress("C:\\My Pages\\a.htm"), "file:///C:/My%20Pages/a.htm");
    EXPECT_EQ(TabHistoryAddress("/home/u/My Pages/a.htm"), "file:///home/u/My%20Pages/a.htm");
    EXPECT_EQ(TabHistoryAddress("http://x.test/a b"), "http://x.test/a b");
    f->RecordTabHistory("Local", "C:\\My Pages\\a.htm", 2);
    EXPECT_EQ(back().first(), "Local^;^file:///C:/My%20Pages/a.htm");

    // Eleven slots: the twelfth navigation drops the first.
    for (int i = 1; i <= 12; ++i)
        f->RecordTabHistory(QString("P%1").arg(i), QString("http://p%1.test/").arg(i), 3);
    EXPECT_EQ(listOf(browsingVars(*f).backlist(3)).size(), 11);
    EXPECT_EQ(browsingVars(*f).backlist(3)[10], "P2^;^http://p2.test/");

    // "clear" empties the Forward list only.
    browsingVars(*f).fwdlist(2)[0] = "F^;^http://f.test/";
    f->RecordTabHistory("clear", "clear", 2);
    EXPECT_TRUE(fwd().isEmpty());
    EXPECT_EQ(back().size(), 3);
}

TEST_F(TabHistory, EachTabKeepsItsListsAcrossSwitches)
{
    visit("http://a.test/");
    visit("http://b.test/");
    clickTab(3);
    f->WebBrowser9(3).Navigate2("http://c.test/");
    settle();
    EXPECT_EQ(menuTexts(*f->Toolbar2, 1).first(), "Tavrin Start Web Page"); // tab 3's start
    clickTab(2);
    EXPECT_EQ(menuTexts(*f->Toolbar2, 1).first(), "Alpha");
    EXPECT_EQ(back().size(), 2);
}

// The Back and Forward menus dropped down show the current tab's lists, however many switches
// came between, and an entry chosen there opens in the current tab.
TEST_F(TabHistory, TheMenusDroppedDownAfterSwitchesShowTheCurrentTabsLists)
{
    visit("http://a.test/");
    visit("http://b.test/");
    f->GoBack();
    settle();
    const QStringList tab2Back = menuTexts(*f->Toolbar2, 1);
    clickTab(3);
    f->WebBrowser9(3).Navigate2("http://c.test/");
    settle();
    const QStringList tab2Fwd = {"Bravo", "", "", "", "", "", "", "", "", ""};
    ASSERT_EQ(tab2Back.value(0), "Tavrin Start Web Page");
    struct Step {
        int tab;
        const char* firstBack;
        const char* firstFwd;
    };
    const Step steps[] = {{3, "Tavrin Start Web Page", ""},
                          {2, "Tavrin Start Web Page", "Bravo"},
                          {3, "Tavrin Start Web Page", ""},
                          {3, "Tavrin Start Web Page", ""},
                          {2, "Tavrin Start Web Page", "Bravo"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tab);
        clickTab(s.tab);
        for (int button : {1, 2}) {
            SCOPED_TRACE(button);
            const QStringList items = menuTexts(*f->Toolbar2, button);
            EXPECT_EQ(droppedTexts(*f->Toolbar2, button), items);
            EXPECT_EQ(items.value(0), button == 1 ? s.firstBack : s.firstFwd);
            if (s.tab == 2) {
                EXPECT_EQ(items, button == 1 ? tab2Back : tab2Fwd);
            }
        }
    }

    // Bravo chosen from the Forward menu dropped down opens in tab 2.
    droppedTexts(*f->Toolbar2, 2);
    QList<QToolButton*> dropDowns;
    for (QToolButton* b : f->Toolbar2->widget()->findChildren<QToolButton*>())
        if (b->menu() && b->menu()->actions().value(0) &&
            b->menu()->actions().value(0)->text() == "Bravo")
            dropDowns << b;
    ASSERT_EQ(dropDowns.size(), 1);
    dropDowns.first()->menu()->actions().first()->trigger();
    settle();
    EXPECT_EQ(back().value(0), "Bravo^;^http://b.test/");
    EXPECT_EQ(droppedTexts(*f->Toolbar2, 1).value(0), "Alpha");
}

TEST_F(TabHistory, StopMarksTheTabDoneAndResetsTheBars)
{
    web.addPage(page("http://slow.test/", "Slow", 4000));
    f->WebBrowser9(2).Navigate2("http://slow.test/");
    settle(2500);
    f->StopCurrentTab();
    EXPECT_EQ(f->tabdone(2), "x");
    EXPECT_FALSE(f->tabbusy(2) || browsingVars(*f).tabnav(2) || f->tabdown(2));
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(f->ProgressBar1(i).Value(), 0) << i;
    EXPECT_TRUE(engineOf(2)->calls().contains("Stop"));
}

TEST_F(TabHistory, HomeGoesToTheTabsHomePageAndCtrlTogglesTheScrollBars)
{
    f->browsingState().HomePages[1] = "http://b.test/";
    f->Command5_MouseDown(1, 2);
    EXPECT_EQ(f->shft, "bypass");
    EXPECT_EQ(f->tabscrollbars(2), "no");
    f->GoHome();
    EXPECT_TRUE(f->shft.isEmpty());
    settle();
    EXPECT_NE(f->WebBrowser9(2).LocationURL(), "http://b.test/");

    // Shift and Ctrl together are a plain click.
    f->Command5_MouseDown(1, 3);
    f->GoHome();
    settle();
    EXPECT_EQ(f->WebBrowser9(2).LocationURL(), "http://b.test/");
    EXPECT_EQ(f->skipsound, "");
}

// Ctrl or Shift on Home turns the page's own scroll bars around: a page that hid them gets them
// back, whatever the tab had on record.
TEST_F(TabHistory, CtrlHomeTurnsThePagesScrollBarsAround)
{
    visit("http://a.test/");
    f->tabscrollbars(2) = "yes";
    f->WebBrowser9(2).Document().setBodyScroll("no");
    f->Command5_MouseDown(1, 2);
    EXPECT_EQ(f->WebBrowser9(2).Document().bodyScroll(), "yes");
    EXPECT_EQ(f->tabscrollbars(2), "yes");
    f->GoHome();
}

// Refresh with Shift puts the address label back in its bold form when bold captions are on.
TEST_F(TabHistory, ShiftRefreshResetsTheAddressLabelInItsBoldForm)
{
    visit("http://a.test/");
    f->refnext(2) = 1000000000; // on: the Shift press switches it off, with no question
    for (const bool bold : {true, false}) {
        f->mnuabld->setChecked(bold);
        f->refnext(2) = 1000000000;
        f->Label1->setCaption("");
        f->shft = "x";
        f->RefreshCurrentTab();
        EXPECT_EQ(f->Label1->Caption(), bold ? "   Addr" : "Address") << bold;
        f->shft.clear();
    }
    f->mnuabld->setChecked(false);
}

// With the icon set that has pictures for a disabled Back and Forward, XP buttons show the state
// by their picture, and the toolbar's buttons stay enabled with the matching picture.
TEST_F(TabHistory, TheIconSetWithDisabledPicturesShowsBackAndForwardByPicture)
{
    tavrin::frmBrowse& m = f->mainWindow();
    const QString heldSet = m.holdfav1;
    m.holdfav1 = "d7";
    f->xpsw = "x";
    browsingVars(*f).backen(2) = false;
    browsingVars(*f).fwden(2) = true;
    f->SetBackForwardButtons(2);
    EXPECT_EQ(f->ucButton1(28).Enabled1, "d");
    EXPECT_EQ(f->ucButton1(30).Enabled1, "");
    EXPECT_TRUE(f->Toolbar2->Buttons(QStringLiteral("back")).Enabled());
    EXPECT_EQ(f->Toolbar2->Buttons(QStringLiteral("back")).Image().toString(), "backd");
    EXPECT_EQ(f->Toolbar2->Buttons(QStringLiteral("forward")).Image().toString(), "forward");
    EXPECT_FALSE(f->Command1->Enabled());

    browsingVars(*f).backen(2) = true;
    f->SetBackForwardButtons(2);
    EXPECT_EQ(f->ucButton1(28).Enabled1, "");
    EXPECT_EQ(f->Toolbar2->Buttons(QStringLiteral("back")).Image().toString(), "back");

    // Any other set: the toolbar's Back follows the state.
    m.holdfav1 = "d1";
    browsingVars(*f).backen(2) = false;
    f->SetBackForwardButtons(2);
    EXPECT_FALSE(f->Toolbar2->Buttons(QStringLiteral("back")).Enabled());
    m.holdfav1 = heldSet;
    f->xpsw.clear();
}

TEST_F(TabHistory, RefreshComesBackAtTheSavedScrollPosition)
{
    browser::FakePage longPage = page("http://long.test/", "Long");
    longPage.size = QSize(800, 5000);
    web.addPage(longPage);
    visit("http://long.test/");
    engineOf(2)->userScroll(0, 250);
    settle(10);
    EXPECT_EQ(f->tabscrolly(2), 250);
    engineOf(2)->clearCalls();
    f->RefreshCurrentTab();
    EXPECT_EQ(f->scrollpend(2), "x");
    EXPECT_EQ(f->refsw, "x");
    // Scroll events during the reload change nothing.
    engineOf(2)->userScroll(0, 0);
    settle(10);
    EXPECT_EQ(f->tabscrolly(2), 250);
    settle();
    EXPECT_TRUE(engineOf(2)->calls().contains("scrollTo 0 250"))
        << engineOf(2)->calls().join(" | ").toStdString();
    EXPECT_TRUE(f->scrollpend(2).isEmpty());
}

TEST_F(TabHistory, RefreshAllReloadsEveryBrowserButASecondBrowserWithItsOwnAutoRefresh)
{
    f->wb2rf = true;
    for (int n = 2; n <= 20; ++n)
        engineOf(n)->clearCalls();
    static_cast<browser::FakeEngine*>(f->WebBrowser2->engine())->clearCalls();
    f->RefreshAllTabs();
    for (int n = 2; n <= 20; ++n)
        EXPECT_TRUE(engineOf(n)->calls().contains("Refresh 0")) << n;
    EXPECT_TRUE(static_cast<browser::FakeEngine*>(f->WebBrowser2->engine())->calls().isEmpty());
}

TEST_F(TabHistory, BackgroundTabsOnlyStoreTheirButtonState)
{
    clickTab(1);
    f->WebBrowser9(4).Navigate2("http://a.test/");
    settle();
    f->WebBrowser9(4).Navigate2("http://b.test/");
    settle();
    EXPECT_TRUE(browsingVars(*f).backen(4));
    EXPECT_FALSE(f->Command1->Enabled());
    clickTab(4);
    EXPECT_TRUE(f->Command1->Enabled());
}
