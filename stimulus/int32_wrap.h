#pragma once

#include <cstdint>

// Settings are 32-bit signed integers and their arithmetic wraps around, as
// the original desktop program's did. Signed overflow is undefined in C++, so
// the sums are taken in unsigned arithmetic (which wraps by definition) and
// converted back (which C++20 defines as modular). Each wrapped expression
// carries the plain formula that it computes in a comment above it, so that
// it can be checked by eye.

inline std::int32_t Add32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t Sub32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline std::int32_t Mul32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

inline std::int32_t Neg32(std::int32_t a)
{
    return Sub32(0, a);
}
