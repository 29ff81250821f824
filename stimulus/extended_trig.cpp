#include "extended_trig.h"

#include <array>
#include <stdexcept>

// How the sine and cosine are computed, and why their last bit is right.
//
// Notation. x = +-M 2^E with 2^63 <= M < 2^64 and -133 <= E <= -38: the
// domain 2^-70 <= |x| < 2^26, which ExtendedTrigPass checks. A pass works in
// fixed point with W = 64 L bits after the point (W = 128, 256 or 512): a
// W-bit integer a stands for a u, u = 2^-W, one unit in the last place, and
// every error below is counted in these units. "Truncating" takes the floor:
// it costs less than one unit and never adds. Numbers such as pi/2 are
// rounded up wherever they bound an error.
//
// The steps, marked [1] to [7] in TryTrig:
//  [1] y = |x| 2/pi from M times 2/pi truncated to W + 64 bits, and its
//      fraction truncated to W bits: y = k + (f + e) u, integers k and f,
//      0 <= e < 1 + 2^-38.
//  [2] Measured from the nearer multiple of pi/2: |x| = k' pi/2 + rho with
//      rho = (s g + e) u pi/2, s = +-1, 0 <= g <= 2^(W-1).
//  [3] r = g pi/2 in W bits: |rho - s r u| < 1.5 + pi/2 (1 + 2^-38) < 3.08.
//      sin and cos move by no more than their argument (|sin'|, |cos'| <= 1),
//      so the reduction costs the result less than 3.08.
//  [4] The quadrant and the sign: exact arithmetic on k' and s.
//  [5] The series of sin or cos at r u in W-bit Horner steps: an error below
//      2.62 for the sine and 3.18 for the cosine.
//  [6] The terms left out of the series: less than 0.5.
//  Sum: 3.08 + 3.18 + 0.5 < 7 units. The rounding test allows 32.
//  [7] When both ends of [approximation - 32, approximation + 32] round to
//      the same 64-bit number, so does the true value between them;
//      otherwise the next pass, with twice the bits, decides (Ziv's strategy).
//
// The sine and cosine of a nonzero rational are transcendental
// (Lindemann-Weierstrass), so never a midpoint between two 64-bit numbers:
// for every argument some precision decides. For the whole-degree angles,
// 128 bits decide all but the results near zero, at multiples of 90 degrees:
// cos 90 and sin 180 among them, 1930 of the 12000002 sines and cosines of
// the 6000001 angles within 3 million degrees of 0: about 1 in 6200 of the
// results, and 1 in 3100 of the angles (never both of one). 256 bits decide
// each of those; tests/oracle/all-angles-record.txt says how many of the
// 2^32 angles took which pass. No argument is known that needs 512 bits.
//
// Everything is integer arithmetic, the choice of the series' length
// included: no floating point takes part.

namespace {

constexpr std::size_t ConstantLimbs = 9;

// 2/pi and pi/2 - 1, truncated to 576 bits after the point, as bc gives them:
//   echo 'scale=250; p=4*a(1); a=2/p*2^576; b=(p/2-1)*2^576; scale=0;
//         obase=16; a/1; b/1' | BC_LINE_LENGTH=0 bc -l
// Taking the top limbs of a truncation truncates the exact value.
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

// The first n >= 2 whose term r^n / n! of the series lies below half a unit
// of 2^-bits, for 0 <= r <= pi/4 ([6]). In integers: with b the bit length of
// floor(2^576 / n!), 2^576 / n! < 2^b, so 1/n! < 2^(b - 576); and
// (pi/4)^3 < 0.485 < 1/2, so r^n <= 2^(-n/3). Their product lies below
// 2^-(bits + 1) when b - 576 - n/3 <= -(bits + 1), that is
// 3 (b - 575 + bits) <= n. (33, 55 and 94 at 128, 256 and 512 bits, the same
// as the sharper test 0.786^n / n! < 2^-(bits + 1) gives.)
constexpr std::size_t NegligibleTerm(int bits)
{
    std::size_t n = 2;
    while (3 * (InverseFactorials[n].BitLength() - 575 + bits) > static_cast<int>(n))
        ++n;
    return n;
}

// The error bound of the rounding test [7], in units of the last place of a
// pass: more than four times the 7 units proven above, as a margin should a
// step of the proof be wrong. A wider bound costs only a wider pass now and
// then, never a wrong bit.
constexpr std::uint64_t ErrorUnits = 32;

template <std::size_t L>
using Fraction = WideUint<L>; // a value in [0, 1) in units of 2^-(64 L)

// floor(a b) in units of 2^-(64 L): the product of two fractions, exact but
// for that one truncation.
template <std::size_t L>
Fraction<L> FixedProduct(const Fraction<L>& a, const Fraction<L>& b)
{
    return MultiplyFull(a, b).template ShiftedRight<L>(64 * L);
}

// c_n = floor(2^W / n!), W = 64 L, for 2 <= n <= 100: 1/n! truncated.
template <std::size_t L>
Fraction<L> Coefficient(std::size_t n)
{
    return InverseFactorials[n].template ShiftedRight<L>(64 * (ConstantLimbs - L));
}

// sin(x) or cos(x) rounded, or nothing when W = 64 L bits do not decide it.
// The comments carry the proof outlined at the top, step by step.
template <std::size_t L>
std::optional<ExtendedReal> TryTrig(const ExtendedReal& x, TTrig function)
{
    constexpr int W = static_cast<int>(64 * L);
    static_assert(L + 1 <= ConstantLimbs);

    // [1] T = floor(2^(W + 64) 2/pi), and scaled = M T exactly (64 + W + 64
    // bits). With the binary point of scaled 'point' bits from its bottom,
    // scaled 2^-point = M 2^E T 2^-(W + 64) lies below y = |x| 2/pi by
    // |x| (2/pi - T 2^-(W + 64)) < |x| 2^-(W + 64) < 2^26 2^-(W + 64)
    // = 2^-38 u. Its integer part k, of which the two bits above the point
    // give k mod 4, and the W bits below the point, f, are read exactly
    // (bits beyond the top of scaled are zeros: point may lie beyond it for
    // tiny x, point - W = 64 - E >= 102 keeps the lowest bit read inside).
    // Dropping the bits below f costs less than a unit, so
    //   y = k + (f + e) u,  0 <= e < 1 + 2^-38.
    const auto twoOverPi = WideUint<L + 1>::FromHighLimbs(TwoOverPi);
    const WideUint<L + 2> scaled = MultiplyFull(WideUint<1>(x.Significand()), twoOverPi);
    const int point = static_cast<int>(64 * (L + 1)) - x.Exponent(); // bits after the point
    unsigned quadrant = (scaled.Bit(point) ? 1u : 0u) + (scaled.Bit(point + 1) ? 2u : 0u);
    Fraction<L> fraction = scaled.template ShiftedRight<L>(point - W);
    // [2] From the nearer multiple of pi/2. Below a half (s = +1), g = f and
    // y = k + (g + e) u. From a half up (s = -1, 'rNegative'), g = 2^W - f,
    // exact, with 0 < g <= 2^(W-1), and y = (k + 1) + (-g + e) u. Either way
    // |x| = k' pi/2 + rho, k' = k or k + 1 ('quadrant' holds k' mod 4), and
    //   rho = (s g + e) u pi/2,  0 <= g <= 2^(W-1).
    const bool rNegative = fraction.Bit(W - 1);
    if (rNegative) {
        fraction = Fraction<L>() - fraction;
        ++quadrant;
    }
    // [3] r = g + floor(g H u), H = floor(2^W (pi/2 - 1)): g pi/2 - r
    // = g (pi/2 - 1 - H u) + (g H u - floor(g H u)), the first term below
    // g u <= 1/2 (H truncated), the second below 1 (the product truncated),
    // both >= 0. So 0 <= g pi/2 - r < 1.5, and with [2]
    //   |rho - s r u| <= |g pi/2 - r| u + e u pi/2 < (1.5 + 1.5708) u
    //   < 3.08 u,
    // which moves sin and cos by less than 3.08 units. And r u <= g u pi/2
    // <= pi/4 < 0.7854: r fits its W bits, r^2 <= 0.6169, r^3 <= 0.4845.
    const Fraction<L> r = fraction + FixedProduct(fraction, Fraction<L>::FromHighLimbs(HalfPiMinusOne));

    // [4] sin(|x|) = sin(k' pi/2 + rho) = sin rho, cos rho, -sin rho,
    // -cos rho for k' mod 4 = 0, 1, 2, 3; cos(|x|) = sin(|x| + pi/2): k' + 1.
    // sin rho is near s sin(r u), cos rho near cos(r u) ([3]);
    // sin(-x) = -sin(x), cos(-x) = cos(x). 'negative' is the sign of the
    // value approximated; [7] shows that it is the true value's.
    if (function == TTrig::Cosine)
        ++quadrant;
    const bool useCosine = (quadrant & 1u) != 0;
    bool negative = (quadrant & 2u) != 0;
    if (!useCosine && rNegative)
        negative = !negative;
    if (function == TTrig::Sine && x.Negative())
        negative = !negative;

    // [5] Here r stands for its value r u.
    //   sin r = r - r^3 (1/3! - r^2 (1/5! - r^2 (1/7! - ...)))
    //   cos r = 1 - r^2 (1/2! - r^2 (1/4! - r^2 (1/6! - ...)))
    // The inner sums are evaluated from the highest term kept, N, down to
    // the lowest, n0 (3 for the sine, 2 for the cosine), in W-bit steps:
    //   z = floor(r^2):  z u = r^2 - e_z u,  0 <= e_z < 1;
    //   s_N = c_N,  s_n = c_n - floor(z s_(n+2) u),  n = N - 2, ..., n0,
    // against the exact P_N = 1/N!, P_n = 1/n! - r^2 P_(n+2). With
    // c_n = 2^W / n! - d_n (0 <= d_n < 1, 'Coefficient') and t_n < 1 the
    // product's truncation, the error D_n = P_n / u - s_n is
    //   D_n = d_n - t_n - r^2 D_(n+2) - e_z s_(n+2) u,
    // where s_(n+2) u <= 1/(n+2)! <= 1/24, so
    //   |D_n| < 1 + 1/24 + 0.6169 |D_(n+2)|, |D_N| < 1,
    // and by induction |D_n| < 1.0417 / (1 - 0.6169) < 2.72 for every n.
    // No step wraps: 0 <= s_n <= c_n, since floor(z s_(n+2) u)
    // <= 0.62 c_(n+2) <= 0.62 / ((n+1) (n+2)) 2^W / n! < 0.06 2^W / n!,
    // less than c_n as 2^W / n! > 2^10 for every n kept (2^128 / 32! at 128
    // bits, 2^256 / 54! and 2^512 / 93! are larger still).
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
    // The last product, 'correction', against the exact r^2 P_2 or r^3 P_3,
    // in units (t and t' truncations, each in [0, 1)):
    //   cosine: floor(z s_2 u) = r^2 P_2 / u - (r^2 D_2 + e_z s_2 u + t),
    //   and |r^2 D_2 + e_z s_2 u + t| < 0.6169 * 2.72 + 1/2 + 1 < 3.18;
    //   sine: w = floor(r z u) = r^3 / u - (r e_z + t'), where
    //   0 <= r e_z + t' < 1.79, and floor(w s_3 u)
    //   = r^3 P_3 / u - (r^3 D_3 + (r e_z + t') s_3 u + t), the bracket
    //   below 0.4845 * 2.72 + 1.79 / 6 + 1 < 2.62 in magnitude.
    // Subtracting it from 1 (2^W, hence one limb more) or from r is exact.
    // [6] sin r and cos r are alternating series whose terms r^n / n! fall
    // (r < 1): leaving out the terms from N + 2 on costs less than the first
    // of them, r^(N+2) / (N+2)! <= r^m / m! < u/2, m = NegligibleTerm(W)
    // <= N + 2. So, by [3], [5] and [6], sin x or cos x is
    //   (-1)^negative (approximation + delta) u,
    //   |delta| < 3.08 + 3.18 + 0.5 < 7.
    const Fraction<L> correction = FixedProduct(useCosine ? z : FixedProduct(r, z), sum);

    WideUint<L + 1> approximation = useCosine ? WideUint<L + 1>(0) : WideUint<L + 1>(r);
    if (useCosine)
        approximation.SetLimb(L, 1);
    approximation = approximation - WideUint<L + 1>(correction);

    // [7] The rounding test, with a bound B = 32 > |delta|.
    // - approximation >= 2 B: then approximation - B >= B, so the subtraction
    //   does not wrap, and approximation + delta > 2 B - 7 > 0: the true value
    //   has the sign 'negative', and its magnitude, (approximation + delta) u,
    //   lies in [approximation - B, approximation + B] u. Below 2 B nothing
    //   is lost by declining at once: approximation + B < 96 has fewer than
    //   64 bits, so both ends below would be kept exactly and differ.
    // - Rounding to nearest (ties to even) never decreases as its argument
    //   grows: when both ends round to the same 64-bit number, so does every
    //   number between them, the true value included, and that number is the
    //   correctly rounded result. When they differ, a midpoint between two
    //   64-bit numbers may lie on either side of the true value, and W bits
    //   cannot tell which: the next pass can, its interval 2^W times
    //   narrower.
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
    // Never a wrong last bit: should 512 bits not decide (no argument is
    // known that they do not), no result at all.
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
