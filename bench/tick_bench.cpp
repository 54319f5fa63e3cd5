// tick_bench.cpp: the cost of one tick with the largest flock, and of its motion step alone.
// Built once for each arithmetic; the integer one's benchmarks end in "Portable".
#include <benchmark/benchmark.h>

#include "game.h"

namespace {

// A window that draws nothing, so that only the game's own work is measured.
class NullWindow : public brellwin::Window {
public:
    void SetBrushColor(brellwin::TColor c) override { benchmark::DoNotOptimize(c); }
    void FillRect(const brellwin::TRect& r) override { benchmark::DoNotOptimize(r); }
    void SetPixel(std::int16_t, std::int16_t, brellwin::TColor) override {}
    std::int16_t ClientWidth() const override { return 450; }
    std::int16_t ClientHeight() const override { return 350; }
    void SetClientWidth(std::int16_t) override {}
    void SetClientHeight(std::int16_t) override {}
    void SetScoreCaption(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
    void SetTimerEnabled(bool) override {}
    void SetCommentCaption(const std::string&) override {}
    void ShowDialogModal() override {}
    bool DialogVisible() const override { return false; }
};

// A 100-sheep game with the pointer in the middle of the field. The clock
// is wound back before it runs out, so every iteration is an ordinary tick.
struct Setup {
    NullWindow window;
    brellwin::Game game{window};
    Setup()
    {
        game.FormCreate(1);
        game.sheepClick(100);
        game.speedClick(15);
        game.FormMouseMove(225, 175);
    }
};

#if BRELLWIN_X87
#define BRELLWIN_BENCH_NAME(name) #name
#else
#define BRELLWIN_BENCH_NAME(name) #name "Portable"
#endif

void Tick100Sheep(benchmark::State& state)
{
    Setup s;
    for (auto _ : state) {
        s.game.Timer1Timer();
        if (s.game.State().TicksLeft < 10)
            s.game.State().TicksLeft = 2299;
    }
}
BENCHMARK(Tick100Sheep)->Name(BRELLWIN_BENCH_NAME(BM_Tick100Sheep));

void FlockStep100Sheep(benchmark::State& state)
{
    Setup s;
    for (auto _ : state)
        s.game.FlockStep();
}
BENCHMARK(FlockStep100Sheep)->Name(BRELLWIN_BENCH_NAME(BM_FlockStep100Sheep));

} // namespace
