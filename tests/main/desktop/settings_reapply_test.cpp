// The colour dialogs' requests to the main window: "x13" reloads the profile's settings, "x14"
// re-applies the menu-bar and XP toolbar colours; the loop's next tick acts on them.
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "main/core/loop_duties.h"
#include "main/core/session.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_calls.h"
#include "tests/main/desktop/desktop_tools_fixture.h"

namespace {

// The saved XP colours are the process's own: every test starts and ends without them.
struct XpColoursReset {
    XpColoursReset() { clear(); }
    ~XpColoursReset() { clear(); }
    // Empties the entries but keeps the array's size, so indexes such as 1 and 9 stay valid.
    static void clear()
    {
        controls::ThemeState& t = controls::themeState();
        t.XpColorsLoaded.clear();
        t.XpColor.fill(QString());
    }
};

// Base order matters: the colours are cleared before the session starts, and once more after
// AnnaRunning has been torn down.
struct Reapply : XpColoursReset, desktop_test::AnnaRunning {
    // Passing false holds the start back until the profile is written. Entry 2 lists two
    // addresses, each ended by "::", which gives the numtabs of 2 that the first test relies on.
    Reapply() : AnnaRunning(false)
    {
        writeProfile(QStringLiteral("Anna"),
                     {{2, QStringLiteral("http://one.test/::http://two.test/::")},
                      {51, options(QStringLiteral("B1,!4&&2"))}});
        startAndHandOver();
        clock->advance(2000);
    }
};

TEST(SettingsReapply, AFullReloadKeepsTheTabsAndIconSetAndLeavesNothingLocked)
{
    Reapply r;
    tavrin::frmBrowse& f = r.w();
    ASSERT_EQ(f.numtabs, 2);
    // The window has come to other settings since the profile loaded.
    f.numtabs = 3;
    f.holdfav1 = QStringLiteral("d8");
    f.mnuframe->setChecked(true);
    f.byp = QStringLiteral("x13");
    // Called directly instead of through a tick, so no other duty of the loop can change the
    // fields before they are checked.
    tavrin::ApplySettingsRequest(f);
    // The profile lists two addresses, so a reload that took the tab count from it would give 2
    // here.
    EXPECT_EQ(f.numtabs, 3);
    EXPECT_EQ(f.holdfav1, QStringLiteral("d8"));
    EXPECT_NE(f.highsw, QStringLiteral("DONT")) << "the load's own guard is taken off again";
    EXPECT_TRUE(f.mnuframe->Checked());
    EXPECT_TRUE(f.mnuthfrm->Checked());
    EXPECT_TRUE(f.byp.isEmpty());
    EXPECT_TRUE(f.skipresize.isEmpty());
    EXPECT_TRUE(f.skipresize1.isEmpty());
    EXPECT_TRUE(f.locksw.isEmpty());
    // A zero handle means that no window has its drawing locked.
    EXPECT_EQ(win::lockedWindow(), win::HWND(0));
    EXPECT_FALSE(f.TreeView1(1).Visible()) << "no favorites area shown";
}

// The reload runs the profile's tray option again without writing its file.
TEST(SettingsReapply, TheTrayOptionsFileIsNotWrittenDuringTheReload)
{
    XpColoursReset reset;
    desktop_test::AnnaRunning r(false);
    r.writeProfile(QStringLiteral("Anna"), {{2, QStringLiteral("http://one.test/::")}});
    const QString tray = r.file("QvTray");
    // The file's presence turns the option on at the start. Its text differs from the "iconsonly"
    // that the menu click writes, so a rewrite would show.
    ASSERT_TRUE(vb::writeLines(tray, {QStringLiteral("kept as the user wrote it")}));
    r.startAndHandOver();
    r.clock->advance(1000);
    ASSERT_EQ(r.w().qvhide, QStringLiteral("x"));
    // Written again so that the last check measures the reload alone, whatever the start did to
    // the file.
    ASSERT_TRUE(vb::writeLines(tray, {QStringLiteral("kept as the user wrote it")}));
    r.w().byp = QStringLiteral("x13");
    r.ticks(1);
    EXPECT_EQ(r.w().qvhide, QStringLiteral("x"));
    // A missing file reads as an empty list, so deleting it fails the comparison too.
    EXPECT_EQ(vb::readLines(tray).value_or(QStringList()),
              QStringList{QStringLiteral("kept as the user wrote it")});
}

TEST(SettingsReapply, ColoursOnlyInToolbarModeWithoutXpToolbarsChangesOnlyTheRequest)
{
    Reapply r;
    tavrin::frmBrowse& f = r.w();
    f.butsw = QStringLiteral("t");
    f.xpsw.clear();
    // Both colours are taken before the request, as the values it must leave as they are.
    const win::ColorValue pane = f.Picture5->BackColor();
    const win::ColorValue label = f.Label7(0).ForeColor();
    f.byp = QStringLiteral("x14");
    r.ticks(1);
    EXPECT_TRUE(f.byp.isEmpty());
    EXPECT_EQ(f.Picture5->BackColor(), pane);
    EXPECT_EQ(f.Label7(0).ForeColor(), label);
    EXPECT_TRUE(f.locksw.isEmpty());
    EXPECT_TRUE(f.xpfirst.isEmpty());
}

TEST(SettingsReapply, ColoursOnlyInTheKidsModesRecolourTheMenuBar)
{
    Reapply r;
    tavrin::frmBrowse& f = r.w();
    f.butsw = QStringLiteral("i");
    if (f.mnuchange.Exists(0))
        f.mnuchange(0).setChecked(false);
    f.byp = QStringLiteral("x14");
    tavrin::ApplySettingsRequest(f);
    EXPECT_TRUE(f.byp.isEmpty());
    // The high bit marks a system colour index instead of an RGB value, so the expected numbers
    // don't depend on the machine's theme.
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(f.Label7(i).ForeColor(), 0x80000007u) << i;
    EXPECT_EQ(f.Picture5->BackColor(), 0x80000004u);

    // Saved menu-bar colours win over the system's.
    controls::ThemeState& t = controls::themeState();
    // Colours are saved as decimal text: entry 9 goes to the labels and entry 1 to the pane. The
    // two values differ, so swapped entries would be noticed.
    t.XpColor[9] = QStringLiteral("255");
    t.XpColor[1] = QStringLiteral("65280");
    // The first request was used up and byp emptied, so it has to be set again.
    f.byp = QStringLiteral("x14");
    r.ticks(1);
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(f.Label7(i).ForeColor(), 255u) << i;
    EXPECT_EQ(f.Picture5->BackColor(), 65280u);
}

TEST(SettingsReapply, ColoursOnlyWithXpToolbarsReleasesItsLock)
{
    Reapply r;
    tavrin::frmBrowse& f = r.w();
    f.butsw = QStringLiteral("t");
    f.xpsw = QStringLiteral("x");
    f.byp = QStringLiteral("x14");
    r.ticks(1);
    EXPECT_TRUE(f.byp.isEmpty());
    EXPECT_TRUE(f.locksw.isEmpty());
    EXPECT_TRUE(f.xpfirst.isEmpty());
    EXPECT_EQ(win::lockedWindow(), win::HWND(0));
    // A lock another routine holds is left to its holder.
    f.locksw = QStringLiteral("ws");
    f.byp = QStringLiteral("x14");
    tavrin::ApplySettingsRequest(f);
    // The request may clear only a lock that it took itself; clearing this one would end the other
    // routine's lock too early.
    EXPECT_EQ(f.locksw, QStringLiteral("ws"));
    f.locksw.clear();
}

} // namespace
