// A person leaves Quorrel cycling a list of two pages, a picture and a short video: each shows in
// turn, the video plays, and the screen never shows an empty browser between two entries.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/e2e/quorrel_journey.h"

namespace e2e {
namespace {

constexpr QRgb kRed = 0xffd02020, kBlue = 0xff2030d0, kGreen = 0xff20b040, kBlack = 0xff000000;

QByteArray colouredPage(const char* title, const char* colour)
{
    return QByteArray("<html><head><title>") + title +
           "</title></head><body><div style=\"background:" + colour +
           ";width:500px;height:360px\">" + title + "</div></body></html>";
}

class QuorrelCycling : public QuorrelJourney {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0")).isEmpty())
            GTEST_SKIP() << "gst-launch-1.0 is needed to make the video";
        const QString dir = first.home.path(QStringLiteral("media"));
        QDir().mkpath(dir);
        for (const auto& [name, title, colour] : {std::tuple{"a.html", "Page A", "#d02020"},
                                                  std::tuple{"b.html", "Page B", "#2030d0"}}) {
            QFile f(dir + QLatin1Char('/') + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(colouredPage(title, colour));
        }
        // A green picture with a white band across it.
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor::fromRgb(kGreen));
        QPainter(&picture).fillRect(0, 130, 400, 40, Qt::white);
        ASSERT_TRUE(picture.save(dir + QStringLiteral("/green.jpg"), "JPEG", 95));
        // Ten seconds of a white ball bouncing on black.
        QProcess gst;
        gst.start(QStringLiteral("gst-launch-1.0"),
                  {QStringLiteral("-q"), QStringLiteral("videotestsrc"),
                   QStringLiteral("num-buffers=300"), QStringLiteral("pattern=ball"),
                   QStringLiteral("!"),
                   QStringLiteral("video/x-raw,width=320,height=240,framerate=30/1"),
                   QStringLiteral("!"), QStringLiteral("vp8enc"), QStringLiteral("!"),
                   QStringLiteral("webmmux"), QStringLiteral("!"), QStringLiteral("filesink"),
                   QStringLiteral("location=") + dir + QStringLiteral("/clip.webm")});
        ASSERT_TRUE(gst.waitForFinished(60000) && gst.exitCode() == 0)
            << gst.readAllStandardError().toStdString();
        writeOptions(first, false, true, false);
        writeList(first, {QStringLiteral("Delay1^100^3s^^^None"),
                          QStringLiteral("file://") + dir + QStringLiteral("/a.html^3s^0^^0^"),
                          QStringLiteral("file://") + dir + QStringLiteral("/b.html^3s^0^^0^"),
                          dir + QStringLiteral("/green.jpg^3s^0^^0^2"),
                          dir + QStringLiteral("/clip.webm^6s^0^^0^2")});
    }
};

// What the browser shows in one grab.
char entryShown(const QImage& browser)
{
    if (Look::share(browser, kRed) > 0.2)
        return 'A';
    if (Look::share(browser, kBlue) > 0.2)
        return 'B';
    if (Look::share(browser, kGreen) > 0.2)
        return 'P';
    if (Look::share(browser, kBlack, 16) > 0.3)
        return 'V';
    return '?';
}

// About ten grabs a second of the browser from the first page through the video and back to the
// first page: the entries come in their order, the video's picture moves, and no grab is of an
// empty browser.
TEST_F(QuorrelCycling, PagesPictureAndVideoShowInTurnWithoutABlankFrame)
{
    ASSERT_NO_FATAL_FAILURE(start(first));
    ASSERT_TRUE(waitForTitle(first, QStringLiteral("*** AUTO BROWSE ON ***"))) << why(first);
    desktop.moveTo(QPoint(2, 2)); // a park away from everything: no pointer over the pages
    // The list starts with page A.
    ASSERT_TRUE(waitUntil([&] { return entryShown(desktop.grab(browserArea(first))) == 'A'; }, 30s))
        << "page A never showed: "
        << desktop.keep(desktop.grab(), QStringLiteral("quorrel-no-page-a")).toStdString();

    QString order = QStringLiteral("A");
    QImage firstVideoFrame;
    bool videoMoved = false;
    int grabs = 0;
    QImage blank;
    const bool done = waitUntil(
        [&] {
            const QImage shot = desktop.grab(browserArea(first));
            ++grabs;
            if (Look::blank(shot) && blank.isNull())
                blank = shot;
            const char shown = entryShown(shot);
            if (shown != '?' && order.back() != QLatin1Char(shown)) {
                order += QLatin1Char(shown);
                if (shown == 'P')
                    keepScreenshot(desktop.grab(), QStringLiteral("cycling_picture"));
            }
            if (shown == 'V') {
                if (firstVideoFrame.isNull())
                    firstVideoFrame = shot;
                else if (!videoMoved && Look::difference(firstVideoFrame, shot) > 0.002) {
                    videoMoved = true;
                    keepScreenshot(desktop.grab(), QStringLiteral("cycling_video"));
                }
            }
            return order.size() >= 5;
        },
        60s);
    EXPECT_TRUE(done) << "the entries did not come round: seen " << order.toStdString();
    EXPECT_EQ(order, QStringLiteral("ABPVA")) << "the entries came in another order";
    EXPECT_TRUE(videoMoved) << "the video's picture did not move";
    EXPECT_TRUE(blank.isNull())
        << "an empty browser showed between entries (" << grabs
        << " grabs): " << desktop.keep(blank, QStringLiteral("quorrel-blank")).toStdString();
    EXPECT_GT(grabs, 100) << "too few grabs to see a short blank";
}

// The window manager's frame may come after Quorrel has laid its window out: on every start the
// status row stands inside the window, at the foot of its client area, and no black band shows
// in its place. The frame's timing differs from start to start, so Quorrel is started several
// times.
TEST_F(QuorrelJourney, TheStatusRowIsAtTheFootOfTheWindowOnEveryStart)
{
    writeOptions(first, false, false, false);
    writeList(first, {QStringLiteral("Delay1^100^3s^^^None")});
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE(start);
        ASSERT_NO_FATAL_FAILURE(this->start(first));
        // The form looks at its frame again for a while after the window settled: the status
        // row must stand at the foot, with no black band, all that while.
        desktop.settledGeometry(first.window);
        // The row is found by its name, across the client area's whole width at its foot,
        // and reads out the status text.
        const QRect client = desktop.clientGeometry(first.window);
        const QRect row = statusArea(first);
        EXPECT_EQ(row.bottom(), client.bottom());
        EXPECT_EQ(row.left(), client.left());
        EXPECT_EQ(row.width(), client.width());
        EXPECT_GE(row.height(), 16);
        EXPECT_TRUE(waitUntil([&] { return !statusText(first).isEmpty(); }, 10s))
            << "the status row reads out no text";
        auto footIsRight = [&] {
            const QRect client = desktop.clientGeometry(first.window);
            return Look::share(desktop.grab(statusArea(first)), kBlack, 16) < 0.3 &&
                   Look::share(
                       desktop.grab(QRect(client.left(), client.bottom() - 3, client.width(), 4)),
                       kBlack, 16) < 0.3;
        };
        EXPECT_TRUE(holdsFor(footIsRight, 2s, 10s))
            << "a black band in place of the status row or at the client area's foot: "
            << desktop.keep(desktop.grab(), QStringLiteral("quorrel-status-row")).toStdString();
        stop(first);
        first.window = 0;
    }
}

// A list in Quorrel's own folder whose header holds only the delay, the speed and the entries'
// time ("Delay2^100^5s"), as older lists do, is read in Quorrel's layout: each entry without a
// time of its own shows for five seconds, and the next follows.
TEST_F(QuorrelJourney, AShortHeaderInItsOwnFolderGivesEachEntryItsTime)
{
    const QString dir = first.home.path(QStringLiteral("media"));
    QDir().mkpath(dir);
    for (const auto& [name, title, colour] :
         {std::tuple{"a.html", "Page A", "#d02020"}, std::tuple{"b.html", "Page B", "#2030d0"}}) {
        QFile f(dir + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(colouredPage(title, colour));
    }
    writeOptions(first, false, true, false);
    writeList(first, {QStringLiteral("Delay2^100^5s"),
                      QStringLiteral("file://") + dir + QStringLiteral("/a.html^^0^^0^"),
                      QStringLiteral("file://") + dir + QStringLiteral("/b.html^^0^^0^")});
    ASSERT_NO_FATAL_FAILURE(start(first));
    desktop.moveTo(QPoint(2, 2)); // a park away from everything: no pointer over the pages
    ASSERT_TRUE(waitUntil([&] { return entryShown(desktop.grab(browserArea(first))) == 'A'; }, 30s))
        << "page A never showed: "
        << desktop.keep(desktop.grab(), QStringLiteral("quorrel-short-header")).toStdString();
    EXPECT_TRUE(waitForTitle(first, QStringLiteral("(Interval = 5 Seconds)"), 5s)) << why(first);
    // Five seconds and the time the engine takes to load the next page.
    ASSERT_TRUE(waitUntil([&] { return entryShown(desktop.grab(browserArea(first))) == 'B'; }, 12s))
        << "the second entry did not follow within twelve seconds: " << why(first);
    // The second entry stays its five seconds, and the first comes round again.
    QElapsedTimer shown;
    shown.start();
    ASSERT_TRUE(waitUntil([&] { return entryShown(desktop.grab(browserArea(first))) == 'A'; }, 12s))
        << "the first entry did not come round again: " << why(first);
    EXPECT_GE(shown.elapsed(), 3500) << "the second entry did not stay its five seconds";
}

// The memory a process holds now (resident), in bytes; 0 when it is gone.
qint64 residentBytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

class QuorrelNextList : public QuorrelJourney {
protected:
    // A list of one page whose next list (the header's chain field) names `chain`: the page
    // shows, Quorrel turns to the chain (its title names it) and refuses it, its memory stays
    // near what it was, and a close from the window manager ends it.
    void goesOnPast(const QString& chain)
    {
        const QString dir = first.home.path(QStringLiteral("media"));
        QDir().mkpath(dir);
        QFile page(dir + QStringLiteral("/a.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(colouredPage("Page A", "#d02020"));
        page.close();
        writeOptions(first, false, true, false);
        writeList(first, {QStringLiteral("Delay1^100^2s^^") + chain + QStringLiteral("^None"),
                          QStringLiteral("file://") + dir + QStringLiteral("/a.html^^0^^0^")});
        ASSERT_NO_FATAL_FAILURE(start(first));
        desktop.moveTo(QPoint(2, 2)); // a park away from everything: no pointer over the pages
        ASSERT_TRUE(
            waitUntil([&] { return entryShown(desktop.grab(browserArea(first))) == 'A'; }, 30s))
            << "the page never showed: " << why(first);
        const qint64 pid = programPid(first);
        ASSERT_GT(pid, 0);
        // A read of /dev/zero grows by gigabytes a second: the program is ended at once when it
        // passes the bound, to spare the machine.
        const qint64 before = residentBytes(pid);
        const qint64 bound = before + (qint64(512) << 20);
        qint64 most = before;
        const auto bounded = [&] {
            most = std::max(most, residentBytes(pid));
            return most <= bound;
        };
        const bool turned = waitUntil(
            [&] {
                return !bounded() ||
                       desktop.title(first.window).contains(QStringLiteral("List = ") + chain);
            },
            20s);
        // A few seconds more on the refused list, while it is tried again; then a close, which
        // ends the program while its memory is still watched.
        holdsFor(bounded, 6s, 1s);
        bool ended = false;
        if (most <= bound) {
            desktop.requestClose(first.window);
            QElapsedTimer closing;
            closing.start();
            while (!ended && bounded() && closing.elapsed() < 20000)
                ended = first.app->waitForExit(200ms);
        }
        if (most > bound) {
            endProcess(pid);
            FAIL() << "memory grew from " << before << " to " << most << " bytes";
        }
        EXPECT_TRUE(turned) << "Quorrel never turned to the next list: " << why(first);
        EXPECT_TRUE(ended) << "Quorrel did not end when its main window was closed: " << why(first);
    }
};

// A next list that is a FIFO nobody writes to: Quorrel does not wait for a writer.
TEST_F(QuorrelNextList, APipeAsTheNextListDoesNotHoldQuorrel)
{
    const QString fifo = first.home.path(QStringLiteral("pipe-list.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    goesOnPast(fifo);
    // A read still stuck in its open is let go, so that the program can end.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
}

// A next list that is a device without end: Quorrel does not read it into memory.
TEST_F(QuorrelNextList, ADeviceAsTheNextListDoesNotFillTheMemory)
{
    goesOnPast(QStringLiteral("/dev/zero"));
}

// In a window wider than the toolbar was designed for, the toolbar reaches across the whole top:
// Go (a green arrow) and Open (a yellow folder) stand at its right-hand end past the address box,
// and a click on Open opens the file dialog.
TEST_F(QuorrelJourney, GoAndOpenStayOnTheToolbarOfAWideWindow)
{
    writeOptions(first, false, false, false);
    writeList(first, {QStringLiteral("Delay1^100^3s^^^None")});
    ASSERT_NO_FATAL_FAILURE(start(first));
    desktop.moveResize(first.window, QRect(20, 40, 1000, 600));
    ASSERT_TRUE(
        waitUntil([&] { return desktop.clientGeometry(first.window).width() == 1000; }, 10s))
        << "the window did not take the width of 1000";
    const QRect c = desktop.settledGeometry(first.window);
    // Go and Open, found by name (their tips) on the toolbar, past the address box and inside
    // the window.
    const QString bar = QStringLiteral("Toolbar1");
    const QRect address =
        control(first, QStringLiteral("text"), QStringLiteral("Enter Web Address"), bar);
    const QRect goButton = control(first, QStringLiteral("push button"),
                                   QStringLiteral("Go To Specified Web Address"), bar);
    const QRect openButton =
        control(first, QStringLiteral("push button"), QStringLiteral("Click to Open a File"), bar);
    ASSERT_FALSE(goButton.isNull() || openButton.isNull());
    EXPECT_TRUE(c.contains(goButton) && c.contains(openButton))
        << "Go or Open lies outside the window";
    EXPECT_GT(goButton.left(), address.right()) << "Go does not stand past the address box";
    EXPECT_LT(goButton.left(), openButton.left()) << "Open stands left of Go";
    EXPECT_GE(openButton.right(), c.right() - 3 * openButton.width())
        << "Open does not stand at the right-hand end of the toolbar";
    // Each shows its picture: Go a green arrow, Open a yellow folder.
    const auto shows = [&](const QRect& button, const std::function<bool(QRgb)>& is) {
        const QImage shot = desktop.grab(button);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += is(shot.pixel(x, y)) ? 1 : 0;
        return count >= 20;
    };
    const bool both = waitUntil(
        [&] {
            return shows(goButton,
                         [](QRgb p) { return qGreen(p) > 110 && qRed(p) < 90 && qBlue(p) < 90; }) &&
                   shows(openButton,
                         [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 170 && qBlue(p) < 110; });
        },
        10s);
    ASSERT_TRUE(both) << "Go or Open shows no picture at the toolbar's right-hand end: "
                      << desktop
                             .keep(
                                 desktop.grab(goButton.united(openButton).adjusted(-40, -4, 4, 4)),
                                 QStringLiteral("quorrel-wide-toolbar"))
                             .toStdString();
    desktop.click(openButton.center());
    const WindowId dialog = waitForWindow(first, QStringLiteral("(?i)open"), 15s);
    EXPECT_NE(dialog, 0u) << "a click on Open opened no file dialog";
    if (dialog) {
        desktop.activate(dialog);
        desktop.key(QStringLiteral("Escape"));
    }
}

// The Options menu's separators are plain lines: no stray "-" stands in the menu's left margin,
// where only a ticked item's mark may show.
TEST_F(QuorrelJourney, TheOptionsMenuShowsItsSeparatorsWithoutText)
{
    writeOptions(first, false, false, false);
    writeList(first, {QStringLiteral("Delay1^100^3s^^^None")});
    ASSERT_NO_FATAL_FAILURE(start(first));
    menu(first.window, QStringLiteral("alt+o"));
    const qint64 pid = programPid(first);
    WindowId popup = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            popup = desktop.popupWindows(pid).value(0);
            return popup != 0;
        },
        10s))
        << "the Options menu did not open";
    // The menu's items are drawn once its last row (Always On Top) reads.
    const QRect area = desktop.frameGeometry(popup);
    QString read;
    EXPECT_TRUE(waitUntil(
        [&] {
            read = readText(area);
            return read.contains(QStringLiteral("Always On Top"));
        },
        10s))
        << "the menu reads: " << read.toStdString();
    // Below the first (highlighted) row, the margin left of the items' text.
    const QImage margin = desktop.grab(QRect(area.left(), area.top() + 24, 22, area.height() - 26));
    int strokes = 0;
    for (int y = 0; y < margin.height(); ++y)
        for (int x = 0; x < margin.width(); ++x)
            strokes += qGray(margin.pixel(x, y)) < 110 ? 1 : 0;
    EXPECT_EQ(strokes, 0)
        << "text in the menu's left margin: "
        << desktop.keep(desktop.grab(area), QStringLiteral("quorrel-menu")).toStdString();
    desktop.key(QStringLiteral("Escape"));
}

// After Stop the progress bar at the right of the status row is empty, whatever the last load
// left in it.
TEST_F(QuorrelJourney, TheProgressBarIsEmptyAfterStop)
{
    const QString dir = first.home.path(QStringLiteral("media"));
    QDir().mkpath(dir);
    QFile page(dir + QStringLiteral("/a.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(colouredPage("Page A", "#d02020"));
    page.close();
    writeOptions(first, false, true, false);
    writeList(first, {QStringLiteral("Delay1^100^30s^^^None"),
                      QStringLiteral("file://") + dir + QStringLiteral("/a.html^30s^0^^0^")});
    ASSERT_NO_FATAL_FAILURE(start(first));
    desktop.moveTo(QPoint(2, 2)); // a park away from everything: no pointer over the pages
    ASSERT_TRUE(waitUntil([&] { return entryShown(desktop.grab(browserArea(first))) == 'A'; }, 30s))
        << "the page never showed: " << why(first);
    // Stop, the second button of the toolbar (named by its tip; pressed, it is a check box).
    desktop.click(
        control(first, QString(), QStringLiteral("Stop Quorrel"), QStringLiteral("Toolbar1"))
            .center());
    ASSERT_TRUE(waitUntil(
        [&] { return !desktop.title(first.window).contains(QStringLiteral("AUTO BROWSE ON")); },
        10s))
        << "Stop did not stop: " << why(first);
    const auto barArea = [&] {
        const QRect s = statusArea(first);
        return QRect(s.right() - 170, s.top(), 170, s.height());
    };
    const auto filled = [](const QImage& bar) {
        int blocks = 0;
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x) {
                const QRgb p = bar.pixel(x, y);
                blocks += qBlue(p) > 150 && qBlue(p) - qRed(p) > 60 ? 1 : 0;
            }
        return blocks;
    };
    // An empty bar: its light trough shows, without a block in it.
    const auto empty = [&] {
        const QImage bar = desktop.grab(barArea());
        return filled(bar) == 0 && Look::share(bar, 0xfff0f0f0, 24) > 0.5;
    };
    EXPECT_TRUE(waitUntil(empty, 5s))
        << "the progress bar is not empty after Stop: "
        << desktop.keep(desktop.grab(statusArea(first)), QStringLiteral("quorrel-progress"))
               .toStdString();
}

} // namespace
} // namespace e2e
