// flock_step_test.cpp: the flock moves, flees the pointer, keeps to its speed limit and turns at the margins.
#include "game_fixture.h"

namespace brellwin::testing {
namespace {

class FlockStepTest : public GameTest {
protected:
    void SetUp() override
    {
        Create();
        S().SheepCount = 1;
        S().MaxSpeed = R(2.0_x);
    }
    TSheep& Lead() { return S().Flock[1]; }
};

TEST_F(FlockStepTest, ASheepMovesByItsVelocityAndTakesItsSquareByRounding)
{
    Place(1, 100.0_x, 100.0_x);
    Lead().VX = R(1.5_x);
    Lead().VY = R(-0.25_x);
    game.FormMouseMove(-30000, -30000); // far away: a push of a few millionths
    game.FlockStep();
    EXPECT_EQ(Lead().X.Value(), 101.5_x);
    EXPECT_EQ(Lead().PX, 102); // ties to even
    EXPECT_EQ(Lead().Y.Value(), 99.75_x);
    EXPECT_EQ(Lead().PY, 100);
    // 1.5 and -0.25 with that push, worked out in exact binary fractions.
    EXPECT_EQ(Lead().VX, Stored("815d82000040"));
    EXPECT_EQ(Lead().VY, Stored("7e28edfbffff"));
    EXPECT_TRUE(Lines().empty()); // nothing is drawn
}

TEST_F(FlockStepTest, ThePushIsGSplitByTheOffsets)
{
    // G = MaxSpeed x 110 / (dx^2 + dy^2 + 0.1), D = |dx| + |dy|, each stored
    // before use; each axis gains (offset x G) / D, in that order: offset x
    // (G / D) differs in the last bit now and then. The expected bytes were
    // worked out from these rules in exact binary fractions, each operation
    // rounded to 64 bits and each store to the 6-byte real. The last two
    // places are mirror images, so that each axis meets the last bit.
    struct Case {
        Extended x, y;
        const char* vx;
        const char* vy;
    };
    const Case cases[] = {
        {110.0_x, 96.0_x, "86cfacee5907", "84b147e48fd8"},
        {104.875_x, 147.125_x, "7ec1b65a3a6b", "82bf23ec1d0e"}, // offset x (G / D) gives VX 7ec0b65a3a6b
        {147.125_x, 104.875_x, "82bf23ec1d0e", "7ec1b65a3a6b"}, // offset x (G / D) gives VY 7ec0b65a3a6b
    };
    for (const Case& c : cases) {
        Place(1, c.x, c.y);
        S().MaxSpeed = R(50.0_x); // high enough that the limit does not act
        game.FormMouseMove(100, 100);
        game.FlockStep();
        EXPECT_EQ(Lead().VX, Stored(c.vx)) << Show(c.x);
        EXPECT_EQ(Lead().VY, Stored(c.vy)) << Show(c.x);
        EXPECT_EQ(Lead().AbsVX, Lead().VX.Abs());
        EXPECT_EQ(Lead().AbsVY, Lead().VY.Abs());
    }
}

TEST_F(FlockStepTest, ANearPointerDrivesTheSpeedToTheLimit)
{
    // Distance 1 along X: G = 220 / 1.1, which stores as exactly 200; VX
    // grows from -1 to 199 and is then limited to +MaxSpeed; AbsVX keeps the
    // unlimited magnitude.
    Place(1, 101.0_x, 100.0_x);
    Lead().VX = R(-1.0_x); // the move lands it on x = 100, one from the pointer at 99
    game.FormMouseMove(99, 100);
    game.FlockStep();
    EXPECT_EQ(Lead().X.Value(), 100.0_x);
    EXPECT_EQ(Lead().VX.Value(), 2.0_x);
    EXPECT_EQ(Lead().AbsVX, Stored("880000000047")); // 199
    EXPECT_EQ(Lead().VY.Value(), 0.0_x);
}

TEST_F(FlockStepTest, BeyondAMarginTheWholeSpeedPointsBackIn)
{
    // VX = -3 after the push with MaxSpeed 2 at PX 15: the limit makes it -2,
    // then the margin makes it +AbsVX = +3. The same on every side. The
    // pointer stands exactly where the sheep moves to, so that no push
    // blurs the speeds.
    struct Case {
        Extended x, y, vx, vy;
        Extended wantVX, wantVY;
    };
    const Case cases[] = {
        {18.0_x, 100.0_x, -3.0_x, 0.0_x, 3.0_x, 0.0_x},   // left: PX 18
        {430.0_x, 100.0_x, 3.0_x, 0.0_x, -3.0_x, 0.0_x},  // right: PX 433 > 426
        {100.0_x, 18.0_x, 0.0_x, -3.0_x, 0.0_x, 3.0_x},   // top
        {100.0_x, 330.0_x, 0.0_x, 3.0_x, 0.0_x, -3.0_x},  // bottom: PY 333 > 326
        {17.0_x, 332.0_x, 1.0_x, -1.0_x, 1.0_x, -1.0_x},  // a corner, moving in already
        {100.0_x, 100.0_x, -3.0_x, 3.0_x, -2.0_x, 2.0_x}, // between the margins: only the limit
    };
    for (const Case& c : cases) {
        Place(1, c.x - c.vx, c.y - c.vy);
        Lead().VX = R(c.vx);
        Lead().VY = R(c.vy);
        game.FormMouseMove(static_cast<std::int16_t>(Round(c.x)), static_cast<std::int16_t>(Round(c.y)));
        game.FlockStep();
        EXPECT_EQ(Lead().VX.Value(), c.wantVX) << Show(c.x) << ", " << Show(c.y);
        EXPECT_EQ(Lead().VY.Value(), c.wantVY) << Show(c.x) << ", " << Show(c.y);
    }
}

TEST_F(FlockStepTest, ASheepOnAMarginIsNotTurned)
{
    // PX = 20 and PX = FieldWidth - 24 lie inside: both tests are strict.
    // The same for PY, with FieldHeight - 24. Each sheep moves outwards onto
    // its margin and keeps going; the far pointer pushes only a little.
    struct Case {
        const char* side;
        Extended x, y, vx, vy;
        std::int16_t px, py;
    };
    const Case cases[] = {
        {"left", 20.5_x, 100.0_x, -0.5_x, 0.0_x, 20, 100},
        {"right", 425.5_x, 100.0_x, 0.5_x, 0.0_x, 426, 100},
        {"top", 100.0_x, 20.5_x, 0.0_x, -0.5_x, 100, 20},
        {"bottom", 100.0_x, 325.5_x, 0.0_x, 0.5_x, 100, 326},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        Place(1, c.x, c.y);
        Lead().VX = R(c.vx);
        Lead().VY = R(c.vy);
        game.FormMouseMove(-32768, -32768);
        game.FlockStep();
        EXPECT_EQ(Lead().PX, c.px);
        EXPECT_EQ(Lead().PY, c.py);
        EXPECT_EQ(Lead().VX.Value() < 0, c.vx < 0);
        EXPECT_EQ(Lead().VY.Value() < 0, c.vy < 0);
    }
}

TEST_F(FlockStepTest, ASheepExactlyOnThePointerGetsNoPush)
{
    // D = 0 leaves no direction to flee in: the velocity keeps its value from
    // before the push, and the rest of the step runs as usual.
    struct Case {
        Extended vx, vy;
        Extended wantVX, wantVY;
    };
    const Case cases[] = {{0.0_x, 0.0_x, 0.0_x, 0.0_x}, {1.0_x, -0.5_x, 1.0_x, -0.5_x}, {-5.0_x, 7.0_x, -2.0_x, 2.0_x}};
    for (const Case& c : cases) {
        Place(1, 200.0_x - c.vx, 150.0_x - c.vy);
        Lead().VX = R(c.vx);
        Lead().VY = R(c.vy);
        game.FormMouseMove(200, 150);
        EXPECT_NO_THROW(game.FlockStep());
        EXPECT_EQ(Lead().X.Value(), 200.0_x);
        EXPECT_EQ(Lead().VX.Value(), c.wantVX);
        EXPECT_EQ(Lead().VY.Value(), c.wantVY);
        EXPECT_EQ(Lead().AbsVX.Value(), Abs(c.vx));
    }
}

TEST_F(FlockStepTest, OnlyTheMembersInPlayMove)
{
    S().SheepCount = 0;
    const GameState before = S();
    game.FlockStep();
    EXPECT_EQ(S().Flock[1].X, before.Flock[1].X);
    S().SheepCount = 3;
    game.FlockStep();
    EXPECT_NE(S().Flock[3].X, before.Flock[3].X);
    EXPECT_EQ(S().Flock[4].X, before.Flock[4].X);
}

TEST_F(FlockStepTest, AnOverflowStopsTheStepAndKeepsWhatWasStored)
{
    // X + VX too large for a 6-byte real: the error leaves X as it was and the
    // sheep after it unmoved.
    S().SheepCount = 2;
    const Extended big = Pow2(126) * 1.5_x;
    Lead().X = R(big);
    Lead().VX = R(big);
    const TSheep second = S().Flock[2];
    EXPECT_THROW(game.FlockStep(), EOverflow);
    EXPECT_EQ(Lead().X, R(big));
    EXPECT_EQ(S().Flock[2].X, second.X);
}

TEST_F(FlockStepTest, ARoundOutOfRangeIsAnInvalidOperation)
{
    // X is stored first, then its Round fails: PX keeps its old value.
    Lead().X = R(3e9_x);
    Lead().VX = R(1.0_x);
    const std::int16_t oldPX = Lead().PX;
    EXPECT_THROW(game.FlockStep(), EInvalidOp);
    EXPECT_EQ(Lead().X, R(3e9_x + 1));
    EXPECT_EQ(Lead().PX, oldPX);
}

} // namespace
} // namespace brellwin::testing
