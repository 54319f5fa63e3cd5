// sound_bench.cpp: the cost of a tick's cues, from the state to the cues, and of the synthesizer's block for a tick.
#include <benchmark/benchmark.h>

#include <array>

#include "cue_input.h"
#include "cues.h"
#include "game.h"
#include "synth.h"

namespace {

class NullWindow : public brellwin::Window {
public:
    void SetBrushColor(brellwin::TColor) override {}
    void FillRect(const brellwin::TRect&) override {}
    void SetPixel(std::int16_t, std::int16_t, brellwin::TColor) override {}
    std::int16_t ClientWidth() const override { return 450; }
    std::int16_t ClientHeight() const override { return 350; }
    void SetClientWidth(std::int16_t) override {}
    void SetClientHeight(std::int16_t) override {}
    void SetScoreCaption(const std::string&) override {}
    void SetTimerEnabled(bool) override {}
    void SetCommentCaption(const std::string&) override {}
    void ShowDialogModal() override {}
    bool DialogVisible() const override { return false; }
};

// The state read and the cues worked out, as a front end does after each tick.
void Cues(benchmark::State& state)
{
    NullWindow window;
    brellwin::Game game(window);
    game.FormCreate(1);
    game.sheepClick(static_cast<std::int16_t>(state.range(0)));
    game.FormMouseMove(300, 100);
    game.Timer1Timer();
    const brellwin::sound::TCueInput last = brellwin::CueInputOf(game.State());
    for (auto _ : state) {
        const brellwin::sound::TCueInput now = brellwin::CueInputOf(game.State());
        benchmark::DoNotOptimize(brellwin::sound::CuesOf(now, &last));
    }
}
BENCHMARK(Cues)->Name("BM_Cues")->Arg(30)->Arg(100);

// A tick's block of 2400 frames with every voice busy: the flock buzzing,
// a beacon or a pluck begun every fifth tick, in stereo (0) or mono (1).
void SynthBlock(benchmark::State& state)
{
    brellwin::sound::TSynth synth;
    synth.Set({true, brellwin::sound::DefaultVolume, state.range(0) != 0});
    brellwin::sound::TCues cues;
    cues.Playing = true;
    cues.Flock = {-300, 250};
    cues.FlockNearness = 700;
    cues.FlockSpread = 600;
    cues.Centre = {400, -500};
    cues.Lead = {-100, 700};
    cues.LeadNearness = 500;
    std::array<std::int16_t, brellwin::sound::BlockFrames * brellwin::sound::Channels> block{};
    int tick = 0;
    for (auto _ : state) {
        cues.Pluck = tick % 10 == 0;
        cues.Beacon = tick % 10 == 5;
        ++tick;
        synth.Cue(cues);
        synth.Render(block);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(SynthBlock)->Name("BM_SynthBlock")->Arg(0)->Arg(1);

} // namespace
