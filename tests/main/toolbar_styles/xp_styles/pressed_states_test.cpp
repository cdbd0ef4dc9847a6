/*
 * Checks that XP toolbar buttons mirror the classic toolbar buttons they are paired with. A test
 * writes a style and value into a classic button, or switches a function by its command, and then
 * reads the XP buttons by index. SyncXPButtonStates carries the state across, while
 * ToggleButtonsStayPressed also sets the classic buttons from the functions that are on. The
 * fields xpsw and verthorz and the mnutflat item decide which buttons a sync may move, so tests
 * set them before the call.
 */
#include <gtest/gtest.h>

#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "platform/win/window_calls.h"
#include "tests/main/core/xp_buttons.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

struct Mirror : Window {
    Mirror()
    {
        // The window must be started before its buttons can be loaded. The mnutflat item is
        // checked last because a sync leaves the XP buttons alone while it is off.
        start();
        tavrin_test::toolbarModeWithEveryXpButton(w());
        w().mnutflat->setChecked(true);
    }
    controls::ucButton& xp(int i) { return w().ucButton1(i); }
    // Looks at the check mark and the drawing style together. A button with just one of them set
    // is neither pressed nor released, so a half-done update fails both questions.
    bool pressed(int i) { return xp(i).Checked() && xp(i).ButtonStyle() == 1; }
    bool released(int i) { return !xp(i).Checked() && xp(i).ButtonStyle() == 0; }
    forms::ToolbarButton& classic(forms::Toolbar& bar, const char* key)
    {
        return bar.Buttons(QString::fromLatin1(key));
    }
    void set(forms::Toolbar& bar, const char* key, int style, int value)
    {
        classic(bar, key).setStyle(style);
        classic(bar, key).setValue(value);
    }
    // Gives a known start, so that a button found pressed later was pressed by the call under
    // test.
    void releaseAll()
    {
        for (int i = 0; i <= 123; ++i) {
            xp(i).setChecked(false);
            xp(i).setButtonStyle(0);
        }
    }
};

TEST(PressedStates, TheXpTwinsFollowTheirClassicButtons)
{
    Mirror t;
    tavrin::frmBrowse& w = t.w();
    w.xpsw = QStringLiteral("x");
    // One classic button can have several XP twins on different bars, and they must all move
    // together: "webfav" drives 4, 46 and 64.
    struct Row {
        forms::Toolbar* bar;
        const char* key;
        QList<int> twins;
    } const rows[] = {{&*w.Toolbar2, "refresh", {33}},      {&*w.Toolbar2, "history", {14, 42}},
                      {&*w.Toolbar2, "favorites", {9, 37}}, {&*w.Toolbar2, "webfav", {4, 46, 64}},
                      {&*w.Toolbar2, "split", {39, 11}},    {&*w.Toolbar1, "autor", {24}},
                      {&*w.Toolbar1, "autob", {25}},        {&*w.Toolbar1, "color", {27}},
                      {&*w.Toolbar1, "autow", {26}},        {&*w.Toolbar1, "spop", {22}},
                      {&*w.Toolbar2, "webtb", {1, 44}},     {&*w.Toolbar10, "frame", {17}},
                      {&*w.Toolbar10, "toolrgt", {18}},     {&*w.Toolbar2, "fullscreen", {35, 7}}};
    for (const Row& r : rows) {
        if (!r.bar->Buttons().find(QString::fromLatin1(r.key)))
            continue; // a key this bar's design does not carry
        // The style stays tbrCheck in both halves, so it is the value alone that presses and then
        // releases the twins.
        t.set(*r.bar, r.key, forms::tbrCheck, forms::tbrPressed);
        tavrin::SyncXPButtonStates(w);
        for (int i : r.twins)
            EXPECT_TRUE(t.pressed(i)) << r.key << " " << i;
        t.set(*r.bar, r.key, forms::tbrCheck, forms::tbrUnpressed);
        tavrin::SyncXPButtonStates(w);
        for (int i : r.twins)
            EXPECT_TRUE(t.released(i)) << r.key << " " << i;
    }
}

// Style and value are set against each other in both halves. Check style with an unpressed value
// must press the twin, and default style with a pressed value must release it, so a sync that read
// the value would fail twice.
TEST(PressedStates, TheBStyleTwinsMirrorTheCheckStyleNotTheValue)
{
    Mirror t;
    tavrin::frmBrowse& w = t.w();
    w.xpsw = QStringLiteral("x");
    for (auto [key, twin] : {std::pair{"scrnsave", 19}, {"borders", 16}, {"style", 15}}) {
        t.set(*w.Toolbar10, key, forms::tbrCheck, forms::tbrUnpressed);
        tavrin::SyncXPButtonStates(w);
        EXPECT_TRUE(t.pressed(twin)) << key;
        t.set(*w.Toolbar10, key, forms::tbrDefault, forms::tbrPressed);
        tavrin::SyncXPButtonStates(w);
        EXPECT_TRUE(t.released(twin)) << key;
    }
    // "frame" goes by its value.
    t.set(*w.Toolbar10, "frame", forms::tbrCheck, forms::tbrUnpressed);
    tavrin::SyncXPButtonStates(w);
    EXPECT_TRUE(t.released(17));
}

// Both sources are armed: "refresh" is pressed, which would press 33, and verthorz is "v", which
// would press 84. With mnutflat off neither may move.
TEST(PressedStates, TheStandardLookOfTheXpBarsChangesNoButton)
{
    Mirror t;
    tavrin::frmBrowse& w = t.w();
    w.xpsw = QStringLiteral("x");
    w.mnutflat->setChecked(false);
    t.releaseAll();
    t.set(*w.Toolbar2, "refresh", forms::tbrCheck, forms::tbrPressed);
    w.verthorz = QStringLiteral("v");
    tavrin::SyncXPButtonStates(w);
    EXPECT_TRUE(t.released(33));
    EXPECT_TRUE(t.released(84));
}

// The classic "refresh" stays pressed through the loop, so 33 would show it if the sync touched
// more than the tile buttons while xpsw is empty.
TEST(PressedStates, ClassicToolbarsMoveOnlyTheTileButtons)
{
    Mirror t;
    tavrin::frmBrowse& w = t.w();
    w.xpsw.clear();
    t.releaseAll();
    t.set(*w.Toolbar2, "refresh", forms::tbrCheck, forms::tbrPressed);
    // Button 84 stands for "v" and 86 for "h". The empty last row proves that a tile button
    // pressed earlier is released again.
    for (auto [tiling, vertical, horizontal] :
         {std::tuple{"v", true, false}, {"h", false, true}, {"", false, false}}) {
        w.verthorz = QString::fromLatin1(tiling);
        tavrin::SyncXPButtonStates(w);
        EXPECT_EQ(t.pressed(84), vertical) << tiling;
        EXPECT_EQ(t.pressed(86), horizontal) << tiling;
        EXPECT_TRUE(t.released(33));
    }
}

TEST(PressedStates, StayPressedPressesWhatIsOnAndReleasesAllWhenTurnedOff)
{
    Mirror t;
    tavrin::frmBrowse& w = t.w();
    w.xpsw = QStringLiteral("x");
    // The command toggles this item, so it has to be off for the first call to turn the feature
    // on.
    w.mnubprs->setChecked(false);
    w.fullscr = QStringLiteral("x");
    w.mnus1->setChecked(true);
    w.mnutfb->setChecked(true);
    w.mnutflat->setChecked(true);
    tavrin::ToggleButtonsStayPressed(w);
    EXPECT_TRUE(w.mnubprs->Checked());
    EXPECT_EQ(t.classic(*w.Toolbar2, "fullscreen").Value(), forms::tbrPressed);
    EXPECT_EQ(t.classic(*w.Toolbar1, "spop").Value(), forms::tbrPressed);
    EXPECT_EQ(t.classic(*w.Toolbar10, "borders").Style(), forms::tbrCheck);
    // Functions that are off are left as they were.
    EXPECT_EQ(t.classic(*w.Toolbar1, "autob").Value(), forms::tbrUnpressed);
    EXPECT_TRUE(t.pressed(35));
    EXPECT_TRUE(t.pressed(7));
    EXPECT_TRUE(t.pressed(22));
    EXPECT_TRUE(t.pressed(16));

    // Off: every listed button is released while its function stays on.
    tavrin::ToggleButtonsStayPressed(w);
    EXPECT_FALSE(w.mnubprs->Checked());
    EXPECT_EQ(t.classic(*w.Toolbar2, "fullscreen").Value(), forms::tbrUnpressed);
    EXPECT_EQ(t.classic(*w.Toolbar2, "fullscreen").Style(), forms::tbrDefault);
    EXPECT_EQ(t.classic(*w.Toolbar10, "borders").Style(), forms::tbrDefault);
    EXPECT_TRUE(t.released(35));
    EXPECT_TRUE(t.released(22));
    EXPECT_TRUE(t.released(16));
    // Only the look was released; full screen itself is still on.
    EXPECT_EQ(w.fullscr, "x");
}

TEST(PressedStates, AutoRefreshInAnotherTabPressesAutorButNotRefresh)
{
    Mirror t;
    tavrin::frmBrowse& w = t.w();
    w.xpsw = QStringLiteral("x");
    w.mnubprs->setChecked(false);
    // Tab 1 is current while the refresh time belongs to tab 3. "autor" answers for a schedule in
    // any tab, "refresh" for the current one.
    w.websw = 1;
    w.refnext(3) = 5000;
    tavrin::ToggleButtonsStayPressed(w);
    EXPECT_EQ(t.classic(*w.Toolbar1, "autor").Value(), forms::tbrPressed);
    EXPECT_EQ(t.classic(*w.Toolbar2, "refresh").Value(), forms::tbrUnpressed);
    EXPECT_TRUE(t.pressed(24));
    EXPECT_TRUE(t.released(33));

    // The current tab's own schedule presses both.
    tavrin::ToggleButtonsStayPressed(w);
    w.websw = 3;
    tavrin::ToggleButtonsStayPressed(w);
    EXPECT_EQ(t.classic(*w.Toolbar2, "refresh").Value(), forms::tbrPressed);
    EXPECT_TRUE(t.pressed(33));
}

} // namespace

namespace {

// A command that switches a function mirrors at once, not only at the loop's next sync.
TEST(PressedStates, SwitchingTheScreenSaverPressesAndReleasesItsXpTwinAtOnce)
{
    Mirror t;
    tavrin::frmBrowse& w = t.w();
    w.xpsw = QStringLiteral("x");
    w.mnubprs->setChecked(true);
    // Button 19 starts released, so the first click has to press it without any SyncXPButtonStates
    // call in the test.
    t.releaseAll();
    w.mnuscrsav->Click.raise();
    EXPECT_TRUE(t.pressed(19));
    w.mnuscrsav->Click.raise();
    EXPECT_TRUE(t.released(19));
    EXPECT_TRUE(win::screenSaverActive());
}

} // namespace
