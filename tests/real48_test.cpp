// real48_test.cpp: the 6-byte real's layout, its rounding on store, and Round.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "arithmetic_errors.h"
#include "exact.h"
#include "real48.h"

using namespace brellwin;
using namespace brellwin::testing;
using Bytes = std::array<std::uint8_t, 6>;

namespace {

// A second, independent way to the stored value, in the machine's own long
// double where that holds 64 bits or more: scale the magnitude into
// [2^39, 2^40), round half away from zero on the integer part, and rebuild.
// It knows nothing of the extended format's bits.
constexpr bool HaveWideLongDouble = LDBL_MANT_DIG >= 64 && LDBL_MAX_EXP >= 16384;

long double ModelStore(long double v)
{
    const long double a = std::fabs(v);
    if (a < std::ldexp(1.0L, -128))
        return 0.0L;
    int e = 0;
    const long double m = std::frexp(a, &e);            // a = m x 2^e, m in [0.5, 1)
    const long double scaled = std::ldexp(m, 40);       // [2^39, 2^40), 24 bits below the point
    const long double kept = std::floor(scaled + 0.5L); // exact: scaled has at most 64 bits
    const long double r = std::ldexp(kept, e - 40);
    return std::signbit(v) ? -r : r;
}

// Extended values as long double and back, exactly, by their parts.
long double ToLongDouble(Extended v)
{
    const ExtendedBits b = BitsOf(v);
    const long double m = std::ldexp(static_cast<long double>(b.Significand), (b.Exponent == 0 ? 1 : b.Exponent) - 16383 - 63);
    return b.Negative ? -m : m;
}

// sign x significand x 2^(e - 64), for significand with its top bit set.
Extended Scaled(bool negative, std::uint64_t significand, int e)
{
    return FromBits({negative, static_cast<std::uint16_t>(16383 + e - 1), significand});
}

// Any stored real: random bytes, with every zero exponent made the one zero.
Real48 RandomReal48(std::mt19937_64& gen)
{
    Bytes b{};
    for (auto& byte : b)
        byte = static_cast<std::uint8_t>(gen());
    return Real48::FromBytes(b[0] == 0 ? Bytes{} : b);
}

} // namespace

TEST(Real48, KnownValuesHaveTheirBytes)
{
    // The layout: exponent biased by 129, fraction least significant byte first, sign on top.
    struct Case {
        Extended value;
        Bytes bytes;
    };
    const Case cases[] = {
        {20.0_x, {0x85, 0, 0, 0, 0, 0x20}}, {78.0_x, {0x87, 0, 0, 0, 0, 0x1C}},
        {1.0_x, {0x81, 0, 0, 0, 0, 0}},     {-1.0_x, {0x81, 0, 0, 0, 0, 0x80}},
        {0.5_x, {0x80, 0, 0, 0, 0, 0}},     {1.5_x, {0x81, 0, 0, 0, 0, 0x40}},
        {0.0_x, {0, 0, 0, 0, 0, 0}},        {-0.0_x, {0, 0, 0, 0, 0, 0}},
        {Pow2(-128), {1, 0, 0, 0, 0, 0}},   {Pow2(126) * (2.0_x - Pow2(-39)), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        const Real48 r = Real48::Store(c.value);
        EXPECT_EQ(r.Bytes(), c.bytes) << Show(c.value);
        EXPECT_EQ(r.Value(), c.value == 0.0_x ? 0.0_x : c.value);
    }
}

TEST(Real48, StoreRoundsOnTheFirstDroppedBitAwayFromZero)
{
    // A dropped bit of 1 adds one unit to the last kept bit, whatever follows it,
    // and carries into the exponent when the fraction overflows.
    const Extended ulp = Pow2(-39); // of values in [1, 2)
    struct Case {
        Extended value;
        Extended stored;
    };
    const Case cases[] = {
        {1.0_x + ulp / 2, 1.0_x + ulp},           // exactly half: away from zero, not to even
        {1.0_x + ulp / 2 - Pow2(-63), 1.0_x},     // just below half
        {1.0_x + ulp + ulp / 2, 1.0_x + 2 * ulp}, // half again from an odd last bit
        {-(1.0_x + ulp / 2), -(1.0_x + ulp)},
        {2.0_x - ulp / 2, 2.0_x},                        // carry into the exponent
        {Tenth, Scaled(false, 0xCCCCCCCCCD000000u, -3)}, // ...cc|cccccd: the first dropped bit is 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(Real48::Store(c.value).Value(), c.stored) << Show(c.value);
}

TEST(Real48, TinyValuesBecomeZeroAndHugeOnesOverflow)
{
    // Below 2^-128 the result is zero; past exponent 255, and for infinities and NaNs, an overflow.
    const Extended tiny = Pow2(-128);
    EXPECT_EQ(Real48::Store(NextDown(tiny)).Bytes(), Bytes{});
    EXPECT_EQ(Real48::Store(-tiny / 2).Bytes(), Bytes{});
    EXPECT_EQ(Real48::Store(LeastDenormal()).Bytes(), Bytes{});
    const Extended overflowing[] = {
        Pow2(127),
        -Pow2(127),
        Pow2(126) * (2.0_x - Pow2(-40)), // rounds up to 2^127
        Infinity(),
        -Infinity(),
        QuietNaN(),
        LargestFinite(),
    };
    for (const Extended v : overflowing)
        EXPECT_THROW(Real48::Store(v), EOverflow) << Show(v);
}

TEST(Real48, StoreAgreesWithAnIndependentModelOnRandomValues)
{
    // Random significands over the whole range a Real48 holds, and a little
    // beyond each end; a third of them exact ties, a third just either side
    // of one, where rounding is easiest to get wrong.
    if (!HaveWideLongDouble)
        GTEST_SKIP() << "long double has fewer than 64 bits here: no model to compare with";
    std::mt19937_64 gen(20261220);
    for (int i = 0; i < 300000; ++i) {
        std::uint64_t bits = gen() | (std::uint64_t{1} << 63);
        constexpr std::uint64_t Dropped = (std::uint64_t{1} << 24) - 1;
        if (i % 3 == 1)
            bits = (bits & ~Dropped) | (std::uint64_t{1} << 23);
        else if (i % 3 == 2)
            bits = (bits & ~Dropped) | ((std::uint64_t{1} << 23) + (gen() & 1 ? 1 : -1));
        const int e = static_cast<int>(gen() % 260) - 130;
        const Extended v = Scaled((gen() & 1) != 0, bits, e);
        const long double model = ModelStore(ToLongDouble(v));
        if (std::fabs(model) >= std::ldexp(1.0L, 127)) {
            EXPECT_THROW(Real48::Store(v), EOverflow);
            continue;
        }
        ASSERT_EQ(ToLongDouble(Real48::Store(v).Value()), model) << "e=" << e;
    }
}

TEST(Real48, EveryStoredValueComesBackExactly)
{
    // Reading a Real48 into extended and storing it again gives the same six bytes.
    std::mt19937_64 gen(7);
    for (int i = 0; i < 100000; ++i) {
        const Real48 r = RandomReal48(gen);
        ASSERT_EQ(Real48::Store(r.Value()), r);
    }
    for (std::int32_t n : {1, -1, 20, 32767, -32768, 2147483647, -2147483647 - 1})
        EXPECT_EQ(Real48::Store(n).Value(), Extended(n));
}

TEST(Real48, SignChangesAreTheStoredAbsoluteValueAndNegation)
{
    // |v| and -v of a stored value, taken on its bytes, are what storing
    // fabs(v) and -v would give: zero among them, which has no sign.
    std::mt19937_64 gen(11);
    for (int i = 0; i < 20000; ++i) {
        const Real48 r = i % 10 == 0 ? Real48() : RandomReal48(gen);
        ASSERT_EQ(r.Abs(), Real48::Store(Abs(r.Value())));
        ASSERT_EQ(r.Negated(), Real48::Store(-r.Value()));
    }
}

TEST(Real48, SignChangesAreTheSameBytesAtCompileTime)
{
    // In a constant expression the bytes are taken one at a time, at run
    // time as words where the machine can: both give the same six bytes,
    // each byte in its place, and zero keeps no sign.
    struct Case {
        Bytes value, abs, negated;
    };
    static constexpr Case cases[] = {
        {{0x81, 0, 0, 0, 0, 0x80}, {0x81, 0, 0, 0, 0, 0}, {0x81, 0, 0, 0, 0, 0}},
        {{0x85, 0x01, 0x23, 0x45, 0x67, 0x20}, {0x85, 0x01, 0x23, 0x45, 0x67, 0x20}, {0x85, 0x01, 0x23, 0x45, 0x67, 0xA0}},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {{1, 0x80, 0, 0, 0x80, 0x01}, {1, 0x80, 0, 0, 0x80, 0x01}, {1, 0x80, 0, 0, 0x80, 0x81}},
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    static constexpr auto atCompileTime = [] {
        std::array<std::pair<Bytes, Bytes>, std::size(cases)> out{};
        for (std::size_t i = 0; i < std::size(cases); ++i)
            out[i] = {Real48::FromBytes(cases[i].value).Abs().Bytes(), Real48::FromBytes(cases[i].value).Negated().Bytes()};
        return out;
    }();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Real48 r = Real48::FromBytes(cases[i].value); // not a constant expression: the machine's way
        EXPECT_EQ(atCompileTime[i].first, cases[i].abs) << i;
        EXPECT_EQ(atCompileTime[i].second, cases[i].negated) << i;
        EXPECT_EQ(r.Abs().Bytes(), cases[i].abs) << i;
        EXPECT_EQ(r.Negated().Bytes(), cases[i].negated) << i;
    }
}

TEST(Round, TiesGoToEvenAndTheResultIs32Bits)
{
    struct Case {
        Extended value;
        std::int32_t rounded;
    };
    const Case cases[] = {
        {0.5_x, 0},
        {1.5_x, 2},
        {2.5_x, 2},
        {-0.5_x, 0},
        {-1.5_x, -2},
        {-2.5_x, -2},
        {2.49_x, 2},
        {2.51_x, 3},
        {-20.7_x, -21},
        {2147483647.4_x, 2147483647},
        {-2147483648.5_x, -2147483647 - 1},
        {-2147483647.5_x, -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Round(c.value), c.rounded) << Show(c.value);
    for (const Extended v : {2147483647.5_x, 2147483648.0_x, -2147483648.51_x, Pow2(100), QuietNaN(), Infinity()})
        EXPECT_THROW(Round(v), EInvalidOp) << Show(v);
}
