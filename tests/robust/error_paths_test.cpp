// error_paths_test.cpp: an arithmetic error inside a handler is reported, the rest of the handler is skipped and play goes on.
#include <functional>
#include <string>
#include <vector>

#include "../game_fixture.h"
#include "handler.h"

namespace brellwin::testing {
namespace {

// A game on the headless window, with the event loop's part played here: a
// handler's error becomes a message box and the next event is delivered.
class ErrorPathTest : public GameTest {
protected:
    void SetUp() override { Create(3); }

    // Delivers one event as the window does; returns the text of the box it
    // raised, empty when it raised none.
    static std::string Deliver(const std::function<void()>& handler)
    {
        std::string box;
        RunHandler(handler, [&](const Exception& e) { box = MessageBoxText(e); });
        return box;
    }
    std::string Tick()
    {
        return window.TimerEnabled() ? Deliver([&] { game.Timer1Timer(); }) : "timer off";
    }
    std::string Resize(std::int16_t width, std::int16_t height)
    {
        window.Resize(width, height);
        return Deliver([&] { game.FormResize(); });
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& prefix)
    {
        for (const auto& l : lines)
            if (l.starts_with(prefix))
                return true;
        return false;
    }
};

const std::string Overflow = "Floating point overflow\u3002";
const std::string InvalidOp = "Invalid floating point operation\u3002";

TEST_F(ErrorPathTest, AnErrorInTheMotionStepEndsTheTickBeforeAnythingIsDrawn)
{
    // The tick stops at the failing store: sheep before it have moved, the
    // failing sheep keeps what it had stored, nothing later happens (no
    // sheep after it moves, nothing is drawn, scored or counted), and the
    // timer stays on.
    struct Case {
        const char* what;
        Extended x, vx;
        std::string box;
        bool xStored; // the failing step comes after X is stored
    };
    const Extended huge = 1.5_x * Pow2(126);
    const Case cases[] = {
        {"X + VX beyond the 6-byte real", huge, huge, Overflow, false},
        {"Round(X) beyond 32 bits", 3e9_x, 1.0_x, InvalidOp, true},
        {"Round(X) below 32 bits", -3e9_x, -1.0_x, InvalidOp, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.New1Click();
        Lines();
        TSheep& second = S().Flock[2];
        second.X = R(c.x);
        second.VX = R(c.vx);
        const GameState before = S();

        EXPECT_EQ(Tick(), c.box);
        const TSheep& lead = S().Flock[1];
        EXPECT_EQ(lead.X, R(before.Flock[1].X.Value() + before.Flock[1].VX.Value())) << "the lead sheep's move stays";
        EXPECT_EQ(second.X, c.xStored ? R(c.x + c.vx) : before.Flock[2].X);
        EXPECT_EQ(second.PX, before.Flock[2].PX);
        EXPECT_EQ(S().Flock[3].X, before.Flock[3].X);
        EXPECT_EQ(S().Flock[3].VX, before.Flock[3].VX);
        EXPECT_EQ(S().TicksLeft, before.TicksLeft);
        EXPECT_EQ(S().Score, before.Score);
        EXPECT_EQ(lead.Box, before.Flock[1].Box);
        EXPECT_TRUE(Lines().empty()) << "nothing drawn, no caption";
        EXPECT_TRUE(window.TimerEnabled());
    }
}

TEST_F(ErrorPathTest, AnErrorInTheResizeKeepsTheNewFieldAndSkipsTheRest)
{
    // A sheep whose rescaled place or speed overflows: the field has already
    // taken the new size and been painted, the sheep before it are rescaled
    // and drawn, and MaxSpeed is not recomputed until a resize runs through.
    struct Case {
        const char* what;
        Real48 TSheep::*field;
        bool placed; // the failing store comes after X, Y, PX and PY
    };
    const Case cases[] = {
        {"X x ScaleX", &TSheep::X, false},
        {"VX x ScaleX", &TSheep::VX, true},
        {"AbsVX x ScaleX", &TSheep::AbsVX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Resize(450, 350), "");
        Lines();
        S().Flock[2].*c.field = R(Pow2(126)) /* doubled: past the largest 6-byte real */;
        const GameState before = S();

        EXPECT_EQ(Resize(900, 350), Overflow);
        EXPECT_EQ(S().FieldWidth, 900);
        EXPECT_EQ(S().CentreX, 449);
        EXPECT_EQ((S().FieldRect), (TRect{0, 0, 900, 350}));
        const auto lines = Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "fill 0 0 900 350 00008000");
        EXPECT_EQ(S().Flock[1].X, R(before.Flock[1].X.Value() * 2));
        EXPECT_EQ(S().Flock[1].Box.Left, S().Flock[1].PX);
        const TSheep& second = S().Flock[2];
        EXPECT_EQ(second.PX, c.placed ? Round(second.X) : before.Flock[2].PX);
        EXPECT_EQ(second.*c.field, before.Flock[2].*c.field);
        EXPECT_EQ(second.Box, before.Flock[2].Box) << "the failing sheep is not drawn";
        EXPECT_EQ(S().Flock[3].X, before.Flock[3].X);
        EXPECT_EQ(S().MaxSpeed, before.MaxSpeed);

        // Once the sheep is sane again, the next resize completes.
        S().Flock[2].*c.field = R(100.0_x);
        EXPECT_EQ(Resize(900, 350), "");
        EXPECT_EQ(S().MaxSpeed.Value(), 0.78125_x); // 1250 x 5 / 8000
    }
}

TEST_F(ErrorPathTest, AFloodOfErrorsLeavesTheTimerRunningAndANewGameRecovers)
{
    // A sheep far beyond the 16-bit field fails every tick; each tick is
    // still delivered and reported, the clock stands still, and Game/New
    // scatters the flock so that the clock runs again.
    S().Flock[5].X = R(1e12_x);
    const std::int16_t ticksLeft = S().TicksLeft;
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(Tick(), InvalidOp) << "tick " << i;
    EXPECT_TRUE(window.TimerEnabled());
    EXPECT_EQ(S().TicksLeft, ticksLeft);

    EXPECT_EQ(Deliver([&] { game.FormMouseMove(10, 20); }), "");
    EXPECT_EQ(S().MouseX, 10);
    EXPECT_EQ(Deliver([&] { game.New1Click(); }), "");
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Tick(), "");
    EXPECT_EQ(S().TicksLeft, S().TickLimit - 5);
    EXPECT_TRUE(Has(Lines(), "caption "));
}

TEST_F(ErrorPathTest, AnErrorOnTheLastTickBeforeTheDecrementLeavesTheGameToEndOnTheNext)
{
    // The tick that would end the game fails in the motion step: the clock
    // stays at 1, the game has not ended, and the next good tick ends it.
    S().TicksLeft = 1;
    const Real48 saved = S().Flock[1].X;
    S().Flock[1].X = R(5e9_x);
    EXPECT_EQ(Tick(), InvalidOp);
    EXPECT_EQ(S().TicksLeft, 1);
    EXPECT_FALSE(game.GameEndPending());
    EXPECT_FALSE(window.DialogVisible());

    S().Flock[1].X = saved;
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(S().TicksLeft, 0);
    EXPECT_TRUE(game.GameEndPending());
    EXPECT_TRUE(window.DialogVisible());
    EXPECT_FALSE(window.TimerEnabled());
}

TEST_F(ErrorPathTest, OpeningTheVisibleDialogIsRefusedAndChangesNothing)
{
    // A window already showing cannot be shown modally again; the refusal
    // is reported like any other error and the open dialog stays as it is.
    ASSERT_EQ(Deliver([&] { game.About1Click(); }), "");
    const GameState before = S();
    EXPECT_EQ(Deliver([&] { game.About1Click(); }), "Cannot make a visible window modal\u3002");
    EXPECT_TRUE(window.DialogVisible());
    EXPECT_EQ(S().TicksLeft, before.TicksLeft);
    EXPECT_EQ(Tick(), "") << "the game goes on behind the dialog";
    EXPECT_EQ(S().TicksLeft, before.TicksLeft - 1);
}

} // namespace
} // namespace brellwin::testing
