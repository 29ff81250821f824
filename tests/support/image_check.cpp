/*
 * Compares images and stimulus files exactly and, when they differ, explains where. ImageIs
 * settles the sizes first, because the pixel report and the difference picture walk both images by
 * the expected size; it then joins the report with the line from SaveFailedPictures. BmpIs
 * compares the raw bytes, decodes the two files when these differ, and passes the pixels on to
 * ImageIs. The views own no pixels, so the images, vectors and decoded files behind them must
 * outlive each call.
 */
#include "image_check.h"

#include "failed_pictures.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

namespace {

// How much of a difference the message shows: the first pixels listed with
// their colours, and the part of the differing region drawn in characters.
constexpr int ListedPixels = 5;
// Three maps of 48 characters and two separators of 3 make lines of 150 characters before the row
// number.
constexpr int ShownColumns = 48;
constexpr int ShownRows = 24;
constexpr int Margin = 2;

constexpr TRgb White{255, 255, 255};
constexpr TRgb Red{255, 0, 0};

struct Box {
    int Left, Top, Right, Bottom; // all included
};

std::string Hex(TRgb colour)
{
    // Holds '#', six digits and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.Red, colour.Green, colour.Blue);
    return text;
}

std::string Padded(std::string text, std::size_t width)
{
    // Never shortens: over a box narrower than the heading, the heading keeps its full length and
    // stands wider than the column under it.
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// Expected, actual and a map of the differences, one character a pixel,
// over the shown box, each row ending in its number.
std::string SideBySide(RasterView actual, RasterView expected, Box shown)
{
    // Both edges belong to the box, hence the + 1: columns 8 to 55 are 48 wide.
    const std::size_t width = static_cast<std::size_t>(shown.Right - shown.Left + 1);
    std::ostringstream out;
    out << "columns " << shown.Left << " .. " << shown.Right << " and rows " << shown.Top << " .. " << shown.Bottom
        << "; '.' white, '#' black, 'o' another colour, 'X' differs:\n"
        << Padded("expected", width) << " | " << Padded("actual", width) << " | difference\n";
    for (int y = shown.Top; y <= shown.Bottom; ++y) {
        std::string want, got, map;
        for (int x = shown.Left; x <= shown.Right; ++x) {
            want += PixelChar(expected.Pixel(x, y));
            got += PixelChar(actual.Pixel(x, y));
            map += expected.Pixel(x, y) == actual.Pixel(x, y) ? '.' : 'X';
        }
        out << want << " | " << got << " | " << map << "  row " << y << '\n';
    }
    return out.str();
}

// The expected picture faded, with every differing pixel in red.
std::vector<std::uint8_t> DifferencePicture(RasterView actual, RasterView expected)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(expected.Bytes.size());
    // Keeps a quarter of each channel's distance from white: 0 becomes 255 - 63 = 192 and 255
    // stays 255. Black ink turns light grey, against which the red stands out.
    const auto fade = [](std::uint8_t c) { return static_cast<std::uint8_t>(255 - (255 - c) / 4); };
    for (int y = 0; y < expected.Height; ++y)
        for (int x = 0; x < expected.Width; ++x) {
            const TRgb want = expected.Pixel(x, y);
            const TRgb shown =
                want == actual.Pixel(x, y) ? TRgb{fade(want.Red), fade(want.Green), fade(want.Blue)} : Red;
            bytes.insert(bytes.end(), {shown.Red, shown.Green, shown.Blue});
        }
    return bytes;
}

// Walks the image once to count the differing pixels, list the first few and grow their bounding
// box, then draws the region around that box. Both images must have the same size and differ
// somewhere, which ImageIs has checked before it calls this.
std::string PixelReport(RasterView actual, RasterView expected)
{
    int count = 0;
    // Starts inside out, so that the first differing pixel sets all four sides: in a 400 x 400
    // image, (400, 400, -1, -1) becomes (10, 20, 10, 20) after pixel (10, 20).
    Box box{expected.Width, expected.Height, -1, -1};
    std::ostringstream listed;
    for (int y = 0; y < expected.Height; ++y)
        for (int x = 0; x < expected.Width; ++x) {
            if (actual.Pixel(x, y) == expected.Pixel(x, y))
                continue;
            // The count goes on after the list is full, so the message gives the total for the
            // whole image.
            if (++count <= ListedPixels)
                listed << "  (" << x << ", " << y << "): expected " << Hex(expected.Pixel(x, y)) << ", actual "
                       << Hex(actual.Pixel(x, y)) << '\n';
            box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x), std::max(box.Bottom, y)};
        }
    // The bounding box and its margin, cut to the image and, when larger
    // than the message can show, to its part from the top-left corner.
    const Box shown{
        std::max(box.Left - Margin, 0), std::max(box.Top - Margin, 0),
        std::min({box.Right + Margin, expected.Width - 1, std::max(box.Left - Margin, 0) + ShownColumns - 1}),
        std::min({box.Bottom + Margin, expected.Height - 1, std::max(box.Top - Margin, 0) + ShownRows - 1})};
    std::ostringstream out;
    out << count << " of " << expected.Width << " x " << expected.Height << " pixels differ, within (" << box.Left
        << ", " << box.Top << ") .. (" << box.Right << ", " << box.Bottom << "); the first"
        << (count > ListedPixels ? " " + std::to_string(ListedPixels) : "") << " (x, y):\n"
        << listed.str();
    // True when the size limit cut the region, not when the image's edge did. If columns 10 to 100
    // differ in an image 400 wide, the margin asks for 8 to 102, but 8 + 48 - 1 = 55 is the last
    // one shown.
    if (shown.Right < std::min(box.Right + Margin, expected.Width - 1) ||
        shown.Bottom < std::min(box.Bottom + Margin, expected.Height - 1))
        out << "the top-left part of the region that differs, ";
    out << SideBySide(actual, expected, shown);
    return out.str();
}

bool SamePixels(RasterView actual, RasterView expected)
{
    // Given both ends, std::equal also compares the lengths and does not read past the shorter
    // span.
    return actual.Width == expected.Width && actual.Height == expected.Height &&
           std::equal(actual.Bytes.begin(), actual.Bytes.end(), expected.Bytes.begin(), expected.Bytes.end());
}

// A decoded BMP file, freed with it.
class DecodedBmp {
public:
    // The 3 asks the decoder for red, green and blue bytes whatever the file's own pixel format,
    // which is the layout that RasterView reads.
    explicit DecodedBmp(std::span<const std::uint8_t> file)
        : pixels_(stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width_, &height_, nullptr, 3))
    {
    }
    ~DecodedBmp() { stbi_image_free(pixels_); }
    // A copy would free the same pixels a second time.
    DecodedBmp(const DecodedBmp&) = delete;
    DecodedBmp& operator=(const DecodedBmp&) = delete;

    bool Decoded() const { return pixels_ != nullptr; }
    // To be used only after Decoded() has returned true, and only while this object lives.
    RasterView View() const { return {width_, height_, {pixels_, static_cast<std::size_t>(width_) * height_ * 3}}; }

private:
    // The size must be declared before pixels_: members are initialised in this order, and the
    // decoder writes the size while pixels_ is being initialised. Declared after it, the zeros
    // would overwrite the decoded size.
    int width_ = 0;
    int height_ = 0;
    stbi_uc* pixels_;
};

std::string ByteHex(std::uint8_t byte)
{
    char text[5];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

} // namespace

TRgb RasterView::Pixel(int x, int y) const
{
    // Rows follow each other without padding. In an image 400 wide, pixel (2, 1) starts at byte
    // (400 + 2) * 3 = 1206. The coordinates are not checked, so callers keep them inside the
    // image.
    const std::size_t at = (static_cast<std::size_t>(y) * Width + x) * 3;
    return {Bytes[at], Bytes[at + 1], Bytes[at + 2]};
}

RasterView ViewOf(const StimulusImage& image)
{
    // Copies no pixels; the view is good only as long as the image.
    return {image.Width(), image.Height(), image.Bytes()};
}

char PixelChar(TRgb pixel)
{
    if (pixel == TRgb{255, 255, 255})
        return '.';
    if (pixel == TRgb{0, 0, 0})
        return '#';
    return 'o';
}

::testing::AssertionResult ImageIs(RasterView actual, RasterView expected)
{
    if (SamePixels(actual, expected))
        return ::testing::AssertionSuccess();
    if (actual.Width != expected.Width || actual.Height != expected.Height)
        return ::testing::AssertionFailure() << "the image is " << actual.Width << " x " << actual.Height
                                             << ", expected " << expected.Width << " x " << expected.Height << "\n"
                                             << SaveFailedPictures({{"actual", actual}, {"expected", expected}});
    // Must stay a named variable: the view in the list below points into it while the files are
    // written.
    const std::vector<std::uint8_t> difference = DifferencePicture(actual, expected);
    return ::testing::AssertionFailure() << PixelReport(actual, expected)
                                         << SaveFailedPictures(
                                                {{"actual", actual},
                                                 {"expected", expected},
                                                 {"difference", {expected.Width, expected.Height, difference}}});
}

::testing::AssertionResult ImageIs(const StimulusImage& actual, const StimulusImage& expected)
{
    return ImageIs(ViewOf(actual), ViewOf(expected));
}

::testing::AssertionResult BmpIs(std::span<const std::uint8_t> actual, std::span<const std::uint8_t> expected)
{
    if (std::equal(actual.begin(), actual.end(), expected.begin(), expected.end()))
        return ::testing::AssertionSuccess();
    // Stops at the end of the shorter file at the latest, so either iterator may be an end; both
    // are tested before they are dereferenced.
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto offset = a - actual.begin();
    std::ostringstream out;
    out << "the file has " << actual.size() << " bytes, expected " << expected.size() << "; ";
    if (a == actual.end() || e == expected.end())
        out << "the shorter is the start of the longer";
    else
        out << "the first that differs is at offset " << offset << ": " << ByteHex(*a) << ", expected " << ByteHex(*e);
    out << '\n';

    const DecodedBmp actualPixels(actual);
    const DecodedBmp expectedPixels(expected);
    if (!actualPixels.Decoded() || !expectedPixels.Decoded())
        return ::testing::AssertionFailure()
               << out.str() << (actualPixels.Decoded() ? "the expected" : "the actual") << " file is not a BMP image";
    const ::testing::AssertionResult pixels = ImageIs(actualPixels.View(), expectedPixels.View());
    // Equal pixels do not rescue the result, since the files were to match byte for byte; this
    // only narrows down where to look.
    if (pixels)
        return ::testing::AssertionFailure() << out.str() << "the pixels are the same: the headers or padding differ";
    return ::testing::AssertionFailure() << out.str() << pixels.message();
}
