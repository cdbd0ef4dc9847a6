// Tavrin's side of the new-window benchmark (bench_tavrin_windows): Tavrin's session, made as the
// program makes it (main/main.cpp), plays the new-window scenario of
// bench/support/window_scenario.h. A further window is asked for as the "New Window" command
// asks for one with an address: a full browser window (a real frmBrowse with its own browsers,
// on the same engine profile, in the same process) that opens the address.
//
//   bench_tavrin_windows_host PAGE [--windows N] [--timeout SECONDS] [--xtest] [--early]
//       [--early-start-page]
// --early asks for one window by the routine as soon as the main window shows the page, early in
// the session (before the start-up's spare window is made, when the program has not idled yet).
// Tavrin is then started with the page's address on its command line, so that tab 1 shows the
// page the further window opens, as the viewer's first window does: on both sides the further
// window's page finds a renderer of its site. --early-start-page asks instead as soon as the
// start page is complete (tab 1 keeps it): Tavrin's own pages are served under their own scheme,
// another site than the light page's file: address, so the further window's page then waits for
// a renderer process of its own to start, which the viewer's does not.
// --xtest asks for each window as a user does: a click on "File" in the menu band, then a click
// on its item "Open New Browser Window", both through the X server. The window then opens the
// page the main window shows (the light page), as that command does.
// Besides the scenario's lines it prints, before each "window" line, "main-thread <ms> ms <n>
// faults <how>": the main thread's CPU time and minor page faults from the request to the page's
// completion, and whether the window was a spare designed ahead ("spare") or built at the
// request ("built") (the runner passes over such lines).
#include "bench/main/tavrin_host.h"
#include "bench/support/window_scenario.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/label.h"
#include "platform/forms/menu.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

bool showsComplete(browser::WebBrowser* b, const QUrl& page)
{
    return b && !b->Busy() && b->ReadyState() == 4 && QUrl(b->LocationURL()) == page;
}

class TavrinWindows : public bench_support::WindowDriver {
public:
    // onStartPage: the main window keeps the start page it started on, and the request comes as
    // soon as the start-up has shown it (else it comes once tab 1 shows the page, opened from the
    // command line).
    TavrinWindows(tavrin::TavrinSession& s, bool onStartPage) : s_(s), onStartPage_(onStartPage) {}

    void showFirst(const QUrl& page) override
    {
        if (!onStartPage_ && QUrl(s_.mainWindow().WebBrowser1->LocationURL()) != page)
            s_.mainWindow().WebBrowser1->Navigate2(page.toString(QUrl::FullyEncoded));
    }
    bool firstComplete(const QUrl& page) override
    {
        browser::WebBrowser* b = &*s_.mainWindow().WebBrowser1;
        return onStartPage_ ? !b->Busy() && b->ReadyState() == 4 : showsComplete(b, page);
    }
    void openWindow(const QUrl& page) override
    {
        beforePointerRequest();
        tavrin::frmBrowse& f = s_.mainWindow();
        f.favneww = page.toString(QUrl::FullyEncoded);
        f.shft = QStringLiteral("o");
        f.OpenNewBrowserWindow();
        f.shft.clear();
        followNewest();
    }
    QPoint requestPoint() override
    {
        tavrin::frmBrowse& f = s_.mainWindow();
        if (!followsMenu_) {
            // After the program's own handler, which has opened the window by then.
            f.mnuopen->Click.connect([this] { followNewest(); });
            followsMenu_ = true;
        }
        forms::Label* file = f.Label7.find(kFileLabel);
        QWidget* w = file ? file->widget() : nullptr;
        if (!w || !w->isVisible())
            return {};
        return w->mapToGlobal(w->rect().center());
    }
    bool requestIsMenuItem() const override { return true; }
    QString firstSizes() override
    {
        tavrin::frmBrowse& f = s_.mainWindow();
        browser::WebBrowser* b = &*f.WebBrowser1;
        QWidget* view = b->engine() ? b->engine()->widget() : nullptr;
        return bench_support::sizeText(f.hostWidget()->window()->size()) + QLatin1Char(' ') +
               bench_support::sizeText(view ? view->size() : QSize());
    }
    QString newestSize() override
    {
        const std::vector<tavrin::frmBrowse*> all = s_.windows();
        return all.size() < 2 ? QString()
                              : bench_support::sizeText(all.back()->hostWidget()->window()->size());
    }
    void frontFirstWindow() override { s_.mainWindow().ZOrder(forms::vbBringToFront); }
    QPoint requestItemPoint() override
    {
        QAction* item = s_.mainWindow().mnuopen->action();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible() || !menu->actions().contains(item))
            return {};
        return menu->mapToGlobal(menu->actionGeometry(item).center());
    }
    void beforePointerRequest() override
    {
        atRequest_ = mainThreadUsage();
        windowsBefore_ = s_.windows().size();
        reported_ = false;
        fromSpare_ = s_.hasSpareWindow();
    }
    bool newestComplete(const QUrl& page) override
    {
        const std::vector<tavrin::frmBrowse*> all = s_.windows();
        // A window the request opened: a click reaches the program some time after it is sent.
        const bool complete =
            all.size() > windowsBefore_ && showsComplete(&*all.back()->WebBrowser1, page);
        if (complete && !reported_) {
            // What the main thread did from the request to the page's completion: steadier than
            // the window's time, which waits for the engine's other threads and processes too.
            const rusage now = mainThreadUsage();
            std::printf("main-thread %.3f ms %ld faults %s\n",
                        (cpuUs(now) - cpuUs(atRequest_)) / 1000.0,
                        now.ru_minflt - atRequest_.ru_minflt, fromSpare_ ? "spare" : "built");
            reported_ = true;
        }
        return complete;
    }

private:
    // "File" among the menu band's labels.
    static constexpr int kFileLabel = 1;

    // The end is read at the new window's page's completion, after the program's own handlers.
    void followNewest()
    {
        const std::vector<tavrin::frmBrowse*> all = s_.windows();
        if (all.size() < 2)
            return;
        browser::WebBrowser* b = &*all.back()->WebBrowser1;
        b->DocumentComplete.connect([this, b](browser::Dispatch d, QString) {
            if (d == b->Object() && completionSeen)
                completionSeen();
        });
    }

    static rusage mainThreadUsage()
    {
        rusage r{};
        getrusage(RUSAGE_THREAD, &r);
        return r;
    }
    static double cpuUs(const rusage& r)
    {
        return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e6 +
               double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
    }

    tavrin::TavrinSession& s_;
    bool onStartPage_ = false;
    rusage atRequest_{};
    std::size_t windowsBefore_ = 1;
    bool reported_ = false;
    bool fromSpare_ = false;
    bool followsMenu_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    shell::ignoreBrokenPipes();
    browser::prepareWebEngineProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    bench_support::WindowScenarioOptions o;
    o.page = QUrl::fromUserInput(args[1], QString(), QUrl::AssumeLocalFile);
    for (int i = 2; i + 1 < args.size(); ++i) {
        if (args[i] == "--windows")
            o.windows = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--timeout")
            o.timeoutMs = std::max(5, args[i + 1].toInt()) * 1000;
    }
    o.xtest = args.contains(QStringLiteral("--xtest"));
    const bool onStartPage = args.contains(QStringLiteral("--early-start-page"));
    o.early = onStartPage || args.contains(QStringLiteral("--early"));
    // Tavrin starts as if from its icon (no address on its command line), but for a window asked
    // for early on the page: then as if the page's file were opened with it, tab 1 showing it.
    const bool withAddress = o.early && !onStartPage;
    shell::ScopedCommandLine address(withAddress ? QStringList{o.page.toLocalFile()}
                                                 : QStringList{});

    tavrin::TavrinSession session;
    benchmain::startTavrinSession(session);
    if (!benchmain::waitForTavrinUp(session, o.timeoutMs))
        return 1;
    TavrinWindows windows(session, o.early && onStartPage);
    const int rc = bench_support::runWindowScenario(windows, o);
    std::_Exit(rc); // what a benchmark measured is printed; the engine's shutdown is not needed
}
