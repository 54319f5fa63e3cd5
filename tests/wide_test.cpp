// wide_test.cpp: the 128-bit products and quotients, from 32-bit pieces and by a reciprocal, agree with the compiler's own.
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

TEST(Wide, QuotientsByAReciprocalAreTheWholeOnes)
{
    // Any (hi:lo) below d x 2^64, d with its top bit set. Exact multiples of
    // d and remainders of d - 1 are drawn on purpose: there the first
    // correction can leave a remainder of exactly d, which the second must
    // take off.
    const auto check = [](std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
        const u128 n = (static_cast<u128>(hi) << 64) | lo;
        const QuotientRemainder qr = DivByReciprocal(hi, lo, d, Reciprocal(d));
        EXPECT_EQ(qr.Quotient, static_cast<std::uint64_t>(n / d)) << std::hex << hi << ":" << lo << " / " << d;
        EXPECT_EQ(qr.Remainder, static_cast<std::uint64_t>(n % d)) << std::hex << hi << ":" << lo << " / " << d;
        return qr.Quotient == static_cast<std::uint64_t>(n / d) && qr.Remainder == static_cast<std::uint64_t>(n % d);
    };
    // An exact multiple, q = e201c1e3f4ea77b7, worked out by hand.
    const QuotientRemainder known = DivByReciprocal(0x761c76ad88b101dfu, 0xf74aa895b96b7f52u, 0x85c91cf56e87873eu,
                                                    Reciprocal(0x85c91cf56e87873eu));
    EXPECT_EQ(known.Quotient, 0xe201c1e3f4ea77b7u);
    EXPECT_EQ(known.Remainder, 0u);

    std::mt19937_64 gen(29);
    const std::uint64_t top = std::uint64_t{1} << 63;
    for (const std::uint64_t d : {top, top + 1, ~std::uint64_t{0}})
        for (const std::uint64_t q : {std::uint64_t{0}, std::uint64_t{1}, ~std::uint64_t{0}})
            for (const std::uint64_t r : {std::uint64_t{0}, d - 1}) {
                const u128 n = static_cast<u128>(q) * d + r;
                ASSERT_TRUE(check(static_cast<std::uint64_t>(n >> 64), static_cast<std::uint64_t>(n), d));
            }
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t d = gen() | top;
        const std::uint64_t q = gen();
        const std::uint64_t r = i % 3 == 0 ? 0 : i % 3 == 1 ? d - 1 : gen() % d;
        const u128 n = static_cast<u128>(q) * d + r;
        ASSERT_TRUE(check(static_cast<std::uint64_t>(n >> 64), static_cast<std::uint64_t>(n), d));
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
