// The engine's exact fin arithmetic against MPFR at a 64-bit precision.
#include "extended_trig.h"
#include "fin_geometry.h"
#include "mpfr_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <stdexcept>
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

// The passes of 128, 256 and 512 bits that ExtendedSin and ExtendedCos try
// in turn (Ziv's strategy), each on its own. Every pass that decides must
// give MPFR's bits, and the 512-bit pass must decide; returns the narrowest
// pass that decides (0 for none, a failure).
int NarrowestPass(TTrig function, const ExtendedReal& x, const ExtendedReal& expected)
{
    int narrowest = 0;
    for (const int bits : ExtendedTrigPassBits) {
        const std::optional<ExtendedReal> result = ExtendedTrigPass(function, bits, x);
        if (!result)
            continue;
        if (!(*result == expected))
            ADD_FAILURE() << (function == TTrig::Sine ? "sin " : "cos ") << Describe(x) << " at " << bits
                          << " bits: " << Describe(*result) << ", MPFR " << Describe(expected);
        narrowest = narrowest == 0 ? bits : narrowest;
    }
    EXPECT_TRUE(ExtendedTrigPass(function, 512, x).has_value())
        << (function == TTrig::Sine ? "sin " : "cos ") << Describe(x) << ": 512 bits do not decide";
    return narrowest;
}

ExtendedReal Argument(bool negative, std::uint64_t significand, std::int32_t exponent)
{
    return ExtendedReal::Rounded(negative, WideUint<1>(significand), exponent);
}

TEST(ExactSinePasses, TheNarrowestPassThatDecides)
{
    // 128 bits decide but where the result lies near zero, so that they hold
    // too few of its bits: at some multiples of 90 degrees (1930 of the
    // 12000002 sines and cosines within 3 million degrees of 0, cos 90 and
    // sin 180 among them) and at the smallest arguments. There the functions
    // return the 256-bit pass's result. No argument is known that needs 512
    // bits: that pass is reached here only.
    struct Row {
        TTrig function;
        ExtendedReal x;
        int narrowest;
    };
    const Row rows[] = {
        {TTrig::Sine, FinAngleRadians(30), 128},
        {TTrig::Cosine, FinAngleRadians(30), 128},
        {TTrig::Sine, FinAngleRadians(90), 128},
        {TTrig::Cosine, FinAngleRadians(90), 256},
        {TTrig::Sine, FinAngleRadians(180), 256},
        {TTrig::Cosine, FinAngleRadians(-270), 256},
        {TTrig::Sine, FinAngleRadians(-2942460), 256},
        {TTrig::Cosine, FinAngleRadians(-2993130), 256},
        {TTrig::Sine, FinAngleRadians(Int32Max), 128},
        {TTrig::Sine, Argument(false, std::uint64_t{1} << 63, -133), 256}, // 2^-70, the smallest
        {TTrig::Cosine, Argument(true, std::uint64_t{1} << 63, -133), 128},
        {TTrig::Sine, Argument(true, ~std::uint64_t{0}, -38), 128}, // the largest, just below 2^26
        {TTrig::Cosine, Argument(false, ~std::uint64_t{0}, -38), 128},
    };
    for (const Row& row : rows) {
        const mpfr_oracle::TSineCosine expected = mpfr_oracle::SinCos(row.x);
        const bool sine = row.function == TTrig::Sine;
        EXPECT_EQ(NarrowestPass(row.function, row.x, sine ? expected.Sine : expected.Cosine), row.narrowest)
            << (sine ? "sin " : "cos ") << Describe(row.x);
        const ExtendedReal result = sine ? ExtendedSin(row.x) : ExtendedCos(row.x);
        EXPECT_TRUE(result == (sine ? expected.Sine : expected.Cosine)) << Describe(row.x);
    }
    EXPECT_THROW(ExtendedTrigPass(TTrig::Sine, 64, FinAngleRadians(30)), std::invalid_argument);
}

TEST(ExactSinePasses, EveryPassAgreesWithMpfrOverTheDomain)
{
    // Seeded arguments with exponents spread evenly from the smallest
    // magnitude, 2^-70, to the largest, below 2^26, of either sign; stops at
    // the first that fails.
    std::mt19937_64 random(19);
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const ExtendedReal x =
            Argument((random() & 1u) != 0, random() | std::uint64_t{1} << 63, -133 + static_cast<int>(random() % 96));
        const mpfr_oracle::TSineCosine expected = mpfr_oracle::SinCos(x);
        NarrowestPass(TTrig::Sine, x, expected.Sine);
        NarrowestPass(TTrig::Cosine, x, expected.Cosine);
    }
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
