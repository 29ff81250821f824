#pragma once

#include "stimulus_image.h"

#include <cstdint>
#include <vector>

// A lossless PNG of the image's pixels (8-bit RGB). Only the pixels are
// promised: the compressed bytes are the encoder's own.
std::vector<std::uint8_t> EncodePng(const StimulusImage& image);
