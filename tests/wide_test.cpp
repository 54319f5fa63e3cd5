// wide_test.cpp: the 128-bit products and quotients built from 32-bit pieces agree with the compiler's own.
#include <gtest/gtest.h>

#include <random>

#include "wide.h"

namespace brellwin::wide {
namespace {

#if BRELLWIN_HAVE_INT128
TEST(Wide, PiecewiseProductsAndQuotientsAreTheWholeOnes)
{
    std::mt19937_64 gen(17);
    const std::uint64_t edges[] = {0, 1, 2, 0xFFFFFFFFu, 0x100000000u, ~std::uint64_t{0}, std::uint64_t{1} << 63};
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t a = i < 49 ? edges[i % 7] : gen() >> (gen() % 64);
        const std::uint64_t b = i < 49 ? edges[i / 7] : gen() >> (gen() % 64);
        const u128 p = static_cast<u128>(a) * b;
        ASSERT_EQ(MulPortable(a, b), (U128{static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)}))
            << a << " x " << b;

        // A quotient that fits: hi below the divisor.
        const std::uint64_t d = b == 0 ? 1 : b;
        const std::uint64_t hi = a % d;
        const std::uint64_t lo = gen();
        const u128 n = (static_cast<u128>(hi) << 64) | lo;
        const QuotientRemainder qr = DivPortable(hi, lo, d);
        ASSERT_EQ(qr.Quotient, static_cast<std::uint64_t>(n / d)) << hi << ":" << lo << " / " << d;
        ASSERT_EQ(qr.Remainder, static_cast<std::uint64_t>(n % d)) << hi << ":" << lo << " / " << d;
        ASSERT_EQ(Div(hi, lo, d).Quotient, qr.Quotient);
    }
}
#else
TEST(Wide, PiecewiseProductsAndQuotientsAreTheWholeOnes)
{
    GTEST_SKIP() << "no 128-bit integers here to compare with";
}
#endif

} // namespace
} // namespace brellwin::wide
