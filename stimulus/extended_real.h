#pragma once

#include "wide_uint.h"

#include <cstdint>

// A real number with a 64-bit significand, the precision in which the fin
// extents are computed: (-1)^negative * significand * 2^exponent, the
// significand's top bit set unless the value is zero. Every operation rounds
// its exact result to nearest, ties to even, like the x87 extended format did
// (without its exponent limits, which the figures never reach); being plain
// integer arithmetic, it gives the same bits on every processor and compiler.
class ExtendedReal {
public:
    constexpr ExtendedReal() = default;

    // Exact.
    static ExtendedReal FromInt32(std::int32_t value);
    // The value (-1)^negative * magnitude * 2^exponent rounded to 64 bits.
    // truncated says that the true magnitude lies above the given one by less
    // than its last unit (nonzero bits below it were dropped); it is honoured
    // only when the magnitude has more than 64 bits, so that what was dropped
    // lies below the half bit.
    template <std::size_t N>
    static ExtendedReal Rounded(bool negative, const WideUint<N>& magnitude, std::int32_t exponent,
                                bool truncated = false);

    bool Negative() const { return negative_; }
    std::uint64_t Significand() const { return significand_; }
    std::int32_t Exponent() const { return exponent_; }
    bool IsZero() const { return significand_ == 0; }

    // The rounded product and quotient.
    ExtendedReal operator*(const ExtendedReal& other) const;
    ExtendedReal DividedBy(std::uint32_t divisor) const;

    // Same value (+0 and -0 are equal).
    friend bool operator==(const ExtendedReal& a, const ExtendedReal& b)
    {
        return a.significand_ == b.significand_ &&
               (a.significand_ == 0 || (a.negative_ == b.negative_ && a.exponent_ == b.exponent_));
    }

private:
    bool negative_ = false;
    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;
};

template <std::size_t N>
ExtendedReal ExtendedReal::Rounded(bool negative, const WideUint<N>& magnitude, std::int32_t exponent, bool truncated)
{
    ExtendedReal result;
    const int length = magnitude.BitLength();
    if (length == 0)
        return result;
    result.negative_ = negative;
    if (length <= 64) { // exact: normalised so that the top bit is set
        result.significand_ = magnitude.Limb(0) << (64 - length);
        result.exponent_ = exponent - (64 - length);
        return result;
    }
    // kept | round bit | the bits below it (sticky: any of them set)
    const int dropped = length - 64;
    std::uint64_t kept = magnitude.ShiftedRight(dropped).Limb(0);
    const bool roundBit = magnitude.Bit(dropped - 1);
    const bool sticky = magnitude.AnyBitBelow(dropped - 1) || truncated;
    result.exponent_ = exponent + dropped;
    if (roundBit && (sticky || (kept & 1u) != 0)) { // above the half, or a tie to an odd kept
        ++kept;
        if (kept == 0) { // carried out of 64 bits: 2^64
            kept = std::uint64_t{1} << 63;
            ++result.exponent_;
        }
    }
    result.significand_ = kept;
    return result;
}

// x to the nearest integer, an exact half to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2). A result beyond the 32-bit range
// (only FinLength -2147483648 at 180 degrees reaches one) wraps around, as the
// 32-bit integer that receives it would.
std::int32_t BankersRound(const ExtendedReal& x);

// BankersRound(n / 2) in integers: n / 2 for even n, else whichever of
// (n - 1) / 2 and (n + 1) / 2 is even.
std::int32_t BankersHalf(std::int32_t n);
