// real48_x87.h: the 6-byte real's conversions done inside the x87 FPU.
#pragma once

#include <array>
#include <cmath>

#include "real48.h"

namespace brellwin::inline x87 {
namespace detail {

inline constexpr long double Smallest = 0x1p-128L; // the least stored magnitude
inline constexpr long double TooLarge = 0x1p127L;  // the first magnitude past exponent 255

// PowersOfTwo[e] = 2^(e - 129 - 39): the weight of a stored significand's last bit.
inline constexpr std::array<long double, 256> PowersOfTwo = [] {
    std::array<long double, 256> table{};
    long double p = 1.0L;
    for (int i = 0; i < RealBias + FractionBits; ++i)
        p /= 2;
    for (auto& entry : table) {
        entry = p;
        p *= 2;
    }
    return table;
}();

// Veltkamp's split: the nearest value with 40 significant bits, from three
// exact-enough operations that stay inside the FPU.
inline long double Nearest40(long double a)
{
    constexpr long double Splitter = 0x1p24L + 1; // 2^(64 - 40) + 1
    const long double t = a * Splitter;
    return t - (t - a);
}

} // namespace detail

inline long double Real48::Rounded(long double v)
{
    const long double a = std::fabs(v);
    if (!(a < detail::TooLarge))
        ThrowOverflow(); // too large, an infinity or a NaN
    if (a < detail::Smallest)
        return 0.0L;
    // The split rounds to nearest but may break a tie either way; a tie
    // broken towards zero is moved one unit away. nearest + 2 lo is exact,
    // and has 40 bits only when lo was half a unit. Both ways are worked out
    // and one picked without a branch, since ties come and go at random.
    const long double nearest = detail::Nearest40(a);
    const long double lo = a - nearest;
    const long double up = nearest + 2 * lo;
    const bool tieTowardsZero = (lo > 0) & (detail::Nearest40(up) == up);
    const long double hi = tieTowardsZero ? up : nearest;
    if (!(hi < detail::TooLarge))
        ThrowOverflow();
    return v < 0 ? -hi : hi; // zero and NaN have left already
}

inline long double Real48::Value() const
{
    const std::uint64_t raw = Raw();
    const unsigned exponent = raw & 0xFF;
    if (exponent == 0)
        return 0.0L;
    const auto magnitude =
        static_cast<std::int64_t>(((raw >> 8) & detail::FractionMask) | (std::uint64_t{1} << detail::FractionBits));
    // The 40-bit significand times an exact power of two; the sign goes on
    // the integer, where it costs no branch.
    const std::int64_t significand = (raw >> 47) != 0 ? -magnitude : magnitude;
    return static_cast<long double>(significand) * detail::PowersOfTwo[exponent];
}

inline std::int32_t Round(long double v)
{
    if (!(v >= -2147483648.5L && v < 2147483647.5L))
        ThrowInvalidOp();
    // The FPU's own rounding: nearest, ties to even (the game never changes it).
    return static_cast<std::int32_t>(std::llrint(v));
}

} // namespace brellwin::inline x87
