// sound_design.h: the sound's design: the cues' scales, spans and periods, the synthesizer's rate, block, notes and volume, the keyboard shepherd's steps, the keys both front ends bind and the words that answer them; the one table every reader takes them from.
//
// A front end reads this header for the keys it binds (TSoundKey: the name
// it shows and speaks, the DOM's KeyboardEvent.code, the text of a Qt
// QKeySequence), for the sample rate and block length it opens its audio
// output with, for the volume's steps, and for the words it says. It
// computes nothing from the rest:
// the cues, the synthesizer and the shepherd's rule read it themselves.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "design.h"

namespace brellwin::sound {

// ---- the cues' scales: every cue is an integer, and every step of it fine

// Pan: -1000 is full left, 0 straight ahead, +1000 full right. It reaches
// its end at half a field's width from the pointer, so that the centre
// beacon reaches it only from the field's right edge.
inline constexpr std::int32_t PanRange = 1000;
inline constexpr std::int32_t PanReachDivisor = 2; // of FieldWidth

// Pitch: cents above (a target above the pointer) or below the voice's own
// note, up to an octave at half a field's height (the beacon's octave only
// from the bottom edge).
inline constexpr std::int32_t PitchRange = 1200;
inline constexpr std::int32_t PitchReachDivisor = 2; // of FieldHeight

// Nearness: 1000 on the pointer, falling with |dx| / FieldWidth +
// |dy| / FieldHeight to 0 at a whole field's width (or height) away.
inline constexpr std::int32_t NearnessRange = 1000;

// Spread: the flock's mean distance from its own weighted centre, as
// |dx| / FieldWidth + |dy| / FieldHeight, times SpreadScale: 0 for a flock on
// one point, 1000 (the most) for one scattered over the field.
inline constexpr std::int32_t SpreadRange = 1000;
inline constexpr std::int32_t SpreadScale = 2000;

// The lead sheep counts ten times in the flock's centre, as in the score.
inline constexpr std::int32_t LeadWeight = 10;

// ---- the cues' periods, on the game's clock (TicksLeft)

// Every CueCycleTicks (half a second) the lead sheep plucks, on the tick
// whose TicksLeft is PluckPhase in the cycle; the beacon sounds half a cycle
// later, so that the two never cover each other.
inline constexpr std::int16_t CueCycleTicks = 10;
inline constexpr std::int16_t PluckPhase = 0;
inline constexpr std::int16_t BeaconPhase = 5;

// The last CountdownSeconds seconds of the clock tick, once as each of them
// begins (the status's T: changes).
inline constexpr std::int16_t CountdownSeconds = 10;

// A new best is heard each time it passes a multiple of BestStep.
inline constexpr std::int32_t BestStep = 10;

// ---- the synthesizer

inline constexpr std::int32_t SampleRate = 48000; // frames a second
inline constexpr std::int32_t Channels = 2;       // interleaved: left, right
// One tick's samples: the block a front end plays for each tick.
inline constexpr std::int32_t BlockFrames = SampleRate * Form1Design.TickInterval / 1000;
static_assert(BlockFrames * 1000 == SampleRate * Form1Design.TickInterval, "a tick is a whole number of frames");

// Each voice's own note (its pitch 0), in hertz: the beacon low, the flock
// in the middle, the lead sheep's pluck above it.
inline constexpr std::int32_t BeaconNoteHz = 131;
inline constexpr std::int32_t FlockNoteHz = 440;
inline constexpr std::int32_t PluckNoteHz = 880;

// The flock's pulse: PulseSlowMilliHz far away, rising by PulseRiseCents
// (in the ratio of pitch: 1200 a doubling) on the pointer, about 11 a second.
inline constexpr std::int32_t PulseSlowMilliHz = 2000;
inline constexpr std::int32_t PulseRiseCents = 3000;
// Far from the pointer the flock and the pluck are quieter by this ratio of
// amplitude (1200 halves it: 3600 is an eighth, 18 dB).
inline constexpr std::int32_t FarQuieterCents = 3600;
// A scattered flock's buzz: at SpreadRange its harmonics 2 to 12 sound at
// BuzzMilli / k thousandths of its note's loudness (at 0 it is a pure tone).
inline constexpr std::int32_t BuzzMilli = 700;

// The events, the same in both ears: the countdown's short tick; a new
// best's two notes a fifth apart, the second BestSecondMs later, climbing a
// major scale from BestNoteHz a step for each BestStep; the end's glide
// falling; and the sound's own glide when it is turned on (rising from
// SwitchLowHz) and off (falling to it).
inline constexpr std::int32_t CountdownHz = 1480;
inline constexpr std::int32_t BestNoteHz = 523;
inline constexpr std::int32_t BestSecondMs = 75;
inline constexpr std::int32_t EndFromHz = 660;
inline constexpr std::int32_t EndToHz = 165;
inline constexpr std::int32_t EndMs = 700;
inline constexpr std::int32_t SwitchLowHz = 330;
inline constexpr std::int32_t SwitchHighHz = 660;
inline constexpr std::int32_t SwitchMs = 200;

// Volume: steps MinVolume..VolumeSteps; each step doubles the power (3 dB).
// A game starts where its loudest mix stays 10 dB and more under a screen
// reader's speech (tests/sound/under_speech_test.cpp).
inline constexpr std::int32_t VolumeSteps = 10;
inline constexpr std::int32_t MinVolume = 1;
inline constexpr std::int32_t DefaultVolume = 5;
inline constexpr std::int32_t VolumeStepCents = 600;

// ---- the keyboard shepherd

// While an arrow is held the shepherd moves this many pixels a tick, at
// least 1: the field's width and height over ShepherdStepDivisor (3 on the
// designed field), so that it keeps pace with the flock, whose speed grows
// with the field too. Shift multiplies it.
inline constexpr std::int32_t ShepherdStepDivisor = 256;
inline constexpr std::int32_t ShepherdShiftFactor = 3;

// ---- the keys, with the field focused

struct TSoundKey {
    std::string_view Name;     // as the help and the field's description say it
    std::string_view Code;     // the DOM's KeyboardEvent.code
    std::string_view Sequence; // a QKeySequence's portable text
};

// Plain letters and Page Up and Down, which no browser, screen reader or
// desktop keeps for itself: a browser scrolls the page with Page Up and
// Down only when the focused field lets it, and the menus' letters need Alt.
// Of the letters, Orca's structural navigation leaves only J, N, W and Z
// alone, and in WebKitGTK it keeps its letters even on a focused tool bar.
inline constexpr TSoundKey SoundKey{"N", "KeyN", "N"}; // sound on and off
inline constexpr TSoundKey VolumeUpKey{"Page Up", "PageUp", "PgUp"};
inline constexpr TSoundKey VolumeDownKey{"Page Down", "PageDown", "PgDown"};
inline constexpr TSoundKey MonoKey{"W", "KeyW", "W"};   // stereo and mono
inline constexpr TSoundKey CentreKey{"J", "KeyJ", "J"}; // the shepherd jumps to the centre point
// Held, they move the shepherd; with Shift, further.
inline constexpr TSoundKey LeftKey{"Left", "ArrowLeft", "Left"};
inline constexpr TSoundKey RightKey{"Right", "ArrowRight", "Right"};
inline constexpr TSoundKey UpKey{"Up", "ArrowUp", "Up"};
inline constexpr TSoundKey DownKey{"Down", "ArrowDown", "Down"};

inline constexpr std::array<TSoundKey, 9> SoundKeys{SoundKey, VolumeUpKey, VolumeDownKey, MonoKey, CentreKey,
                                                    LeftKey,  RightKey,    UpKey,         DownKey};

// ---- the words

// What the player is told when a key is answered, politely, after whatever
// the screen reader is saying; in a template, %1, %2... are the values
// named beside it, in that order.
inline constexpr std::string_view SoundOnWords = "Sound on";
inline constexpr std::string_view SoundOffWords = "Sound off";
inline constexpr std::string_view SoundUnavailableWords = "Sound is not available";
inline constexpr std::string_view StereoWords = "Stereo";
inline constexpr std::string_view MonoWords = "Mono";
inline constexpr std::string_view VolumeWords = "Volume %1 of %2"; // the volume, VolumeSteps

// The field's description, heard after its name when a player tabs to it:
// the sound key, the centre key, the volume up and down keys, the mono key.
inline constexpr std::string_view FieldKeysWords =
    "%1 turns on a sound that tells, from the shepherd, where the flock, the centre point and the lead sheep are. "
    "The arrow keys move the shepherd, faster with Shift. %2 puts it on the centre point. "
    "%3 and %4 change the volume. %5 switches between stereo and mono.";

} // namespace brellwin::sound
