// The auto web switch: the interval prompt and the tick that shows the next tab with a page.

#include "main/autobrowse/auto_browse.h"
#include "tests/main/browsing/browsing_window.h"
#include "tests/support/qstring_print.h"

using namespace browsing_test;
using namespace tavrin;

namespace {

const char* const kSwitchPrompt = "Enter AutoSwitch Interval from 1 to 60 seconds.";

class AutoWebSwitch : public BrowsingWindow {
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
    void openPage(int p, const QString& url)
    {
        clickTab(p);
        f->TabBrowser(f->websw)->Navigate2(url);
        settle();
    }
};

} // namespace

TEST_F(AutoWebSwitch, OnlyIntervalsFrom1To60SecondsAreTaken)
{
    for (const char* text : {"61", "0", "-5", "abc", ""}) {
        dialogs.expectInputBox(kSwitchPrompt, QString::fromLatin1(text));
        f->mnuaswitch->Click.raise();
        EXPECT_FALSE(f->mnuaswitch->Checked()) << text;
        EXPECT_EQ(f->Timer8->Interval(), 0) << text;
    }
    dialogs.expectInputBox(kSwitchPrompt, "5");
    f->mnuaswitch->Click.raise();
    EXPECT_TRUE(f->mnuaswitch->Checked());
    EXPECT_EQ(f->Timer8->Interval(), 5000);
    EXPECT_EQ(f->aws, "x");
    f->mnuaswitch->Click.raise();
    EXPECT_FALSE(f->mnuaswitch->Checked());
    EXPECT_EQ(f->Timer8->Interval(), 0);
}

TEST_F(AutoWebSwitch, TabsWithTheStartPageArePassedOverAndTheCycleWraps)
{
    openPage(1, "http://a.test/");
    openPage(3, "http://b.test/");
    clickTab(1);
    dialogs.expectInputBox(kSwitchPrompt, "5");
    f->mnuaswitch->Click.raise();
    settle(5000);
    EXPECT_EQ(selected(), 3);
    settle(5000);
    EXPECT_EQ(selected(), 1);
    settle(5000);
    EXPECT_EQ(selected(), 3);
}

TEST_F(AutoWebSwitch, OneTabWithAPageIsReselectedAndAllStartPagesSwitchNothing)
{
    settle(5000);
    dialogs.expectInputBox(kSwitchPrompt, "2");
    f->mnuaswitch->Click.raise();
    const int before = selected();
    settle(4000);
    EXPECT_EQ(selected(), before);
    openPage(2, "http://a.test/");
    settle(4000);
    EXPECT_EQ(selected(), 2);
}

TEST_F(AutoWebSwitch, AWindowWithOneTabDoesNothing)
{
    f->numtabs = 1;
    f->mnuaswitch->Click.raise();
    EXPECT_FALSE(f->mnuaswitch->Checked());
}
