#pragma once

#include "stimulus_image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The exact bytes of a 24-bit Windows bitmap file of the image: the 14-byte
// file header, the 40-byte information header, then the rows bottom-up, each
// pixel blue, green, red, each row padded with zeros to a multiple of 4
// bytes. At 400 x 400 that is 54 + 400 * 1200 = 480054 bytes.
std::vector<std::uint8_t> EncodeBmp(const StimulusImage& image);

// Where the pixels begin in the file, after its two headers.
inline constexpr std::size_t BmpPixelOffset = 54;

// The size of the file of an image of that size.
std::size_t BmpFileSize(int width, int height);

// The file written into `file` of that size, its padding included, for a
// caller that owns the memory.
void EncodeBmpInto(const StimulusImage& image, std::span<std::uint8_t> file);

// The file of an image drawn straight into `file` (BmpFileSize() bytes),
// its pixels being the file's from BmpPixelOffset on (StimulusImage's constructor
// with memory of the caller's): the headers are written and the rows put
// into the file's order where they stand, so that no other memory is taken,
// as the Python module's bmp() does. Only for a width that is a multiple of
// 4, whose rows need no padding; the image's pixels are the file's after.
void EncodeBmpInPlace(const StimulusImage& image, std::span<std::uint8_t> file);
