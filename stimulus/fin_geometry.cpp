#include "fin_geometry.h"

#include <cmath>

namespace {

// pi rounded to a 64-bit significand: 3.1415926535897932385.
constexpr Extended Pi = 3.14159265358979323846264338327950288L;

} // namespace

Extended FinAngleRadians(std::int32_t angleDegrees)
{
    const Extended product = static_cast<Extended>(angleDegrees) * Pi;
    return product / 180;
}

std::int32_t FinDX(std::int32_t finLength, std::int32_t angleDegrees)
{
    const Extended reach = static_cast<Extended>(finLength) * std::cos(FinAngleRadians(angleDegrees));
    return BankersRound(reach);
}

std::int32_t FinDY(std::int32_t finLength, std::int32_t angleDegrees)
{
    const Extended reach = static_cast<Extended>(finLength) * std::sin(FinAngleRadians(angleDegrees));
    return BankersRound(reach);
}
