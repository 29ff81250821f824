#pragma once

#include "image_check.h"
#include "stimulus_image.h"

#include <windows.h>

#include <cstdint>
#include <vector>

// Pixels as the screen shows them, and as they must show.
struct TScreenPixels {
    int Width = 0;
    int Height = 0;
    // Rows top to bottom, each pixel red, green, blue.
    std::vector<std::uint8_t> Bytes;

    RasterView View() const { return {Width, Height, Bytes}; }
};

// The screen's pixels in `area` (screen coordinates), read back from the
// display.
TScreenPixels ScreenPixels(const RECT& area);

// The raster as the window must show it at `scale`: each pixel a whole
// scale x scale block.
TScreenPixels Blocks(const StimulusImage& raster, int scale);
