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
    Gather(100.0L, 50.0L);
    Place(2, 60.0L, 70.0L);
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
        EXPECT_EQ(S().Score.Value(), 100.0L) << count;
        EXPECT_EQ(S().BestScore.Value(), 100.0L);
    }
}

TEST_F(TickTest, TheScoreWeighsTheLeadSheepTenTimes)
{
    // Score = 100 - (weighted sum / ScoreNorm) x 300, the sum stored after each sheep.
    Gather(S().CentreX, S().CentreY);
    Place(1, 0.0L, 285.0L); // d = 1 + 111/174
    Place(2, 448.0L, 174.0L); // d = 1
    game.Timer1Timer();
    Extended sum = R((1.0L + std::fabs(285.0L / 174 - 1)) * 10.0L).Value();
    sum = R(sum + std::fabs(448.0L / 224 - 1) + 0.0L).Value();
    for (int i = 3; i <= 30; ++i)
        sum = R(sum + 0.0L + 0.0L).Value();
    EXPECT_EQ(S().Score, R(100.0L - (sum / 78.0L) * 300.0L));
    EXPECT_EQ(S().BestScore, S().Score);
}

TEST_F(TickTest, TheCaptionShowsScoreBestAndSeconds)
{
    // Round(Score) "/" Round(BestScore) " T:" TicksLeft div 19.
    Gather(S().CentreX, S().CentreY);
    Place(1, 0.0L, 285.0L); // scores 37.0..
    S().BestScore = R(52.4L);
    S().TicksLeft = 2257;
    game.Timer1Timer();
    EXPECT_EQ(Lines().back(), "caption 37/52 T:118");
    // A score below the best leaves the best; negative numbers keep their sign.
    S().BestScore = R(-300.0L);
    Gather(20.0L, 20.0L);
    game.Timer1Timer();
    EXPECT_EQ(S().BestScore, S().Score);
    EXPECT_EQ(Lines().back(), "caption " + std::to_string(Round(S().Score)) + "/" +
                                  std::to_string(Round(S().Score)) + " T:118");
    EXPECT_LT(Round(S().Score), -20);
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
    S().BestScore = R(63.5L);
    Place(1, 20.0L, 20.0L); // the last tick scores worse than the best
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
    EXPECT_EQ(S().BestScore.Value(), 0.0L);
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
