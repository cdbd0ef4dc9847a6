// The cost of the XP look. Goals: painting a form of 100 themed controls takes under twice the
// time of the same form unthemed (compare Arg 1 with Arg 0); a pointer resting over a themed
// control costs no repaint and starts no timer.

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "bench/support/bench_main.h"
#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/text_box.h"

using namespace controls::xp;

namespace {

// 100 controls: 25 each of buttons, check boxes, combo boxes and text boxes, plus nothing else.
class HundredControls : public forms::Form {
public:
    forms::ControlArray<forms::CommandButton> Command1{this, "Command1"};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1"};
    forms::ControlArray<forms::ComboBox> Combo1{this, "Combo1"};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1"};

protected:
    void design() override
    {
        Move(0, 0, 1000 * 15, 700 * 15);
        for (int i = 0; i < 25; ++i) {
            const double top = (10 + i * 26) * 15.0;
            Command1.Load(i);
            Command1(i).Move(10 * 15, top, 90 * 15, 24 * 15);
            Command1(i).setCaption(QStringLiteral("Button %1").arg(i));
            Check1.Load(i);
            Check1(i).Move(110 * 15, top, 120 * 15, 17 * 15);
            Check1(i).setCaption(QStringLiteral("Check %1").arg(i));
            Combo1.Load(i);
            Combo1(i).Move(240 * 15, top, 120 * 15, 21 * 15);
            Text1.Load(i);
            Text1(i).Move(370 * 15, top, 120 * 15, 21 * 15);
        }
    }
};

void BM_PaintFormOf100Controls(benchmark::State& state)
{
    HundredControls f;
    f.Show();
    auto xpc = std::make_unique<WindowsXPC>(f);
    if (state.range(0) == 1)
        xpc->InitSubClassing();
    QWidget* window = f.window();
    QPixmap target(window->size());
    for (auto _ : state) {
        window->render(&target);
        benchmark::DoNotOptimize(target);
    }
    xpc.reset();
    forms::Unload(f);
}
BENCHMARK(BM_PaintFormOf100Controls)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The pointer resting over a themed button: moves change nothing, so nothing repaints.
void BM_PointerRestingOverThemedButton(benchmark::State& state)
{
    HundredControls f;
    f.Show();
    WindowsXPC xpc(f);
    xpc.InitSubClassing();
    QWidget* w = f.Command1(0).widget();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &enter);
    for (auto _ : state) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    xpc.EndVorEVASubClassing();
    forms::Unload(f);
}
BENCHMARK(BM_PointerRestingOverThemedButton)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
