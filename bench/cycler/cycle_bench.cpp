// Quorrel's cycling, measured:
//   switch     Switching entries on the real engine: from the moment an entry's display time is
//              up to the next entry's DocumentComplete, against a bare Qt WebEngine view loading
//              the same pages one after another (load() to loadFinished). Goal: ratio <= 1.2.
//   endurance  2,000 entry switches over a list of local pages under the virtual clock with the
//              test engine. Goal: memory after the run within 10% of memory after 50 switches.
//   endurance-real  The same with 300 switches on the real engine (1 s entries).
//   loads      The browser control's own loads against a bare view's, and against other
//              sides (QUORREL_BENCH_B), with the CPU each load costs: where the control's extra
//              time goes.
//   idle       CPU of the process and the engine's helper processes while a static page is shown
//              (its display time far away). Goal: under 1% of one core.
// The real-engine runs need a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_quorrel_cycle switch [--reps 12]
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/cycler/local_pages.h"
#include "bench/main/child_runs.h"
#include "bench/support/exit_now.h"
#include "cycler/window/frm_quorrel1.h"
#include "platform/browser/fake_engine.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/vb/clock.h"

namespace {

using cycle_bench::LocalPages;
using cycle_bench::median;
using cycle_bench::waitMs;
using cycle_bench::waitUntil;

int argInt(int argc, char** argv, const char* name, int def)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == name)
            return QByteArray(argv[i + 1]).toInt();
    return def;
}

// Resident memory of this process in kB (VmRSS).
long rssKb(qint64 pid = 0)
{
    QFile f(pid ? QString("/proc/%1/status").arg(pid) : QString("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Resident memory of every descendant of this process (the engine's helpers), in kB.
long helpersRssKb()
{
    std::map<qint64, qint64> parent;
    for (const QString& d : QDir("/proc").entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = d.toLongLong(&ok);
        if (!ok)
            continue;
        QFile f(QString("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray s = f.readAll();
        const int close = s.lastIndexOf(')');
        parent[pid] = s.mid(close + 2).split(' ').value(1).toLongLong();
    }
    long sum = 0;
    const qint64 self = getpid();
    for (const auto& [pid, ppid] : parent) {
        qint64 p = ppid;
        for (int depth = 0; depth < 10 && p > 1; ++depth) {
            if (p == self) {
                sum += rssKb(pid);
                break;
            }
            p = parent.count(p) ? parent[p] : 0;
        }
    }
    return sum;
}

void writeList(const QString& folder, const QString& text)
{
    QFile f(folder + "/QuorrelDefault.txt");
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
}

// ---- switch ---------------------------------------------------------------------------------

// The browser control alone on a bare form of the given size.
class ControlForm : public forms::Form {
public:
    explicit ControlForm(QSize size) : size_(size) {}
    forms::Ctl<browser::WebBrowser> WebBrowser1{this, "WebBrowser1"};

protected:
    void design() override
    {
        Move(0, 0, size_.width() * 15, size_.height() * 15);
        WebBrowser1->Move(0, 0, ScaleWidth(), ScaleHeight());
    }

private:
    QSize size_;
};

// CPU time of one thread (ns), and of every thread of a process.
double threadCpuMs(qint64 pid, qint64 tid)
{
    QFile f(QString("/proc/%1/task/%2/schedstat").arg(pid).arg(tid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(0).toDouble() / 1e6;
}
double processCpuMs(qint64 pid)
{
    double sum = 0;
    for (const QString& t :
         QDir(QString("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sum += threadCpuMs(pid, t.toLongLong());
    return sum;
}

// CPU spent over one load: the page's renderer's main thread, its whole renderer, and the
// program's main thread.
struct CpuMeter {
    std::vector<double> rMain, rAll, bMain;
    qint64 pid = 0;
    double r0 = 0, a0 = 0, m0 = 0;
    void start(QWebEnginePage* page)
    {
        pid = page->renderProcessPid();
        r0 = threadCpuMs(pid, pid);
        a0 = processCpuMs(pid);
        m0 = threadCpuMs(getpid(), getpid());
    }
    void stop(QWebEnginePage* page, bool keep)
    {
        if (!keep || pid != page->renderProcessPid())
            return;
        rMain.push_back(threadCpuMs(pid, pid) - r0);
        rAll.push_back(processCpuMs(pid) - a0);
        bMain.push_back(threadCpuMs(getpid(), getpid()) - m0);
    }
    std::string text() const
    {
        char b[200];
        std::snprintf(b, sizeof b, "renderer main %.2f, renderer all %.2f, program main %.2f",
                      cycle_bench::median(rMain), cycle_bench::median(rAll),
                      cycle_bench::median(bMain));
        return b;
    }
};

// Milliseconds on one clock for every mark of a round.
double nowMs()
{
    return benchmain::steadyNowNs() / 1e6;
}

// Where one load's time goes, each mark in ms from the load's start (Navigate2, load(), or the
// due time): the engine's load start, the document's commit (the engine's first title change of
// the load), the page script's greeting (NavigateComplete2), the engine's loadFinished and
// DocumentComplete.
struct Phases {
    double started = 0, committed = 0, greeted = 0, finished = 0, complete = 0;
    void reset() { *this = Phases{}; }
    void mark(double& at)
    {
        if (at == 0)
            at = nowMs();
    }
    // One side's marks of the engine's own page.
    void watch(QWebEnginePage* page)
    {
        QObject::connect(page, &QWebEnginePage::loadStarted, [this] { mark(started); });
        QObject::connect(page, &QWebEnginePage::titleChanged, [this](const QString&) {
            if (started)
                mark(committed);
        });
        QObject::connect(page, &QWebEnginePage::loadFinished, [this](bool) { mark(finished); });
    }
    static std::string text(const Phases& p, double t0)
    {
        auto at = [t0](double v) { return v ? v - t0 : -1.0; };
        char b[160];
        std::snprintf(b, sizeof b, "start %5.1f commit %5.1f hello %5.1f end %5.1f done %5.1f",
                      at(p.started), at(p.committed), at(p.greeted), at(p.finished),
                      at(p.complete));
        return b;
    }
};

// The renderer's own marks of the page a view shows (its navigation timing, ms from the
// navigation's start): the response read, the document parsed, DOMContentLoaded's handlers and
// the load event's handlers.
std::string rendererMarks(QWebEnginePage* page)
{
    QString text;
    bool got = false;
    page->runJavaScript(
        QStringLiteral("(function(){var n=performance.getEntriesByType('navigation')[0];"
                       "if(!n)return '';function f(v){return v.toFixed(1);}"
                       "return 'resp '+f(n.responseEnd)+' parsed '+f(n.domInteractive)+' dcl '+"
                       "f(n.domContentLoadedEventStart)+'..'+f(n.domContentLoadedEventEnd)+"
                       "' load '+f(n.loadEventStart)+'..'+f(n.loadEventEnd);})()"),
        [&](const QVariant& v) {
            text = v.toString();
            got = true;
        });
    cycle_bench::waitUntil([&] { return got; }, 2000);
    return text.toStdString();
}

// Paint events per widget while counting is on (trace only).
struct PaintCount : QObject {
    bool on = false;
    std::map<std::string, int> n;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (on && (e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest)) {
            auto* w = qobject_cast<QWidget*>(o);
            std::string name = (e->type() == QEvent::UpdateRequest ? "U:" : "") +
                               std::string(o->metaObject()->className()) + "/" +
                               o->objectName().toStdString();
            if (w && w->isWindow())
                name += "(window)";
            else if (w)
                name += std::to_string(w->width()) + "x" + std::to_string(w->height()) + "@" +
                        std::to_string(w->x()) + "," + std::to_string(w->y());
            ++n[name];
        }
        return false;
    }
    std::string text()
    {
        std::string t;
        for (auto& [k, v] : n)
            t += k + "=" + std::to_string(v) + " ";
        n.clear();
        return t;
    }
};

// Time the program spends repainting and sending its windows to the screen (printed only with
// the trace): on this thread it holds up the engine's own work while a page loads.
double g_paintMs = 0;
int g_paints = 0;
double g_paintFrom = 0;   // the switch's Navigate2
std::string g_paintTimes; // each repaint's start from there and its length, in ms
class TimedApp : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::UpdateRequest)
            return QApplication::notify(o, e);
        const double t0 = nowMs();
        const bool r = QApplication::notify(o, e);
        const double t1 = nowMs();
        g_paintMs += t1 - t0;
        ++g_paints;
        char at[48];
        std::snprintf(at, sizeof at, " +%.1f(%.1f)", t0 - g_paintFrom, t1 - t0);
        g_paintTimes += at;
        return r;
    }
};

// Paired rounds: while Quorrel shows an entry (2 s), a bare view and the browser control alone
// load the very page it shows, one after the other, each on screen beside Quorrel's window and of
// the size of Quorrel's browser; then Quorrel switches to the next entry. Each switch is set
// against the two loads of the same page in the same round, so a machine whose load changes
// during the run weighs on both sides alike.
int runSwitch(int reps)
{
    LocalPages pages;
    QTemporaryDir home;
    browser::ScopedEngineFactory factory(
        [&home] { return std::make_unique<browser::WebEngine>(browser::profileFor(home.path())); });
    const bool trace = qEnvironmentVariableIsSet("QUORREL_BENCH_TRACE");

    QTemporaryDir folder;
    writeList(folder.path(), pages.list("2s"));
    quorrel::frmQuorrel1 form;
    form.AppPath = folder.path();
    form.Show();
    const QWidget* shown = form.WebBrowser1->widget();
    const QSize size = shown ? shown->size() : QSize(770, 495);
    const int besideX = form.window()->frameGeometry().right() + 20;

    // The reference: a bare view of the same size.
    QWebEngineView view;
    view.resize(size);
    // With QUORREL_BENCH_SECOND_VIEW=otr|persistent|ours|shared, a second bare view beside the
    // first loads the same page in every round, on a profile of its own (off the record,
    // persistent, or made as the program makes its own, without the browser control's scripts),
    // or on the profile of Quorrel and the control (their scripts, their renderer). Its figures
    // are printed with the trace; they tell what of the control's extra time the profile brings.
    const QByteArray kind2 = qgetenv("QUORREL_BENCH_SECOND_VIEW");
    std::unique_ptr<QWebEngineView> view2;
    QTemporaryDir home2;
    if (!kind2.isEmpty()) {
        view2 = std::make_unique<QWebEngineView>();
        QWebEngineProfile* p2 = kind2 == "otr"      ? new QWebEngineProfile(qApp)
                                : kind2 == "ours"   ? browser::profileFor(home2.path())
                                : kind2 == "shared" ? browser::profileFor(home.path())
                                                    : new QWebEngineProfile("second", qApp);
        if (kind2 == "persistent")
            p2->setPersistentStoragePath(home2.path());
        view2->setPage(new QWebEnginePage(p2, view2.get()));
        view2->resize(size);
        view2->move(besideX + size.width() + 20, 0);
        view2->show();
    }
    view.move(besideX, 0);
    view.show();
    // The ends are stamped where they are raised: the wait below looks only every few
    // milliseconds.
    bool bareDone = false;
    double bareDoneAt = 0;
    Phases barePhases, controlPhases, ourPhases;
    barePhases.watch(view.page());
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) {
        bareDone = true;
        bareDoneAt = nowMs();
    });
    // The browser control alone on a bare form: what lies between it and the bare view is the
    // control's; what lies between it and Quorrel is the cycler's.
    ControlForm cf(size);
    // Read as Quorrel's browser reads its pages.
    cf.WebBrowser1->engine()->setCostlyFacts(0);
    cf.Show();
    cf.window()->move(besideX, size.height() + 60);
    bool controlDone = false;
    double controlDoneAt = 0;
    double controlFinishedAt = 0;
    cf.WebBrowser1->DocumentComplete.connect([&](browser::Dispatch d, QString url) {
        if (d == cf.WebBrowser1->Object() && !cf.WebBrowser1->Busy() && url != "about:blank") {
            controlDone = true;
            controlDoneAt = nowMs();
        }
    });
    if (auto* web = dynamic_cast<browser::WebEngine*>(cf.WebBrowser1->engine())) {
        QObject::connect(web->page(), &QWebEnginePage::loadFinished,
                         [&](bool) { controlFinishedAt = nowMs(); });
        controlPhases.watch(web->page());
    }
    cf.WebBrowser1->NavigateComplete2.connect([&](browser::Dispatch d, QString) {
        if (d == cf.WebBrowser1->Object())
            controlPhases.mark(controlPhases.greeted);
    });

    // Quorrel's marks, from the due time (the moment the shown entry's 2 s are up).
    struct Switch {
        double due = 0, sent = 0, started = 0, finished = 0, complete = 0;
        QString url;
        QString asked; // the address Quorrel navigated to
        Phases phases;
        std::string paints;
    };
    std::vector<Switch> done;
    PaintCount paints;
    if (trace)
        qApp->installEventFilter(&paints);
    Switch cur;
    double shownAt = 0;
    form.WebBrowser1->BeforeNavigate2.connect(
        [&](browser::Dispatch d, QString url, int, QString, QByteArray, QString, bool&) {
            if (!(d == form.WebBrowser1->Object()) || url == "about:blank")
                return;
            const double now = nowMs();
            cur = Switch{};
            ourPhases.reset();
            cur.due = shownAt ? shownAt + 2000 : 0;
            cur.sent = now;
            cur.asked = url;
            shownAt = now;
            paints.n.clear();
            paints.on = trace;
            g_paintMs = 0;
            g_paints = 0;
            g_paintFrom = now;
            g_paintTimes.clear();
        });
    if (auto* web = dynamic_cast<browser::WebEngine*>(form.WebBrowser1->engine())) {
        QObject::connect(web->page(), &QWebEnginePage::loadStarted, [&] { cur.started = nowMs(); });
        QObject::connect(web->page(), &QWebEnginePage::loadFinished,
                         [&](bool) { cur.finished = nowMs(); });
        ourPhases.watch(web->page());
    }
    form.WebBrowser1->NavigateComplete2.connect([&](browser::Dispatch d, QString) {
        if (d == form.WebBrowser1->Object())
            ourPhases.mark(ourPhases.greeted);
    });
    form.WebBrowser1->DocumentComplete.connect([&](browser::Dispatch d, QString url) {
        if (!(d == form.WebBrowser1->Object()) || form.WebBrowser1->Busy() ||
            url == "about:blank" || cur.due == 0 || cur.complete != 0)
            return;
        cur.complete = nowMs();
        paints.on = false;
        char spent[96];
        std::snprintf(spent, sizeof spent, "; %d window repaints in %.2f ms", g_paints, g_paintMs);
        cur.paints = paints.text() + spent + " from Navigate2 at" + g_paintTimes;
        cur.url = url;
        ourPhases.complete = cur.complete;
        cur.phases = ourPhases;
        done.push_back(cur);
    });
    if (trace) {
        auto mark = [&](const char* what) {
            if (cur.due)
                std::printf("    %-22s %+8.1f ms\n", what, nowMs() - cur.due);
        };
        form.WebBrowser1->DownloadBegin.connect([mark] { mark("DownloadBegin"); });
        form.WebBrowser1->NavigateComplete2.connect(
            [mark](browser::Dispatch, QString) { mark("NavigateComplete2"); });
        form.WebBrowser1->DownloadComplete.connect([mark] { mark("DownloadComplete"); });
        form.WebBrowser1->ProgressChange.connect([mark](int, int) { mark("ProgressChange"); });
        form.WebBrowser1->TitleChange.connect([mark](QString) { mark("TitleChange"); });
        form.WebBrowser1->StatusTextChange.connect([mark](QString) { mark("StatusTextChange"); });
    }

    std::vector<double> ours, bare, control, controlFinished, sent, started, finished, ratios,
        controlRatios;
    // The same figures split by the kind of entry: the list's own pages, and the pages Quorrel
    // writes around a picture (in its folder). Quorrel's switch against the control's and the
    // bare view's load of the same page in the same round.
    struct KindFigures {
        std::vector<double> ours, control, bare, toControl, toBare;
    };
    KindFigures pageEntries, pictureEntries;
    // Rounds whose reference pages were not the very page Quorrel navigated to.
    int otherAddress = 0;
    CpuMeter bareCpu, controlCpu, view2Cpu;
    form.mnustart->Click.raise();
    // The first switch starts the engine's renderer for the list; it is not counted.
    for (int round = 0; round < reps + 1; ++round) {
        const size_t before = done.size();
        if (!waitUntil([&] { return done.size() > before; }, 10000)) {
            std::fprintf(stderr, "Quorrel made %zu switches\n", done.size());
            return 1;
        }
        const Switch s = done.back();
        waitMs(400); // the switch settles (the held picture goes)
        std::string ourMarks;
        if (trace)
            if (auto* web = dynamic_cast<browser::WebEngine*>(form.WebBrowser1->engine()))
                ourMarks = rendererMarks(web->page());
        const QUrl url = QUrl(s.url);
        bareDone = false;
        barePhases.reset();
        bareCpu.start(view.page());
        double t0 = nowMs();
        view.load(url);
        if (!waitUntil([&] { return bareDone; }, 30000)) {
            std::fprintf(stderr, "the bare view did not finish a load\n");
            return 1;
        }
        bareCpu.stop(view.page(), round > 0);
        const double b = bareDoneAt - t0;
        const std::string bareTrace = Phases::text(barePhases, t0);
        waitMs(300);
        const std::string bareMarks = trace ? rendererMarks(view.page()) : std::string();
        if (view2) {
            bool done2 = false;
            double doneAt2 = 0;
            const auto c2 = QObject::connect(view2.get(), &QWebEngineView::loadFinished, [&](bool) {
                done2 = true;
                doneAt2 = nowMs();
            });
            view2Cpu.start(view2->page());
            const double t2 = nowMs();
            view2->load(url);
            waitUntil([&] { return done2; }, 30000);
            view2Cpu.stop(view2->page(), round > 0);
            QObject::disconnect(c2);
            waitMs(300);
            if (trace)
                std::printf("    second bare view (%s): %.1f ms; %s\n", kind2.constData(),
                            doneAt2 - t2, rendererMarks(view2->page()).c_str());
        }
        controlDone = false;
        controlFinishedAt = 0;
        controlPhases.reset();
        auto* cfWeb = dynamic_cast<browser::WebEngine*>(cf.WebBrowser1->engine());
        controlCpu.start(cfWeb->page());
        t0 = nowMs();
        cf.WebBrowser1->Navigate2(s.url);
        if (!waitUntil([&] { return controlDone; }, 30000)) {
            std::fprintf(stderr, "the browser control did not complete a load\n");
            return 1;
        }
        controlCpu.stop(cfWeb->page(), round > 0);
        const double c = controlDoneAt - t0;
        controlPhases.complete = controlDoneAt;
        const std::string controlTrace = Phases::text(controlPhases, t0);
        std::string controlMarks;
        if (trace)
            if (auto* web = dynamic_cast<browser::WebEngine*>(cf.WebBrowser1->engine()))
                controlMarks = rendererMarks(web->page());
        if (round == 0)
            continue;
        const double q = s.complete - s.due;
        ours.push_back(q);
        bare.push_back(b);
        control.push_back(c);
        controlFinished.push_back(controlFinishedAt - t0);
        sent.push_back(s.sent - s.due);
        started.push_back(s.started - s.due);
        finished.push_back(s.finished - s.due);
        ratios.push_back(q / b);
        controlRatios.push_back(c / b);
        const QString listFolder = QDir(folder.path()).canonicalPath();
        KindFigures& kind = QFileInfo(url.toLocalFile()).canonicalPath() == listFolder
                                ? pictureEntries
                                : pageEntries;
        kind.ours.push_back(q);
        kind.control.push_back(c);
        kind.bare.push_back(b);
        kind.toControl.push_back(q / c);
        kind.toBare.push_back(q / b);
        if (QUrl::fromLocalFile(s.asked) != url && QUrl(s.asked) != url)
            ++otherAddress;
        if (trace)
            std::printf("  round %2d %-14s bare %6.1f  control %6.1f  Quorrel %6.1f (sent %+.1f, "
                        "started %+.1f, finished %+.1f)\n",
                        round, qPrintable(url.fileName().left(14)), b, c, q, s.sent - s.due,
                        s.started - s.due, s.finished - s.due);
        if (trace)
            std::printf("    bare    %s\n    control %s\n    Quorrel %s (sent %+.1f)\n"
                        "    renderer: bare    %s\n              control %s\n"
                        "              Quorrel %s\n",
                        bareTrace.c_str(), controlTrace.c_str(),
                        Phases::text(s.phases, s.due).c_str(), s.sent - s.due, bareMarks.c_str(),
                        controlMarks.c_str(), ourMarks.c_str());
        if (trace)
            std::printf("    paints during the switch: %s\n", s.paints.c_str());
        std::fflush(stdout);
    }
    form.engine.StopCycling();

    const double b = median(bare), q = median(ours);
    std::printf("switching entries, %d paired rounds, medians:\n", reps);
    std::printf("  bare view, load() to loadFinished:                    %7.1f ms\n", b);
    std::printf("  browser control alone, Navigate2 to DocumentComplete: %7.1f ms\n",
                median(control));
    std::printf("    of which up to the engine's loadFinished:          %7.1f ms\n",
                median(controlFinished));
    std::printf("    median of the paired ratios to the bare view:       %7.2f\n",
                median(controlRatios));
    std::printf("  Quorrel, display time up to DocumentComplete:         %7.1f ms\n", q);
    std::printf("    of which display time up to the navigation:         %7.1f ms\n", median(sent));
    std::printf("    the engine's load started after:                    %7.1f ms\n",
                median(started));
    std::printf("    the engine's load finished after:                   %7.1f ms\n",
                median(finished));
    std::printf("  ratio of the medians %.2f, median of the paired ratios %.2f (goal <= 1.2)\n",
                b > 0 ? q / b : 0, median(ratios));
    for (const auto& [name, k] :
         {std::pair<const char*, const KindFigures&>{"page entries", pageEntries},
          std::pair<const char*, const KindFigures&>{"picture entries", pictureEntries}})
        std::printf("  %-16s (%2zu): bare %5.1f, control %5.1f, Quorrel %5.1f ms; paired Quorrel / "
                    "control %.2f, Quorrel / bare %.2f\n",
                    name, k.ours.size(), median(k.bare), median(k.control), median(k.ours),
                    median(k.toControl), median(k.toBare));
    std::printf("  rounds whose reference loaded another address than Quorrel's: %d\n",
                otherAddress);
    std::printf("  CPU per load (ms, medians): bare view: %s\n", bareCpu.text().c_str());
    std::printf("  CPU per load (ms, medians): control:   %s\n", controlCpu.text().c_str());
    if (view2)
        std::printf("  CPU per load (ms, medians): second:    %s\n", view2Cpu.text().c_str());
    bench_support::exitLeavingNoFolders({&pages.dir, &home, &folder, &home2});
}

// ---- loads ----------------------------------------------------------------------------------

// The same local pages loaded over and over by a bare view and by two more sides, A and B, in a
// turning order, with the CPU each load costs the page's renderer and the program's main thread
// (CpuMeter). A is the browser control alone on a bare form, on a profile of its own; B, chosen
// with QUORREL_BENCH_B, is:
//   (unset)        a second control like A, on a profile of its own (A against A: the noise)
//   plain          a plain view on a profile made as the program makes its own (profileFor)
//   plain-in-form  the same view as the child of a plain window
//   plain-isolated the plain view, asked for one value in the program's own script world
//                  (the world of the control's page script) after each of its loads
//   plain-isolated-once  the same, asked only after its first load (the round not counted)
//   engine         the browser engine's own view as a window, without the control and its form
// Paired per page over many rounds, a millisecond of CPU shows through a busy machine, where the
// switch's wall times move by 20%.
int runLoads(int reps)
{
    LocalPages pages;
    QTemporaryDir homeA(QDir::tempPath() + "/loadsA-XXXXXX");
    QTemporaryDir homeB(QDir::tempPath() + "/loadsB-XXXXXX");
    const QTemporaryDir* nextHome = &homeA;
    browser::ScopedEngineFactory factory([&nextHome] {
        return std::make_unique<browser::WebEngine>(browser::profileFor(nextHome->path()));
    });
    const QSize size(770, 495);
    QWebEngineView view;
    view.resize(size);
    view.move(0, 0);
    view.show();
    bool bareDone = false;
    double bareAt = 0;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) {
        bareDone = true;
        bareAt = nowMs();
    });
    struct Side {
        std::unique_ptr<ControlForm> form;
        std::unique_ptr<QWidget> holder;
        std::unique_ptr<QWebEngineView> plain;
        std::unique_ptr<browser::WebEngine> engine;
        bool done = false;
        double at = 0;
        CpuMeter cpu;
        std::vector<double> wall, parse;
        void ended()
        {
            done = true;
            at = nowMs();
        }
    };
    Side sides[2];
    const QByteArray kindB = qgetenv("QUORREL_BENCH_B");
    const QPoint placeB(2 * (size.width() + 20), 0);
    for (int i = 0; i < 2; ++i) {
        nextHome = i == 0 ? &homeA : &homeB;
        Side& t = sides[i];
        if (i == 1 && kindB == "engine") {
            t.engine = std::make_unique<browser::WebEngine>(browser::profileFor(homeB.path()));
            t.engine->setCostlyFacts(0);
            t.engine->widget()->resize(size);
            t.engine->widget()->move(placeB);
            t.engine->widget()->show();
            QObject::connect(t.engine->page(), &QWebEnginePage::loadFinished,
                             [&t](bool) { t.ended(); });
            continue;
        }
        if (i == 1 &&
            (kindB == "plain" || kindB == "plain-in-form" || kindB.startsWith("plain-isolated"))) {
            if (kindB == "plain-in-form") {
                t.holder = std::make_unique<QWidget>();
                t.holder->resize(size);
                t.holder->move(placeB);
            }
            t.plain = std::make_unique<QWebEngineView>(t.holder.get());
            t.plain->setPage(new QWebEnginePage(browser::profileFor(homeB.path()), t.plain.get()));
            t.plain->resize(size);
            if (!t.holder)
                t.plain->move(placeB);
            t.holder ? t.holder->show() : t.plain->show();
            QObject::connect(t.plain.get(), &QWebEngineView::loadFinished,
                             [&t](bool) { t.ended(); });
            continue;
        }
        t.form = std::make_unique<ControlForm>(size);
        t.form->WebBrowser1->engine()->setCostlyFacts(0);
        t.form->Show();
        t.form->window()->move((i + 1) * (size.width() + 20), 0);
        ControlForm* f = t.form.get();
        t.form->WebBrowser1->DocumentComplete.connect([&t, f](browser::Dispatch d, QString url) {
            if (d == f->WebBrowser1->Object() && !f->WebBrowser1->Busy() && url != "about:blank" &&
                !t.done)
                t.ended();
        });
    }
    CpuMeter bareCpu;
    std::vector<double> bareWall, bareParse;
    auto parseOf = [](const std::string& marks) {
        double resp = 0, parsed = 0;
        if (std::sscanf(marks.c_str(), "resp %lf parsed %lf", &resp, &parsed) == 2)
            return parsed - resp;
        return -1.0;
    };
    QStringList urls;
    for (const QString& p : pages.pages)
        if (p.endsWith(".htm"))
            urls << QUrl::fromLocalFile(p).toString();
    for (int round = 0; round < reps + 1; ++round) {
        const QString url = urls[round % urls.size()];
        for (int k = 0; k < 3; ++k) {
            const int who = (k + round) % 3; // 0 bare, 1 A, 2 B; the order turns every round
            waitMs(150);
            if (who == 0) {
                bareDone = false;
                bareCpu.start(view.page());
                const double t0 = nowMs();
                view.load(QUrl(url));
                if (!waitUntil([&] { return bareDone; }, 30000))
                    return 1;
                bareCpu.stop(view.page(), round > 0);
                if (round > 0) {
                    bareWall.push_back(bareAt - t0);
                    waitMs(50);
                    bareParse.push_back(parseOf(rendererMarks(view.page())));
                }
            } else {
                Side& t = sides[who - 1];
                QWebEnginePage* page =
                    t.plain ? t.plain->page()
                    : t.engine
                        ? t.engine->page()
                        : dynamic_cast<browser::WebEngine*>(t.form->WebBrowser1->engine())->page();
                t.done = false;
                t.cpu.start(page);
                const double t0 = nowMs();
                if (t.plain)
                    t.plain->load(QUrl(url));
                else if (t.engine)
                    t.engine->navigate(url);
                else
                    t.form->WebBrowser1->Navigate2(url);
                if (!waitUntil([&] { return t.done; }, 30000))
                    return 1;
                t.cpu.stop(page, round > 0);
                if (t.plain &&
                    (kindB == "plain-isolated" || (kindB == "plain-isolated-once" && round == 0))) {
                    // As the control asks its page script for the facts at each load's end.
                    bool answered = false;
                    page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                                        [&answered](const QVariant&) { answered = true; });
                    waitUntil([&] { return answered; }, 2000);
                }
                if (round > 0) {
                    t.wall.push_back(t.at - t0);
                    waitMs(50);
                    t.parse.push_back(parseOf(rendererMarks(page)));
                }
            }
        }
    }
    auto pairedMed = [](const std::vector<double>& a, const std::vector<double>& b) {
        std::vector<double> d;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            d.push_back(a[i] - b[i]);
        return median(d);
    };
    std::printf("loads (B: %s), %d rounds, medians (ms):\n",
                kindB.isEmpty() ? "a second control" : kindB.constData(), reps);
    std::printf("  bare view:  wall %.1f parse %.1f; CPU %s\n", median(bareWall), median(bareParse),
                bareCpu.text().c_str());
    for (int i = 0; i < 2; ++i)
        std::printf("  side %c:     wall %.1f parse %.1f; CPU %s\n", i ? 'B' : 'A',
                    median(sides[i].wall), median(sides[i].parse), sides[i].cpu.text().c_str());
    // One side's loads against another's, as medians of the per-round differences.
    auto printPaired = [&](const char* label, const std::vector<double>& wallX,
                           const std::vector<double>& parseX, const CpuMeter& cpuX,
                           const std::vector<double>& wallY, const std::vector<double>& parseY,
                           const CpuMeter& cpuY) {
        std::printf("  paired %s: wall %+.2f parse %+.2f renderer main %+.2f renderer all %+.2f "
                    "program main %+.2f\n",
                    label, pairedMed(wallX, wallY), pairedMed(parseX, parseY),
                    pairedMed(cpuX.rMain, cpuY.rMain), pairedMed(cpuX.rAll, cpuY.rAll),
                    pairedMed(cpuX.bMain, cpuY.bMain));
    };
    printPaired("B-A", sides[1].wall, sides[1].parse, sides[1].cpu, sides[0].wall, sides[0].parse,
                sides[0].cpu);
    printPaired("A-bare", sides[0].wall, sides[0].parse, sides[0].cpu, bareWall, bareParse,
                bareCpu);
    printPaired("B-bare", sides[1].wall, sides[1].parse, sides[1].cpu, bareWall, bareParse,
                bareCpu);
    bench_support::exitLeavingNoFolders({&pages.dir, &homeA, &homeB});
}

// ---- endurance ------------------------------------------------------------------------------

int runEnduranceFake(int switches)
{
    LocalPages pages;
    vb::ScopedVirtualClock clock;
    browser::FakeWeb web;
    browser::ScopedEngineFactory factory(
        [&web] { return std::make_unique<browser::FakeEngine>(&web); });
    QTemporaryDir folder;
    writeList(folder.path(), pages.list("1s"));
    quorrel::frmQuorrel1 form;
    form.AppPath = folder.path();
    form.Show();
    int count = 0;
    form.WebBrowser1->DocumentComplete.connect([&](browser::Dispatch d, QString url) {
        if (d == form.WebBrowser1->Object() && url != "about:blank")
            ++count;
    });
    form.mnustart->Click.raise();
    long after50 = 0;
    QElapsedTimer t;
    t.start();
    while (count < switches) {
        clock->advance(250);
        QCoreApplication::processEvents();
        if (count >= 50 && after50 == 0) {
            QCoreApplication::processEvents();
            after50 = rssKb();
        }
    }
    QCoreApplication::processEvents();
    const long end = rssKb();
    form.engine.StopCycling();
    forms::Unload(form);
    std::printf("endurance, test engine, virtual clock: %d switches in %.1f s of real time\n",
                count, t.elapsed() / 1000.0);
    std::printf("  memory after 50: %ld kB, after %d: %ld kB, growth %+.1f%% (goal within 10%%)\n",
                after50, count, end, after50 ? (end - after50) * 100.0 / after50 : 0);
    return 0;
}

int runEnduranceReal(int switches)
{
    LocalPages pages;
    QTemporaryDir home;
    browser::ScopedEngineFactory factory(
        [&home] { return std::make_unique<browser::WebEngine>(browser::profileFor(home.path())); });
    QTemporaryDir folder;
    writeList(folder.path(), pages.list("1s"));
    quorrel::frmQuorrel1 form;
    form.AppPath = folder.path();
    form.Show();
    int count = 0;
    form.WebBrowser1->DocumentComplete.connect([&](browser::Dispatch d, QString url) {
        if (d == form.WebBrowser1->Object() && !form.WebBrowser1->Busy() && url != "about:blank")
            ++count;
    });
    form.mnustart->Click.raise();
    long own50 = 0, tree50 = 0;
    const bool ok = waitUntil(
        [&] {
            if (count >= 50 && own50 == 0) {
                own50 = rssKb();
                tree50 = helpersRssKb();
            }
            return count >= switches;
        },
        switches * 4000);
    const long own = rssKb(), tree = helpersRssKb();
    form.engine.StopCycling();
    forms::Unload(form);
    if (!ok) {
        std::fprintf(stderr, "only %d switches\n", count);
        return 1;
    }
    std::printf("endurance, real engine: %d switches\n", count);
    std::printf("  this process: after 50 %ld kB, at the end %ld kB, growth %+.1f%% (goal within "
                "10%%)\n",
                own50, own, own50 ? (own - own50) * 100.0 / own50 : 0);
    std::printf("  engine helpers: after 50 %ld kB, at the end %ld kB, growth %+.1f%%\n", tree50,
                tree, tree50 ? (tree - tree50) * 100.0 / tree50 : 0);
    return 0;
}

// ---- idle -----------------------------------------------------------------------------------

int runIdle(int windowSeconds)
{
    LocalPages pages;
    QTemporaryDir home;
    browser::ScopedEngineFactory factory(
        [&home] { return std::make_unique<browser::WebEngine>(browser::profileFor(home.path())); });
    QTemporaryDir folder;
    // One static page shown for an hour.
    writeList(folder.path(), "Delay1^100^^^^None\r\n" + pages.pages[0] + "^3600s^0^^0^\r\n");
    quorrel::frmQuorrel1 form;
    form.AppPath = folder.path();
    form.Show();
    bool shown = false;
    form.WebBrowser1->DocumentComplete.connect([&](browser::Dispatch d, QString url) {
        if (d == form.WebBrowser1->Object() && url != "about:blank")
            shown = true;
    });
    form.mnustart->Click.raise();
    if (!waitUntil([&] { return shown; }, 30000)) {
        std::fprintf(stderr, "the page never completed\n");
        return 1;
    }
    waitMs(5000); // start-up settles
    benchmain::TreeCpuMeter meter(getpid());
    meter.sample();
    const std::int64_t t0 = benchmain::steadyNowNs();
    // One reading at each end: the meter walks the whole of /proc for the engine's helpers,
    // and it runs in the very process it measures, so each reading in between would be
    // counted as Quorrel's own idle time (the helpers of a static page do not come and go).
    waitMs(windowSeconds * 1000); // the window's own timers run as they do on a display machine
    meter.sample();
    const double seconds = (benchmain::steadyNowNs() - t0) / 1e9;
    const double share =
        double(meter.ticksSinceFirstSample()) / benchmain::TreeCpuMeter::ticksPerSecond() / seconds;
    form.engine.StopCycling();
    forms::Unload(form);
    // Where the time goes: the busiest threads of this process (the engine's browser side runs
    // in it too).
    int listed = 0;
    for (const auto& [name, ticks] : meter.rootThreads()) {
        if (listed++ == 5 || ticks == 0)
            break;
        std::printf("  thread %-20s %6.2f%%\n", qPrintable(name),
                    ticks / benchmain::TreeCpuMeter::ticksPerSecond() / seconds * 100);
    }
    const double own = double(meter.rootTicksSinceFirstSample()) /
                       benchmain::TreeCpuMeter::ticksPerSecond() / seconds;
    std::printf("idle with a static page shown, %.0f s: %.2f%% of one core (goal under 1%%), "
                "of which Quorrel's own process %.2f%%, %d processes\n",
                seconds, share * 100, own * 100, meter.processesSeen());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode != "switch" && mode != "endurance" && mode != "endurance-real" && mode != "idle" &&
        mode != "loads") {
        std::fprintf(stderr,
                     "usage: %s switch [--reps 12] | loads [--reps 120] | "
                     "endurance [--switches 2000] | endurance-real [--switches 300] | "
                     "idle [--window 20]\n",
                     argv[0]);
        return 2;
    }
    if (mode == "endurance") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        benchmain::requireDisplay(argv[0]);
        browser::prepareWebEngineProcess();
    }
    TimedApp app(argc, argv);
    QApplication::setApplicationName("QuorrelBench");
    if (mode == "switch")
        return runSwitch(argInt(argc, argv, "--reps", 12));
    if (mode == "loads")
        return runLoads(argInt(argc, argv, "--reps", 120));
    if (mode == "endurance")
        return runEnduranceFake(argInt(argc, argv, "--switches", 2000));
    if (mode == "endurance-real")
        return runEnduranceReal(argInt(argc, argv, "--switches", 300));
    return runIdle(argInt(argc, argv, "--window", 20));
}
