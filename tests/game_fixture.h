// game_fixture.h: a game on a window with no screen, whose every operation is written down.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "errors.h"
#include "exact.h"
#include "game.h"
#include "transcript.h"

namespace brellwin::testing {

inline Real48 R(Extended v)
{
    return Real48::Store(v);
}

// A stored real from its six bytes in memory order, as hex: "810000000040" is 1.5.
inline Real48 Stored(const char* hex)
{
    std::array<std::uint8_t, 6> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
    return Real48::FromBytes(bytes);
}

// What the window was told since the last call, one operation a line.
inline std::vector<std::string> TakeLines(replay::Transcript& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out.Take());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class GameTest : public ::testing::Test {
protected:
    // The window as the game starts it: 450 by 350, the timer on, then the creation handler.
    void Create(std::uint64_t seed = 1)
    {
        window.StartTimer();
        game.FormCreate(seed);
        Lines();
    }

    std::vector<std::string> Lines() { return TakeLines(out); }

    // Puts member i at rest at (x, y).
    void Place(int i, Extended x, Extended y)
    {
        TSheep& s = S().Flock[i];
        s.X = R(x);
        s.Y = R(y);
        s.VX = s.VY = s.AbsVX = s.AbsVY = Real48();
        s.PX = Low16(Round(s.X));
        s.PY = Low16(Round(s.Y));
    }

    GameState& S() { return game.State(); }

    replay::Transcript out;
    replay::TranscriptWindow window{out};
    Game game{window};
};

} // namespace brellwin::testing
