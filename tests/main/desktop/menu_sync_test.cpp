// Menu checks and pressed buttons that follow settings another window changed, and the hover
// highlight that goes when the pointer has left the buttons.
#include <gtest/gtest.h>

#include "main/core/loop_duties.h"
#include "main/core/session.h"
#include "platform/win/window_calls.h"
#include "tests/main/desktop/desktop_tools_fixture.h"

using desktop_test::AnnaRunning;

namespace {

// A window whose toolbars carry the buttons the settings press.
struct Synced : AnnaRunning {
    // Buttons are added after the start and before the first tick a test runs, so the loop finds
    // something to press. giveButtons is static because a second window opened later needs the
    // same buttons.
    Synced() { giveButtons(w()); }
    static void giveButtons(tavrin::frmBrowse& f)
    {
        // Adds a button only where the toolbar has none with that key, so calling this on a window
        // that already carries some of them makes no duplicates.
        auto add = [](forms::Toolbar& bar, const char* key) {
            if (!bar.Buttons().find(QString::fromLatin1(key)))
                bar.Buttons().Add(0, QString::fromLatin1(key));
        };
        add(*f.Toolbar1, "spop");
        add(*f.Toolbar2, "spop");
        add(*f.Toolbar10, "scrnsave");
        add(*f.Toolbar2, "history");
        add(*f.Toolbar11, "history");
        for (forms::Toolbar* bar : {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4})
            add(*bar, "color");
        // In the tests below 22 goes with stopping popups, 19 with the screen saver, 14 and 42
        // with the history and 27 with the colours.
        for (int i : {14, 19, 22, 27, 42})
            if (!f.ucButton1.Exists(i))
                f.ucButton1.Load(i);
    }
    // Style and value must both fit. A button that is pressed but not of the check style is
    // neither pressed() nor up(), so the tests use up() for a release rather than the negation of
    // pressed().
    static bool pressed(forms::Toolbar& bar, const char* key)
    {
        const forms::ToolbarButton& b = bar.Buttons(QString::fromLatin1(key));
        return b.Style() == forms::tbrCheck && b.Value() == forms::tbrPressed;
    }
    static bool up(forms::Toolbar& bar, const char* key)
    {
        const forms::ToolbarButton& b = bar.Buttons(QString::fromLatin1(key));
        return b.Style() == forms::tbrDefault && b.Value() == forms::tbrUnpressed;
    }
    bool xpPressed(int i) { return w().ucButton1(i).Checked(); }
};

TEST(MenuSync, StopPopupsAlwaysFollowsTheSharedSettingWithinATick)
{
    Synced s;
    tavrin::frmBrowse& f = s.w();
    // Unchecked first, so that the check found after the tick can only have come from the shared
    // setting.
    f.mnus1->setChecked(false);
    s.session->core.StopPopupsAlways = QStringLiteral("x");
    s.ticks(1);
    EXPECT_TRUE(f.mnus1->Checked());
    EXPECT_TRUE(Synced::pressed(*f.Toolbar1, "spop"));
    EXPECT_TRUE(Synced::pressed(*f.Toolbar2, "spop"));
    EXPECT_TRUE(s.xpPressed(22));

    // Off again: the menu and the toolbar buttons follow; the XP button is released only in
    // the flat-toolbar look.
    f.mnutflat->setChecked(false);
    s.session->core.StopPopupsAlways.clear();
    s.ticks(1);
    EXPECT_FALSE(f.mnus1->Checked());
    EXPECT_TRUE(Synced::up(*f.Toolbar1, "spop"));
    EXPECT_TRUE(Synced::up(*f.Toolbar2, "spop"));
    EXPECT_TRUE(s.xpPressed(22));
    // Sets everything pressed again before the flat look is turned on, so that the last tick has a
    // press of button 22 to release.
    s.session->core.StopPopupsAlways = QStringLiteral("x");
    s.ticks(1);
    f.mnutflat->setChecked(true);
    s.session->core.StopPopupsAlways.clear();
    s.ticks(1);
    EXPECT_FALSE(s.xpPressed(22));
}

TEST(MenuSync, TheDisabledScreenSaverAndHistoryDisplayClosingFollowToo)
{
    Synced s;
    tavrin::frmBrowse& f = s.w();
    f.mnutflat->setChecked(true);
    s.session->core.ScreenSaverDisabled = QStringLiteral("x");
    s.ticks(1);
    EXPECT_TRUE(f.mnuscrsav->Checked());
    EXPECT_TRUE(Synced::pressed(*f.Toolbar10, "scrnsave"));
    EXPECT_TRUE(s.xpPressed(19));
    s.session->core.ScreenSaverDisabled.clear();
    s.ticks(1);
    EXPECT_FALSE(f.mnuscrsav->Checked());
    EXPECT_TRUE(Synced::up(*f.Toolbar10, "scrnsave"));
    EXPECT_FALSE(s.xpPressed(19));

    // History Display closed itself: its buttons come up once, and the mailbox says it was seen.
    f.Toolbar2->Buttons(QStringLiteral("history")).setStyle(forms::tbrCheck);
    f.Toolbar2->Buttons(QStringLiteral("history")).setValue(forms::tbrPressed);
    f.ucButton1(14).setChecked(true);
    f.ucButton1(42).setChecked(true);
    s.session->core.HistoryFormMailbox = QStringLiteral("x");
    s.ticks(1);
    EXPECT_TRUE(Synced::up(*f.Toolbar2, "history"));
    EXPECT_FALSE(s.xpPressed(14));
    EXPECT_FALSE(s.xpPressed(42));
    EXPECT_EQ(s.session->core.HistoryFormMailbox, QStringLiteral("l"));
}

// Random system colours follow the first main window in second windows only; the colour buttons
// are pressed only where buttons stay pressed, and always released.
TEST(MenuSync, ASecondWindowFollowsTheFirstWindowsRandomColours)
{
    Synced s;
    tavrin::frmBrowse& first = s.w();
    first.OpenNewBrowserWindow();
    // Gives the new window time to start. The two assertions that follow make sure that back() is
    // the second window before its menus are used.
    s.clock->advance(3000);
    ASSERT_EQ(s.session->windows().size(), 2u);
    tavrin::frmBrowse& second = *s.session->windows().back();
    ASSERT_EQ(second.window2, QStringLiteral("x"));
    Synced::giveButtons(second);

    // Each pass switches the colours on and off again, so the pass with staying buttons begins
    // with them up. The menu check and colorsw follow in both passes; only the pressed look
    // depends on mnubprs.
    for (bool staysPressed : {false, true}) {
        second.mnubprs->setChecked(staysPressed);
        first.mnurand->setChecked(true);
        s.ticks(1);
        EXPECT_TRUE(second.mnurand->Checked()) << staysPressed;
        // mnurand1(0) is the counterpart of mnurand: one is checked exactly when the other is not.
        EXPECT_FALSE(second.mnurand1(0).Checked()) << staysPressed;
        EXPECT_TRUE(second.ucButton1(27).colorsw) << staysPressed;
        for (forms::Toolbar* bar :
             {&*second.Toolbar1, &*second.Toolbar2, &*second.Toolbar3, &*second.Toolbar4})
            EXPECT_EQ(Synced::pressed(*bar, "color"), staysPressed) << staysPressed;
        EXPECT_EQ(second.ucButton1(27).Checked(), staysPressed);

        first.mnurand->setChecked(false);
        s.ticks(1);
        EXPECT_FALSE(second.mnurand->Checked()) << staysPressed;
        EXPECT_TRUE(second.mnurand1(0).Checked()) << staysPressed;
        EXPECT_FALSE(second.ucButton1(27).colorsw) << staysPressed;
        for (forms::Toolbar* bar :
             {&*second.Toolbar1, &*second.Toolbar2, &*second.Toolbar3, &*second.Toolbar4})
            EXPECT_TRUE(Synced::up(*bar, "color")) << staysPressed;
        EXPECT_FALSE(second.ucButton1(27).Checked());
    }
    // The first window's own check is never pulled along by anything.
    first.mnurand->setChecked(true);
    // The two windows now disagree, with the first on and the second off. After a tick the first
    // is still on, so the setting travels in one direction only.
    second.mnurand->setChecked(false);
    s.ticks(1);
    EXPECT_TRUE(first.mnurand->Checked());
}

// ---- the hover highlight

struct Hover : AnnaRunning {
    // Sets up the state in which nothing but the pointer's place decides: maximised, no hold by
    // highsw, no favorites area, no full screen and no set width. Each test then changes what it
    // is about.
    Hover()
    {
        w().setWindowState(forms::vbMaximized);
        w().highsw.clear();
        w().favsw.clear();
        w().favsw1.clear();
        w().fullscr.clear();
        w().holdpos = 0;
    }
    // Takes client coordinates, while SetCursorPos wants screen ones. Converting screen (0,0)
    // gives the negated client origin: with the client area at (10,30), zero becomes (-10,-30),
    // and pointAt(300,120) puts the cursor at (310,150).
    void pointAt(int x, int y)
    {
        win::POINT zero{0, 0};
        win::ScreenToClient(w().hWnd(), &zero);
        win::SetCursorPos(x - zero.x, y - zero.y);
    }
    void highlight()
    {
        w().colorh = QStringLiteral("x");
        w().imgsw = QStringLiteral("Image1(3)");
    }
    // Either field alone still counts as a highlight, so a reset passes only when it has emptied
    // both.
    bool highlighted() { return !w().colorh.isEmpty() || !w().imgsw.isEmpty(); }
};

// The rows come in pairs on either side of a limit. The highlight stays down to y 120, or 54 in
// full screen, and goes one pixel lower. With the favorites area open it stays up to x 165, or up
// to holdpos when that is set, so 400 keeps it and 401 clears it. At x 0 it stays even far below
// the buttons.
TEST(HoverHighlight, GoesBelowTheButtonRowsAndBeyondTheFavoritesArea)
{
    const struct {
        const char* what;
        bool fullScreen;
        bool area;
        int holdpos;
        int x, y;
        bool cleared;
    } table[] = {
        {"on the button rows", false, false, 0, 300, 120, false},
        {"below the rows", false, false, 0, 300, 121, true},
        {"below the rows in full screen", true, false, 0, 300, 55, true},
        {"on the rows in full screen", true, false, 0, 300, 54, false},
        {"at the left edge", false, false, 0, 0, 300, false},
        {"over the favorites area", false, true, 0, 165, 300, false},
        {"beyond the area's hover limit", false, true, 0, 166, 300, true},
        {"over an area of set width", false, true, 400, 400, 300, false},
        {"beyond an area of set width", false, true, 400, 401, 300, true},
    };
    for (const auto& row : table) {
        // A new window for each row, so a highlight left over from one row cannot reach the next.
        Hover h;
        tavrin::frmBrowse& f = h.w();
        f.fullscr = row.fullScreen ? QStringLiteral("x") : QString();
        f.favsw = row.area ? QStringLiteral("x") : QString();
        f.holdpos = row.holdpos;
        h.highlight();
        h.pointAt(row.x, row.y);
        // Called directly instead of through a tick, so no other work of the loop can touch the
        // two fields.
        tavrin::HoverHighlightReset(f);
        EXPECT_EQ(!h.highlighted(), row.cleared) << row.what;
    }
}

TEST(HoverHighlight, StaysInANormalWindowAndWhileTheButtonsHoldIt)
{
    Hover h;
    tavrin::frmBrowse& f = h.w();
    // This point is below the rows and right of any area, where a maximised window would drop the
    // highlight. What keeps it in this test is therefore the window state or highsw, not the
    // position.
    h.pointAt(300, 400);
    f.setWindowState(forms::vbNormal);
    h.highlight();
    tavrin::HoverHighlightReset(f);
    EXPECT_TRUE(h.highlighted()) << "only a maximised or split window";
    // The highlight from before is still set, as the normal window kept it, so the split alone
    // makes the difference here.
    f.mnu2b->setChecked(true);
    tavrin::HoverHighlightReset(f);
    EXPECT_FALSE(h.highlighted()) << "a split window is full-sized";
    f.mnu2b->setChecked(false);
    f.setWindowState(forms::vbMaximized);
    f.highsw = QStringLiteral("x");
    // Set again because the split window has just cleared it. The window is maximised now, which
    // leaves highsw as the only thing holding the highlight.
    h.highlight();
    tavrin::HoverHighlightReset(f);
    EXPECT_TRUE(h.highlighted());
}

} // namespace
