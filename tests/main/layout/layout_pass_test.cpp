#include "main/toolbars/button_modes.h"
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <functional>

#include "controls/common/theme_state.h"
#include "main/layout/layout_pass.h"
#include "main/layout/layout_util.h"
#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/toolbar_bands.h"
#include "platform/forms/screen.h"
#include "platform/win/window_calls.h"
#include "tests/main/layout/layout_window.h"

using layout_test::plainWindow;
using layout_test::ScreenSize;

namespace {

using Window = layout_test::Window;

// ---- guards and the update lock

TEST(LayoutPass, SkipResize1ReturnsAtOnce)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    const double top = w.Label2->Top();
    w.skipresize1 = QStringLiteral("x");
    layoutVars(w).laststate = QStringLiteral("9");
    w.Move(600, 600, 9000, 6000);
    EXPECT_EQ(w.Label2->Top(), top);
    EXPECT_EQ(layoutVars(w).laststate, QStringLiteral("9")) << "not even the bookkeeping runs";
    EXPECT_TRUE(w.locksw.isEmpty());
}

TEST(LayoutPass, SkipResizeBKeepsOnlyTheBookkeeping)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    const double top = w.Label2->Top();
    w.skipresize = QStringLiteral("b");
    layoutVars(w).laststate = QStringLiteral("9");
    w.Move(600, 600, 9000, 6000);
    EXPECT_EQ(layoutVars(w).laststate, QStringLiteral("0"));
    EXPECT_EQ(w.Label2->Top(), top);
    EXPECT_EQ(w.skipresize, QStringLiteral("b"));
}

TEST(LayoutPass, ALockTakenByAnotherTagIsNeitherTakenNorReleased)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.locksw = QStringLiteral("fav");
    t.size(9000);
    EXPECT_EQ(w.locksw, QStringLiteral("fav"));
    w.locksw.clear();
    t.size(9100);
    EXPECT_TRUE(w.locksw.isEmpty()) << "the pass releases its own lock";
}

TEST(LayoutPass, TheBrowserRectangleIsKeptAndTheCurrentBrowserFillsIt)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    t.size(11000);
    EXPECT_EQ(w.WebBrowser1->Top(), layoutVars(w).topf);
    EXPECT_EQ(w.WebBrowser1->Left(), layoutVars(w).leftf);
    EXPECT_EQ(w.WebBrowser1->Width(), layoutVars(w).widthf);
    EXPECT_EQ(w.WebBrowser1->Height(), layoutVars(w).heightf);
    EXPECT_GT(layoutVars(w).heightf, 0);
    EXPECT_LE(layoutVars(w).topf + layoutVars(w).heightf, w.Label2->Top());
}

// A window shorter than its bars gives a negative browser height: nothing is applied and the
// browsers keep the height they had, however many passes follow, with or without the page frame
// and the web tabs (the frame takes 10 twips off the strip, which must not happen again and again).
TEST(LayoutPass, AWindowShorterThanItsBarsKeepsTheBrowserHeight)
{
    struct Case {
        bool frame, tabs;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " tabs " << c.tabs);
        Window t;
        tavrin::frmBrowse& w = t.w();
        w.mnuframe->setChecked(c.frame);
        w.mnutbars(3).setChecked(c.tabs);
        if (!c.tabs)
            w.tabsw.clear();
        t.size(11000, 8000);
        const double h = w.WebBrowser1->Height();
        const double strip = w.TabStrip1(0).Height();
        ASSERT_GT(h, 0);
        t.size(11000, 1500);
        for (int pass = 0; pass < 3; ++pass)
            t.layout();
        EXPECT_EQ(w.WebBrowser1->Height(), h);
        if (c.tabs) {
            EXPECT_EQ(w.TabStrip1(0).Height(), strip);
        }
        EXPECT_TRUE(w.locksw.isEmpty());
        // Back at a usable height the browsers fill the rectangle as before.
        t.size(11000, 8000);
        EXPECT_EQ(w.WebBrowser1->Height(), h);
    }
}

// ---- Kids modes

TEST(KidsPanel, SquareModeWideAndNarrowPanel)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("s");
    w.imoffsw = QStringLiteral("x");
    t.size(10441);
    EXPECT_EQ(w.Combo1->Width(), 4695);
    EXPECT_EQ(w.Command3->Left(), 9240);
    EXPECT_EQ(w.Command8->Left(), 10520);
    EXPECT_EQ(w.Command8->Top(), 620);
    t.size(10440);
    EXPECT_EQ(w.Command8->Left(), 6120);
    EXPECT_EQ(w.Combo1->Width(), 4695) << "the address box follows imoffsw";
    w.imoffsw.clear();
    t.size(10439);
    EXPECT_EQ(w.Combo1->Width(), 2895);
    EXPECT_EQ(w.Command3->Left(), 7560);
}

TEST(KidsPanel, ImageModeKeepsTheDesignAddressWidth)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.butsw.clear();
    w.imoffsw = QStringLiteral("x");
    for (double width : {8000.0, 10441.0, 14000.0}) {
        t.size(width);
        EXPECT_EQ(w.Combo1->Width(), 2895) << width;
    }
}

// Without a profile the picture buttons show the built-in pictures: every one Image mode shows
// has a picture, and each is the one its built-in slot holds (History, Color and Find take
// slots 21, 22 and 16).
TEST(KidsPanel, ImageModeShowsTheBuiltInPictures)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.mnubut->Click.raise();
    ASSERT_EQ(w.nobutsw, QStringLiteral("x"));
    int shown = 0;
    for (int i = 0; i <= 23; ++i) {
        forms::Image& button = w.imgdef(i);
        if (!button.Visible())
            continue;
        ++shown;
        EXPECT_FALSE(button.Picture().isNull()) << "picture button " << i;
    }
    EXPECT_GE(shown, 10);
    const struct {
        int button, builtIn;
    } sources[] = {{0, 0}, {15, 15}, {16, 21}, {17, 22}, {18, 16}, {22, 20}, {23, 23}};
    for (const auto& s : sources)
        EXPECT_EQ(w.imgdef(s.button).Picture(), w.img1(s.builtIn).Picture())
            << "picture button " << s.button;
}

TEST(KidsPanel, SquareModeIsScaledOnlyAboveAnOuterWidthOf12120)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("s");
    t.size(12120);
    EXPECT_EQ(w.Command1->Left(), 720);
    t.size(14000);
    EXPECT_DOUBLE_EQ(w.Command1->Left(), 720 * w.ScaleWidth() / 12120);
    EXPECT_DOUBLE_EQ(w.Combo1->Left(), w.Label1->Left() + 600);
    EXPECT_DOUBLE_EQ(w.Combo1->Width(), w.Command13->Left() - w.Combo1->Left() - 100);
}

TEST(KidsPanel, ResetPutsBackTheDesignTable)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("s");
    w.Picture5->setHeight(300);
    w.Picture5->setVisible(true);
    w.imgdef(4).Move(1, 1, 1, 1);
    w.Command7->setLeft(1);
    tavrin::ResetKidsButtonPositions(w);
    EXPECT_EQ(w.imgdef(4).Left(), 3950);
    EXPECT_EQ(w.imgdef(4).Top(), 300 + 480);
    EXPECT_EQ(w.imgdef(4).Width(), 375);
    EXPECT_EQ(w.Command7->Left(), 4320);
    EXPECT_EQ(w.Image2->Width(), 1575);
    EXPECT_EQ(w.Combo1->Width(), 2895);
    EXPECT_FALSE(w.imgdef(6).Visible());

    w.butsw = QStringLiteral("t");
    w.Command7->setLeft(1);
    tavrin::ResetKidsButtonPositions(w);
    EXPECT_EQ(w.Command7->Left(), 1) << "nothing in Toolbar mode";
}

TEST(KidsPanel, BrowserRectangleOutsideFullScreen)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("s");
    // Without the tab strip and the page frame, whose areas would decide the rectangle.
    w.mnutbars(3).setChecked(false);
    w.mnuframe->setChecked(false);
    w.tabsw.clear();
    w.thinsw.clear();
    t.size(11000);
    EXPECT_EQ(layoutVars(w).leftf, 120);
    EXPECT_EQ(layoutVars(w).widthf, w.ScaleWidth() - 40);
    w.thinsw = QStringLiteral("x");
    w.toffsw = QStringLiteral("x");
    t.size(11100);
    EXPECT_EQ(layoutVars(w).leftf, 25);
    EXPECT_EQ(layoutVars(w).widthf, w.ScaleWidth() - 60);
    EXPECT_FALSE(w.ProgressBar1(0).Visible());
}

// ---- location bar and tab strip

TEST(LocationBar, BrowsersEndTenAboveTheLocationBarWithoutTabs)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    tavrin::SetSquareButtonMode(w);
    w.session.layout.WallpaperOn = QStringLiteral("x");
    w.mnuframe->setChecked(true);
    w.tabsw.clear();
    w.mnutbars(3).setChecked(false);
    t.size(11000);
    EXPECT_EQ(w.Label2->Top(), w.ScaleHeight() - 280);
    EXPECT_EQ(layoutVars(w).topf + layoutVars(w).heightf, w.Label2->Top() - 10);
}

TEST(LocationBar, TabStylesGiveTheBrowserRectangle)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.mnutbars(3).setChecked(true);
    // Without the page frame, which would take the rectangle from its own inner area.
    w.mnuframe->setChecked(false);
    forms::TabStrip& strip = w.TabStrip1(0);
    strip.setStyle(0);
    strip.setPlacement(forms::tabPlacementBottom);
    t.size(11000);
    EXPECT_DOUBLE_EQ(layoutVars(w).topf, strip.ClientTop());
    EXPECT_DOUBLE_EQ(layoutVars(w).leftf, strip.ClientLeft());
    EXPECT_DOUBLE_EQ(layoutVars(w).widthf, strip.ClientWidth());
    EXPECT_DOUBLE_EQ(layoutVars(w).heightf, strip.ClientHeight());

    strip.setStyle(2);
    strip.setPlacement(forms::tabPlacementLeft);
    t.size(11100);
    EXPECT_DOUBLE_EQ(layoutVars(w).widthf, strip.Width() - 330);
    EXPECT_DOUBLE_EQ(layoutVars(w).topf, strip.ClientTop() - 75);
    EXPECT_DOUBLE_EQ(layoutVars(w).heightf, strip.ClientHeight() + 125);
}

// The web-tab button bar keeps every tab in one row at the strip's foot, so the browsers, tiled
// or not, end where that row begins and hide none of the tabs.
TEST(LocationBar, TheWebTabBarIsOneRowBelowTheBrowsers)
{
    for (int tabs : {6, 12, 20}) {
        SCOPED_TRACE(tabs);
        Window t;
        tavrin::frmBrowse& w = t.w();
        w.mnutbars(3).setChecked(true);
        w.tabsw = QStringLiteral("x");
        while (w.numtabs < tabs)
            w.AddRemoveWebTab(0);
        t.size(12280, 8860);
        const controls::McToolBar& bar = w.McToolBar1(0);
        ASSERT_TRUE(bar.Visible());
        EXPECT_EQ(bar.Height(), bar.ButtonsHeight() * forms::Screen().TwipsPerPixelY());
        EXPECT_LE(w.WebBrowser1->Top() + w.WebBrowser1->Height(), bar.Top() + 30);
        w.mnuatop(13).Click.raise();
        ASSERT_EQ(w.verthorz, QStringLiteral("v"));
        for (int p = 1; p <= tabs; ++p) {
            const browser::WebBrowser* b = w.TabBrowser(w.tabmap[std::size_t(p)]);
            // Rows rounded to whole twips may add a few twips, under a pixel.
            EXPECT_LE(b->Top() + b->Height(), bar.Top() + 30 + 5) << "tile " << p;
        }
    }
}

// ---- Toolbar mode

// Toolbars at the bottom above the location bar end 15 twips above it.
TEST(ToolbarMode, BandsAtTheBottomEndAboveTheLocationBar)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w); // the first build, with its factory options, comes first
    t.session->layout.StatusBarHidden.clear();
    tavrin::ViewMenuCommand(w, 9);
    ASSERT_EQ(w.botsw, QStringLiteral("x"));
    t.size(11000, 8000);
    ASSERT_TRUE(w.Label2->Visible());
    EXPECT_EQ(w.CoolBar1->Top() + w.CoolBar1->Height(), w.Label2->Top() - 15);
    EXPECT_LE(layoutVars(w).topf + layoutVars(w).heightf, w.CoolBar1->Top());
}

// The title bar's height comes off the rectangle the bars leave, beyond the 19 pixels (285
// twips at 15 twips a pixel) the bars were drawn for: d = 285 - caption. Later steps fit the
// height to the location bar, so the bars' step is judged on its own, in and out of full screen.
TEST(ToolbarMode, TheCaptionAllowanceFollowsTheSystemCaptionHeight)
{
    struct Restore {
        ~Restore() { win::overrideSystemMetricForTests(win::SM_CYCAPTION, -1); }
    } restore;
    Window t;
    tavrin::frmBrowse& w = t.w();
    ASSERT_EQ(w.butsw, QStringLiteral("t"));
    ASSERT_DOUBLE_EQ(forms::Screen().TwipsPerPixelY(), 15);
    t.size(11000, 8000);
    auto rectangleHeight = [&](int captionPixels) {
        win::overrideSystemMetricForTests(win::SM_CYCAPTION, captionPixels);
        tavrin::layout::Pass p;
        tavrin::layout::readWindowFacts(w, p);
        tavrin::layout::ToolbarRectangleStep(w, p);
        return p.HEIGHT;
    };
    for (const char* full : {"", "x"}) {
        SCOPED_TRACE(testing::Message() << "full screen '" << full << "'");
        w.fullscr = QLatin1String(full);
        w.toffsw.clear();
        const double base = rectangleHeight(19);
        EXPECT_DOUBLE_EQ(rectangleHeight(22), base - 45) << "330 twips of caption: d = -45";
        EXPECT_DOUBLE_EQ(rectangleHeight(16), base + 45);
        // Without the title bar the caption plays no part.
        w.toffsw = QStringLiteral("x");
        const double off = rectangleHeight(19);
        EXPECT_DOUBLE_EQ(rectangleHeight(22), off);
    }
    w.fullscr.clear();
    w.toffsw.clear();
}

// Leaving Toolbar mode parks the band bar beyond the screen's right edge. Coming back, from
// either Kids mode, docks it across the top again with its toolbars in it, and the browsers
// begin below it.
TEST(ToolbarMode, TheBandBarComesBackAcrossTheTopAfterAKidsMode)
{
    for (const char* kids : {"image", "square", "image then square"}) {
        SCOPED_TRACE(kids);
        Window t;
        tavrin::frmBrowse& w = t.w();
        ASSERT_EQ(w.butsw, QStringLiteral("t"));
        t.size(11000, 8000);
        const double width = w.CoolBar1->Width(), height = w.CoolBar1->Height();
        const QLatin1String way(kids);
        if (way.startsWith(QLatin1String("image")))
            w.mnubut->Click.raise();
        if (way.endsWith(QLatin1String("square")))
            w.mnusquare->Click.raise();
        ASSERT_NE(w.butsw, QStringLiteral("t"));
        ASSERT_GT(w.CoolBar1->Left(), w.ScaleWidth()) << "the Kids modes park the band bar";
        w.mnutool1->Click.raise();
        ASSERT_EQ(w.butsw, QStringLiteral("t"));
        forms::CoolBar& cool = *w.CoolBar1;
        EXPECT_TRUE(cool.Visible());
        EXPECT_EQ(cool.Left(), 0);
        EXPECT_EQ(cool.Top(), 0);
        EXPECT_EQ(cool.Width(), width);
        EXPECT_EQ(cool.Height(), height);
        EXPECT_TRUE(w.Toolbar1->Visible());
        EXPECT_TRUE(w.Toolbar2->Visible());
        EXPECT_GE(layoutVars(w).topf, cool.Top() + cool.Height() - 15);
        // A resize keeps it docked.
        t.size(10000, 8000);
        EXPECT_EQ(cool.Left(), 0);
        EXPECT_EQ(cool.Width(), w.ScaleWidth());
    }
}

// ---- page frame and wallpaper

TEST(PageFrame, ThinFrameSpansTheInnerWidth)
{
    struct Case {
        bool thin, rightBar;
        double left, widthLoss;
    };
    for (const Case c :
         {Case{false, false, 75, 150}, Case{true, false, 0, 0}, Case{false, true, 75, 150}}) {
        SCOPED_TRACE(testing::Message() << "thin " << c.thin << " right " << c.rightBar);
        Window t;
        tavrin::frmBrowse& w = t.w();
        w.butsw = QStringLiteral("t");
        w.mnubclr->setChecked(false);
        t.session->layout.WallpaperOn.clear();
        w.mnuframe->setChecked(true);
        w.thinsw = c.thin ? QStringLiteral("x") : QString();
        w.mnutbars(2).setChecked(c.rightBar);
        w.Toolbar4->setVisible(c.rightBar);
        t.size(11000, 8000);
        const forms::Frame& frame = w.Frame1(0);
        ASSERT_TRUE(frame.Visible());
        EXPECT_EQ(frame.Left(), c.left);
        // The docked bar is as wide as its buttons.
        const double right = c.rightBar ? w.Toolbar4->Width() : 0;
        EXPECT_LT(right, 1000);
        EXPECT_EQ(frame.Width(), w.ScaleWidth() - c.widthLoss - right);
    }
}

// The thin frame with the toolbars at the bottom above the location bar: the browsers end just
// above the bands, and so does the frame's inside.
TEST(PageFrame, TheThinFrameEndsAtTheBandsAtTheBottom)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    plainWindow(w);
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w);
    t.session->layout.StatusBarHidden.clear();
    t.session->layout.WallpaperOn.clear();
    w.mnubclr->setChecked(false);
    tavrin::ViewMenuCommand(w, 9);
    ASSERT_EQ(w.botsw, QStringLiteral("x"));
    w.mnuframe->setChecked(true);
    t.size(11000, 8000);
    const double bands = w.CoolBar1->Top();
    EXPECT_LE(layoutVars(w).topf + layoutVars(w).heightf, bands);
    EXPECT_GE(layoutVars(w).topf + layoutVars(w).heightf, bands - 45);
    const forms::Frame& frame = w.Frame1(0);
    EXPECT_GT(frame.Top() + frame.Height(), layoutVars(w).topf + layoutVars(w).heightf);
}

TEST(PageFrame, AWallpaperInAKidsModeHidesTheFrame)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("i");
    t.session->layout.WallpaperOn = QStringLiteral("x");
    for (bool thinFrame : {false, true}) {
        w.mnuframe->setChecked(thinFrame);
        t.size(11000 + (thinFrame ? 100 : 0), 8000);
        EXPECT_FALSE(w.Frame1(0).Visible()) << thinFrame;
    }
}

// Whether a is drawn before (under) b: both on one window, a earlier in its stacking.
bool stackedUnder(const forms::Control& a, const forms::Control& b)
{
    const QWidget* wa = a.widget();
    const QWidget* wb = b.widget();
    if (!wa || !wb || !wa->parentWidget() || wa->parentWidget() != wb->parentWidget())
        return false;
    const QObjectList& order = wa->parentWidget()->children();
    return order.indexOf(const_cast<QWidget*>(wa)) < order.indexOf(const_cast<QWidget*>(wb));
}

// The page frame lies under every browser whatever the layout, so that a page's painting never
// has the frame drawn again over it, and a frame with a colour of its own never hides the page.
// Other tabs' browsers come into the page area too, and the favorites area's browser beside it.
TEST(PageFrame, EveryLayoutKeepsTheFrameUnderTheBrowsers)
{
    struct Case {
        const char* name;
        std::function<void(tavrin::frmBrowse&)> set;
    };
    const Case cases[] = {
        {"toolbar mode, regular frame", [](tavrin::frmBrowse&) {}},
        {"thin frame", [](tavrin::frmBrowse& w) { w.mnuframe->setChecked(true); }},
        {"thin frame, thin edges",
         [](tavrin::frmBrowse& w) {
             w.mnuframe->setChecked(true);
             w.thinsw = QStringLiteral("x");
         }},
        {"image mode", [](tavrin::frmBrowse& w) { w.mnubut->Click.raise(); }},
        {"square mode", [](tavrin::frmBrowse& w) { w.mnusquare->Click.raise(); }},
        {"a frame colour of its own",
         [](tavrin::frmBrowse& w) {
             w.PageFrameColor = 0x0000C0;
             w.Frame1(0).setBackColor(w.PageFrameColor);
         }},
        {"favorites area", [](tavrin::frmBrowse& w) { tavrin::ToggleFavoritesArea(w); }},
        {"full screen", [](tavrin::frmBrowse& w) { tavrin::ToggleFullScreen(w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window t;
        tavrin::frmBrowse& w = t.w();
        t.session->layout.WallpaperOn.clear();
        w.mnubclr->setChecked(false);
        t.size(11000, 8000);
        c.set(w);
        // Twice: a pass that finds the order right leaves it.
        for (int pass = 0; pass < 2; ++pass) {
            t.size(11000 + 100 * pass, 8000);
            const forms::Frame& frame = w.Frame1(0);
            ASSERT_TRUE(frame.Visible());
            EXPECT_TRUE(stackedUnder(frame, *w.WebBrowser1));
            EXPECT_TRUE(stackedUnder(frame, *w.WebBrowser2));
            for (int n : w.WebBrowser9.indexes())
                EXPECT_TRUE(stackedUnder(frame, w.WebBrowser9(n))) << n;
        }
    }
}

// A wallpaper picture without width or height would never advance its tiles: nothing is painted,
// and the call returns.
TEST(PageFrame, AnEmptyWallpaperTilePaintsNothing)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    t.session->layout.WallpaperOn = QStringLiteral("x");
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::red);
    w.Image17->setPicture(tile);
    w.Image17->setWidth(0);
    tavrin::TileFormWallpaper(w);
    tavrin::TileMenuBarWallpaper(w);
    w.Image17->setWidth(60);
    w.Image17->setHeight(0);
    tavrin::TileFormWallpaper(w);
    tavrin::TileMenuBarWallpaper(w);
    SUCCEED();
}

struct CompactCase {
    bool maximised, large;
    double width;
};

TEST(ToolbarMode, CompactFullScreenAddressWidths)
{
    const CompactCase cases[] = {
        {true, false, 4260}, {false, false, 2910}, {true, true, 2500}, {false, true, 1500}};
    for (const CompactCase& c : cases) {
        Window t;
        tavrin::frmBrowse& w = t.w();
        w.butsw = QStringLiteral("t");
        w.fullscr = QStringLiteral("x");
        // A full-screen window in the normal state would leave full screen; the title-bar
        // drop keeps it in.
        layoutVars(w).statesw = QStringLiteral("x");
        w.mnularge->setChecked(c.large);
        if (c.maximised)
            w.setWindowState(forms::vbMaximized);
        t.layout();
        EXPECT_EQ(w.Combo1->Width(), c.width) << c.maximised << c.large;
    }
}

TEST(ToolbarMode, ButtonsAllAcrossHidesAndShowsTheNavigationButtons)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    forms::Toolbar& t2 = *w.Toolbar2;
    while (t2.Buttons().Count() < 35)
        t2.Buttons().Add();
    w.butsw = QStringLiteral("t");
    w.mnubtop->setChecked(false);
    t.size(11000);
    for (int i = 6; i <= 22; ++i)
        EXPECT_FALSE(t2.Buttons(i).Visible()) << i;
    w.mnubtop->setChecked(true);
    w.mnutfb->setChecked(false);
    t.size(11100);
    for (int i = 6; i <= 22; ++i)
        EXPECT_EQ(t2.Buttons(i).Visible(), i != 6 && i != 11 && i != 16) << i;
}

TEST(ToolbarMode, NarrowScreensHideThreeButtons)
{
    for (double screen : {12120.0, 12121.0}) {
        Window t;
        forms::Screen().overrideSizeForTests(screen, 9000);
        tavrin::frmBrowse& w = t.w();
        // Outside Toolbar mode nothing else shows the three buttons again.
        tavrin::SetSquareButtonMode(w);
        for (forms::Toolbar* bar : {&*w.Toolbar1, &*w.Toolbar2})
            while (bar->Buttons().Count() < 16)
                bar->Buttons().Add();
        for (int i : {9, 11, 16}) {
            w.Toolbar1->Buttons(i).setVisible(true);
            w.Toolbar2->Buttons(i).setVisible(true);
        }
        t.size(9000);
        EXPECT_EQ(w.Toolbar1->Buttons(9).Visible(), screen > 12120);
        EXPECT_EQ(w.Toolbar2->Buttons(11).Visible(), screen > 12120);
        EXPECT_EQ(w.Toolbar2->Buttons(16).Visible(), screen > 12120);
    }
}

// ---- tiling

TEST(Tiling, GridTables)
{
    using tavrin::GridTiles;
    // Three tabs: two side by side above, one across the whole width below.
    auto g3 = GridTiles(3, 1000, 100, 6000, 9000);
    ASSERT_EQ(g3.size(), 3u);
    EXPECT_EQ(g3[0].top, 1000);
    EXPECT_EQ(g3[0].left, 100);
    EXPECT_EQ(g3[0].width, 4500);
    EXPECT_EQ(g3[1].left, 4600);
    EXPECT_EQ(g3[2].top, 4000);
    EXPECT_EQ(g3[2].left, 100);
    EXPECT_EQ(g3[2].width, 9000);
    EXPECT_EQ(g3[2].height, 3000);
    // Ten tabs: three rows, the last holding tabs 7 to 10 at a quarter each.
    auto g10 = GridTiles(10, 0, 0, 6000, 9000);
    ASSERT_EQ(g10.size(), 10u);
    EXPECT_EQ(g10[5].top, 2000);
    EXPECT_EQ(g10[5].left, 6000);
    for (int i = 6; i < 10; ++i) {
        EXPECT_EQ(g10[i].top, 4000);
        EXPECT_EQ(g10[i].width, 2250);
        EXPECT_EQ(g10[i].left, (i - 6) * 2250);
    }
    // Twenty tabs: seven rows, the last holding tabs 19 and 20 at half the width.
    auto g20 = GridTiles(20, 0, 0, 7000, 9000);
    EXPECT_EQ(g20[17].top, 5000);
    EXPECT_EQ(g20[17].width, 3000);
    EXPECT_EQ(g20[18].top, 6000);
    EXPECT_EQ(g20[18].width, 4500);
    EXPECT_EQ(g20[19].left, 4500);
}

TEST(Tiling, TwoColumns)
{
    auto c2 = tavrin::ColumnTiles(2, 0, 0, 6000, 9000);
    EXPECT_EQ(c2[0].width, 9000);
    EXPECT_EQ(c2[1].top, 3000);
    EXPECT_EQ(c2[1].left, 0);
    auto c3 = tavrin::ColumnTiles(3, 0, 0, 6000, 9000);
    EXPECT_EQ(c3[0].height, 3000);
    EXPECT_EQ(c3[1].top, 3000);
    EXPECT_EQ(c3[1].left, 0);
    EXPECT_EQ(c3[2].left, 4500);
    EXPECT_EQ(c3[2].top, 0);
    EXPECT_EQ(c3[2].height, 6000);
}

TEST(Tiling, ThePassTilesAndTileNormalPutsOneBrowserBack)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    const int n = w.numtabs;
    ASSERT_GE(n, 3);
    w.verthorz = QStringLiteral("v");
    t.size(11000);
    EXPECT_TRUE(w.mnuatop(13).Checked());
    auto tiles = tavrin::GridTiles(n, layoutVars(w).topf, layoutVars(w).leftf,
                                   layoutVars(w).heightf, layoutVars(w).widthf);
    for (int p = 1; p <= n; ++p) {
        browser::WebBrowser* b = w.TabBrowser(w.tabmap[std::size_t(p)]);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->Left(), tiles[std::size_t(p - 1)].left) << p;
        EXPECT_EQ(b->Top(), tiles[std::size_t(p - 1)].top) << p;
    }
    tavrin::TileNormal(w);
    EXPECT_TRUE(w.verthorz.isEmpty());
    EXPECT_TRUE(w.mnuatop(15).Checked());
    int onScreen = 0;
    for (int p = 1; p <= n; ++p)
        onScreen += w.TabBrowser(w.tabmap[std::size_t(p)])->Left() < forms::Screen().Width();
    EXPECT_EQ(onScreen, 1);
}

// ---- clock

TEST(Clock, FloatsInItsCornerOfTheBrowserRectangle)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("t");
    w.session.layout.ClockOnTabBar = QStringLiteral("x");
    w.session.layout.ClockCorner = QStringLiteral("b");
    tavrin::PlaceTabBarClock(w, 1000, 6000, 9000, 120);
    EXPECT_EQ(w.picClock->Top(), 1085);
    EXPECT_EQ(w.picClock->Left(), 7695);
    EXPECT_EQ(w.picClock->Width(), 1100);
    EXPECT_EQ(w.picClock->Height(), 975);
    w.session.layout.ClockCorner = QStringLiteral("a");
    tavrin::PlaceTabBarClock(w, 1000, 6000, 9000, 120);
    EXPECT_EQ(w.picClock->Top(), 5700);

    w.butsw = QStringLiteral("s");
    w.picClock->Move(1, 1);
    tavrin::PlaceTabBarClock(w, 1000, 6000, 9000, 120);
    EXPECT_EQ(w.picClock->Left(), 1) << "the Kids panel places its own clock";
}

// ---- status badges

TEST(StatusIndicators, BadgesAbutRightToLeftInTheirOrder)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.Label2->setVisible(true);
    w.mnus1->setChecked(true);   // SP
    w.mnuauto->setChecked(true); // AB (and ABSP with mnus2(0) in tab 1)
    w.mnus2(0).setChecked(true);
    w.mnu2b->setChecked(true);     // SS
    w.mnuscrsav->setChecked(true); // DSS
    w.websw = 1;
    tavrin::ArrangeStatusIndicators(w);
    const int order[] = {115, 120, 122, 114, 113};
    double edge = w.Combo2(2).Left() - 20;
    for (int b : order) {
        controls::ucButton& u = w.ucButton1(b);
        EXPECT_TRUE(u.Visible()) << b;
        EXPECT_DOUBLE_EQ(u.Left() + u.Width(), edge) << b;
        edge = u.Left();
    }
    for (int b : {116, 121, 123, 118, 117, 119})
        EXPECT_FALSE(w.ucButton1(b).Visible()) << b;
    EXPECT_EQ(w.ucButton1(114).ToolTipText(), QStringLiteral("AutoBrowse Stop Popup Activated"));

    w.websw = 2;
    tavrin::ArrangeStatusIndicators(w);
    EXPECT_FALSE(w.ucButton1(114).Visible()) << "ABSP only in tab 1";
}

TEST(StatusIndicators, NoneWithoutTheLocationBarOrInAPopup)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.mnus1->setChecked(true);
    w.Label2->setVisible(false);
    tavrin::ArrangeStatusIndicators(w);
    EXPECT_FALSE(w.ucButton1(115).Visible());
    EXPECT_FALSE(w.ProgressBar1(4).Visible());

    w.Label2->setVisible(true);
    tavrin::ArrangeStatusIndicators(w);
    EXPECT_TRUE(w.ucButton1(115).Visible());
    w.offsw = QStringLiteral("x");
    w.ucButton1(115).setVisible(false);
    tavrin::ArrangeStatusIndicators(w);
    EXPECT_FALSE(w.ucButton1(115).Visible());
}

// A long address in the location bar stops where the zoom box and the badges begin, and the
// zoom box and the status boxes keep their foot inside the window (they were cut at its bottom
// edge), in the window's own layout pass.
TEST(StatusIndicators, TheLocationTextEndsBeforeTheBadgesAndTheBoxesStayInside)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.Label2->setVisible(true);
    w.Label2->setCaption(QStringLiteral("Location: ") + QString(400, QLatin1Char('x')));
    w.mnus1->setChecked(true); // SP
    const QString savedMeter = controls::themeState().CpuMeterUnavailable;
    for (const bool meter : {false, true}) {
        SCOPED_TRACE(meter ? "with the meter box" : "without it");
        controls::themeState().CpuMeterUnavailable = meter ? QString() : QStringLiteral("x");
        tavrin::LayoutMainWindow(w);
        tavrin::ArrangeStatusIndicators(w);
        double leftmost = w.Combo2(2).Left();
        for (int b = 113; b <= 123; ++b)
            if (w.ucButton1(b).Visible())
                leftmost = std::min(leftmost, w.ucButton1(b).Left());
        for (int i = 0; i <= 11; ++i)
            if (w.Check1(i).Visible() && i != 9)
                leftmost = std::min(leftmost, w.Check1(i).Left());
        ASSERT_TRUE(w.ucButton1(115).Visible() || w.Check1(1).Visible());
        EXPECT_LE(w.Label2->Left() + w.Label2->Width(), leftmost);
        EXPECT_GT(w.Label2->Width(), 1000);
        EXPECT_LE(w.Combo2(2).Top() + w.Combo2(2).Height(), w.ScaleHeight() + 15);
        if (meter) {
            EXPECT_LE(w.Check1(9).Top() + w.Check1(9).Height(), w.ScaleHeight() + 15);
        }
    }
    controls::themeState().CpuMeterUnavailable = savedMeter;
}

// ---- full screen

TEST(FullScreen, TheToggleLeavesAfterTitleBarOffWasCheckedInPlainFullScreen)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    tavrin::ToggleFullScreen(w);
    EXPECT_EQ(w.fullscr, QStringLiteral("x"));
    EXPECT_EQ(w.WindowState(), forms::vbMaximized);
    w.mnufull2->setChecked(true);
    tavrin::ToggleFullScreen(w);
    EXPECT_TRUE(w.fullscr.isEmpty()) << "a second press leaves full screen";
    EXPECT_EQ(w.WindowState(), forms::vbMaximized) << "leaving keeps the window maximised";
    EXPECT_TRUE(w.locksw.isEmpty());
}

TEST(FullScreen, LeavingBringsTheToolbarBandsBack)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    ASSERT_EQ(w.butsw, QStringLiteral("t"));
    const bool bands = w.CoolBar1->Visible(), navigation = w.Toolbar2->Visible(),
               address = w.Combo1->Visible();
    tavrin::ToggleFullScreen(w);
    tavrin::ToggleFullScreen(w);
    EXPECT_TRUE(w.fullscr.isEmpty());
    EXPECT_EQ(w.CoolBar1->Visible(), bands);
    EXPECT_EQ(w.Toolbar2->Visible(), navigation);
    EXPECT_EQ(w.Combo1->Visible(), address);
    // The compact bar parked the band bar past the screen's edge: it is docked across the top.
    EXPECT_EQ(w.CoolBar1->Left(), 0);
    EXPECT_EQ(w.CoolBar1->Top(), 0);
    EXPECT_EQ(w.CoolBar1->Width(), w.ScaleWidth());
    // No Kids picture comes back over the bars.
    for (int i = 0; i <= 23; ++i)
        EXPECT_FALSE(w.imgdef(i).Visible()) << "picture button " << i;
}

TEST(FullScreen, TotalFullScreenRemembersAndRestoresTheBars)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.tabsw = QStringLiteral("x");
    w.mnutbars(3).setChecked(true);
    w.TabStrip1(0).setPlacement(forms::tabPlacementBottom);
    w.mnutbars(2).setChecked(true);
    tavrin::HideBarsForFullScreen(w);
    tavrin::ToggleFullScreen(w);
    EXPECT_EQ(w.fullscr, QStringLiteral("x"));
    EXPECT_EQ(w.hidesw2, QStringLiteral("x"));
    EXPECT_TRUE(w.tabsw.isEmpty());
    EXPECT_FALSE(w.mnutbars(2).Checked());
    EXPECT_EQ(w.toffsw, QStringLiteral("x")) << "total full screen takes the title bar off";

    tavrin::ToggleFullScreen(w);
    EXPECT_TRUE(w.fullscr.isEmpty());
    EXPECT_EQ(w.tabsw, QStringLiteral("x"));
    EXPECT_EQ(w.TabStrip1(0).Placement(), forms::tabPlacementBottom);
    EXPECT_TRUE(w.mnutbars(2).Checked());
    EXPECT_TRUE(w.toffsw.isEmpty());
}

TEST(FullScreen, TheCompactToolbarDropsButtonsUntilTheProgressBarFits)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    ASSERT_EQ(w.butsw, QStringLiteral("t"));
    forms::Toolbar& bar = *w.Toolbar2;
    forms::ToolbarButton* progress =
        tavrin::layout::buttonByKey(bar, QStringLiteral("progressbar"));
    ASSERT_NE(progress, nullptr);
    auto shown = [&] {
        int n = 0;
        for (int i = 1; i <= 33; ++i)
            if (bar.Buttons(i).Visible())
                ++n;
        return n;
    };
    w.fullscr = QStringLiteral("x");
    int wider = 1000, widest = 0;
    for (double width : {15000.0, 11000.0, 8000.0}) {
        SCOPED_TRACE(width);
        w.skipresize1 = QStringLiteral("x");
        w.setWidth(width);
        w.skipresize1.clear();
        tavrin::FitFullScreenToolbar(w);
        // What stays ends before the progress bar's place, which fits in the window.
        EXPECT_LE(progress->Left() + bar.Buttons(1).Width(), w.Width());
        const int now = shown();
        EXPECT_LE(now, wider) << "a narrower window never shows more buttons";
        wider = now;
        widest = std::max(widest, now);
    }
    EXPECT_LT(wider, widest) << "the narrowest window dropped buttons";
    w.fullscr.clear();
}

TEST(FullScreen, ARestoredFullScreenWindowLeavesFullScreen)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    tavrin::ToggleFullScreen(w);
    ASSERT_EQ(w.fullscr, QStringLiteral("x"));
    w.setWindowState(forms::vbNormal);
    EXPECT_TRUE(w.fullscr.isEmpty());
}

} // namespace
