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
    const QuotientRemainder known =
        DivByReciprocal(0x761c76ad88b101dfu, 0xf74aa895b96b7f52u, 0x85c91cf56e87873eu, Reciprocal(0x85c91cf56e87873eu));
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
TEST(Wide, PiecewiseQuotientsCorrectEveryOverlargeDigit)
{
    // Each 32-bit digit of the long division is first estimated from the
    // divisor's top half alone: up to two too large, now and then 2^32 or
    // more, and the first correction may carry out of 64 bits, which ends
    // it. Divisors with a small top half and a large bottom half make all
    // that likely; quotients and remainders are drawn, exact multiples and
    // remainders of d - 1 among them. Every case is compared with the
    // compiler's division, and the draw must have met every kind of digit.
    std::mt19937_64 gen(43);
    constexpr std::uint64_t Base = std::uint64_t{1} << 32;
    int tooLargeBy[3] = {};
    int pastADigit = 0;
    int carried = 0;
    // One digit of the dividend (top:next), below d 2^32, worked out in 128 bits.
    const auto classify = [&](u128 dividend, std::uint64_t d) {
        const auto top = static_cast<std::uint64_t>(dividend >> 32);
        const std::uint64_t estimate = top / (d >> 32);
        const auto digit = static_cast<std::uint64_t>(dividend / d);
        ASSERT_LE(estimate - digit, 2u);
        ++tooLargeBy[estimate - digit];
        pastADigit += estimate >= Base ? 1 : 0;
        const std::uint64_t partial = ((top % (d >> 32)) << 32) | static_cast<std::uint64_t>(dividend & (Base - 1));
        carried += estimate > digit && partial > ~d ? 1 : 0;
    };
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t d1 = Base / 2 + (i % 2 == 0 ? gen() % 16 : gen() >> 33);
        const std::uint64_t d0 = Base - 1 - (i % 3 == 0 ? gen() % 16 : gen() >> 32);
        const std::uint64_t d = (d1 << 32) | d0;
        const std::uint64_t q = i % 5 == 0 ? ~std::uint64_t{0} - gen() % 4 : gen();
        const std::uint64_t r = i % 4 == 0 ? 0 : i % 4 == 1 ? d - 1 : gen() % d;
        const u128 n = static_cast<u128>(q) * d + r;
        const auto hi = static_cast<std::uint64_t>(n >> 64), lo = static_cast<std::uint64_t>(n);
        const QuotientRemainder qr = DivPortable(hi, lo, d);
        ASSERT_EQ(qr.Quotient, q) << std::hex << hi << ":" << lo << " / " << d;
        ASSERT_EQ(qr.Remainder, r) << std::hex << hi << ":" << lo << " / " << d;
        classify(n >> 32, d);                                     // the high digit
        classify((((n >> 32) % d) << 32) | (lo & (Base - 1)), d); // the low one
    }
    // Built on purpose, what a draw all but never meets: an estimate two too
    // large whose first correction brings the partial remainder to exactly d.
    // The high digit's estimate is k, with nothing over, from hi = k d1.
    for (const std::uint64_t d0 : {Base - 1, Base - 2, Base - 16})
        for (const std::uint64_t k : {Base, Base - 1, Base - 2}) {
            const std::uint64_t d1 = Base / 2, d = (d1 << 32) | d0;
            for (const std::uint64_t lo : {std::uint64_t{0}, std::uint64_t{1}, Base - 1, gen() & (Base - 1)}) {
                const std::uint64_t hi = k * d1;
                const u128 n = (static_cast<u128>(hi) << 64) | lo;
                const QuotientRemainder qr = DivPortable(hi, lo, d);
                ASSERT_EQ(qr.Quotient, static_cast<std::uint64_t>(n / d)) << std::hex << hi << ":" << lo << " / " << d;
                ASSERT_EQ(qr.Remainder, static_cast<std::uint64_t>(n % d)) << std::hex << hi << ":" << lo << " / " << d;
                classify(n >> 32, d);
            }
        }
    EXPECT_GT(tooLargeBy[0], 10000);
    EXPECT_GT(tooLargeBy[1], 10000);
    EXPECT_GT(tooLargeBy[2], 10000);
    EXPECT_GT(pastADigit, 10000);
    EXPECT_GT(carried, 10000);
}
#else
TEST(Wide, PiecewiseProductsAndQuotientsAreTheWholeOnes)
{
    GTEST_SKIP() << "no 128-bit integers here to compare with";
}
#endif

} // namespace
} // namespace brellwin::wide
