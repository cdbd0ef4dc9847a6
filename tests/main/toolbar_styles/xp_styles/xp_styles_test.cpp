/*
 * Checks the XP style commands, the guard that decides when a restyle may run, and the look a
 * restyle gives the buttons. The fixtures build on each other: Styles has toolbar mode and no XP
 * style, Guard turns style 1 on with the batch flags empty, and Looks loads the missing buttons. A
 * style command sets the menu items and flags and ends in a restyle; ApplyXPToolbarStyle may
 * instead hold the request back, depending on start-up, batch and full-screen state. Because
 * clicks toggle, a test must know which style its fixture left on.
 */
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/core/core_state.h"
#include "main/core/session.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "tests/main/core/xp_buttons.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

// A started window in toolbar mode with its bands built and no XP style yet.
struct Styles : Window {
    Styles()
    {
        start();
        // Must be set before the styles are used: outside toolbar mode the style commands change
        // nothing.
        w().butsw = QStringLiteral("t");
        tavrin::BuildToolbarBands(w());
    }
    tavrin::XpStyleState& s() { return tavrin::xpStyleState(w()); }
    // Maps a style from 1 to 8 to its menu item. Styles 5 to 8 are entries 0 to 3 of one array.
    forms::Menu* item(int style)
    {
        switch (style) {
        case 1:
            return s().mnuxp;
        case 2:
            return &*w().mnuxp2;
        case 3:
            return s().mnuxp3;
        case 4:
            return s().mnuxp4;
        default:
            return tavrin::toolbarState(w()).mnuxp5[std::size_t(style - 5)];
        }
    }
    // The styles whose items are checked.
    QList<int> checkedStyles()
    {
        QList<int> on;
        for (int k = 1; k <= 8; ++k)
            if (item(k)->Checked())
                on << k;
        return on;
    }
    // Runs the real command. It toggles: the style that is already on is turned off, another one
    // is switched to.
    void click(int style)
    {
        switch (style) {
        case 1:
            tavrin::ToggleXPStyle1(w());
            break;
        case 2:
            tavrin::ToggleXPStyle2(w());
            break;
        case 3:
            tavrin::ToggleXPStyle3(w());
            break;
        case 4:
            tavrin::ToggleXPStyle4(w());
            break;
        default:
            tavrin::ToggleXPStyle5To8(w(), style - 5);
        }
    }
    controls::ucButton& button(int i) { return w().ucButton1(i); }
};

// Whether the program shows a control on its window: it and every container up to the form are
// visible. Asked of the controls, since a hidden button may have made no widget yet.
bool shownOnWindow(const forms::Control& c)
{
    if (!c.Visible())
        return false;
    // Climbs from container to container and stops at the first host that is not a control, which
    // is the form. The pointer is declared anew in the condition on each pass and can still be
    // used in the step.
    for (forms::ControlHost* h = c.Container(); auto* box = dynamic_cast<forms::Control*>(h);
         h = box->Container())
        if (!box->Visible())
            return false;
    return true;
}

// ---------------------------------------------------------------------------- style commands

TEST(XpStyleCommands, EachStyleSetsItsFlagsAndAChangeEndsInOneRestyle)
{
    Styles t;
    // Styles 3, 4, 7 and 8 set xpst, and of these 4 and 8 also set xpsth. Styles 5 to 8 repeat the
    // flags and parent colour of 1 to 4 and add a variant: 7 has the flags of 3 with variant "3".
    struct Row {
        int style;
        const char* xpst;
        const char* xpsth;
        bool parent;
        const char* variant;
        bool office;
        bool hiColour;
    } const rows[] = {{1, "", "", false, "", false, false},  {2, "", "", true, "", false, false},
                      {3, "x", "", false, "", true, false},  {4, "x", "x", false, "", true, true},
                      {5, "", "", false, "x", false, false}, {6, "", "", true, "x", false, false},
                      {7, "x", "", false, "3", true, false}, {8, "x", "x", false, "4", true, true}};
    for (const Row& r : rows) {
        // The rows run on one window, so from the second row on each click is a change from the
        // style before it and must also clear that style's flags.
        t.click(r.style);
        EXPECT_EQ(t.checkedStyles(), QList<int>{r.style}) << r.style;
        EXPECT_EQ(t.w().xpsw, "x") << r.style;
        EXPECT_EQ(t.s().xpst, QString::fromLatin1(r.xpst)) << r.style;
        EXPECT_EQ(t.s().xpsth, QString::fromLatin1(r.xpsth)) << r.style;
        // The single final restyle gave the buttons the style's members.
        EXPECT_EQ(t.button(8).UseParentColour(), r.parent) << r.style;
        EXPECT_EQ(t.button(8).xp5, QString::fromLatin1(r.variant)) << r.style;
        // The batch flags and the lock are given back.
        EXPECT_TRUE(t.w().xpfirst.isEmpty());
        EXPECT_TRUE(t.w().xpsw1.isEmpty());
        EXPECT_TRUE(t.s().xpssw.isEmpty());
        EXPECT_TRUE(t.w().locksw.isEmpty());
    }
}

// Every XP button of the bars stands on its bar's pane: a style shows the favorites area's
// buttons, but while the area is closed its panes keep them out of sight, and nothing of them
// lies on the window's corner over the menu pane.
TEST(XpStyleCommands, TheFavoritesAreaButtonsStayOnTheAreasPanes)
{
    Styles t;
    ASSERT_TRUE(t.w().favsw.isEmpty());
    t.click(1);
    // Lets a second pass on the test clock, so the buttons are judged after timed work that was
    // due in it.
    t.clock->advance(1000);
    ASSERT_EQ(t.w().xpsw, "x");
    // The widgets are asked about visibility relative to this window, which Qt answers from the
    // hidden state of the parents in between, even when the window itself is not shown.
    QWidget* window = t.w().hostWidget()->window();
    for (int i = 57; i <= 68; ++i) {
        SCOPED_TRACE(i);
        controls::ucButton& b = t.button(i);
        // Buttons 57 to 66 stand on pane 8, and 67 and 68 on pane 9.
        EXPECT_EQ(b.Container(), &t.w().Picture6(i <= 66 ? 8 : 9));
        EXPECT_FALSE(shownOnWindow(b));
        // A widget made already is out of sight with its panes.
        EXPECT_TRUE(!b.widget() || !b.widget()->isVisibleTo(window));
    }
}

TEST(XpStyleCommands, ClickingTheCheckedStyleAgainTurnsXpOff)
{
    for (int k = 1; k <= 8; ++k) {
        Styles t;
        t.click(k);
        ASSERT_EQ(t.w().xpsw, "x") << k;
        t.click(k);
        EXPECT_TRUE(t.w().xpsw.isEmpty()) << k;
        EXPECT_TRUE(t.checkedStyles().isEmpty()) << k;
        // These are the styles that set xpst, so only here does turning off have flags to clear.
        if (k == 3 || k == 4 || k == 7 || k == 8) {
            EXPECT_TRUE(t.s().xpst.isEmpty()) << k;
            EXPECT_TRUE(t.s().xpsth.isEmpty()) << k;
        }
    }
}

// Style 7 uses the flags of style 3. Its command must still not leave the item of style 3 checked,
// or two styles would appear to be on.
TEST(XpStyleCommands, StyleSixThenSevenLeavesTheBaseItemUnchecked)
{
    Styles t;
    t.click(6);
    ASSERT_EQ(t.checkedStyles(), QList<int>{6});
    t.click(7);
    EXPECT_EQ(t.checkedStyles(), QList<int>{7});
    EXPECT_FALSE(t.s().mnuxp3->Checked());
    EXPECT_EQ(t.s().xpst, "x");
    EXPECT_TRUE(t.s().xpsth.isEmpty());
    EXPECT_EQ(t.w().xpsw, "x");
}

TEST(XpStyleCommands, AStyleFromAnotherSwitchesOverWithoutTurningXpOff)
{
    Styles t;
    t.click(4);
    // Style 4 has set both flags and style 2 uses neither, so the switch must clear them. The same
    // is tried below from 8 to 5.
    t.click(2);
    EXPECT_EQ(t.checkedStyles(), QList<int>{2});
    EXPECT_TRUE(t.s().xpst.isEmpty());
    EXPECT_TRUE(t.s().xpsth.isEmpty());
    t.click(8);
    EXPECT_EQ(t.checkedStyles(), QList<int>{8});
    t.click(5);
    EXPECT_EQ(t.checkedStyles(), QList<int>{5});
    EXPECT_TRUE(t.s().xpst.isEmpty());
    EXPECT_EQ(t.w().xpsw, "x");
}

TEST(XpStyleCommands, TurningXpOnFromTheStandardLookKeepsTheStandardLook)
{
    Styles t;
    // Unchecked before the click, to show that switching XP on does not check it again.
    t.w().mnutflat->setChecked(false);
    t.click(1);
    EXPECT_EQ(t.w().xpsw, "x");
    EXPECT_FALSE(t.w().mnutflat->Checked());
}

TEST(XpStyleCommands, OutsideToolbarModeNothingChanges)
{
    for (const char* mode : {"", "s"}) {
        Styles t;
        t.w().butsw = QString::fromLatin1(mode);
        // The clicks follow one another on the same window, so a check mark left by any of them
        // would be seen by the next pass.
        for (int k = 1; k <= 8; ++k) {
            t.click(k);
            EXPECT_TRUE(t.checkedStyles().isEmpty()) << mode << k;
            EXPECT_TRUE(t.w().xpsw.isEmpty()) << mode << k;
            EXPECT_TRUE(t.w().locksw.isEmpty()) << mode << k;
        }
    }
}

TEST(XpStyleCommands, ThinnerRestylesInAnyModeAndFullwordOnlyWithXp)
{
    Styles t;
    tavrin::ToolbarState& bars = tavrin::toolbarState(t.w());
    // No style is on and toolbar mode is left, yet the two items still flip their check marks.
    t.w().butsw.clear();
    tavrin::ToggleThinnerXPButtons(t.w());
    EXPECT_TRUE(bars.mnuthinner->Checked());
    tavrin::ToggleButtonFullword(t.w());
    EXPECT_TRUE(bars.mnufullword->Checked());
    tavrin::ToggleButtonFullword(t.w());
    EXPECT_FALSE(bars.mnufullword->Checked());
}

// ---------------------------------------------------------------------------- restyle guard

struct Guard : Styles {
    // Starts from an applied style with both batch flags empty, so a request outside full screen
    // is free to run until a test sets something against it.
    Guard()
    {
        click(1);
        w().xpsw1.clear();
        w().xpfirst.clear();
    }
    // A value no restyle leaves on a button: seen again = no restyle ran.
    void mark() { button(8).xp5 = QStringLiteral("unstyled"); }
    // A restyle writes the variant of button 8 anew, so the marker survives only if none ran.
    bool restyled() { return button(8).xp5 != QLatin1String("unstyled"); }
    // Marks first, so that every request is judged by itself and not by a restyle that ran
    // earlier.
    void request()
    {
        mark();
        tavrin::ApplyXPToolbarStyle(w());
    }
    // Full screen without the full toolbars. Both fields count: with fulltool set to "x" a request
    // runs at once.
    void reducedFullScreen()
    {
        w().fullscr = QStringLiteral("x");
        w().fulltool.clear();
    }
};

// HeldBackRestyles goes 0, 1, 0, 1 over the start and three held-back requests. The second request
// turns the count into a debt kept in xpsw2, and the third leaves that debt in place.
TEST(XpRestyleGuard, TwoRequestsInReducedFullScreenOweOneRestyleAfterLeavingIt)
{
    Guard t;
    t.reducedFullScreen();
    t.request();
    EXPECT_FALSE(t.restyled());
    EXPECT_EQ(t.s().HeldBackRestyles, 1);
    EXPECT_TRUE(t.s().xpsw2.isEmpty());
    t.request();
    EXPECT_FALSE(t.restyled());
    EXPECT_EQ(t.s().HeldBackRestyles, 0);
    EXPECT_EQ(t.s().xpsw2, "x");
    // A third one holds back again and keeps the debt.
    t.request();
    EXPECT_EQ(t.s().HeldBackRestyles, 1);
    EXPECT_EQ(t.s().xpsw2, "x");

    // Out of full screen, inside a batch: the owed restyle runs all the same, once.
    t.w().fullscr.clear();
    // A batch would normally hold the request back; the debt overrides it. The batch flag has to
    // survive, because it belongs to whoever opened the batch.
    t.w().xpsw1 = QStringLiteral("x");
    t.request();
    EXPECT_TRUE(t.restyled());
    EXPECT_TRUE(t.s().xpsw2.isEmpty());
    EXPECT_EQ(t.s().HeldBackRestyles, 0);
    EXPECT_EQ(t.w().xpsw1, "x");
    EXPECT_TRUE(t.w().xpfirst.isEmpty());
    // The batch holds the next one back.
    t.request();
    EXPECT_FALSE(t.restyled());
}

// One held-back request leaves a count of 1 and no debt. The request made outside runs in its own
// right and resets the count, so nothing is left to run later.
TEST(XpRestyleGuard, OneRequestInReducedFullScreenThenOneOutsideAppliesOnlyTheSecond)
{
    Guard t;
    t.reducedFullScreen();
    t.request();
    EXPECT_FALSE(t.restyled());
    t.w().fullscr.clear();
    t.request();
    EXPECT_TRUE(t.restyled());
    EXPECT_EQ(t.s().HeldBackRestyles, 0);
    EXPECT_TRUE(t.s().xpsw2.isEmpty());
}

TEST(XpRestyleGuard, RunsAtOnceWithZzOrTheFullToolbarsInFullScreen)
{
    Guard t;
    t.reducedFullScreen();
    t.request(); // counter 1
    // The value "zz" lets one request through in reduced full screen and is used up by it. The
    // count of 1 from before is neither paid nor raised.
    t.w().xpfirst = QStringLiteral("zz");
    t.request();
    EXPECT_TRUE(t.restyled());
    EXPECT_TRUE(t.w().xpfirst.isEmpty());
    EXPECT_EQ(t.s().HeldBackRestyles, 1);

    t.w().fulltool = QStringLiteral("x");
    // With the full toolbars showing, even an open batch does not hold the request back.
    t.w().xpsw1 = QStringLiteral("x");
    t.request();
    EXPECT_TRUE(t.restyled());
    EXPECT_EQ(t.s().HeldBackRestyles, 1);
}

TEST(XpRestyleGuard, NothingDuringStartUpOrABatchOrTheFirstSetUpOfANewWindow)
{
    Guard t;
    t.w().session.core.StartupState = QStringLiteral("x");
    t.request();
    EXPECT_FALSE(t.restyled());
    t.w().session.core.StartupState.clear();

    t.w().xpsw1 = QStringLiteral("x");
    t.request();
    EXPECT_FALSE(t.restyled());
    // With "x" in xpfirst a request runs although the batch is still open; this is how the closing
    // restyle of a batch gets through.
    t.w().xpfirst = QStringLiteral("x");
    t.request();
    EXPECT_TRUE(t.restyled());
    t.w().xpsw1.clear();

    // The value "z" is stronger than "zz": the request is refused, and xpfirst is emptied all the
    // same so that it cannot let a later one through.
    t.w().skipresize1 = QStringLiteral("z");
    t.w().xpfirst = QStringLiteral("zz");
    t.request();
    EXPECT_FALSE(t.restyled());
    EXPECT_TRUE(t.w().xpfirst.isEmpty());
}

// ---------------------------------------------------------------------------- appearance

struct Looks : Guard {
    // Every XP button the window has, loaded for the test when missing.
    Looks() { tavrin_test::loadEveryXpButton(w()); }
    // Checks the item without its command, so graddir stays as it was. Tests that need a direction
    // in force set graddir too.
    void direction(int d) { tavrin::toolbarState(w()).mnugrad[std::size_t(d)]->setChecked(true); }
    void gradientItem(int i) { s().mnugrad1[std::size_t(i)]->setChecked(true); }
    // Sets xpfirst to "x" so that the guard lets the restyle through even if a batch flag is set.
    void restyle()
    {
        w().xpfirst = QStringLiteral("x");
        tavrin::ApplyXPToolbarStyle(w());
    }
    // Scans buttons 0 to 123 upwards, so lists compared with the result must be sorted.
    QList<int> withGradient()
    {
        QList<int> on;
        for (int i = 0; i <= 123; ++i)
            if (button(i).gradsw == QLatin1String("x"))
                on << i;
        return on;
    }
};

// Both ends are included: from 15 to 20 gives six numbers. If from is greater than to, the list is
// empty.
QList<int> range(int from, int to)
{
    QList<int> r;
    for (int i = from; i <= to; ++i)
        r << i;
    return r;
}

TEST(XpButtonLooks, GradientsNeedADirectionAndAnItem)
{
    Looks t;
    t.w().mnubackr(4).setChecked(true); // the tab bar keeps its old look: the loop alone shows
    // First half: an item without a direction. The second half takes the item back and sets a
    // direction alone.
    t.gradientItem(0);
    t.restyle();
    EXPECT_TRUE(t.withGradient().isEmpty());

    t.s().mnugrad1[0]->setChecked(false);
    t.direction(0);
    t.s().graddir = QStringLiteral("1");
    t.restyle();
    EXPECT_TRUE(t.withGradient().isEmpty());
}

TEST(XpButtonLooks, EachGradientItemCoversItsBar)
{
    struct Row {
        int item;
        QList<int> buttons;
    };
    // Lists the buttons that belong to one gradient item. Companion buttons stand outside the main
    // run, as 73, 75, 80 and 81 do for item 1, and button 47 belongs to both 1 and 9. Items 7 and
    // 13 reach no buttons.
    const Row rows[] = {
        {1, range(28, 47) + QList<int>{73, 75, 80, 81}},
        {2, range(7, 14) + QList<int>{78, 79}},
        {3, range(0, 6) + QList<int>{72, 82}},
        {4, range(21, 27) + QList<int>{76}},
        {5, range(15, 20)},
        {6, range(90, 104)},
        {7, {}},
        {9, QList<int>{47, 48, 71, 74, 85, 87} + range(105, 107)},
        {10, range(57, 68) + QList<int>{77, 83}},
        {12, range(113, 123)},
        {13, {}},
    };
    for (const Row& r : rows) {
        Looks t;
        t.w().mnubackr(4).setChecked(true);
        t.direction(1);
        t.s().graddir = QStringLiteral("2");
        t.s().gradint = QStringLiteral("x");
        t.w().colours().gradcolr = 0x123456;
        t.gradientItem(r.item);
        t.restyle();
        QList<int> expected = r.buttons;
        // The result comes in ascending order without repeats, so the joined lists are brought
        // into the same form before the comparison.
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(t.withGradient(), expected) << r.item;
        for (int i : expected) {
            EXPECT_EQ(t.button(i).graddir, "2") << i;
            EXPECT_EQ(t.button(i).gradint, "x") << i;
            EXPECT_EQ(t.button(i).gradcolr, 0x123456u) << i;
        }
    }
}

TEST(XpButtonLooks, AllItemsLeavesOutOnlyTheWebTabBarButtons)
{
    for (bool navButtons : {true, false}) {
        Looks t;
        t.w().mnubackr(4).setChecked(true);
        // With this setting on, buttons 108 to 112 count as part of the web tab bar and are left
        // out as well: 115 of the 124 buttons get the gradient, against 120 without it.
        t.w().session.browsing.TabNavButtons = navButtons ? QStringLiteral("x") : QString();
        t.direction(0);
        t.s().graddir = QStringLiteral("1");
        t.gradientItem(0);
        // Style 1 is on from the fixture, so this click turns XP off and the next one turns style
        // 5 on from there.
        t.click(1);
        t.click(5); // style 5: the tab bar buttons never get the "x" variant
        t.restyle();
        QList<int> expected;
        for (int i = 0; i <= 123; ++i)
            if (!(i == 84 || i == 86 || i == 88 || i == 89 || (navButtons && i >= 108 && i <= 112)))
                expected << i;
        EXPECT_EQ(t.withGradient(), expected) << navButtons;
        for (int i : {84, 86, 88, 89, 108, 110, 112})
            EXPECT_TRUE(t.button(i).xp5.isEmpty()) << i;
        // An ordinary button as the counterpart, to show that style 5 did hand out its variant.
        EXPECT_EQ(t.button(49).xp5, "x");
    }
}

TEST(XpButtonLooks, StylesSevenAndEightReachTheWebTabBarButtonsToo)
{
    Looks t;
    // A switch from the fixture's style 1. The list mixes tab bar buttons with the two ends of the
    // range, 0 and 123, since all must get the same variant.
    t.click(7);
    for (int i : {84, 86, 88, 89, 108, 112, 0, 123})
        EXPECT_EQ(t.button(i).xp5, "3") << i;
    t.click(8);
    for (int i : {84, 89, 108, 50})
        EXPECT_EQ(t.button(i).xp5, "4") << i;
}

TEST(XpButtonLooks, SavedColoursCountOnlyWhileTheSetIsInForceAndEachByItself)
{
    Looks t;
    // The theme state is not tied to a window, so what is written here would outlast the test; the
    // last lines empty it again.
    controls::ThemeState& theme = controls::themeState();
    theme.XpColor.fill(QString());
    // Entry 5 is the face of the Find buttons and stays empty, while entry 12, their text, is
    // filled. A saved text must not need a saved face beside it.
    theme.XpColor[5].clear();
    theme.XpColor[12] = QStringLiteral("255");
    theme.XpColor[3] = QStringLiteral("65280");
    theme.XpColor[23] = QStringLiteral("16711680");

    // The colours are stored but not marked as loaded. The faces must stay at the system button
    // face and the text at "x".
    theme.XpColorsLoaded.clear();
    t.restyle();
    for (int i : {0, 6, 28, 57})
        EXPECT_EQ(t.button(i).buttoncolor.toLongLong(), 0x8000000FLL) << i;
    EXPECT_EQ(t.button(0).buttontextcolor.toString(), "x");

    theme.XpColorsLoaded = QStringLiteral("x");
    t.restyle();
    // Find buttons: the base face, the saved text.
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(t.button(i).buttoncolor.toLongLong(), 0x8000000FLL) << i;
        EXPECT_EQ(t.button(i).buttontextcolor.toString(), "255") << i;
    }
    // Buttons 28 and 47 are the two ends of the run that takes its face from entry 3; 57 takes
    // entry 23.
    EXPECT_EQ(t.button(28).buttoncolor.toString(), "65280");
    EXPECT_EQ(t.button(47).buttoncolor.toString(), "65280");
    EXPECT_EQ(t.button(57).buttoncolor.toString(), "16711680");
    // Companions copy their leader over the favorites row.
    EXPECT_EQ(t.button(73).buttoncolor.toString(), "65280");
    EXPECT_EQ(t.button(81).buttoncolor.toString(), "65280");
    EXPECT_EQ(t.button(72).buttontextcolor.toString(), "255");
    EXPECT_EQ(t.button(77).buttoncolor.toString(), "16711680");
    // Put back empty so that later tests do not start with saved colours.
    theme.XpColorsLoaded.clear();
    theme.XpColor.fill(QString());
}

TEST(XpButtonLooks, BrowserColoursAndTheGoButtonsCompanions)
{
    Looks t;
    // The background and the text colour have a menu item each, and both are switched on to go
    // with the held colours.
    t.w().mnuchange(0).setChecked(true);
    t.w().colours().holdbc = 0x00336699;
    t.w().colours().mnutchange->setChecked(true);
    t.w().colours().holdfc = QStringLiteral("4210752");
    t.restyle();
    EXPECT_EQ(t.button(48).buttoncolor.toLongLong(), 0x00336699LL);
    EXPECT_EQ(t.button(48).buttontextcolor.toString(), "4210752");
    // These buttons belong to button 48 and must match it in face and text.
    for (int i : {71, 74, 85}) {
        EXPECT_EQ(t.button(i).buttoncolor.toLongLong(), 0x00336699LL) << i;
        EXPECT_EQ(t.button(i).buttontextcolor.toString(), "4210752") << i;
    }
    // The window and the panes take the browser colour.
    EXPECT_EQ(t.w().BackColor(), 0x00336699u);
    EXPECT_EQ(t.w().Picture6(4).BackColor(), 0x00336699u);
    EXPECT_EQ(t.w().CoolBar1->BackColor(), 0x00336699u);
}

TEST(XpButtonLooks, ThePopupStripKeepsItsColoursButFollowsFontAndVariant)
{
    Looks t;
    // Values that a restyle would not give by itself: style 8 clears the parent-colour flag on
    // ordinary buttons, so finding it still set proves that the strip was passed over.
    for (int i = 49; i <= 56; ++i) {
        t.button(i).buttoncolor = QStringLiteral("123");
        t.button(i).buttontextcolor = QStringLiteral("456");
        t.button(i).setUseParentColour(true);
    }
    t.w().colours().qvfontname = QStringLiteral("Arial");
    t.w().colours().qvfontsize = 11;
    t.w().colours().qvfontbold = true;
    // The fixture left style 1 on, so this turns XP off. The click on 8 then turns it on afresh,
    // and the strip has to keep its colours through both.
    t.click(1);
    t.click(8);
    for (int i = 49; i <= 56; ++i) {
        EXPECT_EQ(t.button(i).buttoncolor.toString(), "123") << i;
        EXPECT_EQ(t.button(i).buttontextcolor.toString(), "456") << i;
        EXPECT_TRUE(t.button(i).UseParentColour()) << i;
        EXPECT_EQ(t.button(i).xp5, "4") << i;
        EXPECT_EQ(t.button(i).Font().family(), "Arial") << i;
        EXPECT_TRUE(t.button(i).Font().bold()) << i;
    }
    // Button 48 lies just below the strip and shows that the restyle did clear the flag elsewhere.
    EXPECT_FALSE(t.button(48).UseParentColour());
}

TEST(XpButtonLooks, WithoutChosenColoursThePanesAreButtonFaceAndBandsUseTheBarColour)
{
    Looks t;
    tavrin::frmBrowse& w = t.w();
    // The pane colour and the band flag are set wrong on purpose, so the checks below cannot pass
    // on start values.
    w.Picture6(0).setBackColor(0x1234);
    w.CoolBar1->Bands(w.backbar).setUseCoolbarColors(false);
    t.restyle();
    for (int i : {0, 1, 2, 3, 4, 5, 8, 9, 15})
        EXPECT_EQ(w.Picture6(i).BackColor(), 0x8000000Fu) << i;
    EXPECT_EQ(w.Picture5->BackColor(), 0x8000000Fu);
    EXPECT_EQ(w.CoolBar1->BackColor(), 0x8000000Fu);
    forms::BandCollection& bands = w.CoolBar1->Bands();
    // The band collection counts from 1, so the loop runs up to and including Count.
    for (int b = 1; b <= bands.Count(); ++b)
        EXPECT_TRUE(bands.Item(b).UseCoolbarColors()) << bands.Item(b).Key().toStdString();
    // The restyle asks for the tab bars' colours, and the tab-bar set-up at its end carries the
    // request out at once: the web tab bar has the button face and the request is answered.
    EXPECT_TRUE(w.session.core.TabStripRecolor.isEmpty());
    EXPECT_EQ(w.McToolBar1(0).Backcolor(), 0x8000000Fu);
    EXPECT_EQ(t.button(28).Enabled1, "c");
    EXPECT_EQ(t.button(30).Enabled1, "c");
    // Painting must not stay suspended once the restyle is over, or the buttons would keep their
    // old look.
    EXPECT_TRUE(controls::themeState().SuspendButtonPaint.isEmpty());
}

} // namespace
