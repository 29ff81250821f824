/*
 * Keeps a drawn image's bytes and describes them to Python as a three-dimensional buffer that
 * points into this object.
 */
#include "pixel_buffer.h"

#include <utility>

namespace py = pybind11;

TPixelBuffer::TPixelBuffer(StimulusImage image)
    : width_(image.Width()),
      height_(image.Height()),
      bytes_(std::move(image).TakeBytes())
{
}

py::buffer_info TPixelBuffer::Buffer()
{
    // The strides are in bytes: at width 400 they are 1200, 3 and 1, so green at row 2, column 5
    // is byte 2400 + 15 + 1 = 2416. Views point into bytes_, which must not be reallocated while
    // one exists.
    return py::buffer_info(bytes_.data(), 1, py::format_descriptor<std::uint8_t>::format(), 3,
                           {height_, width_, py::ssize_t{3}}, {3 * width_, py::ssize_t{3}, py::ssize_t{1}});
}
