// resize.cpp: the field follows the client area, and the flock with it.
#include "design.h"
#include "game.h"

namespace brellwin::inline BRELLWIN_ARITHMETIC {

void Game::SetMaxSpeed()
{
    const GameState& s = state_;
    state_.MaxSpeed = Real48::Store((static_cast<Extended>(s.FieldWidth) + s.FieldHeight) * s.SpeedSetting / 8000);
}

void Game::FormResize()
{
    GameState& s = state_;
    // The one place the least size is kept: every front end leaves it to this.
    constexpr std::int16_t least = Form1Design.MinClientSize;
    if (window_.ClientWidth() < least)
        window_.SetClientWidth(least);
    if (window_.ClientHeight() < least)
        window_.SetClientHeight(least);
    const std::int16_t width = window_.ClientWidth();
    const std::int16_t height = window_.ClientHeight();

    // Before the first resize the old size is 0 and the factor keeps its value.
    if (s.FieldWidth > 0)
        s.ScaleX = Real48::Store(static_cast<Extended>(width) / s.FieldWidth);
    if (s.FieldHeight > 0)
        s.ScaleY = Real48::Store(static_cast<Extended>(height) / s.FieldHeight);

    s.FieldWidth = width;
    s.FieldHeight = height;
    s.CentreX = Add16(static_cast<std::int16_t>(s.FieldWidth / 2), -1);
    s.CentreY = Add16(static_cast<std::int16_t>(s.FieldHeight / 2), -1);

    s.FieldRect = TRect{0, 0, s.FieldWidth, s.FieldHeight};
    window_.SetBrushColor(clGreen);
    window_.FillRect(s.FieldRect);

    const Extended scaleX = s.ScaleX.Value();
    const Extended scaleY = s.ScaleY.Value();
    const Extended right = Add16(s.FieldWidth, -24);
    const Extended bottom = Add16(s.FieldHeight, -24);
    const int count = InPlay(s);
    for (int i = 1; i <= count; ++i) {
        TSheep& sheep = s.Flock[i];
        Extended x = sheep.X.Assign(sheep.X.Value() * scaleX);
        Extended y = sheep.Y.Assign(sheep.Y.Value() * scaleY);
        // Pull the sheep back inside the margins; the tick turns sheep but
        // never moves them back.
        if (x < 20)
            x = sheep.X.Assign(20);
        else if (x > right)
            x = sheep.X.Assign(right);
        if (y < 20)
            y = sheep.Y.Assign(20);
        else if (y > bottom)
            y = sheep.Y.Assign(bottom);
        sheep.PX = Low16(Round(x));
        sheep.PY = Low16(Round(y));
        sheep.VX.Assign(sheep.VX.Value() * scaleX);
        sheep.VY.Assign(sheep.VY.Value() * scaleY);
        sheep.AbsVX.Assign(sheep.AbsVX.Value() * scaleX);
        sheep.AbsVY.Assign(sheep.AbsVY.Value() * scaleY);
        window_.SetBrushColor(ColourOf(i));
        sheep.Box = SquareOf(sheep);
        window_.FillRect(sheep.Box);
    }

    SetMaxSpeed();
}

} // namespace brellwin::inline BRELLWIN_ARITHMETIC
