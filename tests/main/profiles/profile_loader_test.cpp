/*
 * Checks what the profile loader leaves behind after a start, from the no-profile defaults to the
 * files a profile keeps beside its own. A typical test writes the list of profiles, the profile's
 * lines and any marker files into the harness folder, then calls startAndHandOver, and finally
 * compares the window and the session with what was written. The files have to exist before the
 * start, because the load happens during it. Tests that switch profile in a running session set
 * RequestedProfile and call LoadUserProfile themselves. One test skips the window and calls the
 * tab count parser directly.
 */
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/colours/toolbar_colours_file.h"
#include "main/core/start_page.h"
#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_loader.h"
#include "main/profiles/profile_window_vars.h"
#include "main/toolbars/button_mode_state.h"
#include "platform/forms/screen.h"
#include "platform/shell/tray.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

using tavrin_test::ProfileHarness;

// Nothing is written before the start, so there is no list to name a user and CurrentUser stays
// empty. The expectations below therefore pin the built-in defaults, including empty sound paths
// and a maximised window.
TEST(ProfileLoader, NoProfileListGivesTheNoProfileDefaults)
{
    ProfileHarness h;
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.main();
    EXPECT_EQ(h.session->core.CurrentUser, QString());
    EXPECT_EQ(w.Caption(), QStringLiteral("Tavrin"));
    EXPECT_EQ(h.session->profiles.ProfileTitle, QStringLiteral("Tavrin"));
    EXPECT_EQ(h.session->browsing.GoSoundPath, QString());
    EXPECT_EQ(h.session->browsing.ClickSoundPath, QString());
    EXPECT_EQ(h.session->profiles.PopupStopSoundPath, QString());
    EXPECT_EQ(w.butsw, QStringLiteral("t"));
    EXPECT_TRUE(w.mnutool1->Checked());
    EXPECT_EQ(w.holdfav1, QStringLiteral("d7"));
    EXPECT_TRUE(h.session->profiles.ProfileTabsOn);
    EXPECT_EQ(h.session->profiles.ProfileTabPlacement, 1);
    EXPECT_EQ(w.capt, QStringLiteral("Tavrin"));
    // Web tabs at the bottom, and the compact full-screen toolbar hides itself.
    EXPECT_TRUE(w.mnutabs->Checked());
    EXPECT_TRUE(w.mnutbars(3).Checked());
    EXPECT_EQ(w.TabStrip1(0).Placement(), forms::tabPlacementBottom);
    EXPECT_TRUE(w.mnuhide->Checked());
    EXPECT_TRUE(w.mnuframe->Checked());
    EXPECT_TRUE(w.mnufull2->Checked());
    // The pointer is asserted before it is followed, so a missing menu item ends the test here
    // instead of dereferencing null on the next line.
    ASSERT_TRUE(tavrin::buttonModeState(w).mnuisw);
    EXPECT_TRUE(tavrin::buttonModeState(w).mnuisw->Checked());
    EXPECT_EQ(w.WindowState(), forms::vbMaximized);
}

// Without any profile, the choices kept in the files of the empty profile name (the tab
// styles of the View menu, the options of the Options menu) come back at the next start.
TEST(ProfileLoader, WithoutAProfileTheChoicesOfItsFilesComeBack)
{
    // A missing list and a list in which no name carries the mark must end in the same state, so
    // both go through the same expectations.
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "a list of profiles without a start-up mark" : "no list of profiles");
        ProfileHarness h;
        if (listed)
            h.writeList({QStringLiteral("Anna")});
        // The last argument of ProfileMarkerFile is the profile name. Passing an empty one
        // addresses the files that belong to no profile, which is why the loader must read them
        // even though CurrentUser is empty.
        for (const char* word : {"Oldtabs", "Oldtabs1", "Tabspressed", "ZoomAll", "NoAlter"})
            vb::writeLines(tavrin::ProfileMarkerFile(h.d, QString::fromLatin1(word), QString()),
                           {QStringLiteral("x")});
        h.startAndHandOver();
        tavrin::frmBrowse& w = h.main();
        EXPECT_EQ(h.session->core.CurrentUser, QString());
        EXPECT_TRUE(w.mnubackr(4).Checked());
        EXPECT_TRUE(w.mnubackr(5).Checked());
        EXPECT_TRUE(w.mnubackr(6).Checked());
        EXPECT_EQ(h.session->profiles.TabsPressedIsHover, QStringLiteral("x"));
        EXPECT_TRUE(w.mnusnd(1).Checked());
        EXPECT_EQ(h.session->browsing.NoAddressCompletion, QStringLiteral("x"));
        // The no-profile defaults stand beside them.
        EXPECT_EQ(w.Caption(), QStringLiteral("Tavrin"));
        EXPECT_EQ(w.butsw, QStringLiteral("t"));
    }
}

// The maximised no-profile window leaves the user's saved normal place alone, through a whole
// start and close, and gives it back when the user restores the window.
TEST(ProfileLoader, NoProfileStartKeepsTheSavedNormalWindowPlace)
{
    ProfileHarness h;
    const QString sizeFile = h.d + QStringLiteral("/QvSize.txt");
    // The lines hold top, left, height and width in that order, as the checks after the restore
    // show: 600 is Top, 1200 is Left, 7005 is Height and 9000 is Width. The blanks around the
    // numbers matter too, because the file is later compared as exact text.
    const QStringList saved = {QStringLiteral(" 600 "), QStringLiteral(" 1200 "),
                               QStringLiteral(" 7005 "), QStringLiteral(" 9000 ")};
    vb::writeLines(sizeFile, saved);
    h.startAndHandOver();
    ASSERT_EQ(h.main().WindowState(), forms::vbMaximized);
    h.ticks(5);
    forms::Unload(h.main());
    h.ticks(27);
    // A deleted file reads as an empty list here and so fails the comparison, rather than stopping
    // the test on an empty optional.
    EXPECT_EQ(vb::readLines(sizeFile).value_or(QStringList()), saved);

    // The second start uses the same folder, so it finds the size file that the first close left.
    // The window is fetched again afterwards because the earlier one belonged to the previous
    // session.
    h.newSession();
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.main();
    ASSERT_EQ(w.WindowState(), forms::vbMaximized);
    // Only now may the saved place take effect: the start itself maximised the window, so the four
    // numbers have to survive until this change of state.
    w.setWindowState(forms::vbNormal);
    h.ticks(5);
    EXPECT_EQ(w.Left(), 1200);
    EXPECT_EQ(w.Top(), 600);
    EXPECT_EQ(w.Width(), 9000);
    EXPECT_EQ(w.Height(), 7005);
    forms::Unload(w);
    h.ticks(27);
    // This time the window closes in its normal state, at the very place that was saved, so the
    // file must still hold the same four lines.
    EXPECT_EQ(vb::readLines(sizeFile).value_or(QStringList()), saved);
}

// Anna's profile exists and has a title of its own, but without a mark it must not be picked
// merely for being the only one in the list. Her title appearing in the caption would show that it
// was.
TEST(ProfileLoader, ListWithoutAMarkTriesBrowseTxtThenTheDefaults)
{
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna")});
    h.writeProfile(QStringLiteral("Anna"), {{1, QStringLiteral("Anna's")}});
    h.startAndHandOver();
    EXPECT_EQ(h.session->core.CurrentUser, QString());
    EXPECT_EQ(h.main().Caption(), QStringLiteral("Tavrin"));
    EXPECT_EQ(h.session->browsing.GoSoundPath, QString());
}

TEST(ProfileLoader, MarkedProfileGivesCaptionSoundsAndHomePages)
{
    ProfileHarness h;
    // The "^x" behind a name is the start-up mark. The marked name stands second, so taking the
    // first entry of the list would fail the test.
    h.writeList({QStringLiteral("Other"), QStringLiteral("Anna^x")});
    h.writeProfile(QStringLiteral("Anna"),
                   {{1, QStringLiteral("   Anna's Browser")},
                    {2, QStringLiteral("http://one.test/::http://two.test/::")},
                    {4, QStringLiteral("!,click.wav,!,/abs/auto.wav,!,")},
                    {51, ProfileHarness::options(QStringLiteral("B1,!4&&2"))}});
    h.startAndHandOver();
    tavrin::TavrinSession& s = *h.session;
    EXPECT_EQ(s.core.CurrentUser, QStringLiteral("Anna"));
    EXPECT_EQ(h.main().Caption(), QStringLiteral("Tavrin - Anna's Browser"));
    EXPECT_EQ(h.main().capt, QStringLiteral("Tavrin - Anna's Browser"));
    EXPECT_EQ(s.browsing.HomePages[0], QStringLiteral("http://one.test/"));
    EXPECT_EQ(s.browsing.HomePages[1], QStringLiteral("http://two.test/"));
    // A bare file name is looked up in the harness folder, whereas the absolute path of the auto
    // sound below is kept as written.
    EXPECT_EQ(s.browsing.ClickSoundPath, h.d + QStringLiteral("/click.wav"));
    EXPECT_EQ(s.browsing.GoSoundPath, h.d + QStringLiteral("/START.WAV"));
    EXPECT_EQ(s.profiles.AutoSoundPath, QStringLiteral("/abs/auto.wav"));
    EXPECT_EQ(s.profiles.PopupStopSoundPath, h.d + QStringLiteral("/spop.wav"));
    EXPECT_EQ(h.main().numtabs, 2);
    EXPECT_EQ(s.browsing.ProfileTabCount, 2);
    // The two home pages were opened.
    const auto urls = h.shownUrls();
    EXPECT_TRUE(urls.contains(QStringLiteral("http://one.test/")));
    EXPECT_TRUE(urls.contains(QStringLiteral("http://two.test/")));
}

TEST(ProfileLoader, RequestedProfileWinsOverTheMarkAndIsConsumed)
{
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x"), QStringLiteral("Ben")});
    h.writeProfile(QStringLiteral("Anna"), {{1, QStringLiteral("A")}});
    h.writeProfile(QStringLiteral("Ben"), {{1, QStringLiteral("B")}});
    // Ben has no mark and Anna has one, so only the request can lead to Ben. It must be empty
    // after the load, otherwise it would still be standing at the next one.
    h.session->core.RequestedProfile = QStringLiteral("Ben");
    h.startAndHandOver();
    EXPECT_EQ(h.session->core.CurrentUser, QStringLiteral("Ben"));
    EXPECT_EQ(h.session->core.RequestedProfile, QString());
    EXPECT_EQ(h.main().Caption(), QStringLiteral("Tavrin - B"));
}

TEST(ProfileLoader, SessionFileOpensItsTabsOnceAndIsDeleted)
{
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x")});
    // The profile has one home page and asks for 8 tabs, while the session file has three
    // addresses. The three counts differ on purpose: a result of 3 can only come from the session
    // file.
    h.writeProfile(QStringLiteral("Anna"),
                   {{2, QStringLiteral("http://home.test/::")},
                    {51, ProfileHarness::options(QStringLiteral("B1,!4&&8"))}});
    const QString session = tavrin::SessionFile(h.d, QStringLiteral("Anna"));
    vb::writeLines(session, {QStringLiteral("http://s1.test/"), QStringLiteral("http://s2.test/"),
                             QStringLiteral("http://s3.test/")});
    h.startAndHandOver();
    EXPECT_EQ(h.main().numtabs, 3);
    // The file is used up by the start, so the same addresses are not opened again at the next
    // one.
    EXPECT_FALSE(vb::FileExists(session));
    const auto urls = h.shownUrls();
    for (const char* u : {"http://s1.test/", "http://s2.test/", "http://s3.test/"})
        EXPECT_TRUE(urls.contains(QString::fromLatin1(u))) << u;
}

TEST(ProfileLoader, NoHomePagesLeavesTheSessionFileAlone)
{
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x")});
    // No home pages are given here, so the start page fills the slots, and the session file is
    // neither opened nor deleted.
    h.writeProfile(QStringLiteral("Anna"));
    const QString session = tavrin::SessionFile(h.d, QStringLiteral("Anna"));
    vb::writeLines(session, {QStringLiteral("http://s1.test/")});
    h.startAndHandOver();
    EXPECT_TRUE(vb::FileExists(session));
    EXPECT_EQ(h.session->browsing.HomePages[5], tavrin::StartPageFile(h.d));
    EXPECT_FALSE(h.shownUrls().contains(QStringLiteral("http://s1.test/")));
}

TEST(ProfileLoader, LineWithoutSeparatorChangesOnlyTab1)
{
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x")});
    // Without "::" the whole line, trimmed, is the page of the first tab. HomePages counts from 0,
    // so index 1 is the second tab and keeps the start page.
    h.writeProfile(QStringLiteral("Anna"), {{2, QStringLiteral("  http://only.test/")}});
    h.startAndHandOver();
    EXPECT_EQ(h.session->browsing.HomePages[0], QStringLiteral("http://only.test/"));
    EXPECT_EQ(h.session->browsing.HomePages[1], tavrin::StartPageFile(h.d));
}

// A switch from a profile with ten home pages to one with none opens the second profile's own
// number of tabs: the first one's home pages are forgotten at the start of the load.
TEST(ProfileLoader, AnotherProfilesHomePagesDoNotCountTowardTheTabs)
{
    ProfileHarness h;
    QString ten;
    // The line has 21 entries: ten addresses, then eleven times the start page. Entries that are
    // only the start page do not ask for a tab, so the first profile opens 10 tabs and not 20.
    for (int k = 1; k <= 21; ++k)
        ten += (k <= 10 ? QStringLiteral("http://p%1.test/").arg(k) : tavrin::StartPageFile(h.d)) +
               QStringLiteral("::");
    h.writeList({QStringLiteral("Many^x"), QStringLiteral("None")});
    h.writeProfile(QStringLiteral("Many"), {{2, ten}});
    h.writeProfile(QStringLiteral("None"),
                   {{51, ProfileHarness::options(QStringLiteral("B1,!4&&2"))}});
    h.startAndHandOver();
    EXPECT_EQ(h.main().numtabs, 10);
    // The switch happens in the same session, where the ten addresses are still in HomePages when
    // the load begins. Had they counted, the result would be 10 instead of the 2 from the options
    // line.
    h.session->core.RequestedProfile = QStringLiteral("None");
    tavrin::LoadUserProfile(h.main());
    EXPECT_EQ(h.session->core.CurrentUser, QStringLiteral("None"));
    EXPECT_EQ(h.main().numtabs, 2);
}

TEST(ProfileLoader, TabCountAfterTheMarkIsBroughtIntoRange)
{
    // The number behind "&&" is kept between 1 and 20, so 0 and -4 become 1 and 21 becomes 20.
    // Text that is no number, or no "&&" at all, also ends in one tab.
    const struct {
        const char* tail;
        int tabs;
    } cases[] = {{"B1,!4&&3", 3},   {"B1,!4&&0", 1}, {"B1,!4&&21", 20}, {"B1,!4&&-4", 1},
                 {"B1,!4&&abc", 1}, {"B1,!4", 1},    {"B1,!4&&nan", 1}};
    for (const auto& c : cases) {
        ProfileHarness h;
        h.writeList({QStringLiteral("Anna^x")});
        h.writeProfile(QStringLiteral("Anna"),
                       {{51, ProfileHarness::options(QString::fromLatin1(c.tail))}});
        h.startAndHandOver();
        EXPECT_EQ(h.main().numtabs, c.tabs) << c.tail;
    }
}

TEST(ProfileLoader, TabCountTextIsANumberInRangeOrNone)
{
    // Here 0 means that the text holds no number, which the loader test above sees as one tab.
    // Real numbers are cut and then limited: "2.6" gives 2, "1e-300" is cut to 0 and raised to 1,
    // and the infinities land on 20 and 1. NaN counts as no number, whatever its case or sign.
    const struct {
        const char* text;
        int tabs;
    } cases[] = {{"3", 3},    {" 7 ", 7}, {"0", 1},     {"21", 20},  {"-4", 1},
                 {"abc", 0},  {"", 0},    {"nan", 0},   {"-NaN", 0}, {"inf", 20},
                 {"-inf", 1}, {"2.6", 2}, {"1e-300", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(tavrin::ProfileTabCountOf(QString::fromLatin1(c.text)), c.tabs) << c.text;
}

TEST(ProfileLoader, HomePagesRaiseTheTabCountButNotTheProfileCount)
{
    ProfileHarness h;
    const QString start = tavrin::StartPageFile(h.d);
    QString line = QStringLiteral("http://a.test/::");
    // Only entries 1 and 5 differ from the start page. The position of the last such entry
    // decides, not how many there are, so numtabs rises from 3 to 5 while ProfileTabCount keeps
    // the 3 of the options line.
    for (int k = 2; k <= 21; ++k)
        line += (k == 5 ? QStringLiteral("http://e.test/") : start) + QStringLiteral("::");
    h.writeList({QStringLiteral("Anna^x")});
    h.writeProfile(QStringLiteral("Anna"),
                   {{2, line}, {51, ProfileHarness::options(QStringLiteral("B1,!4&&3"))}});
    h.startAndHandOver();
    EXPECT_EQ(h.main().numtabs, 5);
    EXPECT_EQ(h.session->browsing.ProfileTabCount, 3);
}

// The profile reads the favorites area's width by the layout's own rule: a width the area
// cannot take leaves the default.
TEST(ProfileLoader, AFavoritesWidthTheAreaCannotTakeLeavesTheDefault)
{
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x")});
    h.writeProfile(QStringLiteral("Anna"));
    // The value 100 is refused and holdpos stays at 241. The next test writes 4500, which is
    // accepted and gives 338.
    vb::writeLines(tavrin::FavoritesWidthFile(h.d), {QStringLiteral("100")});
    h.startAndHandOver();
    EXPECT_EQ(h.main().holdpos, 241);
}

TEST(ProfileLoader, DefaultOptionsAndMarkerFiles)
{
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x")});
    // The part before the comma sets the window state, here "n" for a normal window, and the part
    // behind it picks the pointer, which iconcolr keeps as "3".
    h.writeProfile(QStringLiteral("Anna"), {{3, QStringLiteral("n,3")}});
    vb::writeLines(
        tavrin::ProfileMarkerFile(h.d, QStringLiteral("NoAlter"), QStringLiteral("Anna")),
        {QStringLiteral("x")});
    vb::writeLines(tavrin::FavoritesWidthFile(h.d), {QStringLiteral("4500")});
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.main();
    EXPECT_EQ(w.cleansw, QString());
    EXPECT_EQ(w.opentab, QStringLiteral("x"));
    EXPECT_EQ(w.fulltool, QStringLiteral("x"));
    EXPECT_EQ(w.fullstart, QString());
    EXPECT_EQ(profileVars(w).profilethin, QStringLiteral("x"));
    EXPECT_EQ(w.iefavsw, QString());
    EXPECT_EQ(w.barsw, QString());
    EXPECT_EQ(w.butsw, QStringLiteral("t"));
    EXPECT_TRUE(w.mnutool1->Checked());
    EXPECT_TRUE(w.mnufull2->Checked());
    EXPECT_EQ(h.session->profiles.ProfileTabPlacement, 1);
    EXPECT_EQ(h.session->profiles.ProfileTabStyle, 0);
    EXPECT_EQ(h.session->browsing.NoAddressCompletion, QStringLiteral("x"));
    EXPECT_EQ(w.iconcolr, QStringLiteral("3"));
    EXPECT_EQ(w.WindowState(), forms::vbNormal);
    EXPECT_EQ(w.holdpos, 338);
    EXPECT_TRUE(tavrin::buttonModeState(w).mnuisw->Checked());
    // The pointer of line 3 is in use: the option is on and the Go button's icon is the one.
    EXPECT_TRUE(w.mnufarw->Checked());
    // 99 is the form library's value for a custom pointer, and the tree must show it as well as
    // the window.
    EXPECT_EQ(w.MousePointer(), 99);
    EXPECT_EQ(w.TreeView1(0).MousePointer(), 99);
}

// A profile whose window line names no pointer puts the default one back.
TEST(ProfileLoader, AProfileWithoutAPointerEndsTheAlternatePointer)
{
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x"), QStringLiteral("Ben")});
    h.writeProfile(QStringLiteral("Anna"), {{3, QStringLiteral("n,2")}});
    // The comma is there but nothing follows it, which is how this line names no pointer.
    h.writeProfile(QStringLiteral("Ben"), {{3, QStringLiteral("m,")}});
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.main();
    // If the first profile had not switched the pointer on, finding it off after the second would
    // prove nothing.
    ASSERT_TRUE(w.mnufarw->Checked());
    h.session->core.RequestedProfile = QStringLiteral("Ben");
    w.navsw = QStringLiteral("x");
    tavrin::LoadUserProfile(w);
    w.navsw.clear();
    EXPECT_EQ(h.session->core.CurrentUser, QStringLiteral("Ben"));
    EXPECT_FALSE(w.mnufarw->Checked());
    EXPECT_EQ(w.MousePointer(), forms::vbDefault);
    EXPECT_EQ(w.TreeView1(1).MousePointer(), forms::vbDefault);
    EXPECT_EQ(forms::Screen().MousePointer(), forms::vbDefault);
}

// The fonts and the toolbar colours a profile keeps in files of their own are in force as soon
// as Tavrin has started with it.
TEST(ProfileLoader, TheProfilesFontsAndToolbarColoursComeBackAtStart)
{
    // The XP colours are the process's: later tests start from none again.
    struct ThemeReset {
        // The cleanup sits in a destructor so that it also runs when an assertion leaves the test
        // early. The object is declared before the harness and is therefore destroyed after it.
        ~ThemeReset()
        {
            auto& t = controls::themeState();
            for (QString& c : t.XpColor)
                c.clear();
            t.XpColorsLoaded.clear();
        }
    } reset;
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x")});
    h.writeProfile(QStringLiteral("Anna"));
    // Each line reads name, size, bold and italic, separated by "^". The first line is the bold
    // one checked through qvfontbold, and the second is the italic one checked on the tree.
    vb::writeLines(
        tavrin::FontSettingsFile(h.d, QStringLiteral("Anna")),
        {QStringLiteral("DejaVu Sans^7^True^False"), QStringLiteral("DejaVu Serif^9^False^True")});
    QStringList colours;
    // This gives 26 lines, "1001" to "1026", of which the last two are then replaced. XpColor is
    // indexed by line number from 1, so colours[24] arrives as XpColor[25], with the letters "LB"
    // removed and "77" left.
    for (int n = 1; n <= 26; ++n)
        colours << QString::number(1000 + n);
    colours[24] = QStringLiteral("LB77");
    colours[25] = QStringLiteral("LT88");
    vb::writeLines(tavrin::ToolbarColorsFile(h.d, QStringLiteral("Anna")), colours);
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.main();
    EXPECT_EQ(w.colours().qvfontname, QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(w.colours().qvfontbold);
    EXPECT_EQ(w.colours().qvfontname1, QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(w.TreeView1(0).FontItalic());
    const auto& theme = controls::themeState();
    EXPECT_EQ(theme.XpColorsLoaded, QStringLiteral("x"));
    EXPECT_EQ(theme.XpColor[1], QStringLiteral("1001"));
    EXPECT_EQ(theme.XpColor[25], QStringLiteral("77"));
}

} // namespace

// A profile whose tray marker file exists sends its windows to the tray on every minimise.
TEST(ProfileLoader, TrayMarkerSendsTheWindowToTheTray)
{
    // The tray is declared available for the length of this test, so the result does not depend on
    // the desktop it runs on.
    shell::ScopedTrayAvailability tray(true);
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x")});
    h.writeProfile(QStringLiteral("Anna"));
    // The profile name is part of the file name, so this marker counts for Anna alone.
    vb::writeLines(h.d + QStringLiteral("/QvTrayAnna.txt"), {QStringLiteral("x")});
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.main();
    EXPECT_TRUE(w.mnuwoff(1).Checked());
    EXPECT_EQ(w.qvhide, QStringLiteral("x"));
    // Going to the tray means the window is hidden, not just minimised, hence the check of
    // Visible.
    w.setWindowState(forms::vbMinimized);
    EXPECT_FALSE(w.Visible());
    ASSERT_TRUE(layoutVars(w).trayIcon);
    // A released left button on the icon brings the window back. It must not clear qvhide, since
    // that value is what sends the next minimise to the tray.
    layoutVars(w).trayIcon->deliver(shell::TrayClick::LeftUp);
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.qvhide, QStringLiteral("x")) << "the next minimise goes to the tray again";
}
