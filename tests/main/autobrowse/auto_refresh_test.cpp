// AutoRefresh on a loaded main window: a tab's own schedule, all tabs, the caption, a minimised
// window and the share of tab 1 with AutoBrowse.

#include "main/autobrowse/auto_browse.h"
#include "main/autobrowse/autobrowse_window_vars.h"
#include "platform/forms/constants.h"
#include "platform/vb/text_file.h"
#include "tests/main/browsing/browsing_window.h"
#include "tests/support/qstring_print.h"

using namespace browsing_test;
using namespace tavrin;

namespace {

const char* const kRefreshPrompt = "Enter Refresh Interval from 1 to 30 minutes";

class AutoRefresh : public BrowsingWindow {
protected:
    void SetUp() override
    {
        BrowsingWindow::SetUp();
        // Site icons are not fetched from the network here: a fetch answers "none" at once.
        session->desktop.startIconDownload = [](const QString&, const QString&,
                                                tavrin::DesktopState::IconDone done) {
            done(false);
            return std::function<void()>();
        };
    }
    int reloads(int n)
    {
        int count = 0;
        for (const QString& c : engineOf(n)->calls())
            count += c.startsWith("Refresh");
        return count;
    }
    void openPage(int p, const QString& url)
    {
        clickTab(p);
        f->TabBrowser(f->websw)->Navigate2(url);
        settle();
    }
};

} // namespace

TEST_F(AutoRefresh, ATabReloadsAtOnceAndThenAtEveryInterval)
{
    openPage(2, "http://a.test/");
    dialogs.expectInputBox(kRefreshPrompt, "30s");
    f->shft = "x";
    f->RefreshCurrentTab();
    f->shft.clear();
    EXPECT_EQ(reloads(2), 1);
    EXPECT_EQ(f->refint(2), "30S");
    EXPECT_EQ(f->Timer9->Interval(), 200);
    EXPECT_EQ(autoBrowseVars(*f).autorsw, "x");
    EXPECT_TRUE(f->Caption().contains("    *** Auto Refresh On - Interval = 30S, Next Refresh at "))
        << f->Caption().toStdString();
    settle(29000);
    EXPECT_EQ(reloads(2), 1);
    settle(1200);
    EXPECT_EQ(reloads(2), 2);
    EXPECT_EQ(f->abar, "x");

    // A minimised window waits; once restored the due reload comes at the next tick.
    f->setWindowState(forms::vbMinimized);
    settle(60000);
    EXPECT_EQ(reloads(2), 2);
    f->setWindowState(forms::vbNormal);
    settle(200);
    EXPECT_EQ(reloads(2), 3);

    // Off: no reload follows, and the next tick stops the timer and the caption is plain.
    f->shft = "x";
    f->RefreshCurrentTab();
    f->shft.clear();
    EXPECT_EQ(reloads(2), 3);
    EXPECT_EQ(f->refnext(2), 0);
    settle(400);
    EXPECT_EQ(f->Timer9->Interval(), 0);
    EXPECT_FALSE(f->Caption().contains("Auto Refresh On")) << f->Caption().toStdString();
}

TEST_F(AutoRefresh, RefusedIntervalsScheduleNothing)
{
    openPage(2, "http://a.test/");
    for (const char* text : {"60s", "31", "0.5", "x"}) {
        dialogs.expectInputBox(kRefreshPrompt, QString::fromLatin1(text));
        ToggleTabAutoRefresh(*f, 2);
        EXPECT_EQ(f->refnext(2), 0) << text;
    }
    dialogs.expectInputBoxCancel(kRefreshPrompt);
    ToggleTabAutoRefresh(*f, 2);
    EXPECT_EQ(f->shft, "exit");
    EXPECT_EQ(f->refnext(2), 0);
}

TEST_F(AutoRefresh, AFractionOfAMinuteIsRoundedToWholeMinutes)
{
    openPage(2, "http://a.test/");
    dialogs.expectInputBox(kRefreshPrompt, "1.5");
    ToggleTabAutoRefresh(*f, 2);
    EXPECT_EQ(f->refnext(2) - vb::clock().nowMs(), 120000);
}

TEST_F(AutoRefresh, AllTabsLeaveTab1ToAutoBrowse)
{
    QString path = data + "/BrowseAutoA.txt";
    ASSERT_TRUE(vb::writeLines(path, {"Delay1^0^0^10^100^1^^^None", "http://a.test/^5^0^^0^"}).ok);
    autoBrowseVars(*f).selectablist = path;
    ToggleAutoBrowse(*f);
    ASSERT_TRUE(f->mnuauto->Checked());

    // From tab 1 both commands are refused.
    dialogs.expectMsgBox("Must turn off AutoBrowse first in Web1", dialogs::vbOK);
    f->mnuautoref->Click.raise();
    dialogs.expectMsgBox("Must turn off AutoBrowse first in Web1", dialogs::vbOK);
    f->mnuautoref1->Click.raise();
    EXPECT_FALSE(f->mnuautoref->Checked());
    EXPECT_EQ(f->refnext(2), 0);

    // From tab 2 all tabs but the first are scheduled.
    clickTab(2);
    dialogs.expectInputBox(kRefreshPrompt, "5");
    f->mnuautoref1->Click.raise();
    EXPECT_EQ(f->refnext(1), 0);
    for (int n = 2; n <= f->numtabs; ++n)
        EXPECT_GT(f->refnext(n), 0) << n;
    EXPECT_EQ(f->refnext(f->numtabs + 1), 0);
    // While AutoBrowse runs the caption keeps its text and names the schedule briefly.
    EXPECT_TRUE(f->Caption().contains("*** AR On - Int=5M, Next Refresh at "))
        << f->Caption().toStdString();

    // The all-tabs switch again: off.
    f->mnuautoref1->Click.raise();
    for (int n = 0; n <= 20; ++n)
        EXPECT_EQ(f->refnext(n), 0) << n;
    EXPECT_TRUE(f->mnuauto->Checked());
}
