// The reference for the Tavrin benchmarks: the bare Qt WebEngine viewer (bare_viewer.h), with
// Tavrin's engine switches, profile set-up and rendering choice.
//
//   bench_browser_startup_reference PAGE [--stay] [--views N] [--size WxH] [--parked]
//       shows a window with N views (1 by default) on PAGE, the first one shown, and prints
//       "done 1" (or "done 0" when a load failed) once every view has loaded; then it ends, or
//       with --stay stays open doing nothing until it is ended. --size gives the window (and so
//       the view) a size in pixels other than 800x600, to match the page area it is set against.
//       --parked loads PAGE in the first view only; the others are made and load nothing.
//   bench_browser_startup_reference LIGHTPAGE --scenario --start-page URL [--switches K]
//       [--adds K] [--show-added] [--xtest] [--window WxH] [--switch-rests SECONDS,...]
//       [--no-spare]
//       plays the tab scenario of bench_tavrin_tabs (bench/support/tab_scenario.h): a view per
//       tab, a switch is setCurrentWidget between two loaded views, an add is a new view on URL
//       next to the current one. Above the views are a tab bar (QTabBar, one tab per view) and
//       an address box (QLineEdit); a switch sets them and the window's caption (the page's
//       title) in its own handler. The window is the views' size plus the bar and the box. An
//       add that must load navigates a view made ahead on URL (a spare, made again after each
//       such add, untimed), as Tavrin's new tab is a browser made ahead; --no-spare makes the
//       view at the click instead. --show-added makes each view the fill adds current for a
//       turn of the event loop, as a tab browser's new tab is. --xtest clicks the bar's tabs
//       with the pointer through the X server. --window makes the window that size, the views
//       keeping theirs at its top left and the rest of it empty: a window of another program's
//       size around views of its views' size. --switch-rests: the rests before the switches.
//   bench_browser_startup_reference PAGE --windows N [--xtest] [--size WxH] [--window WxH]
//       [--further-window WxH] [--early]
//       plays the new-window scenario of bench_tavrin_windows (bench/support/window_scenario.h):
//       every window is a browser window: a menu bar with a "File" menu whose one item "New
//       Window" opens a further window, an address box, a tab bar, the page's view and a status
//       bar. The first window shows one view on PAGE; each further window is a top-level window
//       of its own with one view on PAGE. --size gives each view its size, --window the first
//       window's and --further-window the further windows' (the --window size when not given;
//       without either, the first window fits its view and its controls and a further window is
//       800x600), the rest of the window left empty. --xtest clicks the menu and then the item
//       with the pointer through the X server. --early asks for one window as soon as the
//       first window's page is complete.
#include "bench/platform/browser/bare_viewer.h"
#include "bench/support/tab_scenario.h"
#include "bench/support/window_scenario.h"
#include "platform/forms/start_marks.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMargins>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSize>
#include <QStatusBar>
#include <QTabBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <cstdio>

namespace {

using bench_support::BareViewer;

class ViewerTabs : public bench_support::TabDriver {
public:
    ViewerTabs(BareViewer& v, QUrl startPage, bool showAdded, bool spare)
        : v_(v), startPage_(std::move(startPage)), showAdded_(showAdded), useSpare_(spare)
    {
    }

    void fill(int n, const QUrl& page) override
    {
        while (v_.count() > n)
            v_.removeView(v_.view(v_.count() - 1));
        for (int i = 0; i < v_.count(); ++i)
            if (v_.view(i)->url() != page)
                v_.view(i)->load(page);
        while (v_.count() < n) {
            QWebEngineView* added = v_.addView(page);
            // As a tab browser's new tab: the added view is current for a turn of the event
            // loop, and so gets its size and is shown once.
            if (showAdded_) {
                v_.setCurrent(added);
                QCoreApplication::processEvents();
            }
        }
        showTab(0);
    }
    bool allComplete(const QUrl& page) override
    {
        for (int i = 0; i < v_.count(); ++i)
            if (!v_.loaded(v_.view(i)) || v_.view(i)->url() != page)
                return false;
        return true;
    }
    QWidget* currentView() override { return v_.current(); }
    void clickTab(int position) override { showTab(position - 1); }
    void clickNewTab() override
    {
        const int at = int(v_.window().currentIndex()) + 1;
        v_.setCurrent(v_.addView(startPage_, at));
        syncChrome();
    }
    bool currentComplete() override { return v_.loaded(v_.current()); }
    // With a spare (made ahead on the start page, as Tavrin's new tab is a browser made ahead
    // with its start page complete), the new tab is the spare navigated to page; without, a
    // view made at the click.
    void clickNewTabTo(const QUrl& page) override
    {
        const int at = int(v_.window().currentIndex()) + 1;
        QWebEngineView* view = nullptr;
        if (spare_) {
            view = spare_;
            spare_ = nullptr;
            v_.adoptSpare(view, at);
            view->load(page);
        } else {
            view = v_.addView(page, at);
        }
        v_.setCurrent(view);
        syncChrome();
    }
    bool currentShows(const QUrl& page) override
    {
        return v_.loaded(v_.current()) && v_.current()->url() == page;
    }
    void removeCurrentTab() override
    {
        v_.removeView(v_.current());
        syncChrome();
    }
    void loadInTab(int position, const QUrl& url) override
    {
        if (QWebEngineView* view = v_.view(position - 1))
            view->load(url);
    }
    bool tabShows(int position, const QUrl& url) override
    {
        QWebEngineView* view = v_.view(position - 1);
        return view && v_.loaded(view) && view->url() == url;
    }
    void prepareLoadingAdd() override
    {
        if (useSpare_ && !spare_)
            spare_ = v_.addSpare(startPage_);
    }
    bool loadingAddReady() override { return !spare_ || v_.loaded(spare_); }
    QPoint tabPoint(int position) override
    {
        if (!bar_ || position < 1 || position > bar_->count())
            return {};
        return bar_->mapToGlobal(bar_->tabRect(position - 1).center());
    }
    // The tab bar, the address box and the caption: set in the switch's own handler, so that
    // the window draws them in one pass with the page, as a plain Qt program does.
    std::vector<bench_support::WindowPart> windowParts() override
    {
        std::vector<bench_support::WindowPart> parts;
        if (bar_)
            parts.push_back({"strip", [this]() -> QWidget* { return bar_; },
                             [this] { return QString::number(bar_->currentIndex()); }, false});
        if (address_)
            parts.push_back({"address", [this]() -> QWidget* { return address_; },
                             [this] { return address_->text(); }, false});
        parts.push_back({"caption", [this] { return v_.window().window(); },
                         [this] { return v_.window().window()->windowTitle(); }, true});
        return parts;
    }
    // A tab bar whose tabs show the views and an address box: a click on a tab makes its view
    // current, the address box and the caption follow in the same handler.
    void setChrome(QTabBar* bar, QLineEdit* address)
    {
        bar_ = bar;
        address_ = address;
        QObject::connect(bar_, &QTabBar::currentChanged, bar_, [this](int index) {
            if (index >= 0 && index < v_.count())
                showTab(index);
        });
        syncChrome();
    }

private:
    void showTab(int index)
    {
        v_.setCurrent(v_.view(index));
        syncChrome();
    }
    // The bar has a tab per view and the current view's tab selected; the address box and the
    // caption show the current view's address and title.
    void syncChrome()
    {
        QWebEngineView* current = v_.current();
        if (bar_) {
            const QSignalBlocker quiet(bar_);
            while (bar_->count() < v_.count())
                bar_->addTab(QStringLiteral("Page %1").arg(bar_->count() + 1));
            while (bar_->count() > v_.count())
                bar_->removeTab(bar_->count() - 1);
            bar_->setCurrentIndex(int(v_.window().currentIndex()));
        }
        if (address_)
            address_->setText(current ? current->url().toString() : QString());
        v_.window().window()->setWindowTitle(current ? current->title() : QString());
    }

    BareViewer& v_;
    QUrl startPage_;
    bool showAdded_ = false;
    bool useSpare_ = true;
    QWebEngineView* spare_ = nullptr;
    QTabBar* bar_ = nullptr;
    QLineEdit* address_ = nullptr;
};

// A browser window of the viewer: a menu bar with a "File" menu of one item, "New Window", an
// address box, a tab bar of one tab, the page's view (or the views' stack) and a status bar; the
// window given windowSize, the page keeping viewSize at its top left and the rest of the window
// empty (when the sizes are valid). Left to the end of the program: the view lives in it and
// goes with the viewer.
struct ViewerFrame {
    QWidget* window = nullptr;
    QMenuBar* bar = nullptr;
    QMenu* file = nullptr;
    QAction* item = nullptr;
};

ViewerFrame makeFrame(QWidget* page, QSize viewSize, QSize windowSize, const QUrl& address)
{
    ViewerFrame f;
    f.window = new QWidget;
    auto* column = new QVBoxLayout(f.window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    f.bar = new QMenuBar(f.window);
    f.file = f.bar->addMenu(QStringLiteral("File"));
    f.item = f.file->addAction(QStringLiteral("New Window"));
    auto* line = new QLineEdit(address.toString(), f.window);
    auto* tabs = new QTabBar(f.window);
    tabs->addTab(QStringLiteral("Page 1"));
    auto* status = new QStatusBar(f.window);
    column->addWidget(f.bar);
    column->addWidget(line);
    column->addWidget(tabs);
    if (viewSize.isValid()) {
        page->setFixedSize(viewSize);
        column->addWidget(page, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addStretch(1);
    } else {
        column->addWidget(page, 1);
    }
    column->addWidget(status);
    if (windowSize.isValid())
        f.window->resize(windowSize);
    return f;
}

class ViewerWindows : public bench_support::WindowDriver {
public:
    ViewerWindows(BareViewer& v, QSize viewSize, QSize windowSize, QSize furtherSize)
        : v_(v), viewSize_(viewSize), windowSize_(windowSize), furtherSize_(furtherSize)
    {
        v_.onLoadFinished = [this](QWebEngineView* view, bool) {
            if (view == newest_ && completionSeen)
                completionSeen();
        };
    }

    void showFirst(const QUrl& page) override
    {
        page_ = page;
        v_.setCurrent(v_.addView(page));
        first_ = makeFrame(&v_.window(), viewSize_, windowSize_, page);
        QObject::connect(first_.item, &QAction::triggered, first_.item,
                         [this] { openWindow(page_); });
        if (!windowSize_.isValid()) // the views' size plus the frame's controls
            first_.window->adjustSize();
        first_.window->show();
    }
    bool firstComplete(const QUrl&) override { return v_.loaded(v_.current()); }
    void openWindow(const QUrl& page) override
    {
        newest_ = v_.addWindowView(page);
        newestFrame_ = makeFrame(newest_, viewSize_, furtherSize_, page);
        if (!furtherSize_.isValid())
            newestFrame_.window->resize(800, 600);
        newestFrame_.window->show();
    }
    bool newestComplete(const QUrl&) override { return v_.loaded(newest_); }
    QString firstSizes() override
    {
        return bench_support::sizeText(first_.window->size()) + QLatin1Char(' ') +
               bench_support::sizeText(v_.window().size());
    }
    QString newestSize() override
    {
        return newestFrame_.window ? bench_support::sizeText(newestFrame_.window->size())
                                   : QString();
    }

    QPoint requestPoint() override
    {
        if (!first_.bar || !first_.bar->isVisible())
            return {};
        return first_.bar->mapToGlobal(
            first_.bar->actionGeometry(first_.file->menuAction()).center());
    }
    bool requestIsMenuItem() const override { return true; }
    // The window of this request, once its click has reached the menu.
    void beforePointerRequest() override { newest_ = nullptr; }
    void frontFirstWindow() override
    {
        if (first_.window)
            first_.window->raise();
    }
    QPoint requestItemPoint() override
    {
        if (!first_.file || !first_.file->isVisible())
            return {};
        return first_.file->mapToGlobal(first_.file->actionGeometry(first_.item).center());
    }

private:
    BareViewer& v_;
    QSize viewSize_, windowSize_, furtherSize_;
    QWebEngineView* newest_ = nullptr;
    ViewerFrame first_, newestFrame_;
    QUrl page_;
};

// "WxH" in pixels.
QSize sizeArgument(const QString& text)
{
    return QSize(text.section('x', 0, 0).toInt(), text.section('x', 1, 1).toInt());
}

// Grows the top-level window top to size by an empty margin at its right and bottom, so that
// what it holds keeps its size: a window of the size of the one it is set against.
void growWindowTo(QWidget& top, QSize size)
{
    const QSize grow = (size - top.size()).expandedTo(QSize(0, 0));
    const QMargins m = top.contentsMargins();
    top.setContentsMargins(m.left(), m.top(), m.right() + grow.width(), m.bottom() + grow.height());
    top.resize(top.size() + grow);
}

} // namespace

int main(int argc, char** argv)
{
    forms::startMark("main");
    bench_support::prepareBareViewerProcess();
    QApplication app(argc, argv);
    forms::startMark("app made");
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    const QUrl page = QUrl::fromUserInput(args[1], QString(), QUrl::AssumeLocalFile);
    const bool stay = args.contains("--stay");
    int views = 1;
    bench_support::ScenarioOptions scenario;
    QUrl startPage;
    QSize size, windowSize;
    for (int i = 2; i + 1 < args.size(); ++i) {
        if (args[i] == "--views")
            views = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--switches")
            scenario.switches = std::max(0, args[i + 1].toInt());
        else if (args[i] == "--adds")
            scenario.adds = std::max(0, args[i + 1].toInt());
        else if (args[i] == "--size")
            size = sizeArgument(args[i + 1]);
        else if (args[i] == "--window")
            windowSize = sizeArgument(args[i + 1]);
        else if (args[i] == "--start-page")
            startPage = QUrl::fromUserInput(args[i + 1], QString(), QUrl::AssumeLocalFile);
    }

    BareViewer viewer;
    forms::startMark("viewer made");
    if (size.width() > 0 && size.height() > 0)
        viewer.window().resize(size);
    if (const int at = int(args.indexOf("--windows")); at > 0 && at + 1 < args.size()) {
        QSize furtherSize = windowSize;
        if (const int f = int(args.indexOf("--further-window")); f > 0 && f + 1 < args.size())
            furtherSize = sizeArgument(args[f + 1]);
        ViewerWindows windows(viewer, size, windowSize, furtherSize);
        bench_support::WindowScenarioOptions o;
        o.page = page;
        o.windows = std::max(1, args[at + 1].toInt());
        o.xtest = args.contains("--xtest");
        o.early = args.contains("--early");
        return bench_support::runWindowScenario(windows, o);
    }
    if (args.contains("--scenario")) {
        ViewerTabs tabs(viewer, startPage.isEmpty() ? page : startPage,
                        args.contains("--show-added"), !args.contains("--no-spare"));
        viewer.setCurrent(viewer.addView(page));
        scenario.lightPage = page;
        scenario.xtest = args.contains("--xtest");
        scenario.switchRestsMs = bench_support::switchRestsArgument(args, scenario.switchRestsMs);
        // A tab bar and an address box above the views: the window a switch changes, as a tab
        // browser's. Left to the end of the program: the views' stack, a member of the viewer,
        // lives in it and goes with the viewer.
        auto* frame = new QWidget;
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* bar = new QTabBar(frame);
        auto* address = new QLineEdit(frame);
        const QSize stack = viewer.window().size();
        column->addWidget(bar);
        column->addWidget(address);
        column->addWidget(&viewer.window(), 1);
        tabs.setChrome(bar, address);
        frame->resize(stack.width(),
                      stack.height() + bar->sizeHint().height() + address->sizeHint().height());
        if (windowSize.isValid())
            growWindowTo(*frame, windowSize);
        frame->show();
        const int rc = bench_support::runTabScenario(tabs, scenario);
        return rc;
    }

    // --parked: only the first view loads the page; the others are made and load nothing, as
    // Tavrin's parked tabs hold no page in the engine.
    const bool parked = args.contains("--parked");
    bool reported = false;
    viewer.onLoadFinished = [&](QWebEngineView*, bool) {
        if (reported)
            return;
        bool all = true, ok = true;
        for (int i = 0; i < (parked ? 1 : viewer.count()); ++i) {
            all = all && viewer.loaded(viewer.view(i));
            ok = ok && viewer.loadedOk(viewer.view(i));
        }
        if (!all)
            return;
        reported = true;
        forms::startMark("first page");
        std::printf("done %d\n", ok ? 1 : 0);
        std::fflush(stdout);
        if (!stay)
            QCoreApplication::exit(0);
    };
    for (int i = 0; i < views; ++i)
        viewer.addView(parked && i > 0 ? QUrl() : page);
    viewer.setCurrent(viewer.view(0));
    viewer.window().show();
    forms::startMark("exec");
    return app.exec();
}
