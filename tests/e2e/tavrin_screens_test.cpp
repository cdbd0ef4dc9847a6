// The screenshot pass: one Tavrin on a desktop with a window manager, each of its windows opened
// by a person's way to it, pictured whole into a folder (E2E_SCREENSHOTS, else "screenshots"
// beside the test) and closed again; each window must lie on the screen, and the zoom box and the
// location line at the foot of the main window must show whole, the zoom box dropping its list.
#include <QDir>
#include <QFile>

#include "tests/e2e/tavrin_journey.h"

namespace e2e {
namespace {

// Where the pictures go.
QString screensFolder()
{
    const QString named = qEnvironmentVariable("E2E_SCREENSHOTS");
    return named.isEmpty() ? QDir::current().filePath(QStringLiteral("screenshots")) : named;
}

void keepPicture(const QImage& picture, const QString& name)
{
    QDir().mkpath(screensFolder());
    const QString path = QDir(screensFolder()).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

class TavrinScreens : public TavrinJourney {
protected:
    // Pictures a window with its frame, or a part of the screen.
    void keep(const QString& name, const QRect& area) { keepPicture(desktop.grab(area), name); }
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

// The main window with its Links bar and its zoom box, the box's own list, the profile set-up
// window, the History Display and the keyboard list, one after the other in one Tavrin.
TEST_F(TavrinScreens, EachWindowOpensWholeAndIsPictured)
{
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    const QRect frame = desktop.settledGeometry(window);
    keep(QStringLiteral("tavrin_screens_main"), frame);

    // The Links bar, on in the View menu, shows its first link whole in the bars (the classic
    // look hid it).
    const QRect link = desktop.find(QStringLiteral("push button"),
                                    QStringLiteral("No Links Defined"), tavrin->pid());
    EXPECT_FALSE(link.isNull()) << "the Links bar does not show";
    EXPECT_TRUE(link.isNull() || client().contains(link))
        << "the first link is cut by the window's edge";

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

    // The location line at the window's foot lies whole inside the window (its foot ran two
    // pixels past it).
    {
        const QRect line = wholeLocationLine();
        EXPECT_FALSE(line.isNull()) << "the location line does not show";
        EXPECT_TRUE(line.isNull() || client().contains(line))
            << "the location line at " << line.y() << "+" << line.height()
            << " is cut by the window's foot at " << client().bottom();
    }

    // Profiles > Create or Update User Profiles; from it the file dialog of its Wallpaper box,
    // whose list shows its Size, Type and Date Modified columns whole.
    const WindowId setup = openSetup();
    ASSERT_NE(setup, 0u) << "the set-up window did not open";
    const QString setupTitle = desktop.title(setup);
    keep(QStringLiteral("tavrin_screens_profile_setup"), desktop.settledGeometry(setup));
    desktop.click(control(QStringLiteral("push button"), QStringLiteral("<----"), setupTitle));
    WindowId files = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (WindowId w : tavrin->windows())
                if (w != window && w != setup)
                    files = w;
            return files != 0;
        },
        10s))
        << "the Wallpaper box's button opened no file dialog";
    if (files) {
        const QRect shown = desktop.settledGeometry(files);
        EXPECT_TRUE(QRect(QPoint(0, 0), desktop.screenSize()).contains(shown));
        keep(QStringLiteral("tavrin_screens_file_dialog"), shown);
        desktop.key(QStringLiteral("Escape"));
        EXPECT_TRUE(waitUntil([&] { return !tavrin->windows().contains(files); }, 10s));
    }
    pictureAndClose(setup, QStringLiteral("tavrin_screens_profile_setup"));
    // The History button.
    desktop.click(at(778, 49));
    pictureAndClose(otherWindow(), QStringLiteral("tavrin_screens_history_display"));
    // Ctrl+K, the keyboard list.
    desktop.key(QStringLiteral("ctrl+k"));
    pictureAndClose(otherWindow(), QStringLiteral("tavrin_screens_keyboard_list"));
    ASSERT_NO_FATAL_FAILURE(closeTavrin());
}

// Lindhop in the XP look that Tavrin's start-up profile chose (Blue): its window, and the Yes/No
// question of Delete All History Items, whose buttons show their captions (they showed only
// their icons). The person answers No.
TEST(LindhopScreens, TheWindowAndItsYesNoQuestionInTheXpLook)
{
    Desktop& desktop = Desktop::instance();
    Home home;
    const QString tavrin = home.dataFolder();
    QDir().mkpath(tavrin);
    const auto write = [&tavrin](const char* name, const char* line) {
        QFile f(tavrin + QLatin1Char('/') + QLatin1String(name));
        return f.open(QIODevice::WriteOnly) && f.write(line) > 0 && f.write("\r\n") == 2;
    };
    ASSERT_TRUE(write("BrowseProfiles.txt", "Anna^x"));
    ASSERT_TRUE(write("QvWinXPAnna.txt", "0"));
    App lindhop(lindhopProgram(), home);
    const WindowId window = lindhop.waitForWindow(
        QRegularExpression(QStringLiteral("^Internet History,Temp Files, Cookies Viewer$")), 30s);
    ASSERT_NE(window, 0u) << lindhop.output().toStdString();
    const QRect frame = desktop.settledGeometry(window);
    keepPicture(desktop.grab(frame), QStringLiteral("lindhop_screens_main_xp_blue"));

    desktop.click(desktop
                      .find(QStringLiteral("push button"),
                            QStringLiteral("Delete All History Items"), lindhop.pid())
                      .center());
    WindowId box = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (WindowId w : lindhop.windows())
                if (w != window)
                    box = w;
            return box != 0;
        },
        10s))
        << "no question was asked";
    const QImage question = desktop.grab(desktop.settledGeometry(box, 300ms));
    keepPicture(question, QStringLiteral("lindhop_screens_yes_no_xp_blue"));
    // Each button's caption is seen on it beside its icon: dark text in the middle band of the
    // button, right of its middle. With only the icon, its caption pushed below the button's
    // foot, that band holds no text.
    for (const QString& name : {QStringLiteral("Yes"), QStringLiteral("No")}) {
        const QRect button =
            desktop.find(QStringLiteral("push button"), name, lindhop.pid(), QString(), 5s);
        if (button.isNull())
            continue; // the look-up failed the test with what Lindhop shows
        const QImage shot = desktop.grab(button);
        int dark = 0;
        for (int y = shot.height() * 3 / 10; y < shot.height() * 7 / 10; ++y)
            for (int x = shot.width() * 45 / 100; x < shot.width() - 4; ++x) {
                const QRgb p = shot.pixel(x, y);
                dark += qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100 ? 1 : 0;
            }
        EXPECT_GE(dark, 10) << "the " << name.toStdString()
                            << " button shows no caption beside its icon";
    }
    desktop.key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([&] { return !lindhop.windows().contains(box); }, 10s));
    desktop.requestClose(window);
    EXPECT_TRUE(waitUntil([&] { return !lindhop.running(); }, 20s));
}

} // namespace
} // namespace e2e
