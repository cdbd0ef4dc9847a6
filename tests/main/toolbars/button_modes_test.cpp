/*
 * Switches a window between Image, Square and Toolbar mode and checks what is shown, where it
 * stands and which menu item is checked. The fixture starts in Toolbar mode, and its f2, f3 and f4
 * raise the menu clicks for Image, Square and Toolbar. The mode is kept in two strings: butsw is
 * "t" for Toolbar and "s" for Square, while nobutsw is "x" when Image mode is on. Image mode can
 * therefore lie over Square mode, and turning it off goes back to what butsw kept. Two tests skip
 * the menu and call the leaving routines directly.
 */
#include <gtest/gtest.h>

#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/button_modes.h"
#include "main/toolbars/toolbar_state.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

// A started window (Toolbar mode, the defaults of a window without profiles).
struct Modes : Window {
    Modes() { start(); }
    // Raising Click runs the same handler as choosing the menu item, so a test can check the
    // result right after the call.
    void f2() { w().mnubut->Click.raise(); }
    void f3() { w().mnusquare->Click.raise(); }
    void f4() { w().mnutool1->Click.raise(); }
    // What a user sees of the panels, for "nothing changed" comparisons.
    QStringList snapshot()
    {
        tavrin::frmBrowse& f = w();
        QStringList s;
        auto put = [&](const char* name, const forms::Control& c) {
            // Position, size and visibility become one line of text, so a failed comparison prints
            // the control's name beside its values.
            s << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(QLatin1String(name))
                     .arg(c.Left())
                     .arg(c.Top())
                     .arg(c.Width())
                     .arg(c.Height())
                     .arg(c.Visible());
        };
        put("Command1", *f.Command1);
        put("Command8", *f.Command8);
        put("Command13", *f.Command13);
        put("Combo1", *f.Combo1);
        put("Label1", *f.Label1);
        put("Toolbar1", *f.Toolbar1);
        put("Toolbar2", *f.Toolbar2);
        // These rows all carry the same name; their order in the list tells the index.
        for (int i = 0; i <= 15; ++i)
            put("imgdef", f.imgdef(i));
        for (int i = 0; i <= 10; ++i)
            put("Label3", f.Label3(i));
        // The mode strings and menu checks are added so that a change of state is caught even when
        // no control moved.
        s << f.butsw << f.nobutsw << f.Label1->Caption();
        s << QString::number(f.mnubut->Checked()) << QString::number(f.mnusquare->Checked())
          << QString::number(f.mnutool1->Checked());
        return s;
    }
};

TEST(ButtonModes, EachModeCommandMarksItsModeAndClearsTheOtherChecks)
{
    Modes t;
    tavrin::frmBrowse& w = t.w();
    ASSERT_EQ(w.butsw, QStringLiteral("t"));

    t.f2();
    EXPECT_TRUE(w.mnubut->Checked());
    EXPECT_FALSE(w.mnusquare->Checked());
    EXPECT_FALSE(w.mnutool1->Checked());
    // Image mode is recorded here, apart from butsw, which is why leaving it has to clear this
    // string.
    EXPECT_EQ(w.nobutsw, QStringLiteral("x"));
    EXPECT_FALSE(w.Toolbar1->Visible());
    EXPECT_FALSE(w.Toolbar2->Visible());
    EXPECT_TRUE(w.imgdef(0).Visible());
    EXPECT_TRUE(w.Label3(0).Visible());
    EXPECT_FALSE(w.Command1->Visible());

    t.f3();
    EXPECT_FALSE(w.mnubut->Checked());
    EXPECT_TRUE(w.mnusquare->Checked());
    EXPECT_EQ(w.butsw, QStringLiteral("s"));
    EXPECT_TRUE(w.nobutsw.isEmpty());

    t.f4();
    EXPECT_TRUE(w.mnutool1->Checked());
    EXPECT_FALSE(w.mnusquare->Checked());
    EXPECT_EQ(w.butsw, QStringLiteral("t"));
    EXPECT_TRUE(w.Toolbar1->Visible());
    EXPECT_TRUE(w.Toolbar2->Visible());
    EXPECT_FALSE(w.Command1->Visible());
    EXPECT_FALSE(w.imgdef(0).Visible());
    // Every command gave the window-update lock back.
    EXPECT_TRUE(w.locksw.isEmpty());
}

TEST(ButtonModes, ChoosingTheCurrentModeAgainChangesNothing)
{
    const struct {
        const char* mode;
        // A pointer to the fixture's method, so one loop can press a different key in each case.
        void (Modes::*key)();
    } cases[] = {{"Image", &Modes::f2}, {"Square", &Modes::f3}, {"Toolbar", &Modes::f4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Modes t;
        // A new window is already in Toolbar mode. The other modes must be entered first, so that
        // the press after the snapshot is the repeated one.
        if (c.key != &Modes::f4)
            (t.*c.key)();
        const QStringList before = t.snapshot();
        (t.*c.key)();
        EXPECT_EQ(t.snapshot(), before);
    }
}

TEST(ButtonModes, SquareFromImageShowsTheButtonsAndSmallPicturesAndImageFromSquareKeepsS)
{
    Modes t;
    tavrin::frmBrowse& w = t.w();
    t.f2();
    t.f3();
    for (forms::CommandButton* b :
         {&*w.Command1, &*w.Command2, &*w.Command3, &*w.Command4, &*w.Command5, &*w.Command6,
          &*w.Command7, &*w.Command8, &*w.Command11, &*w.Command12, &*w.Command13})
        EXPECT_TRUE(b->Visible()) << b->Name().toStdString();
    for (int i = 0; i <= 10; ++i)
        EXPECT_FALSE(w.Label3(i).Visible()) << i;
    EXPECT_FALSE(w.mnubut->Checked());
    // The small substitutes stand where their pictures were.
    const std::pair<int, int> pairs[] = {{10, 0}, {11, 1}, {12, 2}, {13, 3},
                                         {14, 4}, {8, 5},  {9, 6}};
    // The numbers do not differ by a fixed amount: pictures 10 to 14 have substitutes 0 to 4, but
    // pictures 8 and 9 have 5 and 6.
    for (const auto& [picture, sub] : pairs) {
        forms::Image* s = tavrin::immg1(w, sub);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->Visible()) << sub;
        EXPECT_FALSE(w.imgdef(picture).Visible()) << picture;
        // The hidden picture keeps its place, so it can still serve as the measure for its
        // substitute.
        EXPECT_EQ(s->Left(), w.imgdef(picture).Left()) << sub;
        EXPECT_EQ(s->Top(), w.imgdef(picture).Top()) << sub;
    }
    t.f2();
    // Image mode leaves butsw at "s", and that is how Square mode is found again when Image mode
    // is turned off.
    EXPECT_EQ(w.butsw, QStringLiteral("s"));
    EXPECT_EQ(w.nobutsw, QStringLiteral("x"));
    EXPECT_TRUE(w.mnubut->Checked());
    EXPECT_FALSE(w.mnusquare->Checked());
}

TEST(ButtonModes, ToolbarModeInFullScreenWithoutItsToolbarsIsTheCompactStrip)
{
    Modes t;
    tavrin::frmBrowse& w = t.w();
    // Leaves Toolbar mode first, since choosing the current mode again changes nothing and f4
    // would then have no work to do.
    t.f3();
    w.fullscr = QStringLiteral("x");
    w.fulltool.clear();
    // What the command itself leaves, before any layout pass places the bars.
    w.skipresize = QStringLiteral("b");
    t.f4();
    w.skipresize.clear();
    EXPECT_FALSE(w.Toolbar1->Visible());
    EXPECT_TRUE(w.Toolbar2->Visible());
    forms::Toolbar& bar = *w.Toolbar2;
    for (int i = 24; i <= 33; ++i)
        EXPECT_TRUE(bar.Buttons(i).Visible()) << i;
    EXPECT_TRUE(bar.Buttons(35).Visible());
    // The strip is compact because its buttons lose their captions. Buttons 6, 11, 16 and 23 are
    // among the separators and are not checked.
    for (int i = 1; i <= 32; ++i)
        if (i != 11 && i != 16 && i != 6 && i != 23) {
            EXPECT_TRUE(bar.Buttons(i).Caption().isEmpty()) << i;
        }
}

TEST(ButtonModes, LeavingToolbarModeKeepsTheBusyPictureOfALoadingTab)
{
    for (bool busy : {true, false}) {
        SCOPED_TRACE(busy);
        Modes t;
        tavrin::frmBrowse& w = t.w();
        // The flag belongs to the current tab, whose index is websw, and is set before leaving
        // because the picture's visibility is decided from it then.
        w.tabbusy(w.websw) = busy;
        // Called directly, this leaves no mode at all: butsw ends empty, where f3 would go on to
        // set "s".
        tavrin::LeaveToolbarMode(w);
        EXPECT_EQ(w.Image1->Visible(), busy);
        EXPECT_TRUE(w.butsw.isEmpty());
        EXPECT_FALSE(w.mnutool1->Checked());
        // The address box goes back to a fixed width, no longer fitted to its toolbar button.
        EXPECT_EQ(w.Combo1->Width(), 2895);
    }
}

TEST(ButtonModes, TheMenuBarFollowsItsItemWhenToolbarModeIsLeft)
{
    for (bool menuBar : {true, false}) {
        SCOPED_TRACE(menuBar);
        Modes t;
        tavrin::frmBrowse& w = t.w();
        // Set before the mode command, which reads the item while it takes the toolbars down.
        w.mnutbars(1).setChecked(menuBar);
        t.f3();
        EXPECT_EQ(w.Picture5->Visible(), menuBar);
        // The menu pane moves from its band to the window itself even when it stays hidden. The
        // cast gives both sides of the comparison the same pointer type.
        EXPECT_EQ(w.Picture5->Container(), static_cast<forms::ControlHost*>(&w));
    }
}

// Toolbar mode comes back from a picture mode with the thin frame it had: the one the window
// starts with (no toolbar layout saved yet), and one the person turned on or off since.
TEST(ButtonModes, ToolbarModeComesBackFromAPictureModeWithTheThinFrameItHad)
{
    struct Case {
        const char* name;
        bool thin;      // the thin frame while in Toolbar mode
        bool savedThin; // the thin frame of the toolbar layout read last
        bool square;    // through Square mode (F3), else Image mode (F2)
    };
    const Case cases[] = {
        {"start without a saved layout, F2 F4", true, false, false},
        {"start without a saved layout, F3 F4", true, false, true},
        {"turned off since the saved layout, F2 F4", false, true, false},
        {"turned on since the saved layout, F3 F4", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Modes t;
        tavrin::frmBrowse& w = t.w();
        ASSERT_EQ(w.butsw, QStringLiteral("t"));
        // In every case the saved flag is the opposite of the current check. A return to Toolbar
        // mode that restored the saved layout's value would fail all four: in the third, the flag
        // says thin but the frame must come back unchecked.
        tavrin::toolbarState(w).ThinFrameFlag = c.savedThin ? QStringLiteral("x") : QString();
        w.mnuframe->setChecked(c.thin);
        if (c.square)
            t.f3();
        else
            t.f2();
        t.f4();
        EXPECT_EQ(w.butsw, QStringLiteral("t"));
        EXPECT_EQ(w.mnuframe->Checked(), c.thin);
    }
}

TEST(ButtonModes, ANestedModeCommandLeavesTheLockToItsHolder)
{
    Modes t;
    tavrin::frmBrowse& w = t.w();
    // Another routine holds the lock: the commands neither take nor give it back.
    w.locksw = QStringLiteral("set");
    // The lock is compared after each command, so one that released it could not be hidden by a
    // later one that took it again.
    t.f2();
    EXPECT_EQ(w.locksw, QStringLiteral("set"));
    t.f3();
    EXPECT_EQ(w.locksw, QStringLiteral("set"));
    t.f4();
    EXPECT_EQ(w.locksw, QStringLiteral("set"));
}

TEST(ButtonModes, TurningImageModeOffInSquareModeBringsTheSquarePanelBack)
{
    Modes t;
    tavrin::frmBrowse& w = t.w();
    // Square first, then Image over it: butsw is "s" and nobutsw is "x" when Image mode is turned
    // off.
    t.f3();
    t.f2();
    tavrin::TurnImageModeOff(w);
    EXPECT_TRUE(w.nobutsw.isEmpty());
    EXPECT_FALSE(w.mnubut->Checked());
    EXPECT_TRUE(w.Command1->Visible());
    // Being visible is not enough; the button must also have its Square mode width.
    EXPECT_EQ(w.Command1->Width(), 1215);
    for (int i = 0; i <= 4; ++i)
        EXPECT_FALSE(w.Label5(i).Visible()) << i;
    // The toolbar state has a mark of its own beside the window's nobutsw, and it must end empty
    // too.
    EXPECT_TRUE(tavrin::toolbarState(w).nobutsw1.isEmpty());
}

} // namespace
