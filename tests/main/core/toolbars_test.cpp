#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/main/core/tavrin_fixture.h"

using tavrin_test::TavrinHarness;

namespace {

using MenuItems = std::vector<std::pair<QString, QString>>;

MenuItems menuOf(forms::ToolbarButton& b)
{
    MenuItems items;
    for (int i = 1; i <= b.ButtonMenus().Count(); ++i)
        items.emplace_back(b.ButtonMenus(i).Key(), b.ButtonMenus(i).Text());
    return items;
}

const MenuItems kGoChoices = {
    {"a1", "Open In Current Web Tab"},
    {"a2", "Open In Current Web Tab (No Auto Add www. + .com)"},
    {"a3", "Open In New Web Tab"},
    {"a4", "Open In New Popup Browser"},
    {"a5", "Open In New Browser Window"},
    {"a6", "Maintain Address Bar Dropdown List"},
};
const MenuItems kSearchChoices = {
    {"a1", "Open Search In Current Web Tab"},
    {"a2", "Open Search In New Web Tab"},
    {"a3", "Open Search in Favorites Area Browser"},
    {"a4", "Turn On/Off Highlight Search Words in Current Web Tab"},
    {"a5", "Change Search Engine"},
};

struct Started : TavrinHarness {
    Started()
    {
        vb::MkPath(perUserFolder());
        startAndHandOver();
    }
    tavrin::frmBrowse& w() { return main(); }
};

TEST(Toolbars, FirstLoadGivesGoAndSearchTheirOpenInMenus)
{
    Started s;
    forms::ToolbarButton& go = s.w().Toolbar8(0).Buttons(2);
    forms::ToolbarButton& search = s.w().Toolbar8(1).Buttons(2);
    EXPECT_EQ(go.Key(), QStringLiteral("go"));
    EXPECT_EQ(go.Style(), forms::tbrDropdown);
    EXPECT_EQ(menuOf(go), kGoChoices);
    EXPECT_EQ(search.Style(), forms::tbrDropdown);
    EXPECT_EQ(menuOf(search), kSearchChoices);
    // Tab 1 opened at start-up, so the second-browser arrow points right.
    EXPECT_EQ(s.w().Toolbar7->Buttons(2).Image().toString(), QStringLiteral("rright"));
}

TEST(Toolbars, WithoutProfilesTheWindowStartsInToolbarModeWithItsBands)
{
    Started s;
    tavrin::frmBrowse& w = s.w();
    ASSERT_TRUE(w.Visible());
    EXPECT_EQ(w.butsw, QStringLiteral("t"));
    EXPECT_TRUE(w.mnutool1->Checked());
    EXPECT_TRUE(w.Toolbar1->Visible());
    EXPECT_TRUE(w.Toolbar2->Visible());
    // The Kids panels' controls are gone.
    EXPECT_FALSE(w.Command1->Visible());
    EXPECT_FALSE(w.Label1->Visible());
    EXPECT_EQ(w.Picture6(15).Container(), &*w.CoolBar1);
    // The plain address bar, the tabs and the page are what shows.
    EXPECT_TRUE(w.Combo1->Visible());
    EXPECT_TRUE(w.TabStrip1(0).Visible());
    EXPECT_TRUE(w.WebBrowser1->Visible());
    // Every band index names a band of the bar, each a different one.
    const int bands[] = {w.backbar, w.fullbar, w.findbar, w.userbar, w.ToolBar,
                         w.addrbar, w.srchbar, w.linkbar, w.menubar};
    std::vector<int> seen;
    for (int b : bands) {
        EXPECT_GE(b, 1);
        EXPECT_LE(b, w.CoolBar1->Bands().Count());
        EXPECT_EQ(std::count(seen.begin(), seen.end(), b), 0) << b;
        seen.push_back(b);
    }
}

// The address toolbar's Go button and its first two menu items run the address bar: the menu's
// second item opens the text as typed, without completing it.
TEST(Toolbars, GoButtonAndItsMenuOpenTheAddress)
{
    Started s;
    tavrin::frmBrowse& w = s.w();
    forms::Toolbar& bar = w.Toolbar8(0);
    forms::ToolbarButton& go = bar.Buttons(2);
    const struct {
        int menuItem; // 0 = the button itself
        const char* typed;
        const char* navigated;
    } cases[] = {
        {0, "example", "www.example.com"},
        {1, "sample", "www.sample.com"},
        {2, "intranet", "intranet"},
    };
    for (const auto& c : cases) {
        w.Combo1->setText(QString::fromLatin1(c.typed));
        if (c.menuItem == 0)
            bar.ButtonClick.raise(go);
        else
            bar.ButtonMenuClick.raise(go.ButtonMenus(c.menuItem));
        EXPECT_EQ(w.Text1(0).Text(), QString::fromLatin1(c.navigated)) << c.menuItem;
        EXPECT_TRUE(w.shft.isEmpty()) << c.menuItem;
    }
}

// A profile change loads the window again on the same instance: the per-instance first-load
// steps do not run again, so the menus are not rebuilt; the arrow and the toolbar mode follow
// the load's own rules.
TEST(Toolbars, ProfileChangeReloadKeepsTheMenusAndLeavesToolbarMode)
{
    const struct {
        const char* navsw;
        const char* arrowAfter;
    } cases[] = {
        // Told not to navigate, the load keeps the window's side; the icons then follow it.
        {"", "rright"},
        {"x", "lleft"},
    };
    for (const auto& c : cases) {
        Started s;
        tavrin::frmBrowse& w = s.w();
        forms::ToolbarButton& go = w.Toolbar8(0).Buttons(2);
        go.ButtonMenus().Add(0, QStringLiteral("mine"), QStringLiteral("Kept"));
        w.Toolbar7->Buttons(2).setImage(QStringLiteral("other"));
        w.dirsw = QStringLiteral("1");
        w.Toolbar1->setVisible(true);
        w.Toolbar2->setVisible(true);
        w.butsw.clear();
        w.navsw = QString::fromLatin1(c.navsw);

        w.Form_Load();

        SCOPED_TRACE(c.navsw);
        EXPECT_EQ(go.ButtonMenus().Count(), 7);
        EXPECT_EQ(go.ButtonMenus(7).Key(), QStringLiteral("mine"));
        EXPECT_EQ(w.Toolbar7->Buttons(2).Image().toString(), QString::fromLatin1(c.arrowAfter));
        // A visible navigation toolbar means toolbar mode: the load leaves it, and the
        // defaults of a window without profiles then choose it again.
        EXPECT_EQ(w.butsw, QStringLiteral("t"));
        EXPECT_TRUE(w.mnutool1->Checked());
        EXPECT_TRUE(w.Toolbar2->Visible());
    }
}

// A further full window runs its own first-load steps; a popup window skips them.
TEST(Toolbars, FurtherFullWindowGetsItsOwnMenusAPopupNone)
{
    for (const char* offsw : {"", "s"}) {
        Started s;
        tavrin::frmBrowse& w = s.session->newWindow();
        w.offsw = QString::fromLatin1(offsw);
        s.session->core.NewWindowPending = QStringLiteral("x");
        forms::Load(w);
        SCOPED_TRACE(offsw);
        ASSERT_TRUE(w.isLoaded());
        ASSERT_EQ(w.loadsw, QStringLiteral("x"));
        if (*offsw == '\0') {
            EXPECT_EQ(menuOf(w.Toolbar8(0).Buttons(2)), kGoChoices);
            EXPECT_EQ(menuOf(w.Toolbar8(1).Buttons(2)), kSearchChoices);
        } else {
            EXPECT_EQ(w.Toolbar8(0).Buttons(2).ButtonMenus().Count(), 0);
            EXPECT_EQ(w.Toolbar8(1).Buttons(2).Style(), forms::tbrDefault);
        }
        // The main window's menus are its own and stay as they were.
        EXPECT_EQ(menuOf(s.w().Toolbar8(0).Buttons(2)), kGoChoices);
    }
}

} // namespace
