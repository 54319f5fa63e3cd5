// exact.h: exact extended values for the tests, with the same bits whichever arithmetic the game is built on.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "real48.h"

namespace brellwin::testing {

// A value's bits for a message: "3fff:8000000000000000" is 1.
inline std::string ShowBits(ExtendedBits b)
{
    constexpr char Digits[] = "0123456789abcdef";
    std::string s;
    const unsigned signExponent = (b.Negative ? 0x8000u : 0u) | b.Exponent;
    for (int i = 3; i >= 0; --i)
        s += Digits[(signExponent >> (4 * i)) & 0xF];
    s += ':';
    for (int i = 15; i >= 0; --i)
        s += Digits[(b.Significand >> (4 * i)) & 0xF];
    return s;
}

inline std::string Show(Extended v)
{
    return ShowBits(BitsOf(v));
}

namespace detail {

constexpr std::uint64_t PowerOfTen(int k)
{
    std::uint64_t p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

} // namespace detail

// A decimal literal as the nearest extended value, as a long double literal
// is: 100.25_x, 0.3_x, 3e9_x. Up to 19 significant digits; a value of n
// digits and k decimals is n / 10^k, one correctly rounded division, and
// exact for every value the extended format holds.
template <char... Chars>
consteval Extended operator""_x()
{
    constexpr char text[] = {Chars..., '\0'};
    std::uint64_t digits = 0;
    int decimals = 0;
    int exponent = 0;
    bool point = false;
    int i = 0;
    for (; text[i] != '\0' && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        if (digits > (~std::uint64_t{0} - 9) / 10)
            throw "too many digits for an exact literal";
        digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (point)
            ++decimals;
    }
    if (text[i] != '\0') {
        bool negative = false;
        if (text[++i] == '-' || text[i] == '+')
            negative = text[i++] == '-';
        for (; text[i] != '\0'; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    const int scale = exponent - decimals;
    if (scale > 19 || scale < -19)
        throw "a literal's power of ten must stay within 64 bits";
    if (scale >= 0) {
        if (digits > ~std::uint64_t{0} / detail::PowerOfTen(scale))
            throw "too large for an exact literal";
        return Extended(digits * detail::PowerOfTen(scale));
    }
    return Extended(digits) / Extended(detail::PowerOfTen(-scale));
}

// 2^e, for e from -16445 to 16383.
inline Extended Pow2(int e)
{
    if (e < -16382) // a denormal
        return FromBits({false, 0, std::uint64_t{1} << (e + 16445)});
    return FromBits({false, static_cast<std::uint16_t>(e + 16383), std::uint64_t{1} << 63});
}

inline Extended Infinity()
{
    return FromBits({false, 0x7FFF, std::uint64_t{1} << 63});
}
inline Extended QuietNaN()
{
    return FromBits({false, 0x7FFF, std::uint64_t{3} << 62});
}
inline Extended LargestFinite()
{
    return FromBits({false, 0x7FFE, ~std::uint64_t{0}});
}
inline Extended LeastDenormal()
{
    return FromBits({false, 0, 1});
}

// The next extended value towards zero from a positive normal v.
inline Extended NextDown(Extended v)
{
    ExtendedBits b = BitsOf(v);
    if (b.Significand == std::uint64_t{1} << 63) {
        --b.Exponent;
        b.Significand = ~std::uint64_t{0};
    } else {
        --b.Significand;
    }
    return FromBits(b);
}

} // namespace brellwin::testing

namespace brellwin {

// How gtest shows an integer extended value.
inline void PrintTo(const SoftExtended& v, std::ostream* os)
{
    *os << testing::ShowBits(BitsOf(v));
}

} // namespace brellwin
