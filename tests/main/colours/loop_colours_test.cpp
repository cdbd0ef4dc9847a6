// The loop's colour duties: what a window's next tick does with colours that a menu, another
// window or a dialog changed.
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/core/session.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/win/sys_colors.h"
#include "tests/main/colours/colours_fixture.h"
#include "tests/main/windows/windows_fixture.h"

using tavrin_test::ColoursHarness;

namespace {

constexpr win::ColorValue kButtonFace = 0x8000000F;

struct LoopColours : ColoursHarness {
    // Random colours on through the menu (the button face then differs from the start's).
    void randomOn()
    {
        w().mnurand->Click.raise();
        ASSERT_NE(win::GetSysColor(15), core().OriginalButtonFace);
    }
};

TEST(LoopColours, TheSearchBoxFollowsTheAddressBoxOrTheRandomColours)
{
    LoopColours h;
    tavrin::frmBrowse& w = h.w();
    forms::ComboBox& search = w.Combo2(1);
    // An own text colour for the address boxes: the search box follows it.
    w.colours().mnutadd->setChecked(true);
    w.Combo1->setForeColor(0x112233);
    w.txtsw.clear();
    search.setText(QString());
    h.ticks(1);
    EXPECT_EQ(search.Text(), QStringLiteral("Enter Search Here"));
    EXPECT_EQ(search.ForeColor(), 9408399u) << "the hint is grey";
    EXPECT_EQ(search.BackColor(), w.Combo1->BackColor());

    search.setText(QStringLiteral("owls"));
    h.ticks(1);
    EXPECT_EQ(search.ForeColor(), 0x112233u);

    h.randomOn();
    h.ticks(1);
    EXPECT_EQ(search.ForeColor(), 0x80000008u);
    EXPECT_EQ(search.BackColor(), 0x80000005u);

    // Own address-box colours win over the random ones.
    w.colours().mnucadd->setChecked(true);
    h.ticks(1);
    EXPECT_EQ(search.BackColor(), w.Combo1->BackColor());
    EXPECT_EQ(search.ForeColor(), w.Combo1->ForeColor());
}

TEST(LoopColours, PanesBesideTheBoxesTakeTheBarsColourOrTheFaceUnderAGradient)
{
    LoopColours h;
    tavrin::frmBrowse& w = h.w();
    w.xpsw.clear();
    w.Picture3(0).setBackColor(0x0000AA);
    w.Picture3(1).setBackColor(0x00AA00);
    h.ticks(1);
    EXPECT_EQ(w.Picture6(10).BackColor(), 0x0000AAu);
    EXPECT_EQ(w.Picture6(12).BackColor(), 0x0000AAu);
    EXPECT_EQ(w.Picture6(11).BackColor(), 0x00AA00u);
    EXPECT_EQ(w.Picture6(13).BackColor(), 0x00AA00u);

    // A gradient on the address and search bars: the panes show the face, classic bars only.
    tavrin::xpStyleState(w).mnugrad1[9]->setChecked(true);
    h.ticks(1);
    for (int i : {10, 11, 12, 13})
        EXPECT_EQ(w.Picture6(i).BackColor(), kButtonFace) << i;
    // XP bars with a gradient paint the panes themselves: the loop leaves them.
    w.xpsw = QStringLiteral("x");
    tavrin::xpStyleState(w).graddir = QStringLiteral("1");
    w.Picture6(10).setBackColor(0x123456);
    h.ticks(1);
    EXPECT_EQ(w.Picture6(10).BackColor(), 0x123456u);
}

TEST(LoopColours, AddressBoxesStatusLineAndMenuBarFollowRandomColours)
{
    LoopColours h;
    tavrin::frmBrowse& w = h.w();
    w.butsw.clear();
    h.colours().FavAddressColorsDiffer = QStringLiteral("x");
    h.colours().MenuBarLikeToolbars.clear();
    h.ticks(1);
    EXPECT_EQ(w.Combo1->BackColor(), 0x80000005u);
    EXPECT_EQ(w.Combo2(0).ForeColor(), 0x80000008u);
    EXPECT_EQ(w.Picture5->BackColor(), kButtonFace);

    h.randomOn();
    h.ticks(1);
    EXPECT_EQ(w.Combo1->BackColor(), 0x8000000Cu);
    EXPECT_EQ(w.Combo2(0).BackColor(), 0x8000000Cu);
    EXPECT_EQ(w.Combo1->ForeColor(), 0x80000000u);
    EXPECT_EQ(w.Label2->ForeColor(), 0x80000006u);
    EXPECT_EQ(w.Picture5->BackColor(), 0x80000004u) << "the menu bar takes the menu colour";
    if (w.menubar > 0) {
        EXPECT_EQ(w.CoolBar1->Bands(w.menubar).BackColor(), 0x80000004u);
    }

    // An own address-box colour is never overwritten.
    w.colours().mnucadd->setChecked(true);
    w.Combo1->setBackColor(0x00FF00);
    h.ticks(1);
    EXPECT_EQ(w.Combo1->BackColor(), 0x00FF00u);

    // Off again: the boxes and the menu bar go back to the plain system colours.
    w.colours().mnucadd->setChecked(false);
    w.mnurand1(0).Click.raise();
    h.ticks(1);
    EXPECT_EQ(w.Combo1->BackColor(), 0x80000005u);
    EXPECT_EQ(w.Picture5->BackColor(), kButtonFace);

    // With the menu bar drawn like the toolbars it keeps the face under random colours too.
    h.colours().MenuBarLikeToolbars = QStringLiteral("x");
    h.randomOn();
    h.ticks(1);
    EXPECT_EQ(w.Picture5->BackColor(), kButtonFace);
    w.mnurand1(0).Click.raise();
    h.colours().MenuBarLikeToolbars.clear();

    // A saved menu-bar colour in force keeps the pane as the colour set made it.
    controls::ThemeState& theme = controls::themeState();
    const QString keptLoaded = theme.XpColorsLoaded, kept01 = theme.XpColor[1];
    theme.XpColorsLoaded = QStringLiteral("x");
    theme.XpColor[1] = QStringLiteral("255");
    w.Picture5->setBackColor(255);
    h.randomOn();
    h.ticks(1);
    EXPECT_EQ(w.Picture5->BackColor(), 255u);
    theme.XpColorsLoaded = keptLoaded;
    theme.XpColor[1] = kept01;
}

TEST(LoopColours, InToolbarModeTheFormFrameAndStatusPaneTakeTheMenuColourWhileRandom)
{
    LoopColours h;
    tavrin::frmBrowse& w = h.w();
    w.butsw = QStringLiteral("t");
    h.ticks(1);
    EXPECT_EQ(w.BackColor(), kButtonFace);
    h.randomOn();
    h.ticks(1);
    EXPECT_EQ(w.BackColor(), 0x80000004u);
    EXPECT_EQ(w.Frame1(0).BackColor(), 0x80000004u);
    EXPECT_EQ(w.Picture6(14).BackColor(), 0x80000004u);
    // The status buttons were given the pane's colour.
    if (controls::ucButton* b = w.ucButton1.find(113)) {
        EXPECT_EQ(b->buttoncolor.toLongLong(), qint64(0x80000004u));
    }

    // An own frame colour and an own status-pane colour stay.
    w.mnurand1(0).Click.raise();
    w.mnutchange1(2).setChecked(true);
    w.mnutchange1(1).setChecked(true);
    w.Frame1(0).setBackColor(0x0A0B0C);
    w.Picture6(14).setBackColor(0x0D0E0F);
    h.ticks(1);
    EXPECT_EQ(w.BackColor(), kButtonFace);
    EXPECT_EQ(w.Frame1(0).BackColor(), 0x0A0B0Cu);
    EXPECT_EQ(w.Picture6(14).BackColor(), 0x0D0E0Fu);
}

TEST(LoopColours, BandNamesTakeTheHighlightUnderRandomColoursAndTheBarsColoursWithout)
{
    LoopColours h;
    tavrin::frmBrowse& w = h.w();
    w.butsw = QStringLiteral("t");
    w.xpsw.clear();
    ASSERT_GT(w.backbar, 0);
    forms::Band& back = w.CoolBar1->Bands(w.backbar);
    tavrin::toolbarState(w).mnutname->setChecked(true);
    back.setUseCoolbarColors(true);
    h.randomOn();
    h.ticks(1);
    EXPECT_EQ(back.ForeColor(), 0x8000000Du);
    EXPECT_TRUE(back.UseCoolbarColors()) << "classic bars keep the bar's colours";

    back.setUseCoolbarColors(false);
    w.mnurand1(0).Click.raise();
    h.ticks(1);
    EXPECT_TRUE(back.UseCoolbarColors());
}

TEST(LoopColours, XpButtonRecolourRequestsAreAnsweredOncePerWindowAndClearedAfterFiveTicks)
{
    LoopColours h;
    tavrin::frmBrowse& first = h.w();
    first.OpenNewBrowserWindow();
    h.clock->advance(3000);
    ASSERT_EQ(h.session->windows().size(), 2u);
    tavrin::frmBrowse& second = *h.session->windows().back();
    tavrin::CoreState& core = h.core();

    struct Case {
        const char* request;
        bool firstAnswers;
    };
    for (const Case c : {Case{"x", false}, Case{"z", true}}) {
        SCOPED_TRACE(c.request);
        for (tavrin::frmBrowse* win : {&first, &second})
            if (controls::ucButton* b = win->ucButton1.find(27))
                b->colorsw = !win->mnurand->Checked();
        core.XpButtonRecolorRequest = QString::fromLatin1(c.request);
        h.ticks(1);
        EXPECT_TRUE(second.colours().RecolorAnswered);
        EXPECT_EQ(first.colours().RecolorAnswered, c.firstAnswers);
        if (controls::ucButton* b = second.ucButton1.find(27)) {
            EXPECT_EQ(b->colorsw, second.mnurand->Checked()) << "the flag follows the menu";
        }
        h.ticks(5);
        EXPECT_TRUE(core.XpButtonRecolorRequest.isEmpty());
        EXPECT_FALSE(second.colours().RecolorAnswered);
    }
}

TEST(LoopColours, AMenuBarRepaintRequestIsTakenOnceAndLeavesTheWindowUnlocked)
{
    LoopColours h;
    tavrin::frmBrowse& w = h.w();
    for (bool direction : {false, true}) {
        SCOPED_TRACE(direction);
        tavrin::toolbarState(w).mnugrad[0]->setChecked(direction);
        h.core().MenuBarRepaintRequest = QStringLiteral("x");
        h.ticks(1);
        EXPECT_TRUE(h.core().MenuBarRepaintRequest.isEmpty());
        EXPECT_TRUE(w.locksw.isEmpty());
    }
}

// A popup-browser window in toolbar mode with XP bars, opened from the main window.
struct PopupColours : windows_test::WindowsHarness {
    tavrin::frmBrowse& popup()
    {
        tavrin::frmBrowse& m = main();
        m.butsw = QStringLiteral("t");
        tavrin::BuildToolbarBands(m);
        tavrin::ToggleXPStyle1(m);
        m.mnus2(5).setChecked(true);
        openFrom(m);
        EXPECT_EQ(windows().size(), 2u);
        return last();
    }
};

TEST(LoopColours, APopupRecoloursItsStripOnceAndItsAddressBoxFollowsRandomColours)
{
    PopupColours h;
    tavrin::frmBrowse& p = h.popup();
    ASSERT_EQ(p.offsw, QStringLiteral("x"));
    tavrin::CoreState& core = h.session->core;
    h.session->colours.FavAddressColorsDiffer = QStringLiteral("x");
    for (int i = 49; i <= 57; ++i)
        p.ucButton1(i).setBackColour(0x123456);
    p.ucButton1(30).setBackColour(0x123456); // not on the popup strip

    h.main().mnurand->Click.raise(); // random colours on: the command posts the request
    ASSERT_EQ(core.PopupRecolorRequest, QStringLiteral("x"));
    h.clock->advance(150);
    EXPECT_EQ(p.colours().colorsw3, QStringLiteral("x"));
    for (int i = 49; i <= 57; ++i)
        EXPECT_EQ(p.ucButton1(i).BackColour(), 0x8000000Fu) << i;
    EXPECT_EQ(p.ucButton1(30).BackColour(), 0x123456u) << "only the popup strip";
    EXPECT_TRUE(p.byp.isEmpty());
    EXPECT_EQ(p.Combo1->BackColor(), 0x8000000Cu);
    EXPECT_EQ(p.Combo1->ForeColor(), 0x80000000u);

    // Answered once: the request stays up for five of the popup's ticks, then goes.
    p.ucButton1(49).setBackColour(0x123456);
    h.clock->advance(150 * 3);
    EXPECT_EQ(p.ucButton1(49).BackColour(), 0x123456u);
    h.clock->advance(150 * 3);
    EXPECT_TRUE(core.PopupRecolorRequest.isEmpty());
    EXPECT_TRUE(p.colours().colorsw3.isEmpty());

    h.main().mnurand1(0).Click.raise();
    h.clock->advance(150);
    EXPECT_EQ(p.Combo1->BackColor(), 0x80000005u);
    EXPECT_EQ(p.Combo1->ForeColor(), 0x80000008u);
}

} // namespace
