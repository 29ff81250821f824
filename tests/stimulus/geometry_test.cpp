// Rounding and fin extents at a 64-bit significand.
#include "case_names.h"
#include "extended_real.h"
#include "extended_trig.h"
#include "fin_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <ostream>

// Failures show the bits.
void PrintTo(const ExtendedReal& x, std::ostream* out)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s0x%016llX * 2^%d", x.Negative() ? "-" : "",
                  static_cast<unsigned long long>(x.Significand()), static_cast<int>(x.Exponent()));
    *out << text;
}

namespace {

// A double's value, exactly.
ExtendedReal Exactly(double value)
{
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return ExtendedReal::Rounded(value < 0, WideUint<1>(significand), exponent - 64);
}

ExtendedReal Bits(bool negative, std::uint64_t significand, std::int32_t exponent)
{
    return ExtendedReal::Rounded(negative, WideUint<1>(significand), exponent);
}

const ExtendedReal Pi = Bits(false, 0xC90FDAA22168C235, -62); // 3.1415926535897932385

TEST(BankersRound, HalvesGoToTheEvenNeighbour)
{
    for (const auto& [x, rounded] : {std::pair{0.5, 0}, std::pair{1.5, 2}, std::pair{2.5, 2}, std::pair{75.5, 76},
                                     std::pair{-0.5, 0}, std::pair{-1.5, -2}, std::pair{-2.5, -2}, std::pair{2.6, 3},
                                     std::pair{-2.6, -3}, std::pair{1073741823.5, 1073741824}, std::pair{0.25, 0},
                                     std::pair{1e-30, 0}, std::pair{3.0, 3}, std::pair{-2147483648.0, -2147483647 - 1}}) {
        EXPECT_EQ(BankersRound(Exactly(x)), rounded) << x;
    }
    // The largest values below a half and above it, one unit of the last place away.
    EXPECT_EQ(BankersRound(Bits(false, 0xFFFFFFFFFFFFFFFF, -65)), 0);
    EXPECT_EQ(BankersRound(Bits(false, 0x8000000000000001, -64)), 1);
    EXPECT_EQ(BankersRound(Bits(true, 0x8000000000000001, -64)), -1);
    EXPECT_EQ(BankersRound(ExtendedReal()), 0);
}

TEST(BankersRound, BeyondThe32BitRangeWrapsLikeThe32BitResult)
{
    EXPECT_EQ(BankersRound(Exactly(2147483648.0)), -2147483647 - 1);
    EXPECT_EQ(BankersRound(Exactly(-2147483648.0)), -2147483647 - 1);
    EXPECT_EQ(BankersRound(Exactly(4294967297.0)), 1);
    EXPECT_EQ(BankersRound(Exactly(0x1p70)), 0);
}

TEST(BankersHalf, RoundsHalvesOfOddNumbersToTheEvenNeighbour)
{
    for (const auto& [n, half] : {std::pair{149, 74}, std::pair{150, 75}, std::pair{151, 76}, std::pair{153, 76},
                                  std::pair{155, 78}, std::pair{1, 0}, std::pair{3, 2}, std::pair{-1, 0},
                                  std::pair{-3, -2}, std::pair{-5, -2}, std::pair{0, 0},
                                  std::pair{2147483647, 1073741824}, std::pair{-2147483647, -1073741824},
                                  std::pair{-2147483647 - 1, -1073741824}}) {
        EXPECT_EQ(BankersHalf(n), half) << n;
    }
}

TEST(ExtendedReal, ProductsAndQuotientsRoundToNearestEven)
{
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1: the dropped 1 is far below a half.
    const ExtendedReal allOnes = Bits(false, 0xFFFFFFFFFFFFFFFF, 0);
    EXPECT_EQ(allOnes * allOnes, Bits(false, 0xFFFFFFFFFFFFFFFE, 64));
    // 2^128 - 2^63: 64 ones and an exact half; to even carries out to 2^128.
    WideUint<2> nearlyPower(std::uint64_t{1} << 63);
    nearlyPower.SetLimb(1, 0xFFFFFFFFFFFFFFFF);
    EXPECT_EQ(ExtendedReal::Rounded(false, nearlyPower, 0), Bits(false, 0x8000000000000000, 65));
    // The same with a sticky bit below it.
    EXPECT_EQ(ExtendedReal::Rounded(false, nearlyPower - WideUint<2>(std::uint64_t{1} << 62), 0, true),
              Bits(false, 0xFFFFFFFFFFFFFFFF, 64));
    // (2^63 + 1) * 3 = 2^64 + 2^63 + 3: the dropped bit is 1, exactly half: to even.
    const ExtendedReal product = Bits(false, 0x8000000000000001, 0) * ExtendedReal::FromInt32(3);
    EXPECT_EQ(product, Bits(false, 0xC000000000000002, 1));
    EXPECT_EQ(Bits(false, 0x8000000000000003, 0) * ExtendedReal::FromInt32(-3), Bits(true, 0xC000000000000004, 1));
    // 1/3 and 2/3: 0xAAAA... rounds down and up.
    EXPECT_EQ(ExtendedReal::FromInt32(1).DividedBy(3), Bits(false, 0xAAAAAAAAAAAAAAAB, -65));
    EXPECT_EQ(ExtendedReal::FromInt32(-2).DividedBy(3), Bits(true, 0xAAAAAAAAAAAAAAAB, -64));
    EXPECT_EQ(ExtendedReal::FromInt32(-2147483647 - 1), Exactly(-2147483648.0));
    EXPECT_TRUE((ExtendedReal::FromInt32(0) * Pi).IsZero());
}

struct TTrigBits {
    std::int32_t angle;
    ExtendedReal x, sine, cosine;
};

// Correctly rounded values, from MPFR at 64 bits, so that every build of the
// engine (on any processor) checks the same bits: the angles of the worked
// values, sines and cosines next to zero (89, 90, 180, 181 degrees), angles
// whose tiny sine or cosine takes the second, wider evaluation
// (-2942460, -2993130 degrees) and the ends of the 32-bit range. Each
// argument x is (a * pi) / 180 with the product rounded first, as MPFR gives
// it; a * (pi / 180) would differ in the last bit at 30 degrees.
const TTrigBits TrigTable[] = {
    {1, Bits(false, 0x8EFA351294E9C8AE, -69), Bits(false, 0x8EF8595C4EE8F2B0, -69), Bits(false, 0xFFF604BFAD7C4DCF, -64)},
    {30, Bits(false, 0x860A91C16B9B2C24, -64), Bits(false, 0x8000000000000001, -64), Bits(false, 0xDDB3D742C265539D, -64)},
    {45, Bits(false, 0xC90FDAA22168C235, -64), Bits(false, 0xB504F333F9DE6485, -64), Bits(false, 0xB504F333F9DE6484, -64)},
    {60, Bits(false, 0x860A91C16B9B2C24, -63), Bits(false, 0xDDB3D742C265539E, -64), Bits(false, 0xFFFFFFFFFFFFFFFD, -65)},
    {89, Bits(false, 0xC6D3F1CDD7151B12, -63), Bits(false, 0xFFF604BFAD7C4DCF, -64), Bits(false, 0x8EF8595C4EE8F2B4, -69)},
    {90, Bits(false, 0xC90FDAA22168C235, -63), Bits(false, 0x8000000000000000, -63), Bits(true, 0xECE675D1FC8F8CBB, -129)},
    {150, Bits(false, 0xA78D3631C681F72C, -62), Bits(false, 0x8000000000000000, -64), Bits(true, 0xDDB3D742C265539E, -64)},
    {180, Bits(false, 0xC90FDAA22168C235, -62), Bits(true, 0xECE675D1FC8F8CBB, -128), Bits(true, 0x8000000000000000, -63)},
    {181, Bits(false, 0xCA2DCF0C469295C6, -62), Bits(true, 0x8EF8595C4EE8F2A0, -69), Bits(true, 0xFFF604BFAD7C4DCF, -64)},
    {359, Bits(false, 0xC880E06D0ED3D86C, -61), Bits(true, 0x8EF8595C4EE8F2C7, -69), Bits(false, 0xFFF604BFAD7C4DCF, -64)},
    {100001, Bits(false, 0xDA2B1835AF8BCEC0, -53), Bits(true, 0xFB4BEB49C5B60EF9, -64), Bits(false, 0xC3636EEBB3126E8B, -66)},
    {-2942460, Bits(true, 0xC89B9D77BBAD71A5, -48), Bits(false, 0x81BB602577CA626F, -112), Bits(true, 0x8000000000000000, -63)},
    {-2993130, Bits(true, 0xCC0FF93360CC646B, -48), Bits(true, 0x8000000000000000, -63), Bits(true, 0x9B43BF200C633491, -113)},
    {123456789, Bits(false, 0x83839DCED671EB91, -42), Bits(true, 0xA0305B3D42F598BB, -66), Bits(true, 0xFCD924A17F1F4D21, -64)},
    {2147483647, Bits(false, 0x8EFA351176F55E89, -38), Bits(false, 0xCC736075138F817F, -64), Bits(true, 0x9A108CA2AE4C1D0B, -64)},
    {-2147483647 - 1, Bits(true, 0x8EFA351294E9C8AE, -38), Bits(true, 0xC9BB129FA342ED7E, -64), Bits(true, 0x9D9BFD8DEE1B3639, -64)},
};

TEST(ExtendedTrig, CorrectlyRoundedAtKnownAngles)
{
    for (const TTrigBits& row : TrigTable) {
        const ExtendedReal x = FinAngleRadians(row.angle);
        EXPECT_EQ(x, row.x) << row.angle;
        EXPECT_EQ(ExtendedSin(x), row.sine) << row.angle;
        EXPECT_EQ(ExtendedCos(x), row.cosine) << row.angle;
    }
    EXPECT_TRUE(ExtendedSin(FinAngleRadians(0)).IsZero());
    EXPECT_EQ(ExtendedCos(FinAngleRadians(0)), ExtendedReal::FromInt32(1));
}

TEST(ExtendedTrig, RefusesArgumentsBeyondTheAnglesOfWholeDegrees)
{
    EXPECT_THROW(ExtendedSin(Exactly(0x1p26)), std::domain_error);
    EXPECT_THROW(ExtendedCos(Exactly(-0x1p27)), std::domain_error);
    EXPECT_THROW(ExtendedSin(Exactly(0x1p-80)), std::domain_error);
    EXPECT_NO_THROW(ExtendedSin(Exactly(0x1p26 - 0x1p-26)));
}

struct Extent {
    std::int32_t finLength, angle, dx, dy;
};

class FinExtents : public ::testing::TestWithParam<Extent> {};

TEST_P(FinExtents, RoundTheExtendedProduct)
{
    EXPECT_EQ(FinDX(GetParam().finLength, GetParam().angle), GetParam().dx);
    EXPECT_EQ(FinDY(GetParam().finLength, GetParam().angle), GetParam().dy);
}

// Laid out by hand: grouped by what they show.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, FinExtents,
    ::testing::Values(Extent{50, 30, 43, 25}, Extent{50, 150, -43, 25}, Extent{50, 45, 35, 35},
                      // 3 cos 60 lies just below 1.5 in the extended format;
                      // double precision would round it to 2.
                      Extent{3, 60, 1, 3}, Extent{3, 120, -2, 3},
                      // sin 30 comes out one unit in the last place above
                      // 0.5 and sin 150 exactly 0.5: for 4k + 1 lengths the
                      // outward fin reaches one pixel higher.
                      Extent{5, 30, 4, 3}, Extent{5, 150, -4, 2}, Extent{9, 30, 8, 5}, Extent{9, 150, -8, 4},
                      Extent{50, 90, 0, 50}, Extent{50, 0, 50, 0}, Extent{50, 180, -50, 0}, Extent{0, 30, 0, 0},
                      Extent{-50, 30, -43, -25}, Extent{50, 390, 43, 25}, Extent{50, -30, 43, -25}),
    [](const auto& info) {
        return "Length" + CaseNumber(info.param.finLength) + "Angle" + CaseNumber(info.param.angle);
    });
// clang-format on

TEST(FinExtents, ExtremeInputsStayIn32Bits)
{
    EXPECT_EQ(FinDX(2147483647, 0), 2147483647);
    EXPECT_EQ(FinDX(-2147483647 - 1, 0), -2147483647 - 1);
    // -2^31 * cos(180 degrees) = +2^31, one beyond the range: wraps.
    EXPECT_EQ(FinDX(-2147483647 - 1, 180), -2147483647 - 1);
    for (std::int32_t angle : {2147483647, -2147483647 - 1, 1073741824, 123456789}) {
        const std::int32_t dx = FinDX(2147483647, angle);
        const std::int32_t dy = FinDY(2147483647, angle);
        // A whole turn's worth of fins lies within the fin length.
        EXPECT_LE(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy, 4.7e18) << angle;
    }
}

} // namespace
