// game_sound.h: the game heard in the window: the cues of every tick played, and the sound's keys answered.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "cues.h"
#include "state.h"
#include "synth.h"

namespace brellwin::ui {

class TAnnouncement;
class TSoundOutput;

// Off at start, and nothing of it kept between runs. Each key is answered
// in words through the announcement, and, once the sound is on, heard.
class TGameSound : public QObject {
    Q_OBJECT
public:
    TGameSound(TAnnouncement& announcement, QObject* parent);

    // After every tick, also one that raised: this tick's cues from the
    // state and the last tick's, to the synthesizer. Nothing while the
    // output is closed.
    void Ticked(const GameState& state);

    // The sound key; state is the game as it stands, the voices' first places.
    void ToggleSound(const GameState& state);
    void StepVolume(int step);
    void ToggleMono();

    TSoundOutput& Output() { return *output_; }

private:
    void Change(const sound::TSoundSettings& settings, const QString& answer);
    void Unavailable();

    TAnnouncement& announcement_;
    TSoundOutput* output_;
    std::optional<sound::TCueInput> last_;
    bool reported_ = false;
};

} // namespace brellwin::ui
