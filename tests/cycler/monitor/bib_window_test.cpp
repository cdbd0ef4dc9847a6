/*
 * Drives the browser-in-browser window through BibWindowHost with a fake web, scripted dialogs and
 * a virtual clock. A window comes up either for display, from the fields of a monitor command, or
 * for setup, where menu handlers ask through dialogs and write a settings file. The tests then
 * read the window's fields, the shared MonitorState, the fake cycler and the calls the engines
 * recorded. Dialog answers must be queued before the click that uses them.
 */
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "cycler/monitor/bib_window.h"
#include "platform/browser/fake_engine.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/vb/clock.h"
#include "platform/win/settings.h"
#include "tests/cycler/monitor/monitor_fixture.h"

using namespace monitor;

namespace {

// The tests change fields by index: 6 is the address, 7 the refresh interval in minutes and 9 the
// length, so "10M" ends the display after 600 s. Field 5 is the vertical scroll position. The
// numbers keep the blanks around them, which the window has to accept.
const QStringList kCommand{"Display BrowserInBrowser",
                           "TR",
                           " 4000 ",
                           " 3625 ",
                           " 0 ",
                           " 120 ",
                           "https://weather.test/",
                           "5",
                           "BIB=Quorrel-BIB-weather.bib",
                           "10M"};

class BibWindow : public ::testing::Test {
protected:
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    dialogs::ScriptedDialogs dialogs;
    browser::FakeWeb web;
    std::vector<browser::FakeEngine*> engines;
    // The browser that asks for an engine owns it. The raw pointers kept in engines are valid only
    // as long as that browser, so use them while the window is up.
    browser::ScopedEngineFactory factory{[this] {
        auto e = std::make_unique<browser::FakeEngine>(&web);
        engines.push_back(e.get());
        return e;
    }};
    MonitorState state;
    monitor_test::FakeCycler cycler;
    std::unique_ptr<BibWindowHost> host;

    void SetUp() override
    {
        web.addPage({.url = "https://weather.test/", .title = "Radar", .size = QSize(2000, 3000)});
        web.addPage({.url = "https://other.test/", .title = "Other"});
        host = std::make_unique<BibWindowHost>(state, cycler, env.root());
    }
    // Ends the host while the state, cycler and clock it works with still exist.
    void TearDown() override { host.reset(); }
};

TEST_F(BibWindow, DisplayModeFromACommandClosesWithinASecondOfItsEnd)
{
    host->ShowBrowserInBrowser(kCommand);
    frmQuorrel7* w = host->window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(w->Caption(), QString());
    EXPECT_FALSE(w->mnusetup->Visible());
    EXPECT_TRUE(w->AlwaysOnTop());
    EXPECT_EQ(win::GetSetting("Qlsv1", "Options", "Top"), "TRUE");
    EXPECT_EQ(w->Width(), 4000);
    // The width is taken as sent, but the height is 625 less than the 3625 of the command.
    EXPECT_EQ(w->Height(), 3000);
    EXPECT_EQ(w->tpress1, 120);
    EXPECT_EQ(state.bibsw, "TR");
    EXPECT_EQ(state.bibname, "BIB=Quorrel-BIB-weather.bib");
    EXPECT_EQ(cycler.layouts, 1);
    EXPECT_EQ(w->ltim, clock->currentDateTime().addSecs(600));

    host->ShowBrowserInBrowser(kCommand); // one is shown: ignored
    EXPECT_EQ(cycler.layouts, 1);

    // At exactly 600 s the window is still up, because the end time has to be passed; the tick one
    // second later closes it.
    clock->advance(600 * 1000);
    EXPECT_NE(host->window(), nullptr);
    clock->advance(1000);
    EXPECT_EQ(host->window(), nullptr);
    EXPECT_EQ(state.bibsw, QString());
}

TEST_F(BibWindow, StopClosesAtTheNextTickAndTheNextShowIsFresh)
{
    host->StopBrowserInBrowser(); // nothing shown: no effect
    host->ShowBrowserInBrowser(kCommand);
    host->StopBrowserInBrowser();
    clock->advance(1000);
    EXPECT_EQ(host->window(), nullptr);
    host->ShowBrowserInBrowser(kCommand);
    ASSERT_NE(host->window(), nullptr);
    // The earlier stop must not carry over to the new window, or it would be asked to close as
    // soon as it is shown.
    EXPECT_EQ(host->window()->stopsw, QString());
}

TEST_F(BibWindow, RefreshesAtItsIntervalAndPutsItselfOnTop)
{
    QStringList c = kCommand;
    // An hour keeps the end of the display well away from the refresh at 5 minutes. The calls of
    // the first load are cleared after 2 s, so a "Refresh" found later comes from the interval.
    c[9] = "1H";
    host->ShowBrowserInBrowser(c);
    browser::FakeEngine* e = engines.front();
    clock->advance(2000);
    e->clearCalls();
    clock->advance(5 * 60 * 1000 + 1000);
    EXPECT_TRUE(e->calls().join('|').contains("Refresh")) << e->calls().join('|');
}

// Setup mode has its two menus on a menu bar (saving a setting is one of them); display mode
// shows none.
TEST_F(BibWindow, MenuBarInSetupModeOnly)
{
    host->openSetup(1000, 1000);
    frmQuorrel7* w = host->window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->hasMenuBar());
    QStringList top;
    for (QAction* a : w->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, QStringList({"&Setup", "&Info"}));
    QStringList items;
    for (QAction* a : w->mnusetup->submenu()->actions())
        items << a->text();
    EXPECT_TRUE(items.contains("&Save BrowserInBrowser Settings")) << items.join('|');
    host->close();

    host->ShowBrowserInBrowser(kCommand);
    ASSERT_NE(host->window(), nullptr);
    EXPECT_FALSE(host->window()->hasMenuBar());
}

TEST_F(BibWindow, SetupSaveAndOpen)
{
    host->openSetup(1000, 1000);
    frmQuorrel7* w = host->window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "Quorrel  Browser-In-Browser Setup");
    EXPECT_EQ(w->Left(), 1500);
    // Each click takes one answer: the first address is refused with a message, and the click ends
    // there, so a second click is needed to enter the good one. Saving works the same way with its
    // two names.
    dialogs.expectInputBox("Enter a Web Address", "javascript:alert(1)")
        .expectMsgBox("Only http and https", dialogs::vbOK)
        .expectInputBox("Enter a Web Address", "https://weather.test/");
    w->mnuent_Click();
    w->mnuent_Click();
    clock->advance(500);
    w->tpress1 = 250;
    w->setWidth(40000); // wider than a 16-bit number
    dialogs.expectInputBox("Enter a Name for this BrowserInBrowser.", "../evil")
        .expectMsgBox("cannot hold", dialogs::vbOK)
        .expectInputBox("Enter a Name for this BrowserInBrowser.", "weather")
        .expectMsgBox("BrowserInBrowser Settings Saved.", dialogs::vbOK);
    w->mnusave_Click();
    w->mnusave_Click();
    const QString file = BibSettingsFile(env.root(), "weather");
    // The seven lines stand in the order of fields 1 to 7 of a display command, blanks around the
    // numbers included; the last, the refresh interval, is empty here.
    EXPECT_EQ(vb::readText(file).value(),
              "BR\r\n 40000 \r\n 5000 \r\n 0 \r\n 250 \r\nhttps://weather.test/\r\n\r\n");
    EXPECT_FALSE(QFile::exists(env.path("../evil")));

    // Entering the same address keeps the scroll positions; another resets them.
    dialogs.expectInputBox("Enter a Web Address", "https://weather.test/");
    w->mnuent_Click();
    EXPECT_EQ(w->tpress1, 250);
    dialogs.expectInputBox("Enter a Web Address", "https://other.test/");
    w->mnuent_Click();
    EXPECT_EQ(w->tpress1, 0);

    // The scroll position is 0 by now, so the 250 found after opening can only come from the file.
    dialogs.expectFileOpen(file, "Quorrel-BIB");
    w->mnuopen_Click();
    EXPECT_EQ(w->bibname, "weather");
    EXPECT_EQ(w->bibwidth, 40000);
    EXPECT_EQ(w->tpress1, 250);
    EXPECT_EQ(w->Width(), 40000);
}

TEST_F(BibWindow, PopUpsLandInTheHiddenBrowser)
{
    web.addPage({.url = "https://popper.test/", .popupUrl = "https://other.test/"});
    QStringList c = kCommand;
    c[6] = "https://popper.test/";
    host->ShowBrowserInBrowser(c);
    clock->advance(2000);
    frmQuorrel7* w = host->window();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->WebBrowser2->Visible());
    ASSERT_EQ(engines.size(), 2u);
    EXPECT_TRUE(engines[1]->calls().join('|').contains("Stop")) << engines[1]->calls().join('|');
}

} // namespace

namespace {

TEST_F(BibWindow, SetupRecordsTheScrolledPositionDisplayHidesScrollbars)
{
    host->openSetup(0, 0);
    frmQuorrel7* w = host->window();
    dialogs.expectInputBox("Enter a Web Address", "https://weather.test/");
    w->mnuent_Click();
    clock->advance(1000);
    engines.front()->userScroll(30, 400);
    clock->advance(100);
    EXPECT_EQ(w->rpress1, 30);
    EXPECT_EQ(w->tpress1, 400);
    // The setup window goes first, as a show command is ignored while a window is up.
    forms::Unload(*w);

    host->ShowBrowserInBrowser(kCommand);
    clock->advance(1000);
    EXPECT_EQ(host->window()->WebBrowser1->Document().bodyScroll(), "no");
    // The position is the command's 120, not the 400 scrolled to in setup.
    EXPECT_EQ(host->window()->WebBrowser1->Document().body().scrollTop, 120);
}

} // namespace
