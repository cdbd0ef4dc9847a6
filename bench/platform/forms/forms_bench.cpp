// Goals: creating and showing a form of 1,000 controls under 150 ms; an idle 75 ms tick whose
// handler sets properties to the values they already have under 20 µs.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/vb/clock.h"

namespace {

class BigForm : public forms::Form {
public:
    forms::ControlArray<forms::Label> Label1{this, "Label1"};
    forms::ControlArray<forms::CommandButton> Command1{this, "Command1"};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1"};
    forms::ControlArray<forms::PictureBox> Picture1{this, "Picture1"};

protected:
    void design() override
    {
        Move(0, 0, 15000, 11000);
        for (int i = 0; i < 250; ++i) {
            const double x = (i % 25) * 600, y = (i / 25) * 1000;
            Label1.Load(i);
            Label1(i).Move(x, y, 560, 240);
            Label1(i).setCaption(QString::number(i));
            Command1.Load(i);
            Command1(i).Move(x, y + 250, 560, 240);
            Command1(i).setCaption("OK");
            Text1.Load(i);
            Text1(i).Move(x, y + 500, 560, 240);
            Picture1.Load(i);
            Picture1(i).Move(x, y + 750, 560, 240);
        }
    }
};

void BM_CreateAndShowThousandControls(benchmark::State& state)
{
    vb::ScopedVirtualClock clock;
    for (auto _ : state) {
        BigForm f;
        f.Show();
        QApplication::processEvents(); // the first paint
        state.PauseTiming();
        forms::Unload(f);
        clock->processDue();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAndShowThousandControls)->Unit(benchmark::kMillisecond)->Iterations(10);

class ClockForm : public forms::Form {
public:
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::Timer> Timer1{this, "Timer1"};
    std::int64_t ticks = 0;

protected:
    void design() override
    {
        Label1->setCaption("12:00:00");
        Label1->setBackColor(forms::vbWhite);
        Command1->setCaption("Go");
        Text1->setText("http://example.com/");
        Timer1->setInterval(75);
        Timer1->Tick.connect([this] {
            ++ticks;
            // What a status tick does when nothing changed.
            Label1->setCaption("12:00:00");
            Label1->setBackColor(forms::vbWhite);
            Label1->setVisible(true);
            Label1->setToolTipText("");
            Command1->setCaption("Go");
            Command1->setEnabled(true);
            Command1->Move(0, 0, 1200, 375);
            Text1->setText("http://example.com/");
            setCaption("Tavrin");
            setWidth(Width());
        });
    }
};

void BM_IdleTick(benchmark::State& state)
{
    vb::ScopedVirtualClock clock;
    ClockForm f;
    f.Show();
    QApplication::processEvents();
    for (auto _ : state)
        clock->advance(75);
    state.counters["ticks"] = double(f.ticks);
    if (f.ticks != std::int64_t(state.iterations()))
        state.SkipWithError("the timer did not tick once per 75 ms");
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
