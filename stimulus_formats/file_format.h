#pragma once

#include "png_encoder.h"
#include "stimulus_image.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The formats a stimulus is written in, and the one place that tells them
// apart by a file's name, so that every front end that writes files chooses
// alike.
enum class TFileFormat { Bmp, Png };

// The format that a name's ending asks for: ".bmp" or ".png", in any mix of
// upper and lower case; none for any other ending. What a front end does
// with another ending is its own rule: the renderer refuses it, while the
// window and Python write BMP whatever the name.
std::optional<TFileFormat> FormatOfName(std::string_view name);

// The image's file in `format`: the window's 24-bit BMP, or a lossless PNG
// with `texts` (DrawingRecord) as its text chunks. The BMP holds the pixels
// alone, as the window saves them.
std::vector<std::uint8_t> EncodeImage(const StimulusImage& image, TFileFormat format,
                                      std::span<const TPngText> texts);
