// synth_test.cpp: the synthesizer's samples, listened to window by window: each voice's pan, pitch, loudness, pulse and
// brightness follow its cues, the onsets and events sound on their ticks, mono tells left from right by timbre, and the
// settings turn the sound on, off and louder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "spectrum.h"
#include "synth.h"

namespace brellwin::sound {
namespace {

using testing::CentroidHz;
using testing::Cents;
using testing::Channel;
using testing::PeakHz;
using testing::PowerShare;
using testing::Rms;
using testing::Spectrum;

using Samples = std::vector<std::int16_t>;
constexpr std::size_t Block = BlockFrames;

Samples Render(TSynth& synth, std::size_t frames)
{
    Samples s(frames * 2);
    synth.Render(s);
    return s;
}

// Turned on at full volume, with its rising glide let die away.
TSynth Ready(bool mono = false)
{
    TSynth synth;
    synth.Set({true, VolumeSteps, mono});
    Render(synth, 40 * Block);
    return synth;
}

// A game on, with the flock's voice alone: no onsets, no events.
TCues Flock(std::int32_t pan, std::int32_t pitch, std::int32_t nearness = NearnessRange, std::int32_t spread = 0)
{
    TCues c;
    c.Playing = true;
    c.Flock = {pan, pitch};
    c.FlockNearness = nearness;
    c.FlockSpread = spread;
    return c;
}

// These cues, then blocks ticks of samples; the voice has settled in the
// first two, which are dropped.
Samples Hold(TSynth& synth, const TCues& cues, std::size_t blocks)
{
    synth.Cue(cues);
    Render(synth, 2 * Block);
    return Render(synth, blocks * Block);
}

double Hz(std::int32_t note, std::int32_t cents)
{
    return note * std::exp2(cents / 1200.0);
}

TEST(Synth, PanFollowsTheCueWithEqualPower)
{
    double middle = 0;
    for (const std::int32_t pan : {0, -1000, -600, -200, 250, 700, 1000}) {
        TSynth synth = Ready();
        const Samples s = Hold(synth, Flock(pan, 0), 4);
        const auto right = Channel(s, 1, 0, 4 * Block);
        const double l = Rms(Channel(s, 0, 0, 4 * Block)), r = Rms(right);
        const double angle = (pan + 1000) / 2000.0 * std::numbers::pi / 2;
        EXPECT_NEAR(std::atan2(r, l), angle, 0.005) << "pan " << pan;
        // Equal power: as loud wherever it is.
        if (pan == 0)
            middle = std::hypot(l, r);
        EXPECT_NEAR(std::hypot(l, r) / middle, 1, 0.01) << "pan " << pan;
        if (pan == -1000) {
            EXPECT_TRUE(std::all_of(right.begin(), right.end(), [](double v) { return v == 0; }));
        }
    }
}

TEST(Synth, PitchFollowsTheCueToTheCent)
{
    for (const std::int32_t pitch : {-1200, -700, -10, 0, 10, 500, 1200}) {
        TSynth synth = Ready();
        const Samples s = Hold(synth, Flock(0, pitch), 8);
        const double heard = PeakHz(Spectrum(Channel(s, 0, 0, 8 * Block)));
        EXPECT_NEAR(Cents(Hz(FlockNoteHz, pitch), heard), 0, 1.5) << "pitch " << pitch << ": heard " << heard << " Hz";
    }
}

TEST(Synth, NearnessMakesTheFlockLouderAndItsPulseFaster)
{
    struct Heard {
        double rms;
        double pulsesASecond;
    };
    const auto listen = [](std::int32_t nearness) {
        TSynth synth = Ready();
        const Samples s = Hold(synth, Flock(0, 0, nearness), 60);
        // The pulses: the loudness in 5 ms steps, a beat where it rises
        // past half its top after falling below a quarter.
        std::vector<double> loudness;
        for (std::size_t f = 0; f + 240 <= 60 * Block; f += 240)
            loudness.push_back(Rms(Channel(s, 0, f, f + 240)));
        const double top = *std::max_element(loudness.begin(), loudness.end());
        std::vector<std::size_t> beats;
        bool low = false;
        for (std::size_t i = 0; i < loudness.size(); ++i) {
            if (low && loudness[i] >= top / 2)
                beats.push_back(i);
            low = loudness[i] < top / 4 || (low && loudness[i] < top / 2);
        }
        const double seconds = double(beats.back() - beats.front()) * 240 / SampleRate;
        return Heard{Rms(Channel(s, 0, 0, 60 * Block)), double(beats.size() - 1) / seconds};
    };
    const Heard far = listen(0), half = listen(500), near = listen(NearnessRange);
    // Far is an eighth as loud, 18 dB; the pulse goes from 2 a second up by
    // 3000 cents, five and a half times faster.
    EXPECT_NEAR(20 * std::log10(near.rms / far.rms), 18.06, 0.5);
    EXPECT_NEAR(far.pulsesASecond, 2.0, 0.05);
    EXPECT_NEAR(half.pulsesASecond, 2.0 * std::exp2(1.25), 0.1);
    EXPECT_NEAR(near.pulsesASecond, 2.0 * std::exp2(2.5), 0.3);
}

TEST(Synth, ATightFlockIsPureAndAScatteredOneBright)
{
    double last = 0;
    for (const std::int32_t spread : {0, 250, 500, 750, 1000}) {
        TSynth synth = Ready();
        const Samples s = Hold(synth, Flock(0, 0, NearnessRange, spread), 8);
        const auto m = Spectrum(Channel(s, 0, 0, 8 * Block));
        const double brightness = CentroidHz(m);
        EXPECT_GT(brightness, last + 20) << "spread " << spread;
        last = brightness;
        // The voice's own note stays the loudest, pure or not: its pitch stays.
        EXPECT_NEAR(Cents(FlockNoteHz, PeakHz(m)), 0, 1.5) << "spread " << spread;
        // Harmonics 2 to 12 at 0.7 / k of the note at the most: 0.277 of its power.
        const double overtones = PowerShare(m, 1.5 * FlockNoteHz, 20000);
        if (spread == 0) {
            EXPECT_LT(overtones, 1e-4);
        } else if (spread == 1000) {
            EXPECT_NEAR(overtones, 0.277 / 1.277, 0.005);
        }
    }
}

TEST(Synth, TheOnsetsAndEventsSoundOnTheirTicks)
{
    // A game of 30 ticks, the flock quiet and low, with a beacon, two plucks,
    // a countdown tick and a new best of 30 on ticks of their own.
    TSynth synth = Ready();
    Samples s;
    for (int tick = 0; tick < 30; ++tick) {
        TCues c = Flock(0, -PitchRange, 0);
        c.Lead = {300, 0};
        c.LeadNearness = NearnessRange;
        c.Pluck = tick == 5 || tick == 15;
        c.Beacon = tick == 10;
        c.Countdown = tick == 20 ? 4 : -1;
        c.NewBest = tick == 25 ? 30 : 0;
        synth.Cue(c);
        const Samples block = Render(synth, Block);
        s.insert(s.end(), block.begin(), block.end());
    }
    // Each one's note, heard in windows of half a tick: where it first rises
    // from silence to a tenth of its loudest.
    constexpr std::size_t Window = Block / 2;
    const auto onsets = [&](double hz) {
        std::vector<double> power;
        for (std::size_t f = 0; f + Window <= 30 * Block; f += Window) {
            const auto x = Channel(s, 1, f, f + Window);
            std::complex<double> sum;
            for (std::size_t i = 0; i < x.size(); ++i)
                sum += x[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / Window)) *
                       std::polar(1.0, -2 * std::numbers::pi * hz * double(i) / SampleRate);
            power.push_back(std::norm(sum));
        }
        const double top = *std::max_element(power.begin(), power.end());
        std::vector<std::size_t> at;
        for (std::size_t w = 1; w < power.size(); ++w)
            if (power[w] >= top / 10 && power[w - 1] < top / 100)
                at.push_back(w);
        return at;
    };
    // Two windows a tick.
    EXPECT_EQ(onsets(Hz(PluckNoteHz, 0)), (std::vector<std::size_t>{10, 30}));
    EXPECT_EQ(onsets(Hz(BeaconNoteHz, 0)), (std::vector<std::size_t>{20}));
    EXPECT_EQ(onsets(CountdownHz), (std::vector<std::size_t>{40}));
    // The best's two notes, the second a fifth above 75 ms later, on the
    // third step of the scale.
    EXPECT_EQ(onsets(Hz(BestNoteHz, 400)), (std::vector<std::size_t>{50}));
    EXPECT_EQ(onsets(Hz(BestNoteHz, 1102)), (std::vector<std::size_t>{53}));
}

TEST(Synth, TheBeaconAndThePluckArePlacedByTheirOwnCues)
{
    struct Case {
        bool beacon;
        std::int32_t pan, pitch;
    };
    for (const Case c : {Case{true, -500, 300}, Case{true, 800, -900}, Case{false, -700, 1000}, Case{false, 400, -400}}) {
        TSynth synth = Ready();
        TCues cues = Flock(0, 0);
        cues.Playing = false; // the flock silent
        (c.beacon ? cues.Centre : cues.Lead) = {c.pan, c.pitch};
        cues.LeadNearness = NearnessRange;
        (c.beacon ? cues.Beacon : cues.Pluck) = true;
        synth.Cue(cues);
        const Samples s = Render(synth, 4 * Block);
        const double left = Rms(Channel(s, 0, 0, 4 * Block)), right = Rms(Channel(s, 1, 0, 4 * Block));
        EXPECT_NEAR(std::atan2(right, left), (c.pan + 1000) / 2000.0 * std::numbers::pi / 2, 0.005) << c.pan;
        // The strongest partial is the note itself or its octave.
        const std::int32_t note = c.beacon ? BeaconNoteHz : PluckNoteHz;
        const double heard = PeakHz(Spectrum(Channel(s, 0, 0, 4 * Block)));
        const double partial = std::round(heard / Hz(note, c.pitch));
        EXPECT_TRUE(partial == 1 || partial == 2) << heard;
        EXPECT_NEAR(Cents(Hz(note, c.pitch) * partial, heard), 0, 3) << heard;
    }
}

TEST(Synth, TheFlockFallsSilentAtTheEndOfAGameAndTheEndFalls)
{
    TSynth synth = Ready();
    Hold(synth, Flock(0, 0), 1);
    TCues over = Flock(0, 0);
    over.Playing = false;
    synth.Cue(over);
    Render(synth, 2 * Block);
    Samples s = Render(synth, Block);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](std::int16_t v) { return v == 0; }));

    // The end: a glide falling from 660 to 165 Hz over 700 ms.
    over.End = true;
    synth.Cue(over);
    s = Render(synth, 16 * Block);
    double last = 1e9;
    for (std::size_t t = 0; t < 6; ++t) {
        const double hz = PeakHz(Spectrum(Channel(s, 0, t * 2 * Block + Block, t * 2 * Block + 2 * Block)), 100, 2000);
        EXPECT_LT(hz, last - 20) << "window " << t;
        last = hz;
    }
    // Linear in hertz: the last window, centred 575 ms in.
    EXPECT_NEAR(last, 660 - (660 - 165) * (11.5 * Block / (0.7 * SampleRate)), 10);
}

TEST(Synth, MonoTellsLeftFromRightByTimbre)
{
    // The same in both channels; a voice to the left is joined by its octave
    // below, one to the right by its twelfth above, louder the further out.
    struct Case {
        std::int32_t pan;
        double below, above; // the share of the power there, at least (or, at 0, at most)
    };
    for (const Case c : {Case{-1000, 0.15, 0}, Case{-300, 0.015, 0}, Case{0, 0, 0}, Case{300, 0, 0.015}, Case{1000, 0, 0.15}}) {
        TSynth synth = Ready(true);
        const Samples s = Hold(synth, Flock(c.pan, 0), 8);
        for (std::size_t i = 0; i < s.size(); i += 2)
            ASSERT_EQ(s[i], s[i + 1]) << "pan " << c.pan << " at frame " << i / 2;
        const auto m = Spectrum(Channel(s, 0, 0, 8 * Block));
        const double below = PowerShare(m, 210, 230), above = PowerShare(m, 1300, 1340);
        if (c.below > 0) {
            EXPECT_GT(below, c.below) << c.pan;
        } else {
            EXPECT_LT(below, 1e-4) << c.pan;
        }
        if (c.above > 0) {
            EXPECT_GT(above, c.above) << c.pan;
        } else {
            EXPECT_LT(above, 1e-4) << c.pan;
        }
    }
}

TEST(Synth, TheSoundIsOffUntilTurnedOnAndGoesSilentWhenOff)
{
    // The flock far off and low, below the glides.
    TSynth synth;
    synth.Cue(Flock(0, -PitchRange, 0));
    EXPECT_TRUE(synth.Silent());
    Samples s = Render(synth, Block);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](std::int16_t v) { return v == 0; }));

    // On: a glide rising from 330 Hz to 660 Hz in 200 ms.
    synth.Set({true, VolumeSteps, false});
    EXPECT_FALSE(synth.Silent());
    s = Render(synth, 4 * Block);
    const double early = PeakHz(Spectrum(Channel(s, 0, 0, 960)), 250, 800);
    const double late = PeakHz(Spectrum(Channel(s, 0, 8640, 9600)), 250, 800);
    EXPECT_NEAR(early, 350, 30);
    EXPECT_NEAR(late, 640, 30);

    // Off: a falling glide, and then nothing at all; what comes while off is not heard.
    Render(synth, 40 * Block);
    synth.Set({false, VolumeSteps, false});
    s = Render(synth, 4 * Block);
    EXPECT_GT(PeakHz(Spectrum(Channel(s, 0, 0, 960)), 250, 800), 600);
    EXPECT_LT(PeakHz(Spectrum(Channel(s, 0, 8640, 9600)), 250, 800), 360);
    Render(synth, 40 * Block);
    EXPECT_TRUE(synth.Silent());
    TCues pluck = Flock(0, 0);
    pluck.Pluck = true;
    synth.Cue(pluck);
    s = Render(synth, 2 * Block);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](std::int16_t v) { return v == 0; }));
}

TEST(Synth, EachVolumeStepDoublesThePower)
{
    const auto loudness = [](std::int32_t volume) {
        TSynth synth;
        synth.Set({true, volume, false});
        Render(synth, 40 * Block);
        return Rms(Channel(Hold(synth, Flock(-300, 200), 4), 0, 0, 4 * Block));
    };
    EXPECT_NEAR(loudness(VolumeSteps) / loudness(VolumeSteps - 2), 2.0, 0.02);
    EXPECT_NEAR(loudness(DefaultVolume) / loudness(MinVolume), std::exp2((DefaultVolume - MinVolume) / 2.0), 0.05);
    EXPECT_EQ(VolumeStepped(VolumeSteps, 1), VolumeSteps);
    EXPECT_EQ(VolumeStepped(MinVolume, -1), MinVolume);
    EXPECT_EQ(VolumeStepped(5, 1), 6);
}

TEST(Synth, TheSamplesDoNotDependOnHowManyFramesAreAskedForAtATime)
{
    // Two synthesizers given the same cues at the same frames, one asked
    // for a tick's block at a time, the other for pieces of odd sizes.
    TSynth whole, pieces;
    const TSoundSettings on{true, 7, false};
    whole.Set(on);
    pieces.Set(on);
    Samples a, b;
    for (int tick = 0; tick < 40; ++tick) {
        TCues c = Flock(tick * 40 - 800, 600 - tick * 25, tick * 25, 1000 - tick * 25);
        c.Pluck = tick % 10 == 0;
        c.Beacon = tick % 10 == 5;
        c.Countdown = tick == 30 ? 3 : -1;
        c.NewBest = tick == 33 ? 70 : 0;
        c.End = tick == 39;
        whole.Cue(c);
        pieces.Cue(c);
        if (tick == 36) {
            whole.Set({false, 7, false});
            pieces.Set({false, 7, false});
        }
        const Samples w = Render(whole, Block);
        a.insert(a.end(), w.begin(), w.end());
        for (std::size_t size : {1u, 7u, 1000u, 1392u}) {
            const Samples p = Render(pieces, size);
            b.insert(b.end(), p.begin(), p.end());
        }
    }
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](std::int16_t v) { return v != 0; }));
}

} // namespace
} // namespace brellwin::sound
