#pragma once

#include "colour.h"
#include "settings.h"

#include <cstdint>

// The width and height of both stimulus images, as the window shows them and
// the file holds them.
inline constexpr int StimulusSize = 400;

// The fixed point about which every main line is placed; it does not follow
// the image's size.
inline constexpr std::int32_t StimulusCentre = 200;

// Where a main line of `length` x `width` pixels lies, centred on
// StimulusCentre. The spans are one more than the length and width, so that
// under the canvas's rules (a line stops short of its end, a rectangle fills
// one less than its corners) the line covers exactly length x width pixels:
//
//   length 150:  SpanX 151, MainLeft 200 - BankersRound(75.5) = 124,
//                MainRight 124 + 151 - 2 = 273   -> columns 124 .. 273
struct TMainLinePlacement {
    std::int32_t SpanX;
    std::int32_t SpanY;
    std::int32_t MainLeft;   // first column
    std::int32_t MainTop;    // first row
    std::int32_t MainRight;  // last column
    std::int32_t MainBottom; // last row
    bool LineMode;           // a one-pixel line rather than a filled bar
};

TMainLinePlacement PlaceMainLine(std::int32_t length, std::int32_t width);

// The frame and the fill that the test figure and the comparison share.
struct TFrameAndFill {
    bool FrameShown; // a frame is drawn when its pen is at least 1 pixel wide
    TColor FrameColor;
    TColor FillColor;
};

TFrameAndFill DeriveFrameAndFill(std::int32_t frameBrightness, std::int32_t fillBrightness,
                                 std::int32_t frameThickness);

// Everything a test figure derives from its settings, for one drawing.
struct TDerivedValues : TMainLinePlacement, TFrameAndFill {
    bool FinsShown; // fins are painted when their pen is at least 1 pixel wide
    TColor FinColor;
    std::int32_t PairOffset; // half the stacked pair's gap
};

TDerivedValues DeriveValues(const TStimulusSettings& settings);
