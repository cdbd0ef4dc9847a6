#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <unistd.h>

#include "main/core/desktop_settings.h"
#include "main/desktop/session_options.h"
#include "main/profiles/profile_loader.h"
#include "platform/net/offline.h"
#include "platform/win/window_calls.h"
#include "tests/main/desktop/desktop_tools_fixture.h"

using desktop_test::AnnaRunning;

namespace {

TEST(SavedSession, TheFileFollowsTabOrderAndTheNextStartOpensIt)
{
    AnnaRunning a;
    tavrin::frmBrowse& w = a.w();
    a.web.addPage(tavrin_test::Page(QStringLiteral("http://five.test/"), QStringLiteral("Five")));
    ASSERT_EQ(w.numtabs, 2);
    // Three tab positions showing browsers 1, 5 and 2 (the second tab moved to the end).
    w.AddRemoveWebTab(0);
    ASSERT_EQ(w.numtabs, 3);
    const int third = w.tabmap[3];
    w.TabBrowser(third)->Navigate2(QStringLiteral("http://five.test/"));
    std::swap(w.tabmap[2], w.tabmap[3]);
    a.clock->advance(1000);
    EXPECT_EQ(tavrin::SessionAddresses(w),
              (QStringList{"http://one.test/", "http://five.test/", "http://two.test/"}));

    w.mnuwoff(3).Click.raise();
    const QString file = tavrin::SessionFile(a.d, QStringLiteral("Anna"));
    EXPECT_EQ(*vb::readLines(file),
              (QStringList{"http://one.test/", "http://five.test/", "http://two.test/"}));
    // CR LF line ends.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().startsWith("http://one.test/\r\nhttp://five.test/\r\n"));
    raw.close();
    a.finishClosing();
    ASSERT_TRUE(a.ended());

    a.newSession();
    a.startAndHandOver();
    EXPECT_EQ(a.main().numtabs, 3);
    const QStringList shown = a.shownUrls();
    EXPECT_EQ(shown.mid(0, 3),
              (QStringList{"http://one.test/", "http://five.test/", "http://two.test/"}));
    EXPECT_FALSE(vb::FileExists(file));
}

TEST(SavedSession, ASecondWindowNeitherSavesNorCloses)
{
    AnnaRunning a;
    a.w().window2 = QStringLiteral("x");
    a.w().mnuwoff(3).Click.raise();
    EXPECT_FALSE(vb::FileExists(tavrin::SessionFile(a.d, QStringLiteral("Anna"))));
    a.ticks(30);
    EXPECT_TRUE(a.w().isLoaded());
    a.w().window2.clear();
}

TEST(TrayOption, TheMarkerFileFollowsTheCheckExceptWhileSettingsApply)
{
    AnnaRunning a;
    tavrin::frmBrowse& w = a.w();
    w.mnuwoff(1).Click.raise();
    EXPECT_TRUE(w.mnuwoff(1).Checked());
    EXPECT_EQ(w.qvhide, QStringLiteral("x"));
    EXPECT_EQ(*vb::readLines(a.file("QvTray")), QStringList{"iconsonly"});
    w.byp = QStringLiteral("x");
    w.mnuwoff(1).Click.raise();
    EXPECT_EQ(w.qvhide, QString());
    EXPECT_TRUE(vb::FileExists(a.file("QvTray")));
    w.byp.clear();
    w.mnuwoff(1).Click.raise();
    w.mnuwoff(1).Click.raise();
    EXPECT_FALSE(vb::FileExists(a.file("QvTray")));
    // The next start reads the option back.
    w.mnuwoff(1).Click.raise();
    forms::Unload(w);
    a.finishClosing();
    a.newSession();
    a.startAndHandOver();
    EXPECT_TRUE(a.main().mnuwoff(1).Checked());
}

TEST(WorkOffline, TheMenuSwitchesTheSharedStateAndTheMeterPollChecksIt)
{
    AnnaRunning a;
    tavrin::frmBrowse& w = a.w();
    ASSERT_FALSE(net::IsWorkOffline());
    w.mnuwoff(0).Click.raise();
    EXPECT_TRUE(net::IsWorkOffline());
    a.ticks(15); // past the next meter reading
    EXPECT_TRUE(w.mnuwoff(0).Checked());
    w.mnuwoff(0).Click.raise();
    EXPECT_FALSE(net::IsWorkOffline());
}

// A person who clicks "Work Offline" again, at once or much later, undoes the first click; the
// check always tells the state.
TEST(WorkOffline, EachClickSwitchesTheStateAndTheCheckTellsIt)
{
    AnnaRunning a;
    tavrin::frmBrowse& w = a.w();
    ASSERT_FALSE(net::IsWorkOffline());
    // Twice before the meter's next reading: back online, unchecked.
    w.mnuwoff(0).Click.raise();
    EXPECT_TRUE(w.mnuwoff(0).Checked());
    w.mnuwoff(0).Click.raise();
    EXPECT_FALSE(net::IsWorkOffline());
    EXPECT_FALSE(w.mnuwoff(0).Checked());
    a.ticks(15);
    EXPECT_FALSE(w.mnuwoff(0).Checked());
    // With readings between the clicks: offline, online, and offline once more.
    for (const bool offline : {true, false, true, false}) {
        w.mnuwoff(0).Click.raise();
        a.ticks(15);
        EXPECT_EQ(net::IsWorkOffline(), offline);
        EXPECT_EQ(w.mnuwoff(0).Checked(), offline);
    }
    // Switched by another program: the next reading brings the check in line, either way.
    for (const bool offline : {true, false}) {
        ASSERT_TRUE(net::SetWorkOffline(offline));
        a.ticks(15);
        EXPECT_EQ(w.mnuwoff(0).Checked(), offline);
    }
}

struct ScreenSaverReset {
    ~ScreenSaverReset() { win::setScreenSaverActive(true); }
};

TEST(ScreenSaver, DisablingChecksEveryWindowAndKeepsARecordUntilItRunsAgain)
{
    ScreenSaverReset reset;
    AnnaRunning a;
    tavrin::frmBrowse& w = a.w();
    const QString record = tavrin::ScreenSaverRecordFile(*a.session);
    w.mnuscrsav->Click.raise();
    EXPECT_TRUE(w.mnuscrsav->Checked());
    EXPECT_EQ(a.session->core.ScreenSaverDisabled, QStringLiteral("x"));
    EXPECT_FALSE(win::screenSaverActive());
    EXPECT_TRUE(vb::FileExists(record));
    w.mnuscrsav->Click.raise();
    EXPECT_FALSE(w.mnuscrsav->Checked());
    EXPECT_TRUE(win::screenSaverActive());
    EXPECT_FALSE(vb::FileExists(record));
}

TEST(ScreenSaver, AStartAfterACrashLetsTheScreenSaverRunAgain)
{
    ScreenSaverReset reset;
    AnnaRunning a(false);
    // A run that held the screen saver off and ended without its shutdown: its process is gone.
    const QString record = a.d + QStringLiteral("/ScreenSaverHeld.txt");
    vb::writeLines(record, {QStringLiteral("active"), QStringLiteral("999999999")});
    win::setScreenSaverActive(false);
    a.startAndHandOver();
    EXPECT_TRUE(win::screenSaverActive());
    EXPECT_FALSE(vb::FileExists(record));
}

TEST(ScreenSaver, ARecordOfARunningTavrinIsLeftAlone)
{
    AnnaRunning a(false);
    const QString record = a.d + QStringLiteral("/ScreenSaverHeld.txt");
    // This test's own parent process stands in for another Tavrin that holds it now.
    const QString other = QString::number(getppid());
    vb::writeLines(record, {QStringLiteral("active"), other});
    a.startAndHandOver();
    EXPECT_TRUE(vb::FileExists(record));
}

} // namespace
