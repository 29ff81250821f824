#pragma once

#include "extended_real.h"

#include <cstdint>

// The angle of a fin, a whole number of degrees, in radians: (a * pi) / 180,
// the product rounded before the division.
ExtendedReal FinAngleRadians(std::int32_t angleDegrees);

// The horizontal and vertical reach of a fin of finLength pixels at
// angleDegrees: BankersRound(finLength * cos) and BankersRound(finLength * sin),
// each product rounded to the extended format first.
std::int32_t FinDX(std::int32_t finLength, std::int32_t angleDegrees);
std::int32_t FinDY(std::int32_t finLength, std::int32_t angleDegrees);
