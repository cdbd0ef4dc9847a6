// The options line of a profile, its web-tab code, the sounds a user had switched off, and the
// marker files that switch an option on through that option's own command.
#include <gtest/gtest.h>

#include <functional>

#include "main/desktop/options.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/profile_loader.h"
#include "main/profiles/profile_switch.h"
#include "main/toolbars/toolbar_state.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

using tavrin_test::ProfileHarness;

// The default options line with some positions (1-based) changed.
QString optionsWith(const QMap<int, QChar>& changes, const QString& tabCode = {})
{
    QString line = tavrin::DefaultProfileOptionsLine();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        line[it.key() - 1] = it.value();
    if (!tabCode.isEmpty())
        line.replace(46, 2, tabCode);
    return line;
}

ProfileHarness& startWithOptions(ProfileHarness& h, const QString& line51)
{
    h.writeList({QStringLiteral("Anna^x")});
    h.writeProfile(QStringLiteral("Anna"), {{51, line51}});
    h.startAndHandOver();
    return h;
}

TEST(ProfileOptions, OptionsSwitchedOnThroughTheirCommands)
{
    ProfileHarness h;
    startWithOptions(h, optionsWith({{11, 'x'}, {17, 'x'}, {29, 'x'}, {33, 'x'}, {43, 'x'}}));
    tavrin::frmBrowse& w = h.main();
    EXPECT_TRUE(w.mnus1->Checked());
    EXPECT_EQ(h.session->core.StopPopupsAlways, QStringLiteral("x"));
    EXPECT_TRUE(w.mnuscrsav->Checked());
    EXPECT_TRUE(w.mnulfav->Checked());
    EXPECT_EQ(w.fulltasksw, QStringLiteral("x"));
    EXPECT_EQ(h.session->profiles.CompactSplitScreen, QStringLiteral("x"));
}

TEST(ProfileOptions, DefaultLineLeavesTheseOptionsOffAndHidesTheToolbarInFullScreen)
{
    ProfileHarness h;
    startWithOptions(h, tavrin::DefaultProfileOptionsLine());
    tavrin::frmBrowse& w = h.main();
    EXPECT_FALSE(w.mnus1->Checked());
    EXPECT_TRUE(h.session->core.StopPopupsAlways.isEmpty());
    EXPECT_FALSE(w.mnuscrsav->Checked());
    EXPECT_FALSE(w.mnulfav->Checked());
    EXPECT_TRUE(w.fulltasksw.isEmpty());
    // Position 9: the toolbar hides itself in full screen.
    EXPECT_TRUE(w.mnuhide->Checked());
    // The load hides the menu pane; in Toolbar mode the band build shows it again, in its band.
    ASSERT_EQ(w.butsw, QStringLiteral("t"));
    EXPECT_EQ(w.Picture5->Container(), &*w.CoolBar1);
    EXPECT_TRUE(w.Picture5->Visible());
}

TEST(ProfileOptions, WebTabCodesPlaceTheStripThroughThePlacementCycle)
{
    const struct {
        const char* code;
        int placement; // -1: right or bottom, as the tab buttons decide
        int style;
        int profilePlacement;
    } cases[] = {
        {"T1", 0, 0, 0},
        {"B2", 1, 1, 1},
        {"b3", 1, 2, 1},
        {"R1", -1, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ProfileHarness h;
        startWithOptions(h, optionsWith({}, QString::fromLatin1(c.code)));
        tavrin::frmBrowse& w = h.main();
        EXPECT_TRUE(w.mnutabs->Checked());
        EXPECT_TRUE(w.mnutbars(3).Checked());
        EXPECT_TRUE(h.session->profiles.ProfileTabsOn);
        EXPECT_EQ(h.session->profiles.ProfileTabPlacement, c.profilePlacement);
        EXPECT_EQ(h.session->profiles.ProfileTabStyle, c.style);
        if (c.placement >= 0)
            EXPECT_EQ(w.TabStrip1(0).Placement(), c.placement);
        else
            EXPECT_NE(w.TabStrip1(0).Placement(), 0);
    }
}

TEST(ProfileOptions, SoundsSwitchedOffStayOffAndComeBackWithTheNewProfilesFiles)
{
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x"), QStringLiteral("Ben")});
    h.writeProfile(QStringLiteral("Anna"));
    h.writeProfile(QStringLiteral("Ben"), {{4, QStringLiteral("!,ben-click.wav,!,!,!,!")}});
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.main();
    tavrin::SetMiscOptions(w, 0); // sounds off
    ASSERT_EQ(h.session->profiles.SoundsOff, QStringLiteral("x"));
    h.session->core.RequestedProfile = QStringLiteral("Ben");
    tavrin::LoadUserProfile(w);
    EXPECT_TRUE(h.session->browsing.ClickSoundPath.isEmpty());
    EXPECT_TRUE(w.mnusnd(0).Checked());
    tavrin::SetMiscOptions(w, 0); // sounds on again
    EXPECT_EQ(h.session->browsing.ClickSoundPath, h.d + QStringLiteral("/ben-click.wav"));
    EXPECT_EQ(h.session->browsing.GoSoundPath, h.d + QStringLiteral("/START.WAV"));
}

TEST(ProfileOptions, PositionTwentyThreeFlipsTheSounds)
{
    ProfileHarness h;
    startWithOptions(h, optionsWith({{23, 'x'}}));
    EXPECT_TRUE(h.session->browsing.ClickSoundPath.isEmpty());
    EXPECT_EQ(h.session->profiles.SoundsOff, QStringLiteral("x"));
    tavrin::SetMiscOptions(h.main(), 0);
    EXPECT_EQ(h.session->browsing.ClickSoundPath, h.d + QStringLiteral("/Doziro Open.WAV"));
}

TEST(ProfileOptions, ASoundOffProfileStaysSilentWhenItIsReloaded)
{
    ProfileHarness h;
    startWithOptions(h, optionsWith({{23, 'x'}}));
    tavrin::frmBrowse& w = h.main();
    const auto silent = [&] {
        return h.session->browsing.ClickSoundPath.isEmpty() &&
               h.session->browsing.GoSoundPath.isEmpty() &&
               h.session->profiles.SoundsOff == QLatin1String("x") && w.mnusnd(0).Checked();
    };
    ASSERT_TRUE(silent());
    // "Update User" on the profile in use reloads it, twice to see no flip-flop.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        forms::pushModalScript([](forms::Form& f) {
            auto& setup = static_cast<tavrin::frmBrowse1&>(f);
            setup.Command1->Click.raise();
            forms::Unload(f);
        });
        tavrin::EditUserProfiles(w);
        EXPECT_TRUE(silent());
    }
}

TEST(ProfileOptions, NavigationButtonsOnTheTabBarFollowTheirMarkerFile)
{
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker);
        ProfileHarness h;
        if (marker)
            vb::writeLines(
                tavrin::ProfileMarkerFile(h.d, QStringLiteral("QvNavTab"), QStringLiteral("Anna")),
                {QStringLiteral("x")});
        startWithOptions(h, tavrin::DefaultProfileOptionsLine());
        tavrin::frmBrowse& w = h.main();
        EXPECT_EQ(h.session->browsing.TabNavButtons, marker ? QStringLiteral("x") : QString());
        if (!marker)
            for (int i = 108; i <= 112; ++i)
                if (w.ucButton1.Exists(i)) {
                    EXPECT_FALSE(w.ucButton1(i).Visible()) << i;
                }
    }
}

TEST(ProfileOptions, FavoritesTabStyleMarkersGoThroughTheirCommand)
{
    ProfileHarness h;
    vb::writeLines(
        tavrin::ProfileMarkerFile(h.d, QStringLiteral("favtext"), QStringLiteral("Anna")),
        {QStringLiteral("x")});
    startWithOptions(h, tavrin::DefaultProfileOptionsLine());
    tavrin::frmBrowse& w = h.main();
    EXPECT_TRUE(w.mnubackr(2).Checked());
    // Icons only: the favorites tabs lose their captions.
    EXPECT_TRUE(w.TabStrip1(1).Tabs(1).Caption().isEmpty());
}

} // namespace

namespace {

TEST(ProfileOptions, BarsAndTheClockFollowTheirPositions)
{
    // Each position alone, against the default line; the menu marks are what the bars'
    // commands leave.
    const struct {
        int position;
        const char* line8; // the button mode: "t" toolbar, "i" Kids mode with pictures
        std::function<bool(tavrin::frmBrowse&)> on;
        bool offWithoutIt; // false: the mode itself may show it too
    } cases[] = {
        {1, "t", [](tavrin::frmBrowse& w) { return w.mnutbars(2).Checked(); }, true},
        {3, "t", [](tavrin::frmBrowse& w) { return !w.mnutbars(0).Checked(); }, true},
        {15, "i", [](tavrin::frmBrowse& w) { return w.mnutbars(1).Checked(); }, false},
        {35, "t", [](tavrin::frmBrowse& w) { return w.mnuclock->Checked(); }, true},
        {45, "t",
         [](tavrin::frmBrowse& w) {
             return w.barsw == QLatin1String("x") && !tavrin::toolbarState(w).mnubar->Checked();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        for (const bool x : {false, true}) {
            if (!x && !c.offWithoutIt)
                continue;
            ProfileHarness h;
            h.writeList({QStringLiteral("Anna^x")});
            h.writeProfile(QStringLiteral("Anna"), {{8, QString::fromLatin1(c.line8)},
                                                    {51, x ? optionsWith({{c.position, 'x'}})
                                                           : tavrin::DefaultProfileOptionsLine()}});
            h.startAndHandOver();
            EXPECT_EQ(c.on(h.main()), x) << (x ? "x" : "n");
        }
    }
}

} // namespace

namespace {

// Line 8 names the button mode and its refinements: inset pictures ("ins" in front), pictures
// without text ("i2") and the toolbar icon sizes ("t2" small, "t3" large with text, "t4" large).
TEST(ProfileButtonMode, TheModeLineSetsTheModeAndItsRefinements)
{
    const struct {
        const char* line8;
        const char* butsw;   // "t" toolbar mode, "s" square buttons, "" picture buttons
        const char* nobutsw; // "x" picture buttons
        bool inset, noText, small, largeText, large;
    } cases[] = {
        {"t", "t", "", false, false, false, false, false},
        {"t2", "t", "", false, false, true, false, false},
        {"t3", "t", "", false, false, false, true, false},
        {"t4", "t", "", false, false, false, false, true},
        {"i", "", "x", false, false, false, false, false},
        {"insi2", "", "x", true, true, false, false, false},
        {"s", "s", "", false, false, false, false, false},
        {"inss", "s", "", true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line8);
        ProfileHarness h;
        h.writeList({QStringLiteral("Anna^x")});
        h.writeProfile(QStringLiteral("Anna"), {{8, QString::fromLatin1(c.line8)}});
        h.startAndHandOver();
        tavrin::frmBrowse& w = h.main();
        EXPECT_EQ(w.butsw, QLatin1String(c.butsw));
        EXPECT_EQ(w.nobutsw, QLatin1String(c.nobutsw));
        EXPECT_EQ(w.mnusquare->Checked(), QLatin1String(c.line8).endsWith(QLatin1Char('s')));
        EXPECT_EQ(w.mnubins->Checked(), c.inset);
        EXPECT_EQ(w.mnuitxt->Checked(), c.noText);
        EXPECT_EQ(w.mnusmall->Checked(), c.small);
        EXPECT_EQ(w.mnularge1->Checked(), c.largeText);
        EXPECT_EQ(w.mnularge->Checked(), c.large);
    }
}

} // namespace

namespace {

// Position 37 asks for the thin frame in the Kids modes: a toolbar-mode profile leaves it off
// until the user changes to a Kids mode, which then puts it on.
TEST(ProfileOptions, TheThinFrameOfPosition37ComesWithTheKidsModes)
{
    for (const QChar thin : {QLatin1Char('z'), QLatin1Char('n')}) {
        SCOPED_TRACE(QString(thin).toStdString());
        ProfileHarness h;
        startWithOptions(h, optionsWith({{37, thin}}));
        tavrin::frmBrowse& w = h.main();
        ASSERT_EQ(w.butsw, QStringLiteral("t"));
        EXPECT_FALSE(w.mnuframe->Checked());
        w.mnubut->Click.raise();
        ASSERT_NE(w.butsw, QStringLiteral("t"));
        EXPECT_EQ(w.mnuframe->Checked(), thin == QLatin1Char('z'));
    }
}

} // namespace
