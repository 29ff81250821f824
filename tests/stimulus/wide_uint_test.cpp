// The portable wide integers, checked by hand-worked cases everywhere and,
// where the compiler has one, against its 128-bit integer.
#include "wide_uint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

constexpr std::uint64_t AllOnes = ~std::uint64_t{0};

TEST(WideUint, FullProductsOfLimbs)
{
    struct Case {
        std::uint64_t a, b, low, high;
    };
    // The cases aim at the carries between 32-bit halves. AllOnes squared is 2^128 - 2^65 + 1,
    // hence low 1 and high 2^64 - 2; 0xFFFFFFFF squared is the largest product that two low halves
    // can give, and 2^32 squared lands wholly in the high limb.
    for (const Case& c : {Case{0, AllOnes, 0, 0}, Case{AllOnes, AllOnes, 1, AllOnes - 1},
                          Case{std::uint64_t{1} << 63, 2, 0, 1}, Case{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE00000001, 0},
                          Case{0x100000000, 0x100000000, 0, 1}, Case{AllOnes, 2, AllOnes - 1, 1}}) {
        const TProduct64 p = MultiplyFull(c.a, c.b);
        EXPECT_EQ(p.Low, c.low) << c.a << " * " << c.b;
        EXPECT_EQ(p.High, c.high) << c.a << " * " << c.b;
    }
}

TEST(WideUint, WideDivision)
{
    struct Case {
        std::uint64_t high, low, divisor, quotient, remainder;
    };
    // In each case high is below the divisor, which is what makes the quotient fit in 64 bits. The
    // third case has the largest dividend that its divisor allows under that rule.
    for (const Case& c : {Case{0, 7, 2, 3, 1}, Case{1, 0, 2, std::uint64_t{1} << 63, 0},
                          Case{AllOnes - 1, AllOnes, AllOnes, AllOnes, AllOnes - 1}, Case{0, AllOnes, 1, AllOnes, 0},
                          Case{0x7FFFFFFF, AllOnes, 0x80000000, AllOnes, 0x7FFFFFFF},
                          // a divisor whose normalised quotient digit needs correcting
                          Case{0x00007FFF, 0x8000000000000000, 0x0000800000000001, 0xFFFEFFFF, 0x7FFF00010001}}) {
        std::uint64_t remainder = 0;
        // The dividend is passed low limb first, the reverse of the order in Case.
        EXPECT_EQ(DivideWide({c.low, c.high}, c.divisor, &remainder), c.quotient) << c.high << ":" << c.low;
        EXPECT_EQ(remainder, c.remainder) << c.high << ":" << c.low;
    }
}

TEST(WideUint, CarriesBorrowsAndShiftsCrossLimbs)
{
    // Two full limbs make 2^128 - 1, so adding 1 must carry through both of them into the third.
    WideUint<3> a(AllOnes);
    a.SetLimb(1, AllOnes);
    const WideUint<3> sum = a + WideUint<3>(1); // 2^128
    EXPECT_EQ(sum.Limb(0), 0u);
    EXPECT_EQ(sum.Limb(1), 0u);
    EXPECT_EQ(sum.Limb(2), 1u);
    EXPECT_EQ(sum - WideUint<3>(1), a);
    EXPECT_EQ(WideUint<3>() - WideUint<3>(1), WideUint<3>() - sum + a); // wraps modulo 2^192
    EXPECT_EQ(sum.BitLength(), 129);
    EXPECT_EQ(WideUint<3>().BitLength(), 0);
    EXPECT_TRUE(WideUint<3>(1) < sum);
    EXPECT_FALSE(sum < sum);

    EXPECT_EQ(sum.ShiftedRight(128), WideUint<3>(1));
    // Of the 128 one bits, 63 remain after a shift by 65.
    EXPECT_EQ(a.ShiftedRight(65), WideUint<3>(AllOnes >> 1));
    // A shift by the full width, 3 * 64 bits, is allowed and gives zero.
    EXPECT_EQ(a.ShiftedRight(192), WideUint<3>());
    // The template argument is the number of limbs in the result; here it takes bits 60 to 123.
    EXPECT_EQ(a.ShiftedRight<1>(60).Limb(0), AllOnes); // straddling two limbs
    EXPECT_EQ(sum.ShiftedRight<1>(127).Limb(0), 2u);   // bits 127 to 190
    EXPECT_EQ(a.ShiftedRight<4>(0), WideUint<4>(a));   // widened with zeros
    EXPECT_EQ(WideUint<4>(a).Limb(3), 0u);
    // The bound is exclusive: 2^128 has only bit 128 set, so 128 finds nothing and 129 finds it.
    EXPECT_FALSE(sum.AnyBitBelow(128));
    EXPECT_TRUE(sum.AnyBitBelow(129));
    EXPECT_TRUE(a.AnyBitBelow(1));
    EXPECT_FALSE(WideUint<3>(std::uint64_t{1} << 63).AnyBitBelow(63));
    EXPECT_TRUE(WideUint<3>(std::uint64_t{1} << 63).AnyBitBelow(64));
    EXPECT_TRUE(a.Bit(127));
    EXPECT_FALSE(a.Bit(128));
    // A position beyond the top bit, 191, reads as zero.
    EXPECT_FALSE(a.Bit(500));

    std::uint32_t remainder = 0;
    const WideUint<3> third = sum.DividedBy(3, &remainder); // 2^128 = 3 q + 1
    EXPECT_EQ(remainder, 1u);
    // Three times the quotient is 2^128 - 1, so cutting the product to three limbs loses nothing.
    EXPECT_EQ(MultiplyFull(third, WideUint<1>(3)).ShiftedRight<3>(0) + WideUint<3>(1), sum);
}

#ifdef __SIZEOF_INT128__
// GCC and Clang's own 128-bit arithmetic as the reference, on seeded random
// operands of every size.
TEST(WideUint, AgreesWithTheCompilersInt128)
{
    using U128 = unsigned __int128;
    // A fixed seed, so a failing index can be reproduced.
    std::mt19937_64 random(8);
    for (int i = 0; i < 200000; ++i) {
        // Cycles through 1 to 64, which keeps the shift below between 63 and 0; shifting a 64-bit
        // value by 64 would be undefined.
        const int bits = 1 + i % 64;
        const std::uint64_t a = random(), b = random() >> (64 - bits);
        const TProduct64 p = MultiplyFull(a, b);
        ASSERT_EQ((U128{p.High} << 64) | p.Low, U128{a} * b);

        const std::uint64_t divisor = b == 0 ? 1 : b;
        // Reducing the high half modulo the divisor keeps it below the divisor, so the quotient
        // fits in 64 bits.
        const U128 dividend = (U128{random() % divisor} << 64) | random();
        std::uint64_t remainder = 0;
        const std::uint64_t quotient = DivideWide(
            {static_cast<std::uint64_t>(dividend), static_cast<std::uint64_t>(dividend >> 64)}, divisor, &remainder);
        ASSERT_EQ(quotient, static_cast<std::uint64_t>(dividend / divisor)) << i;
        ASSERT_EQ(remainder, static_cast<std::uint64_t>(dividend % divisor)) << i;
    }
}
#endif

} // namespace
