// A person shows Quorrel's page over the whole screen: with F11, and from the start with
// "Startup In Fullscreen"; under a window manager and on a screen without one.
#include <QDir>
#include <QFile>

#include "tests/e2e/quorrel_journey.h"

namespace e2e {
namespace {

constexpr QRgb kRed = 0xffd02020;
// The browser control draws a sunken frame of this width around the page.
constexpr int kBorder = 5;

class QuorrelFullScreen : public QuorrelJourney {
protected:
    void SetUp() override
    {
        // A page red from edge to edge, with a line of text.
        const QString page = first.home.path(QStringLiteral("red.html"));
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><head><title>Red</title><style>html,body{margin:0;height:100%;"
                "background:#d02020;overflow:hidden}</style></head><body>Red</body></html>");
        f.close();
        writeList(first, {QStringLiteral("Delay1^100^30s^^^None"),
                          QStringLiteral("file://") + page + QStringLiteral("^30s^0^^0^")});
    }
    // The page reaches each of the four edges of `screen`, but for the browser's own sunken
    // border (`kBorder` wide): the lines just inside it are the page's.
    static QString edgesNotCovered(const QImage& screen)
    {
        const int w = screen.width(), h = screen.height(), b = kBorder;
        QStringList out;
        const std::pair<const char*, QRect> edges[] = {
            {"top", QRect(b, b, w - 2 * b, 3)},
            {"bottom", QRect(b, h - b - 3, w - 2 * b, 3)},
            {"left", QRect(b, b, 3, h - 2 * b)},
            {"right", QRect(w - b - 3, b, 3, h - 2 * b)}};
        for (const auto& [name, r] : edges)
            if (Look::share(screen.copy(r), kRed) < 0.95)
                out << QLatin1String(name);
        return out.join(QStringLiteral(", "));
    }
};

// Under the window manager: "Startup In Fullscreen" gives a page over the whole screen, F11
// gives the framed window back, and F11 again the full screen.
TEST_F(QuorrelFullScreen, UnderAWindowManager)
{
    writeOptions(first, false, true, true);
    ASSERT_NO_FATAL_FAILURE(start(first));
    const QRect screen(QPoint(0, 0), desktop.screenSize());
    QString uncovered;
    EXPECT_TRUE(waitUntil(
        [&] {
            uncovered = edgesNotCovered(desktop.grab());
            return desktop.clientGeometry(first.window) == screen && uncovered.isEmpty();
        },
        30s))
        << "started in full screen, the page does not cover the screen (" << uncovered.toStdString()
        << "): "
        << desktop.keep(desktop.grab(), QStringLiteral("quorrel-startup-full")).toStdString();
    keepScreenshot(desktop.grab(), QStringLiteral("fullscreen"));

    desktop.activate(first.window);
    desktop.moveTo(screen.center()); // a park over the page, aiming at no control
    desktop.key(QStringLiteral("F11"));
    EXPECT_TRUE(waitUntil(
        [&] {
            return desktop.clientGeometry(first.window).width() < screen.width() &&
                   !edgesNotCovered(desktop.grab()).isEmpty();
        },
        15s))
        << "F11 did not end full screen";
    desktop.settledGeometry(first.window);
    desktop.activate(first.window);
    desktop.key(QStringLiteral("F11"));
    EXPECT_TRUE(waitUntil(
        [&] {
            uncovered = edgesNotCovered(desktop.grab());
            return desktop.clientGeometry(first.window) == screen && uncovered.isEmpty();
        },
        15s))
        << "after F11 the page does not cover the screen (" << uncovered.toStdString() << ")";
}

// Without a window manager nothing else places the window: F11, and "Startup In Fullscreen",
// still give a page over the whole screen.
TEST_F(QuorrelFullScreen, WithoutAWindowManager)
{
    BareScreen bare;
    QString why;
    ASSERT_TRUE(bare.start(&why)) << why.toStdString();
    for (const bool atStartup : {false, true}) {
        SCOPED_TRACE(atStartup ? "Startup In Fullscreen" : "F11");
        writeOptions(first, false, true, atStartup);
        QProcess quorrel;
        QProcessEnvironment env = first.home.environment();
        env.insert(QStringLiteral("DISPLAY"), bare.display());
        quorrel.setProcessEnvironment(env);
        quorrel.setStandardOutputFile(QProcess::nullDevice());
        quorrel.setStandardErrorFile(QProcess::nullDevice());
        endWithTest(quorrel);
        quorrel.start(quorrelProgram());
        // The page shows somewhere on the screen.
        ASSERT_TRUE(waitUntil([&] { return Look::share(bare.grab(), kRed) > 0.05; }, 60s))
            << "Quorrel's page never showed";
        if (!atStartup) {
            // The pointer over the page gives the window the keyboard (no window manager).
            const QImage screen = bare.grab();
            QPoint red;
            for (int y = 0; y < screen.height() && red.isNull(); y += 8)
                for (int x = 0; x < screen.width(); x += 8)
                    if (screen.pixel(x, y) == kRed) {
                        red = QPoint(x + 20, y + 20);
                        break;
                    }
            bare.moveTo(red);
            bare.key(QStringLiteral("F11"));
        }
        QString uncovered;
        EXPECT_TRUE(waitUntil(
            [&] {
                uncovered = edgesNotCovered(bare.grab());
                return uncovered.isEmpty();
            },
            20s))
            << "the page does not cover the screen (" << uncovered.toStdString() << "): "
            << desktop.keep(bare.grab(), QStringLiteral("quorrel-bare-full")).toStdString();
        quorrel.terminate();
        if (!quorrel.waitForFinished(10000)) {
            quorrel.kill();
            quorrel.waitForFinished(5000);
        }
    }
}

} // namespace
} // namespace e2e
