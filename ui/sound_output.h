// sound_output.h: the synthesizer's samples played through the desktop's sound server, a tick's block at a time.
#pragma once

#include <QObject>

#include <array>
#include <cstdint>

#include "synth.h"

class QAudioSink;
class QIODevice;
class QTimer;

namespace brellwin::ui {

// Owns the one TSynth of the window and the audio output it plays through.
// Nothing is opened while the sound is off: the output is made when the
// player first turns the sound on, and closed again once the synthesizer has
// fallen silent after it is turned off.
class TSoundOutput : public QObject {
    Q_OBJECT
public:
    explicit TSoundOutput(QObject* parent);
    ~TSoundOutput() override;

    // The player's settings, as TSynth::Set takes them. Turning the sound on
    // opens the output; false when there is none (no sound server), and then
    // the sound stays off.
    bool Set(const sound::TSoundSettings& settings);
    const sound::TSoundSettings& Settings() const { return synth_.Settings(); }

    // A tick's cues; they take effect from the next block the output asks for.
    void Cue(const sound::TCues& cues);

    // The output is open: the sound is on, or its falling glide still plays.
    bool Open() const { return device_ != nullptr; }

    // Frames rendered since the output was made: every Cue and Set falls on
    // a whole block, at the count this gives just before it.
    std::int64_t FramesRendered() const { return rendered_; }

    // The samples played ahead of the speaker: the buffer asked of the sound server.
    static constexpr std::int32_t BufferFrames = 2 * sound::BlockFrames;

signals:
    // The sound server went away while the sound was on; the sound is off
    // now, and stays off in this run.
    void lost();

private:
    void Feed();
    void Close();
    void StateChanged();

    sound::TSynth synth_;
    QAudioSink* sink_ = nullptr;
    QIODevice* device_ = nullptr; // the sink's, while open
    QTimer* feed_;
    // The block being written, and how many of its bytes the sink took.
    std::array<std::int16_t, sound::BlockFrames * sound::Channels> block_{};
    std::int64_t blockWritten_ = sizeof block_;
    std::int64_t rendered_ = 0;
    std::int64_t silentFrames_ = 0; // rendered since the synthesizer fell silent
    bool lost_ = false;             // the sound server went away: for good, in this run
};

} // namespace brellwin::ui
