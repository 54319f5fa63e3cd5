// evaluate_mpfr.cpp: the four operations by MPFR, a reference that shares nothing with the game's code.
#include <cstdint>
// Before mpfr.h, for its functions on uintmax_t.
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include "evaluate.h"

namespace brellwin::arithcheck {
namespace {

constexpr int Precision = 64;
// MPFR writes a value as m x 2^e with m in [1/2, 1): the extended format's
// largest finite value has e = 16384, its least denormal 2^-16445 e = -16444.
constexpr mpfr_exp_t MaxExp = 16384;
constexpr mpfr_exp_t MinExp = -16444;
constexpr long LeastDenormalScale = -16445; // a denormal's significand counts units of 2^-16445

// One MPFR number of 64 bits, freed on leaving.
class Number {
public:
    Number() { mpfr_init2(value_, Precision); }
    ~Number() { mpfr_clear(value_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

void Set(mpfr_ptr x, ExtendedBits v)
{
    if (v.Exponent == 0x7FFF) {
        if ((v.Significand << 1) != 0)
            mpfr_set_nan(x);
        else
            mpfr_set_inf(x, v.Negative ? -1 : 1);
        return;
    }
    if (v.Significand == 0) {
        mpfr_set_zero(x, v.Negative ? -1 : 1);
        return;
    }
    // significand x 2^(exponent - 16383 - 63), a denormal counting as exponent 1.
    mpfr_set_uj(x, v.Significand, MPFR_RNDN); // exact: 64 bits
    const long exponent = v.Exponent == 0 ? 1 : v.Exponent;
    mpfr_mul_2si(x, x, exponent - 16383 - 63, MPFR_RNDN); // exact: in range
    if (v.Negative)
        mpfr_neg(x, x, MPFR_RNDN);
}

ExtendedBits Get(mpfr_ptr x)
{
    const bool negative = mpfr_signbit(x) != 0;
    if (mpfr_nan_p(x))
        return {true, 0x7FFF, 0xC000000000000000u};
    if (mpfr_inf_p(x))
        return {negative, 0x7FFF, std::uint64_t{1} << 63};
    if (mpfr_zero_p(x))
        return {negative, 0, 0};
    const long biased = mpfr_get_exp(x) - 1 + 16383;
    Number scaled;
    mpfr_abs(scaled.get(), x, MPFR_RNDN);
    if (biased >= 1) {
        mpfr_mul_2si(scaled.get(), scaled.get(), 64 - mpfr_get_exp(x), MPFR_RNDN);
        return {negative, static_cast<std::uint16_t>(biased), static_cast<std::uint64_t>(mpfr_get_uj(scaled.get(), MPFR_RNDN))};
    }
    mpfr_mul_2si(scaled.get(), scaled.get(), -LeastDenormalScale, MPFR_RNDN);
    return {negative, 0, static_cast<std::uint64_t>(mpfr_get_uj(scaled.get(), MPFR_RNDN))};
}

} // namespace

bool HaveMpfr()
{
    return true;
}

bool EvaluateMpfr(const Operation& op, Outcome& out)
{
    using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
    Binary f = nullptr;
    switch (op.What) {
    case Op::Add: f = mpfr_add; break;
    case Op::Subtract: f = mpfr_sub; break;
    case Op::Multiply: f = mpfr_mul; break;
    case Op::Divide:
    case Op::DivideBy: f = mpfr_div; break;
    default: return false;
    }
    mpfr_set_emin(MinExp);
    mpfr_set_emax(MaxExp);
    Number a, b, r;
    Set(a.get(), op.A);
    Set(b.get(), op.B);
    int t = f(r.get(), a.get(), b.get(), MPFR_RNDN);
    t = mpfr_check_range(r.get(), t, MPFR_RNDN);
    mpfr_subnormalize(r.get(), t, MPFR_RNDN);
    out = Outcome::OfValue(Get(r.get()));
    return true;
}

} // namespace brellwin::arithcheck
