// shepherd.cpp: the keyboard shepherd's steps, and where they stop.
#include "shepherd.h"

#include "sound_design.h"

namespace brellwin::sound {
namespace {

// One axis: a held arrow (direction -1 or 1) moves it a step, stopping on
// the edge pixels 0 .. size - 1; none leaves it where it is, on the field
// or not.
std::int16_t Walk(std::int16_t from, int direction, std::int32_t step, std::int16_t size)
{
    if (direction == 0)
        return from;
    const std::int32_t to = from + direction * step;
    return static_cast<std::int16_t>(to < 0 ? 0 : to > size - 1 ? size - 1 : to);
}

} // namespace

std::int16_t ShepherdStep(const TShepherdField& field, bool shift)
{
    const std::int32_t step = (std::int32_t{field.Width} + field.Height) / ShepherdStepDivisor;
    return static_cast<std::int16_t>((step < 1 ? 1 : step) * (shift ? ShepherdShiftFactor : 1));
}

std::optional<TShepherdPlace> ShepherdMove(TShepherdPlace from, const TShepherdKeys& keys, const TShepherdField& field)
{
    if (field.Width <= 0 || field.Height <= 0)
        return std::nullopt;
    const std::int32_t step = ShepherdStep(field, keys.Shift);
    const TShepherdPlace to{Walk(from.X, int{keys.Right} - int{keys.Left}, step, field.Width),
                            Walk(from.Y, int{keys.Down} - int{keys.Up}, step, field.Height)};
    if (to == from)
        return std::nullopt;
    return to;
}

} // namespace brellwin::sound
