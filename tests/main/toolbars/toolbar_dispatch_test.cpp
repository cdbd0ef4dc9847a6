/*
 * Drives the toolbar commands of a started main window without real mouse input and checks the
 * state they leave behind. The fixture puts a modifier string in the window's shft, calls the
 * command function of one bar, and records click sounds and popup menus so that a test can read
 * them afterwards. The table test covers single keys, while the later tests cover tab switching,
 * pressed buttons, bar placement, modifier decoding and the location text shown on hover. Tests
 * build their own window, because the commands change window-wide fields such as locksw, shft and
 * srchsw.
 */
#include <gtest/gtest.h>

#include <functional>

#include "main/colours/colours_members.h"
#include "main/core/session.h"
#include "main/toolbars/square_panel.h"
#include "main/toolbars/toolbar_commands.h"
#include "main/toolbars/toolbar_mouse.h"
#include "platform/forms/menu.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

// Selects the command function in Dispatch::run; the same key can act differently per bar, as
// "stop" with "xx" does on Navigation and Right.
enum class Bar { Navigation, Right, User, Find, Style };

// A window with its bands built, a click sound of its own and a hook that catches popup menus. A
// test reads the results from popped and clicks().
struct Dispatch : Window {
    // Starts as a path suffix; the constructor puts the data folder in front, and from then on it
    // is the full path that clicks() compares with.
    QString click = QStringLiteral("/click.wav");
    QString popped; // the menu the last popup showed
    Dispatch()
    {
        // The order matters: w() is used only once start() has run, and butsw is set to toolbar
        // mode before the bands are built.
        start();
        w().butsw = QStringLiteral("t");
        tavrin::BuildToolbarBands(w());
        click = data() + click;
        vb::writeLines(click, {QStringLiteral("RIFF")});
        // The session must name the very same path string as click, or clicks() would count
        // nothing.
        session->browsing.ClickSoundPath = click;
        // The hook stores only the menu's name. It captures this, so it must not outlive the
        // fixture.
        forms::setPopupMenuHook([this](forms::Menu& m, QPoint) { popped = m.Name(); });
    }
    // Removes the hook, which would otherwise keep a pointer to a destroyed fixture and write to
    // it at the next popup.
    ~Dispatch() { forms::setPopupMenuHook(nullptr); }
    // Runs one command as if key had been pressed on bar with the modifier shft: "x", "xx" or
    // empty in these tests.
    void run(Bar bar, const QString& key, const QString& shft)
    {
        // Set before the call, since the command functions take no modifier argument and find it
        // in the window.
        w().shft = shft;
        switch (bar) {
        case Bar::Navigation:
            tavrin::RunNavigationBarCommand(w(), key);
            break;
        case Bar::Right:
            tavrin::RunRightBarCommand(w(), key);
            break;
        case Bar::User:
            tavrin::RunUserBarCommand(w(), key);
            break;
        case Bar::Find:
            tavrin::RunFindBarCommand(w(), key);
            break;
        case Bar::Style:
            tavrin::RunStyleBarCommand(w(), key);
            break;
        }
    }
    // Counts the recorded plays of the click file only, so other sounds do not disturb the result.
    int clicks()
    {
        int n = 0;
        for (const auto& p : sounds.plays())
            n += p.path == click ? 1 : 0;
        return n;
    }
};

TEST(ToolbarDispatch, KeysModifiersAndTheirCommands)
{
    using Check = std::function<void(tavrin::frmBrowse&, Dispatch&)>;
    // One command and its outcome: sound means exactly one more click, shftAfter is what shft
    // holds once the command has returned, and check looks at the effect particular to that key.
    struct Row {
        const char* name;
        Bar bar;
        const char* key;
        const char* shft;
        bool sound;
        const char* shftAfter;
        Check check;
    };
    const Row rows[] = {
        {"alt-stop on the navigation bar only flips the redraw lock", Bar::Navigation, "stop", "xx",
         false, "",
         [](tavrin::frmBrowse& w, Dispatch&) {
             EXPECT_EQ(w.browsingState().NoRedrawLock, QStringLiteral("x"));
         }},
        // (Stop plays its own click.)
        {"alt-stop on the right bar stops", Bar::Right, "stop", "xx", true, "",
         [](tavrin::frmBrowse& w, Dispatch&) {
             EXPECT_TRUE(w.browsingState().NoRedrawLock.isEmpty());
         }},
        {"menu opens the full menu", Bar::Navigation, "menu", "", true, "",
         [](tavrin::frmBrowse& w, Dispatch& t) {
             EXPECT_EQ(t.popped, QStringLiteral("mnupopup"));
             EXPECT_TRUE(w.mnuhist->Visible());
         }},
        {"the user bar's menu too", Bar::User, "menu", "x", true, "",
         [](tavrin::frmBrowse&, Dispatch& t) { EXPECT_EQ(t.popped, QStringLiteral("mnupopup")); }},
        {"toolrgt shows the bar on the right", Bar::Style, "toolrgt", "", true, "",
         [](tavrin::frmBrowse& w, Dispatch&) {
             EXPECT_TRUE(w.mnutbars(2).Checked());
             EXPECT_TRUE(w.Toolbar4->Visible());
         }},
        {"borders", Bar::Style, "borders", "", true, "",
         [](tavrin::frmBrowse& w, Dispatch&) { EXPECT_FALSE(w.mnutfb->Checked()); }},
        {"style", Bar::Style, "style", "", true, "",
         [](tavrin::frmBrowse& w, Dispatch&) { EXPECT_FALSE(w.mnutflat->Checked()); }},
        {"shift on frame suppresses the wallpaper", Bar::Style, "frame", "x", true, "",
         [](tavrin::frmBrowse& w, Dispatch&) {
             EXPECT_EQ(w.session.layout.WallpaperSuppressed, QStringLiteral("x"));
         }},
        {"frame puts the wallpaper frame round the page", Bar::Style, "frame", "", true, "",
         [](tavrin::frmBrowse& w, Dispatch&) {
             EXPECT_TRUE(w.mnubclr->Checked());
             EXPECT_EQ(w.bclrsw, QStringLiteral("x"));
             EXPECT_EQ(w.BackColor(), w.colours().holdbc);
             EXPECT_TRUE(w.locksw.isEmpty());
         }},
        {"colour on the right bar keeps the modifier", Bar::Right, "color", "x", true, "x",
         [](tavrin::frmBrowse&, Dispatch&) {}},
        {"a key no row names only ends", Bar::Navigation, "nothing", "x", false, "",
         [](tavrin::frmBrowse&, Dispatch&) {}},
        {"an unknown key on the find bar", Bar::Find, "nothing", "x", false, "",
         [](tavrin::frmBrowse&, Dispatch&) {}},
    };
    // A fresh window per row keeps a toggle or a popup name from leaking into the next row.
    for (const Row& r : rows) {
        Dispatch t;
        tavrin::frmBrowse& w = t.w();
        // Known starting values make the toggles visible: "style" and "borders" must clear the
        // first two, and "toolrgt" must set the third.
        w.mnutflat->setChecked(true);
        w.mnutfb->setChecked(true);
        w.mnutbars(2).setChecked(false);
        // Taken just before the command so that only its own clicks count, not those from starting
        // the window.
        const int before = t.clicks();
        t.run(r.bar, QString::fromLatin1(r.key), QString::fromLatin1(r.shft));
        SCOPED_TRACE(r.name);
        EXPECT_EQ(t.clicks() - before, r.sound ? 1 : 0);
        // Modifiers are used up even by a key that does nothing: "nothing" with "x" ends with an
        // empty shft. Only the "color" row expects its "x" to remain.
        EXPECT_EQ(w.shft, QString::fromLatin1(r.shftAfter));
        r.check(w, t);
    }
}

TEST(ToolbarDispatch, WebSwitchWrapsBothWays)
{
    Dispatch t;
    tavrin::frmBrowse& w = t.w();
    const int last = w.TabStrip1(0).Tabs().Count();
    // With a single tab, first and last would be the same and the wrap could not be seen.
    ASSERT_GE(last, 2);
    w.TabStrip1(0).Tabs(last).setSelected(true);
    ASSERT_EQ(w.SelectedTabPosition(), last);
    // No modifier steps forward, so the last tab wraps to 1; "x" then steps back from 1 to the
    // last. The find bar's key steps forward in the same way.
    t.run(Bar::Navigation, QStringLiteral("websw"), QString());
    EXPECT_EQ(w.SelectedTabPosition(), 1);
    t.run(Bar::Navigation, QStringLiteral("websw"), QStringLiteral("x"));
    EXPECT_EQ(w.SelectedTabPosition(), last);
    t.run(Bar::Find, QStringLiteral("websw"), QString());
    EXPECT_EQ(w.SelectedTabPosition(), 1);
    EXPECT_TRUE(w.locksw.isEmpty());
    // Someone else's lock stays as it is.
    w.locksw = QStringLiteral("q");
    // The command releases a lock it took itself, but a locksw of "q" set beforehand must survive
    // it.
    t.run(Bar::Navigation, QStringLiteral("websw"), QString());
    EXPECT_EQ(w.locksw, QStringLiteral("q"));
}

TEST(ToolbarDispatch, StayPressedOnlyWhenTheOptionIsOn)
{
    for (bool option : {false, true}) {
        Dispatch t;
        tavrin::frmBrowse& w = t.w();
        w.mnubprs->setChecked(option);
        // These values mark favorites, split and full screen as active, so the mnubprs option
        // alone decides whether their buttons stay pressed.
        w.favb = QStringLiteral("x");
        w.srchsw.clear();
        w.splb = QStringLiteral("x");
        w.fulb = QStringLiteral("x");
        // The key matches no command; the call is made for the button update that follows any
        // command here.
        t.run(Bar::Navigation, QStringLiteral("nothing"), QString());
        const int expected = option ? forms::tbrPressed : forms::tbrUnpressed;
        SCOPED_TRACE(option);
        EXPECT_EQ(w.Toolbar2->Buttons(QStringLiteral("favorites")).Value(), expected);
        EXPECT_EQ(w.Toolbar11->Buttons(QStringLiteral("split")).Value(), expected);
        EXPECT_EQ(w.Toolbar2->Buttons(QStringLiteral("fullscreen")).Value(), expected);
        EXPECT_EQ(w.Toolbar4->Buttons(QStringLiteral("fullscr")).Value(), expected);
    }
}

TEST(ToolbarDispatch, UserBarMenuPlacesTheBarsAndTilesTheBrowsers)
{
    Dispatch t;
    tavrin::frmBrowse& w = t.w();
    // Menu item, then the botsw and CoolBar1 alignment it must leave. Item 17 comes last and
    // undoes the bottom placements: botsw is empty again and Align is 1.
    struct Case {
        int item;
        const char* botsw;
        int align;
    } const cases[] = {{15, "x", 0}, {16, "z", 2}, {17, "", 1}};
    for (const Case& c : cases) {
        tavrin::RunUserBarMenuItem(w, c.item);
        EXPECT_EQ(w.botsw, QString::fromLatin1(c.botsw)) << c.item;
        EXPECT_EQ(w.CoolBar1->Align(), c.align) << c.item;
        EXPECT_TRUE(w.locksw.isEmpty()) << c.item;
    }
    tavrin::RunUserBarMenuItem(w, 19);
    EXPECT_EQ(w.verthorz, QStringLiteral("v"));
    tavrin::RunUserBarMenuItem(w, 21);
    EXPECT_TRUE(w.verthorz.isEmpty());
    EXPECT_EQ(w.Toolbar1->Buttons(3).ButtonMenus().Count(), 21);
    // Entry 7 is a divider of 37 hyphens and is counted among the 21 entries.
    EXPECT_EQ(w.Toolbar1->Buttons(3).ButtonMenus(7).Text(), QString(37, QLatin1Char('-')));
}

TEST(ToolbarModifiers, MouseUpTakesSingleModifiersOnly)
{
    // shift is a sum of bits, 1 for Shift, 2 for Ctrl and 4 for Alt, so 3 is two keys together. A
    // right click (button 2) opens the menu only when no single modifier is found: {2, 1} gives
    // "x" and no menu.
    struct Case {
        int button, shift;
        bool userBar;
        const char* shft;
        bool menu;
    } const cases[] = {
        {1, 0, false, "", false},   {1, 1, false, "x", false}, {1, 2, false, "x", false},
        {1, 4, false, "xx", false}, {1, 3, false, "", false}, // Shift+Ctrl is no modifier
        {2, 3, false, "", true},                              // ... and a right click opens
        {2, 1, false, "x", false},  {1, 4, true, "xx", false}, {2, 0, true, "", true},
    };
    for (const Case& c : cases) {
        Dispatch t;
        tavrin::frmBrowse& w = t.w();
        // A leftover value tells "cleared" apart from "not written": {1, 0, false} must empty it,
        // while {2, 0, true} leaves "old".
        w.shft = QStringLiteral("old");
        tavrin::TakeToolbarModifiers(w, c.button, c.shift, c.userBar);
        SCOPED_TRACE(testing::Message() << c.button << " " << c.shift << " " << c.userBar);
        if (c.userBar && c.shft[0] == 0)
            EXPECT_EQ(w.shft, QStringLiteral("old")); // the User bar writes only a modifier
        else
            EXPECT_EQ(w.shft, QString::fromLatin1(c.shft));
        EXPECT_EQ(t.popped == QStringLiteral("mnupopup"), c.menu);
    }
}

TEST(ToolbarHover, LocationTextUnlessTheTabIsLoading)
{
    Dispatch t;
    tavrin::frmBrowse& w = t.w();
    w.websw = 1;
    w.tabbusy(1) = false;
    // Toolbar3 is shown although its menu item is unchecked, so the hover has something to hide.
    w.Toolbar3->setVisible(true);
    w.mnutbars(2).setChecked(false);
    tavrin::TrackToolbarHover(w);
    const QString text = w.Label2->Caption();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Location: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("  --  ")));
    EXPECT_EQ(w.Label2->ToolTipText(), text);
    EXPECT_FALSE(w.Toolbar3->Visible());

    // A busy tab keeps its own caption, so this text must come through the second hover unchanged.
    w.Label2->setCaption(QStringLiteral("Loading"));
    w.tabbusy(1) = true;
    tavrin::TrackToolbarHover(w);
    EXPECT_EQ(w.Label2->Caption(), QStringLiteral("Loading"));
}

// A bar under the pointer ends the white highlight of a square button.
TEST(ToolbarHover, ABarEndsTheSquareButtonHighlight)
{
    Dispatch t;
    tavrin::frmBrowse& w = t.w();
    const win::ColorValue before = w.Command2->BackColor();
    tavrin::SquareButtonMouseMove(w, 2);
    ASSERT_EQ(w.Command2->BackColor(), win::ColorValue(0xFFFFFF));
    // Raised as an event, which also proves that the bar's MouseMove is connected to the code
    // ending the highlight.
    w.Toolbar2->MouseMove.raise(0, 0, 10, 10);
    EXPECT_TRUE(w.colorh.isEmpty());
    EXPECT_NE(w.Command2->BackColor(), win::ColorValue(0xFFFFFF));
    EXPECT_EQ(w.Command2->BackColor(), before);
}

// The popup window's bar and the favorites slider tell the page while it loads, and the page
// of the favorites-area browser while that one is shown.
TEST(ToolbarHover, ThePopupAndSliderBarsTellThePageEvenWhileItLoads)
{
    Dispatch t;
    tavrin::frmBrowse& w = t.w();
    // Gives the favorites-area browser an address of its own, so the caption shows which browser
    // it was taken from; advancing the clock lets the page arrive.
    w.WebBrowser2->Navigate(QStringLiteral("http://side.test/"));
    t.clock->advance(1000);
    w.websw = 1;
    w.tabbusy(1) = true;
    for (forms::Toolbar* bar : {&*w.Toolbar5, &*w.Toolbar7}) {
        // The first pass leaves srchsw at "b", so it is cleared here for the second bar to start
        // from the main page too.
        w.srchsw.clear();
        w.Label2->setCaption(QStringLiteral("Loading"));
        bar->MouseMove.raise(0, 0, 10, 10);
        EXPECT_TRUE(w.Label2->Caption().startsWith(QStringLiteral("Location: ")))
            << w.Label2->Caption().toStdString();
        EXPECT_FALSE(w.Label2->Caption().endsWith(QStringLiteral("http://side.test/")));

        // With srchsw "b" and favsw "x" the favorites-area browser counts as shown, and its
        // address replaces that of the tab.
        w.srchsw = QStringLiteral("b");
        w.favsw = QStringLiteral("x");
        bar->MouseMove.raise(0, 0, 10, 10);
        EXPECT_TRUE(w.Label2->Caption().endsWith(QStringLiteral("  --  http://side.test/")))
            << w.Label2->Caption().toStdString();
        EXPECT_EQ(w.Label2->ToolTipText(), w.Label2->Caption());
        w.favsw.clear();
    }
    w.srchsw.clear();
    w.tabbusy(1) = false;
}

} // namespace
