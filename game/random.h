// random.h: the game's pseudo-random source, repeatable from its seed.
#pragma once

#include <cstdint>
#include <random>

#include "real48.h"

namespace brellwin::inline BRELLWIN_ARITHMETIC {

// Over std::mt19937_64, whose output sequence the C++ standard fixes, and not
// over the standard distributions, whose output differs between libraries:
// one seed gives one game on every machine.
class TRandom {
public:
    void Randomize(std::uint64_t seed) { gen_.seed(seed); }

    // Uniform in 0..n-1, by rejection: one 64-bit draw u, redrawn while
    // u >= 2^64 - (2^64 mod n); the result is u mod n. Zero when n is not positive.
    std::int32_t Random(std::int32_t n);

    // Uniform in [0, 1): one 64-bit draw u, as u x 2^-64 (exact in extended).
    Extended Random();

private:
    std::mt19937_64 gen_;
};

} // namespace brellwin::inline BRELLWIN_ARITHMETIC
