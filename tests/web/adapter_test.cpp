// adapter_test.cpp: the page's window reports every error a handler throws in that handler's batch, and an option reaches its group by the group's place in the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "adapter.h"
#include "arithmetic_errors.h"

namespace brellwin::web {
namespace {

using Draw = std::vector<std::int32_t>;

Draw FirstDraw(const TBatch& b)
{
    if (b.Draws.size() < NumbersPerDraw)
        return {};
    return Draw(b.Draws.data(), b.Draws.data() + NumbersPerDraw);
}

// Whatever a handler throws, the page is told in the batch, and what the
// handler drew before the throw is in the batch too: the game's own errors,
// another library's, and a throw of no exception at all, as on the desktop.
TEST(WebGame, EveryErrorOfAHandlerIsReportedBesideWhatItDrew)
{
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::string box;
    };
    const Case cases[] = {
        {"the game's own", [] { throw EOverflow(); }, "Floating point overflow\u3002"},
        {"another library's", [] { throw std::length_error("vector too long"); }, "vector too long\u3002"},
        {"no memory", [] { throw std::bad_alloc(); }, std::string(std::bad_alloc().what()) + "\u3002"},
        {"no exception", [] { throw 42; }, "Unknown error\u3002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TWebGame web;
        web.Create(7, 450, 350);
        const TBatch* batch = nullptr;
        EXPECT_NO_THROW(batch = &web.Run([&](Game& game) {
            game.New1Click();
            c.raise();
        }));
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(FirstDraw(*batch), (Draw{0, 0, 450, 350, static_cast<std::int32_t>(clGreen)}));
        EXPECT_EQ(batch->Errors, std::vector<std::string>{c.box});

        // The next event finds the game as the handler left it, and goes on
        // as after a new game that raised nothing.
        TWebGame unbroken;
        unbroken.Create(7, 450, 350);
        unbroken.NewGame();
        const TBatch& want = unbroken.Tick();
        ASSERT_GT(want.Draws.size(), 0u);
        const TBatch& tick = web.Tick();
        EXPECT_TRUE(tick.Errors.empty());
        EXPECT_EQ(tick.Caption, want.Caption);
        EXPECT_TRUE(std::equal(tick.Draws.data(), tick.Draws.data() + tick.Draws.size(), want.Draws.data(),
                               want.Draws.data() + want.Draws.size()));
    }
}

// Group i of the Options menu's table is the group an option of index i
// reaches; an index outside the table is refused as a command from
// something that is no option item, and changes nothing.
TEST(WebGame, AnOptionReachesTheGroupAtItsIndex)
{
    struct Case {
        std::int32_t group;
        std::int16_t tag;
        std::int16_t speed, tickLimit;
        std::uint8_t sheep;
        const char* box;
    };
    // The start values: speed 5, 30 sheep, 2299 ticks.
    const Case cases[] = {
        {0, 15, 15, 2299, 30, nullptr},
        {1, 50, 5, 2299, 50, nullptr},
        {2, 1159, 5, 1159, 30, nullptr},
        {-1, 15, 5, 2299, 30, "Invalid class typecast\u3002"},
        {3, 15, 5, 2299, 30, "Invalid class typecast\u3002"},
        {INT_MAX, 15, 5, 2299, 30, "Invalid class typecast\u3002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "group " << c.group << ", tag " << c.tag);
        TWebGame web;
        web.Create(7, 450, 350);
        const TBatch& batch = web.Option(c.group, c.tag);
        EXPECT_EQ(batch.Errors, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        web.Run([&](Game& game) {
            EXPECT_EQ(game.State().SpeedSetting, c.speed);
            EXPECT_EQ(game.State().TickLimit, c.tickLimit);
            EXPECT_EQ(game.State().SheepCount, c.sheep);
        });
    }
}

} // namespace
} // namespace brellwin::web
