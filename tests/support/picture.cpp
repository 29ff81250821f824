/*
 * Checks images against expectations that a test can write by hand, either rows of characters or
 * sets of pixel coordinates. PictureOf and InkedPixels read an image into these forms, while Row,
 * Column, Union and ThinLinePixels build sets to expect. On a mismatch InkIs and RegionIs rely on
 * a full expected raster, made from the actual image's size and colours, which they give to
 * ImageIs for its report and saved pictures.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

std::string SideBySide(const Picture& expected, const Picture& actual)
{
    std::ostringstream out;
    out << "expected | actual\n";
    // Indexes both pictures by the expected rows, so `actual` must have at least as many; RegionIs
    // reads it at the expected height.
    for (std::size_t row = 0; row < expected.size(); ++row) {
        out << expected[row] << " | " << actual[row];
        if (expected[row] != actual[row])
            out << "   <";
        out << '\n';
    }
    return out.str();
}

void SetPixel(std::vector<std::uint8_t>& bytes, const StimulusImage& image, int x, int y, TRgb colour)
{
    const std::size_t at = static_cast<std::size_t>(y) * image.BytesPerLine() + 3 * static_cast<std::size_t>(x);
    bytes[at] = colour.Red;
    bytes[at + 1] = colour.Green;
    bytes[at + 2] = colour.Blue;
}

} // namespace

Picture PictureOf(const StimulusImage& image, int x, int y, int width, int height)
{
    Picture picture;
    for (int row = y; row < y + height; ++row) {
        std::string line;
        for (int column = x; column < x + width; ++column) {
            // A region may reach over the image's edge: the blank there is a character that no
            // pixel gives.
            const bool inside = column >= 0 && column < image.Width() && row >= 0 && row < image.Height();
            line += inside ? PixelChar(image.Pixel(column, row)) : ' ';
        }
        picture.push_back(line);
    }
    return picture;
}

PixelSet Row(int y, int fromX, int toX)
{
    PixelSet pixels;
    // Both ends are included, so Row(5, 2, 4) has three pixels; it is empty when toX is below
    // fromX.
    for (int x = fromX; x <= toX; ++x)
        pixels.insert({x, y});
    return pixels;
}

PixelSet Column(int x, int fromY, int toY)
{
    PixelSet pixels;
    for (int y = fromY; y <= toY; ++y)
        pixels.insert({x, y});
    return pixels;
}

PixelSet Union(std::vector<PixelSet> parts)
{
    PixelSet pixels;
    // Moves the pixels out of each part, which is this function's own copy; one that several parts
    // share is kept once.
    for (PixelSet& part : parts)
        pixels.merge(part);
    return pixels;
}

PixelSet ThinLinePixels(TPoint from, TPoint to)
{
    PixelSet pixels;
    const long dx = long{to.X} - from.X;
    const long dy = long{to.Y} - from.Y;
    // One pixel for each step along the longer axis, the end point left out: (0, 0) to (4, 2)
    // gives (0, 0), (1, 0), (2, 1) and (3, 1). Equal points give no steps, hence an empty set and
    // no division by zero.
    const long steps = std::max(std::labs(dx), std::labs(dy));
    for (long k = 0; k < steps; ++k) {
        // Exact in double for test-sized coordinates; a midway point rounds
        // toward the start.
        const double x = from.X + static_cast<double>(dx) * k / steps;
        const double y = from.Y + static_cast<double>(dy) * k / steps;
        const auto nearest = [](double v, double start) {
            // The midway 1.5 becomes ceil(1.0) = 1 on a line from 0, but floor(2.0) = 2 on a line
            // from 3.
            return v >= start ? std::ceil(v - 0.5) : std::floor(v + 0.5);
        };
        pixels.insert({static_cast<int>(nearest(x, from.X)), static_cast<int>(nearest(y, from.Y))});
    }
    return pixels;
}

PixelSet InkedPixels(const StimulusImage& image)
{
    PixelSet pixels;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Pixel(x, y) != TRgb{255, 255, 255})
                pixels.insert({x, y});
    return pixels;
}

::testing::AssertionResult InkIs(const StimulusImage& image, const PixelSet& expected)
{
    // The expected image: white but for the expected ink, in the actual
    // colour where there is some (any colour but white counts as ink) and
    // black where there is none.
    std::vector<std::uint8_t> expectedBytes(image.Bytes().size(), 255);
    for (const auto& [x, y] : expected) {
        // Ink expected outside the image has no byte to be set in, so it takes no part in the
        // comparison.
        if (x < 0 || x >= image.Width() || y < 0 || y >= image.Height())
            continue;
        const TRgb actual = image.Pixel(x, y);
        // Taking over the actual colour leaves only the place of the ink to compare. Missing ink
        // shows as black expected on white, and stray ink as white expected under a colour.
        SetPixel(expectedBytes, image, x, y, actual == TRgb{255, 255, 255} ? TRgb{0, 0, 0} : actual);
    }
    const ::testing::AssertionResult same = ImageIs(ViewOf(image), {image.Width(), image.Height(), expectedBytes});
    if (same)
        return same;
    return ::testing::AssertionFailure() << "ink differs ('#' ink expected or found, 'o' ink of another colour):\n"
                                         << same.message();
}

::testing::AssertionResult RegionIs(const StimulusImage& image, int x, int y, const Picture& expected)
{
    // The expected picture sets the region's size, its width by the first row. It therefore needs
    // at least one row, and no later row may be longer than the first, since `actual` is indexed
    // by the same columns below.
    const Picture actual =
        PictureOf(image, x, y, static_cast<int>(expected.front().size()), static_cast<int>(expected.size()));
    if (actual == expected)
        return ::testing::AssertionSuccess();

    // The expected image: the actual one with the region as the picture
    // says, 'o' as grey.
    std::vector<std::uint8_t> expectedBytes(image.Bytes().begin(), image.Bytes().end());
    for (int row = 0; row < static_cast<int>(expected.size()); ++row)
        for (int column = 0; column < static_cast<int>(expected[row].size()); ++column) {
            const char want = expected[row][column];
            // A matching character keeps the actual pixel, so 'o' accepts any colour but black and
            // white. A blank lies outside the image, where SetPixel would write to a wrong place.
            if (want == actual[row][column] || actual[row][column] == ' ')
                continue;
            const TRgb colour = want == '.' ? TRgb{255, 255, 255} : want == '#' ? TRgb{0, 0, 0} : TRgb{128, 128, 128};
            SetPixel(expectedBytes, image, x + column, y + row, colour);
        }
    const ::testing::AssertionResult same = ImageIs(ViewOf(image), {image.Width(), image.Height(), expectedBytes});
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "region from (" << x << ", " << y << ") differs:\n";
    // Only pixels outside the image, which no image shows, can differ alone
    // in the characters.
    if (same)
        failure << SideBySide(expected, actual);
    else
        failure << same.message();
    return failure;
}
