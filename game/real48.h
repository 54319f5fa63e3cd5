// real48.h: the 6-byte real that every real-valued item of game state is kept in.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>

namespace brellwin {

// All arithmetic is done in the x87 80-bit extended format; a value becomes
// a Real48 only when it is stored.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");
using Extended = long double;

// Byte 0: exponent biased by 129 (0 means zero). Bytes 1..5: 39-bit fraction,
// least significant byte first, leading 1 implied. Top bit of byte 5: sign.
class Real48 {
public:
    constexpr Real48() = default;

    // The one conversion into a stored real: below 2^-128 gives zero, 39
    // fraction bits are kept and the first dropped bit rounds away from
    // zero. Throws EOverflow above exponent 255 and for infinities and NaNs.
    static Real48 Store(Extended v);
    static Real48 FromBytes(const std::array<std::uint8_t, 6>& bytes) { return Real48(bytes); }

    // Exact.
    Extended Value() const;
    operator Extended() const { return Value(); }

    const std::array<std::uint8_t, 6>& Bytes() const { return bytes_; }
    friend bool operator==(const Real48&, const Real48&) = default;

private:
    explicit Real48(const std::array<std::uint8_t, 6>& b) : bytes_(b) {}
    std::array<std::uint8_t, 6> bytes_{};
};

// Round to the nearest integer, ties to even, as a 32-bit integer. Throws
// EInvalidOp when the result does not fit, or v is a NaN.
std::int32_t Round(Extended v);

// A 16-bit item receiving a 32-bit integer keeps its low 16 bits.
constexpr std::int16_t Low16(std::int32_t v)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v)));
}

// 16-bit integer arithmetic with wrap-around.
constexpr std::int16_t Add16(std::int16_t a, std::int32_t b)
{
    return Low16(static_cast<std::int32_t>(a) + b);
}

} // namespace brellwin
