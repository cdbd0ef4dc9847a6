// The screenshot pass of Quorrel: one Quorrel on a desktop with a window manager, each of its
// windows opened through its menus, pictured whole into a folder (E2E_SCREENSHOTS, else
// "screenshots" beside the test) and closed again; each window must lie on the screen.
#include <QDir>

#include "tests/e2e/quorrel_journey.h"

namespace e2e {
namespace {

class QuorrelScreens : public QuorrelJourney {
protected:
    void keep(const QString& name, const QRect& area) const
    {
        const QString named = qEnvironmentVariable("E2E_SCREENSHOTS");
        const QString folder =
            named.isEmpty() ? QDir::current().filePath(QStringLiteral("screenshots")) : named;
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(desktop.grab(area).save(path)) << path.toStdString();
    }
    // Pictures a window of Quorrel's whole and checks that it lies on the screen.
    QRect picture(WindowId w, const QString& name) const
    {
        EXPECT_NE(w, 0u) << name.toStdString() << " did not open";
        if (!w)
            return {};
        const QRect frame = desktop.settledGeometry(w);
        EXPECT_TRUE(QRect(QPoint(0, 0), desktop.screenSize()).contains(frame))
            << name.toStdString() << " lies partly off the screen";
        keep(name, frame);
        return frame;
    }
    // Closes a window as a person does, from the window manager.
    void closeWindow(WindowId w, const QString& name)
    {
        if (!w)
            return;
        desktop.requestClose(w);
        EXPECT_TRUE(waitUntil([&] { return !windowsOf(first).contains(w); }, 10s))
            << name.toStdString() << " did not close";
    }
};

// The main window; Options > Monitor Console and, from the console, Setup > Set Monitor Key;
// Setup > PlayList Setup.
TEST_F(QuorrelScreens, EachWindowOpensWholeAndIsPictured)
{
    writeOptions(first, false, false, false);
    const QString share = first.home.path(QStringLiteral("share"));
    QDir().mkpath(share);
    writeStatusFolder(first, share + QLatin1Char('/'));
    ASSERT_NO_FATAL_FAILURE(start(first));
    ASSERT_NE(first.window, 0u);
    picture(first.window, QStringLiteral("quorrel_screens_main"));

    menu(first.window, QStringLiteral("alt+o h"));
    const WindowId console = waitForWindow(first, QStringLiteral("^Quorrel Monitor$"));
    picture(console, QStringLiteral("quorrel_screens_console"));
    if (console) {
        menu(console, QStringLiteral("alt+s k"));
        const WindowId key = waitForWindow(first, QStringLiteral("^Quorrel Monitor Key$"));
        picture(key, QStringLiteral("quorrel_screens_monitor_key"));
        closeWindow(key, QStringLiteral("the key window"));
        closeWindow(console, QStringLiteral("the console"));
    }

    menu(first.window, QStringLiteral("alt+t s"));
    const WindowId editor = waitForWindow(first, QStringLiteral("^Quorrel PlayList Setup"));
    picture(editor, QStringLiteral("quorrel_screens_playlist_editor"));
    closeWindow(editor, QStringLiteral("the play-list editor"));
    stop(first);
}

} // namespace
} // namespace e2e
