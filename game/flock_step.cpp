// flock_step.cpp: the flock moves, flees the shepherd and turns at the margins.
#include "game.h"

namespace brellwin::inline BRELLWIN_ARITHMETIC {

void Game::FlockStep()
{
    GameState& s = state_;
    const Extended mouseX = s.MouseX;
    const Extended mouseY = s.MouseY;
    const Extended maxSpeed = s.MaxSpeed.Value();
    const int count = InPlay(s);
    for (int i = 1; i <= count; ++i) {
        TSheep& sheep = s.Flock[i];
        // Each stored item's new value is used as stored, in extended.
        const Extended x = sheep.X.Assign(sheep.X.Value() + sheep.VX.Value());
        const Extended y = sheep.Y.Assign(sheep.Y.Value() + sheep.VY.Value());
        sheep.PX = Low16(Round(x));
        sheep.PY = Low16(Round(y));

        // The push: size G, split between the axes by the offsets, falling off
        // with the square of the distance.
        const Extended dx = x - mouseX;
        const Extended dy = y - mouseY;
        const Extended g = Real48::Rounded(maxSpeed * 110 / (dx * dx + dy * dy + Tenth));
        const Extended d = Real48::Rounded(Abs(dx) + Abs(dy));
        Extended vx = sheep.VX.Value();
        Extended vy = sheep.VY.Value();
        // A sheep standing exactly on the pointer has no direction to flee
        // in: it gets no push this tick.
        if (d != 0) {
            const Divisor byD(d); // one long division for the two quotients
            vx = sheep.VX.Assign(vx + dx * g / byD);
            vy = sheep.VY.Assign(vy + dy * g / byD);
        }

        sheep.AbsVX = sheep.VX.Abs();
        sheep.AbsVY = sheep.VY.Abs();
        const Extended absVX = Abs(vx);
        const Extended absVY = Abs(vy);

        // Speed limit, each axis by itself; AbsVX and AbsVY keep the
        // magnitude from before it.
        if (absVX > maxSpeed)
            sheep.VX.Assign(maxSpeed * (vx / absVX));
        if (absVY > maxSpeed)
            sheep.VY.Assign(maxSpeed * (vy / absVY));

        // Margins: 20 pixels left and top, 24 right and bottom. A sheep beyond
        // one is turned at its whole speed, not moved back.
        if (sheep.PX < 20)
            sheep.VX = sheep.AbsVX;
        else if (sheep.PX > Add16(s.FieldWidth, -24))
            sheep.VX = sheep.AbsVX.Negated();
        if (sheep.PY < 20)
            sheep.VY = sheep.AbsVY;
        else if (sheep.PY > Add16(s.FieldHeight, -24))
            sheep.VY = sheep.AbsVY.Negated();
    }
}

} // namespace brellwin::inline BRELLWIN_ARITHMETIC
