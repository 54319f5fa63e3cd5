// synth.h: the one synthesizer: each tick's cues made into 16-bit stereo samples, in integers only, the same samples on every machine.
//
// A front end owns one TSynth (a plain value: copy it, keep it anywhere). It
// calls Set with the player's settings whenever one changes (the sound key,
// the volume keys, the mono key), Cue after every tick with that tick's
// cues, and Render for the samples it plays, BlockFrames frames a tick
// (sound_design.h), at SampleRate. How many frames it asks for at a time
// does not change the samples: only where a Cue or a Set falls between
// them does. While Silent() is true, Render gives silence, and a front end
// may close its audio output until the sound is turned on again.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "cues.h"
#include "sound_design.h"

namespace brellwin::sound {

struct TSoundSettings {
    bool On = false;                     // off until the player turns it on
    std::int32_t Volume = DefaultVolume; // MinVolume .. VolumeSteps
    bool Mono = false;                   // pan heard as a timbre, the same in both channels
    friend bool operator==(const TSoundSettings&, const TSoundSettings&) = default;
};

// The volume a step up (+1) or down (-1) from volume; it stops at the ends.
constexpr std::int32_t VolumeStepped(std::int32_t volume, int step)
{
    const std::int32_t v = volume + step;
    return v < MinVolume ? MinVolume : v > VolumeSteps ? VolumeSteps : v;
}

namespace detail {

// A sound that starts, decays and ends: the beacon, the pluck and the events.
struct TTone {
    bool Active = false;
    bool Game = false;        // faded with the game's voices when the sound goes off
    std::int32_t Delay = 0;   // frames before it starts
    std::uint32_t Phase = 0;  // of its carrier, a whole turn 2^32
    std::int64_t Inc = 0;     // phase a frame
    std::int64_t IncStep = 0; // added to Inc each frame while Sweep lasts: a glide
    std::int32_t Sweep = 0;   // frames of glide left
    std::int64_t Amp = 0;     // envelope, 2^30 full scale
    std::int64_t Peak = 0;    // what the attack rises to
    std::int64_t AttackStep = 0;
    bool Attacking = false;
    std::int64_t Decay = 0;    // the envelope's factor a frame, 2^30 is 1
    std::int64_t Index = 0;    // frequency modulation, phase a unit of the modulator at full amplitude
    bool IndexFollows = false; // the modulation falls with the envelope: a bright attack
    std::int32_t GainLeft = 0; // 2^15 is 1
    std::int32_t GainRight = 0;
    // Mono: the companion tone that tells left from right.
    std::uint32_t CompanionPhase = 0;
    std::int64_t CompanionInc = 0;
    std::int32_t CompanionGain = 0; // 2^15 is 1, of the tone's own
};

// The flock's voice, sounding all the time a game is on; each of its
// settings glides to its target a little every frame.
struct TFlockVoice {
    std::uint32_t Phase = 0;
    std::uint32_t PulsePhase = 0;
    std::uint32_t CompanionPhase = 0;
    std::int64_t Inc = 0, IncTarget = 0;
    std::int64_t PulseInc = 0;
    std::int64_t Level = 0, LevelTarget = 0; // 2^30 full scale
    std::int64_t Buzz = 0, BuzzTarget = 0;   // the buzz table's weight, 2^15 is 1
    std::int32_t GainLeft = 0, GainLeftTarget = 0;
    std::int32_t GainRight = 0, GainRightTarget = 0;
    std::int32_t CompanionGain = 0, CompanionGainTarget = 0;
    int CompanionSide = 0; // -1 left (an octave below), 1 right (a twelfth above), 0 none
};

} // namespace detail

class TSynth {
public:
    // The player's settings. Turning the sound on sounds a rising glide and
    // brings the game's voices in; turning it off, a falling one, while they
    // fade out. A change of volume or of mono glides in over a few
    // milliseconds.
    void Set(const TSoundSettings& settings);
    const TSoundSettings& Settings() const { return settings_; }

    // This tick's cues: the voices move to their new places, and the onsets
    // and events in them start at the next frame rendered. Events that come
    // while the sound is off are not kept.
    void Cue(const TCues& cues);

    // Renders samples.size() / 2 frames into samples, interleaved left,
    // right, at SampleRate. samples.size() must be even.
    void Render(std::span<std::int16_t> samples);

    // Off, and the falling glide over: nothing sounds until Set turns it on.
    bool Silent() const { return !sounding_; }

private:
    static constexpr int ToneCount = 8;

    void Start();
    void Aim();
    detail::TTone& NextTone();
    void Glide(std::int32_t fromHz, std::int32_t toHz, std::int32_t frames);

    TSoundSettings settings_;
    TCues cues_;
    bool sounding_ = false;
    std::int32_t master_ = 0, masterTarget_ = 0; // 2^15 is 1
    std::int32_t fade_ = 0, fadeTarget_ = 0;     // the game's voices, 2^15 is 1
    detail::TFlockVoice flock_;
    std::array<detail::TTone, ToneCount> tones_{};
    int nextTone_ = 0;
};

} // namespace brellwin::sound
