// The auto web switch: the interval prompt and the tick that shows the next tab with a page.

#include "main/autobrowse/auto_browse.h"
#include "tests/main/browsing/browsing_window.h"
#include "tests/main/core/xp_buttons.h"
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

// In the XP look the XP twin of a function's button is pressed and released with it at once,
// not only at the loop's next sync: the AutoRefresh of all tabs and the auto web switch.
TEST_F(AutoWebSwitch, TheXpTwinsOfAutoRefreshAndTheWebSwitchFollowAtOnce)
{
    tavrin_test::loadEveryXpButton(*f);
    f->xpsw = "x";
    f->mnutflat->setChecked(true);
    f->mnubprs->setChecked(true);
    clickTab(2);
    struct Case {
        forms::Menu* menu;
        const char* prompt;
        const char* answer;
        int twin;
    } const cases[] = {
        {&*f->mnuautoref1, "Enter Refresh Interval from 1 to 30 minutes", "5", 24},
        {&*f->mnuaswitch, kSwitchPrompt, "5", 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twin);
        dialogs.expectInputBox(QString::fromLatin1(c.prompt), QString::fromLatin1(c.answer));
        c.menu->Click.raise();
        EXPECT_TRUE(f->ucButton1(c.twin).Checked());
        c.menu->Click.raise();
        EXPECT_FALSE(f->ucButton1(c.twin).Checked());
    }
    f->xpsw.clear();
}
