// fixed.h: the synthesizer's numbers in fixed point: a sine of a phase, a power of two, a frequency as a phase step; integers only, worked out the same on every machine.
#pragma once

#include <array>
#include <cstdint>

#include "sound_design.h"

namespace brellwin::sound::fixed {

// Q30: 2^30 is 1.
inline constexpr std::int64_t One = std::int64_t{1} << 30;
// Q15: 2^15 is 1, the scale of a sample and of a gain.
inline constexpr std::int32_t Unit = 1 << 15;

constexpr std::int64_t Mul30(std::int64_t a, std::int64_t b)
{
    return a * b >> 30;
}

// sin(pi/2 x) for x in 0..One, in Q30: its Taylor series to x^11, whose
// next term is below 6e-8. Coefficients are (pi/2)^k / k! in Q30.
constexpr std::int64_t QuarterSine(std::int64_t x)
{
    const std::int64_t x2 = Mul30(x, x);
    std::int64_t acc = -3864;
    acc = 172272 + Mul30(acc, x2);
    acc = -5026995 + Mul30(acc, x2);
    acc = 85569306 + Mul30(acc, x2);
    acc = -693598668 + Mul30(acc, x2);
    acc = 1686629713 + Mul30(acc, x2);
    return Mul30(acc, x);
}

// The sine of a phase, a whole turn being 2^32, in Q30.
constexpr std::int64_t SineOf(std::uint32_t phase)
{
    const std::int64_t within = phase & (One - 1);
    switch (phase >> 30) {
    case 0: return QuarterSine(within);
    case 1: return QuarterSine(One - within);
    case 2: return -QuarterSine(within);
    default: return -QuarterSine(One - within);
    }
}

// 2^x for x in 0..One, in Q30 (One .. 2 One): its Taylor series to x^8,
// within 1.4e-6. Coefficients are ln(2)^k / k! in Q30.
constexpr std::int64_t Exp2(std::int64_t x)
{
    std::int64_t acc = 1419;
    acc = 16377 + Mul30(acc, x);
    acc = 165394 + Mul30(acc, x);
    acc = 1431680 + Mul30(acc, x);
    acc = 10327387 + Mul30(acc, x);
    acc = 59597083 + Mul30(acc, x);
    acc = 257941248 + Mul30(acc, x);
    acc = 744261118 + Mul30(acc, x);
    return One + Mul30(acc, x);
}

// value x 2^(cents / 1200), for a value below 2^32.
constexpr std::int64_t ScaleByCents(std::int64_t value, std::int32_t cents)
{
    std::int32_t octaves = cents / 1200;
    std::int32_t rest = cents % 1200;
    if (rest < 0) {
        rest += 1200;
        --octaves;
    }
    const std::int64_t scaled = Mul30(value, Exp2(rest * One / 1200));
    return octaves >= 0 ? scaled << octaves : scaled >> -octaves;
}

// The factor a frame that halves an envelope in frames frames, in Q30.
constexpr std::int64_t HalfLife(std::int64_t frames)
{
    return Exp2(One - One / frames) >> 1;
}

// The phase step a frame of a tone of milliHz thousandths of a hertz.
constexpr std::int64_t StepOfMilliHz(std::int64_t milliHz)
{
    return (milliHz << 32) / (std::int64_t{SampleRate} * 1000);
}

constexpr std::int64_t StepOfHz(std::int64_t hz)
{
    return StepOfMilliHz(hz * 1000);
}

constexpr std::int32_t FramesOfMs(std::int32_t ms)
{
    return SampleRate / 1000 * ms;
}

// A whole turn of the sine in 4096 samples of Q15, rounded to nearest.
inline constexpr int SineBits = 12;
inline constexpr auto SineTable = [] {
    std::array<std::int16_t, 1 << SineBits> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::int64_t s = SineOf(static_cast<std::uint32_t>(i << (32 - SineBits)));
        table[i] = static_cast<std::int16_t>((s * (Unit - 1) + (One >> 1)) >> 30);
    }
    return table;
}();

constexpr std::int32_t Sine(std::uint32_t phase)
{
    return SineTable[phase >> (32 - SineBits)];
}

// The buzz: harmonics 2 to 12 of the sine, each k at 1 / (2k), in Q15,
// from the sine's own table. Twelve harmonics of the highest note stay well
// below half the rate.
inline constexpr int BuzzHarmonics = 12;
static_assert(BuzzHarmonics * 2 * FlockNoteHz * 2 < SampleRate);
inline constexpr auto BuzzTable = [] {
    std::array<std::int16_t, 1 << SineBits> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::int64_t sum = 0; // 2^16 a unit of the table
        for (std::size_t k = 2; k <= BuzzHarmonics; ++k)
            sum += std::int64_t{SineTable[i * k % table.size()]} * 65536 / static_cast<std::int64_t>(2 * k);
        table[i] = static_cast<std::int16_t>((sum + 32768) >> 16);
    }
    return table;
}();

constexpr std::int32_t Buzz(std::uint32_t phase)
{
    return BuzzTable[phase >> (32 - SineBits)];
}

} // namespace brellwin::sound::fixed
