#include "png_encoder.h"

#include <algorithm>
#include <new>
#include <stdexcept>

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

bool PrintableAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

void AppendWord(std::vector<std::uint8_t>& bytes, std::uint32_t word)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(word >> shift));
}

// A tEXt chunk: length, type, the keyword, a NUL, the text, then the CRC of
// the type and the data. tEXt's texts are Latin-1, of which ASCII reads the
// same everywhere; the one form that every PNG reader takes.
std::vector<std::uint8_t> TextChunk(const TPngText& text)
{
    if (text.Keyword.empty() || text.Keyword.size() > 79 || !PrintableAscii(text.Keyword) ||
        text.Keyword.front() == ' ' || text.Keyword.back() == ' ' || !PrintableAscii(text.Text))
        throw std::invalid_argument("not a PNG text: '" + text.Keyword + "'");
    std::vector<std::uint8_t> chunk;
    AppendWord(chunk, static_cast<std::uint32_t>(text.Keyword.size() + 1 + text.Text.size()));
    chunk.insert(chunk.end(), {'t', 'E', 'X', 't'});
    chunk.insert(chunk.end(), text.Keyword.begin(), text.Keyword.end());
    chunk.push_back(0);
    chunk.insert(chunk.end(), text.Text.begin(), text.Text.end());
    // stb's own CRC-32, the one on its chunks.
    AppendWord(chunk, stbiw__crc32(chunk.data() + 4, static_cast<int>(chunk.size() - 4)));
    return chunk;
}

// The signature (8 bytes) and IHDR (4 + 4 + 13 + 4), which stb writes first.
constexpr std::size_t HeaderEnd = 8 + 25;

} // namespace

std::vector<std::uint8_t> EncodePng(const StimulusImage& image, std::span<const TPngText> texts)
{
    std::vector<std::uint8_t> chunks;
    for (const TPngText& text : texts) {
        const std::vector<std::uint8_t> chunk = TextChunk(text);
        chunks.insert(chunks.end(), chunk.begin(), chunk.end());
    }
    std::vector<std::uint8_t> png;
    // stb fails only when it cannot allocate its buffers.
    if (!stbi_write_png_to_func(Append, &png, image.Width(), image.Height(), 3, image.Bytes().data(),
                                image.BytesPerLine()))
        throw std::bad_alloc();
    png.insert(png.begin() + HeaderEnd, chunks.begin(), chunks.end());
    return png;
}
