// real48_portable.h: the 6-byte real's conversions done on the bits of the integer extended type.
#pragma once

#include "real48.h"

namespace brellwin::inline portable {

inline SoftExtended Real48::Rounded(SoftExtended v)
{
    if (v.Exponent() == SoftExtended::MaxExponent)
        ThrowOverflow(); // an infinity or a NaN
    // Exponents as a stored real counts them: 1..255 are kept, less is zero.
    const int exponent = v.Exponent() - SoftExtended::Bias + detail::RealBias;
    if (exponent < 1 || v.Significand() == 0)
        return SoftExtended();
    // The first dropped bit adds one unit to the last kept one.
    constexpr std::uint64_t Half = std::uint64_t{1} << (detail::DroppedBits - 1);
    constexpr std::uint64_t Kept = ~((std::uint64_t{1} << detail::DroppedBits) - 1);
    std::uint64_t significand = v.Significand() + Half;
    int carry = 0;
    if (significand < Half) { // the fraction overflowed into the next power of two
        significand = SoftExtended::IntegerBit;
        carry = 1;
    }
    if (exponent + carry > 255)
        ThrowOverflow();
    return SoftExtended::FromParts(v.Negative(), static_cast<std::uint16_t>(v.Exponent() + carry), significand & Kept);
}

inline SoftExtended Real48::Value() const
{
    const std::uint64_t raw = Raw();
    const unsigned exponent = raw & 0xFF;
    if (exponent == 0)
        return SoftExtended();
    const std::uint64_t fraction = (raw >> 8) & detail::FractionMask;
    return SoftExtended::FromParts((raw >> 47) != 0, static_cast<std::uint16_t>(exponent - detail::RealBias + SoftExtended::Bias),
                                   SoftExtended::IntegerBit | (fraction << detail::DroppedBits));
}

inline std::int32_t Round(SoftExtended v)
{
    if (v.Exponent() == SoftExtended::MaxExponent)
        ThrowInvalidOp();                                   // an infinity or a NaN
    const int exponent = v.Exponent() - SoftExtended::Bias; // v = significand x 2^(exponent - 63)
    if (exponent < -1)
        return 0; // below one half
    if (exponent > 31)
        ThrowInvalidOp();
    // The integer part and the fraction, the fraction's first bit on top.
    const int shift = 63 - exponent;
    const std::uint64_t significand = v.Significand();
    std::uint64_t whole = shift >= 64 ? 0 : significand >> shift;
    const std::uint64_t fraction = shift >= 64 ? significand : significand << (64 - shift);
    constexpr std::uint64_t Half = std::uint64_t{1} << 63;
    // To nearest, ties to even, without a branch.
    whole += static_cast<std::uint64_t>(fraction > Half) | (static_cast<std::uint64_t>(fraction == Half) & whole);
    if (v.Negative() ? whole > 0x80000000u : whole > 0x7FFFFFFFu)
        ThrowInvalidOp();
    return v.Negative() ? static_cast<std::int32_t>(0 - static_cast<std::uint32_t>(whole)) : static_cast<std::int32_t>(whole);
}

} // namespace brellwin::inline portable
