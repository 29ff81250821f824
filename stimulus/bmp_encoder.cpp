/*
 * Turns a finished image into the bytes of a 24-bit bitmap, by two routes that share the header
 * code. One copies each row to its mirrored place in a separate buffer, then reorders its channels
 * and pads it. The other takes an image whose pixels already lie in the file's memory and reverses
 * the rows and swaps the channels there. Both skip the channel swap when the image is all grey,
 * since equal red and blue make it pointless.
 */
#include "bmp_encoder.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
static_assert(FileHeaderSize + InfoHeaderSize == BmpPixelOffset);

class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::uint8_t* out) : out_(out) {}

    void U16(std::uint16_t value) { Bytes(value, 2); }
    void U32(std::uint32_t value) { Bytes(value, 4); }
    void I32(std::int32_t value) { Bytes(static_cast<std::uint32_t>(value), 4); }

private:
    void Bytes(std::uint32_t value, int count)
    {
        // Shifting takes the low byte first whatever the host's byte order, so 0x4D42 goes out as
        // 42 4D.
        for (int i = 0; i < count; ++i)
            *out_++ = static_cast<std::uint8_t>(value >> (8 * i));
    }

    std::uint8_t* out_;
};

std::uint32_t RowSize(int width)
{
    // Rounds the row's bits up to whole 32-bit words: width 400 gives 9631 / 32 = 300 words, 1200
    // bytes; width 3 gives 103 / 32 = 3 words, 12 bytes for 9 of pixels.
    return (24 * static_cast<std::uint32_t>(width) + 31) / 32 * 4;
}

// The two headers, at the start of `file`.
void WriteHeaders(const StimulusImage& image, std::span<std::uint8_t> file)
{
    const std::uint32_t pixelDataSize = RowSize(image.Width()) * static_cast<std::uint32_t>(image.Height());
    const std::uint32_t offBits = BmpPixelOffset;
    // The writer checks no bounds; the calls below add up to exactly 14 + 40 = 54 bytes, and a
    // changed field width would shift everything after it.
    LittleEndianWriter w(file.first(offBits).data());

    // BITMAPFILEHEADER
    w.U16(0x4D42); // "BM"
    w.U32(offBits + pixelDataSize);
    w.U16(0);
    w.U16(0);
    w.U32(offBits);

    // BITMAPINFOHEADER
    w.U32(InfoHeaderSize);
    w.I32(image.Width());
    w.I32(image.Height()); // positive: rows stored bottom-up
    w.U16(1);              // planes
    w.U16(24);             // bits per pixel
    w.U32(0);              // BI_RGB, uncompressed
    w.U32(pixelDataSize);
    w.I32(0); // no resolution stated
    w.I32(0);
    w.U32(0); // no colour table
    w.U32(0);
}

// Red, green, blue turned into blue, green, red where they stand.
void SwapRedAndBlue(std::span<std::uint8_t> pixels)
{
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
        std::swap(pixels[i], pixels[i + 2]);
}

} // namespace

std::size_t BmpFileSize(int width, int height)
{
    return BmpPixelOffset + std::size_t{RowSize(width)} * static_cast<std::uint32_t>(height);
}

void EncodeBmpInto(const StimulusImage& image, std::span<std::uint8_t> file)
{
    WriteHeaders(image, file);
    const std::size_t rowSize = RowSize(image.Width());
    const std::size_t pixelBytes = static_cast<std::size_t>(image.BytesPerLine());
    for (int y = 0; y < image.Height(); ++y) {
        // Row y lands at height - 1 - y: at 400 x 400, row 0 starts at byte 54 + 399 * 1200 =
        // 478854 and row 399 at byte 54.
        const auto row = file.subspan(BmpPixelOffset + (image.Height() - 1 - y) * rowSize, rowSize);
        const auto pixels = image.Row(y);
        std::copy(pixels.begin(), pixels.end(), row.begin());
        if (!image.AllGrey())
            SwapRedAndBlue(row.first(pixelBytes));
        std::fill(row.begin() + static_cast<std::ptrdiff_t>(pixelBytes), row.end(), std::uint8_t{0}); // padding
    }
}

void EncodeBmpInPlace(const StimulusImage& image, std::span<std::uint8_t> file)
{
    const std::size_t rowSize = RowSize(image.Width());
    // Checked before the first write, so a refused call leaves the memory as it was.
    if (rowSize != static_cast<std::size_t>(image.BytesPerLine()) ||
        image.Bytes().data() != file.data() + BmpPixelOffset ||
        file.size() != BmpFileSize(image.Width(), image.Height()))
        throw std::invalid_argument("the image is not drawn in the file's memory, or its rows need padding");
    WriteHeaders(image, file);
    const auto pixels = file.subspan(BmpPixelOffset);
    // The rows bottom-up: the first and the last swapped, and so on inwards,
    // each through a spare row, as fast as copying memory.
    std::vector<std::uint8_t> spare(rowSize);
    // With an odd height the middle row already stands in its place, and the loop ends when the
    // two indices meet. The image is const, yet its rows change through `file`.
    for (int top = 0, bottom = image.Height() - 1; top < bottom; ++top, --bottom) {
        const auto upper = pixels.subspan(static_cast<std::size_t>(top) * rowSize, rowSize);
        const auto lower = pixels.subspan(static_cast<std::size_t>(bottom) * rowSize, rowSize);
        std::copy(upper.begin(), upper.end(), spare.begin());
        std::copy(lower.begin(), lower.end(), upper.begin());
        std::copy(spare.begin(), spare.end(), lower.begin());
    }
    // A single pass over all rows works only because no padding lies between them to put the
    // triples out of step.
    if (!image.AllGrey())
        SwapRedAndBlue(pixels);
}

std::vector<std::uint8_t> EncodeBmp(const StimulusImage& image)
{
    std::vector<std::uint8_t> file(BmpFileSize(image.Width(), image.Height()));
    EncodeBmpInto(image, file);
    return file;
}
