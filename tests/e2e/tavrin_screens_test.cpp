// The screenshot pass: one Tavrin on a desktop with a window manager, each of its windows opened
// by a person's way to it, pictured whole into a folder (E2E_SCREENSHOTS, else "screenshots"
// beside the test) and closed again; each window must lie on the screen, and the zoom box at the
// foot of the main window must show whole and drop its list.
#include <QDir>

#include "tests/e2e/tavrin_journey.h"

namespace e2e {
namespace {

class TavrinScreens : public TavrinJourney {
protected:
    // Where the pictures go.
    QString folder() const
    {
        const QString named = qEnvironmentVariable("E2E_SCREENSHOTS");
        return named.isEmpty() ? QDir::current().filePath(QStringLiteral("screenshots")) : named;
    }
    // Pictures a window with its frame, or a part of the screen.
    void keep(const QString& name, const QRect& area)
    {
        QDir().mkpath(folder());
        const QString path = QDir(folder()).filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(desktop.grab(area).save(path)) << path.toStdString();
    }
    // A further window of Tavrin's, once it shows.
    WindowId otherWindow(std::chrono::milliseconds timeout = 20s)
    {
        WindowId found = 0;
        waitUntil(
            [&] {
                for (WindowId w : tavrin->windows())
                    if (w != window)
                        found = w;
                return found != 0;
            },
            timeout);
        return found;
    }
    // Pictures the window, checks it lies on the screen, and closes it as a person does.
    void pictureAndClose(WindowId w, const QString& name)
    {
        ASSERT_NE(w, 0u) << name.toStdString() << " did not open";
        const QRect frame = desktop.settledGeometry(w);
        EXPECT_TRUE(QRect(QPoint(0, 0), desktop.screenSize()).contains(frame))
            << name.toStdString() << " lies partly off the screen";
        keep(name, frame);
        desktop.requestClose(w);
        EXPECT_TRUE(waitUntil([&] { return !tavrin->windows().contains(w); }, 10s))
            << name.toStdString() << " did not close";
        desktop.activate(window);
        waitUntil([&] { return desktop.activeWindow() == window; }, 10s);
    }
};

// The main window with its zoom box, the box's own list, the profile set-up window, the
// History Display and the keyboard list, one after the other in one Tavrin.
TEST_F(TavrinScreens, EachWindowOpensWholeAndIsPictured)
{
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    const QRect frame = desktop.settledGeometry(window);
    keep(QStringLiteral("tavrin_screens_main"), frame);

    // The zoom box (named by its text) stands whole inside the window's foot, and its own
    // arrow drops its list.
    const QRect zoom =
        desktop.find(QStringLiteral("combo box"), QStringLiteral("1 0 0 %"), tavrin->pid());
    ASSERT_FALSE(zoom.isNull());
    {
        EXPECT_TRUE(client().contains(zoom))
            << "the zoom box at " << zoom.y() << "+" << zoom.height()
            << " is cut by the window's foot at " << client().bottom();
        desktop.click(QPoint(zoom.right() - 4, zoom.center().y()));
        EXPECT_TRUE(waitUntil([&] { return !desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s))
            << "the zoom box's arrow opened nothing";
        if (!desktop.popupWindows(tavrin->pid()).isEmpty()) {
            const QRect list =
                desktop.settledGeometry(desktop.popupWindows(tavrin->pid()).first(), 300ms);
            keep(QStringLiteral("tavrin_screens_zoom_list"), list.united(zoom));
            desktop.key(QStringLiteral("Escape"));
            waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s);
        }
    }

    // Profiles > Create or Update User Profiles.
    pictureAndClose(openSetup(), QStringLiteral("tavrin_screens_profile_setup"));
    // The History button.
    desktop.click(at(778, 49));
    pictureAndClose(otherWindow(), QStringLiteral("tavrin_screens_history_display"));
    // Ctrl+K, the keyboard list.
    desktop.key(QStringLiteral("ctrl+k"));
    pictureAndClose(otherWindow(), QStringLiteral("tavrin_screens_keyboard_list"));
    ASSERT_NO_FATAL_FAILURE(closeTavrin());
}

} // namespace
} // namespace e2e
