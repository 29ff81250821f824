#pragma once

#include "int32_wrap.h"

#include <cstdint>

// A colour word: red in the low byte, then green, then blue.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// Grey level g as a colour word, g * 0x010101 in 32-bit arithmetic, unclamped:
// for 0 .. 255 red, green and blue are all g.
inline TColor GreyToColor(std::int32_t grey)
{
    return Mul32(grey, 65793);
}

// The colour that a word shows. A grey level outside 0 .. 255 gives a word
// whose high byte is set or whose bytes differ; we show its three low bytes
// as red, green and blue and ignore the high byte, so every word still
// names exactly one colour.
struct TRgb {
    std::uint8_t Red, Green, Blue;
    friend bool operator==(TRgb, TRgb) = default;
};

inline TRgb ColorToRgb(TColor color)
{
    const auto word = static_cast<std::uint32_t>(color);
    return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
            static_cast<std::uint8_t>(word >> 16)};
}
