/*
 * Checks how a status bar shares its width among panels, reports clicks and keeps time and date
 * panels current. The layout test changes texts, widths and visibility and compares the panels in
 * twips. The clock test runs on virtual time and uses the number of pending clock entries, against
 * a baseline taken before there are panels, to tell whether the repaint is running, with a paint
 * counter as a second witness.
 */
#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/status_bar.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

// The bar is 6000 twips wide, narrower than the form, and the panel sums in the first test start
// from that figure.
class StatusForm : public Form {
public:
    Ctl<StatusBar> StatusBar1{this, "StatusBar1"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 6000);
        StatusBar1->Move(0, 5000, 6000, 300);
    }
};

} // namespace

TEST(StatusBarControl, PanelsSizeThemselvesAndClicksNameThePanel)
{
    vb::ScopedVirtualClock clock;
    StatusForm f;
    // Reaching the control loads the form, so design() has already sized the bar although nothing
    // has been shown.
    StatusBar& sb = *f.StatusBar1;
    EXPECT_EQ(sb.Panels().Count(), 0);
    Panel& fixed = sb.Panels().Add(0, "fixed", "Ready");
    fixed.setWidth(1500);
    Panel& spring = sb.Panels().Add(0, "spring", "Loading...");
    spring.setAutoSize(sbrSpring);
    Panel& fit = sb.Panels().Add(0, "fit", "example.com");
    fit.setAutoSize(sbrContents);
    // A taken key throws and adds nothing, so the count below stays at 3.
    EXPECT_THROW(sb.Panels().Add(0, "fit"), Error);
    EXPECT_EQ(sb.Panels().Count(), 3);

    EXPECT_EQ(fixed.Width(), 1500);
    EXPECT_EQ(fixed.Left(), 0);
    // Neighbouring panels are 30 twips apart, 2 pixels at 15 twips each; three panels therefore
    // lose 2 * 30 to gaps.
    EXPECT_EQ(spring.Left(), 1500 + 30);
    // The spring takes what the others leave of the 6000 twips.
    EXPECT_EQ(fixed.Width() + spring.Width() + fit.Width() + 2 * 30, 6000);
    const double springBefore = spring.Width();
    // The bar keeps its width, so what the contents panel gains has to come out of the spring.
    fit.setText("a much longer address.example.com");
    EXPECT_LT(spring.Width(), springBefore);
    sb.setWidth(9000);
    // A wider bar: only the spring grows.
    const double springNarrow = spring.Width();
    sb.setWidth(12000);
    EXPECT_EQ(spring.Width(), springNarrow + 3000);
    EXPECT_EQ(fixed.Width() + spring.Width() + fit.Width() + 2 * 30, 12000);

    // A hidden panel takes no room.
    fixed.setVisible(false);
    EXPECT_EQ(spring.Left(), 0);
    fixed.setVisible(true);

    QStringList clicks;
    // Both handlers write to one list, so the comparison also fixes the order: PanelClick comes
    // before Click.
    sb.PanelClick.connect([&](Panel& p) { clicks << p.Key(); });
    sb.Click.connect([&] { clicks << "click"; });
    f.Show();
    // Twips are divided by 15 to get pixels: the spring starts at 1530, so the click lands at 102
    // + 5 = 107, just inside it.
    QTest::mouseClick(sb.widget(), Qt::LeftButton, {},
                      QPoint(int(spring.Left() / 15) + 5, sb.widget()->height() / 2));
    EXPECT_EQ(clicks, (QStringList{"spring", "click"}));

    // Indexes start at 1, so this removes "fixed" and the spring moves from index 2 to 1.
    sb.Panels().Remove(1);
    EXPECT_EQ(spring.Index(), 1);
    sb.setStyle(sbrSimple);
    sb.setSimpleText("Done");
    EXPECT_EQ(sb.SimpleText(), "Done");
}

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints while being counted.
        return false;
    }
};

// Runs several turns of the event loop, since handling one event can post another, such as a
// repaint.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(StatusBarControl, TimeAndDatePanelsRepaintEverySecondOnlyWhileShown)
{
    // Two seconds before ten: the first advance stays at 9:59 and the second reaches 10:00, where
    // the text gains a character.
    vb::ScopedVirtualClock clock(QDateTime(QDate(2026, 3, 9), QTime(9, 59, 58)));
    StatusForm f;
    StatusBar& sb = *f.StatusBar1;
    // Whatever else is already pending is counted here, so later checks read as idle (stopped) or
    // idle + 1 (running).
    const std::size_t idle = clock->pendingCount();
    Panel& time = sb.Panels().Add(0, "time", "", sbrTime);
    time.setAutoSize(sbrContents);
    sb.Panels().Add(0, "date", "", sbrDate);
    // Not shown yet: nothing to repaint.
    EXPECT_EQ(clock->pendingCount(), idle);
    EXPECT_EQ(time.shownText(), "9:59 AM");
    EXPECT_EQ(sb.Panels("date").shownText(), "3/9/2026");

    f.Show();
    settle();
    // Time and date panels share a single pending entry, hence one more and not two.
    EXPECT_EQ(clock->pendingCount(), idle + 1);
    PaintCounter counter(sb.widget());
    settle();
    // Drops the paints caused by showing the form, so only those after the advance count.
    counter.paints = 0;
    clock->advance(1000);
    settle();
    EXPECT_GT(counter.paints, 0);

    // At ten o'clock the panel sized to its text grows with it, without anything touching it.
    const double narrow = time.Width();
    clock->advance(1000);
    settle();
    EXPECT_EQ(time.shownText(), "10:00 AM");
    EXPECT_GT(time.Width(), narrow);

    // Whatever hides the clock panels stops the repaint; undoing it starts it again, once.
    struct Case {
        const char* what;
        std::function<void()> hide, show;
    };
    // The cases run in turn on the same bar, so each show must fully undo its hide or the next
    // case starts from the wrong state.
    const std::vector<Case> cases = {
        {"bar hidden", [&] { sb.setVisible(false); }, [&] { sb.setVisible(true); }},
        {"form hidden", [&] { f.Hide(); }, [&] { f.Show(); }},
        {"simple style", [&] { sb.setStyle(sbrSimple); }, [&] { sb.setStyle(sbrNormal); }},
        {"panels hidden",
         [&] {
             time.setVisible(false);
             sb.Panels("date").setVisible(false);
         },
         [&] {
             time.setVisible(true);
             sb.Panels("date").setVisible(true);
         }},
        {"panels turned to text",
         [&] {
             time.setStyle(sbrText);
             sb.Panels("date").setStyle(sbrText);
         },
         [&] {
             time.setStyle(sbrTime);
             sb.Panels("date").setStyle(sbrDate);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide();
        settle();
        EXPECT_EQ(clock->pendingCount(), idle);
        counter.paints = 0;
        // Three seconds would bring several repaints if the clock entry were still alive.
        clock->advance(3000);
        settle();
        EXPECT_EQ(counter.paints, 0);
        c.show();
        settle();
        // Exactly one entry again: starting anew must not leave a second one beside it.
        EXPECT_EQ(clock->pendingCount(), idle + 1);
    }

    // One clock panel left is enough; none stops it.
    sb.Panels().Remove("date");
    EXPECT_EQ(clock->pendingCount(), idle + 1);
    sb.Panels().Add(1, "caps", "", sbrCaps);
    // The caps panel that stays shows no time or date, so the repaint stops although the bar still
    // has a panel.
    sb.Panels().Remove("time");
    EXPECT_EQ(clock->pendingCount(), idle);
    sb.Panels().Add(0, "date", "", sbrDate);
    EXPECT_EQ(clock->pendingCount(), idle + 1);
    sb.Panels().Clear();
    EXPECT_EQ(clock->pendingCount(), idle);

    // Unloading the form ends the repaint with the bar.
    sb.Panels().Add(0, "time", "", sbrTime);
    EXPECT_EQ(clock->pendingCount(), idle + 1);
    ASSERT_TRUE(Unload(f));
    clock->processDue();
    EXPECT_EQ(clock->pendingCount(), idle);
}
