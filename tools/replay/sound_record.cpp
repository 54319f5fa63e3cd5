// sound_record.cpp: the cue line's format, and the blocks of samples a tick.
#include "sound_record.h"

#include <array>
#include <cerrno>

#include "cue_input.h"

namespace brellwin::replay {

// Records a game's sound as lines of cues and as samples. Ticked derives the cues from the game
// state, feeds the synthesizer and writes the line; Passed then renders one block, so a tick's
// cues must come before its block. Finish belongs after the last interval. The first failed cue
// write is kept in cueError_ and stops further lines, while the synthesizer is still fed.
std::string CueLine(const sound::TCueInput& input, const sound::TCues& c)
{
    std::string line;
    const auto field = [&](const char* name, std::int64_t value) {
        if (!line.empty())
            line += ' ';
        line += name;
        line += '=';
        line += std::to_string(value);
    };
    field("ticks", input.TicksLeft);
    field("flock_pan", c.Flock.Pan);
    field("flock_pitch", c.Flock.Pitch);
    field("flock_near", c.FlockNearness);
    field("flock_spread", c.FlockSpread);
    field("centre_pan", c.Centre.Pan);
    field("centre_pitch", c.Centre.Pitch);
    field("lead_pan", c.Lead.Pan);
    field("lead_pitch", c.Lead.Pitch);
    field("lead_near", c.LeadNearness);
    field("beacon", c.Beacon);
    field("pluck", c.Pluck);
    field("countdown", c.Countdown);
    field("best", c.NewBest);
    field("end", c.End);
    line += '\n';
    return line;
}

SoundRecorder::SoundRecorder(std::FILE* cues, std::FILE* audio, const sound::TSoundSettings& settings, bool flushEachTick)
    : cues_(cues), flushEachTick_(flushEachTick)
{
    if (audio)
        wav_.emplace(audio, sound::SampleRate, sound::Channels);
    sound::TSoundSettings on = settings;
    on.On = true;
    synth_.Set(on);
}

void SoundRecorder::Ticked(const GameState& state)
{
    const sound::TCueInput input = CueInputOf(state);
    // The first tick has no earlier input and passes null. last_ may change only afterwards, or
    // input would be its own predecessor.
    const sound::TCues cues = sound::CuesOf(input, last_ ? &*last_ : nullptr);
    last_ = input;
    synth_.Cue(cues);
    if (!cues_ || cueError_ != 0)
        return;
    const std::string line = CueLine(input, cues);
    errno = 0;
    // A failure that leaves errno at 0 is stored as EIO, because 0 means no error.
    if (std::fwrite(line.data(), 1, line.size(), cues_) != line.size() || (flushEachTick_ && std::fflush(cues_) != 0))
        cueError_ = errno != 0 ? errno : EIO;
}

void SoundRecorder::Passed()
{
    // Without a WAV nothing is rendered.
    if (!wav_)
        return;
    std::array<std::int16_t, sound::BlockFrames * sound::Channels> block;
    synth_.Render(block);
    wav_->Write(block);
}

void SoundRecorder::Finish()
{
    if (wav_)
        wav_->Finish();
    if (cues_ && cueError_ == 0) {
        errno = 0;
        if (std::fflush(cues_) != 0)
            cueError_ = errno != 0 ? errno : EIO;
    }
}

} // namespace brellwin::replay
