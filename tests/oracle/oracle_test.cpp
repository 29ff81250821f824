// The engine's exact fin arithmetic against MPFR at a 64-bit precision.
#include "extended_trig.h"
#include "fin_geometry.h"
#include "mpfr_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t Int32Min = -2147483647 - 1;
constexpr std::int32_t Int32Max = 2147483647;

double ToDouble(const ExtendedReal& x)
{
    const double magnitude = std::ldexp(static_cast<double>(x.Significand()), x.Exponent());
    return x.Negative() ? -magnitude : magnitude;
}

std::string Describe(const ExtendedReal& x)
{
    char text[80];
    std::snprintf(text, sizeof text, "%s0x%016llx * 2^%d", x.Negative() ? "-" : "",
                  static_cast<unsigned long long>(x.Significand()), static_cast<int>(x.Exponent()));
    return text;
}

// Compares the radians, sine and cosine of one angle; returns false (with a
// failure naming the angle and the bits) when any differs.
bool AgreesAt(std::int32_t angle)
{
    const ExtendedReal x = FinAngleRadians(angle);
    const ExtendedReal expectedX = mpfr_oracle::FinAngleRadians(angle);
    if (!(x == expectedX)) {
        ADD_FAILURE() << "FinAngleRadians(" << angle << ") = " << Describe(x) << ", MPFR " << Describe(expectedX);
        return false;
    }
    const mpfr_oracle::TSineCosine expected = mpfr_oracle::SinCos(x);
    const ExtendedReal sine = ExtendedSin(x), expectedSine = expected.Sine;
    const ExtendedReal cosine = ExtendedCos(x), expectedCosine = expected.Cosine;
    if (!(sine == expectedSine) || !(cosine == expectedCosine)) {
        ADD_FAILURE() << "angle " << angle << ": sin " << Describe(sine) << ", MPFR " << Describe(expectedSine)
                      << "; cos " << Describe(cosine) << ", MPFR " << Describe(expectedCosine);
        return false;
    }
    return true;
}

// Stops after a few failures, so that a fault does not print thousands.
void ExpectAgreement(const std::vector<std::int32_t>& angles)
{
    int failures = 0;
    for (std::int32_t angle : angles) {
        failures += AgreesAt(angle) ? 0 : 1;
        if (failures == 5)
            FAIL() << "stopped after 5 angles that differ";
    }
}

TEST(ExactSine, EveryAngleWithinAHundredThousandDegrees)
{
    std::vector<std::int32_t> angles;
    for (std::int32_t angle = -100000; angle <= 100000; ++angle)
        angles.push_back(angle);
    ExpectAgreement(angles);
}

TEST(ExactSine, ASpreadOverThe32BitRange)
{
    // A stride prime to 360 and to 2^32 visits every residue class of the
    // full turn and every magnitude; the ends of the range as well.
    std::vector<std::int32_t> angles{Int32Min, Int32Min + 1, Int32Max - 1, Int32Max};
    constexpr std::int64_t stride = 65539; // prime
    for (std::int64_t angle = Int32Min + 7; angle <= Int32Max; angle += stride)
        angles.push_back(static_cast<std::int32_t>(angle));
    ExpectAgreement(angles);
}

void ExpectExtent(std::int32_t finLength, std::int32_t angle)
{
    const ExtendedReal x = FinAngleRadians(angle);
    EXPECT_EQ(FinDX(finLength, angle), mpfr_oracle::Extent(finLength, mpfr_oracle::Cos(x)))
        << "FinDX, fin length " << finLength << ", angle " << angle;
    EXPECT_EQ(FinDY(finLength, angle), mpfr_oracle::Extent(finLength, mpfr_oracle::Sin(x)))
        << "FinDY, fin length " << finLength << ", angle " << angle;
}

TEST(ExactExtents, LengthsWhoseProductLiesNearAHalf)
{
    ExpectExtent(3, 60);
    ExpectExtent(3, 120);
    for (std::int32_t k = 0; k < 2000; ++k) {
        for (std::int32_t angle : {30, 150, -30, 210, 390})
            ExpectExtent(4 * k + 1, angle);
    }
    // For a spread of angles, the lengths L where L sin or L cos lands
    // nearest (j + 1/2) for j across the whole range of lengths, and their
    // neighbours.
    for (std::int32_t angle = -719; angle <= 719; angle += 7) {
        const double s = ToDouble(mpfr_oracle::Sin(FinAngleRadians(angle)));
        const double c = ToDouble(mpfr_oracle::Cos(FinAngleRadians(angle)));
        for (const double value : {s, c}) {
            if (value == 0)
                continue;
            for (double j = 0.5; j < 2.0e9; j = j * 3 + 0.5) {
                const double length = j / (value < 0 ? -value : value);
                if (length > 2.1e9)
                    break;
                const auto centre = static_cast<std::int32_t>(length);
                for (std::int32_t delta = -1; delta <= 1; ++delta) {
                    ExpectExtent(centre + delta, angle);
                    ExpectExtent(-(centre + delta), angle);
                }
            }
        }
    }
}

TEST(ExactExtents, HugeLengthsAndAngles)
{
    for (std::int32_t length : {Int32Max, Int32Max - 1, Int32Min, Int32Min + 1, 1 << 30, 999999999}) {
        for (std::int32_t angle :
             {0, 1, 29, 30, 45, 60, 89, 90, 179, 180, 181, 359, Int32Max, Int32Min, 123456789, -987654321})
            ExpectExtent(length, angle);
    }
}

} // namespace
