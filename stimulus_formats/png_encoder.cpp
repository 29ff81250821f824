#include "png_encoder.h"

#include <new>

// stb_image_write, private to this file: static functions, no file access.
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

void Append(void* context, void* data, int size)
{
    auto& png = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    png.insert(png.end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> EncodePng(const StimulusImage& image)
{
    std::vector<std::uint8_t> png;
    // stb fails only when it cannot allocate its buffers.
    if (!stbi_write_png_to_func(Append, &png, image.Width(), image.Height(), 3, image.Bytes().data(),
                                image.BytesPerLine()))
        throw std::bad_alloc();
    return png;
}
