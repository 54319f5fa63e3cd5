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
        S().MaxSpeed = R(2.0L);
    }
    TSheep& Lead() { return S().Flock[1]; }
};

TEST_F(FlockStepTest, ASheepMovesByItsVelocityAndTakesItsSquareByRounding)
{
    Place(1, 100.0L, 100.0L);
    Lead().VX = R(1.5L);
    Lead().VY = R(-0.25L);
    game.FormMouseMove(-30000, -30000); // far away: almost no push
    game.FlockStep();
    EXPECT_EQ(Lead().X.Value(), 101.5L);
    EXPECT_EQ(Lead().PX, 102); // ties to even
    EXPECT_EQ(Lead().Y.Value(), 99.75L);
    EXPECT_EQ(Lead().PY, 100);
    EXPECT_NEAR(static_cast<double>(Lead().VX.Value()), 1.5, 1e-6);
    EXPECT_NE(Lead().VX.Value(), 1.5L); // but a push all the same
    EXPECT_TRUE(Lines().empty());       // nothing is drawn
}

TEST_F(FlockStepTest, ThePushIsGSplitByTheOffsets)
{
    // G = MaxSpeed x 110 / (dx^2 + dy^2 + 0.1), D = |dx| + |dy|, each stored
    // before use; each axis gains offset x G / D.
    Place(1, 110.0L, 96.0L);
    S().MaxSpeed = R(50.0L); // high enough that the limit does not act
    game.FormMouseMove(100, 100);
    game.FlockStep();
    const Real48 g = R(R(50.0L).Value() * 110 / (100.0L + 16.0L + 0.1L));
    const Real48 d = R(14.0L);
    EXPECT_EQ(Lead().VX, R(10.0L * g.Value() / d.Value()));
    EXPECT_EQ(Lead().VY, R(-4.0L * g.Value() / d.Value()));
    EXPECT_EQ(Lead().AbsVY, R(std::fabs(Lead().VY.Value())));
}

TEST_F(FlockStepTest, ANearPointerDrivesTheSpeedToTheLimit)
{
    // Distance 1 along X: G = 100 x MaxSpeed, VX grows by G and is then
    // limited to +MaxSpeed; AbsVX keeps the unlimited magnitude.
    Place(1, 101.0L, 100.0L);
    Lead().VX = R(-1.0L); // the move lands it on x = 100, one from the pointer at 99
    game.FormMouseMove(99, 100);
    game.FlockStep();
    const Real48 g = R(R(2.0L).Value() * 110 / (1.0L + 0.1L));
    EXPECT_EQ(Lead().VX.Value(), 2.0L);
    EXPECT_EQ(Lead().AbsVX, R(-1.0L + g.Value()));
    EXPECT_EQ(Lead().VY.Value(), 0.0L);
}

TEST_F(FlockStepTest, BeyondAMarginTheWholeSpeedPointsBackIn)
{
    // VX = -3 after the push with MaxSpeed 2 at PX 15: the limit makes it -2,
    // then the margin makes it +AbsVX = +3. The same on every side.
    struct Case {
        Extended x, y, vx, vy;
        Extended wantVX, wantVY;
    };
    const Case cases[] = {
        {18.0L, 100.0L, -3.0L, 0.0L, 3.0L, 0.0L},   // left: PX 18
        {430.0L, 100.0L, 3.0L, 0.0L, -3.0L, 0.0L},  // right: PX 433 > 426
        {100.0L, 18.0L, 0.0L, -3.0L, 0.0L, 3.0L},   // top
        {100.0L, 330.0L, 0.0L, 3.0L, 0.0L, -3.0L},  // bottom: PY 333 > 326
        {17.0L, 332.0L, 1.0L, -1.0L, 1.0L, -1.0L},  // a corner, moving in already
        {100.0L, 100.0L, -3.0L, 3.0L, -2.0L, 2.0L}, // between the margins: only the limit
    };
    for (const Case& c : cases) {
        Place(1, c.x - c.vx, c.y - c.vy);
        Lead().VX = R(c.vx);
        Lead().VY = R(c.vy);
        game.FormMouseMove(-32768, -32768);
        game.FlockStep();
        EXPECT_NEAR(static_cast<double>(Lead().VX.Value()), static_cast<double>(c.wantVX), 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(static_cast<double>(Lead().VY.Value()), static_cast<double>(c.wantVY), 1e-3) << c.x << "," << c.y;
    }
}

TEST_F(FlockStepTest, ASheepOnAMarginIsNotTurned)
{
    // PX = 20 and PX = FieldWidth - 24 lie inside: both tests are strict.
    for (const Extended x : {20.0L, 426.0L}) {
        Place(1, x, 100.0L);
        Lead().VX = R(x < 100 ? -0.5L : 0.5L);
        Lead().X = R(x - Lead().VX.Value());
        game.FormMouseMove(-32768, -32768);
        game.FlockStep();
        EXPECT_EQ(Lead().PX, x);
        EXPECT_EQ(Lead().VX.Value() < 0, x < 100) << x;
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
    const Case cases[] = {{0.0L, 0.0L, 0.0L, 0.0L}, {1.0L, -0.5L, 1.0L, -0.5L}, {-5.0L, 7.0L, -2.0L, 2.0L}};
    for (const Case& c : cases) {
        Place(1, 200.0L - c.vx, 150.0L - c.vy);
        Lead().VX = R(c.vx);
        Lead().VY = R(c.vy);
        game.FormMouseMove(200, 150);
        EXPECT_NO_THROW(game.FlockStep());
        EXPECT_EQ(Lead().X.Value(), 200.0L);
        EXPECT_EQ(Lead().VX.Value(), c.wantVX);
        EXPECT_EQ(Lead().VY.Value(), c.wantVY);
        EXPECT_EQ(Lead().AbsVX.Value(), std::fabs(c.vx));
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
    const Extended big = std::ldexp(1.0L, 126) * 1.5L;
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
    Lead().X = R(3e9L);
    Lead().VX = R(1.0L);
    const std::int16_t oldPX = Lead().PX;
    EXPECT_THROW(game.FlockStep(), EInvalidOp);
    EXPECT_EQ(Lead().X, R(3e9L + 1));
    EXPECT_EQ(Lead().PX, oldPX);
}

} // namespace
} // namespace brellwin::testing
