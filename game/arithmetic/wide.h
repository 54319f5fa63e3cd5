// wide.h: 128-bit products and quotients of 64-bit integers, for the portable extended type.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace brellwin::wide {

// An unsigned 128-bit value as two halves.
struct U128 {
    std::uint64_t Hi = 0;
    std::uint64_t Lo = 0;
    friend constexpr bool operator==(const U128&, const U128&) = default;
};

struct QuotientRemainder {
    std::uint64_t Quotient = 0;
    std::uint64_t Remainder = 0;
};

// ---- from 32-bit pieces, for targets without a 128-bit integer type

constexpr U128 MulPortable(std::uint64_t a, std::uint64_t b)
{
    constexpr std::uint64_t Low32 = 0xFFFFFFFFu;
    const std::uint64_t a0 = a & Low32, a1 = a >> 32;
    const std::uint64_t b0 = b & Low32, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    // The middle column cannot overflow: each term is below 2^64 - 2^33 + 1.
    const std::uint64_t middle = (p00 >> 32) + (p01 & Low32) + (p10 & Low32);
    return U128{p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & Low32)};
}

// (hi:lo) / d for hi < d, so that the quotient fits in 64 bits: long
// division by 32-bit digits with d normalised (Knuth's algorithm D), two
// quotient digits, each estimated from the top two digits by one 64-bit
// division and corrected at most twice; the remainder is worked out on the
// way, modulo 2^64, which holds it since it is below d.
constexpr QuotientRemainder DivPortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t d)
{
    constexpr std::uint64_t Base = std::uint64_t{1} << 32;
    const int shift = std::countl_zero(d); // d is not 0
    d <<= shift;
    if (shift != 0) {
        hi = (hi << shift) | (lo >> (64 - shift));
        lo <<= shift;
    }
    const std::uint64_t d1 = d >> 32, d0 = d & (Base - 1);

    // One 32-bit digit of (top:next) / d, where top < d; top becomes the
    // remainder. The estimate q is at most two too large, and at most
    // Base + 1, so that q d0 fits in 64 bits.
    auto digit = [d, d1, d0](std::uint64_t& top, std::uint64_t next) {
        std::uint64_t q = top / d1;
        const std::uint64_t product = q * d0;
        std::uint64_t rest = ((top - q * d1) << 32) | next; // (top:next) - q d1 Base
        if (rest < product) {                               // q d is more than (top:next)
            --q;
            rest += d;
            // Unless rest + d carried out, and so is past product, once more.
            if (rest >= d && rest < product) {
                --q;
                rest += d;
            }
        }
        top = rest - product;
        return q;
    };
    const std::uint64_t q1 = digit(hi, lo >> 32);
    const std::uint64_t q0 = digit(hi, lo & (Base - 1));
    return QuotientRemainder{(q1 << 32) | q0, hi >> shift};
}

// ---- the fastest the target offers, chosen when it is compiled

// A 128-bit product: one instruction on a 64-bit machine, through the
// compiler's 128-bit integers. wasm has 64-bit integers without the high
// half of a product, and its 128-bit integers are library calls that pass
// their values through memory: the four products above, inline, are faster.
#if defined(__SIZEOF_INT128__) && !defined(BRELLWIN_NO_INT128) && !defined(__wasm__)
#define BRELLWIN_HAVE_INT128 1
__extension__ using u128 = unsigned __int128;

constexpr U128 Mul(std::uint64_t a, std::uint64_t b)
{
    const u128 p = static_cast<u128>(a) * b;
    return U128{static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}
#else
#define BRELLWIN_HAVE_INT128 0

constexpr U128 Mul(std::uint64_t a, std::uint64_t b)
{
    return MulPortable(a, b);
}
#endif

// A 128-by-64-bit quotient: one instruction on x86-64. Elsewhere the
// compiler's 128-bit division is the library's general 128-by-128 one,
// and the two 64-by-32-bit steps above are faster. (BRELLWIN_NO_INT128
// builds as a machine with neither instruction would, to check the pieces.)
constexpr QuotientRemainder Div(std::uint64_t hi, std::uint64_t lo, std::uint64_t d)
{
#if defined(__x86_64__) && !defined(BRELLWIN_NO_INT128)
    if (!std::is_constant_evaluated()) {
        std::uint64_t q = 0, r = 0;
        __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
        return QuotientRemainder{q, r};
    }
#endif
    return DivPortable(hi, lo, d);
}

// ---- many quotients by one divisor

// For d with its top bit set: floor((2^128 - 1) / d) - 2^64, the reciprocal
// that lets (hi:lo) / d be done with products alone.
constexpr std::uint64_t Reciprocal(std::uint64_t d)
{
    return Div(~d, ~std::uint64_t{0}, d).Quotient;
}

// (hi:lo) / d for hi < d, d with its top bit set and v = Reciprocal(d):
// Moeller and Granlund's division by an invariant integer, exact after at
// most two corrections.
constexpr QuotientRemainder DivByReciprocal(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t v)
{
    const U128 p = Mul(v, hi);
    const std::uint64_t q0 = p.Lo + lo;
    std::uint64_t q1 = p.Hi + hi + (q0 < lo ? 1 : 0) + 1;
    std::uint64_t r = lo - q1 * d;
    if (r > q0) {
        --q1;
        r += d;
    }
    if (r >= d) [[unlikely]] {
        ++q1;
        r -= d;
    }
    return QuotientRemainder{q1, r};
}

} // namespace brellwin::wide
