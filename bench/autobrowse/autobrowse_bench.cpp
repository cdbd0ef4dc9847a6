// AutoBrowse, measured in Tavrin's own window (its session as the program makes it, in a
// throw-away home) on the real engine:
//   step  From the moment an entry's display time is up to the next entry's DocumentComplete in
//         tab 1, against a bare Qt WebEngine view loading the same pages at the same addresses
//         one after another (load() to loadFinished). Goal: ratio <= 1.2.
//   idle  CPU of the process and the engine's helpers while AutoBrowse shows a static page whose
//         display time is far away, and the same window showing the same page with AutoBrowse
//         off; the difference is AutoBrowse's. Goal: under 1% of one core.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_tavrin_autobrowse step [--reps 12]
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_tavrin_autobrowse idle [--window 20]
#include <QApplication>
#include <QChildEvent>
#include <QDateTime>
#include <QEvent>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

#include "bench/cycler/local_pages.h"
#include "bench/main/child_runs.h"
#include "bench/support/data_scheme_reference.h"
#include "bench/support/exit_now.h"
#include "main/autobrowse/auto_browse.h"
#include "main/autobrowse/autobrowse_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/clock.h"

namespace {

using cycle_bench::LocalPages;
using cycle_bench::median;
using cycle_bench::waitMs;
using cycle_bench::waitUntil;

// Tavrin's list header (nine fields).
const QString kHeader = QStringLiteral("Delay1^0^0^10^100^1^^^None");

int argInt(int argc, char** argv, const char* name, int def)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == name)
            return QByteArray(argv[i + 1]).toInt();
    return def;
}

void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
}

// Tavrin's session, started as the program starts, up with its first tab loaded.
struct Tavrin {
    tavrin::TavrinSession session;
    Tavrin()
    {
        browser::setEngineFactory([this] {
            return std::make_unique<browser::WebEngine>(
                browser::profileFor(session.core.DataFolder));
        });
        session.start();
    }
    bool up()
    {
        return waitUntil(
            [&] {
                if (!session.hasMainWindow() || session.hasSplash())
                    return false;
                tavrin::frmBrowse& f = session.mainWindow();
                browser::WebBrowser* b = f.TabBrowser(1);
                return f.numtabs > 0 && b && !b->Busy();
            },
            60000);
    }
    tavrin::frmBrowse& window() { return session.mainWindow(); }
};

void startList(tavrin::frmBrowse& f, const QString& path)
{
    autoBrowseVars(f).selectablist = path;
    tavrin::ToggleAutoBrowse(f);
}

// Milliseconds on one clock for every mark of a round.
double nowMs()
{
    return benchmain::steadyNowNs() / 1e6;
}

// Pages of fresh memory the main thread has faulted in so far: a step that needs new memory the
// kernel has to hand over (and clear) stalls the window in those faults.
long mainThreadFaults()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

// With AUTOBROWSE_BENCH_TRACE: what the widgets of a step do, on one clock with the step's marks.
// Every event the two views' surface widgets take longer than half a millisecond over, every
// window's repaint (its UpdateRequest, painted and flushed), the surface widgets the engine adds
// and takes away, and every paint of a widget of a quarter of the view's size or more. Events are
// timed by sending them on from the filter itself.
class StepTimeline : public QObject {
public:
    // origin: the step's zero (0 while nothing is being traced).
    double origin = 0;
    QList<const QWidget*> views;
    double largeArea = 0;
    // Summed over the traced span: the windows' repaints and the surface widgets' events.
    double repaintMs = 0, surfaceMs = 0, largePaintMs = 0;
    int repaints = 0;
    // Paint events of each view's surface widget, and of the rest of the windows.
    int surfacePaints[2] = {0, 0}, otherPaints = 0;

    void begin(double at)
    {
        origin = at;
        repaintMs = surfaceMs = largePaintMs = 0;
        repaints = 0;
        surfacePaints[0] = surfacePaints[1] = otherPaints = 0;
    }
    void end()
    {
        if (origin)
            std::printf("    repaints %d, %.1f ms (large paints in them %.1f ms); surface "
                        "widgets' other events %.1f ms; paints: bare view's surface %d, tab 1's "
                        "surface %d, other widgets %d\n",
                        repaints, repaintMs, largePaintMs, surfaceMs, surfacePaints[0],
                        surfacePaints[1], otherPaints);
        origin = 0;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The event sent on below comes back here once more.
        if (!origin || !o->isWidgetType() || e == resent_)
            return false;
        auto* w = static_cast<QWidget*>(o);
        const QEvent::Type t = e->type();
        const bool surface =
            w->parentWidget() && views.contains(w->parentWidget()) && w->inherits("QQuickWidget");
        if ((t == QEvent::ChildAdded || t == QEvent::ChildRemoved) && views.contains(w)) {
            auto* c = static_cast<QChildEvent*>(e)->child();
            if (c->isWidgetType())
                mark(t == QEvent::ChildAdded ? "surface widget added" : "surface widget removed",
                     c->metaObject()->className(), 0);
            return false;
        }
        if (t == QEvent::Paint) {
            if (surface)
                ++surfacePaints[views.indexOf(w->parentWidget()) == 0 ? 0 : 1];
            else
                ++otherPaints;
        }
        // A large paint (a surface's, or of what lies over or under it) is timed on its own.
        if (t == QEvent::Paint && largeArea > 0) {
            const QRect r = static_cast<QPaintEvent*>(e)->rect();
            if (double(r.width()) * r.height() >= largeArea / 4) {
                QString chain;
                for (const QWidget* p = w; p; p = p->parentWidget())
                    chain += QStringLiteral(" < %1 %2,%3 %4x%5")
                                 .arg(p->metaObject()->className())
                                 .arg(p->x())
                                 .arg(p->y())
                                 .arg(p->width())
                                 .arg(p->height());
                const double t0 = nowMs();
                const QEvent* outer = std::exchange(resent_, e);
                QCoreApplication::sendEvent(o, e);
                resent_ = outer;
                const double took = nowMs() - t0;
                largePaintMs += took;
                mark(
                    "large paint",
                    qPrintable(QStringLiteral("%1x%2%3").arg(r.width()).arg(r.height()).arg(chain)),
                    took, t0);
                return true;
            }
        }
        // Paints come inside a window's repaint, which is being timed: counted, not timed.
        if (inside_)
            return false;
        const bool repaint = t == QEvent::UpdateRequest && w->isWindow();
        if (!surface && !repaint)
            return false;
        // Timed: handled here, in full, and not again.
        const double t0 = nowMs();
        inside_ = true;
        const QSize size = t == QEvent::Resize ? static_cast<QResizeEvent*>(e)->size() : QSize();
        resent_ = e;
        QCoreApplication::sendEvent(o, e);
        resent_ = nullptr;
        inside_ = false;
        const double took = nowMs() - t0;
        if (repaint) {
            ++repaints;
            repaintMs += took;
            if (took >= 2)
                mark("window repaint", w->metaObject()->className(), took, t0);
        } else {
            surfaceMs += took;
            if (took >= 0.5 || t == QEvent::Resize || t == QEvent::Show)
                mark(qPrintable(QStringLiteral("surface %1").arg(eventName(t))),
                     size.isValid()
                         ? qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()))
                         : "",
                     took, t0);
        }
        return true;
    }

private:
    static QString eventName(QEvent::Type t)
    {
        switch (t) {
        case QEvent::Resize:
            return QStringLiteral("resize");
        case QEvent::Show:
            return QStringLiteral("show");
        case QEvent::Timer:
            return QStringLiteral("timer");
        case QEvent::UpdateRequest:
            return QStringLiteral("update");
        default:
            return QStringLiteral("event %1").arg(int(t));
        }
    }
    void mark(const char* what, const char* detail, double took, double at = 0)
    {
        std::printf("    %-28s %+8.1f ms %6.1f ms  %s\n", what, (at ? at : nowMs()) - origin, took,
                    detail);
    }
    bool inside_ = false;
    const QEvent* resent_ = nullptr;
};

// Paired rounds: while AutoBrowse shows an entry (2 s) in tab 1, a bare view of tab 1's size
// beside Tavrin's window loads the very page it shows, at the address Tavrin's tab loads it from;
// then AutoBrowse steps to the next entry.
// Each step is set against the bare load of the same page in the same round, so a machine whose
// load changes during the run weighs on both sides alike.
// Tavrin's throw-away home, made by main and taken away when a run ends.
QTemporaryDir* throwAwayHome = nullptr;

int runStep(int reps)
{
    LocalPages pages;
    Tavrin t;
    if (!t.up()) {
        std::fprintf(stderr, "Tavrin did not start\n");
        return 1;
    }
    const bool trace = qEnvironmentVariableIsSet("AUTOBROWSE_BENCH_TRACE");
    tavrin::frmBrowse& f = t.window();
    browser::WebBrowser& tab1 = *f.TabBrowser(1);
    const QWidget* shown = tab1.widget();
    const QSize size = shown && !shown->size().isEmpty() ? shown->size() : QSize(1200, 800);

    QWebEngineView view;
    view.resize(size);
    view.move(f.window()->frameGeometry().right() + 20, 0);
    view.show();
    if (trace) {
        std::printf("bare view at %d,%d %dx%d\n", view.x(), view.y(), view.width(), view.height());
        if (auto* web = dynamic_cast<browser::WebEngine*>(tab1.engine()))
            if (const QWidget* client = web->widget()->parentWidget()) {
                int i = 0;
                for (const QObject* o : client->children()) {
                    ++i;
                    const auto* c = qobject_cast<const QWidget*>(o);
                    if (c && c->isVisible() && c->geometry().intersects(web->widget()->geometry()))
                        std::printf("  over the view's place, #%d of %lld: %s %s %d,%d %dx%d%s%s\n",
                                    i, static_cast<long long>(client->children().size()),
                                    c->metaObject()->className(), qPrintable(c->objectName()),
                                    c->x(), c->y(), c->width(), c->height(),
                                    c->testAttribute(Qt::WA_OpaquePaintEvent) ? " opaque" : "",
                                    c->autoFillBackground() ? " fills" : "");
                }
            }
        if (auto* web = dynamic_cast<browser::WebEngine*>(tab1.engine()))
            for (const QWidget* p = web->widget(); p; p = p->parentWidget())
                std::printf("  tab 1's view in: %s %s %d,%d %dx%d%s\n",
                            p->metaObject()->className(), qPrintable(p->objectName()), p->x(),
                            p->y(), p->width(), p->height(),
                            p->testAttribute(Qt::WA_OpaquePaintEvent) ? " opaque" : "");
    }
    // Stamped where it is raised: the wait below looks only every few milliseconds.
    bool bareDone = false;
    double bareDoneAt = 0;
    StepTimeline timeline;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) {
        bareDone = true;
        bareDoneAt = nowMs();
        if (trace && timeline.origin) {
            std::printf("    loadFinished           %+8.1f ms\n", bareDoneAt - timeline.origin);
            timeline.end();
        }
    });
    if (trace) {
        QObject::connect(&view, &QWebEngineView::loadStarted, [&] {
            if (timeline.origin)
                std::printf("    loadStarted            %+8.1f ms\n", nowMs() - timeline.origin);
        });
        QObject::connect(view.page(), &QWebEnginePage::renderProcessPidChanged, [&](qint64 pid) {
            if (timeline.origin)
                std::printf("    renderer %-13lld %+8.1f ms\n", static_cast<long long>(pid),
                            nowMs() - timeline.origin);
        });
    }

    struct Step {
        double due = 0, sent = 0, started = 0, finished = 0, complete = 0;
        long faultsAtSend = 0, faults = 0;
        QString url;
    };
    std::vector<Step> done;
    Step cur;
    // The next entry's due time, as AutoBrowse set it when it sent this one: counted from the
    // step's start, not from the navigation, which a slow step (the first picture page) sends
    // late.
    double nextDue = 0;
    if (trace) {
        timeline.views = {&view};
        if (auto* web = dynamic_cast<browser::WebEngine*>(tab1.engine()))
            timeline.views.append(web->widget());
        timeline.largeArea = double(size.width()) * size.height();
        qApp->installEventFilter(&timeline);
    }
    tab1.BeforeNavigate2.connect(
        [&](browser::Dispatch d, QString url, int, QString, QByteArray, QString, bool&) {
            if (!(d == tab1.Object()) || url == "about:blank")
                return;
            const double now = nowMs();
            cur = Step{};
            cur.due = nextDue;
            cur.sent = now;
            cur.faultsAtSend = mainThreadFaults();
            nextDue = now + double(autoBrowseVars(f).abtmr1 - vb::clock().nowMs());
            if (trace && cur.due) {
                std::printf("  step to %s\n", qPrintable(QUrl(url).fileName().left(16)));
                timeline.begin(cur.due);
            }
        });
    if (auto* web = dynamic_cast<browser::WebEngine*>(tab1.engine())) {
        QObject::connect(web->page(), &QWebEnginePage::loadStarted, [&] { cur.started = nowMs(); });
        QObject::connect(web->page(), &QWebEnginePage::loadFinished,
                         [&](bool) { cur.finished = nowMs(); });
    }
    tab1.DocumentComplete.connect([&](browser::Dispatch d, QString url) {
        if (!(d == tab1.Object()) || tab1.Busy() || url == "about:blank" || cur.due == 0 ||
            cur.complete != 0)
            return;
        cur.complete = nowMs();
        cur.faults = mainThreadFaults() - cur.faultsAtSend;
        cur.url = url;
        done.push_back(cur);
        timeline.end();
    });
    if (trace) {
        auto mark = [&](const char* what) {
            if (cur.due)
                std::printf("    %-22s %+8.1f ms\n", what, nowMs() - cur.due);
        };
        tab1.DownloadBegin.connect([mark] { mark("DownloadBegin"); });
        tab1.NavigateComplete2.connect(
            [mark](browser::Dispatch, QString) { mark("NavigateComplete2"); });
        tab1.DownloadComplete.connect([mark] { mark("DownloadComplete"); });
        tab1.TitleChange.connect([mark](QString) { mark("TitleChange"); });
        tab1.StatusTextChange.connect([mark](QString) { mark("StatusTextChange"); });
        if (auto* web = dynamic_cast<browser::WebEngine*>(tab1.engine()))
            QObject::connect(web->page(), &QWebEnginePage::loadStarted,
                             [mark] { mark("loadStarted"); });
        if (auto* web = dynamic_cast<browser::WebEngine*>(tab1.engine()))
            QObject::connect(web->page(), &QWebEnginePage::loadFinished,
                             [mark](bool) { mark("loadFinished"); });
        // The main thread's longest stall during a step: a wait that is the window's work
        // shows here, a wait for the renderer does not.
        auto* probe = new QTimer(&view);
        probe->setInterval(2);
        auto last = std::make_shared<double>(0.0);
        QObject::connect(probe, &QTimer::timeout, [&, last] {
            const double now = nowMs();
            if (cur.due && cur.complete == 0 && *last && now - *last > 15)
                std::printf("    main thread stalled %6.1f ms up to %+8.1f ms (at %.3f s)\n",
                            now - *last, now - cur.due, now / 1000);
            *last = now;
        });
        probe->start();
        // Whether the step needed a renderer process of its own.
        if (auto* web = dynamic_cast<browser::WebEngine*>(tab1.engine()))
            QObject::connect(web->page(), &QWebEnginePage::renderProcessPidChanged,
                             [&](qint64 pid) {
                                 if (cur.due)
                                     std::printf("    renderer %-13lld %+8.1f ms\n",
                                                 static_cast<long long>(pid), nowMs() - cur.due);
                             });
    }

    const QString list = pages.dir.filePath("BrowseAutoBench.txt");
    writeFile(list, pages.list("2s", kHeader));
    startList(f, list);
    if (!f.mnuauto->Checked()) {
        std::fprintf(stderr, "AutoBrowse did not start\n");
        return 1;
    }
    std::vector<double> ours, bare, sent, started, finished, ratios;
    // The same figures per kind of step: a picture entry comes through the data folder's own
    // scheme, another site than the list's file: pages, so a step to or from one changes the
    // page's renderer.
    enum Kind { PageToPage, PageToPicture, PictureToPage, Kinds };
    const char* const kindNames[Kinds] = {"page to page", "page to picture", "picture to page"};
    std::vector<double> kindOurs[Kinds], kindBare[Kinds], kindRatios[Kinds], kindFaults[Kinds];
    const auto isPicture = [](const QString& url) {
        return QUrl(url).fileName().startsWith(QLatin1String("Z_JPG"));
    };
    // The bare view's load of url, load() to loadFinished; -1 when it does not finish. Unless it
    // shows from already, the view first loads from, untimed: each timed load starts at the entry
    // before as the same reference showed it, so a change of site falls where Tavrin's falls.
    // That page then settles as Tavrin's has by its due time: a load timed while the page
    // before still drew its first frames shared the main thread with them (seven paints of the
    // whole view in a traced round).
    const auto loadBare = [&](const QUrl& from, const QUrl& url, bool picture) -> double {
        if (!from.isEmpty() && view.url() != from) {
            bareDone = false;
            view.load(from);
            if (!waitUntil([&] { return bareDone; }, 30000))
                return -1;
            waitMs(300);
        }
        bareDone = false;
        const double t0 = nowMs();
        if (trace) {
            std::printf("  bare view loads %s\n",
                        qPrintable(url.scheme() + QLatin1Char(':') + url.fileName().left(16)));
            timeline.begin(t0);
        }
        view.load(url);
        if (!waitUntil([&] { return bareDone; }, 30000))
            return -1;
        const double took = bareDoneAt - t0;
        if (trace && picture) {
            view.page()->runJavaScript(
                "document.images.length ? document.images[0].naturalWidth : -1",
                [](const QVariant& v) {
                    std::printf("    bare view's picture width %s\n", qPrintable(v.toString()));
                });
            waitMs(100);
        }
        return took;
    };
    // A picture entry's page as the bare view loads it: at the very address Tavrin's tab shows it
    // under (the data folder's scheme, served to the view by the benchmark's own handler), and,
    // for the figures of the runs before, as a file: copy beside the list's pages with its
    // picture named by its file. The page names its picture by the name the scheme serves it
    // under; the copy could not reach that name.
    const QString pictureFile = pages.pages.last();
    const QRegularExpression sharedName(QStringLiteral("~picture-\\d+\\.\\w+"));
    auto* schemePages = new bench_support::DataSchemePages(f.session.core.DataFolder, &view);
    view.page()->profile()->installUrlSchemeHandler(bench_support::kDataScheme, schemePages);
    if (!qEnvironmentVariableIsSet("AUTOBROWSE_BENCH_NO_REST")) {
        // Both of the view's sites keep a renderer, as Tavrin's do while AutoBrowse runs.
        schemePages->addPage(QStringLiteral("rest.htm"), "<html><body></body></html>");
        new bench_support::SiteRest(view.page()->profile(),
                                    bench_support::dataSchemeAddress(QStringLiteral("rest.htm")),
                                    &view);
        new bench_support::SiteRest(view.page()->profile(), QUrl::fromLocalFile(list), &view);
    }
    const auto sameAddress = [&](const QString& url) {
        return isPicture(url) ? bench_support::dataSchemeAddress(QUrl(url).fileName()) : QUrl(url);
    };
    const auto fileCopy = [&](const QString& url) {
        return isPicture(url) ? QUrl::fromLocalFile(pages.dir.filePath(QStringLiteral("bare-") +
                                                                       QUrl(url).fileName()))
                              : QUrl(url);
    };
    const auto preparePicturePage = [&](const QString& pageUrl) {
        QFile in(QUrl(pageUrl).toLocalFile());
        in.open(QIODevice::ReadOnly);
        QString text = QString::fromUtf8(in.readAll());
        const QRegularExpressionMatch m = sharedName.match(text);
        if (m.hasMatch())
            schemePages->share(m.captured(), pictureFile);
        text.replace(sharedName, QUrl::fromLocalFile(pictureFile).toString());
        writeFile(fileCopy(pageUrl).toLocalFile(), text);
    };
    std::vector<double> bareCopy, ratiosCopy, kindBareCopy[Kinds], kindRatiosCopy[Kinds];
    int overlapped = 0;
    QString previousUrl;
    // The first step starts the engine's renderer for the list; it is not counted.
    for (int round = 0; round < reps + 1; ++round) {
        const size_t before = done.size();
        if (!waitUntil([&] { return done.size() > before; }, 10000)) {
            std::fprintf(stderr, "AutoBrowse made %zu steps\n", done.size());
            return 1;
        }
        const Step s = done.back();
        waitMs(400);
        if (trace && QUrl(s.url).fileName().startsWith("Z_JPG")) {
            // A picture page that shows no picture loads quicker: say whether it shows one.
            if (auto* web = dynamic_cast<browser::WebEngine*>(tab1.engine()))
                web->page()->runJavaScript(
                    "document.images.length ? document.images[0].naturalWidth : -1",
                    [](const QVariant& v) {
                        std::printf("    picture width %s\n", qPrintable(v.toString()));
                    });
            waitMs(100);
        }
        const bool picture = isPicture(s.url);
        const QString previous = previousUrl;
        previousUrl = s.url;
        if (picture)
            preparePicturePage(s.url);
        // The file: copy first, the same address last: the view ends the round on the page as
        // Tavrin shows it. A step between two of the list's pages loads the same in both.
        const bool siteMayChange = picture || isPicture(previous);
        const double bCopy = siteMayChange
                                 ? loadBare(previous.isEmpty() ? QUrl() : fileCopy(previous),
                                            fileCopy(s.url), picture)
                                 : 0;
        const double b = loadBare(previous.isEmpty() ? QUrl() : sameAddress(previous),
                                  sameAddress(s.url), picture);
        if (b < 0 || bCopy < 0) {
            std::fprintf(stderr, "the bare view did not finish a load\n");
            return 1;
        }
        // The bare view's loads belong between two steps: on a slow machine they may run into
        // Tavrin's next one, and the two then share the main thread.
        if (cur.sent > s.complete)
            ++overlapped;
        if (round == 0)
            continue;
        const double q = s.complete - s.due;
        ours.push_back(q);
        bare.push_back(b);
        sent.push_back(s.sent - s.due);
        started.push_back(s.started - s.due);
        finished.push_back(s.finished - s.due);
        ratios.push_back(q / b);
        const Kind kind = picture               ? PageToPicture
                          : isPicture(previous) ? PictureToPage
                                                : PageToPage;
        kindOurs[kind].push_back(q);
        kindBare[kind].push_back(b);
        kindRatios[kind].push_back(q / b);
        const double old = siteMayChange ? bCopy : b;
        bareCopy.push_back(old);
        ratiosCopy.push_back(q / old);
        kindBareCopy[kind].push_back(old);
        kindRatiosCopy[kind].push_back(q / old);
        kindFaults[kind].push_back(double(s.faults));
        if (trace)
            std::printf("  round %2d %-16s bare %6.1f (file: copy %6.1f)  Tavrin %6.1f (sent "
                        "%+.1f, started %+.1f, finished %+.1f; %ld page faults; due at %.3f s)\n",
                        round, qPrintable(QUrl(s.url).fileName().left(16)), b, old, q,
                        s.sent - s.due, s.started - s.due, s.finished - s.due, s.faults,
                        s.due / 1000);
        std::fflush(stdout);
    }
    const double b = median(bare), q = median(ours);
    std::printf("AutoBrowse steps, %d paired rounds, medians:\n", reps);
    std::printf("  bare view of tab 1's size (%dx%d), load() to loadFinished: %7.1f ms\n",
                size.width(), size.height(), b);
    std::printf("  Tavrin, display time up to DocumentComplete:   %7.1f ms\n", q);
    std::printf("    of which display time up to the navigation:  %7.1f ms\n", median(sent));
    std::printf("    the engine's load started after:              %7.1f ms\n", median(started));
    std::printf("    the engine's load finished after:             %7.1f ms\n", median(finished));
    std::printf("  ratio of the medians %.2f, median of the paired ratios %.2f (goal <= 1.2)\n",
                b > 0 ? q / b : 0, median(ratios));
    std::printf("  per kind of step (rounds: bare, Tavrin, median of the paired ratios; "
                "the main thread's page faults from the navigation to DocumentComplete):\n");
    for (int k = 0; k < Kinds; ++k)
        if (!kindOurs[k].empty())
            std::printf("    %-16s %2zu: %7.1f ms %7.1f ms  %.2f  %6.0f faults\n", kindNames[k],
                        kindOurs[k].size(), median(kindBare[k]), median(kindOurs[k]),
                        median(kindRatios[k]), median(kindFaults[k]));
    // Against the reference of the runs before: picture pages loaded as file: copies, which never
    // leave the file: pages' site.
    std::printf("  against picture pages as file: copies (the earlier reference): bare %.1f ms, "
                "ratio of the medians %.2f, median of the paired ratios %.2f",
                median(bareCopy), median(bareCopy) > 0 ? q / median(bareCopy) : 0,
                median(ratiosCopy));
    for (int k = 0; k < Kinds; ++k)
        if (!kindRatiosCopy[k].empty())
            std::printf("; %s %.1f ms, %.2f", kindNames[k], median(kindBareCopy[k]),
                        median(kindRatiosCopy[k]));
    std::printf("\n");
    if (overlapped)
        std::printf("  in %d rounds the bare view was still loading when Tavrin's next step was "
                    "sent: those steps shared the main thread with it\n",
                    overlapped);
    bench_support::exitLeavingNoFolders({&pages.dir, throwAwayHome});
}

double idleShare(int windowSeconds, double* own)
{
    benchmain::TreeCpuMeter meter(getpid());
    meter.sample();
    const std::int64_t t0 = benchmain::steadyNowNs();
    // One reading at each end: the meter runs in the process it measures (see the Quorrel
    // benchmark).
    waitMs(windowSeconds * 1000);
    meter.sample();
    const double seconds = (benchmain::steadyNowNs() - t0) / 1e9;
    *own = double(meter.rootTicksSinceFirstSample()) / benchmain::TreeCpuMeter::ticksPerSecond() /
           seconds;
    return double(meter.ticksSinceFirstSample()) / benchmain::TreeCpuMeter::ticksPerSecond() /
           seconds;
}

int runIdle(int windowSeconds)
{
    LocalPages pages;
    Tavrin t;
    if (!t.up()) {
        std::fprintf(stderr, "Tavrin did not start\n");
        return 1;
    }
    tavrin::frmBrowse& f = t.window();
    browser::WebBrowser& tab1 = *f.TabBrowser(1);
    bool shown = false;
    tab1.DocumentComplete.connect([&](browser::Dispatch d, QString url) {
        if (d == tab1.Object() && !tab1.Busy() && url.endsWith("page0.htm"))
            shown = true;
    });
    const QString list = pages.dir.filePath("BrowseAutoIdle.txt");
    writeFile(list, kHeader + "\r\n" + pages.pages[0] + "^3600s^0^^0^\r\n");
    startList(f, list);
    if (!f.mnuauto->Checked() || !waitUntil([&] { return shown; }, 30000)) {
        std::fprintf(stderr, "AutoBrowse did not show its page\n");
        return 1;
    }
    waitMs(5000); // start-up settles
    double ownOn = 0, ownOff = 0;
    const double on = idleShare(windowSeconds, &ownOn);
    // The same window, the same page, AutoBrowse off.
    tavrin::ToggleAutoBrowse(f);
    waitMs(3000);
    const double off = idleShare(windowSeconds, &ownOff);
    std::printf("idle with a static page in tab 1, %d s each:\n", windowSeconds);
    std::printf("  AutoBrowse on:  %.2f%% of one core (Tavrin's own process %.2f%%)\n", on * 100,
                ownOn * 100);
    std::printf("  AutoBrowse off: %.2f%% of one core (Tavrin's own process %.2f%%)\n", off * 100,
                ownOff * 100);
    std::printf("  AutoBrowse's share: %.2f%% of one core (goal under 1%%)\n", (on - off) * 100);
    bench_support::exitLeavingNoFolders({&pages.dir, throwAwayHome});
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode != "step" && mode != "idle") {
        std::fprintf(stderr, "usage: %s step [--reps 12] | idle [--window 20]\n", argv[0]);
        return 2;
    }
    benchmain::requireDisplay(argv[0]);
    // A throw-away home: Tavrin's folders, profiles and settings start empty and are not kept.
    QTemporaryDir home;
    throwAwayHome = &home;
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(v, (home.path() + "/" + v).toUtf8());
    qunsetenv("APPDATA");
    browser::prepareWebEngineProcess();
    // The bare view loads a picture entry's page at Tavrin's own address for it.
    if (!bench_support::registerDataScheme()) {
        std::fprintf(stderr, "the data folder's scheme is registered otherwise than Tavrin's\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    // Tavrin starts as if from its icon: no address on its command line.
    shell::ScopedCommandLine noAddress({});
    if (mode == "step")
        return runStep(argInt(argc, argv, "--reps", 12));
    return runIdle(argInt(argc, argv, "--window", 20));
}
