/*
 * Hands an image's bytes to numpy by moving them to the heap and tying their lifetime to a capsule
 * that the array holds as its base.
 */
#include "pixel_array.h"

#include <memory>
#include <utility>
#include <vector>

namespace py = pybind11;

py::array_t<std::uint8_t> PixelArray(StimulusImage image)
{
    // The size is read before TakeBytes takes the image's contents.
    const auto height = static_cast<py::ssize_t>(image.Height());
    const auto width = static_cast<py::ssize_t>(image.Width());
    using Bytes = std::vector<std::uint8_t>;
    auto bytes = std::make_unique<Bytes>(std::move(image).TakeBytes());
    std::uint8_t* pixels = bytes->data();
    // The capsule deletes the bytes when the array (its base) goes.
    py::capsule owner(bytes.get(), [](void* held) { delete static_cast<Bytes*>(held); });
    // Released only once the capsule exists: if making it throws, the unique_ptr still frees the
    // bytes, and afterwards the capsule alone does.
    bytes.release();
    return py::array_t<std::uint8_t>({height, width, py::ssize_t{3}}, pixels, owner);
}
