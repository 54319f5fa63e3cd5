// state_test.cpp: the state's 16-bit items wrap as 16-bit integers do.
#include "game_fixture.h"

namespace brellwin::testing {
namespace {

TEST(Int16, ItemsKeepTheLowSixteenBits)
{
    // A 32-bit result stored in a 16-bit item keeps its low 16 bits; a 16-bit
    // sum wraps the same way.
    struct Case {
        std::int32_t value;
        std::int16_t kept;
    };
    const Case cases[] = {
        {32767, 32767}, {32768, -32768}, {65536 + 20, 20}, {-1, -1}, {-32769, 32767}, {-65536, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Low16(c.value), c.kept) << c.value;
    EXPECT_EQ(Add16(32766, 4), -32766);
    EXPECT_EQ(Add16(-32768, -1), 32767);
    EXPECT_EQ(Add16(20, -24), -4);
}

} // namespace
} // namespace brellwin::testing
