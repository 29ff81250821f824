/*
 * Turns images into text pictures and sets of inked pixels, and checks them against what a test
 * expects. InkIs compares sets: the image's non-white pixels must equal the expected ones within
 * its bounds. RegionIs compares one rectangle character by character. On a mismatch both save the
 * whole image as a bitmap and return a failure that shows the two pictures side by side.
 * ThinLinePixels computes expected lines arithmetically, without drawing on an image.
 */
#include "picture.h"

#include "bmp_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Every colour but pure white and pure black becomes 'o', so RegionIs cannot tell two greys apart.
char PixelChar(TRgb p)
{
    if (p == TRgb{255, 255, 255})
        return '.';
    if (p == TRgb{0, 0, 0})
        return '#';
    return 'o';
}

// Rows are indexed by expected, so actual needs at least as many; both callers pass equal heights.
std::string SideBySide(const Picture& expected, const Picture& actual)
{
    std::ostringstream out;
    out << "expected | actual\n";
    for (std::size_t row = 0; row < expected.size(); ++row) {
        out << expected[row] << " | " << actual[row];
        if (expected[row] != actual[row])
            out << "   <";
        out << '\n';
    }
    return out.str();
}

void SaveActual(const StimulusImage& image)
{
    // Null outside a running test, so the checks must be called from within one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised names contain slashes, which the path would take for directories. A second
    // failure in the same test overwrites the first one's file.
    std::replace(name.begin(), name.end(), '/', '_');
    std::filesystem::create_directories(FAILED_PICTURES_DIR);
    const auto bytes = EncodeBmp(image);
    std::ofstream(std::filesystem::path(FAILED_PICTURES_DIR) / (name + ".bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

Picture PictureOf(const StimulusImage& image, int x, int y, int width, int height)
{
    Picture picture;
    for (int row = y; row < y + height; ++row) {
        std::string line;
        for (int column = x; column < x + width; ++column) {
            const bool inside = column >= 0 && column < image.Width() && row >= 0 && row < image.Height();
            line += inside ? PixelChar(image.Pixel(column, row)) : ' ';
        }
        picture.push_back(line);
    }
    return picture;
}

// Takes one pixel per step along the longer axis, start included and end left out. Equal end
// points give no steps, hence an empty set and no division by zero.
PixelSet ThinLinePixels(TPoint from, TPoint to)
{
    PixelSet pixels;
    const long dx = long{to.X} - from.X;
    const long dy = long{to.Y} - from.Y;
    const long steps = std::max(std::labs(dx), std::labs(dy));
    for (long k = 0; k < steps; ++k) {
        // Exact in double for test-sized coordinates; a midway point rounds
        // toward the start.
        const double x = from.X + static_cast<double>(dx) * k / steps;
        const double y = from.Y + static_cast<double>(dy) * k / steps;
        // From (0, 0) to (2, 1) the midway 0.5 gives row 0; from (2, 1) back to (0, 0) it gives
        // row 1.
        const auto nearest = [](double v, double start) {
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
    PixelSet clipped;
    for (const auto& [x, y] : expected)
        if (x >= 0 && x < image.Width() && y >= 0 && y < image.Height())
            clipped.insert({x, y});
    const PixelSet actual = InkedPixels(image);
    if (actual == clipped)
        return ::testing::AssertionSuccess();

    // Held as row, then column, so that min finds the topmost, then leftmost difference, whether
    // missing or extra.
    std::pair<int, int> first{image.Width(), image.Height()};
    for (const auto& p : clipped)
        if (!actual.contains(p))
            first = std::min(first, {p.second, p.first});
    for (const auto& p : actual)
        if (!clipped.contains(p))
            first = std::min(first, {p.second, p.first});
    // Shows 20 columns and 6 rows before the difference, shifted to stay inside the image. The
    // inner max keeps clamp's upper bound from falling below 0 in small images.
    const int x0 = std::clamp(first.second - 20, 0, std::max(image.Width() - 40, 0));
    const int y0 = std::clamp(first.first - 6, 0, std::max(image.Height() - 12, 0));

    Picture want;
    for (int y = y0; y < y0 + 12; ++y) {
        std::string line;
        for (int x = x0; x < x0 + 40; ++x)
            line += clipped.contains({x, y}) ? '#' : '.';
        want.push_back(line);
    }
    SaveActual(image);
    return ::testing::AssertionFailure() << "ink differs; region from (" << x0 << ", " << y0 << "), '#' ink, "
                                         << "'o' a colour other than black:\n"
                                         << SideBySide(want, PictureOf(image, x0, y0, 40, 12)) << "actual image in "
                                         << FAILED_PICTURES_DIR;
}

::testing::AssertionResult RegionIs(const StimulusImage& image, int x, int y, const Picture& expected)
{
    // The first row sets the width, so expected must not be empty and its rows must be equally
    // long to match.
    const Picture actual = PictureOf(image, x, y, static_cast<int>(expected.front().size()),
                                     static_cast<int>(expected.size()));
    if (actual == expected)
        return ::testing::AssertionSuccess();
    SaveActual(image);
    return ::testing::AssertionFailure() << "region from (" << x << ", " << y << ") differs:\n"
                                         << SideBySide(expected, actual);
}
