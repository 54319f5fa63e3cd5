// random.cpp: Random(N) and Random over the 64-bit Mersenne Twister.
#include "random.h"

namespace brellwin::inline BRELLWIN_ARITHMETIC {

std::int32_t TRandom::Random(std::int32_t n)
{
    if (n <= 0)
        return 0;
    const auto range = static_cast<std::uint64_t>(n);
    // 2^64 mod n, computed without 128-bit arithmetic.
    const std::uint64_t excess = (0 - range) % range;
    const std::uint64_t limit = 0 - excess; // 2^64 - excess, as 0 when excess is 0
    std::uint64_t u = gen_();
    while (excess != 0 && u >= limit)
        u = gen_();
    return static_cast<std::int32_t>(u % range);
}

Extended TRandom::Random()
{
    return FromDraw(gen_());
}

} // namespace brellwin::inline BRELLWIN_ARITHMETIC
