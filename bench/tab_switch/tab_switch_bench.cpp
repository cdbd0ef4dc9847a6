// A tab switch as a person makes it: the pointer rests on the other tab's button of the web-tab
// bar, the button is pressed (the bar draws it down; the window paints) and let go (the tab
// switches; the window paints the switch). What the program itself does from the press to the
// switch on screen, without a display server or a web engine's own drawing:
//   BM_PointerSwitch - one switch (tab 1 to 2 or back), press, paint, release, paint.
// Counters per switch: widgets painted, the pixels they painted, paint passes of the window.
// A Tavrin main window (the program's own start, 6 tabs) runs on the offscreen platform with the
// test web engine and the virtual clock, in a throw-away data folder.
//   build/bin/bench_tavrin_tab_switch
// Instruction counts of the switch alone (a loaded machine does not change them):
//   valgrind --tool=callgrind --toggle-collect='*switchOnce*' build/bin/bench_tavrin_tab_switch
//       --benchmark_min_time=0.2   (one command line)

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <cstdio>

#include "bench/support/bench_main.h"
#include "bench/support/tavrin_window.h"
#include "controls/toolbar/mc_toolbar.h"
#include "platform/browser/web_browser.h"

namespace {

struct Window : bench_support::TavrinWindow {
    Window()
    {
        // Tabs 1 and 2 on two pages of one title, so that the address box and the location
        // line change with a switch and the caption does not, as in the outside runner.
        for (const char* url : {"http://a.test/", "http://a.test/?2"})
            web.addPage(browser::FakePage{QString::fromLatin1(url), QStringLiteral("Static page"),
                                          QStringLiteral("A static page")});
        start();
        f->setWindowState(forms::vbNormal);
        f->Move(600, 600, 12280, 8860);
        f->hostWidget()->window()->show();
        for (int p = 1; p <= 2; ++p)
            if (browser::WebBrowser* b = f->TabBrowser(f->tabmap[std::size_t(p)]))
                b->Navigate2(p == 1 ? QStringLiteral("http://a.test/")
                                    : QStringLiteral("http://a.test/?2"));
        clock->advance(2000);
        // A page's view draws all of its box, as the engine's does: what lies under it is not
        // drawn with it.
        for (int p = 1; p <= f->numtabs; ++p)
            if (browser::WebBrowser* b = f->TabBrowser(f->tabmap[std::size_t(p)]))
                if (b->engine() && b->engine()->widget())
                    b->engine()->widget()->setAttribute(Qt::WA_OpaquePaintEvent);
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // The middle of the tab's button on the web-tab bar, in the bar's drawn box.
    QPoint tabPoint(int position) const
    {
        controls::McToolBar& bar = f->WebTabBar();
        const int perRow = bar.ButtonsPerRow() > 0 ? bar.ButtonsPerRow() : bar.Button_Count();
        const QPoint origin = bar.BorderStyle() != 0 ? QPoint(2, 5) : QPoint(0, 0);
        const QPoint cell(origin.x() + (position - 1) % perRow * bar.ButtonsWidth(),
                          origin.y() + (position - 1) / perRow * bar.ButtonsHeight());
        return cell + QPoint(bar.ButtonsWidth() / 2, bar.ButtonsHeight() / 2);
    }
};

Window& window()
{
    return bench_support::lateWindow<Window>();
}

// Counts the paints of every widget and the pixels they cover.
class PaintCount : public QObject {
public:
    PaintCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    long paints = 0, pixels = 0, passes = 0;
    // With TAB_SWITCH_PAINTS set, each paint is listed on standard error.
    const bool list = qEnvironmentVariableIsSet("TAB_SWITCH_PAINTS");

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::UpdateRequest)
            ++passes;
        if (e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        ++paints;
        long area = 0;
        for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
            area += long(r.width()) * r.height();
        pixels += area;
        if (list) {
            auto* w = static_cast<QWidget*>(o);
            const QRect b = static_cast<QPaintEvent*>(e)->region().boundingRect();
            const QPoint at = w->mapTo(w->window(), b.topLeft());
            std::fprintf(stderr, "  paint %s '%s' %dx%d+%d+%d: %ld pixels\n",
                         w->metaObject()->className(), qPrintable(w->accessibleName()), b.width(),
                         b.height(), at.x(), at.y(), area);
        }
        return false;
    }
};

// One switch to the tab at `to`: the pointer is on its button already.
__attribute__((noinline)) void switchOnce(QWidget* box, QPoint at)
{
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, at);
    Window::settle();
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, at);
    Window::settle();
}

void BM_PointerSwitch(benchmark::State& state)
{
    Window& w = window();
    QWidget* box = w.f->WebTabBar().picMain();
    int to = 2;
    long switches = 0;
    PaintCount count;
    long paints = 0, pixels = 0, passes = 0;
    for (auto _ : state) {
        // The pointer comes to rest on the other tab (not timed: a person's move, and the bar's
        // hover look with it).
        state.PauseTiming();
        QTest::mouseMove(box, w.tabPoint(to));
        Window::settle();
        const long p0 = count.paints, x0 = count.pixels, s0 = count.passes;
        if (count.list)
            std::fprintf(stderr, "switch to %d\n", to);
        state.ResumeTiming();
        switchOnce(box, w.tabPoint(to));
        state.PauseTiming();
        paints += count.paints - p0;
        pixels += count.pixels - x0;
        passes += count.passes - s0;
        ++switches;
        if (w.f->websw != to)
            state.SkipWithError("the click did not switch the tab");
        to = to == 2 ? 1 : 2;
        state.ResumeTiming();
    }
    if (switches > 0) {
        state.counters["paints"] = double(paints) / double(switches);
        state.counters["pixels"] = double(pixels) / double(switches);
        state.counters["passes"] = double(passes) / double(switches);
    }
}
} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    // TAB_SWITCH_ITERATIONS=N: exactly N switches (for instruction counts per switch).
    benchmark::internal::Benchmark* b =
        benchmark::RegisterBenchmark("BM_PointerSwitch", BM_PointerSwitch)
            ->Unit(benchmark::kMicrosecond);
    if (const int n = qEnvironmentVariableIntValue("TAB_SWITCH_ITERATIONS"); n > 0)
        b->Iterations(n);
    const int rc = bench_support::runBenchmarks(argc, argv);
    bench_support::dropWindow<Window>();
    return rc;
}
