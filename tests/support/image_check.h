#pragma once

#include "stimulus_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

// The pixels of a raster as a test compares them: Height rows top to bottom,
// each Width pixels of red, green and blue bytes.
struct RasterView {
    int Width = 0;
    int Height = 0;
    std::span<const std::uint8_t> Bytes;

    TRgb Pixel(int x, int y) const;
};

RasterView ViewOf(const StimulusImage& image);

// A pixel as the pictures in messages show it: '.' white, '#' black, 'o' any
// other colour.
char PixelChar(TRgb pixel);

// Expects `actual` to have exactly the pixels of `expected`. On failure the
// message gives the number of pixels that differ, their bounding box, the
// first few with both colours and a picture of the differing region, side
// by side; the actual, expected and difference pictures are written as PNG
// files into a folder named in the message.
::testing::AssertionResult ImageIs(RasterView actual, RasterView expected);
::testing::AssertionResult ImageIs(const StimulusImage& actual, const StimulusImage& expected);

// Expects two stimulus files (24-bit BMP) to be the same bytes. On failure
// it names the first byte that differs and, when both decode, reports their
// pixels as ImageIs does.
::testing::AssertionResult BmpIs(std::span<const std::uint8_t> actual, std::span<const std::uint8_t> expected);
