// real48.h: the 6-byte real that every real-valued item of game state is kept in.
#pragma once

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace brellwin {

// All arithmetic is done in the x87 80-bit extended format; a value becomes
// a Real48 only when it is stored.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");
static_assert(LDBL_MAX_EXP == 16384, "long double must be the 80-bit extended format");
using Extended = long double;

[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowInvalidOp();

// Byte 0: exponent biased by 129 (0 means zero). Bytes 1..5: 39-bit fraction,
// least significant byte first, leading 1 implied. Top bit of byte 5: sign.
class Real48 {
public:
    constexpr Real48() = default;

    // The one conversion of a result into a stored real, giving the exact
    // value it will hold: below 2^-128 it is zero; otherwise 39 fraction bits
    // are kept and the first dropped bit rounds away from zero. Throws
    // EOverflow past exponent 255 and for infinities and NaNs.
    static Extended Rounded(Extended v);

    // A stored real holding Rounded(v).
    static Real48 Store(Extended v) { return FromRounded(Rounded(v)); }
    // Stores v here and gives the value now held, for the next step to use.
    Extended Assign(Extended v)
    {
        const Extended r = Rounded(v);
        *this = FromRounded(r);
        return r;
    }

    static Real48 FromBytes(const std::array<std::uint8_t, 6>& bytes)
    {
        Real48 r;
        r.bytes_ = bytes;
        return r;
    }

    // |v| and -v, exact: only the sign changes, and zero stays all zero bytes.
    Real48 Abs() const
    {
        Real48 r = *this;
        r.bytes_[5] &= 0x7F;
        return r;
    }
    Real48 Negated() const
    {
        Real48 r = *this;
        if (r.bytes_[0] != 0)
            r.bytes_[5] ^= 0x80;
        return r;
    }

    // Exact.
    Extended Value() const;
    operator Extended() const { return Value(); }

    const std::array<std::uint8_t, 6>& Bytes() const { return bytes_; }
    friend bool operator==(const Real48&, const Real48&) = default;

private:
    // r must already hold at most 40 significant bits in the stored range.
    static Real48 FromRounded(Extended r);

    std::array<std::uint8_t, 6> bytes_{};
};
static_assert(sizeof(Real48) == 6);

// Round to the nearest integer, ties to even, as a 32-bit integer. Throws
// EInvalidOp when the result does not fit, or v is a NaN.
inline std::int32_t Round(Extended v)
{
    if (!(v >= -2147483648.5L && v < 2147483647.5L))
        ThrowInvalidOp();
    // The FPU's own rounding: nearest, ties to even (the game never changes it).
    return static_cast<std::int32_t>(std::llrint(v));
}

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

// ---- inline conversions, kept here because every step of the game uses them

namespace detail {

inline constexpr int RealBias = 129;
inline constexpr int FractionBits = 39;
inline constexpr Extended Smallest = 0x1p-128L; // the least stored magnitude
inline constexpr Extended TooLarge = 0x1p127L;  // the first magnitude past exponent 255

// PowersOfTwo[e] = 2^(e - 129 - 39): the weight of a stored significand's last bit.
inline constexpr std::array<Extended, 256> PowersOfTwo = [] {
    std::array<Extended, 256> table{};
    Extended p = 1.0L;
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
inline Extended Nearest40(Extended a)
{
    constexpr Extended Splitter = 0x1p24L + 1; // 2^(64 - 40) + 1
    const Extended t = a * Splitter;
    return t - (t - a);
}

} // namespace detail

inline Extended Real48::Rounded(Extended v)
{
    const Extended a = std::fabs(v);
    if (!(a < detail::TooLarge))
        ThrowOverflow(); // too large, an infinity or a NaN
    if (a < detail::Smallest)
        return 0.0L;
    // The split rounds to nearest but may break a tie either way; a tie
    // broken towards zero is moved one unit away. nearest + 2 lo is exact,
    // and has 40 bits only when lo was half a unit. Both ways are worked out
    // and one picked without a branch, since ties come and go at random.
    const Extended nearest = detail::Nearest40(a);
    const Extended lo = a - nearest;
    const Extended up = nearest + 2 * lo;
    const bool tieTowardsZero = (lo > 0) & (detail::Nearest40(up) == up);
    const Extended hi = tieTowardsZero ? up : nearest;
    if (!(hi < detail::TooLarge))
        ThrowOverflow();
    return v < 0 ? -hi : hi; // zero and NaN have left already
}

inline Real48 Real48::FromRounded(Extended r)
{
    if (r == 0.0L)
        return Real48();
    // The extended format in memory: 64-bit significand with its integer
    // bit, then sign and exponent biased by 16383.
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &r, 8);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&r) + 8, 2);
    const std::uint64_t exponent = static_cast<std::uint64_t>((signExponent & 0x7FFF) - 16383 + detail::RealBias);
    const std::uint64_t fraction = (significand >> (63 - detail::FractionBits)) &
                                   ((std::uint64_t{1} << detail::FractionBits) - 1);
    const std::uint64_t raw = exponent | (fraction << 8) | (static_cast<std::uint64_t>(signExponent >> 15) << 47);
    const auto low = static_cast<std::uint32_t>(raw);
    const auto high = static_cast<std::uint16_t>(raw >> 32);
    Real48 out;
    std::memcpy(out.bytes_.data(), &low, 4);
    std::memcpy(out.bytes_.data() + 4, &high, 2);
    return out;
}

inline Extended Real48::Value() const
{
    // Read as the two pieces FromRounded writes, so the loads are fed by its
    // stores; then the 40-bit significand times an exact power of two.
    std::uint32_t low = 0;
    std::uint16_t high = 0;
    std::memcpy(&low, bytes_.data(), 4);
    std::memcpy(&high, bytes_.data() + 4, 2);
    const unsigned exponent = low & 0xFF;
    if (exponent == 0)
        return 0.0L;
    const std::uint64_t raw = low | (std::uint64_t{high} << 32);
    const auto magnitude = static_cast<std::int64_t>(((raw >> 8) & ((std::uint64_t{1} << detail::FractionBits) - 1)) |
                                                     (std::uint64_t{1} << detail::FractionBits));
    // The sign goes on the integer, where it costs no branch.
    const std::int64_t significand = (high >> 15) ? -magnitude : magnitude;
    return static_cast<Extended>(significand) * detail::PowersOfTwo[exponent];
}

} // namespace brellwin
