// state.h: the whole state of a game: the flock and the game variables.
#pragma once

#include <array>
#include <cstdint>

#include "real48.h"
#include "window.h"

namespace brellwin::inline BRELLWIN_ARITHMETIC {

// ---- 16-bit items

// A 16-bit item receiving a 32-bit integer keeps its low 16 bits.
constexpr std::int16_t Low16(std::int32_t v)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v)));
}

// 16-bit integer arithmetic with wrap-around.
constexpr std::int16_t Add16(std::int16_t a, std::int32_t b)
{
    return Low16(static_cast<std::int32_t>(a) + b);
}

// ---- the flock

struct TSheep {
    Real48 X; // position in client pixels
    Real48 Y;
    Real48 VX; // velocity, pixels per tick
    Real48 VY;
    Real48 AbsVX; // |VX| as last taken by the motion step
    Real48 AbsVY;
    std::int16_t PX = 0; // Round(X): column of the sheep's square
    std::int16_t PY = 0;
    TRect Box; // where the sheep was last drawn
};

inline constexpr int MaxSheep = 100;

// A sheep is drawn as the 4 by 4 square at its place.
inline TRect SquareOf(const TSheep& s)
{
    return TRect{s.PX, s.PY, Add16(s.PX, 4), Add16(s.PY, 4)};
}

// Member i of the flock in its everyday colour: white at odd places, yellow at even ones.
inline TColor ColourOf(int i)
{
    return i % 2 != 0 ? clWhite : clYellow;
}

// The flock, indexed 1..100 like the game's rules count it. Only 1..SheepCount
// are in play; member 1 is the lead sheep.
class TFlock {
public:
    TSheep& operator[](int i) { return members_[static_cast<std::size_t>(i - 1)]; }
    const TSheep& operator[](int i) const { return members_[static_cast<std::size_t>(i - 1)]; }

private:
    std::array<TSheep, MaxSheep> members_{};
};

// Everything starts at zero; FormCreate gives the start values.
struct GameState {
    TFlock Flock;
    TRect FieldRect;
    std::uint8_t SheepCount = 0;
    std::int16_t TicksLeft = 0;
    std::int16_t TickLimit = 0;
    std::int16_t MouseX = 0;
    std::int16_t MouseY = 0;
    std::int16_t FieldWidth = 0;
    std::int16_t FieldHeight = 0;
    std::int16_t CentreX = 0;
    std::int16_t CentreY = 0;
    std::int16_t SpeedSetting = 0;
    Real48 Score;
    Real48 BestScore;
    Real48 ScoreNorm;
    Real48 MaxSpeed;
    Real48 ScaleX;
    Real48 ScaleY;
};

// The members in play. SheepCount comes from a menu item's Tag, and the flock
// has only 100 places whatever a Tag says.
inline int InPlay(const GameState& s)
{
    return s.SheepCount < MaxSheep ? s.SheepCount : MaxSheep;
}

} // namespace brellwin::inline BRELLWIN_ARITHMETIC
