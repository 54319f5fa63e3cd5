// commands_test.cpp: the options change the game as their Tags say.
#include "game_fixture.h"

namespace brellwin::testing {
namespace {

TEST_F(GameTest, SpeedSetsTheLimitFromTheFieldAtOnce)
{
    // (FieldWidth + FieldHeight) x Tag / 8000, for the running game: with the
    // field 450 by 350, 0.4, 0.7, 1 and 1.5 as they are stored.
    Create();
    const GameState before = S();
    struct Case {
        std::int16_t tag;
        const char* maxSpeed;
    };
    const Case cases[] = {{4, "7fcdcccccc4c"}, {7, "803333333333"}, {10, "810000000000"}, {15, "810000000040"}};
    for (const Case& c : cases) {
        game.speedClick(c.tag);
        EXPECT_EQ(S().SpeedSetting, c.tag);
        EXPECT_EQ(S().MaxSpeed, Stored(c.maxSpeed)) << c.tag;
    }
    EXPECT_EQ(S().Flock[1].VX, before.Flock[1].VX); // the game goes on
    EXPECT_EQ(S().TicksLeft, before.TicksLeft);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(GameTest, SheepSetsTheFlockAndItsNormAndStartsAGame)
{
    Create();
    for (const std::int16_t tag : TagsOf(OptionGroupId::Sheep)) {
        S().TicksLeft = 5;
        game.sheepClick(tag);
        EXPECT_EQ(S().SheepCount, tag);
        EXPECT_EQ(S().ScoreNorm.Value(), 2.0_x * tag + 18);
        EXPECT_EQ(S().TicksLeft, S().TickLimit);
        EXPECT_EQ(Lines(), std::vector<std::string>{"fill 0 0 450 350 00008000"});
    }
    EXPECT_EQ(S().ScoreNorm.Value(), 218.0_x);
    // The low byte of the Tag, and the norm from it.
    game.sheepClick(256 + 20);
    EXPECT_EQ(S().SheepCount, 20);
    EXPECT_EQ(S().ScoreNorm.Value(), 58.0_x);
}

TEST_F(GameTest, ATagAboveTheFlocksSizeNeverReachesPastIt)
{
    // The low byte of a Tag can say up to 255 sheep; only 100 are ever in play.
    Create();
    game.sheepClick(255);
    EXPECT_EQ(S().SheepCount, 255);
    EXPECT_EQ(S().ScoreNorm.Value(), 528.0_x);
    Lines();
    game.Timer1Timer();
    EXPECT_EQ(Lines().size(), 1u + 2 * 100 + 1);
    game.FormResize();
    EXPECT_EQ(Lines().size(), 1u + 100);
}

TEST_F(GameTest, TimerChangesOnlyTheNextGame)
{
    // The running countdown goes on; the next game lasts 1159 ticks and shows T:60.
    Create();
    game.Timer1Timer();
    game.timeClick(1159);
    EXPECT_EQ(S().TicksLeft, 2298);
    EXPECT_EQ(S().TickLimit, 1159);
    game.New1Click();
    game.Timer1Timer();
    EXPECT_EQ(S().TicksLeft, 1158);
    const std::string caption = Lines().back();
    EXPECT_EQ(caption.substr(caption.size() - 5), " T:60");
}

} // namespace
} // namespace brellwin::testing
