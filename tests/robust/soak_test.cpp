// soak_test.cpp: a million ticks of rough play: a shepherd hunting the flock, resizes and option changes throughout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "../exact.h"
#include "errors.h"
#include "game.h"
#include "handler.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ in a build with the address sanitizer.
#define BRELLWIN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The call needs an #if of its own, because a
// preprocessor without that operator could not parse it.
#define BRELLWIN_SANITIZED 1
#endif
#endif

namespace brellwin {
namespace {

using namespace brellwin::testing;

// The sanitizers slow the game tenfold: they get a tenth of the ticks, still
// enough for several whole games. BRELLWIN_SOAK_TICKS sets the count.
long SoakTicks()
{
    // Text that is not a number reads as 0 and is raised to 1, as is a negative count. A count too
    // small for any game to end fails the gamesEnded_ expectation.
    if (const char* env = std::getenv("BRELLWIN_SOAK_TICKS"))
        return std::max(1L, std::atol(env));
#ifdef BRELLWIN_SANITIZED
    return 100'000;
#else
    return 1'000'000;
#endif
}

// The second field of statm is the resident set in pages: with 4096-byte pages each counts for 4
// KiB. If the file cannot be opened, both numbers stay 0 and so does the result.
long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A window with no screen: it keeps what a window keeps (size, timer,
// dialog) and draws nothing.
class QuietWindow : public Window {
public:
    void SetBrushColor(TColor) override {}
    void FillRect(const TRect&) override { ++fills; }
    void SetPixel(std::int16_t, std::int16_t, TColor) override {}
    std::int16_t ClientWidth() const override { return width; }
    std::int16_t ClientHeight() const override { return height; }
    void SetClientWidth(std::int16_t w) override { width = w; }
    void SetClientHeight(std::int16_t h) override { height = h; }
    void SetScoreCaption(const std::string&) override { ++captions; }
    void SetTimerEnabled(bool enabled) override { timer = enabled; }
    void SetCommentCaption(const std::string&) override {}
    // Returns at once where a real modal dialog would block: the flag stays up until Soak::Run
    // clears it, so ticks can arrive while the dialog is open.
    void ShowDialogModal() override
    {
        if (dialog)
            throw EInvalidOperation();
        dialog = true;
    }
    bool DialogVisible() const override { return dialog; }

    std::int16_t width = 450;
    std::int16_t height = 350;
    bool timer = false;
    bool dialog = false;
    long fills = 0;
    long captions = 0;
};

std::int16_t Clamp16(Extended v)
{
    // Written as a negated comparison so that a NaN, which compares false with everything, also
    // lands here and never reaches Round.
    if (!(v > -32768.0_x))
        return -32768;
    if (v > 32767.0_x)
        return 32767;
    return Low16(Round(v));
}

// The play, and what it saw.
class Soak {
public:
    // window_ is declared before game_, so it is already built when the game is handed a reference
    // to it, and it outlives the game.
    Soak() : game_(window_)
    {
        window_.timer = true;
        Deliver([&] { game_.FormCreate(11); });
        limitAtNewGame_ = game_.State().TickLimit;
        Check();
    }

    // The argument is a total, not an increment: a later call goes on from ticks_. Passes made
    // while an ended game waits for its dialog leave ticks_ alone, so there are more passes than
    // ticks.
    void Run(long ticks)
    {
        std::uniform_int_distribution<int> pick(0, 3);
        std::uniform_int_distribution<int> oneIn(0, 9999);
        while (ticks_ < ticks) {
            // One roll in 10,000 decides the pass: 0 and 1 resize, 2 picks an option, 3 opens the
            // about box. With a dialog open, 2 and 3 do nothing.
            const int roll = oneIn(rng_);
            if (window_.dialog) {
                // The player reads the dialog for a while, then presses OK.
                if (++dialogTicks_ > 30) {
                    dialogTicks_ = 0;
                    window_.dialog = false;
                    // Asked before DialogClosed runs, since that handler is expected to start the
                    // next game, after which the answer would be lost.
                    const bool ending = game_.GameEndPending();
                    Deliver([&] { game_.DialogClosed(); });
                    if (ending)
                        NewGame();
                }
            } else if (ticks_ % 3 == 0) {
                Hunt();
            }
            if (roll < 2)
                Resize();
            else if (roll < 3 && !window_.dialog)
                Option(pick(rng_));
            else if (roll < 4 && !window_.dialog)
                Deliver([&] { game_.About1Click(); });
            Check();
            if (window_.timer) {
                const std::int16_t before = game_.State().TicksLeft;
                const bool ok = Deliver([&] { game_.Timer1Timer(); });
                // Only a tick that took the clock from 1 without an error counts as a game ended.
                // ticks_ below counts failed ticks too.
                if (ok && before == 1)
                    ++gamesEnded_;
                ++ticks_;
                Check();
            }
            // The flock is indexed from 1. Only the horizontal speed is sampled, once per pass.
            for (int i = 1; i <= game_.State().SheepCount; ++i)
                fastest_ = std::max(fastest_, game_.State().Flock[i].AbsVX.Value());
        }
    }

    long ticks_ = 0;
    long gamesEnded_ = 0;
    long brokenRules_ = 0;
    std::string firstBroken_;
    std::map<std::string, long> errors_;
    Extended fastest_ = 0;
    QuietWindow window_;

private:
    // As the window's event loop does: an error becomes a message box, and
    // anything that is not one of the game's own errors escapes the test.
    template <typename Handler>
    bool Deliver(Handler&& handler)
    {
        return RunHandler(std::forward<Handler>(handler), [this](const Exception& e) { ++errors_[MessageBoxText(e)]; });
    }

    // Right next to where a sheep will be after its next move: the push
    // there is the largest the pointer can give.
    void Hunt()
    {
        const GameState& s = game_.State();
        // With no sheep chosen the count is 0, which would make the modulus below a division by
        // zero. Raised to 1, it aims at the first sheep.
        const int count = std::max(1, static_cast<int>(s.SheepCount));
        const TSheep& sheep = s.Flock[1 + static_cast<int>(rng_() % static_cast<unsigned>(count))];
        const int dx = static_cast<int>(rng_() % 3) - 1;
        const int dy = static_cast<int>(rng_() % 3) - 1;
        const Extended x = sheep.X.Value() + sheep.VX.Value() + dx;
        const Extended y = sheep.Y.Value() + sheep.VY.Value() + dy;
        Deliver([&] { game_.FormMouseMove(Clamp16(x), Clamp16(y)); });
    }

    void Resize()
    {
        // Mostly ordinary sizes, some below the minimum, some of the largest.
        auto size = [&] {
            // One size in eight is 0..199, one is 32000..32767, which ends at the largest 16-bit
            // value, and the other six are 200..1599. Width and height are drawn separately.
            const auto r = rng_() % 8;
            return static_cast<std::int16_t>(r == 0 ? rng_() % 200 : r == 1 ? 32000 + rng_() % 768 : 200 + rng_() % 1400);
        };
        window_.width = size();
        window_.height = size();
        // A resize that ends in an error may leave MaxSpeed belonging to the old field, so Check
        // skips that rule until a resize succeeds or a speed is chosen.
        maxSpeedStale_ = !Deliver([&] { game_.FormResize(); });
    }

    void Option(int group)
    {
        const auto item = rng_() % 4;
        switch (group) {
        case 0:
            speed_ = TagsOf(OptionGroupId::Speed)[item];
            Deliver([&] { game_.speedClick(speed_); });
            maxSpeedStale_ = false;
            break;
        case 1:
            sheep_ = TagsOf(OptionGroupId::Sheep)[item];
            Deliver([&] { game_.sheepClick(sheep_); });
            NewGame();
            break;
        case 2:
            time_ = TagsOf(OptionGroupId::Time)[item];
            // No NewGame here: the running game keeps its clock although TickLimit has changed,
            // which is why limitAtNewGame_ is remembered separately.
            Deliver([&] { game_.timeClick(time_); });
            break;
        default:
            Deliver([&] { game_.New1Click(); });
            NewGame();
            break;
        }
    }

    // Call this after the handler that starts a game, as it reads the new clock and limit from the
    // state.
    void NewGame()
    {
        limitAtNewGame_ = game_.State().TickLimit;
        Rule(game_.State().TicksLeft == limitAtNewGame_, "a new game starts its clock at TickLimit");
    }

    void Rule(bool holds, const char* rule)
    {
        if (holds)
            return;
        // Only the first broken rule is kept in words, since one fault can break the same rule on
        // every later pass. The test reads the count once, at the end.
        if (brokenRules_++ == 0)
            firstBroken_ = std::string(rule) + " (after " + std::to_string(ticks_) + " ticks)";
    }

    // Holds between events, not inside them. With the starting values, 30 sheep give a ScoreNorm
    // of 78, a 450 by 350 field has its centre at (224, 174), and speed 5 gives a MaxSpeed of 800
    // x 5 / 8000 = 0.5.
    void Check()
    {
        const GameState& s = game_.State();
        Rule(s.ScoreNorm == Real48::Store(2.0_x * s.SheepCount + 18.0_x), "ScoreNorm = 2 x SheepCount + 18");
        Rule(s.FieldWidth >= 200 && s.FieldHeight >= 200, "the field is at least 200 by 200");
        Rule(s.FieldWidth == window_.width && s.FieldHeight == window_.height, "the field is the client area");
        Rule(s.CentreX == s.FieldWidth / 2 - 1 && s.CentreY == s.FieldHeight / 2 - 1, "the centre comes from the field");
        if (!maxSpeedStale_)
            Rule(s.MaxSpeed == Real48::Store((static_cast<Extended>(s.FieldWidth) + s.FieldHeight) * s.SpeedSetting / 8000.0_x),
                 "MaxSpeed = (FieldWidth + FieldHeight) x SpeedSetting / 8000");
        Rule(s.SpeedSetting == speed_ && s.SheepCount == sheep_ && s.TickLimit == time_, "the options are the ones chosen");
        // The larger limit counts: after a shorter time is chosen in mid-game, the clock may still
        // stand above the new TickLimit.
        Rule(s.TicksLeft >= 0 && s.TicksLeft <= std::max(limitAtNewGame_, s.TickLimit), "the clock is within 0..TickLimit");
        Rule(game_.GameEndPending() == (s.TicksLeft == 0), "a game has ended exactly when its clock is 0");
        // A dialog opened in mid-game must leave the timer running; only the end of a game stops
        // it.
        Rule(game_.GameEndPending() ? window_.dialog && !window_.timer : window_.timer,
             "the timer runs exactly while no ended game waits for its dialog");
    }

    Game game_;
    // A fixed seed, so a failing run can be repeated.
    std::mt19937_64 rng_{2024};
    // These three must equal the options FormCreate starts with: the constructor's Check compares
    // them before any option is chosen.
    std::int16_t speed_ = 5; // until a speed is chosen
    std::int16_t sheep_ = 30;
    std::int16_t time_ = 2299;
    std::int16_t limitAtNewGame_ = 0;
    bool maxSpeedStale_ = false;
    int dialogTicks_ = 0;
};

TEST(Soak, AMillionTicksOfHuntingResizingAndOptionsKeepEveryRule)
{
    // Whatever the pointer, the window and the menus do, for as long as the
    // game runs: no error but the game's own, every invariant of the state
    // after every event, the games keep ending and starting, and memory
    // stays flat.
    const long ticks = SoakTicks();
    Soak soak;
    const auto start = std::chrono::steady_clock::now();
    // The first tenth warms up the allocator and the game, so the memory growth is measured from a
    // settled level.
    soak.Run(ticks / 10);
    const long residentEarly = ResidentKiB();
    soak.Run(ticks);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long grownKiB = ResidentKiB() - residentEarly;

    std::printf("soak: %ld ticks in %.2f s (%.0f ticks/s), %ld games ended, fastest sheep %ld px/tick\n", soak.ticks_, seconds,
                soak.ticks_ / seconds, soak.gamesEnded_, static_cast<long>(Round(soak.fastest_)));
    for (const auto& [text, count] : soak.errors_)
        std::printf("soak: %ld x %s\n", count, text.c_str());
    ::testing::Test::RecordProperty("ticks_per_second", static_cast<int>(soak.ticks_ / seconds));

    EXPECT_EQ(soak.brokenRules_, 0) << "first: " << soak.firstBroken_;
    EXPECT_EQ(soak.ticks_, ticks);
    EXPECT_GE(soak.gamesEnded_, 1) << "the clock must keep running down to the end of a game";
    EXPECT_GE(soak.window_.captions, soak.ticks_ / 2) << "most ticks must run through to the caption";
    EXPECT_GT(soak.fastest_, 100.0_x) << "the hunt must push sheep far beyond the speed limit";
    // Errors are recorded by their message box text, so the two permitted kinds are recognised by
    // text as well.
    for (const auto& [text, count] : soak.errors_)
        EXPECT_TRUE(text == MessageBoxText(EOverflow()) || text == MessageBoxText(EInvalidOp())) << count << " x " << text;
    EXPECT_LT(grownKiB, 8 * 1024) << "resident memory grew by " << grownKiB << " KiB";
}

} // namespace
} // namespace brellwin
