// sound_record.h: what the player would hear, written down tick by tick: a line of cues, and the synthesizer's samples.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "cues.h"
#include "runner.h"
#include "synth.h"
#include "wav.h"

namespace brellwin::replay {

// The cue line of a tick: its TicksLeft, then every cue by name.
std::string CueLine(const sound::TCueInput& input, const sound::TCues& cues);

// Listens to a runner. Each tick's cues go to the cue file (when there is
// one) and into the synthesizer, whose block of each timer interval goes to
// the WAV file (when there is one). The sound is on from the start, with the
// settings given.
class SoundRecorder : public TickListener {
public:
    SoundRecorder(std::FILE* cues, std::FILE* audio, const sound::TSoundSettings& settings, bool flushEachTick);

    void Ticked(const GameState& state) override;
    void Passed() override;
    // The WAV's lengths written, and both files flushed.
    void Finish();
    // The errno of the first write that failed on each file, or 0.
    int CueError() const { return cueError_; }
    int AudioError() const { return wav_ ? wav_->WriteError() : 0; }

private:
    std::FILE* cues_;
    bool flushEachTick_;
    int cueError_ = 0;
    std::optional<WavWriter> wav_;
    sound::TSynth synth_;
    std::optional<sound::TCueInput> last_;
};

} // namespace brellwin::replay
