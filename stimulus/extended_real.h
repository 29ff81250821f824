#pragma once

#include <cstdint>
#include <limits>

// Halves of spans and the fin extents are evaluated in the x87 80-bit
// extended format (64-bit significand, round to nearest after every
// operation). Double precision gives other pixels at some settings (fin
// length 3 at 60 degrees), so refuse to build where long double is anything
// else.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::round_style == std::round_to_nearest);

using Extended = long double;

// x to the nearest integer, an exact half to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2). A result beyond the 32-bit range
// (only FinLength -2147483648 at 180 degrees reaches one) wraps around, as the
// 32-bit integer that receives it would.
std::int32_t BankersRound(Extended x);
