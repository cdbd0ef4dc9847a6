#include <gtest/gtest.h>

#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

// The first build of a window that has neither a preset file nor a saved layout.
TEST(BandBuilding, FirstBuildTakesTheStandardOrderAndTheFactoryOptions)
{
    Window t;
    t.start();
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("t");
    tavrin::toolbarState(w).firstsw2.clear();
    // Options the factory defaults must put back.
    w.mnutflat->setChecked(false);
    w.mnutfb->setChecked(false);
    w.mnubprs->setChecked(false);
    w.mnubclr->setChecked(true);
    w.mnulnav(0).setChecked(true);
    w.mnuboff(3).setChecked(true);
    w.botsw = QStringLiteral("x");
    tavrin::BuildToolbarBands(w);

    EXPECT_EQ(t.bandKeys(), QStringList({"menu", "find", "tool", "fixd", "back", "full", "addr",
                                         "user", "srch", "link"}));
    EXPECT_EQ((std::vector<int>{w.menubar, w.findbar, w.ToolBar, tavrin::toolbarState(w).fixdbar,
                                w.backbar, w.fullbar, w.addrbar, w.userbar, w.srchbar, w.linkbar}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(tavrin::toolbarState(w).firstsw2, QStringLiteral("x"));
    EXPECT_EQ(w.coolsw1, QStringLiteral("x"));
    EXPECT_TRUE(w.skipresize.isEmpty());
    EXPECT_TRUE(w.botsw.isEmpty());
    EXPECT_TRUE(w.mnutflat->Checked());
    EXPECT_TRUE(w.mnutfb->Checked());
    EXPECT_TRUE(w.mnubprs->Checked());
    EXPECT_FALSE(w.mnubclr->Checked());
    EXPECT_FALSE(w.mnulnav(0).Checked());
    EXPECT_TRUE(tavrin::toolbarState(w).mnutname->Checked());
    EXPECT_TRUE(tavrin::toolbarState(w).mnutname1->Checked());
    EXPECT_FALSE(w.mnutrgt(0).Checked());
    for (int i = 3; i <= 5; ++i)
        EXPECT_TRUE(w.mnutrgt(i).Checked()) << i;
    for (int i = 0; i <= 6; ++i)
        EXPECT_FALSE(w.mnuboff(i).Checked()) << i;
    EXPECT_EQ(w.session.colours.MenuBarLikeToolbars, QStringLiteral("x"));

    // The navigation band is five first-button widths and 230 wide.
    const double B = w.Toolbar2->Buttons(1).Width();
    ASSERT_GT(B, 0);
    // (The bar keeps widths in whole pixels.)
    EXPECT_NEAR(w.CoolBar1->Bands(w.backbar).Width(), B * 5 + 230, 15);
    // The bars stand in their bands; the Links band holds its pane in the classic look too and
    // shows while its View item is checked.
    EXPECT_EQ(w.CoolBar1->Bands(w.backbar).Child(), &*w.Toolbar2);
    EXPECT_EQ(w.CoolBar1->Bands(w.userbar).Child(), &*w.Toolbar1);
    EXPECT_EQ(w.CoolBar1->Bands(tavrin::toolbarState(w).fixdbar).Child(), &w.Picture6(5));
    EXPECT_EQ(w.CoolBar1->Bands(w.menubar).Child(), &*w.Picture5);
    EXPECT_EQ(w.CoolBar1->Bands(w.linkbar).Child(), &w.Picture6(15));
    EXPECT_EQ(w.CoolBar1->Bands(w.linkbar).Visible(), w.mnutbars(12).Checked());
    EXPECT_EQ(w.Picture6(15).Visible(), w.mnutbars(12).Checked());
    EXPECT_EQ(w.CoolBar1->Bands(tavrin::toolbarState(w).fixdbar).Style(), forms::cc3BandFixedSize);
    EXPECT_EQ(w.CoolBar1->Bands(tavrin::toolbarState(w).fixdbar).MinHeight(), 325);
    EXPECT_EQ(w.CoolBar1->Bands(w.menubar).MinHeight(), 280);

    // A later build keeps what the user changed since.
    w.mnutflat->setChecked(false);
    tavrin::BuildToolbarBands(w);
    EXPECT_FALSE(w.mnutflat->Checked());
}

// A new window's bars are all on (the toolbar on the right and the combined bars off), so in
// the XP look every band that shows holds its pane of XP buttons, shown.
TEST(BandBuilding, ANewWindowInTheXpLookShowsEveryBandsPane)
{
    Window t;
    t.start();
    tavrin::frmBrowse& w = t.w();
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14})
        EXPECT_TRUE(w.mnutbars(i).Checked()) << i;
    for (int i : {2, 13})
        EXPECT_FALSE(w.mnutbars(i).Checked()) << i;

    tavrin::xpStyleState(w).mnuxp3->Click.raise();
    ASSERT_EQ(w.xpsw, QStringLiteral("x"));
    const struct {
        const char* bar;
        int band;
        forms::PictureBox* pane;
    } bands[] = {{"find", w.findbar, &w.Picture6(0)}, {"bstyle", w.ToolBar, &w.Picture6(2)},
                 {"back", w.backbar, &w.Picture6(4)}, {"full", w.fullbar, &w.Picture6(1)},
                 {"user", w.userbar, &w.Picture6(3)}, {"addr", w.addrbar, &w.Picture3(0)},
                 {"srch", w.srchbar, &w.Picture3(1)}, {"link", w.linkbar, &w.Picture6(15)}};
    for (const auto& b : bands) {
        SCOPED_TRACE(b.bar);
        forms::Band& band = w.CoolBar1->Bands(b.band);
        EXPECT_TRUE(band.Visible());
        EXPECT_EQ(band.Child(), b.pane);
        EXPECT_TRUE(b.pane->Visible());
    }
    // The navigation band was measured on the classic buttons; the XP row shows whole up to
    // Home all the same.
    controls::ucButton& home = w.ucButton1(34);
    EXPECT_TRUE(home.Visible());
    EXPECT_LE(home.Left() + home.Width(), w.Picture6(4).Width());
}

TEST(BandBuilding, PresetFourRebuildsTheBandsInItsOrderWithItsOptions)
{
    Window t;
    t.start();
    tavrin::frmBrowse& w = t.w();
    vb::writeLines(tavrin::ToolbarPresetFile(t.data(), t.user()), {QStringLiteral("4")});
    w.butsw = QStringLiteral("t");
    tavrin::toolbarState(w).firstsw2.clear();
    tavrin::BuildToolbarBands(w);

    EXPECT_EQ(t.bandKeys(), QStringList({"menu", "fixd", "back", "full", "find", "user", "addr",
                                         "tool", "srch", "link"}));
    EXPECT_EQ((std::vector<int>{w.menubar, tavrin::toolbarState(w).fixdbar, w.backbar, w.fullbar,
                                w.findbar, w.userbar, w.addrbar, w.ToolBar, w.srchbar, w.linkbar}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(w.CoolBar1->Bands(w.backbar).NewRow());
    EXPECT_TRUE(w.CoolBar1->Bands(w.userbar).NewRow());
    EXPECT_FALSE(w.CoolBar1->Bands(w.addrbar).NewRow());
    EXPECT_EQ(w.CoolBar1->Bands(w.addrbar).Caption(), QStringLiteral("Address:"));
    EXPECT_EQ(w.CoolBar1->Bands(w.srchbar).Caption(), QStringLiteral("Search:"));
    EXPECT_TRUE(w.mnutrgt(0).Checked());
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(w.mnuboff(i).Checked()) << i;
    EXPECT_FALSE(w.mnuboff(0).Checked());
    EXPECT_FALSE(tavrin::toolbarState(w).mnutname->Checked());
    EXPECT_EQ(tavrin::toolbarState(w).firstsw2, QStringLiteral("x"));
    EXPECT_EQ(w.CoolBar1->Bands(w.backbar).Child(), &*w.Toolbar2);
}

TEST(BandBuilding, CombinedBarsShareTheAddressWidthWithAtLeast4100ForSearch)
{
    struct Case {
        double W, A, S;
    } const cases[] = {
        {16000, 11900, 4100}, // a quarter is 4000: raised to 4100
        {20000, 15000, 5000}, // wide enough: three quarters and one
        {6000, 4100, 1900},   // too narrow for 4100: the address keeps the larger part
    };
    for (const Case& c : cases) {
        double A = 0, S = 0;
        tavrin::SplitCombinedWidth(c.W, A, S);
        EXPECT_EQ(A, c.A) << c.W;
        EXPECT_EQ(S, c.S) << c.W;
    }
}

TEST(BandBuilding, ABuildDuringABandDragOnlyRefitsTheSizes)
{
    Window t;
    t.start();
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w);
    ASSERT_EQ(tavrin::toolbarState(w).firstsw2, QStringLiteral("x"));
    // Things a full build would change back.
    w.CoolBar1->Bands(w.backbar).setChild(nullptr);
    w.Toolbar10->setVisible(false);
    w.CoolBar1->setAlign(2);
    w.coolsw = QStringLiteral("x");
    w.CoolBar1->Bands(tavrin::toolbarState(w).fixdbar).setMinHeight(100);
    tavrin::BuildToolbarBands(w);
    EXPECT_EQ(w.CoolBar1->Bands(w.backbar).Child(), nullptr);
    EXPECT_FALSE(w.Toolbar10->Visible());
    EXPECT_EQ(w.CoolBar1->Align(), 2);
    EXPECT_EQ(w.CoolBar1->Bands(tavrin::toolbarState(w).fixdbar).MinHeight(), 325);

    w.coolsw.clear();
    tavrin::BuildToolbarBands(w);
    EXPECT_EQ(w.CoolBar1->Bands(w.backbar).Child(), &*w.Toolbar2);
    EXPECT_TRUE(w.Toolbar10->Visible());
    EXPECT_EQ(w.CoolBar1->Align(), 1);
}

TEST(BandBuilding, BarsAtTheBottomStayAtTheTopInFullScreen)
{
    Window t;
    t.start();
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w);
    w.botsw = QStringLiteral("z");
    w.fullscr = QStringLiteral("x");
    tavrin::BuildToolbarBands(w);
    EXPECT_EQ(w.CoolBar1->Align(), 1);
    EXPECT_TRUE(w.mnuatop(11).Checked());
    w.fullscr.clear();
    tavrin::BuildToolbarBands(w);
    EXPECT_EQ(w.CoolBar1->Align(), 2);
    EXPECT_TRUE(w.mnuatop(10).Checked());
    EXPECT_FALSE(w.mnuatop(11).Checked());
}

TEST(BandBuilding, TheAddressBoxFillsItsButtonBesideGo)
{
    Window t;
    t.start();
    tavrin::frmBrowse& w = t.w();
    w.butsw = QStringLiteral("t");
    w.mnutbars(9).setChecked(true);
    tavrin::BuildToolbarBands(w);
    forms::Toolbar& bar = w.Toolbar8(0);
    EXPECT_EQ(bar.Width(), w.Picture3(0).Width());
    EXPECT_EQ(bar.Buttons(1).Width(), bar.Width() - bar.Buttons(2).Width());
    EXPECT_EQ(w.Combo1->Width(), bar.Buttons(1).Width() - w.Picture6(10).Width());
    EXPECT_EQ(w.Picture6(10).Width(), 290);
    // The tall picture behind the box's small one fills the bar top to foot, the box stands
    // inside the bar, and the pane holds the bar whole (its border took 2 pixels each side).
    EXPECT_EQ(w.Picture6(12).Top(), 0);
    EXPECT_EQ(w.Picture6(12).Height(), bar.Height());
    EXPECT_GE(w.Combo1->Top(), 0);
    EXPECT_LE(w.Combo1->Top() + w.Combo1->Height(), bar.Height());
    EXPECT_EQ(w.Picture3(0).BorderStyle(), 0);
    EXPECT_LE(bar.Height(), w.Picture3(0).Height());
    EXPECT_EQ(w.CoolBar1->Bands(w.addrbar).MinHeight(), w.Picture3(0).Height());
}

} // namespace
