// A person changes the size of Tavrin's window with the window manager and with full screen:
// the tab strip and the location line below it stay in sight at the bottom of the window.
#include "tests/e2e/tavrin_journey.h"

namespace e2e {
namespace {

class TavrinWindow : public TavrinJourney {
protected:
    void SetUp() override
    {
        server.page(QStringLiteral("/a.html"), QStringLiteral("Page A"), QStringLiteral("A"));
        ASSERT_NO_FATAL_FAILURE(startTavrin());
        goTo(server.url(QStringLiteral("/a.html")));
        ASSERT_TRUE(waitForPageTitle(QStringLiteral("Page A"))) << why();
    }
    // The strip lies in the last lines of the client area, with the location line below it.
    void expectStripAndLocationInside(const char* when, bool withLocationLine = true)
    {
        int row = -1;
        const int height = client().height();
        EXPECT_TRUE(waitUntil(
            [&] {
                row = tabStripRow();
                return row >= 0 && height - row <= 80;
            },
            10s))
            << when << ": the tab strip is not at the bottom of the window (its row " << row
            << " of " << height << ")";
        if (withLocationLine && row >= 0) {
            // The words of the location line, as far as the window shows them below the strip.
            EXPECT_TRUE(waitUntil(
                [&] {
                    QRect line = locationLine().translated(-client().topLeft());
                    line.setTop(std::max(line.top(), row + 1));
                    return !line.isEmpty() && textIn(line);
                },
                10s))
                << when << ": no location line under the tab strip; the window then: "
                << desktop.keep(desktop.grab(client()), QString::fromLatin1(when)).toStdString();
        }
    }
    // Waits until the client area has settled on a size other than `before`.
    QRect waitForNewSize(const QRect& before)
    {
        waitUntil([&] { return client() != before; }, 10s);
        return desktop.settledGeometry(window);
    }
};

// Tavrin starts maximised under the window manager. The person double-clicks the title bar to
// restore the window, again to maximise it, then presses the Full Screen button and F11.
TEST_F(TavrinWindow, MaximiseRestoreAndFullScreenKeepTheStripInside)
{
    EXPECT_TRUE(desktop.states(window).contains(QStringLiteral("MAXIMIZED_VERT")));
    expectStripAndLocationInside("started");
    const QRect maximised = client();
    // The menu bar's first titles and the navigation bar (at the right-hand end of the bands a
    // busy animation moves).
    const auto bars = [&] {
        return desktop
            .find(QStringLiteral("push button"), QStringLiteral("Browser"), tavrin->pid(),
                  QStringLiteral("Picture5"))
            .united(desktop.find(QStringLiteral("tool bar"), QStringLiteral("Toolbar2"),
                                 tavrin->pid()));
    };
    const QImage toolbars = desktop.grab(bars());

    const QRect frame = desktop.frameGeometry(window);
    const QPoint titleBar(frame.center().x(), frame.top() + (maximised.top() - frame.top()) / 2);
    desktop.doubleClick(titleBar);
    waitForNewSize(maximised);
    EXPECT_FALSE(desktop.states(window).contains(QStringLiteral("MAXIMIZED_VERT")))
        << "the window was not restored";
    // The restored window lies partly off the screen (checked on its own below); the person
    // has the window manager move it back and make it smaller.
    desktop.settledGeometry(window);
    desktop.moveResize(window, QRect(20, 20, 1000, 760));
    ASSERT_TRUE(waitUntil([&] { return client().size() == QSize(1000, 760); }, 10s))
        << "the window did not get smaller";
    const QRect smaller = client();
    expectStripAndLocationInside("restored and made smaller");

    // A double click on the title bar maximises it again.
    const QRect restoredFrame = desktop.frameGeometry(window);
    desktop.doubleClick(QPoint(restoredFrame.center().x(),
                               restoredFrame.top() + (smaller.top() - restoredFrame.top()) / 2));
    EXPECT_TRUE(waitUntil([&] { return desktop.settledGeometry(window) == maximised; }, 20s))
        << "the window was not maximised again";
    expectStripAndLocationInside("maximised again");

    // Full screen: the page and the strip fill the screen, the bars are gone.
    desktop.click(control(QStringLiteral("push button"), QStringLiteral("FullScrn"),
                          QStringLiteral("Toolbar11")));
    const QRect full = waitForNewSize(maximised);
    EXPECT_EQ(full, QRect(QPoint(0, 0), desktop.screenSize())) << "not full screen";
    expectStripAndLocationInside("full screen", false);
    // With the pointer away from the top edge the bar stays out of sight: the page (white)
    // reaches the screen's top, with no band of the window's grey above it.
    desktop.moveTo(QPoint(full.center().x(), full.height() / 2));
    int white = 0;
    const QRect topRow(full.width() / 4, 12, full.width() / 2, 1);
    EXPECT_TRUE(waitUntil(
        [&] {
            const QImage row = desktop.grab(topRow);
            white = 0;
            for (int x = 0; x < row.width(); ++x)
                white += row.pixel(x, 0) == qRgb(255, 255, 255) ? 1 : 0;
            return white == row.width();
        },
        10s))
        << "full screen: the page does not reach the screen's top (" << white << " of "
        << topRow.width() << " pixels of its row 12 are the page's white); the screen: "
        << desktop.keep(desktop.grab(), QStringLiteral("full-screen-top")).toStdString();
    screenshot(QStringLiteral("tavrin_wm_layout_full_screen"));
    // F11 brings the window and its bars back as they were.
    desktop.key(QStringLiteral("F11"));
    // The window may pass through its normal size on the way back: it ends up maximised.
    EXPECT_TRUE(waitUntil([&] { return desktop.settledGeometry(window) == maximised; }, 20s))
        << "full screen did not end in the maximised window";
    expectStripAndLocationInside("after full screen");
    desktop.moveTo(client().center()); // over the page, away from the bars
    EXPECT_TRUE(waitUntil([&] { return desktop.grab(bars()) == toolbars; }, 10s))
        << "the bars did not come back as they were: "
        << desktop.keep(toolbars, QStringLiteral("toolbars-before")).toStdString();
}

// Double-clicking the title bar of the maximised window restores it to a size and place that
// fit on the screen: the whole window, its strip and its location line are in sight.
TEST_F(TavrinWindow, ARestoredWindowFitsOnTheScreen)
{
    const QRect maximised = client();
    const QRect frame = desktop.frameGeometry(window);
    desktop.doubleClick(
        QPoint(frame.center().x(), frame.top() + (maximised.top() - frame.top()) / 2));
    ASSERT_TRUE(waitUntil(
        [&] { return !desktop.states(window).contains(QStringLiteral("MAXIMIZED_VERT")); }, 10s))
        << "the window was not restored";
    desktop.settledGeometry(window);
    const QRect screen(QPoint(0, 0), desktop.screenSize());
    EXPECT_TRUE(screen.contains(desktop.frameGeometry(window)))
        << "the restored window reaches off the screen: frame at x "
        << desktop.frameGeometry(window).x() << ", y " << desktop.frameGeometry(window).y() << ", "
        << desktop.frameGeometry(window).width() << " x " << desktop.frameGeometry(window).height();
}

// Clicks the toolbar's SplScrn button: a second browser window comes, and the two windows share
// the screen one above the other, neither covering the other. The layout places the windows a
// few pixels past the screen's left edge, where a thicker border than this window manager's
// would lie: the client areas are on the screen but for those few pixels.
TEST_F(TavrinWindow, SplitScreenSharesTheScreenBetweenTwoWindows)
{
    desktop.click(control(QStringLiteral("push button"), QStringLiteral("SplScrn"),
                          QStringLiteral("Toolbar11")));
    WindowId second = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (WindowId w : tavrin->windows())
                if (w != window)
                    second = w;
            return second != 0;
        },
        20s))
        << "no second window came";
    desktop.settledGeometry(second);
    desktop.settledGeometry(window);
    const QRect screen(QPoint(0, 0), desktop.screenSize());
    const QRect top = desktop.clientGeometry(window), bottom = desktop.clientGeometry(second);
    // The whole screen: the two windows.
    if (const QString folder = qEnvironmentVariable("E2E_SCREENSHOTS"); !folder.isEmpty())
        desktop.grab().save(folder + QStringLiteral("/tavrin_wm_layout_split_screen.png"));
    const auto text = [](const QRect& r) { return rectText(r).toStdString(); };
    const QRect border = screen.adjusted(-5, -5, 5, 5);
    EXPECT_TRUE(border.contains(top)) << "the first window reaches off the screen: " << text(top);
    EXPECT_TRUE(border.contains(bottom))
        << "the second window reaches off the screen: " << text(bottom);
    EXPECT_FALSE(top.intersects(bottom))
        << "the windows cover each other: " << text(top) << " and " << text(bottom);
    EXPECT_LT(top.top(), bottom.top()) << "the second window is not below the first";
    // Each has its title bar: the frame reaches at most a few pixels past the screen's edge.
    EXPECT_GE(desktop.frameGeometry(window).top(), -8);
    EXPECT_GE(top.height() + bottom.height(), screen.height() * 8 / 10)
        << "the windows leave the screen's height unused: " << text(top) << " and " << text(bottom);
}

} // namespace
} // namespace e2e
