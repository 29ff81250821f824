// Rounding and fin extents in the 80-bit extended format.
#include "extended_real.h"
#include "fin_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(BankersRound, HalvesGoToTheEvenNeighbour)
{
    for (const auto& [x, rounded] : {std::pair{0.5L, 0}, std::pair{1.5L, 2}, std::pair{2.5L, 2}, std::pair{75.5L, 76},
                                     std::pair{-0.5L, 0}, std::pair{-1.5L, -2}, std::pair{-2.5L, -2},
                                     std::pair{0.49999999999999999995L, 0}, std::pair{2.6L, 3}, std::pair{-2.6L, -3},
                                     std::pair{1073741823.5L, 1073741824}}) {
        EXPECT_EQ(BankersRound(x), rounded) << static_cast<double>(x);
    }
}

TEST(BankersRound, BeyondThe32BitRangeWrapsLikeThe32BitResult)
{
    EXPECT_EQ(BankersRound(2147483648.0L), -2147483647 - 1);
    EXPECT_EQ(BankersRound(-2147483648.0L), -2147483647 - 1);
}

TEST(FinAngleRadians, MultipliesByPiBeforeDividing)
{
    // (a * pi) / 180, not a * (pi / 180): the two differ in the last bit at 30.
    const long double pi = 3.14159265358979323846264338327950288L;
    volatile long double degree = pi / 180; // kept from being folded into the product
    EXPECT_EQ(FinAngleRadians(180), pi);
    EXPECT_EQ(FinAngleRadians(30), (30 * pi) / 180);
    EXPECT_NE(FinAngleRadians(30), 30 * degree);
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
                      Extent{-50, 30, -43, -25}, Extent{50, 390, 43, 25}, Extent{50, -30, 43, -25}));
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
