// paint_bench.cpp: a tick of the largest flock with its paint, through Form1 on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include <memory>

#include "application.h"
#include "help.h"
#include "mgmain.h"

namespace {

using brellwin::ui::TApplication;
using brellwin::ui::TForm1;

// A shown Form1 with 100 sheep at the fastest speed and the pointer in the
// middle; the timer is held so that each iteration is one tick.
struct Setup {
    TApplication application;
    brellwin::ui::THelp help;
    std::unique_ptr<TForm1> form;

    Setup()
    {
        application.Title = "Brellwin";
        form = std::make_unique<TForm1>(application, help, 1);
        form->show();
        form->findChild<QTimer*>("Timer1")->stop();
        form->GameCore().sheepClick(100);
        form->GameCore().speedClick(15);
        form->GameCore().FormMouseMove(225, 175);
        QCoreApplication::processEvents();
    }

    void Tick()
    {
        form->Timer1Timer();
        // The clock is wound back before it runs out: every tick is an ordinary one.
        if (form->GameCore().State().TicksLeft < 10)
            form->GameCore().State().TicksLeft = 2299;
    }
};

// The tick, then everything the event loop does before the next one: the
// repaint of what changed and the status item.
void BM_TickAndPaint100Sheep(benchmark::State& state)
{
    Setup s;
    for (auto _ : state) {
        s.Tick();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TickAndPaint100Sheep);

// The same ticks with the paint held back: the difference is the paint.
void BM_TickUnpainted100Sheep(benchmark::State& state)
{
    Setup s;
    s.form->setUpdatesEnabled(false);
    for (auto _ : state) {
        s.Tick();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TickUnpainted100Sheep);

} // namespace

int main(int argc, char** argv)
{
    // Measures Qt's own painting into memory, with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
