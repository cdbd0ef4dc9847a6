// What a person keeps outlives Tavrin: made with the pointer and keys, closed from the window
// manager, found whole at the next start.
#include "tests/e2e/support/screen_text.h"
#include "tests/e2e/tavrin_journey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace e2e {
namespace {

class TavrinKept : public TavrinJourney {
protected:
    void SetUp() override
    {
        picture = home.path(QStringLiteral("Pictures/red.jpg"));
        QDir().mkpath(QFileInfo(picture).absolutePath());
        QImage red(320, 240, QImage::Format_RGB32);
        red.fill(qRgb(220, 20, 20));
        ASSERT_TRUE(red.save(picture, "JPG"));
        ASSERT_NO_FATAL_FAILURE(startTavrin());
    }
    // File > Open (Alt+K), the picture's path typed into the file dialog: the picture page
    // shows.
    void openPicture()
    {
        desktop.key(QStringLiteral("alt+k"));
        WindowId dialog = 0;
        ASSERT_TRUE(waitUntil(
            [&] {
                for (WindowId w : tavrin->windows())
                    if (w != window)
                        dialog = w;
                return dialog != 0;
            },
            15s))
            << "no file dialog opened";
        desktop.settledGeometry(dialog, 500ms);
        desktop.type(picture);
        desktop.key(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(dialog); }, 15s))
            << "the file dialog stayed";
        ASSERT_TRUE(waitUntil(
            [&] { return title().contains(QStringLiteral("/Z_JPGQvVIEW_red.htm - ")); }, 20s))
            << why();
    }
    // Home > "Make Current Web Page Your Home Page", by its key.
    void makeHomePage() { menuItem(at(452, 12), QStringLiteral("h")); }
    QString profileText() const
    {
        QFile f(home.dataFolder() + QStringLiteral("/BrowseKim.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The red of the picture in the page: most of a picture of 800 x 600 points.
    int redInPage() const
    {
        const QImage shot = desktop.grab(QRect(inPage(0, 0), QSize(700, 500)));
        int red = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                red += qRed(p) > 170 && qGreen(p) < 80 && qBlue(p) < 80 ? 1 : 0;
            }
        return red;
    }
    // After the restart the first tab opens the kept picture page, which shows the picture.
    void findThePictureAtTheNextStart()
    {
        ASSERT_NO_FATAL_FAILURE(closeTavrin());
        // An untitled page shows its address as its title.
        ASSERT_NO_FATAL_FAILURE(startTavrin(
            {}, QUrl::fromLocalFile(home.dataFolder() + QStringLiteral("/JPGQvVIEW_red.htm"))
                    .toString()));
        int red = 0;
        EXPECT_TRUE(waitUntil([&] { return (red = redInPage()) > 100000; }, 15s))
            << "the kept picture page shows " << red << " red points of its picture: "
            << desktop.keep(desktop.grab(), QStringLiteral("kept-picture")).toStdString();
    }

    QString picture;
};

// A picture opened with File > Open and made the home page shows that picture again when
// Tavrin starts the next time: the page does not depend on the process that wrote it.
TEST_F(TavrinKept, APicturePageMadeTheHomePageShowsItsPictureAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart());
    ASSERT_NO_FATAL_FAILURE(openPicture());
    EXPECT_TRUE(waitUntil([&] { return redInPage() > 100000; }, 15s)) << "no picture shown";
    ASSERT_NO_FATAL_FAILURE(makeHomePage());
    ASSERT_TRUE(waitUntil(
        [&] { return profileText().contains(QStringLiteral("/JPGQvVIEW_red.htm")); }, 10s))
        << "the home page was not kept in the profile";
    ASSERT_NO_FATAL_FAILURE(findThePictureAtTheNextStart());
}

// The same picture made the home page a second time (opened again first) is kept again: the
// profile does not name the page that the clean-up at exit deletes.
TEST_F(TavrinKept, APicturePageMadeTheHomePageTwiceStillOpensAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart());
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        ASSERT_NO_FATAL_FAILURE(openPicture());
        ASSERT_NO_FATAL_FAILURE(makeHomePage());
        ASSERT_TRUE(waitUntil(
            [&] { return profileText().contains(QStringLiteral("/JPGQvVIEW_red.htm")); }, 10s))
            << "the home page was not kept in the profile";
    }
    EXPECT_FALSE(profileText().contains(QStringLiteral("Z_JPGQvVIEW_")));
    ASSERT_NO_FATAL_FAILURE(findThePictureAtTheNextStart());
}

// In total full screen (F12) the person brings the web tabs back at the top with Ctrl+W; leaving
// full screen (F12 again) keeps them where they were put, not where they stood before.
TEST_F(TavrinKept, ATabPlacementChosenInFullScreenStaysAfterLeavingIt)
{
    // Three tabs, so that the strip can be found on the screen.
    desktop.click(newTabButton());
    desktop.click(newTabButton());
    int row = -1;
    ASSERT_TRUE(waitUntil([&] { return (row = tabStripRow()) > client().height() / 2; }, 15s))
        << "the tabs are not at the bottom at the start (row " << row << ")";
    desktop.key(QStringLiteral("F12"));
    ASSERT_TRUE(waitUntil([&] { return tabStripRow() < 0; }, 15s))
        << "full screen did not put the tabs away";
    desktop.key(QStringLiteral("ctrl+w"));
    ASSERT_TRUE(waitUntil(
        [&] {
            row = tabStripRow();
            return row >= 0 && row < client().height() / 2;
        },
        15s))
        << "Ctrl+W in full screen did not show the tabs at the top (row " << row << ")";
    desktop.key(QStringLiteral("F12"));
    desktop.settledGeometry(window);
    EXPECT_FALSE(waitUntil([&] { return tabStripRow() > client().height() / 2; }, 3s))
        << "leaving full screen put the tabs back at the bottom";
    row = tabStripRow();
    EXPECT_TRUE(row >= 0 && row < client().height() / 2)
        << "the tabs are not at the top after leaving full screen (row " << row << "): "
        << desktop.keep(desktop.grab(), QStringLiteral("tabs-after-full-screen")).toStdString();
}

// A maximised window minimised with Pause and brought back from the window manager comes back
// maximised.
TEST_F(TavrinKept, AMaximisedWindowPausedAndRestoredComesBackMaximised)
{
    auto maximised = [&] {
        const QStringList s = desktop.states(window);
        return s.contains(QStringLiteral("MAXIMIZED_VERT")) &&
               s.contains(QStringLiteral("MAXIMIZED_HORZ"));
    };
    if (!maximised())
        desktop.toggleState(window, QStringLiteral("maximized_vert,maximized_horz"));
    ASSERT_TRUE(waitUntil(maximised, 10s)) << "the window was not maximised";
    const QRect full = desktop.settledGeometry(window);
    desktop.key(QStringLiteral("Pause"));
    ASSERT_TRUE(
        waitUntil([&] { return desktop.states(window).contains(QStringLiteral("HIDDEN")); }, 10s))
        << "Pause did not minimise the window";
    // Without a system tray the window stays on the taskbar, and Tavrin says so once.
    WindowId told = 0;
    if (waitUntil(
            [&] {
                for (WindowId w : tavrin->windows())
                    if (w != window)
                        told = w;
                return told != 0;
            },
            5s)) {
        desktop.activate(told);
        desktop.settledGeometry(told, 300ms);
        desktop.key(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(told); }, 10s));
    }
    desktop.activate(window);
    ASSERT_TRUE(
        waitUntil([&] { return !desktop.states(window).contains(QStringLiteral("HIDDEN")); }, 10s))
        << "the window did not come back";
    EXPECT_TRUE(waitUntil(maximised, 5s))
        << "states: " << desktop.states(window).join(' ').toStdString();
    EXPECT_EQ(desktop.settledGeometry(window), full);
}

// A new window (Ctrl+N) opens on the page shown; its location line at the foot names that page,
// and keeps naming it while the window's other tabs get their start page out of sight.
TEST_F(TavrinKept, ANewWindowsLocationLineNamesThePageItShows)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to read the location line";
    server.page(QStringLiteral("/plain.html"), QStringLiteral("Zz Plain"),
                QStringLiteral("<h1>Plain</h1>"));
    goTo(server.url(QStringLiteral("/plain.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Zz Plain"))) << why();
    const WindowId first = window;
    desktop.key(QStringLiteral("ctrl+n"));
    WindowId second = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (WindowId w : tavrin->windows())
                if (w != first && desktop.title(w).startsWith(QStringLiteral("Zz Plain - ")))
                    second = w;
            return second != 0;
        },
        30s))
        << "no new window on the page";
    const QRect area = desktop.settledGeometry(second);
    auto line = [&] {
        return readText(
            desktop.grab(QRect(area.bottomLeft() + QPoint(0, -26), QSize(area.width() / 2, 24))));
    };
    QString read;
    EXPECT_FALSE(waitUntil(
        [&] {
            read = line();
            return read.contains(QStringLiteral("Start Web Page"));
        },
        8s))
        << "the location line reads \"" << read.toStdString() << "\"";
    read = line();
    EXPECT_TRUE(read.contains(QStringLiteral("Zz Plain"))) << read.toStdString();
    desktop.requestClose(second);
    EXPECT_TRUE(waitUntil([&] { return !tavrin->windows().contains(second); }, 20s));
}

} // namespace
} // namespace e2e
