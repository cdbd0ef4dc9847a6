// Site icons while many tabs open at once: Tavrin's session, made as the program makes it, on the
// real engine, with 20 tabs navigated in the same moment to 20 sites whose icons are not cached.
// Each site answers its /favicon.ico only after a delay, so that the fetches overlap.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_tavrin_site_icons [--rounds 3] [--delay 400]
//
// Every site is served by one small HTTP proxy in this process: the engine and the icon
// download both go through the application's proxy, so the sites need no name lookup. Per round
// it prints the most fetches that ran at once (goal: at most 4), and the longest the GUI thread
// went without running its events (a 5 ms timer's longest gap) while the icons were fetched,
// against 20 other new sites loaded with the icon option off (the same page loads and renderer
// starts, no fetch). A GUI thread that waited on a fetch would show a gap as long as the icon's
// delay.
#include "bench/main/tavrin_host.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/site_icons.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"
#include "platform/vb/files.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kTabs = 20;

// The page of one of the 20 sites of a phase: every phase has sites of its own, so that no tab
// keeps the icon or the renderer of an earlier phase.
QString siteAddress(int phase, int site)
{
    return QStringLiteral("http://s%1.example/page")
        .arg(phase * 100 + site, 4, 10, QLatin1Char('0'));
}

// An HTTP proxy that is every site itself: pages at once, /favicon.ico (a PNG) after a delay.
class SitesProxy : public QObject {
public:
    explicit SitesProxy(int iconDelayMs) : delayMs_(iconDelayMs)
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(QColor(0x20, 0x80, 0xe0));
        QBuffer buffer(&icon_);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    int iconRequests = 0;

private:
    void read(QTcpSocket* s)
    {
        QByteArray& pending = requests_[s];
        pending += s->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        const QByteArray target = pending.split('\n').value(0).split(' ').value(1);
        requests_.remove(s);
        const QString path = QUrl(QString::fromLatin1(target)).path();
        if (path == QLatin1String("/favicon.ico")) {
            ++iconRequests;
            QPointer<QTcpSocket> socket(s);
            QTimer::singleShot(delayMs_, this, [this, socket] {
                if (socket)
                    answer(socket, "image/png", icon_);
            });
            return;
        }
        answer(s, "text/html",
               "<html><head><title>Site</title></head><body><h1>A site</h1><p>" +
                   QByteArray(2000, 'x') + "</p></body></html>");
    }
    static void answer(QTcpSocket* s, const QByteArray& type, const QByteArray& body)
    {
        s->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    int delayMs_;
    QByteArray icon_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> requests_;
};

// The longest gap between the ticks of a 5 ms timer: how long the GUI thread did not run its
// events.
class GapMeter {
public:
    GapMeter()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const std::int64_t now = bench_support::nowNs();
            if (last_ != 0)
                gaps_.push_back(double(now - last_) / 1e6);
            last_ = now;
        });
    }
    void start()
    {
        gaps_.clear();
        last_ = 0;
        timer_.start(5);
    }
    void stop() { timer_.stop(); }
    double longest() const
    {
        return gaps_.empty() ? 0 : *std::max_element(gaps_.begin(), gaps_.end());
    }

private:
    QTimer timer_;
    std::int64_t last_ = 0;
    std::vector<double> gaps_;
};

struct Phase {
    bool ok = false;
    double ms = 0;         // navigation to the last tab's state reached
    double longestGap = 0; // the GUI thread's longest stretch without running its events
    int mostFetches = 0;   // the most icon fetches that ran at once
};

bool allTabsComplete(tavrin::frmBrowse& f, int phase)
{
    for (int p = 1; p <= f.numtabs; ++p) {
        browser::WebBrowser* b = f.TabBrowser(f.tabmap[std::size_t(p)]);
        if (!b || b->Busy() || b->ReadyState() != 4 || b->LocationURL() != siteAddress(phase, p))
            return false;
    }
    return true;
}

bool allIconsStored(tavrin::TavrinSession& s, int phase)
{
    if (tavrin::RunningIconFetches(s) > 0 || tavrin::WaitingIconFetches(s) > 0)
        return false;
    for (int p = 1; p <= kTabs; ++p)
        if (!vb::FileExists(s.core.SiteIconFolder +
                            tavrin::SiteIconFileName(siteAddress(phase, p))))
            return false;
    return true;
}

// Navigates the 20 tabs at once to the sites of phase, with the site-icon option as given, and
// waits until every tab is complete and, with icons, every icon is stored.
Phase runPhase(tavrin::TavrinSession& session, int phase, bool icons)
{
    tavrin::frmBrowse& f = session.mainWindow();
    f.mnuicon->setChecked(icons);
    Phase r;
    GapMeter gaps;
    gaps.start();
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        r.mostFetches = std::max(r.mostFetches, tavrin::RunningIconFetches(session));
    });
    sample.start(1);
    const std::int64_t t0 = bench_support::nowNs();
    for (int p = 1; p <= f.numtabs; ++p)
        if (browser::WebBrowser* b = f.TabBrowser(f.tabmap[std::size_t(p)]))
            b->Navigate2(siteAddress(phase, p));
    bench_support::WaitLoop loop;
    const std::int64_t end = loop.run(
        [&] { return allTabsComplete(f, phase) && (!icons || allIconsStored(session, phase)); },
        90000, 5);
    gaps.stop();
    r.ok = end != 0;
    r.ms = r.ok ? double(end - t0) / 1e6 : 0;
    r.longestGap = gaps.longest();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    shell::ignoreBrokenPipes();
    int rounds = 3;
    int delayMs = 400;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--rounds")
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (QByteArray(argv[i]) == "--delay")
            delayMs = std::max(0, std::atoi(argv[i + 1]));
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf(
            "bench_tavrin_site_icons shows Tavrin's window and needs an X display.\n"
            "Run it as: xvfb-run -a -s \"-screen 0 1280x1024x24\" bench_tavrin_site_icons\n");
        return 2;
    }
    // A throw-away home, as a first start.
    QTemporaryDir home;
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(v, (home.path() + QLatin1Char('/') + QLatin1String(v)).toLocal8Bit());
    qunsetenv("APPDATA");
    browser::prepareWebEngineProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    SitesProxy sites(delayMs);
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), sites.port()));
    shell::ScopedCommandLine noAddress({});

    tavrin::TavrinSession session;
    benchmain::startTavrinSession(session);
    if (!benchmain::waitForTavrinUp(session, 60000))
        return 1;
    tavrin::frmBrowse& f = session.mainWindow();
    while (f.numtabs < kTabs) {
        const int before = f.numtabs;
        f.AddRemoveWebTab(1);
        if (f.numtabs == before)
            break;
    }
    if (f.numtabs != kTabs) {
        std::printf("failed: only %d tabs\n", f.numtabs);
        return 1;
    }
    std::printf("%d tabs; each site's icon answered after %d ms; goal: at most %d fetches at "
                "once, and no GUI-thread gap from a fetch\n",
                kTabs, delayMs, tavrin::kMaxIconFetches);
    std::printf("round  no icons: ms  longest gap ms   icons fetched: ms  most  longest gap ms\n");
    int worstFetches = 0;
    bool ok = true;
    for (int round = 1; round <= rounds && ok; ++round) {
        // The reference: 20 new sites load with the icon option off (their renderers start, no
        // fetch); then 20 other new sites with it on.
        const Phase plain = runPhase(session, 2 * round, false);
        const Phase fetch = runPhase(session, 2 * round + 1, true);
        ok = plain.ok && fetch.ok;
        worstFetches = std::max(worstFetches, fetch.mostFetches);
        std::printf("%5d  %13.0f  %14.1f   %17.0f  %4d  %14.1f%s\n", round, plain.ms,
                    plain.longestGap, fetch.ms, fetch.mostFetches, fetch.longestGap,
                    ok ? "" : "  (did not finish in 90 s)");
        std::fflush(stdout);
    }
    std::printf("most fetches at once: %d (goal <= %d: %s); icon requests served: %d\n",
                worstFetches, tavrin::kMaxIconFetches,
                worstFetches <= tavrin::kMaxIconFetches ? "met" : "NOT met", sites.iconRequests);
    std::fflush(stdout);
    std::_Exit(ok ? 0 : 1);
}
