// mgmain_keys.cpp: Form1's field keys: the shepherd walked and sent to the centre as a mouse would move it, and the sound's keys.
#include "announcement.h"
#include "cue_input.h"
#include "field.h"
#include "field_keys.h"
#include "game_sound.h"
#include "mgmain.h"

namespace brellwin::ui {

void TForm1::CreateFieldKeys()
{
    FieldKeys = new TFieldKeys(Field);
    Sound = new TGameSound(*new TAnnouncement(Field), this);
    connect(FieldKeys, &TFieldKeys::centre, this, [this] {
        const sound::TShepherdPlace centre = sound::CentreJump(ShepherdFieldOf(game_.State()));
        ShepherdTo(centre.X, centre.Y);
    });
    connect(FieldKeys, &TFieldKeys::soundToggled, this, [this] { Sound->ToggleSound(game_.State()); });
    connect(FieldKeys, &TFieldKeys::volumeStepped, Sound, &TGameSound::StepVolume);
    connect(FieldKeys, &TFieldKeys::monoToggled, Sound, &TGameSound::ToggleMono);
}

// Before each tick: the arrows held take the shepherd a step on.
void TForm1::WalkShepherd()
{
    const GameState& s = game_.State();
    if (const auto to = sound::ShepherdMove({s.MouseX, s.MouseY}, FieldKeys->TakeHeld(), ShepherdFieldOf(s)))
        ShepherdTo(to->X, to->Y);
}

// The game is told only of a pointer's place; the field marks it for the eye.
void TForm1::ShepherdTo(int x, int y)
{
    FormMouseMove(x, y);
    Field->SetMark(QPoint(x, y));
}

} // namespace brellwin::ui
