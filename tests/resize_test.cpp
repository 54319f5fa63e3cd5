// resize_test.cpp: the field follows the client area, at least 200 by 200, and the flock with it.
#include "game_fixture.h"

namespace brellwin::testing {
namespace {

TEST_F(GameTest, DoublingTheWidthDoublesPlacesAndSpeedsAlongIt)
{
    // X, VX and AbsVX double, capped at the right margin; Y stays inside its
    // band and is pulled to the nearer margin outside it; members beyond the
    // flock are untouched.
    Create();
    Place(1, 100.25_x, 50.0_x);
    S().Flock[1].VX = R(0.3_x);
    S().Flock[1].AbsVX = R(0.3_x);
    Place(2, 400.0_x, 340.0_x); // X passes the new right margin? no: 800 < 876
    Place(3, 440.0_x, 5.0_x);   // 880 > 900 - 24 = 876; Y above the top margin
    Place(4, 30.0_x, 330.0_x);  // Y below the bottom margin 326
    const TSheep outsider = S().Flock[31];
    const Real48 oldMax = S().MaxSpeed;
    window.Resize(900, 350);
    game.FormResize();
    const GameState& s = S();
    EXPECT_EQ(s.ScaleX.Value(), 2.0_x);
    EXPECT_EQ(s.ScaleY.Value(), 1.0_x);
    EXPECT_EQ(s.Flock[1].X.Value(), 200.5_x);
    EXPECT_EQ(s.Flock[1].PX, 200);                    // ties to even
    EXPECT_EQ(s.Flock[1].VX, Stored("809a99999919")); // 0.3 as stored, 7f9a99999919, doubled
    EXPECT_EQ(s.Flock[1].AbsVX, Stored("809a99999919"));
    EXPECT_EQ(s.Flock[1].Y.Value(), 50.0_x);
    EXPECT_EQ(s.Flock[2].X.Value(), 800.0_x);
    EXPECT_EQ(s.Flock[3].X.Value(), 876.0_x);
    EXPECT_EQ(s.Flock[3].Y.Value(), 20.0_x);
    EXPECT_EQ(s.Flock[4].Y.Value(), 326.0_x);
    EXPECT_EQ(s.Flock[4].Box, (TRect{60, 326, 64, 330}));
    EXPECT_EQ(s.Flock[31].X, outsider.X);
    EXPECT_EQ(s.Flock[31].Box, outsider.Box);
    EXPECT_EQ(s.CentreX, 449);
    EXPECT_EQ(oldMax.Value(), 0.5_x);         // 800 x 5 / 8000
    EXPECT_EQ(s.MaxSpeed.Value(), 0.78125_x); // 1250 x 5 / 8000
}

TEST_F(GameTest, ResizeRepaintsTheFieldThenEachSheepInItsIndexColour)
{
    Create();
    Place(1, 100.0_x, 100.0_x);
    Place(2, 200.0_x, 100.0_x);
    S().SheepCount = 2;
    window.Resize(450, 350);
    game.FormResize();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"fill 0 0 450 350 00008000", "fill 100 100 104 104 00ffffff",
                                                 "fill 200 100 204 104 0000ffff"}));
}

TEST_F(GameTest, TooSmallAClientAreaIsEnlargedToTheMinimum)
{
    // Width first, then height; the field takes the size that results.
    struct Case {
        std::int16_t w, h, fieldW, fieldH;
        std::vector<std::string> sets;
    };
    const Case cases[] = {
        {150, 300, 200, 300, {"clientsize 200 300"}},
        {100, 100, 200, 200, {"clientsize 200 100", "clientsize 200 200"}},
        {0, 0, 200, 200, {"clientsize 200 0", "clientsize 200 200"}},
        {450, 199, 450, 200, {"clientsize 450 200"}},
        {200, 200, 200, 200, {}},
    };
    for (const Case& c : cases) {
        Create();
        window.Resize(c.w, c.h);
        game.FormResize();
        auto lines = Lines();
        lines.resize(c.sets.size() + 1);
        auto expected = c.sets;
        expected.push_back("fill 0 0 " + std::to_string(c.fieldW) + " " + std::to_string(c.fieldH) + " 00008000");
        EXPECT_EQ(lines, expected) << c.w << "x" << c.h;
        EXPECT_EQ(S().FieldWidth, c.fieldW);
        EXPECT_EQ(S().FieldHeight, c.fieldH);
        EXPECT_EQ(S().CentreY, c.fieldH / 2 - 1);
        window.Resize(450, 350);
        game.FormResize();
    }
}

TEST_F(GameTest, ShrinkingPutsASheepBeyondTheMarginExactlyOnIt)
{
    Create();
    Place(7, 420.0_x, 300.0_x);
    window.Resize(300, 250); // 420 x 300/450 = 280 > 276; 300 x 250/350 = 214.28.. < 226
    game.FormResize();
    EXPECT_EQ(S().Flock[7].X.Value(), 276.0_x);
    // 300 times ScaleY as stored (80dbb66ddb36), worked out in exact binary fractions.
    EXPECT_EQ(S().ScaleY, Stored("80dbb66ddb36"));
    EXPECT_EQ(S().Flock[7].Y, Stored("884992244956"));
    EXPECT_EQ(S().Flock[7].PY, 214);
}

TEST_F(GameTest, ResizeLeavesTheLeadSheepWhiteUntilTheNextTick)
{
    Create();
    S().TicksLeft = 100; // the last seconds: the tick draws it red
    game.Timer1Timer();
    const auto tick = Lines();
    ASSERT_GE(tick.size(), 3u);
    EXPECT_EQ(tick[2].substr(tick[2].size() - 8), "000000ff");
    game.FormResize();
    const auto lines = Lines();
    EXPECT_EQ(lines[1].substr(lines[1].size() - 8), "00ffffff");
}

} // namespace
} // namespace brellwin::testing
