#include "bmp_encoder.h"


namespace {

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;

class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void U16(std::uint16_t value) { Bytes(value, 2); }
    void U32(std::uint32_t value) { Bytes(value, 4); }
    void I32(std::int32_t value) { Bytes(static_cast<std::uint32_t>(value), 4); }

private:
    void Bytes(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<std::uint8_t>& out_;
};

} // namespace

std::vector<std::uint8_t> EncodeBmp(const StimulusImage& image)
{
    const std::uint32_t width = image.Width();
    const std::uint32_t height = image.Height();
    const std::uint32_t rowSize = (24 * width + 31) / 32 * 4;
    const std::uint32_t pixelDataSize = rowSize * height;
    const std::uint32_t offBits = FileHeaderSize + InfoHeaderSize;

    std::vector<std::uint8_t> file;
    file.reserve(offBits + pixelDataSize);
    LittleEndianWriter w(file);

    // BITMAPFILEHEADER
    w.U16(0x4D42); // "BM"
    w.U32(offBits + pixelDataSize);
    w.U16(0);
    w.U16(0);
    w.U32(offBits);

    // BITMAPINFOHEADER
    w.U32(InfoHeaderSize);
    w.I32(static_cast<std::int32_t>(width));
    w.I32(static_cast<std::int32_t>(height)); // positive: rows stored bottom-up
    w.U16(1);                                  // planes
    w.U16(24);                                 // bits per pixel
    w.U32(0);                                  // BI_RGB, uncompressed
    w.U32(pixelDataSize);
    w.I32(0); // no resolution stated
    w.I32(0);
    w.U32(0); // no colour table
    w.U32(0);

    file.resize(offBits + pixelDataSize, 0); // padding bytes stay zero
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* rgb = image.Row(static_cast<int>(y)).data();
        std::uint8_t* bgr = file.data() + offBits + static_cast<std::size_t>(height - 1 - y) * rowSize;
        for (std::uint32_t x = 0; x < width; ++x, rgb += 3, bgr += 3) {
            bgr[0] = rgb[2];
            bgr[1] = rgb[1];
            bgr[2] = rgb[0];
        }
    }
    return file;
}
