// operands.cpp: the hard cases, each built on purpose rather than waited for.
#include "operands.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace brellwin::arithcheck {
namespace {

constexpr int Bias = 16383;
constexpr int MaxFinite = 0x7FFE;
constexpr std::uint64_t Top = std::uint64_t{1} << 63;

constexpr Op Arithmetic[] = {Op::Add, Op::Subtract, Op::Multiply, Op::Divide};

// The inverse of an odd y modulo 2^64, by Newton's iteration on the integers.
std::uint64_t InverseModulo64(std::uint64_t y)
{
    std::uint64_t inv = y; // right in the low 3 bits
    for (int i = 0; i < 5; ++i)
        inv *= 2 - y * inv;
    return inv;
}

ExtendedBits WithSign(ExtendedBits v, bool negative)
{
    v.Negative = negative;
    return v;
}

} // namespace

int OperandSource::ExponentNear(int centre, int spread)
{
    const int e = centre + static_cast<int>(Below(static_cast<std::uint64_t>(2 * spread + 1))) - spread;
    return std::clamp(e, 1, MaxFinite);
}

ExtendedBits OperandSource::Normal(int exponent, std::uint64_t significand)
{
    return {Coin(), static_cast<std::uint16_t>(std::clamp(exponent, 1, MaxFinite)), significand | Top};
}

ExtendedBits OperandSource::Normal(int exponent)
{
    return Normal(exponent, Bits());
}

ExtendedBits OperandSource::Any()
{
    switch (Below(64)) {
    case 0:
    case 1: return {Coin(), 0, 0};
    case 2:
    case 3: return {Coin(), 0, Bits() >> (1 + Below(63))}; // a denormal, or now and then zero
    case 4: return {Coin(), 0x7FFF, Top};
    case 5: {
        // A NaN, quiet or signalling, with a payload.
        const std::uint64_t payload = (Bits() >> 2) | 1;
        return {Coin(), 0x7FFF, Top | (Coin() ? std::uint64_t{1} << 62 : 0) | payload};
    }
    default: break;
    }
    switch (Below(4)) {
    case 0: return Normal(static_cast<int>(1 + Below(MaxFinite)));
    case 1: return Normal(Coin() ? ExponentNear(1, 70) : ExponentNear(MaxFinite, 70));
    default: return Normal(ExponentNear(Bias, 70));
    }
}

// A power of two, all ones, or random: the first two sit at a binade's edge.
std::uint64_t OperandSource::EdgySignificand()
{
    switch (Below(4)) {
    case 0: return Top;
    case 1: return ~std::uint64_t{0} - Below(2);
    default: return Bits();
    }
}

// b's bits below a's last one are exactly half of it, or one unit either side.
Operation OperandSource::AddTie()
{
    const ExtendedBits a = Normal(ExponentNear(Bias, 40), EdgySignificand());
    const int d = static_cast<int>(1 + Below(64));
    const std::uint64_t low = d == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << d) - 1;
    std::uint64_t half = std::uint64_t{1} << (d - 1);
    half += Below(3) - 1; // just below, at or just above half
    const std::uint64_t sb = (Bits() & ~low) | (half & low);
    const ExtendedBits b = Normal(a.Exponent - d, sb);
    return {Coin() ? Op::Add : Op::Subtract, a, b};
}

Operation OperandSource::FarApart()
{
    ExtendedBits a = Normal(ExponentNear(Bias, 200), EdgySignificand());
    const int d = Coin() ? static_cast<int>(63 + Below(4)) : static_cast<int>(60 + Below(81));
    ExtendedBits b = Normal(a.Exponent - d, Coin() ? EdgySignificand() : Top | Below(4));
    if (Coin())
        std::swap(a, b);
    return {Coin() ? Op::Add : Op::Subtract, a, b};
}

// Nearly equal magnitudes taken from each other: many leading bits cancel.
Operation OperandSource::Cancellation()
{
    const ExtendedBits a = Normal(ExponentNear(Bias, 100));
    std::uint64_t sb = a.Significand;
    switch (Below(3)) {
    case 0: sb ^= Bits() >> Below(64); break;
    case 1: sb += Below(16) - 8; break;
    default: sb = Bits(); break;
    }
    const int eb = a.Exponent + static_cast<int>(Below(3)) - 1;
    ExtendedBits b = Normal(eb, sb);
    b.Negative = a.Negative;
    return Coin() ? Operation{Op::Subtract, a, b} : Operation{Op::Add, a, WithSign(b, !a.Negative)};
}

// Significands odd x 2^i and odd x 2^(63 - i): the product's bits below the
// 64 kept are exactly half of the last, when it has 128 bits; then one unit off.
Operation OperandSource::ProductTie()
{
    const int i = static_cast<int>(Below(64));
    const int j = 63 - i;
    const auto oddWithTop = [this](int topBit) {
        const std::uint64_t top = std::uint64_t{1} << topBit;
        return top | (Bits() & (top - 1)) | 1;
    };
    std::uint64_t sa = oddWithTop(63 - i) << i;
    const std::uint64_t sb = oddWithTop(63 - j) << j;
    if (const auto nudge = Below(3); nudge != 1 && sa != Top && sa != ~std::uint64_t{0})
        sa += nudge == 0 ? -1 : 1;
    return {Op::Multiply, Normal(ExponentNear(Bias, 60), sa), Normal(ExponentNear(Bias, 60), sb)};
}

// x / y whose remainder after 64 quotient bits is within a few units of
// half the divisor, built backwards from the quotient and the remainder.
// (With an odd divisor a quotient is never exactly a tie.)
Operation OperandSource::QuotientNearTie()
{
    for (;;) {
        const std::uint64_t y = Bits() | Top | 1;
        const std::uint64_t r = y / 2 + Below(5) - 2;
        const bool xAtLeastY = Coin();
        // x 2^64 = q y + r for x < y; x 2^63 = q y + r for x >= y.
        const int shift = xAtLeastY ? 63 : 64;
        const std::uint64_t mask = shift == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << 63) - 1;
        std::uint64_t q = (0 - r * InverseModulo64(y)) & mask;
        if (xAtLeastY)
            q |= Top;
        // q y + r is a multiple of 2^shift by the choice of q; it must fit in 64 + shift bits.
        const wide::U128 p = wide::Mul(q, y);
        const std::uint64_t lo = p.Lo + r;
        const std::uint64_t hi = p.Hi + (lo < r ? 1 : 0);
        if (shift == 63 && (hi >> 63) != 0)
            continue;
        const std::uint64_t x = shift == 64 ? hi : (hi << 1) | (lo >> 63);
        if ((x & Top) == 0 || (xAtLeastY ? x < y : x >= y))
            continue;
        return {Op::Divide, Normal(ExponentNear(Bias, 60), x), Normal(ExponentNear(Bias, 60), y)};
    }
}

// Around 2^-128 and 2^127, the ends of the 6-byte range, and around its ties.
Operation OperandSource::NearRealLimits()
{
    const int exponent = Coin() ? ExponentNear(Bias - 128, 3) : ExponentNear(Bias + 126, 3);
    std::uint64_t significand = Bits();
    switch (Below(4)) {
    case 0: significand = (significand & ~std::uint64_t{0xFFFFFF}) | (0x800000 + Below(3) - 1); break;
    case 1:
        significand |= 0xFFFFFFFFFF000000u | (Below(2) << 23); // carries into the exponent
        break;
    default: break;
    }
    const ExtendedBits a = Normal(exponent, significand);
    switch (Below(5)) {
    case 0: return {Op::Multiply, a, Normal(ExponentNear(Bias, 1))};
    case 1: return {Op::Add, a, Normal(a.Exponent - static_cast<int>(Below(70)))};
    default: return {Op::StoreReal48, a, {}};
    }
}

// Values like the game's: stored reals with 40-bit significands, small
// integers and the odd full-width intermediate result.
Operation OperandSource::GameLike()
{
    const auto value = [this] {
        const std::uint64_t stored = Bits() & ~std::uint64_t{0xFFFFFF};
        switch (Below(3)) {
        case 0: return Normal(ExponentNear(Bias + 7, 6), stored);
        case 1: return Normal(ExponentNear(Bias - 3, 10), stored);
        default: {
            const std::uint64_t n = 1 + Below(1000);
            const int lead = std::countl_zero(n);
            return Normal(Bias + 63 - lead, n << lead);
        }
        }
    };
    const ExtendedBits a = value();
    const ExtendedBits b = Below(4) == 0 ? Normal(ExponentNear(Bias + 4, 12)) : value();
    return {Arithmetic[Below(4)], a, b};
}

Operation OperandSource::Conversion()
{
    switch (Below(4)) {
    case 0: {
        constexpr std::int64_t Edges[] = {0, 1, -1, 32767, -32768, 2147483647, -2147483648LL, 20, -24};
        const std::int64_t n = Coin() ? Edges[Below(std::size(Edges))] : static_cast<std::int32_t>(Bits());
        return {Op::FromInt32, {false, 0, static_cast<std::uint64_t>(n) & 0xFFFFFFFFu}, {}};
    }
    case 1: {
        const std::uint64_t edges[] = {0, 1, 2, ~std::uint64_t{0}, Top, Bits() >> Below(64)};
        return {Op::FromDraw, {false, 0, edges[Below(std::size(edges))]}, {}};
    }
    default: {
        // Near an integer or half-integer, up to the ends of the 32-bit range.
        const int exponent = Coin() ? ExponentNear(Bias + 1, 2) : static_cast<int>(Bias - 2 + Below(35));
        const int fractionBits = std::max(0, 63 - (exponent - Bias));
        std::uint64_t significand = Bits();
        if (fractionBits > 0 && fractionBits < 64 && Coin()) {
            const std::uint64_t low = (std::uint64_t{1} << fractionBits) - 1;
            const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
            significand = (significand & ~low) | ((Coin() ? half : 0) + Below(3) - 1) % (low + 1);
        }
        return {Op::Round, Normal(exponent, significand), {}};
    }
    }
}

// Results at and below the least normal value, where they become denormals.
Operation OperandSource::Underflow()
{
    const int target = static_cast<int>(Below(80)) - 70; // the result's biased exponent, about
    const int ea = static_cast<int>(1 + Below(300));
    const ExtendedBits a = Normal(ea, EdgySignificand());
    switch (Below(3)) {
    case 0: return {Op::Multiply, a, Normal(target - ea + Bias, EdgySignificand())};
    case 1: return {Op::Divide, a, Normal(ea - target + Bias, EdgySignificand())};
    default: {
        // A denormal or tiny normal and its neighbour.
        const ExtendedBits x = Coin() ? ExtendedBits{Coin(), 0, Bits() >> (1 + Below(63))}
                                      : Normal(static_cast<int>(1 + Below(3)), EdgySignificand());
        return {Coin() ? Op::Add : Op::Subtract, x, Any()};
    }
    }
}

// a with itself or its negation: exact zeros, doubling, one.
Operation OperandSource::WithItself()
{
    const ExtendedBits a = Any();
    return {Arithmetic[Below(4)], a, WithSign(a, Coin())};
}

Operation OperandSource::Next()
{
    Operation op = Draw();
    // Half the divisions by a reciprocal worked out beforehand.
    if (op.What == Op::Divide && Coin())
        op.What = Op::DivideBy;
    return op;
}

// Comparisons, of neighbours, of equals, of zeros and NaNs among them; and
// negation and |a|.
Operation OperandSource::Comparison()
{
    const ExtendedBits a = Any();
    ExtendedBits b = a;
    switch (Below(4)) {
    case 0: break;
    case 1:
        // A neighbour, as long as the bits stay a valid encoding.
        b.Significand += Below(3) - 1;
        if (((b.Significand & Top) != 0) != (b.Exponent != 0))
            b = a;
        break;
    case 2: b.Negative = !b.Negative; break;
    default: b = Any(); break;
    }
    constexpr Op Comparisons[] = {Op::Less, Op::LessEqual, Op::Equal, Op::Negate, Op::Abs};
    return {Comparisons[Below(std::size(Comparisons))], a, b};
}

Operation OperandSource::Draw()
{
    switch (Below(14)) {
    case 0: return AddTie();
    case 1: return FarApart();
    case 2: return Cancellation();
    case 3: return ProductTie();
    case 4: return QuotientNearTie();
    case 5: return NearRealLimits();
    case 6:
    case 7: return GameLike();
    case 8: return Conversion();
    case 9: return Comparison();
    case 12: return Underflow();
    case 13: return WithItself();
    default: return {Arithmetic[Below(4)], Any(), Any()};
    }
}

} // namespace brellwin::arithcheck
