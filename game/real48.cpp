// real48.cpp: conversions between the extended format and the 6-byte real.
#include "real48.h"

#include <cmath>
#include <cstring>

#include "errors.h"

namespace brellwin {
namespace {

// The x87 extended format in memory: 64-bit significand with an explicit
// integer bit, then sign and 15-bit exponent biased by 16383.
struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t signExponent;
};
static_assert(sizeof(Extended) >= 10);

ExtendedBits BitsOf(Extended v)
{
    ExtendedBits b{};
    std::memcpy(&b.significand, &v, 8);
    std::memcpy(&b.signExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    return b;
}

constexpr int ExtendedBias = 16383;
constexpr int RealBias = 129;
constexpr int FractionBits = 39;
constexpr int DroppedBits = 64 - 1 - FractionBits; // below the kept fraction

} // namespace

Real48 Real48::Store(Extended v)
{
    const ExtendedBits b = BitsOf(v);
    const int biased = b.signExponent & 0x7FFF;
    const bool negative = (b.signExponent & 0x8000) != 0;
    if (biased == 0x7FFF)
        throw EOverflow(); // infinity or NaN
    // Zero, denormals and unnormals have no integer bit; all are far below 2^-128.
    if (biased == 0 || (b.significand >> 63) == 0)
        return Real48();
    int exponent = biased - ExtendedBias + RealBias;
    if (exponent <= 0)
        return Real48(); // below 2^-128
    // 40 bits: the integer bit and the 39 kept fraction bits.
    std::uint64_t kept = b.significand >> DroppedBits;
    if ((b.significand >> (DroppedBits - 1)) & 1) {
        ++kept;
        if (kept >> (FractionBits + 1)) {
            kept >>= 1;
            ++exponent;
        }
    }
    if (exponent > 255)
        throw EOverflow();
    const std::uint64_t fraction = kept & ((std::uint64_t{1} << FractionBits) - 1);
    std::array<std::uint8_t, 6> out{};
    out[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 0; i < 5; ++i)
        out[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>(fraction >> (8 * i));
    if (negative)
        out[5] |= 0x80;
    return Real48(out);
}

Extended Real48::Value() const
{
    if (bytes_[0] == 0)
        return 0.0L;
    std::uint64_t fraction = 0;
    for (int i = 4; i >= 0; --i)
        fraction = (fraction << 8) | bytes_[static_cast<std::size_t>(1 + i)];
    fraction &= (std::uint64_t{1} << FractionBits) - 1;
    const std::uint64_t significand = (std::uint64_t{1} << 63) | (fraction << DroppedBits);
    const int biased = bytes_[0] - RealBias + ExtendedBias;
    const std::uint16_t signExponent =
        static_cast<std::uint16_t>(biased | ((bytes_[5] & 0x80) ? 0x8000 : 0));
    Extended v = 0.0L;
    std::memcpy(&v, &significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signExponent, 2);
    return v;
}

std::int32_t Round(Extended v)
{
    // The FPU's own rounding: nearest, ties to even (the game never changes it).
    const Extended r = std::rint(v);
    if (!(r >= -2147483648.0L && r <= 2147483647.0L))
        throw EInvalidOp(); // out of range, or NaN
    return static_cast<std::int32_t>(r);
}

} // namespace brellwin
