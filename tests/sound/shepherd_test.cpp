// shepherd_test.cpp: the keyboard shepherd: a step a tick on each axis an arrow holds, three with Shift, stopping on the
// field's edge, and the centre key's place.
#include <gtest/gtest.h>

#include "shepherd.h"

namespace brellwin::sound {
namespace {

// The centre is half of each side, less one: 450 / 2 - 1 = 224 and 350 / 2 - 1 = 174. Places run
// from 0 to 449 across and 0 to 349 down.
constexpr TShepherdField Field{450, 350, 224, 174};

// One letter a key, in any order; an empty string leaves the keys as TShepherdKeys starts them,
// which the "nothing held" case needs to be all up.
TShepherdKeys Keys(const char* held)
{
    TShepherdKeys k;
    for (const char* c = held; *c; ++c) {
        switch (*c) {
        case 'L': k.Left = true; break;
        case 'R': k.Right = true; break;
        case 'U': k.Up = true; break;
        case 'D': k.Down = true; break;
        case 'S': k.Shift = true; break;
        }
    }
    return k;
}

TEST(Shepherd, ArrowsMoveItAStepATickAndStopAtTheEdges)
{
    struct Case {
        const char* what;
        TShepherdPlace from;
        const char* keys;
        // Empty when the shepherd stays where it is, not a copy of from. A step past the edge is
        // cut short: 447 + 3 = 450 becomes 449. Only an axis that moves is pulled into the field,
        // so x stays -50 when only Down is held.
        std::optional<TShepherdPlace> to;
    };
    // The designed field's step is (450 + 350) / 256 = 3 pixels, 9 with Shift.
    const Case cases[] = {
        {"right", {100, 100}, "R", TShepherdPlace{103, 100}},
        {"left and up together", {100, 100}, "LU", TShepherdPlace{97, 97}},
        {"down with Shift", {100, 100}, "SD", TShepherdPlace{100, 109}},
        {"right and down with Shift", {100, 100}, "SRD", TShepherdPlace{109, 109}},
        {"opposite arrows cancel", {100, 100}, "LR", std::nullopt},
        {"opposite arrows on one axis, one on the other", {100, 100}, "UDR", TShepherdPlace{103, 100}},
        {"Shift alone", {100, 100}, "S", std::nullopt},
        {"nothing held", {100, 100}, "", std::nullopt},
        {"up to the right edge", {447, 100}, "R", TShepherdPlace{449, 100}},
        {"on the right edge", {449, 100}, "R", std::nullopt},
        {"into the top left corner", {1, 4}, "SLU", TShepherdPlace{0, 0}},
        {"on the bottom edge, along it", {200, 349}, "DL", TShepherdPlace{197, 349}},
        {"from outside, onto the edge", {-50, 100}, "L", TShepherdPlace{0, 100}},
        {"from outside, along it", {-50, 100}, "D", TShepherdPlace{-50, 103}},
        {"from far outside, in", {30000, -30000}, "LD", TShepherdPlace{449, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShepherdMove(c.from, Keys(c.keys), Field), c.to) << c.what;
}

TEST(Shepherd, TheStepGrowsWithTheField)
{
    EXPECT_EQ(ShepherdStep(Field, false), 3);
    EXPECT_EQ(ShepherdStep(Field, true), 9);
    EXPECT_EQ(ShepherdStep({1000, 1000, 499, 499}, false), 7);
    // The division drops its remainder before Shift triples the step: 2000 / 256 gives 7, then 21,
    // where tripling first would give 23.
    EXPECT_EQ(ShepherdStep({1000, 1000, 499, 499}, true), 21);
    // The least field still moves a pixel.
    EXPECT_EQ(ShepherdStep({200, 200, 99, 99}, false), 1);
    EXPECT_EQ(ShepherdStep({200, 200, 99, 99}, true), 3);
    // With no width or height there is no pixel to stop on, so even a held arrow must give no
    // move.
    EXPECT_EQ(ShepherdMove({100, 100}, Keys("R"), {0, 0, 0, 0}), std::nullopt) << "no field yet";
}

TEST(Shepherd, TheCentreKeyGoesToTheCentrePoint)
{
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(CentreJump(Field), (TShepherdPlace{224, 174}));
    EXPECT_EQ(CentreJump({201, 999, 99, 498}), (TShepherdPlace{99, 498}));
}

} // namespace
} // namespace brellwin::sound
