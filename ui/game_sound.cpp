// game_sound.cpp: the cues' chain from tick to tick, the settings the keys change, and the words that answer them.
#include "game_sound.h"

#include <iostream>

#include "announcement.h"
#include "cue_input.h"
#include "design_text.h"
#include "sound_output.h"

namespace brellwin::ui {

TGameSound::TGameSound(TAnnouncement& announcement, QObject* parent)
    : QObject(parent), announcement_(announcement), output_(new TSoundOutput(this))
{
    setObjectName("Sound");
    output_->setObjectName("SoundOutput");
    connect(output_, &TSoundOutput::lost, this, &TGameSound::Unavailable);
}

void TGameSound::Ticked(const GameState& state)
{
    if (!output_->Open())
        return;
    const sound::TCueInput now = CueInputOf(state);
    output_->Cue(sound::CuesOf(now, last_ ? &*last_ : nullptr));
    last_ = now;
}

void TGameSound::ToggleSound(const GameState& state)
{
    sound::TSoundSettings s = output_->Settings();
    s.On = !s.On;
    if (s.On) {
        // The state the next tick is heard against; cued while the sound
        // is still off, it only puts the voices in their places.
        last_ = CueInputOf(state);
        output_->Cue(sound::CuesOf(*last_, &*last_));
    }
    Change(s, Text(s.On ? sound::SoundOnWords : sound::SoundOffWords));
}

void TGameSound::StepVolume(int step)
{
    sound::TSoundSettings s = output_->Settings();
    s.Volume = sound::VolumeStepped(s.Volume, step);
    Change(s, Text(sound::VolumeWords).arg(s.Volume).arg(sound::VolumeSteps));
}

void TGameSound::ToggleMono()
{
    sound::TSoundSettings s = output_->Settings();
    s.Mono = !s.Mono;
    Change(s, Text(s.Mono ? sound::MonoWords : sound::StereoWords));
}

void TGameSound::Change(const sound::TSoundSettings& settings, const QString& answer)
{
    if (!output_->Set(settings)) {
        Unavailable();
        return;
    }
    announcement_.Say(answer);
}

// The game plays on in silence; the player hears why each time they ask.
void TGameSound::Unavailable()
{
    if (!reported_)
        std::cerr << "brellwin: sound is not available: no sound server could be reached" << std::endl;
    reported_ = true;
    announcement_.Say(Text(sound::SoundUnavailableWords));
}

} // namespace brellwin::ui
