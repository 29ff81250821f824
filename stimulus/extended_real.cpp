#include "extended_real.h"

ExtendedReal ExtendedReal::FromInt32(std::int32_t value)
{
    // The magnitude in 64 bits, so that -2^31 needs no special case.
    const std::int64_t wide = value;
    const auto magnitude = static_cast<std::uint64_t>(wide < 0 ? -wide : wide);
    return Rounded(value < 0, WideUint<1>(magnitude), 0);
}

ExtendedReal ExtendedReal::operator*(const ExtendedReal& other) const
{
    const WideUint<2> product = MultiplyFull(WideUint<1>(significand_), WideUint<1>(other.significand_));
    return Rounded(negative_ != other.negative_, product, exponent_ + other.exponent_);
}

ExtendedReal ExtendedReal::DividedBy(std::uint32_t divisor) const
{
    // The significand with 128 zero bits below it: a quotient of at least
    // 2^191 / 2^32, 160 bits, of which rounding drops 96; a nonzero remainder
    // is part of the sticky bit.
    WideUint<3> dividend;
    dividend.SetLimb(2, significand_);
    std::uint32_t remainder = 0;
    const WideUint<3> quotient = dividend.DividedBy(divisor, &remainder);
    return Rounded(negative_, quotient, exponent_ - 128, remainder != 0);
}

std::int32_t BankersRound(const ExtendedReal& x)
{
    if (x.IsZero())
        return 0;
    const std::int32_t exponent = x.Exponent();
    std::uint64_t whole = 0; // the magnitude rounded, modulo 2^64
    if (exponent >= 64) {
        whole = 0;
    } else if (exponent >= 0) {
        whole = x.Significand() << exponent;
    } else if (exponent >= -64) {
        const int shift = -exponent;
        const std::uint64_t floor = shift == 64 ? 0 : x.Significand() >> shift;
        const std::uint64_t fraction =
            shift == 64 ? x.Significand() : x.Significand() & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        whole = floor + ((fraction > half || (fraction == half && (floor & 1u) != 0)) ? 1 : 0);
    } // else below 2^-1: rounds to 0
    const auto low = static_cast<std::uint32_t>(whole);
    return static_cast<std::int32_t>(x.Negative() ? 0u - low : low);
}

std::int32_t BankersHalf(std::int32_t n)
{
    const std::int32_t floorHalf = n >> 1; // arithmetic shift: rounds toward minus infinity
    const bool odd = (n & 1) != 0;
    return odd && (floorHalf & 1) != 0 ? floorHalf + 1 : floorHalf;
}
