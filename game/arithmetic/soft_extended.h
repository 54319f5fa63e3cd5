// soft_extended.h: the 80-bit extended format computed with integers, giving the x87's results on any machine.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <utility>

#include "wide.h"

namespace brellwin {

// A value of the extended format: sign, 15-bit biased exponent and a 64-bit
// significand whose top bit is the integer bit, as the x87 keeps it. Each
// operation is done exactly on integers and rounded once to 64 bits, to
// nearest with ties to even, which is what the x87 does at its default
// precision. Infinities, NaNs and denormals follow the x87 with every
// exception masked. No floating-point type is used anywhere.
class SoftExtended {
public:
    static constexpr std::uint16_t Bias = 16383;
    static constexpr std::uint16_t MaxExponent = 0x7FFF; // infinities and NaNs
    static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

    constexpr SoftExtended() = default; // +0

    // Exact, from any integer the game uses.
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr SoftExtended(
        T v) // NOLINT(google-explicit-constructor): an integer converts as in long double
    {
        const bool negative = v < 0;
        std::uint64_t magnitude = static_cast<std::uint64_t>(v);
        if (negative)
            magnitude = 0 - magnitude;
        *this = FromInteger(negative, magnitude, 0);
    }

    // The bits as they are: sign, biased exponent, significand.
    static constexpr SoftExtended FromParts(bool negative, std::uint16_t exponent, std::uint64_t significand)
    {
        SoftExtended r;
        r.significand_ = significand;
        r.signExponent_ = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent & MaxExponent));
        return r;
    }
    // magnitude x 2^-scale, exact.
    static constexpr SoftExtended FromInteger(bool negative, std::uint64_t magnitude, int scale)
    {
        if (magnitude == 0)
            return FromParts(negative, 0, 0);
        const int lead = std::countl_zero(magnitude);
        return FromParts(negative, static_cast<std::uint16_t>(Bias + 63 - lead - scale), magnitude << lead);
    }

    constexpr bool Negative() const { return (signExponent_ & 0x8000) != 0; }
    constexpr std::uint16_t Exponent() const { return static_cast<std::uint16_t>(signExponent_ & MaxExponent); }
    constexpr std::uint64_t Significand() const { return significand_; }

    constexpr bool IsNaN() const { return Exponent() == MaxExponent && (significand_ << 1) != 0; }
    // Neither zero, a denormal, an infinity nor a NaN.
    constexpr bool IsNormal() const { return static_cast<unsigned>(Exponent() - 1) < MaxExponent - 1; }
    constexpr bool IsZero() const { return Exponent() == 0 && significand_ == 0; }

    friend constexpr SoftExtended operator-(SoftExtended a)
    {
        a.signExponent_ ^= 0x8000;
        return a;
    }

    // Inline wherever they are used, so that operands and results stay in
    // registers: where a value of two words is passed and returned through
    // memory (wasm32 and 32-bit machines), a call costs as much as the sum.
    [[gnu::always_inline]] friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b)
    {
        return Add(a, b, b.Negative());
    }
    [[gnu::always_inline]] friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b)
    {
        return Add(a, b, !b.Negative());
    }
    [[gnu::always_inline]] friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) { return Multiply(a, b); }
    [[gnu::always_inline]] friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) { return DivideBy(a, b, 0); }

    // Ordered as numbers: +0 equals -0, and a NaN is unordered with everything.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == std::partial_ordering::equivalent; }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b)
    {
        if (a.IsNaN() || b.IsNaN())
            return std::partial_ordering::unordered;
        if (a.IsZero() && b.IsZero())
            return std::partial_ordering::equivalent;
        const std::partial_ordering magnitude = a.MagnitudeOrder(b);
        if (a.Negative() != b.Negative())
            return a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
        return a.Negative() ? 0 <=> magnitude : magnitude;
    }

private:
    // A value passed to or returned from a rare path, which stays out of
    // line, as a new value. As it stands, an operand would be kept in memory
    // for the call on every way through, and a result would be built in the
    // caller's own, which every common result then meets in memory.
    static constexpr SoftExtended Copied(SoftExtended v)
    {
        SoftExtended r;
        r.significand_ = v.significand_;
        r.signExponent_ = v.signExponent_;
        return r;
    }

    // The x87's answer to an invalid operation: the negative quiet NaN it calls indefinite.
    static constexpr SoftExtended Indefinite() { return FromParts(true, MaxExponent, 0xC000000000000000u); }
    static constexpr SoftExtended Infinity(bool negative) { return FromParts(negative, MaxExponent, IntegerBit); }

    // A NaN operand comes back quiet; of two, the one with the larger significand.
    static constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b)
    {
        constexpr std::uint64_t Quiet = std::uint64_t{1} << 62;
        if (a.IsNaN() && b.IsNaN()) {
            const bool aQuiet = (a.significand_ & Quiet) != 0;
            const bool bQuiet = (b.significand_ & Quiet) != 0;
            // A quiet one before a signalling one, else the larger
            // significand, else the positive one.
            const bool pickA = aQuiet != bQuiet                   ? aQuiet
                               : a.significand_ != b.significand_ ? a.significand_ > b.significand_
                                                                  : !a.Negative();
            const SoftExtended& pick = pickA ? a : b;
            return FromParts(pick.Negative(), MaxExponent, pick.significand_ | Quiet);
        }
        const SoftExtended& nan = a.IsNaN() ? a : b;
        return FromParts(nan.Negative(), MaxExponent, nan.significand_ | Quiet);
    }

    constexpr std::partial_ordering MagnitudeOrder(SoftExtended o) const
    {
        if (Exponent() != o.Exponent())
            return Exponent() <=> o.Exponent();
        return significand_ <=> o.significand_;
    }

    // A finite, nonzero operand with its significand shifted up to the
    // integer bit; a denormal's exponent then drops below 1.
    struct Unpacked {
        std::int32_t Exponent;
        std::uint64_t Significand;
    };
    constexpr Unpacked Normalised() const
    {
        const std::int32_t e = Exponent() == 0 ? 1 : Exponent();
        const int lead = std::countl_zero(significand_);
        return Unpacked{e - lead, significand_ << lead};
    }

    // 1 when hi, with the dropped bits lo below it, rounds up: to nearest,
    // ties to even. Without a branch: the dropped bits are as good as random.
    static constexpr std::uint64_t RoundingUp(std::uint64_t hi, std::uint64_t lo)
    {
        return (lo >> 63) & (static_cast<std::uint64_t>((lo << 1) != 0) | (hi & 1));
    }

    // (hi:lo) with its top bit set, times 2^(exponent - Bias - 127), rounded
    // to 64 bits: to nearest, ties to even; past the largest finite value an
    // infinity; below the least normal one a denormal, rounded where it ends.
    [[gnu::always_inline]] static constexpr SoftExtended RoundToExtended(bool negative, std::int32_t exponent, std::uint64_t hi,
                                                                         std::uint64_t lo)
    {
        if (exponent < 1) [[unlikely]]
            return Copied(RoundToDenormal(negative, exponent, hi, lo));
        hi += RoundingUp(hi, lo);
        if (hi == 0) [[unlikely]] { // all ones rounded up: the next power of two
            hi = IntegerBit;
            ++exponent;
        }
        if (exponent >= MaxExponent) [[unlikely]]
            return Infinity(negative);
        SoftExtended r;
        r.significand_ = hi;
        r.signExponent_ = static_cast<std::uint16_t>((static_cast<unsigned>(negative) << 15) | static_cast<unsigned>(exponent));
        return r;
    }

    static constexpr SoftExtended RoundToDenormal(bool negative, std::int32_t exponent, std::uint64_t hi, std::uint64_t lo)
    {
        const wide::U128 s = ShiftRightSticky(hi, lo, 1 - exponent);
        hi = s.Hi + RoundingUp(s.Hi, s.Lo);
        // Rounding up may reach the least normal value, exponent 1.
        return FromParts(negative, (hi & IntegerBit) != 0 ? 1 : 0, hi);
    }

    // (hi:lo) >> shift; any bit shifted out sets the lowest bit.
    static constexpr wide::U128 ShiftRightSticky(std::uint64_t hi, std::uint64_t lo, std::int32_t shift)
    {
        if (shift == 0)
            return {hi, lo};
        if (shift >= 128)
            return {0, (hi | lo) != 0 ? 1u : 0u};
        if (shift >= 64) {
            const std::uint64_t lost = lo | (shift == 64 ? 0 : hi << (128 - shift));
            return {0, (shift == 64 ? hi : hi >> (shift - 64)) | (lost != 0 ? 1 : 0)};
        }
        const std::uint64_t lost = lo << (64 - shift);
        return {hi >> shift, (lo >> shift) | (hi << (64 - shift)) | (lost != 0 ? 1 : 0)};
    }

    static constexpr SoftExtended AddAny(SoftExtended a, SoftExtended b, bool bNegative)
    {
        if (a.Exponent() == MaxExponent || b.Exponent() == MaxExponent) {
            if (a.IsNaN() || b.IsNaN())
                return PropagateNaN(a, b);
            if (a.Exponent() == MaxExponent && b.Exponent() == MaxExponent)
                return a.Negative() == bNegative ? a : Indefinite();
            return a.Exponent() == MaxExponent ? a : Infinity(bNegative);
        }
        const bool aNegative = a.Negative();
        if (b.IsZero())
            return a.IsZero() ? FromParts(aNegative && bNegative, 0, 0) : a;
        if (a.IsZero())
            return FromParts(bNegative, b.Exponent(), b.significand_);

        // The larger magnitude first; its sign is the result's.
        bool negative = aNegative;
        if (a.MagnitudeOrder(b) == std::partial_ordering::less) {
            std::swap(a, b);
            negative = bNegative;
        }
        const bool subtract = aNegative != bNegative;
        const Unpacked x = a.Normalised();
        const Unpacked y = b.Normalised();
        return SumOfAligned(negative, subtract, x.Exponent, x.Significand,
                            ShiftRightSticky(y.Significand, 0, x.Exponent - y.Exponent));
    }

    // x 2^64 plus or minus y, x with its top bit set and y no larger, lined
    // up with x's last bit at bit 64 and a sticky bit for what lies below, rounded.
    [[gnu::always_inline]] static constexpr SoftExtended SumOfAligned(bool negative, bool subtract, std::int32_t exponent,
                                                                      std::uint64_t x, wide::U128 y)
    {
        std::uint64_t hi = y.Hi;
        std::uint64_t lo = y.Lo;
        if (!subtract) {
            const std::uint64_t sum = x + hi;
            if (sum < x) { // a carry out of the top: one more bit
                lo = (lo >> 1) | (lo & 1) | (sum << 63);
                hi = (sum >> 1) | IntegerBit;
                ++exponent;
            } else {
                hi = sum;
            }
        } else {
            const std::uint64_t borrow = lo != 0 ? 1 : 0;
            lo = 0 - lo;
            hi = x - hi - borrow;
            if ((hi & IntegerBit) == 0) {
                if (hi == 0 && lo == 0)
                    return SoftExtended(); // exact cancellation gives +0
                // More than one bit cancels only when nothing was shifted out.
                const int lead = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
                if (lead >= 64) {
                    hi = lo << (lead - 64);
                    lo = 0;
                } else {
                    hi = (hi << lead) | (lo >> (64 - lead));
                    lo <<= lead;
                }
                exponent -= lead;
            }
        }
        return RoundToExtended(negative, exponent, hi, lo);
    }

    static constexpr SoftExtended MultiplyAny(SoftExtended a, SoftExtended b)
    {
        const bool negative = a.Negative() != b.Negative();
        if (a.IsNaN() || b.IsNaN())
            return PropagateNaN(a, b);
        if (a.Exponent() == MaxExponent || b.Exponent() == MaxExponent)
            return a.IsZero() || b.IsZero() ? Indefinite() : Infinity(negative);
        if (a.IsZero() || b.IsZero())
            return FromParts(negative, 0, 0);
        const Unpacked x = a.Normalised();
        const Unpacked y = b.Normalised();
        return Product(negative, x.Exponent, x.Significand, y.Exponent, y.Significand);
    }

    // x y of two significands with their top bits set, rounded.
    [[gnu::always_inline]] static constexpr SoftExtended Product(bool negative, std::int32_t ex, std::uint64_t x, std::int32_t ey,
                                                                 std::uint64_t y)
    {
        const wide::U128 p = wide::Mul(x, y);
        // The product has 127 or 128 bits: shift the shorter one up, without a branch.
        const std::uint64_t shift = 1 - (p.Hi >> 63);
        const std::uint64_t hi = (p.Hi << shift) | ((p.Lo >> 63) & shift);
        const std::uint64_t lo = p.Lo << shift;
        return RoundToExtended(negative, ex + ey - Bias + 1 - static_cast<std::int32_t>(shift), hi, lo);
    }

    static constexpr SoftExtended DivideAny(SoftExtended a, SoftExtended b)
    {
        const bool negative = a.Negative() != b.Negative();
        if (a.IsNaN() || b.IsNaN())
            return PropagateNaN(a, b);
        if (a.Exponent() == MaxExponent)
            return b.Exponent() == MaxExponent ? Indefinite() : Infinity(negative);
        if (b.Exponent() == MaxExponent)
            return FromParts(negative, 0, 0);
        if (b.IsZero())
            return a.IsZero() ? Indefinite() : Infinity(negative);
        if (a.IsZero())
            return FromParts(negative, 0, 0);
        const Unpacked x = a.Normalised();
        const Unpacked y = b.Normalised();
        return Quotient(negative, x.Exponent, x.Significand, y.Exponent, y.Significand);
    }

    // ---- the same for two normal operands, which is nearly every operation the game does

    static constexpr bool BothNormal(SoftExtended a, SoftExtended b) { return a.IsNormal() && b.IsNormal(); }

    [[gnu::always_inline]] static constexpr SoftExtended Add(SoftExtended a, SoftExtended b, bool bNegative)
    {
        if (!BothNormal(a, b)) [[unlikely]]
            return Copied(AddAny(Copied(a), Copied(b), bNegative));
        std::int32_t ea = a.Exponent(), eb = b.Exponent();
        std::uint64_t sa = a.significand_, sb = b.significand_;
        bool negative = a.Negative();
        const bool subtract = negative != bNegative;
        if (ea < eb || (ea == eb && sa < sb)) { // the larger magnitude first; its sign is the result's
            std::swap(ea, eb);
            std::swap(sa, sb);
            negative = bNegative;
        }
        const std::int32_t d = ea - eb;
        if (d > 65) // b is less than a quarter of a's last bit: a, either way
            return FromParts(negative, static_cast<std::uint16_t>(ea), sa);
        // b lined up with a: exact up to 64 places, with a sticky bit at 65.
        return SumOfAligned(negative, subtract, ea, sa, ShiftRightSticky(sb, 0, d));
    }

    [[gnu::always_inline]] static constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b)
    {
        if (!BothNormal(a, b)) [[unlikely]]
            return Copied(MultiplyAny(Copied(a), Copied(b)));
        return Product(a.Negative() != b.Negative(), a.Exponent(), a.significand_, b.Exponent(), b.significand_);
    }

    // x / y of two significands with their top bits set; with y's
    // reciprocal, when there is one, the division is done by products.
    [[gnu::always_inline]] static constexpr SoftExtended Quotient(bool negative, std::int32_t ex, std::uint64_t x,
                                                                  std::int32_t ey, std::uint64_t y, std::uint64_t reciprocal = 0)
    {
        // The quotient's 64 bits from one long division; the remainder says
        // whether the rest is below, at or above half of the last bit.
        // x 2^63 / y when x >= y, else x 2^64 / y: 64 quotient bits either way.
        const std::uint64_t atLeast = x >= y ? 1 : 0;
        const std::uint64_t hi = x >> atLeast;
        const std::uint64_t lo = (x << 63) & (0 - atLeast);
        const wide::QuotientRemainder qr = reciprocal != 0 ? wide::DivByReciprocal(hi, lo, y, reciprocal) : wide::Div(hi, lo, y);
        const std::int32_t exponent = ex - ey + Bias - 1 + static_cast<std::int32_t>(atLeast);
        // A quotient of two 64-bit significands never ends exactly half-way
        // (its odd part would need 65 bits), so any remainder is a sticky bit.
        const bool atLeastHalf = qr.Remainder >= y - qr.Remainder; // 2 r >= y
        const std::uint64_t rest =
            (static_cast<std::uint64_t>(atLeastHalf) << 63) | static_cast<std::uint64_t>(qr.Remainder != 0);
        return RoundToExtended(negative, exponent, qr.Quotient, rest);
    }

public:
    // a / b, by the reciprocal of b's significand when one is given (see
    // Divisor), else by a long division: the same bits either way.
    [[gnu::always_inline]] static constexpr SoftExtended DivideBy(SoftExtended a, SoftExtended b, std::uint64_t reciprocal)
    {
        if (!BothNormal(a, b)) [[unlikely]]
            return Copied(DivideAny(Copied(a), Copied(b)));
        return Quotient(a.Negative() != b.Negative(), a.Exponent(), a.significand_, b.Exponent(), b.significand_, reciprocal);
    }

private:
    std::uint64_t significand_ = 0;
    // 16 bits of it are used; the whole word is written, so that a copy,
    // which moves a value as two words, does not read back a half-word
    // just written, which stalls.
    std::uint64_t signExponent_ = 0;
};

// |a|: only the sign changes.
constexpr SoftExtended Abs(SoftExtended a)
{
    return SoftExtended::FromParts(false, a.Exponent(), a.Significand());
}

} // namespace brellwin
