// A person meets pages that open windows of their own.
#include "tests/e2e/tavrin_journey.h"

namespace e2e {
namespace {

class TavrinPopups : public TavrinJourney {};

// Clicks a page's button whose handler calls window.open: a new window comes up on the desktop,
// and a click in it reaches its page.
TEST_F(TavrinPopups, WindowOpenGivesARealWindowThatTakesClicks)
{
    server.page(QStringLiteral("/opener.html"),
                QByteArray("<!DOCTYPE html><html><head><title>Opener</title></head><body>"
                           "<button style='font-size:40px'"
                           " onclick=\"window.open('/popup.html','pop','width=500,height=400')\">"
                           "Open</button></body></html>"));
    server.page(QStringLiteral("/popup.html"),
                QByteArray("<!DOCTYPE html><html><head><title>Little window</title></head>"
                           "<body style='margin:0;height:100vh;background:#3070c0'"
                           " onmousedown=\"location='/clicked.html'\">"
                           "</body></html>"));
    server.page(QStringLiteral("/clicked.html"), QStringLiteral("Clicked"), QStringLiteral("Yes"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    goTo(server.url(QStringLiteral("/opener.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Opener"))) << why();
    desktop.click(inPage(40, 25));
    WindowId popup = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (WindowId w : tavrin->windows())
                if (w != window && desktop.title(w).contains(QStringLiteral("Little window")))
                    popup = w;
            return popup != 0;
        },
        20s))
        << "no window came up; Tavrin's windows: " << tavrin->windows().size();
    EXPECT_TRUE(server.heard(QStringLiteral("/popup.html")));
    // The window fits itself to its page after it shows: the person waits until it stands still.
    const QRect inside = desktop.settledGeometry(popup);
    QPoint middle;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QImage shot = desktop.grab(desktop.clientGeometry(popup));
            for (int y = shot.height() / 4; y < shot.height(); y += 8)
                for (int x = shot.width() / 4; x < shot.width(); x += 8)
                    if (shot.pixel(x, y) == qRgb(0x30, 0x70, 0xc0)) {
                        middle = desktop.clientGeometry(popup).topLeft() + QPoint(x, y);
                        return true;
                    }
            return false;
        },
        20s))
        << "the new window does not show its page: " << inside.width() << " x " << inside.height();
    // The page's handler goes to another page when the button is pressed.
    desktop.click(middle);
    EXPECT_TRUE(waitUntil([&] { return server.heard(QStringLiteral("/clicked.html")); }, 20s))
        << "the click did not reach the page";
    EXPECT_TRUE(
        waitUntil([&] { return desktop.title(popup).startsWith(QStringLiteral("Clicked")); }, 20s))
        << "the window's title did not follow its page: " << desktop.title(popup).toStdString();
}

} // namespace
} // namespace e2e
