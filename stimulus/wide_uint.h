#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// A fixed-size unsigned integer of N 64-bit limbs (least significant first),
// for the exact sine and cosine, the extended reals and the thin strokes.
// Every operation is exact or truncates as stated; sums and differences wrap
// modulo 2^(64 N).
//
// In plain C++, although every compiler the project is built with (g++ for
// x86-64, aarch64 and MinGW, Emscripten's clang) has unsigned __int128: the
// sine's 256- and 512-bit passes and its 576-bit constants need numbers of
// up to sixteen limbs (the 512-bit pass's full products), which no compiler
// type holds, so this class is needed anyway. Its 64 x 64-bit product and 128 / 64-bit division could stand on
// __int128, but only behind a fallback for the 32-bit and MSVC builds that
// the build files still allow, a second path that no test would run. One
// path, then: both from 32-bit halves below, checked against __int128 by the
// tests of every target whose tests run (x86-64, aarch64 and Windows).

struct TProduct64 {
    std::uint64_t Low;
    std::uint64_t High;
};

// a * b, all 128 bits, from four 32 x 32-bit products.
constexpr TProduct64 MultiplyFull(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highHigh = aHigh * bHigh;
    // The middle column: at most 3 (2^32 - 1), which fits in 64 bits.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {(middle << 32) | (lowLow & 0xFFFFFFFFu), highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32)};
}

// (high 2^64 + low) / divisor and its remainder, for high < divisor (so that
// the quotient fits in 64 bits): the long division of Hacker's Delight
// ("divlu"), in 32-bit digits with a normalised divisor.
constexpr std::uint64_t DivideWide(TProduct64 dividend, std::uint64_t divisor, std::uint64_t* remainder)
{
    constexpr std::uint64_t Base = std::uint64_t{1} << 32;
    const int shift = std::countl_zero(divisor);
    divisor <<= shift;
    const std::uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & 0xFFFFFFFFu;
    const std::uint64_t top = shift == 0 ? dividend.High : (dividend.High << shift) | (dividend.Low >> (64 - shift));
    const std::uint64_t bottom = dividend.Low << shift;
    const std::uint64_t bottomHigh = bottom >> 32, bottomLow = bottom & 0xFFFFFFFFu;

    std::uint64_t quotientHigh = top / divisorHigh;
    std::uint64_t rest = top - quotientHigh * divisorHigh;
    while (quotientHigh >= Base || quotientHigh * divisorLow > Base * rest + bottomHigh) {
        --quotientHigh;
        rest += divisorHigh;
        if (rest >= Base)
            break;
    }
    const std::uint64_t middle = top * Base + bottomHigh - quotientHigh * divisor;
    std::uint64_t quotientLow = middle / divisorHigh;
    rest = middle - quotientLow * divisorHigh;
    while (quotientLow >= Base || quotientLow * divisorLow > Base * rest + bottomLow) {
        --quotientLow;
        rest += divisorHigh;
        if (rest >= Base)
            break;
    }
    *remainder = (middle * Base + bottomLow - quotientLow * divisor) >> shift;
    return quotientHigh * Base + quotientLow;
}

template <std::size_t N>
class WideUint {
public:
    constexpr WideUint() = default;
    constexpr explicit WideUint(std::uint64_t value) { limbs_[0] = value; }
    // A narrower number, widened with zeros.
    template <std::size_t M>
    requires(M < N) constexpr explicit WideUint(const WideUint<M>& narrower)
    {
        for (std::size_t i = 0; i < M; ++i)
            limbs_[i] = narrower.Limb(i);
    }

    // From limbs given most significant first, as constants are written: the
    // top N of them.
    template <std::size_t M>
    static constexpr WideUint FromHighLimbs(const std::array<std::uint64_t, M>& highFirst)
    {
        static_assert(M >= N);
        WideUint w;
        for (std::size_t i = 0; i < N; ++i)
            w.limbs_[i] = highFirst[N - 1 - i];
        return w;
    }

    constexpr std::uint64_t Limb(std::size_t i) const { return limbs_[i]; }
    constexpr void SetLimb(std::size_t i, std::uint64_t value) { limbs_[i] = value; }

    // Bit index (0 the least significant); false beyond the top.
    constexpr bool Bit(int index) const
    {
        return index >= 0 && index < Bits && ((limbs_[index / 64] >> (index % 64)) & 1u) != 0;
    }

    // Whether any bit below bit index is set.
    constexpr bool AnyBitBelow(int index) const
    {
        for (std::size_t i = 0; i < N && index > static_cast<int>(64 * i); ++i) {
            const int count = index - static_cast<int>(64 * i); // of this limb's bits
            const std::uint64_t low = count >= 64 ? limbs_[i] : limbs_[i] & ((std::uint64_t{1} << count) - 1);
            if (low != 0)
                return true;
        }
        return false;
    }

    // The number of significant bits: 0 for zero.
    constexpr int BitLength() const
    {
        for (std::size_t i = N; i-- > 0;) {
            if (limbs_[i] != 0)
                return static_cast<int>(64 * i) + std::bit_width(limbs_[i]);
        }
        return 0;
    }

    // The value shifted right by count >= 0 bits, in M limbs: the low M limbs
    // of the shifted value, or all of it widened with zeros.
    template <std::size_t M = N>
    constexpr WideUint<M> ShiftedRight(int count) const
    {
        WideUint<M> result;
        const auto limbShift = static_cast<std::size_t>(count / 64);
        const int bitShift = count % 64;
        for (std::size_t i = 0; i < M && i + limbShift < N; ++i) {
            std::uint64_t limb = limbs_[i + limbShift] >> bitShift;
            if (bitShift != 0 && i + limbShift + 1 < N)
                limb |= limbs_[i + limbShift + 1] << (64 - bitShift);
            result.SetLimb(i, limb);
        }
        return result;
    }

    friend constexpr WideUint operator+(const WideUint& a, const WideUint& b)
    {
        WideUint sum;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < N; ++i) {
            const std::uint64_t partial = a.limbs_[i] + carry;
            carry = partial < carry ? 1 : 0;
            sum.limbs_[i] = partial + b.limbs_[i];
            carry += sum.limbs_[i] < partial ? 1 : 0;
        }
        return sum;
    }

    friend constexpr WideUint operator-(const WideUint& a, const WideUint& b)
    {
        WideUint difference;
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < N; ++i) {
            const std::uint64_t partial = a.limbs_[i] - borrow;
            borrow = a.limbs_[i] < borrow ? 1 : 0;
            difference.limbs_[i] = partial - b.limbs_[i];
            borrow += partial < b.limbs_[i] ? 1 : 0;
        }
        return difference;
    }

    friend constexpr bool operator==(const WideUint& a, const WideUint& b) = default;

    friend constexpr bool operator<(const WideUint& a, const WideUint& b)
    {
        for (std::size_t i = N; i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i];
        return false;
    }

    // The whole product, N + M limbs.
    template <std::size_t M>
    friend constexpr WideUint<N + M> MultiplyFull(const WideUint& a, const WideUint<M>& b)
    {
        WideUint<N + M> product;
        for (std::size_t i = 0; i < N; ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < M; ++j) {
                const TProduct64 p = MultiplyFull(a.limbs_[i], b.Limb(j));
                // limb + low + carry < 2^128: the high part absorbs the carries.
                std::uint64_t sum = product.Limb(i + j) + p.Low;
                std::uint64_t high = p.High + (sum < p.Low ? 1 : 0);
                sum += carry;
                high += sum < carry ? 1 : 0;
                product.SetLimb(i + j, sum);
                carry = high;
            }
            product.SetLimb(i + M, carry);
        }
        return product;
    }

    // The quotient by a divisor below 2^32, and the remainder.
    constexpr WideUint DividedBy(std::uint32_t divisor, std::uint32_t* remainder = nullptr) const
    {
        WideUint quotient;
        std::uint64_t rest = 0;
        for (std::size_t i = N; i-- > 0;) {
            // Half a limb at a time, so that every dividend fits in 64 bits.
            const std::uint64_t high = (rest << 32) | (limbs_[i] >> 32);
            const std::uint64_t highQuotient = high / divisor;
            rest = high % divisor;
            const std::uint64_t low = (rest << 32) | (limbs_[i] & 0xFFFFFFFFu);
            const std::uint64_t lowQuotient = low / divisor;
            rest = low % divisor;
            quotient.limbs_[i] = (highQuotient << 32) | lowQuotient;
        }
        if (remainder != nullptr)
            *remainder = static_cast<std::uint32_t>(rest);
        return quotient;
    }

private:
    static constexpr int Bits = static_cast<int>(64 * N);

    std::array<std::uint64_t, N> limbs_{};
};
