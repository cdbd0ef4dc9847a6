#include <gtest/gtest.h>

#include <QMenu>

#include "main/colours/colours_members.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/xp_dispatch.h"
#include "platform/browser/fake_engine.h"
#include "platform/forms/menu.h"
#include "tests/main/toolbars/toolbar_window.h"
#include "tests/support/qstring_print.h"

using toolbars_test::Window;

namespace {

constexpr int Shift = 1, Ctrl = 2, Alt = 4;
constexpr int Left = 1, Right = 2;

struct XP : Window {
    QString popped;           // the menu the last popup showed
    QList<QAction*> menuRows; // its rows
    XP()
    {
        for (const char* url : {"http://a.test/", "http://b.test/"}) {
            browser::FakePage p;
            p.url = QString::fromLatin1(url);
            p.title = QStringLiteral("Page");
            web.addPage(p);
        }
        start();
        w().butsw = QStringLiteral("t");
        tavrin::BuildToolbarBands(w());
        clock->advance(1000);
        forms::setPopupMenuHook([this](forms::Menu& m, QPoint) {
            popped = m.Name();
            menuRows = m.submenu()->actions();
        });
    }
    ~XP() { forms::setPopupMenuHook(nullptr); }
    // A press of ucButton1(i): the control raises MouseUp, then Click.
    void press(int i, int button = Left, int shift = 0)
    {
        w().ucButton1(i).MouseUp.raise(button, shift, 0.f, 0.f);
        w().ucButton1(i).Click.raise();
    }
    tavrin::ToolbarState& state() { return tavrin::toolbarState(w()); }
};

TEST(XPDispatch, ARightClickOpensTheFullMenuAndTheClickAfterItDoesNothing)
{
    XP t;
    tavrin::frmBrowse& w = t.w();
    w.mnuhist->setVisible(false); // hidden by a profile: the full menu shows it all the same
    w.verthorz.clear();
    t.press(84, Right); // 84 tiles the browsers when clicked
    EXPECT_EQ(t.popped, "mnupopup");
    EXPECT_EQ(w.verthorz, "");
    EXPECT_EQ(t.state().bypasssw, ""); // used up by that click
    // The full menu holds the menus of the bar, each with its own items.
    EXPECT_TRUE(t.menuRows.contains(w.mnufile->action()));
    EXPECT_TRUE(t.menuRows.contains(w.mnuview->action()));
    EXPECT_TRUE(t.menuRows.contains(w.mnuhist->action()));
    EXPECT_TRUE(w.mnuhist->Visible());
    // Every row it shows opens items (a menu with none yet stays out of sight).
    for (QAction* a : t.menuRows)
        if (a->isVisible()) {
            EXPECT_NE(a->menu(), nullptr) << a->text().toStdString();
        }
    // The next click is a click again.
    w.ucButton1(84).Click.raise();
    EXPECT_EQ(w.verthorz, "v");
}

TEST(XPDispatch, ARightClickOnALinkOrTheLinksBarAsksForTheLinkMenu)
{
    XP t;
    tavrin::frmBrowse& w = t.w();
    t.press(92, Right);
    EXPECT_EQ(t.popped, "");
    EXPECT_EQ(t.state().LinkMenuButton, 92);
    EXPECT_EQ(w.ddown, "link");
    t.ticks(1);
    EXPECT_EQ(w.ddown, "j");
    EXPECT_TRUE(w.List1(0).Visible());
    EXPECT_EQ(w.List1(0).List(0), "   Add Currently Viewed Web Page To Link Bar");

    w.ddown.clear();
    w.Picture6(15).MouseUp.raise(Right, 0, 0, 0); // the bar's background
    EXPECT_EQ(w.ddown, "link");
    EXPECT_EQ(t.state().LinkMenuButton, 0);
    EXPECT_EQ(t.popped, "");
    w.ddown.clear();
    w.Picture6(4).MouseUp.raise(Right, 0, 0, 0); // any other pane
    EXPECT_EQ(t.popped, "mnupopup");
}

TEST(XPDispatch, InAPopupWindowARightClickHidesOrShowsItsToolbar)
{
    XP t;
    tavrin::frmBrowse& w = t.w();
    w.offsw = "x";
    w.toffsw.clear();
    w.t5hide.clear();
    w.Toolbar5->setHeight(420);
    const double height = w.Height();
    t.press(84, Right);
    EXPECT_EQ(t.popped, "");
    EXPECT_EQ(w.t5hide, "x");
    EXPECT_EQ(w.Height(), height - 420);
    EXPECT_EQ(w.verthorz, ""); // the click after it did nothing
    t.press(84, Right);
    EXPECT_EQ(w.t5hide, "");
    EXPECT_EQ(w.Height(), height);
    w.offsw.clear();
}

TEST(XPDispatch, ModifiersOfTheMouseUp)
{
    struct Row {
        int index, shift;
        const char* shft;
    };
    const Row rows[] = {
        {27, Ctrl, "xxx"}, {28, Ctrl, "x"},        {27, Shift, "x"}, {27, Alt, "xx"},
        {75, Alt, "xx"},   {27, Ctrl | Shift, ""}, {33, 0, ""},
    };
    XP t;
    for (const Row& r : rows) {
        t.w().shft = "old";
        tavrin::TakeXPButtonModifiers(t.w(), r.index, Left, r.shift);
        EXPECT_EQ(t.w().shft, r.shft) << r.index << " " << r.shift;
    }
    EXPECT_EQ(t.popped, ""); // no right button, no menu
    // Two keys held with the right button count as none: the full menu opens.
    tavrin::TakeXPButtonModifiers(t.w(), 33, Right, Ctrl | Shift);
    EXPECT_EQ(t.popped, "mnupopup");
    EXPECT_EQ(t.w().shft, "");
    EXPECT_EQ(t.state().bypasssw, "x");
}

TEST(XPDispatch, CtrlOnTheColourButtonRestoresAllDefaultColours)
{
    XP t;
    tavrin::frmBrowse& w = t.w();
    int restores = 0;
    w.colours().mnudef->Click.connect([&] { ++restores; });
    // Without a profile the colours are restored but cannot be kept.
    t.dialogs.expectMsgBox("Cannot save color changes until user profile created", 7);
    t.press(27, Left, Ctrl);
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(w.shft, "");
    t.press(27, Left, Shift); // system colours off instead
    EXPECT_EQ(restores, 1);
}

TEST(XPDispatch, ArrowsAskForTheirListsAndKeepTheModifier)
{
    const std::pair<int, const char*> arrows[] = {
        {74, "gg"}, {75, "ar"},  {76, "ab"}, {77, "lb"}, {78, "fs"}, {80, "fs1"},
        {79, "fv"}, {81, "fv1"}, {82, "rs"}, {83, "ff"}, {85, "ss"},
    };
    XP t;
    tavrin::frmBrowse& w = t.w();
    for (const auto& [index, request] : arrows) {
        w.ddown.clear();
        w.shft = "x";
        tavrin::RunXPButtonCommand(w, index);
        EXPECT_EQ(w.ddown, request) << index;
        EXPECT_EQ(w.shft, "x") << index;
    }
}

TEST(XPDispatch, ThePopupWindowArrowShowsItsMenuListAtOnce)
{
    XP t;
    tavrin::frmBrowse& w = t.w();
    w.offsw = "x";
    tavrin::RunXPButtonCommand(w, 74);
    forms::ListBox& list = w.List1(0);
    EXPECT_EQ(w.ddown, "y");
    EXPECT_TRUE(list.Visible());
    ASSERT_EQ(list.ListCount(), 13);
    EXPECT_EQ(list.List(0), "   AutoRefresh On/Off");
    EXPECT_EQ(list.List(12), "   Turn On/Off Stop Popup's");
    EXPECT_EQ(list.ItemData(12), 12);
    EXPECT_EQ(list.Width(), 2800);
    EXPECT_EQ(list.Height(), 2800);
    EXPECT_EQ(list.ToolTipText(), "");
    w.offsw.clear();
}

TEST(XPDispatch, TheTilingButtonsTileAndASecondPressGoesBackToNormal)
{
    XP t;
    tavrin::frmBrowse& w = t.w();
    w.verthorz.clear();
    t.press(84);
    EXPECT_EQ(w.verthorz, "v");
    t.press(86);
    EXPECT_EQ(w.verthorz, "h");
    t.press(86);
    EXPECT_EQ(w.verthorz, "");
}

TEST(XPDispatch, ALinkButtonOpensItsLinkInANewTabWhenAskedAndAnEmptySlotDoesNothing)
{
    XP t;
    tavrin::frmBrowse& w = t.w();
    tavrin::ToolbarState& s = t.state();
    s.LinkUrls[1] = "http://a.test/";
    s.LinkUrls[2].clear();
    // A tab showing a page of its own (a fresh one would be reused for the link).
    w.WebBrowser1->Navigate("http://b.test/");
    t.clock->advance(1000);
    const int firstTab = w.websw;
    const QString firstPage = w.TabBrowser(firstTab)->LocationURL();
    w.mnus2(3).setChecked(true);
    t.press(90);
    t.clock->advance(1000);
    // Another tab shows the link; the tab that was current keeps its page.
    EXPECT_NE(w.websw, firstTab);
    EXPECT_EQ(w.TabBrowser(w.websw)->LocationURL(), "http://a.test/");
    EXPECT_EQ(w.TabBrowser(firstTab)->LocationURL(), firstPage);

    const int linkTab = w.websw;
    // A link pressed while the tab still loads another page: the tab's first page is now the
    // link's, not the one that was loading.
    w.tabnavurl(linkTab) = QStringLiteral("http://loading.test/");
    w.mnus2(3).setChecked(false);
    t.press(90);
    EXPECT_EQ(w.websw, linkTab);
    EXPECT_NE(w.tabnavurl(linkTab), QStringLiteral("http://loading.test/"));
    t.clock->advance(1000);
    t.press(91); // an empty slot: no tab, no navigation
    t.clock->advance(1000);
    EXPECT_EQ(w.websw, linkTab);
    EXPECT_EQ(w.TabBrowser(w.websw)->LocationURL(), "http://a.test/");
    w.mnus2(3).setChecked(false);
}

TEST(XPDispatch, ShiftOnThePictureHomeButtonTogglesTheScrollBarsAndStaysHere)
{
    XP t;
    tavrin::frmBrowse& w = t.w();
    w.WebBrowser1->Navigate("http://b.test/");
    t.clock->advance(1000);
    const QString before = w.WebBrowser1->LocationURL();
    w.imgdef(2).MouseUp.raise(Left, Shift, 0, 0);
    EXPECT_EQ(w.shft, "bypass");
    w.imgdef(2).Click.raise();
    t.clock->advance(1000);
    EXPECT_EQ(w.WebBrowser1->LocationURL(), before);
    EXPECT_EQ(w.shft, "");
}

TEST(XPDispatch, HoveringAPictureButtonEnlargesItOnceAndTheNextOneRestoresIt)
{
    XP t;
    tavrin::frmBrowse& w = t.w();
    w.nobutsw = "x";
    w.imgdef(3).Move(1000, 600, 495, 495);
    w.imgdef(4).Move(2000, 600, 495, 495);
    w.imgdef(3).MouseMove.raise(0, 0, 0, 0);
    w.imgdef(3).MouseMove.raise(0, 0, 0, 0);
    EXPECT_EQ(w.imgsw, "3");
    EXPECT_EQ(w.imgdef(3).Height(), 535);
    EXPECT_EQ(w.imgdef(3).Width(), 535);
    EXPECT_EQ(w.imgdef(3).Left(), 980);
    EXPECT_EQ(w.imgdef(3).Top(), 580);
    w.imgdef(4).MouseMove.raise(0, 0, 0, 0);
    EXPECT_EQ(w.imgsw, "4");
    EXPECT_EQ(w.imgdef(3).Height(), 495);
    EXPECT_EQ(w.imgdef(3).Left(), 1000);
    EXPECT_EQ(w.imgdef(4).Height(), 535);
    // Outside the picture-button mode nothing grows.
    w.nobutsw.clear();
    w.imgsw.clear();
    w.imgdef(3).MouseMove.raise(0, 0, 0, 0);
    EXPECT_EQ(w.imgsw, "");
}

TEST(XPDispatch, TheSecondPictureSetMapsOntoTheFirst)
{
    const int want[] = {10, 11, 12, 13, 14, 8, 9, 2, 3, 5, 15};
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(tavrin::SecondPictureButtonTarget(i), want[i]) << i;
    EXPECT_EQ(tavrin::SecondPictureButtonTarget(11), -1);
    EXPECT_EQ(tavrin::SecondPictureButtonTarget(-1), -1);
}

TEST(XPDispatch, ASubstitutePictureRunsTheCommandOfTheButtonItStandsFor)
{
    XP t;
    tavrin::frmBrowse& w = t.w();
    w.WebBrowser1->Navigate("http://b.test/");
    t.clock->advance(1000);
    ASSERT_EQ(w.WebBrowser1->LocationURL(), "http://b.test/");
    // immg1(7) stands for the Home picture: Shift on it toggles the scroll bars and stays.
    forms::Image* home = tavrin::immg1(w, 7);
    ASSERT_NE(home, nullptr);
    home->MouseUp.raise(Left, Shift, 0, 0);
    EXPECT_EQ(w.shft, "x");
    w.shft.clear();
    // immg1(5) is Go: its modifiers are those of the Go picture.
    forms::Image* go = tavrin::immg1(w, 5);
    go->MouseUp.raise(Left, Ctrl, 0, 0);
    EXPECT_EQ(w.shft, "a");
    go->MouseUp.raise(Left, Alt, 0, 0);
    EXPECT_EQ(w.shft, "xx");
    w.shft.clear();
    // A plain click on the Home substitute goes home, as the Home picture does.
    home->Click.raise();
    t.clock->advance(1000);
    EXPECT_NE(w.WebBrowser1->LocationURL(), "http://b.test/");
    EXPECT_EQ(w.shft, "");
}

} // namespace
