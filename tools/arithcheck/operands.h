// operands.h: random operations drawn to hit the cases extended arithmetic most easily gets wrong.
#pragma once

#include <cstdint>
#include <random>

#include "operation.h"

namespace brellwin::arithcheck {

// One seed gives one sequence on every machine: only the standard's fixed
// generator is used, and no standard distribution.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : gen_(seed) {}

    Operation Next();

private:
    Operation Draw();
    std::uint64_t Bits() { return gen_(); }
    std::uint64_t Below(std::uint64_t n) { return gen_() % n; } // bias is of no concern here
    bool Coin() { return (gen_() & 1) != 0; }

    // A normal value of this biased exponent; a random significand unless given.
    ExtendedBits Normal(int exponent);
    ExtendedBits Normal(int exponent, std::uint64_t significand);
    // Any finite value over a wide range, now and then zero, a denormal, an
    // infinity or a NaN.
    ExtendedBits Any();
    int ExponentNear(int centre, int spread);

    Operation AddTie();
    Operation FarApart();
    Operation Cancellation();
    Operation ProductTie();
    Operation QuotientNearTie();
    Operation NearRealLimits();
    Operation Underflow();
    Operation WithItself();
    Operation Comparison();
    std::uint64_t EdgySignificand();
    Operation GameLike();
    Operation Conversion();

    std::mt19937_64 gen_;
};

} // namespace brellwin::arithcheck
