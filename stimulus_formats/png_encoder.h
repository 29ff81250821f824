#pragma once

#include "stimulus_image.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One text chunk of a PNG file: a keyword and its text.
struct TPngText {
    std::string Keyword;
    std::string Text;
};

// A lossless PNG of the image's pixels (8-bit RGB), with `texts` as tEXt
// chunks between the header and the pixels, in their order. Only the pixels
// and the texts are promised: the compressed bytes are the encoder's own.
// A keyword must be 1 to 79 printable ASCII characters without a space at
// either end, a text printable ASCII: std::invalid_argument otherwise.
std::vector<std::uint8_t> EncodePng(const StimulusImage& image, std::span<const TPngText> texts);
