// The 24-bit BMP file bytes.
#include "bmp_encoder.h"
#include "drawn_images.h"
#include "file_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

std::vector<std::uint8_t> DefaultFigureFile()
{
    return EncodeBmp(TestFigureOf({}));
}

TEST(EncodeBmp, HeaderOfTheDefaultFigure)
{
    const auto file = DefaultFigureFile();
    ASSERT_EQ(file.size(), 480054u);
    const std::vector<std::uint8_t> header(file.begin(), file.begin() + 54);
    const std::vector<std::uint8_t> expected = {
        'B', 'M', 0x36, 0x53, 0x07, 0x00, 0, 0, 0, 0, 54,   0, 0, 0, // file header: size 480054, offset 54
        40,  0,   0,    0,    0x90, 0x01, 0, 0, 0x90, 0x01, 0, 0,    // 40-byte info header, 400 x 400
        1,   0,   24,   0,    0,    0,    0, 0,                       // 1 plane, 24 bits, uncompressed
        0x00, 0x53, 0x07, 0x00,                                       // 480000 bytes of pixels
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(header, expected);
    EXPECT_EQ(U32At(file, 2), 480054u);
    EXPECT_EQ(U32At(file, 34), 480000u);
}

TEST(EncodeBmp, RowsBottomUpInBlueGreenRed)
{
    const auto file = DefaultFigureFile();
    // The main line: row 199, columns 124 .. 273, black.
    for (std::size_t offset = 240426; offset <= 240875; ++offset)
        ASSERT_EQ(file[offset], 0) << offset;
    EXPECT_EQ(file[240425], 255);
    EXPECT_EQ(file[240876], 255);
    // The background pixel (200, 100).
    for (std::size_t offset = 359454; offset <= 359456; ++offset)
        EXPECT_EQ(file[offset], 255) << offset;
}

TEST(EncodeBmp, ColourBytesAndRowPaddingOfAnOddWidth)
{
    StimulusImage image(3, 2);
    image.SetBrushColor(0x0A0B0C); // red 0x0C, green 0x0B, blue 0x0A
    image.FillRect(0, 1, 1, 2);    // the bottom-left pixel
    const auto file = EncodeBmp(image);
    // Rows of 9 bytes padded to 12.
    ASSERT_EQ(file.size(), 54u + 2 * 12);
    EXPECT_EQ(U32At(file, 2), 78u);
    EXPECT_EQ(U32At(file, 18), 3u);
    EXPECT_EQ(U32At(file, 34), 24u);
    const std::vector<std::uint8_t> pixels(file.begin() + 54, file.end());
    const std::vector<std::uint8_t> expected = {0x0A, 0x0B, 0x0C, 255, 255, 255, 255, 255, 255, 0, 0, 0,
                                                255,  255,  255,  255, 255, 255, 255, 255, 255, 0, 0, 0};
    EXPECT_EQ(pixels, expected);

    // Written into memory that holds something else, the padding included.
    std::vector<std::uint8_t> into(BmpFileSize(image.Width(), image.Height()), 0xAA);
    EncodeBmpInto(image, into);
    EXPECT_EQ(into, file);
}

// Drawn straight into a file's memory and encoded where it stands: the same
// bytes as the encoder's own copy, for a picture of greys (rows copied
// whole) and one with another colour (each pixel's red and blue swapped), of
// an odd height, whose middle row stays where it is.
TEST(EncodeBmpInPlace, GivesTheBytesOfTheEncodersCopy)
{
    struct Case {
        const char* name;
        TColor colour;
        int height;
    };
    for (const Case& c : {Case{"greys", 0x808080, 400}, Case{"another colour", 0x0A0B0C, 400},
                          Case{"odd height, greys", 0x000000, 5}, Case{"odd height, another colour", 0x0A0B0C, 5}}) {
        std::vector<std::uint8_t> file(BmpFileSize(8, c.height), 0xAA);
        StimulusImage image(8, c.height, std::span(file).subspan(BmpPixelOffset));
        image.SetBrushColor(c.colour);
        image.FillRect(1, 0, 3, 2); // two columns of the top two rows
        image.SetBrushColor(0x000000);
        image.FillRect(6, c.height - 1, 7, c.height); // the bottom-right pixel's neighbour
        const std::vector<std::uint8_t> expected = EncodeBmp(image);
        EncodeBmpInPlace(image, file);
        EXPECT_EQ(file, expected) << c.name;
    }
}

TEST(EncodeBmpInPlace, RefusesAnImageElsewhereOrWithPaddedRows)
{
    std::vector<std::uint8_t> file(BmpFileSize(8, 2));
    const StimulusImage own(8, 2);
    EXPECT_THROW(EncodeBmpInPlace(own, file), std::invalid_argument);
    std::vector<std::uint8_t> padded(BmpFileSize(3, 2));
    const StimulusImage odd(3, 2, std::span(padded).subspan(BmpPixelOffset));
    EXPECT_THROW(EncodeBmpInPlace(odd, padded), std::invalid_argument);
}

} // namespace
