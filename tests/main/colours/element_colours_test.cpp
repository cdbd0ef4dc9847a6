#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/colours/element_colours.h"
#include "main/colours/fonts.h"
#include "main/colours/toolbar_colours_file.h"
#include "main/toolbars/toolbar_state.h"
#include "tests/main/colours/colours_fixture.h"

using tavrin_test::ColoursHarness;

namespace {

TEST(ElementColours, CommandAppliesChecksUnchecksDefaultAndSaves)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    ASSERT_TRUE(w.colours().mnudef4->Checked());
    h.dialogs.expectColor(0x00FF00);
    w.colours().mnufprg->Click.raise();
    EXPECT_EQ(w.ProgressBarColor, QStringLiteral("65280"));
    EXPECT_TRUE(w.colours().mnufprg->Checked());
    EXPECT_FALSE(w.colours().mnudef4->Checked());
    EXPECT_EQ(h.profileLines()[4].split(QLatin1Char(','))[7], QStringLiteral("65280"));

    // Cancel changes nothing.
    h.dialogs.expectColorCancel();
    w.colours().mnucadd->Click.raise();
    EXPECT_FALSE(w.colours().mnucadd->Checked());

    h.dialogs.expectColor(0x0000FF);
    w.colours().mnuflb->Click.raise();
    EXPECT_EQ(w.TreeBackColorSetting, 0x0000FFu);
    EXPECT_EQ(h.profileLines()[4].split(QLatin1Char(','))[2], QStringLiteral("255"));

    h.dialogs.expectColor(0x123456);
    w.mnutchange1(7).Click.raise();
    EXPECT_EQ(w.colours().mcbuthvr, QStringLiteral("1193046"));
    EXPECT_EQ(w.McToolBar1(0).HoverColor(), 0x123456u);
}

TEST(ElementColours, NothingInAFurtherWindowAndGradientNeedsAnXpStyle)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    w.window2 = QStringLiteral("x");
    w.colours().mnucprg->Click.raise(); // no dialog is expected: a shown one would fail the test
    EXPECT_FALSE(w.colours().mnucprg->Checked());
    w.window2.clear();

    w.xpsw.clear();
    w.mnuxp2->setChecked(false);
    w.colours().gradcolr = 5;
    h.dialogs.expectColor(0x777777);
    w.mnuchange(1).Click.raise();
    EXPECT_EQ(w.colours().gradcolr, 5u);
    EXPECT_TRUE(w.mnuchange(1).Checked());
    EXPECT_FALSE(w.colours().mnudef1->Checked());
}

// Colours that other painters draw over: the location bar's gradient pass runs again after
// its colour, the web-tab bar's XP buttons take the strip colours, and the Address label ends a
// Square-mode hover highlight.
TEST(ElementColours, ColoursReachWhatIsDrawnOverThem)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    w.butsw = QStringLiteral("t");
    w.xpsw = QStringLiteral("x");
    w.mnuchange(0).setChecked(false);
    tavrin::toolbarState(w).mnugrad[0]->setChecked(true);
    w.setBackColor(0x123456);
    h.dialogs.expectColor(0x00AA00);
    w.mnutchange1(1).Click.raise();
    EXPECT_EQ(w.StatusBarBackColor, 0x00AA00u);
    // The gradient pass gives the window the button face under the toolbars again.
    EXPECT_EQ(w.BackColor(), 0x8000000Fu);

    if (w.mnubackr.Exists(4))
        w.mnubackr(4).setChecked(false);
    h.dialogs.expectColor(0x334455);
    w.mnutchange1(3).Click.raise();
    EXPECT_EQ(w.ucButton1(84).buttoncolor.toLongLong(), 0x334455);
    h.dialogs.expectColor(0x667788);
    w.mnutchange1(4).Click.raise();
    EXPECT_EQ(w.ucButton1(88).gradcolr, 0x667788u);

    w.colorh = QStringLiteral("x");
    w.Label1->MouseMove.raise(0, 0, 10.0, 10.0);
    EXPECT_TRUE(w.colorh.isEmpty());
}

TEST(DefaultColours, GroupsResetOnlyTheirOwnElements)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    w.picClock->setBackColor(1);
    w.ProgressBarColor = QStringLiteral("1");
    w.colours().mnubclk->setChecked(true);
    w.colours().mnudclk->setChecked(false);
    w.colours().mnufprg->setChecked(true);
    w.colours().mnudef4->setChecked(false);
    // The clock's default item resets the clock only.
    w.colours().mnudclk->Click.raise();
    EXPECT_EQ(w.picClock->BackColor(), 0x80000005u);
    EXPECT_EQ(h.session->profiles.ClockBackColor, QStringLiteral("-2147483643"));
    EXPECT_FALSE(w.colours().mnubclk->Checked());
    EXPECT_TRUE(w.colours().mnudclk->Checked());
    EXPECT_EQ(w.ProgressBarColor, QStringLiteral("1"));
    // The progress bars' default item the progress bars only.
    w.picClock->setBackColor(2);
    w.colours().mnudef4->Click.raise();
    EXPECT_EQ(w.ProgressBarColor, QStringLiteral("255"));
    EXPECT_EQ(w.ProgressBackColor, QStringLiteral("12632256"));
    EXPECT_TRUE(w.colours().mnudef4->Checked());
    EXPECT_EQ(w.picClock->BackColor(), 2u);
}

TEST(DefaultColours, OnlyAllForgetsTheToolbarColoursAndTurnsRandomOff)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    const QString file = tavrin::ToolbarColorsFile(h.d, QStringLiteral("Anna"));
    vb::writeLines(file, {QStringLiteral("1")});
    w.mnurand->Click.raise();
    w.colours().mcstrip = QStringLiteral("9");
    w.butsw = QStringLiteral("t");
    w.mnubclr->setChecked(false);
    w.colours().holdbc = 1;
    w.colours().mnudef1->Click.raise();
    EXPECT_TRUE(vb::FileExists(file));
    EXPECT_TRUE(w.mnurand->Checked());
    EXPECT_TRUE(w.colours().mcstrip.isEmpty());
    EXPECT_NE(w.colours().holdbc, 1u);
    EXPECT_FALSE(w.colours().mnudef->Checked());

    controls::themeState().XpColorsLoaded = QStringLiteral("x");
    w.colours().mnudef->Click.raise();
    EXPECT_FALSE(vb::FileExists(file));
    EXPECT_FALSE(w.mnurand->Checked());
    EXPECT_TRUE(controls::themeState().XpColorsLoaded.isEmpty());
    EXPECT_FALSE(w.colours().mnudef->Checked());
    for (forms::Menu* m : {&*w.colours().mnudef1, &*w.colours().mnudef2, &*w.colours().mnudef3,
                           &*w.colours().mnudef4, &*w.colours().mnudclk})
        EXPECT_TRUE(m->Checked());
}

// Heights per point size; the size is lowered while a caption measures 241 twips or more, one
// measuring exactly 240 is lowered once more, and the size never goes below 1.
TEST(Fonts, FitFontSizeBoundary)
{
    const struct {
        int size;
        double heightFrom; // height measured at size s is heightFrom - 10 * (start - s)
        int fitted;
    } cases[] = {
        {10, 239, 10}, // fits at once
        {10, 240, 9},  // exactly 240: one point less, and the loop ends
        {10, 241, 9},  // 241, then 231 at 9
        {10, 260, 7},  // 260, 250, 240 (lowered once more), 230 ends
        {3, 900, 1},   // never fits: stops at 1
    };
    for (const auto& k : cases) {
        const int fitted =
            tavrin::FitFontSize(k.size, [&](int s) { return k.heightFrom - 10.0 * (k.size - s); });
        EXPECT_EQ(fitted, k.fitted) << k.size << " " << k.heightFrom;
    }
}

TEST(Fonts, AddressBoldStaysWithABoldProfileFont)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    // The Colors menu offers all three bold switches (none is hidden by another subsystem).
    EXPECT_TRUE(w.mnuabld->Visible());
    EXPECT_TRUE(w.colours().mnuabld1->Visible());
    EXPECT_TRUE(w.colours().mnuabld2->Visible());
    w.colours().qvfontbold = true;
    w.Combo1->setFontBold(true);
    w.colours().mnuabld1->setChecked(true);
    w.colours().mnuabld1->Click.raise();
    EXPECT_FALSE(w.colours().mnuabld1->Checked());
    EXPECT_TRUE(w.Combo1->FontBold());
    EXPECT_EQ(h.profileLines()[4].split(QLatin1Char(','))[10], QStringLiteral("x"));
}

TEST(Fonts, LoadFontSettingsAppliesTheProfileFonts)
{
    ColoursHarness h;
    vb::writeLines(
        tavrin::FontSettingsFile(h.d, QStringLiteral("Anna")),
        {QStringLiteral("DejaVu Sans^7^True^False"), QStringLiteral("DejaVu Serif^x^False^True")});
    tavrin::LoadFontSettings(h.w());
    EXPECT_EQ(h.w().colours().qvfontname, QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(h.w().colours().qvfontbold);
    EXPECT_EQ(h.w().Combo1->FontName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(h.w().colours().qvfontname1, QStringLiteral("DejaVu Serif"));
    // A size that cannot be read keeps the default.
    EXPECT_EQ(h.w().colours().qvfontsize1, 8);
    EXPECT_TRUE(h.w().TreeView1(0).FontItalic());
}

} // namespace
