// cue_input.h: the game's state read for the cues and for the keyboard shepherd, changing nothing.
//
// A front end calls CueInputOf(game.State()) after every tick, and
// ShepherdFieldOf(game.State()) before it moves the shepherd. Header only,
// over whichever arithmetic the including program's game is built with.
#pragma once

#include "cues.h"
#include "shepherd.h"
#include "state.h"

namespace brellwin::inline BRELLWIN_ARITHMETIC {

static_assert(sound::CueMaxSheep == MaxSheep);

// Rounding the stored best score is the one real-number step, and the
// status does the same each tick.
inline sound::TCueInput CueInputOf(const GameState& s)
{
    sound::TCueInput in;
    const int count = InPlay(s);
    in.Count = count < 1 ? 1 : count;
    for (int i = 1; i <= in.Count; ++i)
        in.Sheep[static_cast<std::size_t>(i - 1)] = {s.Flock[i].PX, s.Flock[i].PY};
    in.MouseX = s.MouseX;
    in.MouseY = s.MouseY;
    in.FieldWidth = s.FieldWidth;
    in.FieldHeight = s.FieldHeight;
    in.CentreX = s.CentreX;
    in.CentreY = s.CentreY;
    in.TicksLeft = s.TicksLeft;
    in.TickLimit = s.TickLimit;
    in.Best = Round(s.BestScore);
    return in;
}

inline sound::TShepherdField ShepherdFieldOf(const GameState& s)
{
    return {s.FieldWidth, s.FieldHeight, s.CentreX, s.CentreY};
}

} // namespace brellwin::inline BRELLWIN_ARITHMETIC
