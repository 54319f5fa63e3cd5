// tick_test.cpp: each tick redraws the flock, scores it, counts down and ends the game.
#include "game_fixture.h"

namespace brellwin::testing {
namespace {

class TickTest : public GameTest {
protected:
    void SetUp() override { Create(); }

    // Every member in play at rest on (x, y), far from the pointer.
    void Gather(Extended x, Extended y)
    {
        for (int i = 1; i <= S().SheepCount; ++i)
            Place(i, x, y);
        game.FormMouseMove(-32768, -32768);
    }
};

TEST_F(TickTest, ATickMarksTheCentreThenErasesAndDrawsEachSheepInTurn)
{
    game.sheepClick(20);
    Gather(100.0_x, 50.0_x);
    Place(2, 60.0_x, 70.0_x);
    S().Flock[1].Box = TRect{5, 5, 9, 9};
    Lines();
    game.Timer1Timer();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u + 2 * 20 + 1);
    EXPECT_EQ(lines[0], "pixel 224 174 00ffffff");
    EXPECT_EQ(lines[1], "fill 5 5 9 9 00008000");
    EXPECT_EQ(lines[2], "fill 100 50 104 54 00ffffff");
    EXPECT_EQ(lines[4], "fill 60 70 64 74 0000ffff");
    EXPECT_EQ(lines[6], "fill 100 50 104 54 00ffffff"); // member 3, odd
    EXPECT_EQ(lines[5], "fill 20 20 24 24 00008000");   // member 3's Box from the first resize
    EXPECT_EQ(lines.back().substr(0, 8), "caption ");
    EXPECT_EQ(S().Flock[2].Box, (TRect{60, 70, 64, 74}));
}

TEST_F(TickTest, TheLeadSheepTurnsRedWithFewerThan399TicksLeft)
{
    // The test comes before the clock is counted down.
    struct Case {
        std::int16_t ticksLeft;
        const char* colour;
    };
    for (const Case c : {Case{400, "00ffffff"}, Case{399, "00ffffff"}, Case{398, "000000ff"}, Case{2, "000000ff"}}) {
        S().TicksLeft = c.ticksLeft;
        game.Timer1Timer();
        const auto lines = Lines();
        EXPECT_EQ(lines[2].substr(lines[2].size() - 8), c.colour) << c.ticksLeft;
        EXPECT_EQ(S().TicksLeft, c.ticksLeft - 1);
    }
}

TEST_F(TickTest, AFlockGatheredOnTheCentreScoresExactly100)
{
    for (const std::int16_t count : {20, 30, 50, 100}) {
        game.sheepClick(count);
        Gather(S().CentreX, S().CentreY);
        game.Timer1Timer();
        EXPECT_EQ(S().Score.Value(), 100.0_x) << count;
        EXPECT_EQ(S().BestScore.Value(), 100.0_x);
    }
}

TEST_F(TickTest, TheScoreWeighsTheLeadSheepTenTimes)
{
    // Score = 100 - (weighted sum / ScoreNorm) x 300. One sheep at (0, 285),
    // distance 1 + 111/174, one at (448, 174), distance 1, the rest on the
    // centre: about 33 when the far one leads, 55 when the near one does.
    // The bytes were worked out from the rules in exact binary fractions.
    struct Case {
        Extended leadX, leadY, secondX, secondY;
        const char* score;
        const char* caption;
    };
    const Case cases[] = {
        {0.0_x, 285.0_x, 448.0_x, 174.0_x, "86353041a004", "caption 33/33 T:120"},
        {448.0_x, 174.0_x, 0.0_x, 285.0_x, "86b7cb74f45c", "caption 55/55 T:120"},
    };
    for (const Case& c : cases) {
        Create();
        Gather(S().CentreX, S().CentreY);
        Place(1, c.leadX, c.leadY);
        Place(2, c.secondX, c.secondY);
        game.Timer1Timer();
        EXPECT_EQ(S().Score, Stored(c.score)) << c.caption;
        EXPECT_EQ(S().BestScore, S().Score);
        EXPECT_EQ(Lines().back(), c.caption);
    }
}

TEST_F(TickTest, TheCaptionShowsScoreBestAndSeconds)
{
    // Round(Score) "/" Round(BestScore) " T:" TicksLeft div 19.
    Gather(S().CentreX, S().CentreY);
    Place(1, 0.0_x, 285.0_x); // scores 37.0..
    S().BestScore = R(52.4_x);
    S().TicksLeft = 2257;
    game.Timer1Timer();
    EXPECT_EQ(Lines().back(), "caption 37/52 T:118");
    // Both numbers are rounded, not cut off: 60.65.. and 70.6.
    Place(1, 0.0_x, 178.0_x);
    S().BestScore = R(70.6_x);
    game.Timer1Timer();
    EXPECT_EQ(Lines().back(), "caption 61/71 T:118");
    // A score above the best becomes the best; negative numbers keep their
    // sign and round away from zero past the half: -168.69..
    S().BestScore = R(-300.0_x);
    Gather(21.0_x, 20.0_x);
    game.Timer1Timer();
    EXPECT_EQ(S().BestScore, S().Score);
    EXPECT_EQ(Lines().back(), "caption -169/-169 T:118");
}

TEST_F(TickTest, TheRunningSumIsStoredAfterEachSheep)
{
    // Each sheep's distance is added to the sum as stored after the one
    // before: 40 bits each time, not 64 until the end. The bytes were worked
    // out from the rules in exact binary fractions; a sum kept in extended
    // to the end would give 85f38d02550a.
    Place(1, 224.0_x, 174.0_x);
    for (int i = 2; i <= 30; ++i)
        Place(i, Extended(20 + 13 * i), Extended(30 + 7 * i));
    game.FormMouseMove(-32768, -32768);
    game.Timer1Timer();
    EXPECT_EQ(S().Score, Stored("85f78d02550a"));
}

TEST_F(TickTest, NineteenTicksMakeASecondOnTheClock)
{
    // 2299 ticks show T:120 after the first; the last 19 show T:0.
    EXPECT_EQ(S().TicksLeft, 2299);
    auto seconds = [&] {
        const std::string caption = Lines().back();
        return caption.substr(caption.rfind(' '));
    };
    game.Timer1Timer();
    EXPECT_EQ(seconds(), " T:120");
    S().TicksLeft = 19;
    game.Timer1Timer();
    EXPECT_EQ(seconds(), " T:0");
    S().TicksLeft = 20;
    game.Timer1Timer();
    EXPECT_EQ(seconds(), " T:1");
}

TEST_F(TickTest, TheLastTickReportsTheBestScoreAndTheNextGameWaitsForOk)
{
    Gather(S().CentreX, S().CentreY);
    S().TicksLeft = 2;
    game.Timer1Timer();
    S().BestScore = R(63.5_x);
    Place(1, 20.0_x, 20.0_x); // the last tick scores worse than the best
    Lines();
    game.Timer1Timer();
    auto lines = Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4].substr(0, 8), "caption ");
    EXPECT_EQ(lines[lines.size() - 4].substr(lines[lines.size() - 4].size() - 4), " T:0");
    EXPECT_EQ(lines[lines.size() - 3], "timer off");
    EXPECT_EQ(lines[lines.size() - 2], "comment Your score is 64");
    EXPECT_EQ(lines.back(), "dialog show");
    EXPECT_TRUE(game.GameEndPending());
    EXPECT_EQ(S().TicksLeft, 0);

    window.CloseDialog();
    game.DialogClosed();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"dialog close", "comment", "fill 0 0 450 350 00008000", "timer on"}));
    EXPECT_EQ(S().TicksLeft, 2299);
    EXPECT_EQ(S().BestScore.Value(), 0.0_x);
    EXPECT_FALSE(game.GameEndPending());
    EXPECT_TRUE(window.TimerEnabled());
}

TEST_F(TickTest, AGameEndingBehindTheAboutBoxFinishesWhenItCloses)
{
    // The open dialog is not shown again and nothing is raised; its closing
    // ends the game as usual.
    game.About1Click();
    EXPECT_EQ(Lines(), std::vector<std::string>{"dialog show"});
    S().TicksLeft = 1;
    EXPECT_NO_THROW(game.Timer1Timer());
    auto lines = Lines();
    EXPECT_EQ(lines[lines.size() - 2], "timer off");
    EXPECT_EQ(lines.back().substr(0, 22), "comment Your score is ");
    EXPECT_FALSE(window.TimerEnabled());
    window.CloseDialog();
    game.DialogClosed();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"dialog close", "comment", "fill 0 0 450 350 00008000", "timer on"}));
    EXPECT_EQ(S().TicksLeft, 2299);
    // The next About shows an empty score line and changes nothing when it closes.
    game.About1Click();
    window.CloseDialog();
    game.DialogClosed();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"dialog show", "dialog close"}));
}

TEST_F(TickTest, AboutWhileTheDialogIsOpenIsRefused)
{
    game.About1Click();
    EXPECT_THROW(game.About1Click(), EInvalidOperation);
}

TEST_F(TickTest, TheLeadSheepIsDrawnEvenWithNoFlockInPlay)
{
    S().SheepCount = 0;
    game.Timer1Timer();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].substr(0, 5), "fill ");
}

} // namespace
} // namespace brellwin::testing
