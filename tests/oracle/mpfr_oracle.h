#pragma once

#include "extended_real.h"

#include <cstdint>

// The fin arithmetic done by MPFR at a 64-bit precision, rounding to nearest
// after every step: the reference that the engine's own exact arithmetic is
// checked against. Each call works on its own MPFR numbers, so threads may
// share nothing.
namespace mpfr_oracle {

ExtendedReal FinAngleRadians(std::int32_t angleDegrees);
ExtendedReal Sin(const ExtendedReal& x);
ExtendedReal Cos(const ExtendedReal& x);
// Both at once, faster than apart.
struct TSineCosine {
    ExtendedReal Sine, Cosine;
};
TSineCosine SinCos(const ExtendedReal& x);
// BankersRound(finLength * value) with the product rounded to 64 bits first,
// wrapped to 32 bits.
std::int32_t Extent(std::int32_t finLength, const ExtendedReal& value);

} // namespace mpfr_oracle
