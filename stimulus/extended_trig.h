#pragma once

#include "extended_real.h"

#include <optional>

// The sine and cosine of x correctly rounded to a 64-bit significand (to
// nearest, ties to even), the same bits on every processor. x is a fin angle
// in radians: zero or 2^-70 <= |x| < 2^26, which holds for FinAngleRadians of
// every 32-bit angle; outside that they fail with std::domain_error.
ExtendedReal ExtendedSin(const ExtendedReal& x);
ExtendedReal ExtendedCos(const ExtendedReal& x);

// The two evaluate in passes of 128, then 256, then 512 bits, each either
// deciding the correctly rounded result or declining (Ziv's strategy); they
// fail with std::logic_error should all three decline. One pass, public so
// that tests reach each of them: no argument is known that needs the 512-bit
// one. bits is one of ExtendedTrigPassBits, or std::invalid_argument.
enum class TTrig { Sine, Cosine };
inline constexpr int ExtendedTrigPassBits[] = {128, 256, 512};
std::optional<ExtendedReal> ExtendedTrigPass(TTrig function, int bits, const ExtendedReal& x);
