// random_test.cpp: the random source is the standard's generator, uniform and repeatable.
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "exact.h"
#include "random.h"

using brellwin::testing::operator""_x;

TEST(Random, TheGeneratorIsTheOneTheStandardFixes)
{
    // The standard gives the 10000th output of a default-seeded mt19937_64;
    // seed 5489 is that default.
    std::mt19937_64 reference;
    reference.discard(9999);
    EXPECT_EQ(reference(), 9981545732273789042ULL);
    brellwin::TRandom r;
    r.Randomize(5489);
    std::mt19937_64 same(5489);
    const std::uint64_t first = same();
    // u x 2^-64: the draw's bits become the significand, shifted up to the integer bit.
    const int lead = std::countl_zero(first);
    EXPECT_EQ(brellwin::BitsOf(r.Random()),
              (brellwin::ExtendedBits{false, static_cast<std::uint16_t>(16383 - 1 - lead), first << lead}));
}

TEST(Random, OneSeedGivesOneSequence)
{
    brellwin::TRandom a, b, c;
    a.Randomize(42);
    b.Randomize(42);
    c.Randomize(43);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.Random(410);
        EXPECT_EQ(x, b.Random(410));
        differ += x != c.Random(410);
    }
    EXPECT_GT(differ, 90);
}

TEST(Random, IntegersAreUniformOverTheirRange)
{
    // A chi-square test at a generous bound: a biased or short range fails it.
    brellwin::TRandom r;
    r.Randomize(1);
    constexpr int N = 10;
    constexpr int Draws = 100000;
    std::array<int, N> counts{};
    for (int i = 0; i < Draws; ++i) {
        const auto v = r.Random(N);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, N);
        ++counts[static_cast<std::size_t>(v)];
    }
    double chi2 = 0;
    for (const int c : counts)
        chi2 += (c - Draws / N) * double(c - Draws / N) / (Draws / N);
    EXPECT_LT(chi2, 30.0); // 9 degrees of freedom: p < 0.001
    EXPECT_EQ(r.Random(1), 0);
    EXPECT_EQ(r.Random(0), 0);
}

TEST(Random, RealsLieInTheHalfOpenUnitInterval)
{
    brellwin::TRandom r;
    r.Randomize(3);
    brellwin::Extended sum = 0;
    bool lowBitsUsed = false;
    for (int i = 0; i < 10000; ++i) {
        const brellwin::Extended v = r.Random();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1);
        sum = sum + v;
        // Values a double could not hold show the extended significand is used.
        lowBitsUsed |= (brellwin::BitsOf(v).Significand & 0x7FF) != 0;
    }
    EXPECT_LT(brellwin::Abs(sum / 10000 - 0.5_x), 0.02_x);
    EXPECT_TRUE(lowBitsUsed);
}
