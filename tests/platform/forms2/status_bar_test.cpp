#include <QTest>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/status_bar.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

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
    StatusBar& sb = *f.StatusBar1;
    EXPECT_EQ(sb.Panels().Count(), 0);
    Panel& fixed = sb.Panels().Add(0, "fixed", "Ready");
    fixed.setWidth(1500);
    Panel& spring = sb.Panels().Add(0, "spring", "Loading...");
    spring.setAutoSize(sbrSpring);
    Panel& fit = sb.Panels().Add(0, "fit", "example.com");
    fit.setAutoSize(sbrContents);
    EXPECT_THROW(sb.Panels().Add(0, "fit"), Error);
    EXPECT_EQ(sb.Panels().Count(), 3);

    EXPECT_EQ(fixed.Width(), 1500);
    EXPECT_EQ(fixed.Left(), 0);
    EXPECT_EQ(spring.Left(), 1500 + 30);
    // The spring takes what the others leave of the 6000 twips.
    EXPECT_EQ(fixed.Width() + spring.Width() + fit.Width() + 2 * 30, 6000);
    const double springBefore = spring.Width();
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
    sb.PanelClick.connect([&](Panel& p) { clicks << p.Key(); });
    sb.Click.connect([&] { clicks << "click"; });
    f.Show();
    QTest::mouseClick(sb.widget(), Qt::LeftButton, {},
                      QPoint(int(spring.Left() / 15) + 5, sb.widget()->height() / 2));
    EXPECT_EQ(clicks, (QStringList{"spring", "click"}));

    sb.Panels().Remove(1);
    EXPECT_EQ(spring.Index(), 1);
    sb.setStyle(sbrSimple);
    sb.setSimpleText("Done");
    EXPECT_EQ(sb.SimpleText(), "Done");
}
