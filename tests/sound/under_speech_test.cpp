// under_speech_test.cpp: the game's sound stays well under a screen reader's speech. At the volume a game starts
// with, the loudest mix its cues can make, in the louder ear, is at least MarginDb quieter than espeak-ng (the
// synthesizer Orca speaks with through the speech server here) saying how the field's sound is turned on, over as
// long a stretch.
// Usage: brellwin_under_speech_test PATH/TO/espeak-ng
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "spectrum.h"
#include "synth.h"

namespace brellwin::sound {
namespace {

// Speech over a steady sound 10 dB under it is understood nearly word for
// word, and the game's tones are narrower than the noise that figure is
// measured in; desktops that duck other sounds under speech take them down
// further (Windows, during a call, by 80%: 14 dB), but neither Orca nor the
// desktop's sound server ducks anything unless told to.
constexpr double MarginDb = 10;

const char* espeak = nullptr;

double Db(double rms)
{
    return 20 * std::log10(rms / 32768);
}

struct Speech {
    double Seconds = 0;
    double Rms = 0;
};

// The words as espeak-ng says them, at its own rate and loudness, from the
// first sound to the last: the pauses between words count, as they do in a
// sentence heard.
Speech Spoken(const std::string& words)
{
    char text[] = "/tmp/brellwin-under-speech-XXXXXX";
    const int fd = mkstemp(text);
    if (fd < 0)
        throw std::runtime_error("cannot make a temporary file");
    close(fd);
    std::ofstream(text) << words;
    const std::string command = std::string("'") + espeak + "' --stdout -f '" + text + "'";
    FILE* out = popen(command.c_str(), "r");
    std::string wav;
    char chunk[65536];
    for (std::size_t n; out && (n = fread(chunk, 1, sizeof chunk, out)) > 0;)
        wav.append(chunk, n);
    const int status = out ? pclose(out) : -1;
    std::remove(text);
    if (status != 0)
        throw std::runtime_error(command + " failed");
    // A WAV written to a pipe: its lengths are unknown, its data runs to the end.
    const std::size_t data = wav.find("data");
    if (wav.compare(0, 4, "RIFF") != 0 || data == std::string::npos || wav.size() < 44)
        throw std::runtime_error("espeak-ng gave no WAV");
    std::uint16_t format, channels, bits;
    std::uint32_t rate;
    std::memcpy(&format, &wav[20], 2);
    std::memcpy(&channels, &wav[22], 2);
    std::memcpy(&rate, &wav[24], 4);
    std::memcpy(&bits, &wav[34], 2);
    if (format != 1 || channels != 1 || bits != 16)
        throw std::runtime_error("espeak-ng's WAV is not 16-bit mono PCM");
    std::vector<std::int16_t> s((wav.size() - data - 8) / 2);
    std::memcpy(s.data(), &wav[data + 8], s.size() * 2);
    // Sound: above -40 dB of full scale.
    const auto loud = [](std::int16_t v) { return std::abs(v) > 328; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    if (first >= last)
        throw std::runtime_error("espeak-ng said nothing");
    double sum = 0;
    for (auto i = first; i != last; ++i)
        sum += double(*i) * *i;
    const auto n = double(last - first);
    return {n / rate, std::sqrt(sum / n)};
}

// The first sentence of the field's description, as a player hears it on
// tabbing to the field: how to turn the sound on.
std::string FieldDescription()
{
    std::string words(FieldKeysWords.substr(0, FieldKeysWords.find(". ") + 1));
    words.replace(words.find("%1"), 2, SoundKey.Name);
    return words;
}

struct Mix {
    const char* Name;
    std::int32_t Pan; // the flock, the centre and the lead sheep all there
    std::int32_t Spread;
    bool Mono;
};

// The loudest the cues make: the shepherd on the flock and on the lead sheep
// (nearness at its most), the beacon and the pluck on their ticks, and, as
// in a game's last seconds, the countdown's tick every second and a new best
// every other; straight ahead, and all to one side, where one ear gets all.
constexpr Mix Mixes[] = {
    {"a tight flock ahead", 0, 0, false},
    {"a tight flock to the right", PanRange, 0, false},
    {"a scattered flock to the left", -PanRange, SpreadRange, false},
    {"a scattered flock ahead", 0, SpreadRange, false},
    {"a tight flock to the right, in mono", PanRange, 0, true},
    {"a scattered flock to the left, in mono", -PanRange, SpreadRange, true},
};

// The mix's loudest stretch of that many frames, in the louder channel, from
// a second after the sound is turned on at the design's starting volume.
double Loudest(const Mix& mix, std::size_t frames)
{
    TSynth synth;
    synth.Set({true, DefaultVolume, mix.Mono});
    const std::size_t settle = SampleRate / BlockFrames, ticks = settle + frames / BlockFrames + 40;
    std::vector<std::int16_t> s(ticks * BlockFrames * Channels);
    const std::int16_t second = 1000 / Form1Design.TickInterval;
    for (std::size_t t = 0; t < ticks; ++t) {
        const auto left = static_cast<std::int16_t>(ticks - t);
        TCues c;
        c.Playing = true;
        c.Flock = c.Centre = c.Lead = {mix.Pan, 0};
        c.FlockNearness = c.LeadNearness = NearnessRange;
        c.FlockSpread = mix.Spread;
        c.Beacon = left % CueCycleTicks == BeaconPhase;
        c.Pluck = left % CueCycleTicks == PluckPhase;
        if (left % second == 0)
            c.Countdown = left / second % CountdownSeconds;
        if (left % (2 * second) == 0)
            c.NewBest = 1 + static_cast<std::int32_t>(t / (2 * second)) % 10;
        synth.Cue(c);
        synth.Render(std::span(s).subspan(t * BlockFrames * Channels, BlockFrames * Channels));
    }
    double loudest = 0;
    for (int channel = 0; channel < Channels; ++channel) {
        // Each stretch's energy from the one a block before it.
        const std::vector<double> x = testing::Channel(s, channel, settle * BlockFrames, ticks * BlockFrames);
        double energy = 0;
        for (std::size_t i = 0; i < frames && i < x.size(); ++i)
            energy += x[i] * x[i];
        for (std::size_t from = 0;; from += BlockFrames) {
            loudest = std::max(loudest, std::sqrt(energy / double(frames)));
            if (from + BlockFrames + frames > x.size())
                break;
            for (std::size_t i = from; i < from + BlockFrames; ++i)
                energy += x[i + frames] * x[i + frames] - x[i] * x[i];
        }
    }
    return loudest;
}

TEST(UnderSpeech, TheLoudestMixIsWellUnderTheSpeech)
{
    const Speech speech = Spoken(FieldDescription());
    ASSERT_GT(speech.Seconds, 2.0) << "espeak-ng said too little to measure";
    const auto frames = static_cast<std::size_t>(speech.Seconds * SampleRate);
    std::printf("espeak-ng, the first sentence of the field's description: %.1f s, RMS %.1f dB of full scale\n", speech.Seconds,
                Db(speech.Rms));
    for (const Mix& mix : Mixes) {
        const double game = Db(Loudest(mix, frames));
        std::printf("the game at volume %d, %s: loudest %.1f s RMS %.1f dB of full scale, %.1f dB under the speech\n",
                    DefaultVolume, mix.Name, speech.Seconds, game, Db(speech.Rms) - game);
        EXPECT_GE(Db(speech.Rms) - game, MarginDb) << mix.Name;
    }
}

} // namespace
} // namespace brellwin::sound

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH/TO/espeak-ng\n", argv[0]);
        return 2;
    }
    brellwin::sound::espeak = argv[1];
    return RUN_ALL_TESTS();
}
