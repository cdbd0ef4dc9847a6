// Tavrin's side of the tab benchmarks (bench_tavrin_tabs): Tavrin's session, made as the program
// makes it (main/main.cpp), plays the tab scenario of bench/support/tab_scenario.h through the
// routines a user's clicks reach: a click on a tab of the tab bar, the "new tab" and "remove
// tab" buttons. Started by the runner in a throw-away home, like the program.
//
//   bench_tavrin_tabs_host LIGHTPAGE [--switches K] [--adds K] [--timeout SECONDS] [--xtest]
//       [--switch-rests SECONDS,...]
// --xtest clicks the tabs of the switches with the pointer, through the X server.
// --switch-rests: the rests before the switches, K switches after each (0.5 and 5 s).
#include "bench/main/tavrin_host.h"
#include "bench/support/tab_scenario.h"
#include "controls/toolbar/mc_toolbar.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"

#include <QApplication>
#include <QTimer>
#include <QUrl>
#include <cstdlib>

namespace {

class TavrinTabs : public bench_support::TabDriver {
public:
    explicit TavrinTabs(tavrin::frmBrowse& f) : f_(f) {}

    void fill(int n, const QUrl& page) override
    {
        clickTab(1);
        while (f_.numtabs < n) {
            const int before = f_.numtabs;
            f_.AddRemoveWebTab(1); // at the end
            if (f_.numtabs == before)
                break;
        }
        while (f_.numtabs > n && f_.numtabs > 1) {
            const int before = f_.numtabs;
            f_.shft = QStringLiteral("xx"); // the last tab
            f_.AddRemoveWebTab(0);
            f_.shft.clear();
            if (f_.numtabs == before)
                break;
        }
        for (int p = 1; p <= f_.numtabs; ++p)
            if (browser::WebBrowser* b = f_.TabBrowser(f_.tabmap[std::size_t(p)]))
                if (QUrl(b->LocationURL()) != page)
                    b->Navigate2(page.toString(QUrl::FullyEncoded));
        clickTab(1);
    }
    bool allComplete(const QUrl& page) override
    {
        for (int p = 1; p <= f_.numtabs; ++p) {
            browser::WebBrowser* b = f_.TabBrowser(f_.tabmap[std::size_t(p)]);
            if (!b || b->Busy() || b->ReadyState() != 4 || QUrl(b->LocationURL()) != page)
                return false;
        }
        return true;
    }
    QWidget* currentView() override
    {
        browser::WebBrowser* b = f_.TabBrowser(f_.websw);
        return b && b->engine() ? b->engine()->widget() : nullptr;
    }
    void clickTab(int position) override
    {
        if (f_.SelectedTabPosition() != position)
            f_.WebTabBar_Click(position);
    }
    void clickNewTab() override { f_.TabBarButtonCommand(88); }
    bool currentComplete() override
    {
        browser::WebBrowser* b = f_.TabBrowser(f_.websw);
        return b && !b->Busy() && b->ReadyState() == 4;
    }
    void clickNewTabTo(const QUrl& page) override
    {
        f_.TabBarButtonCommand(88);
        if (browser::WebBrowser* b = f_.TabBrowser(f_.websw))
            b->Navigate2(page.toString(QUrl::FullyEncoded));
    }
    bool currentShows(const QUrl& page) override
    {
        browser::WebBrowser* b = f_.TabBrowser(f_.websw);
        return b && !b->Busy() && b->ReadyState() == 4 && QUrl(b->LocationURL()) == page;
    }
    void removeCurrentTab() override { f_.TabBarButtonCommand(89); }
    void loadInTab(int position, const QUrl& url) override
    {
        if (browser::WebBrowser* b = f_.TabBrowser(f_.tabmap[std::size_t(position)]))
            b->Navigate2(url.toString(QUrl::FullyEncoded));
    }
    bool tabShows(int position, const QUrl& url) override
    {
        browser::WebBrowser* b = f_.TabBrowser(f_.tabmap[std::size_t(position)]);
        return b && !b->Busy() && b->ReadyState() == 4 && QUrl(b->LocationURL()) == url;
    }
    // The tab strip (the web-tab bar's drawn box: which buttons are down), the address box and
    // the caption. The location line and the other controls the switch sets change in the same
    // turn as the address box, and so are drawn in its paint pass.
    std::vector<bench_support::WindowPart> windowParts() override
    {
        std::vector<bench_support::WindowPart> parts;
        parts.push_back({"strip", [this]() -> QWidget* { return f_.WebTabBar().picMain(); },
                         [this] {
                             controls::McToolBar& bar = f_.WebTabBar();
                             QString down;
                             for (int i = 1; i <= bar.Button_Count(); ++i)
                                 down += bar.GetButtonValue(i, 5).toBool() ? QLatin1Char('1')
                                                                           : QLatin1Char('0');
                             return down;
                         },
                         false});
        parts.push_back({"address", [this] { return f_.Combo1->widget(); },
                         [this] { return f_.Combo1->Text(); }, false});
        parts.push_back({"caption", [this] { return f_.hostWidget()->window(); },
                         [this] { return f_.hostWidget()->window()->windowTitle(); }, true});
        return parts;
    }
    // The middle of the tab's button on the tab bar (its buttons are tabs, one row, no
    // separators: the bar's own layout of a row of equal buttons).
    QPoint tabPoint(int position) override
    {
        controls::McToolBar& bar = f_.WebTabBar();
        QWidget* box = bar.picMain();
        if (!box || !box->isVisible() || position < 1 || position > bar.Button_Count())
            return {};
        const int perRow = bar.ButtonsPerRow() > 0 ? bar.ButtonsPerRow() : bar.Button_Count();
        const QPoint origin = bar.BorderStyle() != 0 ? QPoint(2, 5) : QPoint(0, 0);
        const QPoint cell(origin.x() + (position - 1) % perRow * bar.ButtonsWidth(),
                          origin.y() + (position - 1) / perRow * bar.ButtonsHeight());
        return box->mapToGlobal(cell + QPoint(bar.ButtonsWidth() / 2, bar.ButtonsHeight() / 2));
    }

private:
    tavrin::frmBrowse& f_;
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
    bench_support::ScenarioOptions o;
    o.lightPage = QUrl::fromUserInput(args[1], QString(), QUrl::AssumeLocalFile);
    o.xtest = args.contains("--xtest");
    o.switchRestsMs = bench_support::switchRestsArgument(args, o.switchRestsMs);
    for (int i = 2; i + 1 < args.size(); ++i) {
        if (args[i] == "--switches")
            o.switches = std::max(0, args[i + 1].toInt());
        else if (args[i] == "--adds")
            o.adds = std::max(0, args[i + 1].toInt());
        else if (args[i] == "--timeout")
            o.timeoutMs = std::max(5, args[i + 1].toInt()) * 1000;
    }
    // Tavrin starts as if from its icon: no address on its command line.
    shell::ScopedCommandLine noAddress({});

    tavrin::TavrinSession session;
    benchmain::startTavrinSession(session);
    if (!session.core.DataFolder.isEmpty())
        QTimer::singleShot(0, [&session] { browser::profileFor(session.core.DataFolder); });
    if (!benchmain::waitForTavrinUp(session, o.timeoutMs))
        return 1;
    TavrinTabs tabs(session.mainWindow());
    const int rc = bench_support::runTabScenario(tabs, o);
    std::_Exit(rc); // what a benchmark measured is printed; the engine's shutdown is not needed
}
