#pragma once

#include "extended_real.h"

// The sine and cosine of x correctly rounded to a 64-bit significand (to
// nearest, ties to even), the same bits on every processor. x is a fin angle
// in radians: zero or 2^-70 <= |x| < 2^26, which holds for FinAngleRadians of
// every 32-bit angle; outside that they fail with std::domain_error.
ExtendedReal ExtendedSin(const ExtendedReal& x);
ExtendedReal ExtendedCos(const ExtendedReal& x);
