// Full screen in Toolbar mode: the navigation bar leaves its band and stands across the top of
// the window as the compact bar, with the address box, the progress bar and the busy picture
// over its placeholder buttons; leaving puts every bar back into its band as it was.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <optional>

#include "controls/common/theme_state.h"
#include "main/colours/colour_primitives.h"
#include "main/desktop/sliding_bars.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/icon_size_commands.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/toolbar_bands.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_calls.h"
#include "tests/main/core/xp_buttons.h"
#include "tests/main/layout/layout_window.h"

namespace {

using Window = layout_test::Window;
using tavrin::layout::buttonByKey;

forms::ControlHost* windowHost(tavrin::frmBrowse& w)
{
    return static_cast<forms::ControlHost*>(&w);
}

// The compact bar shown, not auto-hidden (the no-profile start hides it).
void keepTheBarShown(tavrin::frmBrowse& w)
{
    if (w.mnuhide->Checked())
        tavrin::ToggleAutoHideToolbar(w);
}

// Where a control stands, one line each, so that a difference names it; of a hidden one only
// that it is hidden (a band that shows it again places it).
QString geometry(const char* name, const forms::Control& c)
{
    if (!c.Visible())
        return QLatin1String(name) + QStringLiteral(" hidden");
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(QLatin1String(name))
        .arg(c.Left())
        .arg(c.Top())
        .arg(c.Width())
        .arg(c.Height());
}

// What the bars look like: containers, band children, places, visibility and the navigation
// bar's buttons.
std::string look(tavrin::frmBrowse& w)
{
    QStringList out;
    auto host = [&](const char* name, forms::Control& c) {
        out << QStringLiteral("%1 in %2").arg(QLatin1String(name)).arg(quintptr(c.Container()));
    };
    forms::Toolbar& bar = *w.Toolbar2;
    host("Toolbar2", bar);
    host("Combo1", *w.Combo1);
    host("Picture5", *w.Picture5);
    for (int i : {4, 10, 11, 12, 13})
        host("Picture6", w.Picture6(i));
    host("ProgressBar1(2)", w.ProgressBar1(2));
    forms::BandCollection& bands = w.CoolBar1->Bands();
    for (int i = 1; i <= bands.Count(); ++i)
        out << QStringLiteral("band %1 holds %2")
                   .arg(bands.Item(i).Key())
                   .arg(quintptr(bands.Item(i).Child()));
    out << geometry("CoolBar1", *w.CoolBar1) << geometry("Toolbar2", bar)
        << geometry("Toolbar1", *w.Toolbar1) << geometry("Combo1", *w.Combo1)
        << geometry("Picture5", *w.Picture5) << geometry("Picture1(0)", w.Picture1(0))
        << geometry("ProgressBar1(2)", w.ProgressBar1(2))
        << geometry("WebBrowser1", *w.WebBrowser1);
    out << QStringLiteral("Picture5 align %1").arg(w.Picture5->Align());
    out << QStringLiteral("Toolbar2 wraps %1, appearance %2, text %3")
               .arg(bar.Wrappable())
               .arg(bar.Appearance())
               .arg(bar.TextAlignment());
    for (int i = 1; i <= bar.Buttons().Count(); ++i) {
        const forms::ToolbarButton& b = bar.Buttons(i);
        out << QStringLiteral("button %1 '%2' %3 %4,%5 %6")
                   .arg(i)
                   .arg(b.Caption())
                   .arg(b.Visible() ? "shown" : "hidden")
                   .arg(b.Left())
                   .arg(b.Top())
                   .arg(b.Width());
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

// A vertical place within the bar's row.
bool withinTheBar(double top, const forms::Toolbar& bar)
{
    return top >= bar.Top() && top < bar.Top() + bar.Height();
}

struct BarCase {
    const char* name;
    bool menuBar;    // the menu bar stays in full screen (Title Bar/Menubar Off unchecked)
    bool borders;    // Toolbars Borders On/Off
    bool largeIcons; // Toolbars - Large Icons No Text
};

const BarCase barCases[] = {
    {"menu bar", true, true, false},
    {"no menu bar", false, true, false},
    {"borders off", true, false, false},
    {"large icons", true, true, true},
};

void applyCase(tavrin::frmBrowse& w, const BarCase& c)
{
    keepTheBarShown(w);
    w.mnufull2->setChecked(!c.menuBar);
    if (w.mnutfb->Checked() != c.borders)
        tavrin::ToggleToolbarBorders(w);
    if (w.mnularge->Checked() != c.largeIcons)
        tavrin::ToggleLargeIconsNoText(w);
}

// The compact bar across the top of the window: below the menu bar when that shows, the
// address box over the "combo" place, the progress bar over the "progressbar" place, the busy
// picture over the last place, all in one row within the window, and the browsers below.
void expectTheCompactBar(tavrin::frmBrowse& w, bool menuBar, bool browsersBelow = true)
{
    forms::Toolbar& bar = *w.Toolbar2;
    forms::PictureBox& menu = *w.Picture5;
    EXPECT_EQ(bar.Container(), windowHost(w));
    EXPECT_TRUE(bar.Visible());
    EXPECT_EQ(bar.Left(), 0);
    EXPECT_EQ(bar.Width(), w.ScaleWidth());
    EXPECT_EQ(menu.Container(), windowHost(w));
    EXPECT_EQ(menu.Visible(), menuBar);
    EXPECT_EQ(bar.Top(), menuBar ? menu.Top() + menu.Height() : 0);
    EXPECT_GE(w.CoolBar1->Left(), w.ScaleWidth()) << "the band bar is out of sight";

    forms::ToolbarButton* combo = buttonByKey(bar, QStringLiteral("combo"));
    forms::ToolbarButton* progress = buttonByKey(bar, QStringLiteral("progressbar"));
    ASSERT_TRUE(combo && progress);
    forms::ToolbarButton& last = bar.Buttons(35);
    for (forms::ToolbarButton* b : {combo, progress, &last}) {
        EXPECT_TRUE(b->Visible()) << b->Index();
        EXPECT_EQ(b->Top(), bar.Buttons(1).Top()) << "one row: " << b->Index();
    }
    EXPECT_LE(last.Left() + last.Width(), w.ScaleWidth());

    forms::ComboBox& address = *w.Combo1;
    EXPECT_EQ(address.Container(), windowHost(w));
    EXPECT_TRUE(address.Visible());
    EXPECT_EQ(address.Left(), combo->Left());
    // The placeholder's width is whole pixels.
    EXPECT_NEAR(address.Width(), combo->Width(), 15);
    EXPECT_TRUE(withinTheBar(address.Top(), bar)) << address.Top();

    forms::ProgressBar& busy = w.ProgressBar1(2);
    EXPECT_EQ(busy.Container(), windowHost(w));
    EXPECT_EQ(busy.Left(), progress->Left());
    EXPECT_TRUE(withinTheBar(busy.Top(), bar)) << busy.Top();

    forms::PictureBox& picture = w.Picture1(0);
    EXPECT_GE(picture.Left(), last.Left());
    EXPECT_TRUE(withinTheBar(picture.Top(), bar)) << picture.Top();

    if (browsersBelow) {
        EXPECT_GE(w.WebBrowser1->Top(), bar.Top() + bar.Height());
    }
}

TEST(FullScreen, TheCompactBarStandsAcrossTheTopOfTheWindow)
{
    for (const BarCase& c : barCases) {
        SCOPED_TRACE(c.name);
        Window t;
        tavrin::frmBrowse& w = t.w();
        ASSERT_EQ(w.butsw, QStringLiteral("t"));
        applyCase(w, c);
        t.size(12280, 8860);
        tavrin::ToggleFullScreen(w);
        ASSERT_EQ(w.fullscr, QStringLiteral("x"));
        expectTheCompactBar(w, c.menuBar);
        // The parked band bar arranging its bands again leaves the compact bar where it is.
        const double top = w.Toolbar2->Top(), menuTop = w.Picture5->Top();
        w.CoolBar1->Refresh();
        EXPECT_EQ(w.Toolbar2->Left(), 0);
        EXPECT_EQ(w.Toolbar2->Top(), top);
        EXPECT_EQ(w.Toolbar2->Width(), w.ScaleWidth());
        EXPECT_EQ(w.Picture5->Top(), menuTop);
        // So does another pass at another size.
        t.layout();
        expectTheCompactBar(w, c.menuBar);
    }
}

// The full-screen buttons of every bar show full screen pressed while "stay pressed" is on, and
// a running AutoBrowse or AutoRefresh comes pressed to the bars; leaving releases them. Without
// "stay pressed" nothing shows pressed.
TEST(FullScreen, StayPressedShowsTheFullScreenButtonsPressed)
{
    for (bool stay : {false, true}) {
        SCOPED_TRACE(stay);
        Window t;
        tavrin::frmBrowse& w = t.w();
        ASSERT_EQ(w.butsw, QStringLiteral("t"));
        t.size(12280, 8860);
        w.mnubprs->setChecked(stay);
        w.atbb = QStringLiteral("x");
        w.atrb = QStringLiteral("x");
        struct Button {
            forms::Toolbar* bar;
            const char* key;
        };
        const Button full[] = {{&*w.Toolbar2, "fullscreen"},
                               {&*w.Toolbar11, "fullscreen"},
                               {&*w.Toolbar3, "fullscr"},
                               {&*w.Toolbar4, "fullscr"}};
        const Button running[] = {{&*w.Toolbar1, "autob"},
                                  {&*w.Toolbar2, "autob"},
                                  {&*w.Toolbar1, "autor"},
                                  {&*w.Toolbar2, "autor"}};
        auto isPressed = [](const Button& b) {
            forms::ToolbarButton* button = buttonByKey(*b.bar, QString::fromLatin1(b.key));
            return button && button->Style() == forms::tbrCheck &&
                   button->Value() == forms::tbrPressed;
        };
        for (const Button& b : full)
            ASSERT_NE(buttonByKey(*b.bar, QString::fromLatin1(b.key)), nullptr)
                << b.bar->Name().toStdString() << " " << b.key;
        tavrin::ToggleFullScreen(w);
        ASSERT_EQ(w.fullscr, QStringLiteral("x"));
        for (const Button& b : full)
            EXPECT_EQ(isPressed(b), stay) << b.bar->Name().toStdString() << " " << b.key;
        for (const Button& b : running)
            EXPECT_EQ(isPressed(b), stay) << b.bar->Name().toStdString() << " " << b.key;
        EXPECT_EQ(w.fulb, stay ? QStringLiteral("x") : QString());

        tavrin::ToggleFullScreen(w);
        ASSERT_TRUE(w.fullscr.isEmpty());
        for (const Button& b : full)
            EXPECT_FALSE(isPressed(b)) << b.bar->Name().toStdString() << " " << b.key;
        EXPECT_TRUE(w.fulb.isEmpty());
    }
}

// Total full screen puts a shown favorites list away: its pressed Favorites buttons are released
// with it.
TEST(FullScreen, TotalFullScreenReleasesTheFavoritesButtons)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    t.size(12280, 8860);
    w.mnubprs->setChecked(true);
    w.srchsw.clear();
    tavrin::ToggleFavoritesArea(w);
    ASSERT_EQ(w.favsw, QStringLiteral("x"));
    ASSERT_EQ(w.favb, QStringLiteral("x"));
    forms::ToolbarButton* favorites = buttonByKey(*w.Toolbar2, QStringLiteral("favorites"));
    ASSERT_NE(favorites, nullptr);
    ASSERT_EQ(favorites->Value(), forms::tbrPressed);
    tavrin::HideBarsForFullScreen(w);
    tavrin::ToggleFullScreen(w);
    EXPECT_EQ(w.favsww, QStringLiteral("x"));
    EXPECT_TRUE(w.favb.isEmpty());
    for (forms::Toolbar* bar : {&*w.Toolbar2, &*w.Toolbar3, &*w.Toolbar4, &*w.Toolbar11})
        if (forms::ToolbarButton* b = buttonByKey(*bar, QStringLiteral("favorites"))) {
            EXPECT_EQ(b->Value(), forms::tbrUnpressed) << bar->Name().toStdString();
            EXPECT_EQ(b->Style(), forms::tbrDefault) << bar->Name().toStdString();
        }
}

// Total full screen hides the web tabs and brings them back on leaving; a placement the person
// chooses while in full screen is their choice, and leaving does not undo it.
TEST(FullScreen, ATabPlacementChosenInFullScreenOutlivesLeavingIt)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    t.size(12280, 8860);
    ASSERT_TRUE(w.mnutabs->Checked());
    ASSERT_EQ(w.TabStrip1(0).Placement(), 1); // at the bottom
    tavrin::HideBarsForFullScreen(w);
    tavrin::ToggleFullScreen(w);
    ASSERT_EQ(w.tabsww, QStringLiteral("x"));
    ASSERT_FALSE(w.mnutabs->Checked());
    // Chosen in full screen: the tabs on, at the top.
    w.CycleWebTabsPlacement();
    ASSERT_TRUE(w.mnutabs->Checked());
    ASSERT_EQ(w.TabStrip1(0).Placement(), 0);
    EXPECT_TRUE(w.tabsww.isEmpty());
    tavrin::ToggleFullScreen(w);
    EXPECT_TRUE(w.mnutabs->Checked());
    EXPECT_EQ(w.TabStrip1(0).Placement(), 0);
    EXPECT_TRUE(w.TabStrip1(0).Visible());
}

// With the saved XP colours the navigation picture's pages take the saved full-screen colour
// when the compact bar comes up.
TEST(FullScreen, TheCompactBarWritesTheNavigationPagesInTheSavedColour)
{
    struct SavedColours {
        controls::ThemeState keep = controls::themeState();
        SavedColours()
        {
            controls::ThemeState& theme = controls::themeState();
            theme.XpColorsLoaded = QStringLiteral("x");
            theme.XpColor[2] = QStringLiteral("12632256");
            theme.XpColor[3] = QStringLiteral("255");
        }
        ~SavedColours() { controls::themeState() = keep; }
    };
    Window t;
    tavrin::frmBrowse& w = t.w();
    ASSERT_EQ(w.butsw, QStringLiteral("t"));
    tavrin_test::loadEveryXpButton(w);
    tavrin::ToggleXPStyle1(w);
    ASSERT_EQ(w.xpsw, QStringLiteral("x"));
    t.size(12280, 8860);
    const SavedColours colours;
    w.fulltool.clear();
    tavrin::ToggleFullScreen(w);
    ASSERT_EQ(w.fullscr, QStringLiteral("x"));
    const QString page = w.session.core.DataFolder + QStringLiteral("/Browsehtm1.htm");
    const std::optional<QString> text = vb::readText(page);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(QStringLiteral("bgcolor=") + tavrin::ColorToHtml(255)))
        << text->toStdString();
}

// Normal, full screen and back: the bars look as they did, whatever the bar options; so after
// the bands were built again in full screen, as a window that starts in full screen (or the
// split screen's bottom window) has them.
TEST(FullScreen, LeavingPutsEveryBarBackIntoItsBand)
{
    struct Case {
        const char* name;
        std::function<void(Window&)> set;
        std::function<void(Window&)> inFullScreen;
    };
    const auto none = [](Window&) {};
    const Case cases[] = {
        {"auto-hidden bar", none, none},
        {"bar shown", [](Window& t) { keepTheBarShown(t.w()); }, none},
        {"menu bar in full screen",
         [](Window& t) {
             keepTheBarShown(t.w());
             t.w().mnufull2->setChecked(false);
         },
         none},
        {"menu bar off",
         [](Window& t) {
             keepTheBarShown(t.w());
             t.w().mnufull2->setChecked(false);
             tavrin::ToggleBar(t.w(), 1);
         },
         none},
        {"borders off",
         [](Window& t) {
             keepTheBarShown(t.w());
             tavrin::ToggleToolbarBorders(t.w());
         },
         none},
        {"large icons",
         [](Window& t) {
             keepTheBarShown(t.w());
             tavrin::ToggleLargeIconsNoText(t.w());
         },
         none},
        {"XP look",
         [](Window& t) {
             keepTheBarShown(t.w());
             tavrin::xpStyleState(t.w()).mnuxp->Click.raise();
             ASSERT_EQ(t.w().xpsw, QStringLiteral("x"));
         },
         none},
        {"bands built again in full screen", [](Window& t) { keepTheBarShown(t.w()); },
         [](Window& t) {
             tavrin::PressFullScreenButton(t.w());
             tavrin::BuildToolbarBands(t.w());
             tavrin::PressFullScreenButton(t.w());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window t;
        tavrin::frmBrowse& w = t.w();
        ASSERT_EQ(w.butsw, QStringLiteral("t"));
        c.set(t);
        // Leaving keeps the window maximised: the bars are compared at that size.
        w.setWindowState(forms::vbMaximized);
        t.layout();
        const std::string before = look(w);
        tavrin::ToggleFullScreen(w);
        ASSERT_EQ(w.fullscr, QStringLiteral("x"));
        c.inFullScreen(t);
        ASSERT_EQ(w.fullscr, QStringLiteral("x"));
        if (w.mnuhide->Checked()) {
        } else if (w.xpsw.isEmpty()) {
            expectTheCompactBar(w, w.Picture5->Visible());
        } else {
            // The XP buttons of the navigation band stand over the compact bar, on the window.
            forms::PictureBox& pane = w.Picture6(4);
            EXPECT_EQ(pane.Container(), windowHost(w));
            EXPECT_TRUE(pane.Visible());
            EXPECT_EQ(pane.Left(), 0);
            EXPECT_EQ(pane.Width(), w.ScaleWidth());
            EXPECT_NEAR(pane.Top(), w.Toolbar2->Top(), 25);
            EXPECT_GE(w.WebBrowser1->Top(), pane.Top() + pane.Height());
        }
        tavrin::ToggleFullScreen(w);
        ASSERT_TRUE(w.fullscr.isEmpty());
        EXPECT_EQ(look(w), before);
        // And again: nothing drifts from one round to the next.
        tavrin::ToggleFullScreen(w);
        tavrin::ToggleFullScreen(w);
        EXPECT_EQ(look(w), before);
    }
}

// The pointer at a client position of the window, and the loop's auto-hide duty.
void pointAt(tavrin::frmBrowse& w, int x, int y)
{
    win::POINT zero{0, 0};
    win::ScreenToClient(w.hWnd(), &zero);
    win::SetCursorPos(x - zero.x, y - zero.y);
    tavrin::FullScreenAutoHide(w);
}

// Auto-hide: the compact bar's parts go together where they stand, slide in at the top edge in
// their places, and stay once the option is off.
TEST(FullScreen, AutoHideHidesAndShowsTheCompactBarInItsPlace)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    keepTheBarShown(w);
    w.mnufull2->setChecked(false);
    t.size(12280, 8860);
    tavrin::ToggleFullScreen(w);
    ASSERT_EQ(w.fullscr, QStringLiteral("x"));
    expectTheCompactBar(w, true);
    const double browserTop = w.WebBrowser1->Top();

    tavrin::ToggleAutoHideToolbar(w);
    ASSERT_TRUE(w.mnuhide->Checked());
    pointAt(w, 300, 400);
    const std::pair<const char*, const forms::Control*> parts[] = {
        {"bar", &*w.Toolbar2},
        {"address box", &*w.Combo1},
        {"progress bar", &w.ProgressBar1(2)},
        {"busy picture", &w.Picture1(0)}};
    for (const auto& [name, c] : parts)
        EXPECT_FALSE(c->Visible()) << name;
    EXPECT_EQ(w.Toolbar2->Container(), windowHost(w)) << "hidden where it stands";
    pointAt(w, 300, 2);
    for (const auto& [name, c] : parts)
        EXPECT_TRUE(c->Visible()) << name;
    // It slides in over the page, which keeps the top of the window.
    expectTheCompactBar(w, true, false);

    tavrin::ToggleAutoHideToolbar(w);
    ASSERT_FALSE(w.mnuhide->Checked());
    expectTheCompactBar(w, true);
    EXPECT_EQ(w.WebBrowser1->Top(), browserTop);
}

} // namespace
