/*
 * Checks the status badges and the check boxes they stand for. Badge buttons 113 to 123 map to box
 * indexes, and a click on either a box or its badge ends in the same routine, which switches the
 * function and checks the box again. The byit flag keeps changes made by code from counting as
 * clicks. Box 9, the meter, has no badge and follows rules of its own.
 */
#include <gtest/gtest.h>

#include "main/desktop/desktop_window_vars.h"
#include "main/desktop/status_flags.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "tests/main/desktop/desktop_fixture.h"

using desktop_test::Desktop;

namespace {

TEST(StatusFlags, BadgesStandForTheirBoxes)
{
    // The order is not regular: 113 gives box 8 but 115 gives box 0. Button 112, one below the
    // first badge, gives -1.
    const std::pair<int, int> table[] = {{113, 8}, {114, 11}, {115, 0},  {116, 1},
                                         {117, 7}, {118, 6},  {119, 10}, {120, 2},
                                         {121, 3}, {122, 4},  {123, 5},  {112, -1}};
    for (auto [button, box] : table)
        EXPECT_EQ(tavrin::StatusFlagOfBadge(button), box) << button;
}

TEST(StatusFlags, EachBadgeShowsItsOwnPictureAndNoCaption)
{
    Desktop d;
    tavrin::frmBrowse& w = d.w();
    QList<QImage> seen;
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE(i);
        const controls::ucButton& badge = w.ucButton1(112 + i);
        const QImage picture = badge.ButtonPicture().image();
        // Two null images compare equal, so a missing picture has to stop the test here.
        ASSERT_FALSE(picture.isNull());
        // QImage equality also compares the pixel format, so both sides are converted to one
        // format first.
        EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32),
                  w.ImageList1->imageFor(QStringLiteral("bot%1").arg(i))
                      .convertToFormat(QImage::Format_ARGB32));
        EXPECT_FALSE(seen.contains(picture)); // "bot1" to "bot11" in order, no picture twice
        seen << picture;
        EXPECT_TRUE(badge.Caption().isEmpty());
    }
}

TEST(StatusFlags, AClickSwitchesItsFunctionOnceAndRechecksTheBoxes)
{
    Desktop d;
    tavrin::frmBrowse& w = d.w();
    int autoRefresh = 0, stopPopups = 0;
    w.mnuautoref->Click.connect([&] { ++autoRefresh; });
    w.mnus1->Click.connect([&] { ++stopPopups; });
    // The boxes stand checked while their function is on; the user's click unchecks one.
    desktopVars(w).byit = QStringLiteral("x");
    for (int i = 0; i <= 11; ++i)
        w.Check1(i).setValue(1);
    desktopVars(w).byit.clear();
    // AutoRefresh asks for its interval; the answer here is Cancel.
    dialogs::ScriptedDialogs dialogs;
    // The answer is queued before the click because the prompt comes up while setValue is still
    // running.
    dialogs.expectInputBoxCancel(QStringLiteral("Enter Refresh Interval"));
    w.Check1(1).setValue(0);
    EXPECT_EQ(autoRefresh, 1); // the user's click on the box
    // Box 1 is back at 1 after its click; box 9 is left out because it ends at 0.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        EXPECT_EQ(w.Check1(i).Value(), 1) << i;
    EXPECT_EQ(w.Check1(9).Value(), 0);
    EXPECT_EQ(stopPopups, 0);
    EXPECT_EQ(desktopVars(w).byit, QString());

    // SS, FS and NW only re-check the box.
    for (int i : {4, 5, 7})
        tavrin::ClickStatusFlag(w, i);
    EXPECT_EQ(autoRefresh, 1);
    EXPECT_EQ(stopPopups, 0);

    // The badge runs the same routine.
    w.ucButton1(115).Click.raise();
    EXPECT_EQ(stopPopups, 1);
}

TEST(StatusFlags, MovingOverTheMeterAsksForOneDetailNotice)
{
    Desktop d;
    tavrin::frmBrowse& w = d.w();
    tavrin::MoveOverStatusFlag(w, 3);
    EXPECT_EQ(w.meterdetail, QString());
    tavrin::MoveOverStatusFlag(w, 9);
    EXPECT_EQ(w.meterdetail, QStringLiteral("x"));
    // The flag goes from empty to "x" when the notice is asked for; at "e" another move must not
    // ask again.
    w.meterdetail = QStringLiteral("e"); // shown
    tavrin::MoveOverStatusFlag(w, 9);
    EXPECT_EQ(w.meterdetail, QStringLiteral("e"));
}

} // namespace
