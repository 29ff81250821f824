/*
 * Computes reference angles, sines, cosines and extents with MPFR, rounding each operation to
 * nearest at 64 bits. Arguments given as ExtendedReal enter through Number's constructor and
 * results return through ToExtended, while Extent ends in a plain integer instead. Both
 * conversions are exact, so only the arithmetic itself rounds.
 */
#include "mpfr_oracle.h"

#include <mpfr.h>

namespace mpfr_oracle {
namespace {

constexpr mpfr_prec_t Precision = 64;

// One MPFR number of 64 bits, freed at the end of its scope.
class Number {
public:
    Number() { mpfr_init2(value_, Precision); }
    explicit Number(const ExtendedReal& x) : Number()
    {
        mpfr_set_uj_2exp(value_, x.Significand(), x.Exponent(), MPFR_RNDN);
        if (x.Negative())
            mpfr_neg(value_, value_, MPFR_RNDN);
    }
    // A memberwise copy of mpfr_t would share its digit storage, and both destructors would then
    // clear it.
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    ~Number() { mpfr_clear(value_); }

    mpfr_ptr Get() { return value_; }

    ExtendedReal ToExtended()
    {
        // Zero has no valid exponent, so it must leave before mpfr_get_exp.
        if (mpfr_zero_p(value_))
            return {};
        // value = 0.1... * 2^e: the 64 bits as an integer times 2^(e - 64).
        const mpfr_exp_t e = mpfr_get_exp(value_);
        Number magnitude;
        mpfr_abs(magnitude.Get(), value_, MPFR_RNDN);
        // Scaling changes only the exponent, so nothing rounds: 1.0 has e = 1, becomes 2^63 and is
        // returned with exponent -63.
        mpfr_mul_2si(magnitude.Get(), magnitude.Get(), 64 - e, MPFR_RNDN);
        const auto significand = static_cast<std::uint64_t>(mpfr_get_uj(magnitude.Get(), MPFR_RNDN));
        return ExtendedReal::Rounded(mpfr_signbit(value_) != 0, WideUint<1>(significand),
                                     static_cast<std::int32_t>(e - 64));
    }

private:
    mpfr_t value_;
};

} // namespace

ExtendedReal FinAngleRadians(std::int32_t angleDegrees)
{
    Number x;
    mpfr_const_pi(x.Get(), MPFR_RNDN);
    // Multiplying before dividing fixes where the roundings fall; another order could change the
    // last bit.
    mpfr_mul_si(x.Get(), x.Get(), angleDegrees, MPFR_RNDN);
    mpfr_div_ui(x.Get(), x.Get(), 180, MPFR_RNDN);
    return x.ToExtended();
}

ExtendedReal Sin(const ExtendedReal& x)
{
    Number in(x), out;
    mpfr_sin(out.Get(), in.Get(), MPFR_RNDN);
    return out.ToExtended();
}

ExtendedReal Cos(const ExtendedReal& x)
{
    Number in(x), out;
    mpfr_cos(out.Get(), in.Get(), MPFR_RNDN);
    return out.ToExtended();
}

TSineCosine SinCos(const ExtendedReal& x)
{
    Number in(x), sine, cosine;
    mpfr_sin_cos(sine.Get(), cosine.Get(), in.Get(), MPFR_RNDN);
    return {sine.ToExtended(), cosine.ToExtended()};
}

std::int32_t Extent(std::int32_t finLength, const ExtendedReal& value)
{
    Number product(value);
    mpfr_mul_si(product.Get(), product.Get(), finLength, MPFR_RNDN);
    // Ties go to even: 2.5 becomes 2, 3.5 becomes 4.
    mpfr_rint(product.Get(), product.Get(), MPFR_RNDN);
    const auto whole = static_cast<std::int64_t>(mpfr_get_sj(product.Get(), MPFR_RNDN));
    // Keeps the low 32 bits, so 2147483648 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole)));
}

} // namespace mpfr_oracle
