// shepherd.h: the shepherd moved from the keyboard: where the arrows, Shift and the centre key put the pointer.
//
// A front end keeps which arrows are held (a key pressed and let go between
// two ticks counts as held for that tick), and once a tick, before the tick
// handler, calls ShepherdMove with the pointer's last place and, when it
// gives a place, hands it to Game::FormMouseMove as a mouse would. The
// centre key calls FormMouseMove with CentreJump's place at once. The
// front end draws its own mark there; the game sees only pointer places.
#pragma once

#include <cstdint>
#include <optional>

namespace brellwin::sound {

// The field as the shepherd walks it: the game's FieldWidth, FieldHeight,
// CentreX and CentreY.
struct TShepherdField {
    std::int16_t Width = 0;
    std::int16_t Height = 0;
    std::int16_t CentreX = 0;
    std::int16_t CentreY = 0;
};

struct TShepherdKeys {
    bool Left = false;
    bool Right = false;
    bool Up = false;
    bool Down = false;
    bool Shift = false;
};

struct TShepherdPlace {
    std::int16_t X = 0;
    std::int16_t Y = 0;
    friend bool operator==(const TShepherdPlace&, const TShepherdPlace&) = default;
};

// Pixels a tick, on each axis an arrow is held (sound_design.h).
std::int16_t ShepherdStep(const TShepherdField& field, bool shift);

// Where the shepherd stands after one tick with these keys held, from the
// pointer's place (which may lie outside the field): each held arrow moves it
// a step on its axis, opposite arrows cancel, and it stops on the field's
// edge pixels (0 .. Width - 1, 0 .. Height - 1). Nothing when it stays put.
std::optional<TShepherdPlace> ShepherdMove(TShepherdPlace from, const TShepherdKeys& keys, const TShepherdField& field);

// The centre key's place: the centre point.
constexpr TShepherdPlace CentreJump(const TShepherdField& field)
{
    return {field.CentreX, field.CentreY};
}

} // namespace brellwin::sound
