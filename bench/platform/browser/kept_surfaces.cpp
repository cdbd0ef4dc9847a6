// What the tabs a user has visited hold out of sight: one window, N browsers on the real engine,
// each brought into sight once until its page has drawn, then parked as a tab browser parks the
// tabs not shown. The program's own memory (anonymous PSS of this process, the widgets' and the
// drawing surfaces' side; the renderers are not counted) is read once the first two tabs are left
// and once all of them are, none in sight, each after the browsers out of sight have rested, and
// the difference is given per further tab, with how many views hold a drawing surface.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_browser_kept_surfaces [--tabs 12]
//       [--rest-ms 5000] [--size 805x429]
#include "platform/browser/engine.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

void runEventsFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Anonymous PSS of this process in MB (smaps_rollup): what the process itself holds.
double ownMemoryMb()
{
    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("Pss_Anon:"))
            return line.mid(9).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The view shows something other than the white it starts with in its middle: the page drew.
bool drawn(QWidget& window, const QRect& view)
{
    const QImage shot = window.grab(view).toImage();
    const QColor c = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    return c.green() > 0x80 && c.red() < 0x60;
}

} // namespace

int main(int argc, char** argv)
{
    browser::prepareWebEngineProcess();
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X display: run under xvfb-run\n");
        return 2;
    }
    int tabs = 12;
    int restMs = 5000;
    QSize size(805, 429);
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--tabs"))
            tabs = qMax(3, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--rest-ms"))
            restMs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--size")) {
            const QStringList wh = args[i + 1].split(QLatin1Char('x'));
            size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        }
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    {
        QFile page(path);
        if (!page.open(QIODevice::WriteOnly))
            return 1;
        page.write("<html><head><title>Page</title></head><body style='background:#2a6'>"
                   "<h1>A page</h1><p>Some text on a coloured page.</p></body></html>");
    }
    const QString url = QUrl::fromLocalFile(path).toString();
    QDir().mkpath(dir.filePath(QStringLiteral("data")));

    QWidget window;
    window.resize(size);
    window.show();
    const QRect inSight(QPoint(0, 0), size);
    const QRect parked(QPoint(size.width() * 10, 0), size);
    std::vector<std::unique_ptr<browser::WebEngine>> browsers;
    auto surfaces = [&] {
        int n = 0;
        for (const auto& b : browsers)
            n += b->holdsSurface() ? 1 : 0;
        return n;
    };
    double first = 0;
    for (int i = 0; i < tabs; ++i) {
        auto b = std::make_unique<browser::WebEngine>(browser::profileFor(dir.filePath("data")));
        b->widget()->setParent(&window);
        b->widget()->setGeometry(inSight);
        b->widget()->show();
        for (const auto& other : browsers)
            other->widget()->setGeometry(parked);
        b->navigate(url);
        if (!waitUntil(
                [&] {
                    return b->locationURL() == url && !b->busy() &&
                           b->readyState() == browser::READYSTATE_COMPLETE &&
                           drawn(window, inSight);
                },
                60000)) {
            std::fprintf(stderr, "tab %d did not draw its page\n", i + 1);
            return 1;
        }
        browsers.push_back(std::move(b));
        if (i == 1) {
            browsers.back()->widget()->setGeometry(parked);
            runEventsFor(restMs);
            first = ownMemoryMb();
        }
    }
    // All left but the last one shown: park it too, as a window whose user went to another.
    browsers.back()->widget()->setGeometry(parked);
    runEventsFor(restMs);
    const double all = ownMemoryMb();
    std::printf("own memory: %.1f MB with 2 tabs left, %.1f MB with %d left: %.2f MB per further "
                "tab left; %d of %d views hold a drawing surface\n",
                first, all, tabs, (all - first) / (tabs - 2), surfaces(), tabs);
    return 0;
}
