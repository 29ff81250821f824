#pragma once

#include "stimulus_image.h"

#include <pybind11/numpy.h>

// The image's pixels as a numpy array of shape (height, width, 3), uint8,
// red, green, blue, row 0 at the top. The array takes the image's bytes over
// without a copy and owns them; it is writable, like any array a caller
// makes.
pybind11::array_t<std::uint8_t> PixelArray(StimulusImage image);
