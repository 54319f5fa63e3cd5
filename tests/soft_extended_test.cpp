// soft_extended_test.cpp: the integer extended type on the hard cases, against results worked out by hand in exact fractions.
#include <gtest/gtest.h>

#include "exact.h"
#include "soft_extended.h"

namespace brellwin {
namespace {

using testing::ShowBits;
using X = SoftExtended;

// The integer bit alone is a significand of 1.0, so the exponent field carries the whole value.
// Bias + e must stay within 1..0x7FFE, which means e from -16382 to 16383.
X Pow2(int e)
{
    return X::FromParts(false, static_cast<std::uint16_t>(X::Bias + e), X::IntegerBit);
}

const X One = 1;
const X LeastNormal = X::FromParts(false, 1, X::IntegerBit);
// Exponent field 0 with only the lowest significand bit set: halving it is a tie between itself
// and zero.
const X LeastDenormal = X::FromParts(false, 0, 1);
const X Largest = X::FromParts(false, 0x7FFE, ~std::uint64_t{0});
// The top exponent with nothing but the integer bit. Any fraction bit beside it would make a NaN.
const X Infinity = X::FromParts(false, 0x7FFF, X::IntegerBit);
const X AlmostTwo = X::FromParts(false, X::Bias, ~std::uint64_t{0}); // 2 - 2^-63

// A second net beside the comparisons with the x87 and MPFR, one that needs
// neither: each result as sign and exponent, then the significand.
TEST(SoftExtended, HardCasesGiveTheBitsWorkedOutByHand)
{
    struct Case {
        const char* what;
        X result;
        // Four hex digits hold the sign in the top bit and the biased exponent below it. In
        // c001:bfffffffffffffff, c001 is minus with exponent 2, and the significand is just under
        // 1.5, so the value is just above -6.
        const char* bits;
    };
    const Case cases[] = {
        {"1 + 2^-64: a tie, to even", One + Pow2(-64), "3fff:8000000000000000"},
        {"1 + 3 x 2^-64: a tie, to even", One + X::FromInteger(false, 3, 64), "3fff:8000000000000002"},
        {"1 - 2^-65: a tie just below 1, to even", One - Pow2(-65), "3fff:8000000000000000"},
        {"(1 + 2^-63) - 1: exact cancellation", (One + Pow2(-63)) - One, "3fc0:8000000000000000"},
        {"1 - 1: plus zero", One - One, "0000:0000000000000000"},
        {"-0 + -0: minus zero", -X() + -X(), "8000:0000000000000000"},
        {"(1 + 2^-63)^2: below half a unit", (One + Pow2(-63)) * (One + Pow2(-63)), "3fff:8000000000000002"},
        {"(2 - 2^-63)^2", AlmostTwo * AlmostTwo, "4000:fffffffffffffffe"},
        {"-(2 - 2^-63) x 3: a quarter unit from the next", -AlmostTwo * 3, "c001:bfffffffffffffff"},
        {"1 / 3", One / 3, "3ffd:aaaaaaaaaaaaaaab"},
        {"10 / 3", X(10) / 3, "4000:d555555555555555"},
        {"(2 - 2^-63) / (1 + 2^-63)", AlmostTwo / (One + Pow2(-63)), "3fff:fffffffffffffffd"},
        {"least normal / 2: a denormal", LeastNormal / 2, "0000:4000000000000000"},
        {"least denormal / 2: a tie, to even zero", LeastDenormal / 2, "0000:0000000000000000"},
        {"3 least denormals / 2: a tie, to even", X::FromParts(false, 0, 3) / 2, "0000:0000000000000002"},
        {"largest x 2: infinity", Largest * 2, "7fff:8000000000000000"},
        {"largest + largest: infinity", Largest + Largest, "7fff:8000000000000000"},
        {"infinity - infinity: the indefinite NaN", Infinity - Infinity, "ffff:c000000000000000"},
        {"0 / 0: the indefinite NaN", X() / X(), "ffff:c000000000000000"},
        {"-1 / 0: minus infinity", -One / X(), "ffff:8000000000000000"},
    };
    // Comparing the text of the bits tells -0 from +0 and lets a NaN match itself, which a numeric
    // comparison would not.
    for (const Case& c : cases)
        EXPECT_EQ(ShowBits(BitsOf(c.result)), c.bits) << c.what;
}

TEST(SoftExtended, DividingByAReciprocalGivesTheSameBits)
{
    // The divisor's reciprocal worked out once, each quotient by products.
    const X divisors[] = {X(3), One + Pow2(-63), AlmostTwo, X(224), X(174)};
    // LeastNormal divided by anything above 1 falls among the denormals, where fewer bits are kept
    // and the rounding place moves. Largest tries the other end of the range, and -447 the sign.
    const X dividends[] = {One, X(10), AlmostTwo, X(-447), LeastNormal, Largest};
    // The reciprocal is made from the significand alone, so DivideBy has to take sign and exponent
    // from n and d themselves.
    for (const X d : divisors)
        for (const X n : dividends)
            EXPECT_EQ(ShowBits(BitsOf(X::DivideBy(n, d, wide::Reciprocal(d.Significand())))), ShowBits(BitsOf(n / d)))
                << ShowBits(BitsOf(n)) << " / " << ShowBits(BitsOf(d));
}

} // namespace
} // namespace brellwin
