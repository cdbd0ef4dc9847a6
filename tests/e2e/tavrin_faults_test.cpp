// Things a person met while using Tavrin, each tried again as they met it: the badges of the
// status row, a link opened in a new window from the page's menu, the history after a Refresh,
// a silent profile updated in the set-up window, and an end signal from the system.
#include "tests/e2e/tavrin_journey.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <csignal>

#include "tests/e2e/support/screen_text.h"

namespace e2e {
namespace {

const QRgb kGreen = qRgb(0x20, 0xb0, 0x40);

class TavrinFaults : public TavrinJourney {
protected:
    // The lines of the history file that name `path`.
    int historyLines(const QString& path) const
    {
        QFile f(home.dataFolder() + QStringLiteral("/BrowseHist.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        int count = 0;
        for (const QByteArray& line : f.readAll().split('\n'))
            count += line.contains(path.toUtf8()) ? 1 : 0;
        return count;
    }
    // The badges stand at the right of the status row, left of the zoom box and the meter.
    QRect badgeRow() const
    {
        const QSize size = client().size();
        return QRect(size.width() - 520, size.height() - 26, 220, 26);
    }
    bool pageIsGreen() const
    {
        const QImage shot = desktop.grab(QRect(inPage(200, 200), QSize(40, 40)));
        return !shot.isNull() && shot.pixel(20, 20) == kGreen;
    }
};

// Turns on "Stop New or Popup Windows Always" and "Disable/Enable System Screen Saver" from the
// Options menu: each puts its badge on the status row, and the badges show their pictures, not
// an empty patch of the row's grey.
TEST_F(TavrinFaults, StatusBadgesShowTheirPictures)
{
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    // The title comes a moment before the start page has loaded; until then the page's meter
    // stands where the badges go.
    EXPECT_TRUE(waitUntil([&] { return colourfulPixels(badgeRow()) < 5; }, 20s))
        << "the row shows colour once the start page has loaded, before any badge is on: "
        << desktop.keep(desktop.grab(), QStringLiteral("no-badges")).toStdString();
    menuItem(optionsMenu(), QStringLiteral("p")); // Stop New or Popup Windows Always
    menuItem(optionsMenu(), QStringLiteral("y")); // Disable/Enable System Screen Saver
    int colour = 0;
    EXPECT_TRUE(waitUntil([&] { return (colour = colourfulPixels(badgeRow())) >= 40; }, 10s))
        << "the badges show " << colour << " coloured pixels; the row: "
        << desktop
               .keep(desktop.grab(badgeRow().translated(client().topLeft())),
                     QStringLiteral("badges"))
               .toStdString();
    screenshot(QStringLiteral("tavrin_wm_status_badges"));
    // Off again: the badges go.
    menuItem(optionsMenu(), QStringLiteral("p"));
    menuItem(optionsMenu(), QStringLiteral("y"));
    EXPECT_TRUE(waitUntil([&] { return colourfulPixels(badgeRow()) < 5; }, 10s))
        << "the badges stayed after their functions were turned off";
}

// With a profile whose window has one web tab and "Open New Window in a New Tab" on (as a new
// profile has it), the person right-clicks a link of the page in the only tab, which shows a
// page, and picks "Open link in new window" from the page's menu. The link opens in a new tab
// of this window, shown at once; no window of its own comes, and the window still answers: an
// address typed afterwards shows its page.
TEST_F(TavrinFaults, OpenLinkInNewWindowWithNoBlankTabOpensOneShownTab)
{
    server.page(QStringLiteral("/a.html"),
                QByteArray("<!DOCTYPE html><html><head><title>Page A</title></head><body>"
                           "<a href='/b.html' style='font-size:48px'>Go to page B</a>"
                           "</body></html>"));
    server.page(QStringLiteral("/b.html"), QStringLiteral("Page B"), QStringLiteral("<h1>B</h1>"));
    server.page(QStringLiteral("/green.html"),
                QByteArray("<!DOCTYPE html><html><head><title>Green</title></head>"
                           "<body style='margin:0;background:#20b040'></body></html>"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart([&](QPoint) {
        desktop.click(setupControl(
            QStringLiteral("text"),
            QStringLiteral(
                "Select Number of Web Tabs (1 to 20) to Display When Browser First Starts")));
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(QStringLiteral("1"));
    }));
    goTo(server.url(QStringLiteral("/a.html")));
    ASSERT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Page A - ")); }, 20s))
        << why();
    ASSERT_EQ(tavrin->windows().size(), 1);

    const QPoint link = inPage(40, 25);
    ASSERT_NO_FATAL_FAILURE(openLinkInNewWindowFromTheMenu(link));
    EXPECT_TRUE(waitUntil([&] { return server.heard(QStringLiteral("/b.html")); }, 20s))
        << "the link was not opened";
    EXPECT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Page B - ")); }, 20s))
        << "the linked page is not shown in the window; " << why();
    // A window of its own would have come with the page.
    EXPECT_FALSE(waitUntil([&] { return tavrin->windows().size() > 1; }, 2s))
        << "a window of its own came as well: "
        << desktop.title(tavrin->windows().last()).toStdString();
    screenshot(QStringLiteral("tavrin_wm_link_in_new_tab"));
    // The new tab is the current one and shows page B: the address box, the location line and
    // the tab's caption say so, as for any page shown.
    if (haveOcr()) {
        const QRect address = addressText();
        const QRect location = locationLine();
        QString readAddress, readLocation, readCaption;
        EXPECT_TRUE(waitUntil(
            [&] {
                readAddress = readText(desktop.grab(address));
                // The reading often takes the last "l" of "b.html" for "!" or "1".
                return readAddress.contains(QStringLiteral("b.htm"));
            },
            10s))
            << "the address box reads \"" << readAddress.toStdString() << "\"";
        EXPECT_TRUE(waitUntil(
            [&] {
                readLocation = readText(desktop.grab(location));
                return readLocation.contains(QStringLiteral("Page B")) &&
                       readLocation.contains(QStringLiteral("b.htm"));
            },
            10s))
            << "the location line reads \"" << readLocation.toStdString() << "\"";
        EXPECT_TRUE(waitUntil(
            [&] {
                // The strip's captions; the first tab's is "Page A".
                readCaption =
                    readText(desktop.grab(desktop
                                              .find(QStringLiteral("tool bar"),
                                                    QStringLiteral("McToolBar1(0)"), tavrin->pid())
                                              .intersected(client())));
                return readCaption.contains(QStringLiteral("Page B"));
            },
            10s))
            << "the tab strip reads \"" << readCaption.toStdString() << "\"";
    }

    // The window still draws what it is asked to show.
    goTo(server.url(QStringLiteral("/green.html")));
    EXPECT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Green - ")); }, 20s))
        << why();
    EXPECT_TRUE(waitUntil([&] { return pageIsGreen(); }, 20s))
        << "the window does not show the page it went to: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("after-link-in-new-window"))
               .toStdString();
}

// Opens a page whose title changes at every load and presses the toolbar's Refresh button: the
// page comes again with its new title, and the history keeps one line for the visit, as the
// person finds in the history file after closing Tavrin.
TEST_F(TavrinFaults, ARefreshIsNotLoggedAsASecondVisit)
{
    server.page(QStringLiteral("/clock.html"),
                QByteArray("<!DOCTYPE html><html><head><title>Clock</title>"
                           "<script>document.title='Clock '+Date.now()</script></head>"
                           "<body><h1>Tick</h1></body></html>"));
    server.page(QStringLiteral("/after.html"), QStringLiteral("After"), QStringLiteral("After"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    goTo(server.url(QStringLiteral("/clock.html")));
    QString first;
    ASSERT_TRUE(
        waitUntil([&] { return (first = title()).startsWith(QStringLiteral("Clock 1")); }, 20s))
        << why();
    ASSERT_TRUE(waitUntil([&] { return historyLines(QStringLiteral("/clock.html")) == 1; }, 20s))
        << "the visit was not logged";
    const int asked = int(server.requests().count(QStringLiteral("/clock.html")));

    desktop.click(control(QStringLiteral("push button"), QStringLiteral("Refresh"),
                          QStringLiteral("Toolbar2")));
    EXPECT_TRUE(waitUntil(
        [&] { return title() != first && title().startsWith(QStringLiteral("Clock 1")); }, 20s))
        << "the page did not come again; " << why();
    EXPECT_GT(server.requests().count(QStringLiteral("/clock.html")), asked);
    // The next page's line is written after whatever the refreshed page wrote.
    goTo(server.url(QStringLiteral("/after.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("After"))) << why();
    EXPECT_TRUE(waitUntil([&] { return historyLines(QStringLiteral("/after.html")) == 1; }, 20s))
        << "the next page was not logged";
    // The History button shows the log: one line of the clock page among the visits.
    desktop.click(control(QStringLiteral("push button"), QStringLiteral("History"),
                          QStringLiteral("Toolbar11")));
    WindowId history = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (WindowId w : tavrin->windows())
                if (w != window)
                    history = w;
            return history != 0;
        },
        20s))
        << "the History button showed no window";
    if (history) {
        // The history list, found by its name in the window.
        desktop.settledGeometry(history);
        const QRect list = desktop.find(QStringLiteral("tree"), QStringLiteral("ListView1"),
                                        tavrin->pid(), desktop.title(history));
        if (haveOcr()) {
            // The window has its place before it has drawn its list: read until the log shows.
            QString read;
            waitUntil(
                [&] {
                    read = readText(desktop.grab(list), 2);
                    return read.contains(QStringLiteral("Clock 1"));
                },
                10s);
            EXPECT_EQ(read.count(QStringLiteral("Clock 1")), 1)
                << "the history window reads \"" << read.toStdString() << "\"";
        }
        screenshot(QStringLiteral("tavrin_wm_history_display"), history);
        desktop.requestClose(history);
        EXPECT_TRUE(waitUntil([&] { return !tavrin->windows().contains(history); }, 10s));
    }
    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    EXPECT_EQ(historyLines(QStringLiteral("/clock.html")), 1)
        << "the refreshed page was logged again";
}

// Makes a profile with "Sound Off" ticked: the Options menu's "Turn Browser Sounds Off/On" is
// checked (sounds off). Opens the set-up window again on the profile, clicks Update User and
// Exit: the profile is applied again and its sounds stay off; so after a new start too.
TEST_F(TavrinFaults, ASilentProfileStaysSilentWhenUpdated)
{
    if (!haveOcr())
        GTEST_SKIP() << "tesseract is needed to find the menu's item";
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    const QString item = QStringLiteral("Sounds");
    ASSERT_EQ(menuItemChecked(optionsMenu(), item), std::optional<bool>(false))
        << "a new user's sounds are not on";
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart([&](QPoint) {
        desktop.click(setupControl(QStringLiteral("page tab"), QStringLiteral("Options")));
        desktop.click(setupControl(QStringLiteral("check box"), QStringLiteral("Sound Off")));
    }));
    EXPECT_EQ(menuItemChecked(optionsMenu(), item), std::optional<bool>(true))
        << "the silent profile started with its sounds on";

    const WindowId setup = openSetup();
    ASSERT_NE(setup, 0u) << "the set-up window did not open";
    desktop.settledGeometry(setup);
    const QString profile = home.dataFolder() + QStringLiteral("/BrowseKim.txt");
    const QDateTime written = QFileInfo(profile).lastModified();
    desktop.click(setupControl(QStringLiteral("push button"), QStringLiteral("Update User")));
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(profile).lastModified() != written; }, 10s))
        << "the profile was not written again";
    desktop.click(setupControl(QStringLiteral("push button"), QStringLiteral("Exit")));
    ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(setup); }, 10s));
    ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow() == window; }, 10s));
    desktop.settledGeometry(window);
    EXPECT_EQ(menuItemChecked(optionsMenu(), item), std::optional<bool>(true))
        << "Update User turned the silent profile's sounds on";

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    EXPECT_EQ(menuItemChecked(optionsMenu(), item), std::optional<bool>(true))
        << "the silent profile started again with its sounds on";
}

// The system asks Tavrin to end (TERM, as at a log-out, then HUP for a second start): it
// closes as its close box does, and its mark of a running instance goes with it.
TEST_F(TavrinFaults, AnEndSignalClosesInOrder)
{
    const QString mark = home.dataFolder() + QStringLiteral("/BrowseInstance.txt");
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "TERM" : "HUP");
        ASSERT_NO_FATAL_FAILURE(startTavrin());
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(mark); }, 10s))
            << "no mark of the running Tavrin";
        ::kill(pid_t(tavrin->pid()), signal);
        ASSERT_TRUE(tavrin->waitForExit(30s)) << "Tavrin did not end";
        EXPECT_EQ(tavrin->exitCode(), 0) << tavrin->output().toStdString();
        EXPECT_FALSE(QFile::exists(mark)) << "the running instance's mark was left behind";
    }
}

// The same person also runs Tavrin on a data folder of its own (another home): that one is no
// instance of this folder. A run here that was killed left its count and the saved colours
// behind; this folder's Tavrin is alone on it, and its close takes both files with it.
TEST_F(TavrinFaults, ATavrinOnAnotherDataFolderLeavesThisFoldersLastCloseItsFiles)
{
    Home otherHome;
    App other(tavrinProgram(), otherHome);
    ASSERT_NE(other.waitForWindow(QRegularExpression(QStringLiteral(" - Tavrin( - .+)?$")), 60s),
              0u)
        << "the other Tavrin showed no main window\n"
        << other.output().toStdString();

    const QString data = home.dataFolder();
    ASSERT_TRUE(QDir().mkpath(data));
    const QString count = data + QStringLiteral("/BrowseInstance.txt");
    const QString colours = data + QStringLiteral("/BrowseColrOriginal.txt");
    {
        QFile f(count);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1\r\n");
    }
    {
        QFile f(colours);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 24; ++i)
            f.write("12632256\r\n");
    }
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    EXPECT_TRUE(other.running());
    EXPECT_FALSE(QFile::exists(count)) << "the instance count stayed after the last close";
    EXPECT_FALSE(QFile::exists(colours)) << "the saved colours stayed after the last close";
}

} // namespace
} // namespace e2e
