// The clock instead of pictures, the wallpaper (kept in the profile across a close and a start),
// the wallpaper frame, and the saved bar colours of an XP toolbar colour set.
#include <QImage>
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/colours/saved_bar_colours.h"
#include "main/colours/wallpaper_clock.h"
#include "main/core/session.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/constants.h"
#include "tests/main/colours/colours_fixture.h"

using tavrin_test::ColoursHarness;

namespace {

// The pointer the favorites tree shows (the wallpaper command shows the busy one while it
// works, on the window's controls).
int pointer(tavrin::frmBrowse& w)
{
    return w.TreeView1(0).MousePointer();
}

// The wallpaper is the first comma-separated field of the profile's fourth line, which has index 3
// here. A line such as missing.bmp,!,!,!,!,! gives missing.bmp. The profile must have at least
// four lines, as at() does not accept an index past the end.
QString wallpaperField(ColoursHarness& h)
{
    return h.profileLines().at(3).section(QLatin1Char(','), 0, 0);
}

TEST(Wallpaper, AChosenPictureIsTiledSavedAndBackAfterTheNextStart)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    const QString picture = h.dataFile(QStringLiteral("tiles.png"));
    // The uncommon size of 8 by 6 lets the last check recognise this picture after the restart.
    QImage tile(8, 6, QImage::Format_RGB32);
    tile.fill(Qt::darkCyan);
    ASSERT_TRUE(tile.save(picture));

    // The answer to the file dialog is queued before the click is raised, because the command asks
    // for it while it runs.
    h.dialogs.expectFileOpen(picture);
    w.colours().mnuback->Click.raise();
    EXPECT_EQ(h.session->layout.WallpaperOn, QStringLiteral("x"));
    EXPECT_FALSE(w.Image17->Picture().isNull());
    // The path is in the profile as soon as the command is done, not only after the window closes.
    EXPECT_EQ(wallpaperField(h), picture);
    EXPECT_NE(pointer(w), int(forms::vbHourglass)) << "the busy pointer is gone";

    // Closed and started again: the profile brings the wallpaper back.
    forms::Unload(w, forms::vbFormControlMenu);
    h.ticks(27);
    h.newSession();
    h.useDraws();
    h.startAndHandOver();
    EXPECT_EQ(h.session->layout.WallpaperOn, QStringLiteral("x"));
    // Tiling leaves the loaded picture itself at its own size, so it still measures 8 by 6.
    EXPECT_EQ(h.w().Image17->Picture().size(), tile.size());
}

TEST(Wallpaper, AFileThatIsNoPictureOrACancelLeavesEverythingAsItWas)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    const QString notAPicture = h.dataFile(QStringLiteral("notes.jpg"));
    // The name ends like a picture's but the content is text, so it is the loading that fails and
    // not the choice of the file.
    vb::writeLines(notAPicture, {QStringLiteral("not a picture")});
    // The profile, the redraw setting and the pointer are noted first. A failed load happens after
    // the command has begun its work, so it has to put back what it changed.
    const QStringList profile = h.profileLines();
    const bool redraw = w.AutoRedraw();
    const int before = pointer(w);

    h.dialogs.expectFileOpen(notAPicture);
    w.colours().mnuback->Click.raise();
    h.dialogs.expectFileOpenCancel();
    w.colours().mnuback->Click.raise();

    EXPECT_TRUE(h.session->layout.WallpaperOn.isEmpty());
    EXPECT_EQ(w.AutoRedraw(), redraw);
    EXPECT_EQ(pointer(w), before);
    // Both an empty text and the mark ! stand for no wallpaper.
    EXPECT_TRUE(w.imgwall.isEmpty() || w.imgwall == QStringLiteral("!"));
    EXPECT_EQ(h.profileLines(), profile);

    // A profile naming a file that is gone starts without a wallpaper, and nothing hangs.
    ColoursHarness gone({{4, QStringLiteral("missing.bmp,!,!,!,!,!")}});
    EXPECT_TRUE(gone.session->layout.WallpaperOn.isEmpty());
    EXPECT_TRUE(gone.w().Image17->Picture().isNull());
}

TEST(ClockInsteadOfPictures, FirstSwitchTakesTheAddressBoxColoursAndTheTabBarClockKeepsItsPlace)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    w.butsw.clear();
    w.colours().mnuimoff->setChecked(false);
    // With no clock colours saved, this counts as the first switch and the colours are taken from
    // the address box.
    h.session->profiles.ClockBackColor.clear();
    h.session->profiles.ClockForeColor.clear();
    w.Combo1->setBackColor(0x00FFFF);
    // This is the system colour for window text, so the text colour mark stays off, while the
    // plain back colour above sets its mark.
    w.Combo1->setForeColor(0x80000008);
    w.mnuclock->setChecked(false);
    // Checked beforehand so that the switch can be seen to clear it.
    w.colours().mnudclk->setChecked(true);

    tavrin::ToggleClock(w);
    EXPECT_TRUE(w.mnuclock->Checked());
    EXPECT_EQ(w.picClock->BackColor(), 0x00FFFFu);
    EXPECT_EQ(w.picClock->ForeColor(), 0x80000008u);
    EXPECT_TRUE(w.colours().mnubclk->Checked()) << "the back colour is not the window colour";
    EXPECT_FALSE(w.colours().mnufclk->Checked()) << "the text colour is the window text colour";
    EXPECT_FALSE(w.colours().mnudclk->Checked());
    EXPECT_TRUE(w.picClock->Visible());
    EXPECT_FALSE(w.Image2->Visible());
    // The timer runs once a second for the clock and every five seconds for the pictures, so the
    // interval has to change along with what is shown.
    EXPECT_EQ(w.Timer2(0).Interval(), 1000);

    tavrin::ToggleClock(w);
    EXPECT_FALSE(w.picClock->Visible());
    EXPECT_TRUE(w.Image2->Visible());
    EXPECT_EQ(w.Timer2(0).Interval(), 5000);

    // In toolbar mode with the clock on the tab bar, off only flips the mark.
    w.butsw = QStringLiteral("t");
    h.session->layout.ClockOnTabBar = QStringLiteral("x");
    // The running clock is set up by hand, so that the next toggle is one that turns it off.
    w.mnuclock->setChecked(true);
    w.picClock->setVisible(true);
    w.Timer2(0).setInterval(1000);
    tavrin::ToggleClock(w);
    EXPECT_FALSE(w.mnuclock->Checked());
    // The clock on the tab bar must stay visible and keep its one-second timer, or it would stop
    // although its mark alone was meant to change.
    EXPECT_TRUE(w.picClock->Visible());
    EXPECT_EQ(w.Timer2(0).Interval(), 1000);
}

TEST(WallpaperFrame, OutsideToolbarModeOnlyTheMarkFlipsAndInItTheFrameTakesTheBrowserColours)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    w.butsw.clear();
    w.mnubclr->setChecked(false);
    const win::ColorValue back = w.BackColor();
    tavrin::ToggleWallpaperFrame(w);
    EXPECT_TRUE(w.mnubclr->Checked());
    // The mark flips, but bclrsw, which tells that the frame is in force, stays empty and no
    // colour changes.
    EXPECT_TRUE(w.bclrsw.isEmpty());
    EXPECT_EQ(w.BackColor(), back);

    // The first half left the mark on. It is taken off again so that the next toggle turns the
    // frame on.
    w.mnubclr->setChecked(false);
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w);
    // The back colour is held as a number and the text colour as decimal text, so the toggle has
    // to convert 255 before the label can take it.
    w.colours().holdbc = 0x203040;
    w.colours().holdfc = QStringLiteral("255");
    w.mnubprs->setChecked(true);
    tavrin::ToggleWallpaperFrame(w);
    EXPECT_EQ(w.bclrsw, QStringLiteral("x"));
    EXPECT_EQ(w.BackColor(), 0x203040u);
    EXPECT_EQ(w.Frame1(0).BackColor(), 0x203040u);
    EXPECT_EQ(w.Label2->ForeColor(), 255u);
    EXPECT_EQ(w.Toolbar10->Buttons(QStringLiteral("frame")).Value(), 1);
    // The lock must be released after switching on as well as off, so it is checked after both
    // toggles.
    EXPECT_TRUE(w.locksw.isEmpty());

    tavrin::ToggleWallpaperFrame(w);
    EXPECT_TRUE(w.bclrsw.isEmpty());
    EXPECT_EQ(w.Toolbar10->Buttons(QStringLiteral("frame")).Value(), 0);
    EXPECT_TRUE(w.locksw.isEmpty());
}

// The saved colours of the XP toolbar colour set for one case, put back afterwards.
struct SavedColours {
    controls::ThemeState& theme = controls::themeState();
    // Members are initialised in the order they are declared, so this copy is taken after the
    // reference is bound and before the constructor body changes the theme.
    controls::ThemeState kept = theme;
    SavedColours(const QString& loaded, const std::map<int, QString>& values)
    {
        theme.XpColorsLoaded = loaded;
        // Slots left from an earlier case would colour panes that this case expects to stay as
        // they are.
        for (auto& c : theme.XpColor)
            c.clear();
        for (const auto& [n, v] : values)
            theme.XpColor[std::size_t(n)] = v;
    }
    // The theme is shared by the whole program. Restoring it here also covers a failed ASSERT,
    // which returns from the test early.
    ~SavedColours() { theme = kept; }
};

TEST(SavedBarColours, PanesAndTheirBandsTakeTheSetsColoursOnlyWhileTheSetIsInForce)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w);
    // Bands count from 1, so a number above 0 shows that the band was built and can be used as an
    // index below.
    ASSERT_GT(w.addrbar, 0);
    ASSERT_GT(w.backbar, 0);
    // Puts panes, bands and menu labels back to system colours before each case, as the blocks
    // share one window and would otherwise see one another's colours.
    auto reset = [&] {
        for (int i : w.Picture3.indexes())
            w.Picture3(i).setBackColor(0x8000000F);
        for (int i : w.Picture6.indexes())
            w.Picture6(i).setBackColor(0x8000000F);
        for (int b = 1; b <= w.CoolBar1->Bands().Count(); ++b)
            w.CoolBar1->Bands(b).setUseCoolbarColors(true);
        for (int i = 0; i <= 12; ++i)
            if (forms::Label* l = w.Label7.find(i))
                l->setForeColor(0x80000007);
    };
    {
        SCOPED_TRACE("the set not in force: nothing changes");
        // A colour is saved in slot 6 but the loaded mark is empty, so the colour must be ignored.
        SavedColours set(QString(), {{6, QStringLiteral("255")}});
        reset();
        tavrin::ApplySavedBarColors(w);
        EXPECT_EQ(w.Picture3(0).BackColor(), 0x8000000Fu);
        EXPECT_TRUE(w.CoolBar1->Bands(w.addrbar).UseCoolbarColors());
    }
    {
        SCOPED_TRACE("only the address colour: address, search and spacer panes and bands");
        SavedColours set(QStringLiteral("x"), {{6, QStringLiteral("255")}});
        reset();
        tavrin::ApplySavedBarColors(w);
        for (int i = 0; i <= 7; ++i)
            if (w.Picture3.Exists(i)) {
                EXPECT_EQ(w.Picture3(i).BackColor(), 255u) << i;
            }
        // A band shows a colour of its own only when it no longer uses the bar's colours, so both
        // the switch and the colour are checked.
        EXPECT_FALSE(w.CoolBar1->Bands(w.addrbar).UseCoolbarColors());
        EXPECT_EQ(w.CoolBar1->Bands(w.addrbar).BackColor(), 255u);
        if (w.srchbar > 0) {
            EXPECT_FALSE(w.CoolBar1->Bands(w.srchbar).UseCoolbarColors());
            EXPECT_EQ(w.CoolBar1->Bands(w.srchbar).BackColor(), 255u);
        }
        // No navigation colour is saved in this case, so the band with the navigation buttons goes
        // on following the bar.
        EXPECT_TRUE(w.CoolBar1->Bands(w.backbar).UseCoolbarColors());
        EXPECT_EQ(w.Label7(0).ForeColor(), 0x80000007u) << "no saved menu text colour";
    }
    {
        SCOPED_TRACE(
            "the spacer bands take the address colour, the picture band the navigation colour");
        tavrin::ToolbarState& t = tavrin::toolbarState(w);
        // Adds a band at the end for this case and keeps the index it was given, which is then
        // entered as blnkbar so that the colouring finds it.
        const int spacer = w.CoolBar1->Bands()
                               .Add(w.CoolBar1->Bands().Count() + 1, QStringLiteral("blnk"))
                               .Index();
        ASSERT_GT(spacer, 0);
        t.blnkbar = spacer;
        ASSERT_GT(t.fixdbar, 0);
        // Slot 6 colours the spacer band and slot 2 the picture pane and its band. The two values
        // differ, so a mix-up of the slots would show.
        SavedColours set(QStringLiteral("x"),
                         {{6, QStringLiteral("255")}, {2, QStringLiteral("16711935")}});
        reset();
        tavrin::ApplySavedBarColors(w);
        EXPECT_FALSE(w.CoolBar1->Bands(spacer).UseCoolbarColors());
        EXPECT_EQ(w.CoolBar1->Bands(spacer).BackColor(), 255u);
        EXPECT_EQ(w.Picture6(5).BackColor(), 16711935u);
        EXPECT_FALSE(w.CoolBar1->Bands(t.fixdbar).UseCoolbarColors());
        EXPECT_EQ(w.CoolBar1->Bands(t.fixdbar).BackColor(), 16711935u);
        // The extra band is removed and its number cleared together, so that the next case does
        // not use the number of a band that is gone.
        w.CoolBar1->Bands().Remove(spacer);
        t.blnkbar = 0;
    }
    {
        SCOPED_TRACE("favorites colour: panes only; a system colour; the menu text");
        // System colours are saved as signed decimals: -2147483633 read as an unsigned 32-bit
        // value is 2147483663, which is 0x8000000F.
        SavedColours set(QStringLiteral("x"), {{23, QStringLiteral("65280")},
                                               {3, QStringLiteral("-2147483633")},
                                               {9, QStringLiteral("16711680")}});
        reset();
        // Counted before the call, since the favorites colour has panes but no band and must not
        // cause one to be added.
        const int bands = w.CoolBar1->Bands().Count();
        tavrin::ApplySavedBarColors(w);
        EXPECT_EQ(w.Picture6(8).BackColor(), 65280u);
        EXPECT_EQ(w.Picture6(9).BackColor(), 65280u);
        EXPECT_EQ(w.Picture6(4).BackColor(), 0x8000000Fu);
        // The saved colour equals the one reset gave, so the colour alone proves nothing. That the
        // band stopped using the bar's colours shows that slot 3 was applied.
        EXPECT_FALSE(w.CoolBar1->Bands(w.backbar).UseCoolbarColors());
        EXPECT_EQ(w.CoolBar1->Bands(w.backbar).BackColor(), 0x8000000Fu);
        EXPECT_EQ(w.CoolBar1->Bands().Count(), bands);
        for (int i = 0; i <= 12; ++i)
            if (forms::Label* l = w.Label7.find(i)) {
                // One saved text colour, slot 9, goes to the existing labels from 0 to 12:
                // 16711680 in place of the system colour set by reset.
                EXPECT_EQ(l->ForeColor(), 16711680u) << i;
            }
    }
}

} // namespace
