// new_game.cpp: the start values of the state, and a new game.
#include "game.h"

namespace brellwin::inline BRELLWIN_ARITHMETIC {

void Game::FormCreate(std::uint64_t seed)
{
    random_.Randomize(seed);
    state_.SheepCount = 30;
    state_.SpeedSetting = 5;
    state_.TickLimit = 2299;
    state_.ScoreNorm = Real48::Store(78);
    FormResize();
    New1Click();
}

void Game::New1Click()
{
    GameState& s = state_;
    s.BestScore = Real48::Store(0);
    s.TicksLeft = s.TickLimit;
    // Every member, whatever SheepCount is, so that a larger flock chosen
    // later starts from a scattered position too. The order of the draws
    // is part of the game: one seed gives one game.
    for (int i = 1; i <= MaxSheep; ++i) {
        TSheep& sheep = s.Flock[i];
        const Extended x = sheep.X.Assign(random_.Random(s.FieldWidth - 40) + 20);
        const Extended y = sheep.Y.Assign(random_.Random(s.FieldHeight - 40) + 20);
        sheep.PX = Low16(Round(x));
        sheep.PY = Low16(Round(y));
        sheep.VX.Assign((random_.Random() * 2 - 1) * s.MaxSpeed.Value());
        sheep.VY.Assign((random_.Random() * 2 - 1) * s.MaxSpeed.Value());
        sheep.AbsVX = sheep.VX.Abs();
        sheep.AbsVY = sheep.VY.Abs();
    }
    window_.SetBrushColor(clGreen);
    window_.FillRect(s.FieldRect);
}

} // namespace brellwin::inline BRELLWIN_ARITHMETIC
