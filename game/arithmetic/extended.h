// extended.h: Extended, the one type the game computes in, and the few operations it needs beyond + - * /.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "soft_extended.h"

// The x87's own 80-bit long double where the machine has one, the same
// format computed with integers everywhere else; both give the same bits.
// BRELLWIN_PORTABLE_ARITHMETIC=1 asks for the integer one on x86 too.
#if defined(BRELLWIN_PORTABLE_ARITHMETIC) && BRELLWIN_PORTABLE_ARITHMETIC
#define BRELLWIN_X87 0
#elif (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define BRELLWIN_X87 1
#else
#define BRELLWIN_X87 0
#endif

// Everything that computes lives in a namespace named after its arithmetic,
// so that both builds of the game can sit in one program side by side.
#if BRELLWIN_X87
#define BRELLWIN_ARITHMETIC x87
#else
#define BRELLWIN_ARITHMETIC portable
#endif

namespace brellwin {

// An extended value's bits, whichever type holds it.
struct ExtendedBits {
    bool Negative = false;
    std::uint16_t Exponent = 0; // biased by 16383
    std::uint64_t Significand = 0;
    friend constexpr bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

constexpr ExtendedBits BitsOf(SoftExtended v)
{
    return {v.Negative(), v.Exponent(), v.Significand()};
}

#if defined(__x86_64__) || defined(__i386__)
// The x87 format in memory: 64-bit significand, then sign and exponent.
inline ExtendedBits BitsOf(long double v)
{
    static_assert(LDBL_MANT_DIG == 64);
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &v, 8);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    return {(signExponent & 0x8000) != 0, static_cast<std::uint16_t>(signExponent & 0x7FFF), significand};
}

inline long double LongDoubleOf(ExtendedBits b)
{
    long double v = 0;
    const auto signExponent = static_cast<std::uint16_t>((b.Negative ? 0x8000 : 0) | b.Exponent);
    std::memcpy(&v, &b.Significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signExponent, 2);
    return v;
}
#endif

} // namespace brellwin

namespace brellwin::inline BRELLWIN_ARITHMETIC {

#if BRELLWIN_X87
using Extended = long double;

inline long double Abs(long double v)
{
    return std::fabs(v);
}
// The extended value nearest to one tenth.
inline constexpr long double Tenth = 0.1L;
// A 64-bit draw u as u x 2^-64, exact.
inline long double FromDraw(std::uint64_t u)
{
    return static_cast<long double>(u) * 0x1p-64L;
}
inline long double FromBits(ExtendedBits b)
{
    return LongDoubleOf(b);
}

// One divisor for many quotients: x / Divisor(d) is x / d to the bit. The
// FPU divides as fast either way.
class Divisor {
public:
    explicit Divisor(long double d) : d_(d) {}
    friend long double operator/(long double x, const Divisor& d) { return x / d.d_; }

private:
    long double d_;
};
#else
using Extended = SoftExtended;

inline constexpr SoftExtended Tenth = SoftExtended(1) / SoftExtended(10);
constexpr SoftExtended FromDraw(std::uint64_t u)
{
    return SoftExtended::FromInteger(false, u, 64);
}
constexpr SoftExtended FromBits(ExtendedBits b)
{
    return SoftExtended::FromParts(b.Negative, b.Exponent, b.Significand);
}

// One divisor for many quotients: x / Divisor(d) is x / d to the bit, the
// long division done once for d's reciprocal and each quotient by products.
class Divisor {
public:
    explicit constexpr Divisor(SoftExtended d) : d_(d), reciprocal_(d.IsNormal() ? wide::Reciprocal(d.Significand()) : 0) {}
    [[gnu::always_inline]] friend constexpr SoftExtended operator/(SoftExtended x, const Divisor& d)
    {
        return SoftExtended::DivideBy(x, d.d_, d.reciprocal_);
    }

private:
    SoftExtended d_;
    std::uint64_t reciprocal_; // 0 for a divisor that is not a normal number
};
#endif

} // namespace brellwin::inline BRELLWIN_ARITHMETIC
