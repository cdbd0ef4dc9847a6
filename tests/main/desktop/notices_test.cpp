/*
 * Raises notices by setting the window or session field that asks for them, advances the fixture's
 * ticks, and reads the outcome from the box they share, List1(2), and from the badge buttons'
 * colours. A blinking notice takes one step every second tick, so its length in ticks is twice its
 * steps, and it ends by emptying the field that raised it. The slide is tested apart from the
 * blinking: ShowNoticeBox places the box, then direct calls to SlideNoticeTick raise it, hold it
 * and let it sink.
 */
#include <gtest/gtest.h>

#include "main/desktop/desktop_window_vars.h"
#include "main/desktop/notices.h"
#include "tests/main/desktop/desktop_fixture.h"

using desktop_test::Desktop;

namespace {

// Copies the whole list, so one comparison covers the text, the order and the number of rows; an
// empty box gives an empty list.
QStringList rows(forms::ListBox& box)
{
    QStringList r;
    for (int i = 0; i < box.ListCount(); ++i)
        r << box.List(i);
    return r;
}

// Turns the badge's colour into a number, to be compared with the notice colours once they are
// widened to qint64. A value Qt cannot convert reads as 0.
qint64 colourOf(controls::ucButton& b)
{
    return b.buttoncolor.toLongLong();
}

// Steps fall on the even ticks: tick 2 paints badge 115 red, tick 4 paints it green, and step 26
// falls on tick 52. The calls add up to 1 + 1 + 2 + 47 = 51 ticks, one short of the end, before
// the last single tick.
TEST(Notices, StopPopupShowsItsRedBoxAndBlinksTheBadgesFor26Steps)
{
    Desktop d;
    tavrin::frmBrowse& w = d.w();
    controls::ucButton& sp = w.ucButton1(115);
    sp.setVisible(true);
    // Badge 118 is the control: its colour is noted before the notice is raised, to show that
    // blinking passes over a hidden badge.
    w.ucButton1(118).setVisible(false);
    const qint64 hiddenBefore = colourOf(w.ucButton1(118));
    d.session->core.NewWindowFrontState = QStringLiteral("x");
    d.ticks(1); // phase 1: nothing yet
    EXPECT_FALSE(w.List1(2).Visible());
    d.ticks(1); // the first blink step shows the box
    forms::ListBox& box = w.List1(2);
    EXPECT_TRUE(box.Visible());
    EXPECT_EQ(rows(box), (QStringList{" ", "     Stop Popup", "         Active", " ",
                                      "   Pop-Up Has", "   Been Blocked"}));
    EXPECT_EQ(box.BackColor(), tavrin::kNoticeRed);
    EXPECT_EQ(box.ForeColor(), tavrin::kNoticeWhite);
    EXPECT_TRUE(box.FontBold());
    EXPECT_EQ(box.ToolTipText(),
              QStringLiteral("To De-Activate, click the blinking checkbox to the left"));
    EXPECT_EQ(colourOf(sp), qint64(tavrin::kNoticeRed));
    EXPECT_EQ(sp.ForeColour(), tavrin::kNoticeWhite);
    d.ticks(2);
    EXPECT_EQ(colourOf(sp), qint64(tavrin::kNoticeGreen));
    EXPECT_EQ(sp.ForeColour(), tavrin::kNoticeBlack);
    // A hidden badge is left alone.
    EXPECT_EQ(colourOf(w.ucButton1(118)), hiddenBefore);

    // Raised again while it runs: the notice keeps going and still ends after 26 steps.
    d.session->core.NewWindowFrontState = QStringLiteral("x");
    d.ticks(47); // 51 ticks: 25 steps
    EXPECT_EQ(w.killpop1, QStringLiteral("x"));
    d.ticks(1); // 52 ticks: the 26th step ends it
    EXPECT_EQ(w.killpop1, QString());
    EXPECT_EQ(d.session->core.NewWindowFrontState, QString());
    EXPECT_EQ(colourOf(sp), qint64(w.Picture6(14).BackColor()));
    EXPECT_EQ(sp.ForeColour(), tavrin::kNoticeWhite);
}

// The number in the last row is the position of the tab showing the browser named in refdone.
// Browser 17 is in no tab, which gives 21; the browser in tabmap[1] gives 1. When the first
// argument is true the rows name all sites and carry no position.
TEST(Notices, AutoRefreshNamesTheTabPositionOr21)
{
    EXPECT_EQ(tavrin::AutoRefreshNoticeRows(false, 21).last(), QStringLiteral(" Site on Web 21"));
    EXPECT_EQ(tavrin::AutoRefreshNoticeRows(true, 3).mid(4),
              (QStringList{"   Refreshing All", "       Web Sites"}));

    Desktop d;
    tavrin::frmBrowse& w = d.w();
    w.abar = QStringLiteral("x");
    w.refdone = QStringLiteral("17"); // no tab shows browser 17
    d.ticks(2);
    forms::ListBox& box = w.List1(2);
    EXPECT_EQ(rows(box), (QStringList{" ", "    AutoRefresh", "          Active", " ",
                                      " Refreshing Web", " Site on Web 21"}));
    EXPECT_EQ(box.BackColor(), tavrin::kNoticeGreen);
    EXPECT_EQ(box.ForeColor(), tavrin::kNoticeBlack);
    d.ticks(50);
    EXPECT_EQ(w.abar, QString());
    EXPECT_EQ(w.refdone, QString());

    w.abar = QStringLiteral("x");
    w.refdone = QString::number(w.tabmap[1]);
    d.ticks(2);
    EXPECT_EQ(box.List(5), QStringLiteral(" Site on Web 1"));
}

// The first tick already empties scer while the box stays up with its text. aws lasts for its
// blinking instead: 8 steps of 2 ticks, so it is still set after 15 ticks and empty after 16.
TEST(Notices, ScriptErrorShowsAtOnceAndAutoWebSwitchBlinksEightSteps)
{
    Desktop d;
    tavrin::frmBrowse& w = d.w();
    w.scer = QStringLiteral("x");
    d.ticks(1);
    EXPECT_EQ(w.scer, QString());
    EXPECT_EQ(w.List1(2).BackColor(), tavrin::kNoticeBlue);
    EXPECT_EQ(w.List1(2).List(1), QStringLiteral("    Errors Found"));

    w.aws = QStringLiteral("x");
    d.ticks(15);
    EXPECT_EQ(w.aws, QStringLiteral("x"));
    d.ticks(1);
    EXPECT_EQ(w.aws, QString());
}

// The box travels from 100 to 1395 above the window's bottom edge, a distance of 1295. Steps of 50
// cover 1300 in 26 calls, 5 too far, and the 27th call sets the box exactly on the line.
TEST(Notices, SlideRisesFiftyTwipsATickAndHolds251Ticks)
{
    Desktop d;
    tavrin::frmBrowse& w = d.w();
    w.Timer4->setEnabled(false);
    tavrin::ShowNoticeBox(w, 255, 0, tavrin::StopPopupNoticeRows(), QString());
    forms::ListBox& box = w.List1(2);
    const double start = w.ScaleHeight() - 100;
    const double shown = w.ScaleHeight() - 1395;
    EXPECT_EQ(box.Top(), start);
    tavrin::SlideNoticeTick(w);
    EXPECT_EQ(box.Top(), start - 50);
    int rising = 1;
    // NoticeSlideTicks stays 0 while the box rises and leaves 0 at the call that settles it. The
    // limit of 100 keeps a slide that never settles from hanging the test.
    while (desktopVars(w).NoticeSlideTicks == 0 && rising < 100) {
        EXPECT_LT(box.Top(), start - 50 * (rising - 1) + 1);
        tavrin::SlideNoticeTick(w);
        ++rising;
    }
    EXPECT_EQ(rising, 27); // 26 steps up (the last one past the line), then it settles
    EXPECT_EQ(box.Top(), shown);
    // Starts at 1 because the settling call is itself the first tick at the top; 250 more calls
    // leave the box there, and the one after moves it down by 50.
    int held = 1;
    for (;;) {
        tavrin::SlideNoticeTick(w);
        if (box.Top() != shown)
            break;
        ++held;
    }
    EXPECT_EQ(held, 251);
    EXPECT_EQ(box.Top(), shown + 50);
}

TEST(Notices, EveryBoxHeightEndsItsSlide)
{
    Desktop d;
    tavrin::frmBrowse& w = d.w();
    w.Timer4->setEnabled(false);
    forms::ListBox& box = w.List1(2);
    for (int height = 0; height <= 1500; ++height) {
        tavrin::ShowNoticeBox(w, 255, 0, {}, QString());
        // Set after ShowNoticeBox, so that the slide works with the height under test whatever
        // height the call gave the box.
        box.setHeight(height);
        bool sinking = false;
        // Holds the box's top as of the previous call. Top grows downwards, so the first increase
        // marks the start of sinking, and from then on no call may make it smaller.
        double lowest = box.Top();
        int n = 0;
        while (w.Timer2(1).Enabled() && n < 2000) {
            tavrin::SlideNoticeTick(w);
            ++n;
            if (box.Top() > lowest)
                sinking = true;
            if (sinking) {
                ASSERT_GE(box.Top(), lowest) << "height " << height << " rose again";
            }
            lowest = box.Top();
        }
        ASSERT_FALSE(w.Timer2(1).Enabled()) << "height " << height;
        ASSERT_FALSE(box.Visible()) << "height " << height;
    }
}

// Showing the box must not depend on a badge being there to blink: with 114, 115 and 118 hidden,
// the second tick still brings it up.
TEST(Notices, HiddenBadgesStillShowTheBox)
{
    Desktop d;
    tavrin::frmBrowse& w = d.w();
    for (int b : {114, 115, 118})
        w.ucButton1(b).setVisible(false);
    w.qlsv = QStringLiteral("x");
    d.ticks(2);
    EXPECT_TRUE(w.List1(2).Visible());
    EXPECT_EQ(w.List1(2).BackColor(), tavrin::kNoticeYellow);
    EXPECT_EQ(w.List1(2).List(5), QStringLiteral("   Site on Web 1"));
}

} // namespace
