// cues.cpp: the cues from the state after a tick: each target's offset from the pointer scaled to pan, pitch and nearness, the flock's spread, and the clock's onsets and events.
#include "cues.h"

#include <cstdlib>

#include "design.h"
#include "sound_design.h"

namespace brellwin::sound {
namespace {

constexpr std::int64_t Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// Division and remainder rounding down, for a clock or a score below zero.
constexpr std::int32_t FloorDiv(std::int32_t a, std::int32_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

constexpr std::int32_t FloorMod(std::int32_t a, std::int32_t b)
{
    return a - FloorDiv(a, b) * b;
}

// A target at offset (dx, dy) from the pointer, both in pixels times
// weight (the flock's centre is a sum over its weights), heard on a field
// of width by height.
struct TOffset {
    std::int64_t dx;
    std::int64_t dy;
    std::int64_t weight;
};

TVoiceCue VoiceOf(const TOffset& o, std::int64_t width, std::int64_t height)
{
    // Right is positive pan; up (a smaller row) is a higher pitch.
    const std::int64_t pan = o.dx * PanRange * PanReachDivisor / (o.weight * width);
    const std::int64_t pitch = -o.dy * PitchRange * PitchReachDivisor / (o.weight * height);
    return {static_cast<std::int32_t>(Clamp(pan, -PanRange, PanRange)),
            static_cast<std::int32_t>(Clamp(pitch, -PitchRange, PitchRange))};
}

std::int32_t NearnessOf(const TOffset& o, std::int64_t width, std::int64_t height)
{
    const std::int64_t far = (std::llabs(o.dx) * height + std::llabs(o.dy) * width) * NearnessRange / (o.weight * width * height);
    return static_cast<std::int32_t>(Clamp(NearnessRange - far, 0, NearnessRange));
}

} // namespace

TCues CuesOf(const TCueInput& now, const TCueInput* last)
{
    TCues cues;
    if (now.FieldWidth <= 0 || now.FieldHeight <= 0 || now.Count < 1 || now.Count > CueMaxSheep)
        return cues;
    const std::int64_t width = now.FieldWidth;
    const std::int64_t height = now.FieldHeight;
    const std::int64_t mouseX = now.MouseX;
    const std::int64_t mouseY = now.MouseY;

    // The flock's weighted centre, kept as sums so that it loses nothing
    // to rounding: the lead sheep ten times, the others once each.
    const auto weightOf = [](int i) -> std::int64_t { return i == 0 ? LeadWeight : 1; };
    std::int64_t weight = 0, sumX = 0, sumY = 0;
    for (int i = 0; i < now.Count; ++i) {
        const TCuePlace& p = now.Sheep[static_cast<std::size_t>(i)];
        weight += weightOf(i);
        sumX += weightOf(i) * p.PX;
        sumY += weightOf(i) * p.PY;
    }
    const TOffset flock{sumX - mouseX * weight, sumY - mouseY * weight, weight};
    cues.Flock = VoiceOf(flock, width, height);
    cues.FlockNearness = NearnessOf(flock, width, height);

    // Spread: the weighted mean of each sheep's distance from the centre,
    // in units of a pixel over weight, so again exact until the division.
    std::int64_t spreadX = 0, spreadY = 0;
    for (int i = 0; i < now.Count; ++i) {
        const TCuePlace& p = now.Sheep[static_cast<std::size_t>(i)];
        spreadX += weightOf(i) * std::llabs(p.PX * weight - sumX);
        spreadY += weightOf(i) * std::llabs(p.PY * weight - sumY);
    }
    const std::int64_t spread = (spreadX * height + spreadY * width) * SpreadScale / (weight * weight * width * height);
    cues.FlockSpread = static_cast<std::int32_t>(Clamp(spread, 0, SpreadRange));

    cues.Centre = VoiceOf({now.CentreX - mouseX, now.CentreY - mouseY, 1}, width, height);
    const TOffset lead{now.Sheep[0].PX - mouseX, now.Sheep[0].PY - mouseY, 1};
    cues.Lead = VoiceOf(lead, width, height);
    cues.LeadNearness = NearnessOf(lead, width, height);

    // The clock: a game is on while it has ticks left.
    cues.Playing = now.TicksLeft > 0;
    cues.End = now.TicksLeft == 0;
    if (cues.Playing) {
        const std::int32_t phase = FloorMod(now.TicksLeft, CueCycleTicks);
        cues.Pluck = phase == PluckPhase;
        cues.Beacon = phase == BeaconPhase;
        // The status's T: has just changed, in the last seconds.
        const std::int32_t seconds = now.TicksLeft / ClockTicksPerSecond;
        if (now.TicksLeft % ClockTicksPerSecond == ClockTicksPerSecond - 1 && seconds < CountdownSeconds)
            cues.Countdown = seconds;
    }

    // A new best, against the last tick's unless this tick began a game:
    // its first tick, or a best that fell (New1Click sets it to 0).
    const bool sameGame = last != nullptr && now.TicksLeft != now.TickLimit - 1 && now.Best >= last->Best;
    const std::int32_t before = sameGame ? FloorDiv(last->Best, BestStep) : 0;
    const std::int32_t step = FloorDiv(now.Best, BestStep);
    if (step > before && step > 0)
        cues.NewBest = step * BestStep;
    return cues;
}

} // namespace brellwin::sound
