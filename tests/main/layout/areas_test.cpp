#include <gtest/gtest.h>

#include <functional>

#include "main/favorites/favorites_pages.h"
#include "main/layout/layout_util.h"
#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/toolbar_bands.h"
#include "platform/forms/menu.h"
#include "platform/forms/screen.h"
#include "platform/win/settings.h"
#include "platform/win/window_calls.h"
#include "platform/win/window_drag.h"
#include "tests/main/layout/layout_window.h"

using layout_test::plainWindow;
using layout_test::ScreenSize;

namespace {

// The window with the file that keeps the favorites area's width.
struct AreasWindow : layout_test::Window {
    QString widthFile() { return tavrin::FavoritesWidthFile(data()); }
};

// ---- favorites area

TEST(FavoritesArea, ShownBesideTheBrowsersAndHiddenAgain)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    w.mnutbars(2).setChecked(true);
    // The bar on the right is as wide as its buttons, docked at the right edge.
    const double R = w.Toolbar4->Width();
    ASSERT_GT(R, 0);
    ASSERT_LT(R, 1000);
    w.newwidth = 3045;
    tavrin::LayoutMainWindow(w);
    tavrin::ToggleFavoritesArea(w);
    EXPECT_EQ(w.favsw, QStringLiteral("x"));
    EXPECT_EQ(w.Toolbar5->Width(), 3070);
    EXPECT_EQ(layoutVars(w).wbleft1, 3280);
    EXPECT_EQ(layoutVars(w).wbwidth1, w.ScaleWidth() - 3200 - R);
    EXPECT_EQ(w.WebBrowser1->Left(), 3280);
    EXPECT_TRUE(w.Label6->Visible());
    EXPECT_EQ(w.Label6->Width(), 300);

    // A resize keeps the area: the pass places it again and the browsers stay beside it.
    w.Move(600, 600, 12000, 8000);
    EXPECT_EQ(w.WebBrowser1->Left(), 3280);
    EXPECT_EQ(w.WebBrowser1->Width(), w.ScaleWidth() - 3200 - R);

    w.mnutbars(2).setChecked(false);
    tavrin::ToggleFavoritesArea(w);
    EXPECT_TRUE(w.favsw.isEmpty());
    EXPECT_EQ(w.WebBrowser1->Left(), 120);
    EXPECT_EQ(w.WebBrowser1->Width(), w.ScaleWidth() - 40);
    EXPECT_FALSE(w.Label6->Visible());
}

// The page button bar covers the page strip: one button a row, none reaching past the strip
// into the list beside it, styled for the strip's height, the shown page's button pressed, and
// it goes with the strip.
TEST(FavoritesArea, ThePageBarStandsOverTheStripOneButtonARow)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    tavrin::LayoutMainWindow(w);
    tavrin::ToggleFavoritesArea(w);
    ASSERT_EQ(w.favsw, QStringLiteral("x"));
    forms::TabStrip& strip = w.TabStrip1(1);
    controls::McToolBar& bar = w.McToolBar1(1);
    EXPECT_TRUE(bar.Visible());
    EXPECT_EQ(bar.Left(), strip.Left());
    EXPECT_EQ(bar.Top(), strip.Top());
    EXPECT_EQ(bar.Width(), strip.Width());
    EXPECT_EQ(bar.Height(), strip.Height());
    EXPECT_LE(bar.Left() + bar.Width(), w.TreeView1(0).Left());
    const double tpp = forms::Screen().TwipsPerPixelX();
    ASSERT_EQ(bar.Button_Count(), 8);
    EXPECT_EQ(bar.ButtonsPerRow(), 1);
    EXPECT_LE(bar.ButtonsWidth() * tpp, strip.Width());
    EXPECT_GE(bar.ButtonsWidth() * tpp, strip.Width() - 2 * tpp) << "the buttons fill the strip";
    // The eight buttons share the strip's height, each still with its caption over its picture.
    EXPECT_LE(8 * bar.ButtonsHeight() * forms::Screen().TwipsPerPixelY(), strip.Height());
    EXPECT_GE(bar.ButtonsHeight(), 40);
    EXPECT_EQ(bar.button(1).IconAlignment, 1) << "captions over their pictures";
    EXPECT_TRUE(bar.GetButtonValue(1, 5).toBool()) << "the favorites page is shown";
    tavrin::ToggleFavoritesArea(w);
    EXPECT_FALSE(bar.Visible());
}

// How the page buttons stand in columns of each height (pixels, a caption line of 15): the full
// height while eight of it fit, then the column shared, the picture beside a compact caption
// once a caption no longer fits over it; pictures alone keep 32 while they fit.
TEST(FavoritesArea, ThePageButtonsShareAShortColumn)
{
    const struct {
        double column;
        bool iconsOnly;
        int height, alignment;
        bool compact;
    } cases[] = {
        {840, false, 84, 1, false}, {464, false, 58, 1, false}, {400, false, 50, 1, false},
        {376, false, 47, 1, false}, {300, false, 37, 2, true},  {840, true, 32, 4, false},
        {240, true, 30, 4, false},
    };
    for (const auto& c : cases) {
        const tavrin::AreaPageButtonLook look =
            tavrin::AreaPageButtonLookFor(c.column, c.iconsOnly, 15);
        EXPECT_EQ(look.height, c.height) << c.column << (c.iconsOnly ? " icons only" : "");
        EXPECT_EQ(look.alignment, c.alignment) << c.column;
        EXPECT_EQ(look.compactCaptions, c.compact) << c.column;
        EXPECT_LE(8 * look.height, c.column) << c.column;
    }
}

// The area-browser toggle: closed -> browser, favorites -> browser, browser -> closed.
TEST(FavoritesArea, TheBrowserToggleShowsTheSecondBrowserOrClosesIt)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    tavrin::LayoutMainWindow(w);

    w.favsww = QStringLiteral("x");
    tavrin::ToggleFavoritesAreaBrowser(w);
    EXPECT_EQ(w.favsw, QStringLiteral("x"));
    EXPECT_EQ(w.srchsw, QStringLiteral("b"));
    EXPECT_TRUE(w.favsww.isEmpty());

    tavrin::ToggleFavoritesAreaBrowser(w);
    EXPECT_TRUE(w.favsw.isEmpty());

    // Favorites showing: the toggle brings the browser instead of closing the area.
    w.srchsw.clear();
    tavrin::ToggleFavoritesArea(w);
    ASSERT_EQ(w.favsw, QStringLiteral("x"));
    ASSERT_TRUE(w.srchsw.isEmpty());
    tavrin::ToggleFavoritesAreaBrowser(w);
    EXPECT_EQ(w.favsw, QStringLiteral("x"));
    EXPECT_EQ(w.srchsw, QStringLiteral("b"));
}

TEST(FavoritesArea, OpeningRecoloursTheTreeButKeepsTheMarksOfNewFavorites)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    forms::TreeView& tree = w.TreeView1(0);
    tree.Nodes().Clear();
    struct Entry {
        const char* key;
        win::ColorValue colour;
        bool bold;
        bool keeps; // the colour it had
    };
    const Entry entries[] = {
        {"http://plain.test/", 0x00FF00, false, false},
        {"http://new.test/", 255, true, true},   // just added: keeps its mark
        {"http://red.test/", 255, false, false}, // red but not bold
        {"Folder>News", 255, true, false},       // a folder is never marked
    };
    for (const Entry& e : entries) {
        forms::Node& n = tree.Nodes().Add(QString(), forms::tvwLast, QString::fromLatin1(e.key),
                                          QString::fromLatin1(e.key));
        n.setForeColor(e.colour);
        n.setBold(e.bold);
    }
    w.TreeForeColor = 0x123456;
    for (bool own : {true, false}) {
        SCOPED_TRACE(own);
        w.mnuflf(0).setChecked(own);
        for (int i = 0; i < 4; ++i) {
            tree.Nodes(i + 1).setForeColor(entries[i].colour);
        }
        w.favsw.clear();
        tavrin::ToggleFavoritesArea(w);
        ASSERT_EQ(w.favsw, QStringLiteral("x"));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(tree.Nodes(i + 1).ForeColor(),
                      entries[i].keeps ? entries[i].colour
                                       : (own ? win::ColorValue(0x123456) : 0x80000008u))
                << entries[i].key;
        // A re-layout of the shown area leaves the colours alone.
        tree.Nodes(1).setForeColor(0x00FF00);
        w.passsw = QStringLiteral("x");
        tavrin::ToggleFavoritesArea(w);
        w.passsw.clear();
        EXPECT_EQ(tree.Nodes(1).ForeColor(), 0x00FF00u);
        tavrin::ToggleFavoritesArea(w); // closes it again
    }
}

TEST(FavoritesArea, ARelayoutNeitherTogglesNorPlaysTheClick)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    t.session->browsing.ClickSoundPath = t.data() + QStringLiteral("/click.wav");
    tavrin::ToggleFavoritesArea(w);
    const auto played = t.sounds.plays().size();
    w.passsw = QStringLiteral("x");
    tavrin::ToggleFavoritesArea(w);
    w.passsw.clear();
    EXPECT_EQ(w.favsw, QStringLiteral("x"));
    EXPECT_EQ(t.sounds.plays().size(), played);
}

struct SplitterCase {
    const char* name;
    double pressX, releaseX;
    bool rightToolbar;
    double want;
};

TEST(FavoritesArea, ThePageStripPicksTheContentsPage)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    forms::TabStrip& pages = w.TabStrip1(1);
    ASSERT_EQ(pages.Tabs().Count(), 8);
    EXPECT_EQ(pages.Tabs(6).Caption(), QStringLiteral("Popup's"));
    // Chosen by code: a click of the strip would build the page itself.
    auto select = [&](int page) { tavrin::SelectFavoritesAreaPage(w, page); };

    // List content on the Search or Browser page: back to page 1 with the favorites tree.
    for (int page : {2, 7}) {
        SCOPED_TRACE(page);
        w.favsw.clear();
        w.srchsw.clear();
        select(page);
        w.tabsw = QStringLiteral("x");
        tavrin::ToggleFavoritesArea(w);
        EXPECT_EQ(tavrin::layout::selectedPage(pages), 1);
        EXPECT_EQ(w.tabnbr, 1);
        EXPECT_TRUE(w.TreeView1(0).Visible());
        EXPECT_FALSE(w.TreeView1(1).Visible());
        EXPECT_EQ(w.tabsw, QStringLiteral("x")) << "the code selection leaves the flag as it was";
        tavrin::ToggleFavoritesArea(w);
    }

    // The list pages show the second list in the tree's place.
    for (int page : {3, 4, 5, 6, 8}) {
        SCOPED_TRACE(page);
        select(page);
        tavrin::ToggleFavoritesArea(w);
        ASSERT_EQ(w.favsw, QStringLiteral("x"));
        EXPECT_EQ(tavrin::layout::selectedPage(pages), page);
        EXPECT_TRUE(w.TreeView1(1).Visible());
        EXPECT_FALSE(w.TreeView1(0).Visible());
        EXPECT_EQ(w.TreeView1(1).Left(), w.TreeView1(0).Left());
        EXPECT_EQ(w.TreeView1(1).Width(), w.TreeView1(0).Width());
        tavrin::ToggleFavoritesArea(w);
        EXPECT_FALSE(w.TreeView1(1).Visible());
    }

    // Browser content keeps the Search page and otherwise shows the Browser page; the area
    // browser goes to its home page on its first showing only.
    t.session->browsing.HomePages[20] = QStringLiteral("http://area.test/");
    select(7);
    w.srchsw = QStringLiteral("x");
    tavrin::ToggleFavoritesArea(w);
    EXPECT_EQ(w.srchsw, QStringLiteral("b"));
    EXPECT_EQ(tavrin::layout::selectedPage(pages), 7);
    EXPECT_EQ(w.tabnbr, 7);
    EXPECT_EQ(w.firstsrchsw, QStringLiteral("x"));
    EXPECT_FALSE(w.TreeView1(0).Visible());
    EXPECT_FALSE(w.TreeView1(1).Visible());
    tavrin::ToggleFavoritesArea(w);
    tavrin::SelectFavoritesAreaPage(w, 1);
    EXPECT_EQ(w.tabnbr, 1);
    tavrin::ToggleFavoritesArea(w);
    EXPECT_EQ(tavrin::layout::selectedPage(pages), 2);
    EXPECT_EQ(w.tabnbr, 2);
}

TEST(FavoritesArea, EveryWayOfHidingPutsTheControlsAway)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    const double parked = forms::Screen().Width() + 5000;

    // The fixed area: everything, the splitter too, the area browser parked on the right.
    tavrin::ToggleFavoritesArea(w);
    ASSERT_TRUE(w.Label6->Visible());
    tavrin::ToggleFavoritesArea(w);
    EXPECT_FALSE(w.Label6->Visible());
    EXPECT_EQ(w.WebBrowser2->Left(), parked);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &w.TreeView1(0), &w.TreeView1(1), &*w.Toolbar5, &*w.Toolbar6, &*w.Toolbar7,
             &w.TabStrip1(1), &w.McToolBar1(1), &w.Frame1(1)})
        EXPECT_FALSE(c->Visible()) << c->Name().toStdString();

    // The sliding bar in a Kids mode's top band: the area browser leaves to the left and the
    // second list keeps its visibility.
    w.butsw = QStringLiteral("i");
    w.favsw2.clear();
    tavrin::FormMouseMove(w, 0, 30, 2000);
    ASSERT_EQ(w.favsw1, QStringLiteral("x"));
    w.TreeView1(1).setVisible(true);
    tavrin::FormMouseMove(w, 0, 500, 1000);
    EXPECT_TRUE(w.favsw1.isEmpty());
    EXPECT_EQ(w.WebBrowser2->Left(), -parked);
    EXPECT_TRUE(w.TreeView1(1).Visible());
    EXPECT_FALSE(w.TreeView1(0).Visible());
    EXPECT_FALSE(w.TabStrip1(1).Visible());
}

// The page frame goes around the area and the browsers beside it, with or without the web tab
// strip, and back around the browsers alone when the area goes.
TEST(FavoritesArea, ThePageFrameGoesAroundTheAreaAndTheBrowsers)
{
    for (bool tabs : {false, true}) {
        SCOPED_TRACE(tabs);
        AreasWindow t;
        tavrin::frmBrowse& w = t.w();
        plainWindow(w);
        if (tabs) {
            w.mnutbars(3).setChecked(true);
            w.tabsw = QStringLiteral("x");
        }
        t.session->layout.WallpaperOn.clear();
        w.mnubclr->setChecked(false);
        ASSERT_TRUE(w.mnuthfrm->Checked());
        w.newwidth = 3045;
        t.size(11000, 8000);
        tavrin::ToggleFavoritesArea(w);
        const forms::Frame& frame = w.Frame1(0);
        const browser::WebBrowser& page = *w.WebBrowser1;
        ASSERT_TRUE(frame.Visible());
        EXPECT_LT(frame.Left(), w.TabStrip1(1).Left());
        EXPECT_GT(frame.Left() + frame.Width(), page.Left() + page.Width());
        EXPECT_LT(frame.Top(), page.Top());
        EXPECT_GT(frame.Top() + frame.Height(), page.Top() + page.Height());
        // A resize places it so again.
        t.size(12000, 8000);
        EXPECT_LT(frame.Left(), w.TabStrip1(1).Left());
        EXPECT_GT(frame.Left() + frame.Width(), page.Left() + page.Width());

        tavrin::ToggleFavoritesArea(w);
        EXPECT_LT(frame.Left(), page.Left());
        EXPECT_GT(frame.Left(), page.Left() - 100);
        EXPECT_GT(frame.Left() + frame.Width(), page.Left() + page.Width());
    }
}

// In the thin frame with the toolbars at the bottom the favorites tree ends above the bands,
// level with the browsers beside it, whether the location bar is kept or not.
TEST(FavoritesArea, InTheThinFrameTheTreeEndsAboveTheBandsAtTheBottom)
{
    for (const char* hidden : {"", "x"}) {
        for (int place : {9, 10}) {
            SCOPED_TRACE(testing::Message()
                         << "location hidden '" << hidden << "' bands " << place);
            AreasWindow t;
            tavrin::frmBrowse& w = t.w();
            plainWindow(w);
            w.butsw = QStringLiteral("t");
            tavrin::BuildToolbarBands(w);
            t.session->layout.StatusBarHidden = QString::fromLatin1(hidden);
            t.session->layout.WallpaperOn.clear();
            w.mnubclr->setChecked(false);
            tavrin::ViewMenuCommand(w, place);
            ASSERT_FALSE(w.botsw.isEmpty());
            w.mnuframe->setChecked(true);
            w.newwidth = 3045;
            t.size(11000, 8000);
            tavrin::ToggleFavoritesArea(w);
            const forms::TreeView& tree = w.TreeView1(0);
            const double treeBottom = tree.Top() + tree.Height();
            EXPECT_LE(treeBottom, w.CoolBar1->Top());
            EXPECT_NEAR(treeBottom, layoutVars(w).topf + layoutVars(w).heightf, 5);
        }
    }
}

// The area-tools bar at the add bar's right end takes the add bar's look, in the fixed area and
// in the sliding bar.
TEST(FavoritesArea, TheAreaToolsBarLooksLikeTheAddBar)
{
    for (bool sliding : {false, true}) {
        SCOPED_TRACE(sliding);
        AreasWindow t;
        tavrin::frmBrowse& w = t.w();
        plainWindow(w);
        w.Toolbar5->setStyle(forms::tbrFlat);
        w.Toolbar5->setAppearance(0);
        w.Toolbar7->setStyle(forms::tbrStandard);
        w.Toolbar7->setAppearance(1);
        t.size(11000, 8000);
        if (sliding) {
            w.favsw.clear();
            tavrin::ShowSlidingFavoritesBar(w);
        } else {
            tavrin::ToggleFavoritesArea(w);
        }
        EXPECT_EQ(w.Toolbar7->Style(), forms::tbrFlat);
        EXPECT_EQ(w.Toolbar7->Appearance(), 0);
    }
}

TEST(FavoritesSplitter, BoundsAndSaving)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    w.butsw = QStringLiteral("t");
    w.newwidth = 3045;
    tavrin::ToggleFavoritesArea(w);
    const double start = w.TreeView1(0).Width() + w.TabStrip1(1).Width();

    // Press and release in the middle (K 300 in Toolbar mode): the tree and the page strip.
    tavrin::FavoritesSplitterDown(w, 150);
    tavrin::FavoritesSplitterUp(w, 150, 200);
    EXPECT_EQ(w.newwidth, start);
    EXPECT_EQ(w.holdpos, 230);
    EXPECT_EQ(*vb::readLines(t.widthFile()),
              QStringList{" " + QString::number(start, 'f', 0) + " "});

    // Far right: the window bounds the width.
    w.mnuthin->setChecked(true);
    tavrin::FavoritesSplitterDown(w, 0);
    tavrin::FavoritesSplitterUp(w, 50000, 200);
    EXPECT_EQ(w.newwidth, w.ScaleWidth() - 200);

    // Far left: the area keeps its smallest width, and that is not written as 0 or below.
    tavrin::FavoritesSplitterDown(w, 0);
    tavrin::FavoritesSplitterUp(w, -50000, 5);
    EXPECT_EQ(w.newwidth, tavrin::kMinFavoritesWidth);
    const auto saved = vb::parseNumber(vb::readLines(t.widthFile())->first());
    ASSERT_TRUE(saved);
    EXPECT_GE(*saved, tavrin::kMinFavoritesWidth);

    // A release without a press only re-parents the splitter.
    const double before = w.newwidth;
    tavrin::FavoritesSplitterUp(w, 4000, 200);
    EXPECT_EQ(w.newwidth, before);
    EXPECT_TRUE(w.locksw.isEmpty());
}

TEST(FavoritesSplitter, TheRightToolbarBoundsTheWidth)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    w.Move(0, 0, 12000, 8000);
    w.mnutbars(2).setChecked(true);
    w.Toolbar4->setLeft(9000);
    w.mnuthin->setChecked(false);
    tavrin::ToggleFavoritesArea(w);
    tavrin::FavoritesSplitterDown(w, 0);
    tavrin::FavoritesSplitterUp(w, 20000, 200);
    EXPECT_EQ(w.newwidth, 8800);
}

TEST(FavoritesSplitter, TheAreaBrowsersWidthIsNotSaved)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    w.srchsw = QStringLiteral("x");
    tavrin::ToggleFavoritesArea(w);
    EXPECT_EQ(w.srchsw, QStringLiteral("b"));
    tavrin::FavoritesSplitterDown(w, 0);
    tavrin::FavoritesSplitterUp(w, 1000, 200);
    EXPECT_FALSE(vb::FileExists(t.widthFile()));
}

TEST(FavoritesWidthFile, ReadWithDefaultsForMissingOrUnusableValues)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    tavrin::LoadFavoritesWidth(w);
    EXPECT_EQ(w.newwidth, 3045);
    EXPECT_EQ(w.holdpos, 241);
    const struct {
        const char* line;
        double width;
        int pos;
    } cases[] = {{" 4500 ", 4500, 338},
                 {"0", 3045, 241},
                 {"-200", 3045, 241},
                 {"wide", 3045, 241},
                 {"1e308", 3045, 241}};
    for (const auto& c : cases) {
        vb::writeLines(t.widthFile(), {QString::fromLatin1(c.line)});
        tavrin::LoadFavoritesWidth(w);
        EXPECT_EQ(w.newwidth, c.width) << c.line;
        EXPECT_EQ(w.holdpos, c.pos) << c.line;
    }
}

// ---- the area's toolbars

TEST(AreaToolbars, TheListPagesOfferOnlyTheAddButton)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    tavrin::ToggleFavoritesArea(w);
    forms::Toolbar& add = *w.Toolbar5;
    EXPECT_TRUE(add.Visible());
    EXPECT_TRUE(add.Buttons(1).Visible());
    for (int i : {2, 3, 4, 5, 6, 7, 8, 9})
        EXPECT_FALSE(add.Buttons(i).Visible()) << i;
    EXPECT_EQ(add.Buttons(1).Caption().trimmed(), QStringLiteral("Add Favorite"));
    EXPECT_EQ(add.TextAlignment(), forms::tbrTextAlignRight);
    EXPECT_FALSE(w.Combo2(0).Visible());
    EXPECT_FALSE(w.ProgressBar1(3).Visible());

    tavrin::SetGroupsPageCaptions(w);
    EXPECT_EQ(add.Buttons(1).Caption().trimmed(), QStringLiteral("Add Group"));
    EXPECT_EQ(add.Buttons(1).ToolTipText(), QStringLiteral("Create New or Save Selected Group"));
    EXPECT_EQ(w.Toolbar6->Buttons(2).Caption(), QStringLiteral("Launch       "));
    EXPECT_EQ(w.Toolbar6->Buttons(2).ToolTipText(), QStringLiteral("Launch Selected Group"));

    // Narrow bars shorten the captions.
    add.setWidth(2400);
    tavrin::FitFavoritesToolbarCaptions(w);
    EXPECT_EQ(add.Buttons(1).Caption(), QStringLiteral("Add Fav"));
    add.setWidth(2000);
    tavrin::FitFavoritesToolbarCaptions(w);
    EXPECT_EQ(add.Buttons(1).Caption(), QStringLiteral("Add"));
    EXPECT_EQ(w.Toolbar6->Buttons(1).Caption(), QStringLiteral("Ex/Cl  "));
}

TEST(AreaToolbars, TheAreaBrowsersNavigationBarAndItsProgressBarWidth)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    const struct {
        double newwidth, progress;
    } cases[] = {{6035, 375}, {6036, 750}};
    for (const auto& c : cases) {
        w.favsw.clear();
        w.srchsw = QStringLiteral("x");
        w.newwidth = c.newwidth;
        tavrin::ToggleFavoritesArea(w);
        ASSERT_EQ(w.srchsw, QStringLiteral("b"));
        forms::Toolbar& add = *w.Toolbar5;
        EXPECT_EQ(w.ProgressBar1(3).Width(), c.progress) << c.newwidth;
        for (int i : {2, 3, 4, 5, 6, 8})
            EXPECT_TRUE(add.Buttons(i).Visible()) << i;
        EXPECT_TRUE(add.Buttons(1).Caption().isEmpty());
        EXPECT_FALSE(w.Toolbar6->Visible());
        EXPECT_FALSE(w.TreeView1(0).Visible());
        EXPECT_EQ(w.ProgressBar1(3).Left(), w.Toolbar7->Left() - w.ProgressBar1(3).Width() - 15);
        // (The box comes back in whole pixels; its place keeps the twips it was given.)
        EXPECT_NEAR(add.Buttons(7).Width(), w.Combo2(0).Width(), 15);
        forms::ButtonMenuCollection& menu = add.Buttons(4).ButtonMenus();
        ASSERT_EQ(menu.Count(), 3);
        EXPECT_EQ(menu.Item(1).Text(), QStringLiteral("AutoRefresh On/Off"));
        EXPECT_EQ(menu.Item(3).Key(), QStringLiteral("a3"));
        tavrin::ToggleFavoritesArea(w);
    }
}

TEST(AreaToolbars, ATooNarrowBarKeepsTheAddressBoxAtTenTwips)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    w.srchsw = QStringLiteral("x");
    w.newwidth = 600;
    tavrin::ToggleFavoritesArea(w);
    // The box keeps its smallest width (10 twips, one pixel on screen) and so does its place.
    EXPECT_LE(w.Combo2(0).Width(), 15);
    EXPECT_LE(w.Toolbar5->Buttons(7).Width(), 15);
}

TEST(AreaToolbars, ButtonsArePressedOnlyWithStayPressedButAlwaysReleased)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    forms::ToolbarButton& sw = w.Toolbar7->Buttons(QStringLiteral("switch"));
    w.mnubprs->setChecked(true);
    tavrin::MarkAreaButtons(w, tavrin::AreaMark::Browser);
    EXPECT_EQ(w.favb, QStringLiteral("b"));
    EXPECT_EQ(sw.Value(), 1);
    w.mnubprs->setChecked(false);
    tavrin::MarkAreaButtons(w, tavrin::AreaMark::Browser);
    EXPECT_TRUE(w.favb.isEmpty());
    EXPECT_EQ(sw.Value(), 0);
    w.mnubprs->setChecked(true);
    tavrin::MarkAreaButtons(w, tavrin::AreaMark::Pages);
    EXPECT_EQ(w.favb, QStringLiteral("x"));
    EXPECT_EQ(sw.Value(), 0);
    tavrin::MarkAreaButtons(w, tavrin::AreaMark::None);
    EXPECT_TRUE(w.favb.isEmpty());
}

// ---- split screen

TEST(SplitScreen, TopAndBottomWindowsShareTheScreen)
{
    AreasWindow t;
    tavrin::frmBrowse& top = t.w();
    tavrin::ToggleSplitScreen(top);
    ASSERT_TRUE(top.mnu2b->Checked());
    const auto windows = t.session->windows();
    ASSERT_EQ(windows.size(), 2u);
    tavrin::frmBrowse& bottom = *windows[1];
    // The bottom window is a further window like any other: it shows once its first page is on
    // its way, set up by that navigation with the profile's tabs.
    t.ticks(14);
    EXPECT_TRUE(bottom.Visible());
    EXPECT_EQ(bottom.window2, QStringLiteral("x"));
    EXPECT_EQ(bottom.McToolBar1(0).Button_Count(), top.McToolBar1(0).Button_Count());
    const tavrin::layout::LayoutState& ls = t.session->layout;
    EXPECT_EQ(top.Top(), -60);
    EXPECT_EQ(top.Height(), std::round(ls.SplitTotalHeight / 2));
    EXPECT_EQ(top.WindowState(), forms::vbNormal);
    EXPECT_EQ(top.fullscr, QStringLiteral("x"));
    EXPECT_EQ(bottom.wind2, QStringLiteral("x"));
    EXPECT_TRUE(bottom.mnu2b->Checked());
    EXPECT_EQ(bottom.Top(), bottom.Height() - 80);
    EXPECT_EQ(bottom.Height(), top.Height());
    EXPECT_TRUE(ls.SplitSecondPending.isEmpty());
    EXPECT_TRUE(ls.SplitCreateState.isEmpty());
    EXPECT_TRUE(top.locksw.isEmpty());

    // Dragging the top window's lower edge: the bottom window takes the rest.
    top.setHeight(top.Height() + 600);
    t.ticks(1);
    EXPECT_EQ(bottom.Height(), ls.SplitTotalHeight - top.Height());
    EXPECT_EQ(bottom.Top(), top.Height() - 80);
    EXPECT_EQ(top.Top(), -60) << "the outer edge stays pinned";

    // Ending the split: the bottom window closes, the top one is one maximised window again.
    tavrin::ToggleSplitScreen(top);
    t.ticks(3);
    EXPECT_FALSE(bottom.isLoaded());
    EXPECT_FALSE(top.mnu2b->Checked());
    EXPECT_EQ(top.WindowState(), forms::vbMaximized);
    EXPECT_TRUE(top.fullscr.isEmpty());
    EXPECT_EQ(t.session->core.SplitEndedNotice, QStringLiteral("ee"));
}

TEST(SplitScreen, InToolbarModeBothWindowsShowTheCompactBarAlike)
{
    AreasWindow t;
    tavrin::frmBrowse& top = t.w();
    top.mnutool1->Click.raise();
    t.ticks(5);
    ASSERT_EQ(top.butsw, QStringLiteral("t"));
    tavrin::ToggleSplitScreen(top);
    t.ticks(14);
    const auto windows = t.session->windows();
    ASSERT_EQ(windows.size(), 2u);
    tavrin::frmBrowse& bottom = *windows[1];
    ASSERT_TRUE(bottom.mnu2b->Checked());
    EXPECT_EQ(bottom.butsw, QStringLiteral("t"));
    EXPECT_EQ(bottom.fullscr, QStringLiteral("x"));
    // Each window's compact bar stands on the window with the address box and the busy picture
    // over their places in it, above the page; the bottom window's as the top window's.
    for (tavrin::frmBrowse* w : {&top, &bottom}) {
        SCOPED_TRACE(w == &top ? "top" : "bottom");
        forms::Toolbar& bar = *w->Toolbar2;
        const auto window = static_cast<forms::ControlHost*>(w);
        EXPECT_EQ(bar.Container(), window);
        EXPECT_EQ(w->Combo1->Container(), window);
        forms::ToolbarButton* combo = tavrin::layout::buttonByKey(bar, QStringLiteral("combo"));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(w->Combo1->Left(), combo->Left());
        const double barEnd = bar.Top() + bar.Height();
        EXPECT_LT(w->Combo1->Top(), barEnd);
        EXPECT_LT(w->Picture1(0).Top(), barEnd);
        EXPECT_GE(w->Picture1(0).Left(), bar.Buttons(35).Left());
        EXPECT_GE(w->WebBrowser1->Top(), barEnd);
    }
    EXPECT_EQ(bottom.Combo1->Left(), top.Combo1->Left());
    // The menu bar follows the top window's Menu Bar check, as for every window it opens.
    EXPECT_EQ(bottom.mnutbars(1).Checked(), top.mnutbars(1).Checked());
}

TEST(SplitScreen, ABottomWindowThatFailsToStartLeavesNothingHeld)
{
    AreasWindow t;
    tavrin::frmBrowse& top = t.w();
    t.session->layout.StartSplitBottomWindow = [](tavrin::frmBrowse&) { return false; };
    tavrin::ToggleSplitScreen(top);
    const tavrin::layout::LayoutState& ls = t.session->layout;
    EXPECT_FALSE(top.mnu2b->Checked());
    EXPECT_EQ(top.WindowState(), forms::vbMaximized);
    EXPECT_TRUE(top.fullscr.isEmpty());
    EXPECT_TRUE(ls.SplitSecondPending.isEmpty());
    EXPECT_TRUE(ls.SplitCreateState.isEmpty());
    EXPECT_TRUE(top.locksw.isEmpty());
    EXPECT_EQ(t.session->windows().size(), 1u);
}

// With "stay pressed" the split buttons show pressed as soon as a split starts; without it they
// stay as they are.
TEST(SplitScreen, StayPressedShowsTheSplitButtonsPressed)
{
    for (bool stay : {false, true}) {
        SCOPED_TRACE(stay);
        AreasWindow t;
        tavrin::frmBrowse& top = t.w();
        t.session->layout.StartSplitBottomWindow = [](tavrin::frmBrowse&) { return true; };
        top.mnubprs->setChecked(stay);
        tavrin::ToggleSplitScreen(top);
        ASSERT_TRUE(top.mnu2b->Checked());
        for (forms::Toolbar* bar : {&*top.Toolbar2, &*top.Toolbar11}) {
            forms::ToolbarButton* b = tavrin::layout::buttonByKey(*bar, QStringLiteral("split"));
            ASSERT_NE(b, nullptr) << bar->Name().toStdString();
            EXPECT_EQ(b->Style() == forms::tbrCheck && b->Value() == forms::tbrPressed, stay)
                << bar->Name().toStdString();
        }
    }
}

// ---- sliding favorites bar and the form's mouse

TEST(SlidingFavoritesBar, OpensAtTheLeftEdgeBelowTheTopBand)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("t");
    w.favsw2.clear();
    w.favsw.clear();
    tavrin::FormMouseMove(w, 0, 30, 650);
    EXPECT_TRUE(w.favsw1.isEmpty());
    tavrin::FormMouseMove(w, 0, 51, 800);
    EXPECT_TRUE(w.favsw1.isEmpty());
    tavrin::FormMouseMove(w, 0, 30, 700);
    EXPECT_EQ(w.favsw1, QStringLiteral("x"));
    EXPECT_TRUE(w.TabStrip1(1).Visible());
    EXPECT_TRUE(w.favsw.isEmpty()) << "the bar is not the fixed area";
    // Back into the top band: the bar goes.
    tavrin::FormMouseMove(w, 0, 500, 600);
    EXPECT_TRUE(w.favsw1.isEmpty());
    EXPECT_FALSE(w.TabStrip1(1).Visible());

    // In full screen at any height; never while the option is off or after a press.
    w.fullscr = QStringLiteral("x");
    tavrin::FormMouseMove(w, 0, 30, 100);
    EXPECT_EQ(w.favsw1, QStringLiteral("x"));
    tavrin::HideSlidingFavoritesBar(w);
    w.msedwn = QStringLiteral("x");
    tavrin::FormMouseMove(w, 0, 30, 900);
    EXPECT_TRUE(w.favsw1.isEmpty());
    EXPECT_EQ(w.msedwn, QStringLiteral("z"));
    w.msedwn.clear();
    w.favsw2 = QStringLiteral("x");
    tavrin::FormMouseMove(w, 0, 30, 900);
    EXPECT_TRUE(w.favsw1.isEmpty());
}

// In the thin page frame the sliding bar stands inside the frame's edge, as the fixed area does;
// its page buttons are styled for the strip with the shown page's button pressed.
TEST(SlidingFavoritesBar, InTheThinFrameItStandsInsideTheFrame)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w);
    t.session->layout.WallpaperOn.clear();
    w.mnubclr->setChecked(false);
    w.mnuframe->setChecked(true);
    w.favsw2.clear();
    w.favsw.clear();
    w.srchsw.clear();
    w.newwidth = 3045;
    t.size(11000, 8000);
    tavrin::ShowSlidingFavoritesBar(w);
    ASSERT_EQ(w.favsw1, QStringLiteral("x"));
    const forms::TabStrip& pages = w.TabStrip1(1);
    EXPECT_EQ(pages.Left(), w.Frame1(0).Left() + 75);
    EXPECT_EQ(w.TreeView1(0).Left(), pages.Left() + pages.Width());
    EXPECT_EQ(w.Toolbar5->Left(), 170);
    EXPECT_EQ(w.Toolbar5->Width(), 3045 - 35);
    const controls::McToolBar& bar = w.McToolBar1(1);
    EXPECT_EQ(bar.Height(), pages.Height());
    EXPECT_TRUE(bar.GetButtonValue(1, 5).toBool()) << "the favorites page is shown";
}

// The bar slides in with nothing picked in the favorites tree.
TEST(SlidingFavoritesBar, ComesInWithNothingPicked)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    w.favsw2.clear();
    w.favsw.clear();
    w.srchsw.clear();
    t.size(11000, 8000);
    forms::TreeView& tree = w.TreeView1(0);
    forms::Node& fav = tree.Nodes().Add(QString(), forms::tvwLast, "http://b.test/", "Bravo");
    tree.setSelectedItem(&fav);
    ASSERT_NE(tree.SelectedItem(), nullptr);
    tavrin::ShowSlidingFavoritesBar(w);
    ASSERT_EQ(w.favsw1, QStringLiteral("x"));
    EXPECT_EQ(tree.SelectedItem(), nullptr);
}

// The loop hides the bar once the pointer has left it: past holdpos pixels, or past 170 pixels
// when no splitter position is known.
TEST(SlidingFavoritesBar, TheLoopHidesItOnceThePointerLeavesIt)
{
    struct Case {
        int holdpos, inside, outside;
    };
    for (const Case c : {Case{241, 240, 242}, Case{0, 170, 171}}) {
        SCOPED_TRACE(c.holdpos);
        AreasWindow t;
        tavrin::frmBrowse& w = t.w();
        w.butsw = QStringLiteral("t");
        w.favsw2.clear();
        w.favsw.clear();
        w.holdpos = c.holdpos;
        auto pointAt = [&](int clientX) {
            win::POINT p{clientX, 200};
            win::ClientToScreen(w.hWnd(), &p);
            win::SetCursorPos(p.x, p.y);
        };
        pointAt(c.inside);
        tavrin::FormMouseMove(w, 0, 30, 2000);
        ASSERT_EQ(w.favsw1, QStringLiteral("x"));
        t.ticks(2);
        EXPECT_EQ(w.favsw1, QStringLiteral("x"));
        EXPECT_TRUE(w.TabStrip1(1).Visible());
        pointAt(c.outside);
        t.ticks(1);
        EXPECT_TRUE(w.favsw1.isEmpty());
        EXPECT_FALSE(w.TabStrip1(1).Visible());
        EXPECT_FALSE(w.TreeView1(0).Visible());
    }
}

// A press near the left edge holds the bar back until the pointer has been away from the edge.
TEST(SlidingFavoritesBar, APressAtTheEdgeWaitsUntilThePointerMovedAway)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("t");
    w.favsw2.clear();
    auto pointAt = [&](int clientX) {
        win::POINT p{clientX, 200};
        win::ClientToScreen(w.hWnd(), &p);
        win::SetCursorPos(p.x, p.y);
    };
    w.msedwn = QStringLiteral("z");
    pointAt(5);
    t.ticks(1);
    tavrin::FormMouseMove(w, 0, 30, 2000);
    EXPECT_TRUE(w.favsw1.isEmpty());
    pointAt(11);
    t.ticks(1);
    EXPECT_TRUE(w.msedwn.isEmpty());
    tavrin::FormMouseMove(w, 0, 30, 2000);
    EXPECT_EQ(w.favsw1, QStringLiteral("x"));
}

TEST(FormMouse, TheLocationBarFollowsThePageUnlessItIsLoading)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    t.ticks(20);
    w.tabbusy(w.websw) = false;
    tavrin::FormMouseMove(w, 0, 3000, 3000);
    EXPECT_TRUE(w.Label2->Caption().startsWith(QStringLiteral("Location: ")));
    w.Label2->setCaption(QStringLiteral("busy"));
    w.tabbusy(w.websw) = true;
    tavrin::FormMouseMove(w, 0, 3000, 3000);
    EXPECT_EQ(w.Label2->Caption(), QStringLiteral("busy"));
}

// ---- View menu

TEST(ViewMenu, ScrollBarsAndTilingItemsActThroughTheirCommands)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    // Item 7 flips the scroll bars of every tab, item 6 those of the current tab only.
    w.mnuatop(7).Click.raise();
    EXPECT_EQ(w.scrbarsw, QStringLiteral("x"));
    w.mnuatop(7).Click.raise();
    EXPECT_TRUE(w.scrbarsw.isEmpty());
    w.mnuatop(6).Click.raise();
    EXPECT_TRUE(w.scrbarsw.isEmpty());
    // Items 13 to 15 tile and untile the browsers.
    w.mnuatop(13).Click.raise();
    EXPECT_EQ(w.verthorz, QStringLiteral("v"));
    w.mnuatop(14).Click.raise();
    EXPECT_EQ(w.verthorz, QStringLiteral("h"));
    w.mnuatop(15).Click.raise();
    EXPECT_TRUE(w.verthorz.isEmpty());
    EXPECT_TRUE(w.locksw.isEmpty());
    // The separators and the items' own wording.
    EXPECT_EQ(w.mnuatop(0).Caption(), QStringLiteral("-"));
    EXPECT_EQ(w.mnuatop(2).Caption(), QStringLiteral("Set Zoom To Normal            Ctrl+0"));
    EXPECT_EQ(w.mnuatop(7).Caption(), QStringLiteral("ScrollBar On/Off (For All Web Tabs)"));
}

// ---- the context menu and moving a window by its body

TEST(FormMouse, APopupWithoutTitleBarGetsItBackOnARightClick)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    w.offsw = QStringLiteral("x");
    w.capt = QStringLiteral("Tavrin - Popup");
    w.toffsw = QStringLiteral("x");
    w.setBorderStyle(forms::vbBSNone);
    w.MouseUp.raise(forms::vbLeftButton, 0, 3000, 3000);
    EXPECT_EQ(w.toffsw, QStringLiteral("x"));
    w.MouseUp.raise(forms::vbRightButton, 0, 3000, 3000);
    EXPECT_TRUE(w.toffsw.isEmpty());
    EXPECT_EQ(w.BorderStyle(), forms::vbSizable);
    EXPECT_EQ(w.Caption(), QStringLiteral("Tavrin - Popup"));
    w.offsw.clear();
}

TEST(FormMouse, RightClicksOpenTheFullMenuFromTheFormAndTheBarPanes)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    media::SoundRecorder& sounds = t.sounds;
    w.session.browsing.ClickSoundPath = t.data() + QStringLiteral("/click.wav");
    QStringList popped;
    forms::setPopupMenuHook([&](forms::Menu& m, QPoint) { popped << m.Name(); });
    const struct {
        const char* where;
        std::function<void(int button)> release;
        int menus; // on a right click
        int clicks;
    } cases[] = {
        {"form", [&](int b) { w.MouseUp.raise(b, 0, 3000, 3000); }, 1, 0},
        {"menu-bar pane", [&](int b) { w.Picture5->MouseUp.raise(b, 0, 10, 10); }, 1, 1},
        {"spacer band 2", [&](int b) { w.Picture3(2).MouseUp.raise(b, 0, 10, 10); }, 1, 1},
        {"spacer band 7", [&](int b) { w.Picture3(7).MouseUp.raise(b, 0, 10, 10); }, 1, 1},
        {"first band", [&](int b) { w.Picture3(1).MouseUp.raise(b, 0, 10, 10); }, 0, 0},
    };
    for (const auto& c : cases) {
        popped.clear();
        const std::size_t before = sounds.plays().size();
        c.release(forms::vbLeftButton);
        EXPECT_TRUE(popped.isEmpty()) << c.where;
        c.release(forms::vbRightButton);
        EXPECT_EQ(popped.size(), c.menus) << c.where;
        if (c.menus) {
            EXPECT_EQ(popped.value(0), QStringLiteral("mnupopup")) << c.where;
        }
        EXPECT_EQ(int(sounds.plays().size() - before), c.clicks) << c.where;
    }
    // A popup shows no menu: with its title bar on a right click does nothing.
    w.offsw = QStringLiteral("x");
    popped.clear();
    w.MouseUp.raise(forms::vbRightButton, 0, 3000, 3000);
    EXPECT_TRUE(popped.isEmpty());
    w.offsw.clear();
    forms::setPopupMenuHook(nullptr);
}

TEST(FormMouse, PressesAndReleasesHoldAPopupsPageFittingBack)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    forms::setPopupMenuHook([](forms::Menu&, QPoint) {});
    const struct {
        const char* what;
        std::function<void()> act;
        bool holds;
    } cases[] = {
        {"press", [&] { w.MouseDown.raise(forms::vbLeftButton, 0, 3000, 3000); }, true},
        {"release", [&] { w.MouseUp.raise(forms::vbLeftButton, 0, 3000, 3000); }, true},
        {"page frame release", [&] { w.Frame1(0).MouseUp.raise(forms::vbLeftButton, 0, 10, 10); },
         true},
        {"right click of a popup without title bar",
         [&] {
             w.offsw = QStringLiteral("x");
             w.toffsw = QStringLiteral("x");
             w.MouseUp.raise(forms::vbRightButton, 0, 3000, 3000);
             w.offsw.clear();
         },
         false},
    };
    for (const auto& c : cases) {
        w.handsized.clear();
        c.act();
        EXPECT_EQ(w.handsized == QStringLiteral("x"), c.holds) << c.what;
    }
    forms::setPopupMenuHook(nullptr);
}

TEST(FormMouse, ThePointerOnTheWindowEndsHoverLooksAndBringsTheAlternatePointerBack)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    w.imgdef(3).Move(980, 580, 535, 535);
    w.imgsw = QStringLiteral("3");
    w.colorh = QStringLiteral("x");
    w.mnufarw->setChecked(true);
    w.setMousePointer(0);
    forms::Screen().setMousePointer(0);
    tavrin::FormMouseMove(w, 0, 3000, 3000);
    EXPECT_TRUE(w.imgsw.isEmpty());
    EXPECT_EQ(w.imgdef(3).Left(), 1000);
    EXPECT_TRUE(w.colorh.isEmpty());
    EXPECT_EQ(forms::Screen().MousePointer(), 99);
    EXPECT_EQ(w.Label6->MousePointer(), 99);
    // The hourglass of a busy window stays.
    forms::Screen().setMousePointer(0);
    w.setMousePointer(11);
    tavrin::FormMouseMove(w, 0, 3000, 3000);
    EXPECT_EQ(forms::Screen().MousePointer(), 0);
    w.setMousePointer(0);
    w.mnufarw->setChecked(false);
}

TEST(FormMouse, WindowsMoveByTheirBodyOnlyWhereTheyMay)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    win::countDragsForTests(true);
    // The menu-bar pane moves a normal window with the left button only.
    w.setWindowState(forms::vbNormal);
    w.Picture5->MouseMove.raise(forms::vbRightButton, 0, 10, 10);
    EXPECT_EQ(win::dragsStartedForTests(), 0);
    w.Picture5->MouseMove.raise(forms::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(win::dragsStartedForTests(), 1);
    w.setWindowState(forms::vbMaximized);
    w.Picture5->MouseMove.raise(forms::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(win::dragsStartedForTests(), 1) << "a maximised window stays";
    // In a Kids mode the form's free area moves the window, maximised too; not in Toolbar mode.
    w.butsw = QStringLiteral("t");
    tavrin::FormMouseMove(w, forms::vbLeftButton, 3000, 3000);
    EXPECT_EQ(win::dragsStartedForTests(), 1);
    w.butsw = QStringLiteral("i");
    tavrin::FormMouseMove(w, forms::vbLeftButton, 3000, 3000);
    EXPECT_EQ(win::dragsStartedForTests(), 2);
    win::countDragsForTests(false);
}

TEST(ViewMenu, AlwaysOnTopTwiceLeavesTheTableAsItWas)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    const auto before = t.session->core.TopmostHwnds;
    tavrin::ViewMenuCommand(w, 17);
    EXPECT_TRUE(w.mnuatop(17).Checked());
    EXPECT_EQ(t.session->core.TopmostHwnds[0], w.hWnd());
    EXPECT_EQ(win::GetSetting(QStringLiteral("Qvlk"), QStringLiteral("Options"),
                              QStringLiteral("Top"), QString()),
              QStringLiteral("TRUE"));
    tavrin::ViewMenuCommand(w, 17);
    EXPECT_FALSE(w.mnuatop(17).Checked());
    EXPECT_EQ(t.session->core.TopmostHwnds, before);
    EXPECT_EQ(win::GetSetting(QStringLiteral("Qvlk"), QStringLiteral("Options"),
                              QStringLiteral("Top"), QString()),
              QStringLiteral("FALSE"));
}

TEST(ViewMenu, ToolbarPlacesOnlyInToolbarMode)
{
    AreasWindow t;
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("s");
    tavrin::ViewMenuCommand(w, 9);
    EXPECT_TRUE(w.botsw.isEmpty());
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w); // the first build, with its factory options, comes first
    tavrin::ViewMenuCommand(w, 10);
    EXPECT_EQ(w.botsw, QStringLiteral("z"));
    tavrin::ViewMenuCommand(w, 11);
    EXPECT_TRUE(w.botsw.isEmpty());
    EXPECT_TRUE(w.locksw.isEmpty());
}

} // namespace
