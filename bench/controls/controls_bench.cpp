// Drawing and hover costs of the toolbar control and the XP-style button.
// Goals: a full redraw of a 20-button toolbar and of a button each well under 1 ms; a pointer
// resting over a control costs next to nothing (the hover timer stops after five ticks, and a
// move that changes nothing does no drawing).

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "controls/button/uc_button.h"
#include "controls/common/property_bag.h"
#include "controls/toolbar/mc_toolbar.h"
#include "platform/forms/form.h"
#include "platform/win/window_handles.h"

using namespace controls;

namespace {

Picture icon(int i)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setBrush(QColor::fromHsv((i * 37) % 360, 200, 220));
    p.drawEllipse(1, 1, 13, 13);
    return Picture::fromImage(img, Picture::Icon);
}

// The form the measured controls sit on (kept for the whole run).
class BenchForm : public forms::Form {
protected:
    void design() override { Move(0, 0, 1200 * 15, 400 * 15); }
};

forms::Form& host()
{
    static auto* form = new BenchForm;
    return *form;
}

std::unique_ptr<McToolBar> twentyButtonBar(int mode)
{
    auto bar = std::make_unique<McToolBar>(host());
    bar->Move(0, 0, (20 * 48 + 20) * 15, 40 * 15);
    bar->ReadProperties(PropertyBag());
    bar->setButtonsPerRow(20);
    bar->setButtonsWidth(48);
    bar->setButtonsHeight(40);
    bar->setButtonsMode(mode);
    bar->setBackGradient(3);
    bar->setButton_Count(20);
    for (int n = 1; n <= 20; ++n) {
        bar->SetButtonValue(n, 1, QString("Tab %1").arg(n));
        bar->SetButtonValue(n, 3, QVariant::fromValue(icon(n)));
        bar->SetButtonValue(n, 4, 0);
    }
    return bar;
}

void moveTo(QWidget* w, QPoint at)
{
    QMouseEvent ev(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Relayout and redraw with the background painted again (gradient over the whole bar).
void BM_McToolBarFullRedraw(benchmark::State& state)
{
    auto bar = twentyButtonBar(int(state.range(0)));
    for (auto _ : state)
        bar->Resize();
}
BENCHMARK(BM_McToolBarFullRedraw)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// A redraw on the kept background, as a change of hot button does.
void BM_McToolBarHoverRedraw(benchmark::State& state)
{
    auto bar = twentyButtonBar(5);
    int x = 10;
    for (auto _ : state) {
        x = x == 10 ? 60 : 10;
        moveTo(bar->picMain(), {x, 20});
    }
}
BENCHMARK(BM_McToolBarHoverRedraw)->Unit(benchmark::kMicrosecond);

// The pointer resting over a button: moves that land on the same place change nothing.
void BM_McToolBarRestingPointer(benchmark::State& state)
{
    auto bar = twentyButtonBar(5);
    moveTo(bar->picMain(), {60, 20});
    for (auto _ : state)
        moveTo(bar->picMain(), {60, 20});
}
BENCHMARK(BM_McToolBarRestingPointer)->Unit(benchmark::kMicrosecond);

// One hover-timer tick of the bar (there are five per rest, then the timer stops).
void BM_McToolBarHoverTick(benchmark::State& state)
{
    auto bar = twentyButtonBar(5);
    moveTo(bar->picMain(), {60, 20});
    const HWND hwnd = win::handleOf(bar->picMain());
    for (auto _ : state)
        SendMessage(hwnd, WM_TIMER, 2, 0); // a timer id the bar does not stop
}
BENCHMARK(BM_McToolBarHoverTick)->Unit(benchmark::kMicrosecond);

void BM_ucButtonRedraw(benchmark::State& state)
{
    ucButton b(host());
    b.buttoncolor = 0x8000000F;
    b.setOfficeXPStyle(state.range(0) != 0);
    b.setButtonPicture(icon(3));
    b.setCaption("Favorites");
    int s = 0;
    for (auto _ : state) {
        s = s == 1 ? 0 : 1; // hot (the costliest look) and normal in turn
        b.Redraw(s);
    }
}
BENCHMARK(BM_ucButtonRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A pointer resting over a hot button: moves repaint nothing.
void BM_ucButtonRestingPointer(benchmark::State& state)
{
    ucButton b(host());
    b.buttoncolor = 0x8000000F;
    b.setButtonPicture(icon(3));
    moveTo(b.widget(), {5, 5});
    for (auto _ : state)
        moveTo(b.widget(), {5, 5});
}
BENCHMARK(BM_ucButtonRestingPointer)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
