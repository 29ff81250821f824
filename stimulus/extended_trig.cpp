#include "extended_trig.h"

#include <array>
#include <optional>
#include <stdexcept>

// Method. x = M 2^E with a 64-bit M. First the reduction: x (2/pi), from M
// times 2/pi to enough bits that the fraction comes out with W correct bits
// (|x| < 2^26), gives the quadrant and r = x - k pi/2 with |r| <= pi/4 as a
// W-bit fixed-point fraction. Then sin r or cos r as a polynomial of r^2 in
// Horner form, all in W-bit fixed point, with a proven bound on the error in
// units of 2^-W. The result is rounded to 64 bits when both ends of the
// interval it certainly lies in round alike; otherwise (very rarely) the whole
// evaluation is redone with twice the bits (Ziv's strategy). The sine and
// cosine of a nonzero rational are irrational, so some precision decides.
// Everything is integer arithmetic: no floating point takes part.

namespace {

constexpr std::size_t ConstantLimbs = 9;

// 2/pi and pi/2 - 1, truncated to 576 bits after the point.
constexpr std::array<std::uint64_t, ConstantLimbs> TwoOverPi{
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041, 0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0,
    0x06492EEA09D1921C, 0xFE1DEB1CB129A73E, 0xE88235F52EBB4484, 0xE99C7026B45F7E41};
constexpr std::array<std::uint64_t, ConstantLimbs> HalfPiMinusOne{
    0x921FB54442D18469, 0x898CC51701B839A2, 0x52049C1114CF98E8, 0x04177D4C76273644, 0xA29410F31C6809BB,
    0xDF2A33679A748636, 0x605614DBE4BE286E, 0x9FC26ADADAA3848B, 0xC90B6AECC4BCFD8D};

constexpr std::size_t FactorialCount = 101;

// 1/n!, truncated to 576 bits after the point, for n >= 2. Truncating again to
// fewer bits gives the truncation of the exact value.
constexpr std::array<WideUint<ConstantLimbs>, FactorialCount> InverseFactorials = [] {
    std::array<WideUint<ConstantLimbs>, FactorialCount> table{};
    table[2].SetLimb(ConstantLimbs - 1, std::uint64_t{1} << 63);
    for (std::size_t n = 3; n < FactorialCount; ++n)
        table[n] = table[n - 1].DividedBy(static_cast<std::uint32_t>(n));
    return table;
}();

// The first n with 0.79^n / n! < 2^-(bits + 1): the terms from there on add
// less than half a unit at that precision (|r| <= pi/4 plus a few units).
constexpr std::size_t NegligibleTerm(int bits)
{
    double bound = 1;
    for (int i = 0; i <= bits; ++i)
        bound /= 2;
    double term = 1;
    std::size_t n = 0;
    while (term >= bound) {
        ++n;
        term *= 0.79 / static_cast<double>(n);
    }
    return n;
}

// The error bound of the W-bit evaluation, in units of 2^-W: at most 4 from
// the reduction (1 of the fraction's truncation, 2^-38 from 2/pi's, times
// pi/2, and 2 of forming r), at most 8 from the Horner steps (each step adds
// at most 3 and the earlier error shrinks by r^2 < 0.62), at most 1 from the
// final product and 1 from the omitted terms. 32 leaves a wide margin.
constexpr std::uint64_t ErrorUnits = 32;

template <std::size_t L>
using Fraction = WideUint<L>; // a value in [0, 1) in units of 2^-(64 L)

template <std::size_t L>
Fraction<L> FixedProduct(const Fraction<L>& a, const Fraction<L>& b)
{
    return MultiplyFull(a, b).template LimbsFrom<L>(L);
}

template <std::size_t L>
Fraction<L> Coefficient(std::size_t n)
{
    return InverseFactorials[n].template LimbsFrom<L>(ConstantLimbs - L);
}

enum class TTrig { Sine, Cosine };

// sin(x) or cos(x) rounded, or nothing when W = 64 L bits do not decide it.
template <std::size_t L>
std::optional<ExtendedReal> TryTrig(const ExtendedReal& x, TTrig function)
{
    constexpr int W = static_cast<int>(64 * L);
    static_assert(L + 1 <= ConstantLimbs);

    // x (2/pi) = M T 2^(E - 64 (L + 1)), T = 2/pi in 64 (L + 1) bits.
    const auto twoOverPi = WideUint<L + 1>::FromHighLimbs(TwoOverPi);
    const WideUint<L + 2> scaled = MultiplyFull(WideUint<1>(x.Significand()), twoOverPi);
    const int point = static_cast<int>(64 * (L + 1)) - x.Exponent(); // bits after the point
    unsigned quadrant = (scaled.Bit(point) ? 1u : 0u) + (scaled.Bit(point + 1) ? 2u : 0u);
    Fraction<L> fraction = scaled.ShiftedRight(point - W).template Resized<L>();
    // From the nearer multiple of pi/2: r = (fraction - 1) pi/2 above a half.
    const bool rNegative = fraction.Bit(W - 1);
    if (rNegative) {
        fraction = Fraction<L>() - fraction;
        ++quadrant;
    }
    const Fraction<L> r = fraction + FixedProduct(fraction, Fraction<L>::FromHighLimbs(HalfPiMinusOne));

    // sin(|x|) = sin(quadrant pi/2 + r): sin r, cos r, -sin r, -cos r; the
    // cosine's quadrant is one further on. sin(-x) = -sin(x), cos(-x) = cos(x).
    if (function == TTrig::Cosine)
        ++quadrant;
    const bool useCosine = (quadrant & 1u) != 0;
    bool negative = (quadrant & 2u) != 0;
    if (!useCosine && rNegative)
        negative = !negative;
    if (function == TTrig::Sine && x.Negative())
        negative = !negative;

    // sin r = r - r z (c3 - z (c5 - ...)), cos r = 1 - z (c2 - z (c4 - ...)),
    // z = r^2, c_n = 1/n!; every partial sum stays between 0 and its c_n.
    const Fraction<L> z = FixedProduct(r, r);
    constexpr std::size_t tail = NegligibleTerm(W);
    static_assert(tail + 1 < FactorialCount);
    const std::size_t first = useCosine ? 2 : 3;
    std::size_t n = first;
    while (n + 2 < tail)
        n += 2;
    Fraction<L> sum = Coefficient<L>(n);
    for (n -= 2; n >= first; n -= 2)
        sum = Coefficient<L>(n) - FixedProduct(z, sum);
    const Fraction<L> correction = FixedProduct(useCosine ? z : FixedProduct(r, z), sum);

    WideUint<L + 1> value = useCosine ? WideUint<L + 1>(0) : r.template Resized<L + 1>();
    if (useCosine)
        value.SetLimb(L, 1);
    value = value - correction.template Resized<L + 1>();

    const WideUint<L + 1> error(ErrorUnits);
    if (value < error + error)
        return std::nullopt;
    const ExtendedReal low = ExtendedReal::Rounded(negative, value - error, -W);
    const ExtendedReal high = ExtendedReal::Rounded(negative, value + error, -W);
    if (!(low == high))
        return std::nullopt;
    return low;
}

ExtendedReal Trig(const ExtendedReal& x, TTrig function)
{
    if (x.IsZero())
        return function == TTrig::Sine ? x : ExtendedReal::FromInt32(1);
    if (x.Exponent() < -70 - 63 || x.Exponent() > 26 - 64)
        throw std::domain_error("the exact sine and cosine take fin angles in radians only");
    if (const auto result = TryTrig<2>(x, function))
        return *result;
    if (const auto result = TryTrig<4>(x, function))
        return *result;
    if (const auto result = TryTrig<8>(x, function))
        return *result;
    // Unreachable for the angles of whole degrees (the all-angle check shows
    // that 128 bits decide all of them), but never a wrong last bit.
    throw std::logic_error("the exact sine and cosine did not converge");
}

} // namespace

ExtendedReal ExtendedSin(const ExtendedReal& x)
{
    return Trig(x, TTrig::Sine);
}

ExtendedReal ExtendedCos(const ExtendedReal& x)
{
    return Trig(x, TTrig::Cosine);
}
