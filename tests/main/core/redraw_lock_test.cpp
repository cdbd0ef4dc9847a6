#include <gtest/gtest.h>

#include "main/core/redraw_lock.h"
#include "platform/win/window_calls.h"
#include "tests/main/core/tavrin_fixture.h"

namespace {

using RedrawLock = tavrin::RedrawLock;

// A shown main window with neither the redraw flag nor a window freeze held.
struct UnlockedWindow : tavrin_test::TavrinHarness {
    UnlockedWindow()
    {
        vb::MkPath(perUserFolder());
        startAndHandOver();
        win::LockWindowUpdate(0);
        w().locksw.clear();
    }
    ~UnlockedWindow() { win::LockWindowUpdate(0); }
    tavrin::frmBrowse& w() { return main(); }
};

// Who takes the lock, what the flag holds while the routine runs and after it, and whether the
// window was frozen meanwhile.
TEST(RedrawLock, TakesAndLetsGoAsItsOptionsSay)
{
    using Take = RedrawLock::Take;
    using Release = RedrawLock::Release;
    struct Case {
        const char* name;
        const char* before; // the flag when the routine starts
        RedrawLock::Options options;
        bool taken;
        const char* during;
        const char* after;
        bool frozen;
    };
    const Case cases[] = {
        {"free lock taken", "", {}, true, "me", "", true},
        {"held lock left alone", "ws", {}, false, "ws", "ws", false},
        {"condition refuses", "", {.when = false}, false, "", "", false},
        {"flag only", "", {.freeze = false}, true, "me", "", false},
        {"seized from another", "ws", {.take = Take::Seize}, true, "me", "", true},
        {"another's tag is not ours to clear",
         "ws",
         {.take = Take::WhenFree, .release = Release::WhileOurs},
         false,
         "ws",
         "ws",
         false},
        {"same tag of an outer routine let go", "me", {}, false, "me", "", false},
        {"same tag of an outer routine kept",
         "me",
         {.release = Release::WhileOursAndTakenHere},
         false,
         "me",
         "me",
         false},
        {"whatever holds it is cleared",
         "ws",
         {.release = Release::Whatever},
         false,
         "ws",
         "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnlockedWindow s;
        s.w().locksw = QString::fromLatin1(c.before);
        {
            RedrawLock lock(s.w(), "me", c.options);
            EXPECT_EQ(lock.taken(), c.taken);
            EXPECT_EQ(s.w().locksw, QString::fromLatin1(c.during));
            EXPECT_EQ(win::lockedWindow() != 0, c.frozen);
        }
        EXPECT_EQ(s.w().locksw, QString::fromLatin1(c.after));
        EXPECT_EQ(win::lockedWindow(), win::HWND(0));
    }
}

// An explicit release happens once: the end of the scope does not let go a lock taken since.
TEST(RedrawLock, ReleaseLetsGoOnce)
{
    UnlockedWindow s;
    RedrawLock::Options flagOnly{.freeze = false};
    {
        RedrawLock lock(s.w(), "me", flagOnly);
        lock.release();
        EXPECT_TRUE(s.w().locksw.isEmpty());
        RedrawLock::hold(s.w(), "me", flagOnly);
    }
    EXPECT_EQ(s.w().locksw, QStringLiteral("me"));
}

// Tab switches take no lock while the user turned it off, or while a scope suppresses it; the
// scope gives the setting back as it was.
TEST(RedrawLock, SuppressionKeepsTabSwitchesUnlocked)
{
    UnlockedWindow s;
    const RedrawLock::Options tabSwitch{.take = RedrawLock::Take::WhenFreeAndAllowed};
    {
        const tavrin::RedrawLockSuppressed off(s.w());
        EXPECT_FALSE(RedrawLock(s.w(), "ws", tabSwitch).taken());
        EXPECT_TRUE(RedrawLock(s.w(), "other", {}).taken());
    }
    EXPECT_FALSE(tavrin::redrawLockSuppressed(s.w()));
    EXPECT_TRUE(RedrawLock(s.w(), "ws", tabSwitch).taken());

    tavrin::toggleRedrawLockSuppression(s.w());
    {
        const tavrin::RedrawLockSuppressed off(s.w());
    }
    EXPECT_TRUE(tavrin::redrawLockSuppressed(s.w()));
    EXPECT_FALSE(RedrawLock(s.w(), "ws", tabSwitch).taken());
    tavrin::toggleRedrawLockSuppression(s.w());
    EXPECT_FALSE(tavrin::redrawLockSuppressed(s.w()));
}

// A hold that spans routines and is let go whatever holds the lock thaws the window only when it
// froze it: another window's freeze stays.
TEST(RedrawLock, LetGoWhateverThawsOnlyItsOwnFreeze)
{
    UnlockedWindow s;
    const RedrawLock::Options end{.take = RedrawLock::Take::Seize,
                                  .release = RedrawLock::Release::Whatever,
                                  .order = RedrawLock::Order::ThawClear};
    s.w().locksw = QStringLiteral("other");
    win::LockWindowUpdate(s.w().hWnd());
    EXPECT_TRUE(RedrawLock::letGo(s.w(), "s", end, /*takenHere=*/false));
    EXPECT_TRUE(s.w().locksw.isEmpty());
    EXPECT_NE(win::lockedWindow(), win::HWND(0));
    win::LockWindowUpdate(0);

    const bool taken = RedrawLock::hold(s.w(), "s", end);
    EXPECT_NE(win::lockedWindow(), win::HWND(0));
    RedrawLock::letGo(s.w(), "s", end, taken);
    EXPECT_EQ(win::lockedWindow(), win::HWND(0));
}

} // namespace
