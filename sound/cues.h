// cues.h: what the player hears after each tick, as integers: the flock, the centre and the lead sheep placed from the pointer, and the tick's events.
//
// A front end, after every tick handler (also one that raised): takes the
// state's TCueInput (CueInputOf, in cue_input.h), gives it with the last
// tick's to CuesOf, hands the cues to its TSynth (synth.h), and keeps this
// tick's input for the next. It reads nothing in the cues itself: they are
// the synthesizer's, and the replay tool's to print.
#pragma once

#include <array>
#include <cstdint>

namespace brellwin::sound {

inline constexpr int CueMaxSheep = 100;

struct TCuePlace {
    std::int16_t PX = 0;
    std::int16_t PY = 0;
};

// The game's state as the cues read it, integers only: the places of the
// sheep in play, the pointer, the field, the centre, the clock and the best
// score rounded as the status shows it.
struct TCueInput {
    // Sheep[0] is the lead sheep (member 1), which counts even with no
    // flock in play; Sheep[1..Count-1] are members 2..Count.
    std::array<TCuePlace, CueMaxSheep> Sheep{};
    int Count = 0; // at least 1, at most CueMaxSheep
    std::int16_t MouseX = 0;
    std::int16_t MouseY = 0;
    std::int16_t FieldWidth = 0;
    std::int16_t FieldHeight = 0;
    std::int16_t CentreX = 0;
    std::int16_t CentreY = 0;
    std::int16_t TicksLeft = 0;
    std::int16_t TickLimit = 0;
    std::int32_t Best = 0; // Round(BestScore)
};

// One voice's place as heard from the pointer (sound_design.h gives the scales).
struct TVoiceCue {
    std::int32_t Pan = 0;   // -PanRange (left) .. PanRange (right)
    std::int32_t Pitch = 0; // cents, -PitchRange (below the pointer) .. PitchRange (above)
    friend bool operator==(const TVoiceCue&, const TVoiceCue&) = default;
};

struct TCues {
    // A game is on (TicksLeft > 0): after a game's last tick, until the next
    // game's first, only the end is heard.
    bool Playing = false;

    // The flock's weighted centre.
    TVoiceCue Flock;
    std::int32_t FlockNearness = 0; // 0 .. NearnessRange: pulse rate and loudness
    std::int32_t FlockSpread = 0;   // 0 (pure) .. SpreadRange (a buzz)
    // The centre point's beacon.
    TVoiceCue Centre;
    // The lead sheep's pluck.
    TVoiceCue Lead;
    std::int32_t LeadNearness = 0; // 0 .. NearnessRange: loudness

    // Onsets on the clock: the beacon and the pluck begin with this tick.
    bool Beacon = false;
    bool Pluck = false;

    // Events.
    std::int32_t Countdown = -1; // -1, or the seconds shown (CountdownSeconds - 1 .. 0) as each begins
    std::int32_t NewBest = 0;    // 0, or the step of BestStep that the best score has just reached
    bool End = false;            // the game ended with this tick

    friend bool operator==(const TCues&, const TCues&) = default;
};

// The cues after a tick, from its state (now) and the last tick's (last;
// nullptr for the first tick heard). A pure function: integers with C++'s
// rules, the same everywhere. An empty field (before the first resize) or an
// impossible count gives silent cues.
TCues CuesOf(const TCueInput& now, const TCueInput* last);

} // namespace brellwin::sound
