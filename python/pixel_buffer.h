#pragma once

#include "stimulus_image.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

// A drawn picture handed to Python: the image's bytes, taken over without a
// copy, offered through the buffer protocol as a writable array of shape
// (height, width, 3) of unsigned bytes, red, green, blue, row 0 at the top.
// numpy.asarray() views it without a copy, whatever numpy's version: nothing
// here uses numpy's C interface, whose module names numpy 2 changed.
class TPixelBuffer {
public:
    explicit TPixelBuffer(StimulusImage image);

    pybind11::buffer_info Buffer();

private:
    pybind11::ssize_t width_;
    pybind11::ssize_t height_;
    std::vector<std::uint8_t> bytes_;
};
