#pragma once

#include "stimulus_image.h"

#include <cstdint>
#include <vector>

// The exact bytes of a 24-bit Windows bitmap file of the image: the 14-byte
// file header, the 40-byte information header, then the rows bottom-up, each
// pixel blue, green, red, each row padded with zeros to a multiple of 4
// bytes. At 400 x 400 that is 54 + 400 * 1200 = 480054 bytes.
std::vector<std::uint8_t> EncodeBmp(const StimulusImage& image);
