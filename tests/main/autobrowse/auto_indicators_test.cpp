// The indicators of AutoBrowse and AutoRefresh: the blinking address label, the tab icons and
// the clean-up once AutoRefresh has ended.

#include "main/autobrowse/auto_browse.h"
#include "platform/vb/text_file.h"
#include "tests/main/browsing/browsing_window.h"
#include "tests/support/qstring_print.h"

using namespace browsing_test;
using namespace tavrin;

namespace {

class AutoIndicators : public BrowsingWindow {
protected:
    void SetUp() override
    {
        BrowsingWindow::SetUp();
        session->desktop.startIconDownload = [](const QString&, const QString&,
                                                tavrin::DesktopState::IconDone done) {
            done(false);
            return std::function<void()>();
        };
    }
    void startList()
    {
        const QString path = data + "/BrowseAutoI.txt";
        ASSERT_TRUE(
            vb::writeLines(path, {"Delay1^0^0^10^100^1^^^None", "http://a.test/^5^0^^0^"}).ok);
        f->selectablist = path;
        ToggleAutoBrowse(*f);
        ASSERT_TRUE(f->mnuauto->Checked());
    }
    // The label's caption at the next two ticks of the blink.
    std::pair<QString, QString> blink()
    {
        f->BlinkPhase = 0;
        AutoIndicatorTick(*f);
        const QString shown = f->Label1->Caption();
        AutoIndicatorTick(*f);
        return {shown, f->Label1->Caption()};
    }
};

} // namespace

TEST_F(AutoIndicators, TheLabelBlinksTheModeTextWithAndWithoutBold)
{
    startList();
    f->mnuabld->setChecked(false);
    EXPECT_EQ(blink(), std::make_pair(QString("AutoBrs"), QString()));
    f->mnuabld->setChecked(true);
    f->BlinkPhase = 0;
    AutoIndicatorTick(*f);
    EXPECT_EQ(f->Label1->Caption(), "AutoBr");
    EXPECT_EQ(f->Label1->BackColor(), 0x000000FFu);
    EXPECT_EQ(f->Label1->ForeColor(), 0x00FFFFFFu);

    // Both modes: the shared text.
    f->autorsw = "x";
    EXPECT_EQ(blink().first, "Abs-Arf");
}

TEST_F(AutoIndicators, ARedWindowBlinksTheLabelBlack)
{
    startList();
    f->setBackColor(0x000000FF);
    f->BlinkPhase = 0;
    AutoIndicatorTick(*f);
    EXPECT_EQ(f->Label1->BackColor(), 0x00000000u);
}

TEST_F(AutoIndicators, ATabWithoutAModeDoesNotBlink)
{
    startList();
    clickTab(2);
    f->Label1->setCaption("Address");
    f->BlinkPhase = 0;
    AutoIndicatorTick(*f);
    EXPECT_EQ(f->Label1->Caption(), "Address");
}

TEST_F(AutoIndicators, TabIconsFollowTheIconSetAndSiteIconsStay)
{
    f->holdfav1 = "d9";
    startList();
    EXPECT_EQ(f->TabPicture(1), "a15");

    f->autorsw = "x";
    f->refnext(2) = vb::clock().nowMs() + 60000;
    f->refnext(4) = vb::clock().nowMs() + 60000;
    f->refnext(3) = vb::clock().nowMs() + 60000;
    f->SetTabPicture(3, "site3"); // a site icon
    f->holdfav1 = "d2";
    SetAutoIndicatorIcons(*f, 0);
    EXPECT_EQ(f->TabPicture(2), "autor");
    EXPECT_EQ(f->TabPicture(4), "autor");
    EXPECT_EQ(f->TabPicture(3), "site3");

    // The clean-up after AutoRefresh ended puts the plain icons back; AutoBrowse keeps tab 1.
    f->refnext(2) = f->refnext(3) = f->refnext(4) = 0;
    f->timer6sw = "x";
    // The clean-up waits for the tick that hides the blinking label.
    f->BlinkPhase = 0;
    AutoIndicatorTick(*f);
    EXPECT_EQ(f->timer6sw, "x");
    AutoIndicatorTick(*f);
    EXPECT_EQ(f->TabPicture(2), "a24");
    EXPECT_EQ(f->TabPicture(4), "a24");
    EXPECT_EQ(f->TabPicture(1), "autob");
    EXPECT_TRUE(f->autorsw.isEmpty());
    EXPECT_TRUE(f->timer6sw.isEmpty());
    EXPECT_EQ(f->Timer6->Interval(), 400); // AutoBrowse still runs
}

TEST_F(AutoIndicators, TheCleanUpWithoutAutoBrowseStopsTheBlink)
{
    f->Timer6->setInterval(400);
    f->autorsw = "x";
    f->timer6sw = "x";
    f->mnuabld->setChecked(true);
    AutoIndicatorTick(*f);
    EXPECT_EQ(f->Timer6->Interval(), 0);
    EXPECT_EQ(f->Label1->Caption(), "   Addr");
}
