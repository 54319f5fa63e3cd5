// new_game_test.cpp: the start values, and how a new game scatters the flock.
#include "game_fixture.h"

namespace brellwin::testing {
namespace {

TEST_F(GameTest, CreationGivesTheStartValues)
{
    Create();
    const GameState& s = S();
    EXPECT_EQ(s.SheepCount, 30);
    EXPECT_EQ(s.SpeedSetting, 5); // not the 7 of the Mid item shown checked
    EXPECT_EQ(s.TickLimit, 2299);
    EXPECT_EQ(s.TicksLeft, 2299);
    EXPECT_EQ(s.ScoreNorm.Value(), 78.0_x);
    EXPECT_EQ(s.FieldWidth, 450);
    EXPECT_EQ(s.FieldHeight, 350);
    EXPECT_EQ(s.CentreX, 224);
    EXPECT_EQ(s.CentreY, 174);
    EXPECT_EQ(s.FieldRect, (TRect{0, 0, 450, 350}));
    EXPECT_EQ(s.MaxSpeed, R(800.0_x * 5 / 8000));
    EXPECT_EQ(s.MouseX, 0);
    EXPECT_EQ(s.BestScore.Value(), 0.0_x);
    EXPECT_EQ(s.ScaleX.Value(), 0.0_x); // no earlier size to scale from
}

TEST_F(GameTest, CreationPaintsTheFieldTwiceAndTheFlockAtTheCornerBetween)
{
    // The first resize finds the flock all zero and pulls it to (20, 20); the
    // new game then covers it with green.
    window.StartTimer();
    game.FormCreate(1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines.front(), "fill 0 0 450 350 00008000");
    EXPECT_EQ(lines[1], "fill 20 20 24 24 00ffffff");
    EXPECT_EQ(lines[2], "fill 20 20 24 24 0000ffff");
    EXPECT_EQ(lines.back(), "fill 0 0 450 350 00008000");
}

TEST_F(GameTest, NewGameScattersEveryMemberWithinTheMargins)
{
    // All 100 members, whatever SheepCount is: integer places 20..size-21 and
    // speeds within MaxSpeed on each axis.
    for (const auto& [w, h] : {std::pair{450, 350}, std::pair{200, 200}, std::pair{1000, 240}}) {
        window.Resize(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h));
        Create(static_cast<std::uint64_t>(w));
        game.speedClick(15);
        game.New1Click();
        const Extended max = S().MaxSpeed.Value();
        Extended maxVX = 0;
        for (int i = 1; i <= MaxSheep; ++i) {
            const TSheep& sh = S().Flock[i];
            EXPECT_EQ(sh.X.Value(), Extended(Round(sh.X.Value()))); // a whole number
            EXPECT_GE(sh.X.Value(), 20);
            EXPECT_LE(sh.X.Value(), w - 21);
            EXPECT_GE(sh.Y.Value(), 20);
            EXPECT_LE(sh.Y.Value(), h - 21);
            EXPECT_EQ(sh.PX, sh.X.Value());
            EXPECT_EQ(sh.PY, sh.Y.Value());
            EXPECT_LE(Abs(sh.VX.Value()), max);
            EXPECT_LE(Abs(sh.VY.Value()), max);
            EXPECT_EQ(sh.AbsVX.Value(), Abs(sh.VX.Value()));
            EXPECT_EQ(sh.AbsVY.Value(), Abs(sh.VY.Value()));
            maxVX = std::max(maxVX, Abs(sh.VX.Value()));
        }
        EXPECT_GT(maxVX, max / 2); // the speeds really spread over the range
    }
}

TEST_F(GameTest, NewGameResetsTheGameButKeepsTheOptions)
{
    // BestScore back to 0 and the clock to TickLimit; the options stay; Box
    // and Score are left for the next tick.
    Create();
    game.sheepClick(20);
    game.speedClick(10);
    game.timeClick(1159);
    S().BestScore = R(-42.5_x);
    S().TicksLeft = 7;
    S().Score = R(12.0_x);
    S().Flock[5].Box = TRect{1, 2, 5, 6};
    Lines();
    game.New1Click();
    EXPECT_EQ(S().BestScore.Value(), 0.0_x);
    EXPECT_EQ(S().TicksLeft, 1159);
    EXPECT_EQ(S().SheepCount, 20);
    EXPECT_EQ(S().SpeedSetting, 10);
    EXPECT_EQ(S().Score.Value(), 12.0_x);
    EXPECT_EQ(S().Flock[5].Box, (TRect{1, 2, 5, 6}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"fill 0 0 450 350 00008000"});
    // Members beyond the flock were scattered too.
    EXPECT_GE(S().Flock[100].X.Value(), 20);
}

TEST_F(GameTest, OneSeedGivesOneGame)
{
    // The seed alone decides where the flock starts: the first and the last
    // member after creation, worked out from the rules and the standard's
    // generator in exact binary fractions.
    struct Case {
        std::uint64_t seed;
        int member;
        const char* x;
        const char* y;
        const char* vx;
        const char* vy;
    };
    const Case cases[] = {
        {99, 1, "89000000802a", "860000000044", "7ebac62e2e2e", "7fd4045fb2b8"},
        {99, 100, "890000008037", "870000000048", "7ffa35c1e6e7", "7f509496003a"},
        {100, 1, "890000000051", "880000000017", "7f4271de4972", "7fedeb4f08be"},
        {100, 100, "890000000013", "890000000015", "7f65162094c6", "7d565e19dc47"},
    };
    for (const Case& c : cases) {
        Create(c.seed);
        const TSheep& sheep = S().Flock[c.member];
        EXPECT_EQ(sheep.X, Stored(c.x)) << c.seed << ", member " << c.member;
        EXPECT_EQ(sheep.Y, Stored(c.y)) << c.seed << ", member " << c.member;
        EXPECT_EQ(sheep.VX, Stored(c.vx)) << c.seed << ", member " << c.member;
        EXPECT_EQ(sheep.VY, Stored(c.vy)) << c.seed << ", member " << c.member;
    }
}

} // namespace
} // namespace brellwin::testing
