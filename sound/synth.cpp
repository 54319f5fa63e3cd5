// synth.cpp: the voices (the flock's, and the tones of the beacon, the pluck and the events), their envelopes, pan and mono timbre, and the mix.
#include "synth.h"

#include "fixed.h"

namespace brellwin::sound {
namespace {

using namespace fixed;

// Each voice's loudest, of full scale, in Q30; together they stay below it.
constexpr std::int64_t FlockPeak = One * 30 / 100;
constexpr std::int64_t BeaconPeak = One * 22 / 100;
constexpr std::int64_t PluckPeak = One * 25 / 100;
constexpr std::int64_t EventPeak = One * 20 / 100;

// A setting glides a 256th of the way to its target a frame: 5 ms to come near.
constexpr int GlideShift = 8;
// Turning the sound on or off fades the game's voices in 20 ms; a volume
// step takes 10 ms.
constexpr std::int32_t FadeStep = Unit / FramesOfMs(20) + 1;
constexpr std::int32_t MasterStep = Unit / FramesOfMs(10) + 1;

// The flock's pulse: a quick rise over the first 16th of each beat, then a
// fall to a floor of a tenth, so that the tone is never lost between beats.
constexpr std::int32_t PulseFloor = Unit / 10;

// Mono: the companion of a voice to the left sounds an octave below it, of
// one to the right an octave and a fifth above, at up to half its loudness.
constexpr std::int32_t CompanionMost = Unit / 2;

// The modulation index, in thousandths, as the phase offset a unit (Q15) of
// the modulator gives: 2^32 / (2 pi) / 2^15 a whole index.
constexpr std::int64_t IndexOf(std::int64_t milli)
{
    return milli * 20861 / 1000;
}

// The major scale, in cents, that a new best climbs a step each ten points.
constexpr std::array<std::int32_t, 10> BestScale{0, 200, 400, 500, 700, 900, 1100, 1200, 1400, 1600};

// Quieter far from the pointer.
constexpr std::int64_t NearLevel(std::int64_t peak, std::int32_t nearness)
{
    return ScaleByCents(peak, -(NearnessRange - nearness) * FarQuieterCents / NearnessRange);
}

struct TGains {
    std::int32_t Left, Right, Companion;
    int Side;
};

// Equal power: the angle goes from all left to all right over a quarter
// turn. In mono both channels get the middle's gains, and the side is heard
// in the companion.
TGains GainsOf(std::int32_t pan, bool mono)
{
    if (mono) {
        const auto middle = static_cast<std::int32_t>(QuarterSine(One / 2) >> 15);
        const std::int32_t side = pan < 0 ? -1 : pan > 0 ? 1 : 0;
        const std::int32_t amount = pan < 0 ? -pan : pan;
        return {middle, middle, amount * CompanionMost / PanRange, side};
    }
    const std::int64_t angle = std::int64_t{pan + PanRange} * One / (2 * PanRange);
    return {static_cast<std::int32_t>(QuarterSine(One - angle) >> 15), static_cast<std::int32_t>(QuarterSine(angle) >> 15), 0, 0};
}

std::int64_t CompanionStep(std::int64_t inc, int side)
{
    return side < 0 ? inc >> 1 : inc * 3;
}

void Approach(std::int32_t& value, std::int32_t target, std::int32_t step)
{
    if (value < target)
        value = value + step < target ? value + step : target;
    else if (value > target)
        value = value - step > target ? value - step : target;
}

// A 256th of the way, and at least one unit, so that it arrives exactly.
template <typename T>
void GlideTo(T& value, T target)
{
    const T way = target - value;
    const T step = way >> GlideShift;
    value += step != 0 ? step : way > 0 ? 1 : way < 0 ? -1 : 0;
}

// The flock's loudness over a beat of its pulse, in Q15.
std::int32_t PulseEnvelope(std::uint32_t phase)
{
    constexpr std::uint32_t Rise = 1u << 28;
    const std::int32_t rise = phase < Rise ? static_cast<std::int32_t>(phase >> 13) : Unit;
    const auto left = static_cast<std::int32_t>((0xFFFFFFFFu - phase) >> 17);
    const std::int32_t fall = left * left >> 15;
    return PulseFloor + ((rise * fall >> 15) * (Unit - PulseFloor) >> 15);
}

// One frequency-modulated sample, Q15, of a carrier at phase whose
// modulator (at the same frequency) moves it by index a unit.
std::int32_t Voice(std::uint32_t phase, std::int64_t index)
{
    const std::int64_t offset = Sine(phase) * index;
    return Sine(phase + static_cast<std::uint32_t>(offset));
}

} // namespace

void TSynth::Set(const TSoundSettings& settings)
{
    TSoundSettings s = settings;
    s.Volume = VolumeStepped(s.Volume, 0);
    const bool turnedOn = s.On && !settings_.On;
    const bool turnedOff = !s.On && settings_.On;
    settings_ = s;
    masterTarget_ = static_cast<std::int32_t>(ScaleByCents(Unit, -(VolumeSteps - s.Volume) * VolumeStepCents));
    if (turnedOn) {
        if (!sounding_)
            Start();
        sounding_ = true;
        fadeTarget_ = Unit;
        Glide(SwitchLowHz, SwitchHighHz, FramesOfMs(SwitchMs));
    } else if (turnedOff) {
        fadeTarget_ = 0;
        Glide(SwitchHighHz, SwitchLowHz, FramesOfMs(SwitchMs));
    }
    Aim();
}

// From silence, every voice starts afresh, already where the cues put it.
void TSynth::Start()
{
    flock_ = {};
    tones_ = {};
    nextTone_ = 0;
    fade_ = 0;
    master_ = masterTarget_;
    Aim();
    flock_.Inc = flock_.IncTarget;
    flock_.Level = flock_.LevelTarget;
    flock_.Buzz = flock_.BuzzTarget;
    flock_.GainLeft = flock_.GainLeftTarget;
    flock_.GainRight = flock_.GainRightTarget;
    flock_.CompanionGain = flock_.CompanionGainTarget;
}

// The flock's voice aimed at the last cues.
void TSynth::Aim()
{
    detail::TFlockVoice& f = flock_;
    f.IncTarget = ScaleByCents(StepOfHz(FlockNoteHz), cues_.Flock.Pitch);
    f.PulseInc = ScaleByCents(StepOfMilliHz(PulseSlowMilliHz), cues_.FlockNearness * PulseRiseCents / NearnessRange);
    f.LevelTarget = cues_.Playing ? NearLevel(FlockPeak, cues_.FlockNearness) : 0;
    // The table's harmonics are at half their weight: twice BuzzMilli.
    f.BuzzTarget = std::int64_t{cues_.FlockSpread} * BuzzMilli * 2 * Unit / (SpreadRange * 1000);
    const TGains g = GainsOf(cues_.Flock.Pan, settings_.Mono);
    f.GainLeftTarget = g.Left;
    f.GainRightTarget = g.Right;
    f.CompanionGainTarget = g.Companion;
    if (g.Side != 0)
        f.CompanionSide = g.Side;
}

detail::TTone& TSynth::NextTone()
{
    detail::TTone& t = tones_[static_cast<std::size_t>(nextTone_)];
    nextTone_ = (nextTone_ + 1) % ToneCount;
    t = {};
    return t;
}

namespace {

struct TToneShape {
    std::int64_t Peak;
    std::int32_t AttackFrames;
    std::int32_t HalfLifeFrames;
    std::int32_t IndexMilli;
    bool IndexFollows;
    bool Game;
};

void Shape(detail::TTone& t, const TToneShape& s)
{
    t.Active = true;
    t.Game = s.Game;
    t.Peak = s.Peak;
    t.Attacking = true;
    t.AttackStep = s.Peak / s.AttackFrames + 1;
    t.Decay = HalfLife(s.HalfLifeFrames);
    t.Index = IndexOf(s.IndexMilli);
    t.IndexFollows = s.IndexFollows;
    if (s.IndexFollows)
        t.Index = t.Index * One / s.Peak;
}

// A tone at a voice's place: its pitch from the voice's own note, its pan.
void PlaceTone(detail::TTone& t, std::int32_t noteHz, const TVoiceCue& voice, bool mono)
{
    t.Inc = ScaleByCents(StepOfHz(noteHz), voice.Pitch);
    const TGains g = GainsOf(voice.Pan, mono);
    t.GainLeft = g.Left;
    t.GainRight = g.Right;
    t.CompanionGain = g.Companion;
    if (g.Side != 0)
        t.CompanionInc = CompanionStep(t.Inc, g.Side);
}

// A tone with no place: the same in both ears.
void Centred(detail::TTone& t, std::int64_t inc)
{
    t.Inc = inc;
    const TGains g = GainsOf(0, false);
    t.GainLeft = g.Left;
    t.GainRight = g.Right;
}

} // namespace

void TSynth::Glide(std::int32_t fromHz, std::int32_t toHz, std::int32_t frames)
{
    detail::TTone& t = NextTone();
    Shape(t, {EventPeak, FramesOfMs(2), FramesOfMs(120), 600, false, false});
    Centred(t, StepOfHz(fromHz));
    t.Sweep = frames;
    t.IncStep = (StepOfHz(toHz) - StepOfHz(fromHz)) / frames;
}

void TSynth::Cue(const TCues& cues)
{
    cues_ = cues;
    Aim();
    if (!settings_.On)
        return;
    const bool mono = settings_.Mono;
    if (cues.Beacon) {
        detail::TTone& t = NextTone();
        Shape(t, {BeaconPeak, FramesOfMs(4), FramesOfMs(45), 1200, false, true});
        PlaceTone(t, BeaconNoteHz, cues.Centre, mono);
    }
    if (cues.Pluck) {
        detail::TTone& t = NextTone();
        Shape(t, {NearLevel(PluckPeak, cues.LeadNearness), FramesOfMs(1), FramesOfMs(30), 1200, true, true});
        PlaceTone(t, PluckNoteHz, cues.Lead, mono);
    }
    if (cues.Countdown >= 0) {
        detail::TTone& t = NextTone();
        Shape(t, {EventPeak, FramesOfMs(1), FramesOfMs(10), 500, false, true});
        Centred(t, StepOfHz(CountdownHz));
    }
    if (cues.NewBest > 0) {
        std::int32_t step = cues.NewBest / BestStep;
        step = step < 1                                             ? 1
               : step > static_cast<std::int32_t>(BestScale.size()) ? static_cast<std::int32_t>(BestScale.size())
                                                                    : step;
        const std::int32_t cents = BestScale[static_cast<std::size_t>(step - 1)];
        for (const auto& [delay, interval] : {std::pair{0, 0}, std::pair{FramesOfMs(BestSecondMs), 702}}) {
            detail::TTone& t = NextTone();
            Shape(t, {EventPeak, FramesOfMs(2), FramesOfMs(90), 800, false, true});
            Centred(t, ScaleByCents(StepOfHz(BestNoteHz), cents + interval));
            t.Delay = delay;
        }
    }
    if (cues.End) {
        detail::TTone& t = NextTone();
        Shape(t, {EventPeak, FramesOfMs(5), FramesOfMs(300), 1000, false, true});
        Centred(t, StepOfHz(EndFromHz));
        t.Sweep = FramesOfMs(EndMs);
        t.IncStep = (StepOfHz(EndToHz) - StepOfHz(EndFromHz)) / t.Sweep;
    }
}

void TSynth::Render(std::span<std::int16_t> samples)
{
    std::size_t i = 0;
    for (; i + 1 < samples.size() && sounding_; i += 2) {
        // The flock.
        detail::TFlockVoice& f = flock_;
        GlideTo(f.Inc, f.IncTarget);
        GlideTo(f.Level, f.LevelTarget);
        GlideTo(f.Buzz, f.BuzzTarget);
        GlideTo(f.GainLeft, f.GainLeftTarget);
        GlideTo(f.GainRight, f.GainRightTarget);
        GlideTo(f.CompanionGain, f.CompanionGainTarget);
        f.Phase += static_cast<std::uint32_t>(f.Inc);
        f.PulsePhase += static_cast<std::uint32_t>(f.PulseInc);
        const std::int64_t level = f.Level * PulseEnvelope(f.PulsePhase) >> 15;
        std::int32_t gameLeft = 0, gameRight = 0, left = 0, right = 0, companion = 0;
        const std::int64_t tone = Sine(f.Phase) + (Buzz(f.Phase) * f.Buzz >> 15);
        const auto s = static_cast<std::int32_t>(tone * level >> 30);
        gameLeft += s * f.GainLeft >> 15;
        gameRight += s * f.GainRight >> 15;
        if (f.CompanionSide != 0) {
            f.CompanionPhase += static_cast<std::uint32_t>(CompanionStep(f.Inc, f.CompanionSide));
            companion += static_cast<std::int32_t>(Sine(f.CompanionPhase) * level >> 30) * f.CompanionGain >> 15;
        }

        // The tones.
        bool toneLeft = false;
        for (detail::TTone& t : tones_) {
            if (!t.Active)
                continue;
            toneLeft = true;
            if (t.Delay > 0) {
                --t.Delay;
                continue;
            }
            if (t.Sweep > 0) {
                t.Inc += t.IncStep;
                --t.Sweep;
            }
            t.Phase += static_cast<std::uint32_t>(t.Inc);
            if (t.Attacking) {
                t.Amp += t.AttackStep;
                if (t.Amp >= t.Peak) {
                    t.Amp = t.Peak;
                    t.Attacking = false;
                }
            } else {
                t.Amp = Mul30(t.Amp, t.Decay);
                if (t.Amp < t.Peak >> 10)
                    t.Active = false;
            }
            const std::int64_t index = t.IndexFollows ? Mul30(t.Index, t.Amp) : t.Index;
            const auto v = static_cast<std::int32_t>(Voice(t.Phase, index) * t.Amp >> 30);
            std::int32_t l = v * t.GainLeft >> 15, r = v * t.GainRight >> 15;
            if (t.CompanionGain != 0) {
                t.CompanionPhase += static_cast<std::uint32_t>(t.CompanionInc);
                const std::int32_t c = static_cast<std::int32_t>(Sine(t.CompanionPhase) * t.Amp >> 30) * t.CompanionGain >> 15;
                l += c * t.GainLeft >> 15;
                r += c * t.GainRight >> 15;
            }
            (t.Game ? gameLeft : left) += l;
            (t.Game ? gameRight : right) += r;
        }
        gameLeft += companion * f.GainLeft >> 15;
        gameRight += companion * f.GainRight >> 15;

        // The mix: the game's voices faded, the volume, and full scale.
        Approach(fade_, fadeTarget_, FadeStep);
        Approach(master_, masterTarget_, MasterStep);
        const auto out = [&](std::int64_t game, std::int64_t other) {
            const std::int64_t v = ((game * fade_ >> 15) + other) * master_ >> 15;
            return static_cast<std::int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
        };
        samples[i] = out(gameLeft, left);
        samples[i + 1] = out(gameRight, right);
        if (!settings_.On && fade_ == 0 && !toneLeft)
            sounding_ = false;
    }
    for (; i < samples.size(); ++i)
        samples[i] = 0;
}

} // namespace brellwin::sound
