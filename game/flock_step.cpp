// flock_step.cpp: the flock moves, flees the shepherd and turns at the margins.
#include "game.h"

#include <cmath>

namespace brellwin {

void Game::FlockStep()
{
    GameState& s = state_;
    const Extended mouseX = s.MouseX;
    const Extended mouseY = s.MouseY;
    const int count = s.SheepCount;
    for (int i = 1; i <= count; ++i) {
        TSheep& sheep = s.Flock[i];
        sheep.X = Real48::Store(sheep.X.Value() + sheep.VX.Value());
        sheep.Y = Real48::Store(sheep.Y.Value() + sheep.VY.Value());
        sheep.PX = Low16(Round(sheep.X));
        sheep.PY = Low16(Round(sheep.Y));

        // The push: size G, split between the axes by the offsets, falling off
        // with the square of the distance.
        const Extended dx = sheep.X.Value() - mouseX;
        const Extended dy = sheep.Y.Value() - mouseY;
        const Real48 g = Real48::Store(s.MaxSpeed.Value() * 110.0L / (dx * dx + dy * dy + 0.1L));
        const Real48 d = Real48::Store(std::fabs(dx) + std::fabs(dy));
        // A sheep standing exactly on the pointer has no direction to flee
        // in: it gets no push this tick.
        if (d.Value() != 0.0L) {
            sheep.VX = Real48::Store(sheep.VX.Value() + dx * g.Value() / d.Value());
            sheep.VY = Real48::Store(sheep.VY.Value() + dy * g.Value() / d.Value());
        }

        sheep.AbsVX = Real48::Store(std::fabs(sheep.VX.Value()));
        sheep.AbsVY = Real48::Store(std::fabs(sheep.VY.Value()));

        // Speed limit, each axis by itself; AbsVX and AbsVY keep the
        // magnitude from before it.
        if (sheep.AbsVX.Value() > s.MaxSpeed.Value())
            sheep.VX = Real48::Store(s.MaxSpeed.Value() * (sheep.VX.Value() / sheep.AbsVX.Value()));
        if (sheep.AbsVY.Value() > s.MaxSpeed.Value())
            sheep.VY = Real48::Store(s.MaxSpeed.Value() * (sheep.VY.Value() / sheep.AbsVY.Value()));

        // Margins: 20 pixels left and top, 24 right and bottom. A sheep beyond
        // one is turned at its whole speed, not moved back.
        if (sheep.PX < 20)
            sheep.VX = sheep.AbsVX;
        else if (sheep.PX > Add16(s.FieldWidth, -24))
            sheep.VX = Real48::Store(-sheep.AbsVX.Value());
        if (sheep.PY < 20)
            sheep.VY = sheep.AbsVY;
        else if (sheep.PY > Add16(s.FieldHeight, -24))
            sheep.VY = Real48::Store(-sheep.AbsVY.Value());
    }
}

} // namespace brellwin
