#include "extended_trig.h"

#include <array>
#include <stdexcept>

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

// 1/n!, truncated to 576 bits after the point, for n >= 2: floor(2^576 / n!),
// since floor(floor(a / b) / c) = floor(a / (b c)). Truncating again to fewer
// bits gives the truncation of the exact value.
constexpr std::array<WideUint<ConstantLimbs>, FactorialCount> InverseFactorials = [] {
    std::array<WideUint<ConstantLimbs>, FactorialCount> table{};
    table[2].SetLimb(ConstantLimbs - 1, std::uint64_t{1} << 63);
    for (std::size_t n = 3; n < FactorialCount; ++n)
        table[n] = table[n - 1].DividedBy(static_cast<std::uint32_t>(n));
    return table;
}();

// The first n >= 2 from which the terms r^n / n! of the series add less than
// half a unit of 2^-bits, for |r| <= pi/4. In integers: with b the bit length
// of floor(2^576 / n!), 1/n! < 2^(b - 576); and (pi/4)^3 < 0.49 < 1/2, so
// r^n < 2^(-n/3). Their product is at most 2^-(bits + 1) when
// 3 (b - 575 + bits) <= n. (The same counts as the exact test
// 0.786^n / n! < 2^-(bits + 1): 33, 55 and 94 at 128, 256 and 512 bits.)
constexpr std::size_t NegligibleTerm(int bits)
{
    std::size_t n = 2;
    while (3 * (InverseFactorials[n].BitLength() - 575 + bits) > static_cast<int>(n))
        ++n;
    return n;
}

// A bound on the error of the evaluation, in units of its last place; see
// TryTrig.
constexpr std::uint64_t ErrorUnits = 32;

template <std::size_t L>
using Fraction = WideUint<L>; // a value in [0, 1) in units of 2^-(64 L)

// floor(a b), exact but for that truncation.
template <std::size_t L>
Fraction<L> FixedProduct(const Fraction<L>& a, const Fraction<L>& b)
{
    return MultiplyFull(a, b).template ShiftedRight<L>(64 * L);
}

// floor(2^W / n!).
template <std::size_t L>
Fraction<L> Coefficient(std::size_t n)
{
    return InverseFactorials[n].template ShiftedRight<L>(64 * (ConstantLimbs - L));
}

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
    Fraction<L> fraction = scaled.template ShiftedRight<L>(point - W);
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
    constexpr std::size_t negligible = NegligibleTerm(W);
    static_assert(negligible + 1 < FactorialCount);
    const std::size_t lowest = useCosine ? 2 : 3;
    std::size_t highest = lowest; // the last term kept: the next one is negligible
    while (highest + 2 < negligible)
        highest += 2;
    Fraction<L> sum = Coefficient<L>(highest);
    for (std::size_t n = highest - 2; n >= lowest; n -= 2)
        sum = Coefficient<L>(n) - FixedProduct(z, sum);
    const Fraction<L> correction = FixedProduct(useCosine ? z : FixedProduct(r, z), sum);

    WideUint<L + 1> approximation = useCosine ? WideUint<L + 1>(0) : WideUint<L + 1>(r);
    if (useCosine)
        approximation.SetLimb(L, 1);
    approximation = approximation - WideUint<L + 1>(correction);

    const WideUint<L + 1> bound(ErrorUnits);
    if (approximation < bound + bound)
        return std::nullopt;
    const ExtendedReal low = ExtendedReal::Rounded(negative, approximation - bound, -W);
    const ExtendedReal high = ExtendedReal::Rounded(negative, approximation + bound, -W);
    if (!(low == high))
        return std::nullopt;
    return low;
}

ExtendedReal Trig(const ExtendedReal& x, TTrig function)
{
    for (const int bits : ExtendedTrigPassBits) {
        if (const auto result = ExtendedTrigPass(function, bits, x))
            return *result;
    }
    // Never a wrong last bit: should 512 bits not decide, no result at all.
    throw std::logic_error("the exact sine and cosine did not converge");
}

} // namespace

std::optional<ExtendedReal> ExtendedTrigPass(TTrig function, int bits, const ExtendedReal& x)
{
    if (x.IsZero())
        return function == TTrig::Sine ? x : ExtendedReal::FromInt32(1);
    if (x.Exponent() < -70 - 63 || x.Exponent() > 26 - 64)
        throw std::domain_error("the exact sine and cosine take fin angles in radians only");
    switch (bits) {
    case 128:
        return TryTrig<2>(x, function);
    case 256:
        return TryTrig<4>(x, function);
    case 512:
        return TryTrig<8>(x, function);
    default:
        throw std::invalid_argument("the exact sine and cosine have passes of 128, 256 and 512 bits only");
    }
}

ExtendedReal ExtendedSin(const ExtendedReal& x)
{
    return Trig(x, TTrig::Sine);
}

ExtendedReal ExtendedCos(const ExtendedReal& x)
{
    return Trig(x, TTrig::Cosine);
}
