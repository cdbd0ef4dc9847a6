#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/dropdown_lists.h"
#include "main/toolbars/xp_dispatch.h"
#include "platform/browser/fake_engine.h"
#include "tests/main/toolbars/toolbar_window.h"
#include "tests/support/qstring_print.h"

using toolbars_test::Window;

namespace {

struct Lists : Window {
    Lists()
    {
        web.addPage(page("http://a.test/", "Alpha"));
        web.addPage(page("http://b.test/", "Bravo"));
        web.addPage(page("http://c.test/", "Charlie"));
        start();
        w().butsw = QStringLiteral("t");
        tavrin::BuildToolbarBands(w());
        settle();
    }
    static browser::FakePage page(const char* url, const char* title)
    {
        browser::FakePage p;
        p.url = QString::fromLatin1(url);
        p.title = QString::fromLatin1(title);
        return p;
    }
    void settle(int ms = 1000) { clock->advance(ms); }
    forms::ListBox& list() { return w().List1(0); }
    // An arrow's request, then the loop's tick that fills and shows its list.
    void open(int arrow)
    {
        tavrin::RunXPButtonCommand(w(), arrow);
        ticks(1);
    }
    // The choice of a row with the mouse: the selection changes and the list raises Click.
    void choose(int row) { list().setListIndex(row); }
    // A twips position inside the list over the row, found by asking the list itself.
    double yOfRow(int row)
    {
        for (double y = 0; y < list().Height(); y += 15)
            if (list().ItemFromPoint(300, y) == row)
                return y;
        ADD_FAILURE() << "row " << row << " is not shown";
        return 0;
    }
    QString zoomBox() { return w().Combo2(2).Text(); }
    void setZoom(const char* text)
    {
        w().Combo2(2).setText(QString::fromLatin1(text));
        w().ApplyCombo2Choice(2);
    }
    QString location() { return w().WebBrowser1->LocationURL(); }
};

TEST(DropDownLists, SetZoomToNormalFromTheRefreshListAndTheViewMenuDoTheSame)
{
    Lists t;
    tavrin::frmBrowse& w = t.w();
    t.setZoom("1 5 0 %");
    ASSERT_EQ(t.zoomBox(), "1 5 0 %");
    t.open(75);
    ASSERT_EQ(w.ddown, "a");
    ASSERT_TRUE(t.list().Visible());
    ASSERT_EQ(t.list().List(9), "   Set Zoom to Normal");
    t.choose(9);
    const QString byList = t.zoomBox();
    const QString tabByList = w.tabzoom(w.websw);
    EXPECT_EQ(byList, "1 0 0 %");
    EXPECT_FALSE(t.list().Visible());
    EXPECT_EQ(w.ddown, "");
    EXPECT_EQ(w.clicksw, "zxx"); // the favorites tree ignores its next click
    EXPECT_EQ(w.shft, "");

    t.setZoom("1 5 0 %");
    w.clicksw.clear();
    tavrin::ViewMenuCommand(w, 2); // the View menu forces entry "a9"
    EXPECT_EQ(t.zoomBox(), byList);
    EXPECT_EQ(w.tabzoom(w.websw), tabByList);
    EXPECT_EQ(w.clicksw, "zxx");
    EXPECT_EQ(tavrin::toolbarState(w).listind, "");
    EXPECT_EQ(w.ddown, "");
}

TEST(DropDownLists, AForcedEntryRunsOnlyTheEntryOfItsCode)
{
    Lists t;
    tavrin::frmBrowse& w = t.w();
    tavrin::ToolbarState& s = tavrin::toolbarState(w);
    w.verthorz.clear();
    // "f7" tiles vertically whatever row is selected.
    w.ddown = "f";
    s.listind = "f7";
    w.DropDownListClick();
    s.listind.clear();
    EXPECT_EQ(w.verthorz, "v");
    // A code of another list runs nothing there.
    t.setZoom("1 5 0 %");
    w.ddown = "f";
    s.listind = "a9";
    w.DropDownListClick();
    s.listind.clear();
    EXPECT_EQ(t.zoomBox(), "1 5 0 %");
    EXPECT_EQ(w.ddown, "");
}

TEST(DropDownLists, HoverMovesTheSelectionWithoutRunningIt)
{
    Lists t;
    tavrin::frmBrowse& w = t.w();
    t.setZoom("1 5 0 %");
    t.open(75);
    ASSERT_EQ(w.ddown, "a");
    const double y = t.yOfRow(1);
    t.list().MouseMove.raise(0, 0, 300, y);
    EXPECT_EQ(t.list().ListIndex(), 1);
    EXPECT_EQ(t.list().ToolTipText(), "Refresh All");
    EXPECT_EQ(w.ddown, "a"); // nothing ran: the list is still open
    EXPECT_TRUE(t.list().Visible());

    // With a button held the pointer drags, it does not choose.
    t.list().MouseMove.raise(1, 0, 300, t.yOfRow(0));
    EXPECT_EQ(t.list().ListIndex(), 1);
    // Over the three zoom lists the selection does not follow either.
    w.ddown = "zzoom";
    t.list().MouseMove.raise(0, 0, 300, t.yOfRow(0));
    EXPECT_EQ(t.list().ListIndex(), 1);
    w.ddown = "a";

    // Only the click runs the entry.
    t.list().Click.raise();
    EXPECT_EQ(w.ddown, "");
    EXPECT_FALSE(t.list().Visible());
}

TEST(DropDownLists, ArrowKeysMoveTheSelectionWithinTheList)
{
    Lists t;
    tavrin::frmBrowse& w = t.w();
    t.open(75);
    forms::ListBox& list = t.list();
    int down = 40, up = 38;
    list.KeyDown.raise(down, 0);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(down, 0); // the list took the key
    down = 40;
    list.KeyDown.raise(down, 0);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(w.ddown, "a"); // moving is no choice
    EXPECT_EQ(w.checksw, "x");
    list.KeyDown.raise(up, 0);
    up = 38;
    list.KeyDown.raise(up, 0);
    EXPECT_EQ(list.ListIndex(), -1); // up from the first row leaves no selection
    w.holdsw = "x";
    list.setListIndex(9);
    w.holdsw.clear();
    down = 40;
    list.KeyDown.raise(down, 0);
    EXPECT_EQ(list.ListIndex(), 9); // past the last row: ignored
    EXPECT_TRUE(list.Visible());
    EXPECT_EQ(tavrin::toolbarState(w).KeyNavFlag, "");
}

TEST(DropDownLists, TheCurrentNameAndTheSeparatorOfTheToolbarListOnlyClose)
{
    Lists t;
    tavrin::frmBrowse& w = t.w();
    const QStringList before = t.bandKeys();
    for (int row : {0, 1}) {
        t.open(82);
        ASSERT_EQ(w.ddown, "r");
        ASSERT_TRUE(t.list().List(0).startsWith("   Current Toolbar = "));
        t.choose(row);
        EXPECT_FALSE(t.list().Visible()) << row;
        EXPECT_EQ(w.ddown, "") << row;
        EXPECT_EQ(t.bandKeys(), before) << row;
    }
}

TEST(DropDownLists, AHistoryChoiceOpensThePageAndLeavesTheListForTheLoop)
{
    Lists t;
    tavrin::frmBrowse& w = t.w();
    for (const char* url : {"http://a.test/", "http://b.test/", "http://c.test/"}) {
        w.WebBrowser1->Navigate(QString::fromLatin1(url));
        t.settle();
    }
    ASSERT_EQ(t.location(), "http://c.test/");
    tavrin::RunXPButtonCommand(w, 29);
    EXPECT_EQ(w.ddown, "x");
    EXPECT_EQ(tavrin::toolbarState(w).ddmenu, 1);
    ASSERT_TRUE(t.list().Visible());
    ASSERT_GE(t.list().ListCount(), 2);
    EXPECT_EQ(t.list().List(0), "   Bravo");
    EXPECT_EQ(t.list().List(1), "   Alpha");
    t.choose(1);
    t.settle();
    EXPECT_EQ(t.location(), "http://a.test/");
    EXPECT_EQ(w.clicksw, "zxx");
    EXPECT_TRUE(t.list().Visible()); // the loop closes it on the next click elsewhere
}

struct Suggestions : Lists {
    Suggestions()
    {
        w().List1(1).AddItem("www.one.test");
        w().List1(1).AddItem("www.two.test");
        w().Combo1->GotFocus.raise();
        w().Combo1->setText("test");
    }
};

TEST(DropDownLists, ARightClickOnASuggestionPutsItInTheBoxOnly)
{
    Suggestions t;
    tavrin::frmBrowse& w = t.w();
    ASSERT_TRUE(t.list().Visible());
    ASSERT_EQ(t.list().ListCount(), 2);
    const QString before = t.location();
    // The first row starts at the top of the list.
    t.list().MouseDown.raise(2, 0, 300, 30);
    EXPECT_EQ(w.Combo1->Text(), "www.one.test");
    EXPECT_EQ(w.checksw, "z"); // Go takes it as typed
    EXPECT_FALSE(t.list().Visible());
    t.settle();
    EXPECT_EQ(t.location(), before);
    // The box has the focus back and is edited again: typing on brings suggestions.
    EXPECT_EQ(w.cbosw, "x");
    w.Combo1->setText("two");
    EXPECT_TRUE(t.list().Visible());
    ASSERT_EQ(t.list().ListCount(), 1);
    EXPECT_EQ(t.list().List(0), "www.two.test");
}

TEST(DropDownLists, ARightClickBelowTheLastSuggestionChoosesNothing)
{
    Suggestions t;
    tavrin::frmBrowse& w = t.w();
    const QString typed = w.Combo1->Text();
    t.list().MouseDown.raise(2, 0, 300, 1500);
    EXPECT_EQ(t.list().ListIndex(), -1);
    EXPECT_EQ(w.Combo1->Text(), typed);
    EXPECT_FALSE(t.list().Visible());
    EXPECT_EQ(w.cbosw, "");
}

TEST(DropDownLists, ALeftPressOnASuggestionOnlyForgetsTheArrowWalk)
{
    Suggestions t;
    t.w().checksw = "x";
    t.list().MouseDown.raise(1, 0, 300, 30);
    EXPECT_EQ(t.w().checksw, "");
    EXPECT_TRUE(t.list().Visible());
    EXPECT_EQ(t.w().Combo1->Text(), "test");
}

TEST(DropDownLists, TheListOfLinksOpensTheLinkOfTheRowAndAnEmptySlotNothing)
{
    Lists t;
    tavrin::frmBrowse& w = t.w();
    tavrin::ToolbarState& s = tavrin::toolbarState(w);
    s.LinkUrls[1] = "http://a.test/";
    s.LinkUrls[2] = "http://b.test/";
    s.LinkUrls[3].clear();
    s.LinkCaptions[2] = "Bravo";
    w.ddown = "ll";
    t.ticks(1);
    ASSERT_EQ(w.ddown, "jj");
    ASSERT_EQ(t.list().ListCount(), 15);
    EXPECT_EQ(t.list().List(1), "   Bravo");
    t.choose(1);
    t.settle();
    EXPECT_EQ(t.location(), "http://b.test/");
    EXPECT_FALSE(t.list().Visible());

    w.ddown = "jj";
    t.choose(2); // slot 3 is empty
    t.settle();
    EXPECT_EQ(t.location(), "http://b.test/");
}

TEST(DropDownLists, APopupWindowClosesItsListWhenTheListLosesTheFocus)
{
    Lists t;
    tavrin::frmBrowse& w = t.w();
    t.open(75);
    t.list().LostFocus.raise();
    EXPECT_TRUE(t.list().Visible()); // a main window leaves it to the loop
    EXPECT_EQ(w.ddown, "a");
    w.offsw = "x";
    t.list().LostFocus.raise();
    EXPECT_FALSE(t.list().Visible());
    EXPECT_EQ(w.ddown, "");
    w.offsw.clear();
}

TEST(DropDownLists, ColoursFollowTheBrowserColoursAndTheXPToolbarColours)
{
    Lists t;
    tavrin::frmBrowse& w = t.w();
    controls::ThemeState& theme = controls::themeState();
    const controls::ThemeState saved = theme;
    struct Row {
        const char* name;
        bool back, text, xpLoaded, xp;
        win::ColorValue wantBack, wantText;
    };
    const Row rows[] = {
        {"system colours", false, false, false, false, 0x80000005, 0x80000008},
        {"the browser's own colours", true, true, false, false, 0x123456, 0x654321},
        {"XP toolbar colours win", true, true, true, true, 0x00AA00, 0x0000BB},
        {"only while the XP toolbars are on", true, true, true, false, 0x123456, 0x654321},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        w.mnuchange(0).setChecked(r.back);
        w.colours().mnutchange->setChecked(r.text);
        w.colours().holdbc = 0x123456;
        w.colours().holdfc = QString::number(0x654321);
        theme.XpColorsLoaded = r.xpLoaded ? "x" : "";
        theme.XpColor[3] = QString::number(0x00AA00);
        theme.XpColor[10] = QString::number(0x0000BB);
        w.xpsw = r.xp ? "x" : "";
        w.ColorDropDownList();
        EXPECT_EQ(t.list().BackColor(), r.wantBack);
        EXPECT_EQ(t.list().ForeColor(), r.wantText);
    }
    theme = saved;
    w.xpsw.clear();
}

// Each arrow of the XP bars opens its list just under itself: from the arrow's left edge, or
// ending at the arrow when the list would run past the window's right edge.
TEST(DropDownLists, EachArrowOpensItsListJustUnderIt)
{
    Lists t;
    tavrin::frmBrowse& w = t.w();
    tavrin::ToggleXPStyle1(w);
    t.settle();
    ASSERT_EQ(w.xpsw, "x");
    QWidget* window = w.hostWidget()->window();
    auto inWindow = [&](forms::Control& c) {
        return QRect(c.widget()->mapTo(window, QPoint(0, 0)), c.widget()->size());
    };
    int opened = 0;
    for (int arrow : {74, 75, 76, 78, 79, 80, 81, 82, 85}) {
        SCOPED_TRACE(arrow);
        controls::ucButton& button = w.ucButton1(arrow);
        if (!button.widget()->isVisibleTo(window))
            continue; // not on the bars of this style
        ++opened;
        button.Click.raise();
        t.ticks(1);
        ASSERT_TRUE(t.list().Visible());
        const QRect a = inWindow(button);
        const QRect l = inWindow(t.list());
        EXPECT_GE(l.top(), a.bottom()) << "over the arrow";
        EXPECT_LE(l.top(), a.bottom() + 4) << "below the arrow, away from it";
        if (l.left() > a.left() + 1 || l.right() < a.left())
            ADD_FAILURE() << "the list " << l.left() << ".." << l.right()
                          << " is not under the arrow at " << a.left();
        t.list().setVisible(false);
        w.ddown.clear();
    }
    EXPECT_GE(opened, 5);
}

} // namespace
