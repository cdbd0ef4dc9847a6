// The last steps of the layout pass: the web-tab bar over its strip, the colours of the location
// bar's buttons, the order of the navigation bar's controls and the gradient repaint.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>
#include <set>

#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/colours/system_colours.h"
#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/screen.h"
#include "tests/main/core/xp_buttons.h"
#include "tests/main/layout/layout_window.h"

namespace {

using Window = layout_test::Window;

// The web-tab button bar stands over the strip's row of tabs: one row of 22 pixels, which the
// browser rectangle of the button styles leaves for it, or the whole row where the strip draws
// its own tabs taller. It never covers more than a pixel of the page.
TEST(PassFinish, TheWebTabBarCoversTheTabRowAndNotThePage)
{
    const double tpp = forms::Screen().TwipsPerPixelY();
    for (int placement : {forms::tabPlacementTop, forms::tabPlacementBottom}) {
        for (int style : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "placement " << placement << " style " << style);
            Window t;
            tavrin::frmBrowse& w = t.w();
            w.mnutbars(3).setChecked(true);
            w.tabsw = QStringLiteral("x");
            w.mnuframe->setChecked(false);
            forms::TabStrip& strip = w.TabStrip1(0);
            strip.setPlacement(placement);
            strip.setStyle(style);
            t.size(12280, 8860);
            const controls::McToolBar& bar = w.McToolBar1(0);
            ASSERT_TRUE(bar.Visible());
            const double barBottom = bar.Top() + bar.Height();
            const browser::WebBrowser& page = *w.WebBrowser1;
            const double pageBottom = page.Top() + page.Height();
            if (style == 0) {
                // The strip's own row, exactly.
                if (placement == forms::tabPlacementTop) {
                    EXPECT_EQ(bar.Top(), strip.Top());
                    EXPECT_EQ(barBottom, strip.ClientTop());
                } else {
                    EXPECT_EQ(bar.Top(), strip.ClientTop() + strip.ClientHeight());
                    EXPECT_EQ(barBottom, strip.Top() + strip.Height());
                }
            } else {
                EXPECT_EQ(bar.ButtonsHeight(), 22);
                EXPECT_EQ(bar.Height(), 22 * tpp);
            }
            if (placement == forms::tabPlacementTop)
                EXPECT_LE(barBottom - page.Top(), tpp);
            else
                EXPECT_LE(pageBottom - bar.Top(), tpp);
        }
    }
}

// In Toolbar mode without the wallpaper frame the location bar's buttons take the colour of
// their pane: the location colour while "Change Bottom Location Background Color" is checked,
// else the window's colour.
TEST(PassFinish, TheLocationBarsButtonsTakeThePanesColour)
{
    for (bool ownColour : {false, true}) {
        SCOPED_TRACE(ownColour);
        Window t;
        tavrin::frmBrowse& w = t.w();
        w.butsw = QStringLiteral("t");
        tavrin::BuildToolbarBands(w);
        w.mnubclr->setChecked(false);
        w.mnutchange1(1).setChecked(ownColour);
        w.StatusBarBackColor = 0x123456;
        for (int i = 113; i <= 123; ++i) {
            if (!w.ucButton1.find(i))
                w.ucButton1.Load(i);
            w.ucButton1(i).buttoncolor = 0x010203;
        }
        t.size(11000, 8000);
        const win::ColorValue pane = w.Picture6(14).BackColor();
        EXPECT_EQ(pane, ownColour ? win::ColorValue(0x123456) : w.BackColor());
        for (int i = 113; i <= 123; ++i)
            EXPECT_EQ(w.ucButton1(i).buttoncolor, qint64(pane)) << i;
    }
}

// A wallpaper tiled on the window in a Kids mode goes when the window lays itself out in
// Toolbar mode without the wallpaper frame: the window's own colour shows again.
TEST(PassFinish, ToolbarModeWithoutTheWallpaperFrameClearsTheWallpaper)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    QImage tile(64, 64, QImage::Format_RGB32);
    tile.fill(QColor(255, 0, 0));
    w.PaintPicture(tile, 0, 0);
    ASSERT_EQ(QColor(w.Image().pixel(5, 5)), QColor(255, 0, 0));
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w);
    w.mnubclr->setChecked(false);
    t.size(11000, 8000);
    EXPECT_NE(QColor(w.Image().pixel(5, 5)), QColor(255, 0, 0));
    EXPECT_TRUE(w.AutoRedraw());
}

// With the large classic "d7" icons the navigation bar and the controls on it stand in front of
// everything beside them, in this order.
TEST(PassFinish, LargeClassicIconsBringTheNavigationBarToTheFront)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w);
    w.xpsw.clear();
    w.holdfav1 = QStringLiteral("d7");
    w.mnularge->setChecked(true);
    t.size(11000, 8000);
    forms::Control* order[] = {&*w.Toolbar2,          &*w.Command16,         w.Picture1.find(0),
                               w.Picture1.find(1),    w.WebBrowser9.find(0), &*w.Combo1,
                               w.ProgressBar1.find(2)};
    std::set<QWidget*> parents;
    for (forms::Control* c : order) {
        ASSERT_NE(c, nullptr);
        if (QWidget* x = c->widget(); x && x->parentWidget())
            parents.insert(x->parentWidget());
    }
    for (QWidget* parent : parents) {
        // Among the parent's children the listed ones come last, in the list's order.
        QObjectList expected;
        for (forms::Control* c : order)
            if (c->widget() && c->widget()->parentWidget() == parent)
                expected.push_back(c->widget());
        const QObjectList children = parent->children();
        EXPECT_EQ(children.mid(children.size() - expected.size()), expected);
    }
}

// Toolbar mode with XP buttons and a gradient on the location bar's pane: every pass paints the
// pane's gradient again, and so does a window coming back from the minimised state.
TEST(PassFinish, ThePassRepaintsTheLocationBarsGradient)
{
    auto painted = [](tavrin::frmBrowse& w) {
        const QImage img = w.Picture6(14).Image();
        if (img.isNull())
            return false;
        const int y = img.height() / 2;
        return img.pixel(0, y) != img.pixel(img.width() - 1, y) ||
               img.pixel(img.width() / 2, 0) != img.pixel(img.width() / 2, img.height() - 1);
    };
    for (bool restored : {false, true}) {
        SCOPED_TRACE(restored);
        Window t;
        tavrin::frmBrowse& w = t.w();
        tavrin_test::toolbarModeWithEveryXpButton(w);
        tavrin::ToggleXPStyle1(w);
        ASSERT_EQ(w.xpsw, QStringLiteral("x"));
        tavrin::toolbarState(w).mnugrad[0]->setChecked(true);
        tavrin::xpStyleState(w).graddir = QStringLiteral("1");
        tavrin::xpStyleState(w).mnugrad1[12]->setChecked(true);
        w.colours().gradcolr = 0x0000FF;
        t.size(11000, 8000);
        w.Picture6(14).Cls();
        ASSERT_FALSE(painted(w));
        if (restored)
            layoutVars(w).laststate = QStringLiteral("1");
        t.layout();
        EXPECT_TRUE(painted(w));
    }
}

// The saved XP colours for the test's length.
struct SavedXpColours {
    controls::ThemeState keep = controls::themeState();
    SavedXpColours(const QString& bars, const QString& fullScreen)
    {
        controls::ThemeState& theme = controls::themeState();
        theme.XpColorsLoaded = QStringLiteral("x");
        theme.XpColor[2] = bars;
        theme.XpColor[3] = fullScreen;
    }
    ~SavedXpColours() { controls::themeState() = keep; }
};

void xpToolbars(Window& t)
{
    tavrin::frmBrowse& w = t.w();
    tavrin_test::toolbarModeWithEveryXpButton(w);
    tavrin::ToggleXPStyle1(w);
    ASSERT_EQ(w.xpsw, QStringLiteral("x"));
}

// The band bar's progress bar is flat only with the saved XP colours, three-dimensional and
// 135 high otherwise; the navigation picture takes the saved full-screen colour in full screen
// with the full toolbars.
TEST(PassFinish, TheSavedXpColoursMakeTheProgressBarFlat)
{
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        Window t;
        xpToolbars(t);
        tavrin::frmBrowse& w = t.w();
        std::optional<SavedXpColours> colours;
        if (saved)
            colours.emplace(QStringLiteral("12632256"), QStringLiteral("255"));
        t.size(11000, 8000);
        const forms::ProgressBar& progress = w.ProgressBar1(2);
        EXPECT_EQ(progress.Appearance(), saved ? 0 : 1);
        EXPECT_EQ(progress.BorderStyle(), saved ? 1 : 0);
        EXPECT_EQ(progress.Height(), saved ? 110 : 135);

        w.fulltool = QStringLiteral("x");
        tavrin::ToggleFullScreen(w);
        ASSERT_EQ(w.fullscr, QStringLiteral("x"));
        t.layout();
        if (saved) {
            EXPECT_EQ(w.Picture1(0).BackColor(), 255u);
            EXPECT_EQ(w.Picture1(1).BackColor(), 255u);
        } else {
            EXPECT_NE(w.Picture1(0).BackColor(), 255u);
        }
    }
}

// With the classic toolbars every band shows the band bar's own colour again, whatever a
// gradient of the XP look left on it.
TEST(PassFinish, ClassicToolbarsGiveEveryBandTheBarsColour)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w);
    w.xpsw.clear();
    forms::BandCollection& bands = w.CoolBar1->Bands();
    ASSERT_GT(bands.Count(), 0);
    for (int b = 1; b <= bands.Count(); ++b)
        bands.Item(b).setUseCoolbarColors(false);
    t.size(11000, 8000);
    for (int index : {w.menubar, w.backbar, w.addrbar, w.linkbar})
        if (index >= 1 && index <= bands.Count()) {
            EXPECT_TRUE(bands.Item(index).UseCoolbarColors()) << index;
        }
    ASSERT_GE(w.backbar, 1);
}

// The zoom box beside the location bar: 10 twips above it in a normal window, also when the
// location bar is placed above bands at the bottom because the status bar is off.
TEST(PassFinish, TheZoomBoxStandsTenAboveTheLocationBarInANormalWindow)
{
    for (const char* statusHidden : {"", "x"}) {
        for (int place : {9, 10}) {
            SCOPED_TRACE(testing::Message() << "hidden '" << statusHidden << "' bands " << place);
            Window t;
            tavrin::frmBrowse& w = t.w();
            w.butsw = QStringLiteral("t");
            tavrin::BuildToolbarBands(w);
            t.session->layout.StatusBarHidden = QString::fromLatin1(statusHidden);
            tavrin::ViewMenuCommand(w, place);
            t.size(11000, 8000);
            // Above bands that stand over the location bar it keeps 15.
            const bool bandsOver = *statusHidden == 0 && place == 9;
            EXPECT_EQ(w.Combo2(2).Top(), w.Label2->Top() - (bandsOver ? 15 : 10));
        }
    }
}

// The wallpaper frame without a wallpaper in Toolbar mode with XP buttons: the location bar's
// pane still takes the location colour.
TEST(PassFinish, TheLocationPaneTakesTheLocationColourUnderTheWallpaperFrame)
{
    Window t;
    xpToolbars(t);
    tavrin::frmBrowse& w = t.w();
    t.session->layout.WallpaperOn.clear();
    w.mnubclr->setChecked(true);
    w.StatusBarBackColor = 0x00345678;
    w.Picture6(14).setBackColor(0x00010203);
    t.size(11000, 8000);
    EXPECT_EQ(w.Picture6(14).BackColor(), 0x00345678u);
}

} // namespace
