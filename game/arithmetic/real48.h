// real48.h: the 6-byte real that every real-valued item of game state is kept in.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "extended.h"

namespace brellwin::inline BRELLWIN_ARITHMETIC {

[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowInvalidOp();

namespace detail {

inline constexpr int RealBias = 129;
inline constexpr int FractionBits = 39;
inline constexpr std::uint64_t FractionMask = (std::uint64_t{1} << FractionBits) - 1;
// The extended significand keeps 24 bits more than a stored one.
inline constexpr int DroppedBits = 64 - 1 - FractionBits;

} // namespace detail

// Byte 0: exponent biased by 129 (0 means zero). Bytes 1..5: 39-bit fraction,
// least significant byte first, leading 1 implied. Top bit of byte 5: sign.
// The bytes are the same on every machine, whatever its byte order.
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

    static constexpr Real48 FromBytes(const std::array<std::uint8_t, 6>& bytes)
    {
        Real48 r;
        r.bytes_ = bytes;
        return r;
    }

    // |v| and -v, exact: only the sign changes, and zero stays all zero bytes.
    // On the 48 bits as one number, as every other access is (see Raw).
    constexpr Real48 Abs() const { return FromRaw(Raw() & ~SignBit); }
    constexpr Real48 Negated() const
    {
        const std::uint64_t raw = Raw();
        return FromRaw((raw & 0xFF) != 0 ? raw ^ SignBit : raw);
    }

    // Exact.
    Extended Value() const;
    operator Extended() const { return Value(); }

    constexpr const std::array<std::uint8_t, 6>& Bytes() const { return bytes_; }
    friend bool operator==(const Real48&, const Real48&) = default;

private:
    static constexpr std::uint64_t SignBit = std::uint64_t{1} << 47;

    // The 48 bits as one number, byte 0 lowest. On a little-endian machine
    // they are in that order already and move as a word and a half-word (a
    // 6-byte copy of its own goes through the stack with GCC); elsewhere, and
    // at compile time, a byte at a time. Bytes one by one would cost there
    // too: not every compiler joins them up, and a word read of bytes just
    // written one by one waits for all of them.
    static constexpr Real48 FromRaw(std::uint64_t raw)
    {
        Real48 r;
        if constexpr (std::endian::native == std::endian::little) {
            if (!std::is_constant_evaluated()) {
                const auto low = static_cast<std::uint32_t>(raw);
                const auto high = static_cast<std::uint16_t>(raw >> 32);
                std::memcpy(r.bytes_.data(), &low, 4);
                std::memcpy(r.bytes_.data() + 4, &high, 2);
                return r;
            }
        }
        r.bytes_ = {static_cast<std::uint8_t>(raw),       static_cast<std::uint8_t>(raw >> 8),
                    static_cast<std::uint8_t>(raw >> 16), static_cast<std::uint8_t>(raw >> 24),
                    static_cast<std::uint8_t>(raw >> 32), static_cast<std::uint8_t>(raw >> 40)};
        return r;
    }
    constexpr std::uint64_t Raw() const
    {
        if constexpr (std::endian::native == std::endian::little) {
            if (!std::is_constant_evaluated()) {
                std::uint32_t low = 0;
                std::uint16_t high = 0;
                std::memcpy(&low, bytes_.data(), 4);
                std::memcpy(&high, bytes_.data() + 4, 2);
                return low | (std::uint64_t{high} << 32);
            }
        }
        const auto byte = [this](int i, int shift) { return std::uint64_t{bytes_[i]} << shift; };
        return byte(0, 0) | byte(1, 8) | byte(2, 16) | byte(3, 24) | byte(4, 32) | byte(5, 40);
    }
    // From an extended value already rounded: sign, biased exponent, significand.
    static constexpr Real48 FromStoredBits(ExtendedBits b)
    {
        if (b.Significand == 0)
            return Real48();
        const std::uint64_t exponent = static_cast<std::uint64_t>(b.Exponent - 16383 + detail::RealBias);
        const std::uint64_t fraction = (b.Significand >> detail::DroppedBits) & detail::FractionMask;
        return FromRaw(exponent | (fraction << 8) | (b.Negative ? SignBit : 0));
    }
    // r must already hold at most 40 significant bits in the stored range.
    static Real48 FromRounded(Extended r) { return FromStoredBits(BitsOf(r)); }

    std::array<std::uint8_t, 6> bytes_{};
};
static_assert(sizeof(Real48) == 6);

// Round to the nearest integer, ties to even, as a 32-bit integer. Throws
// EInvalidOp when the result does not fit, or v is a NaN.
inline std::int32_t Round(Extended v);

} // namespace brellwin::inline BRELLWIN_ARITHMETIC

// Every step of the game converts, so the conversions are inline.
#if BRELLWIN_X87
#include "real48_x87.h"
#else
#include "real48_portable.h"
#endif
