// Where an image keeps its pixels, what it knows of their colours, for a
// caller that draws straight into a file's memory, and which rows it has
// painted, for a face that shows only what changed.
#include "drawings.h"
#include "errors.h"
#include "image_check.h"
#include "stimulus_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An image may draw into memory of its caller's: it starts white there, and
// a copy of it has its own pixels, which the original's drawing leaves alone.
TEST(StimulusImage, DrawsIntoMemoryOfItsCallersAndCopiesIntoItsOwn)
{
    std::vector<std::uint8_t> memory(8 * 5 * 3 + 1, 0x11);
    StimulusImage image(8, 5, memory);
    EXPECT_EQ(image.Bytes().data(), memory.data());
    EXPECT_TRUE(std::all_of(memory.begin(), memory.end() - 1, [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(memory.back(), 0x11);
    const StimulusImage copy = image;
    image.MoveTo(0, 2);
    image.LineTo(8, 2);
    EXPECT_EQ(memory[3 * 8 * 2], 0);
    EXPECT_TRUE(ImageIs(copy, StimulusImage(8, 5)));
    EXPECT_NE(copy.Bytes().data(), memory.data());
    EXPECT_EQ(std::move(image).TakeBytes(), std::vector<std::uint8_t>(memory.begin(), memory.end() - 1));
    EXPECT_THROW(StimulusImage(8, 6, memory), std::invalid_argument);
}

TEST(StimulusImage, IsAllGreyUntilAnotherColourIsPainted)
{
    StimulusImage image(8, 5);
    image.SetPenColor(0x7F7F7F);
    image.MoveTo(0, 1);
    image.LineTo(8, 1);
    EXPECT_TRUE(image.AllGrey());
    image.SetPenColor(0x7F7F7E);
    image.MoveTo(0, 9); // outside: nothing painted
    image.LineTo(8, 9);
    EXPECT_TRUE(image.AllGrey());
    image.MoveTo(0, 3);
    image.LineTo(8, 3);
    EXPECT_FALSE(image.AllGrey());
}

// A face that redraws only the painted rows shows every drawing whole: in a
// run of drawings into one image, as a window makes them, no row outside the
// span differs from the picture before. A key that moves the comparison's
// line names that line's row alone.
TEST(StimulusImage, NamesEveryRowItPaintedSinceItWasLastAsked)
{
    TWindowFields fields;
    const auto comparison = [&](std::int32_t length, std::int32_t height) {
        return [&, length, height](StimulusImage& image) {
            fields.ComparisonLength() = length;
            fields.ComparisonHeight() = height;
            DrawComparison(image, fields);
        };
    };
    const auto figure = [&](int kind, std::string finThickness) {
        return [&, kind, finThickness](StimulusImage& image) {
            fields.FigureKind() = kind;
            fields.FinThickness() = finThickness;
            DrawTestFigure(image, fields);
        };
    };
    const struct {
        const char* what;
        std::function<void(StimulusImage&)> draw;
    } steps[] = {
        {"the first comparison", comparison(150, 1)},
        {"a longer line", comparison(151, 1)},
        {"a bar", comparison(151, 40)},
        {"a thinner bar", comparison(151, 3)},
        {"the bar moved up by growing", comparison(151, 60)},
        {"each kind of figure", figure(0, "1")},
        {"", figure(1, "1")},
        {"", figure(2, "1")},
        {"", figure(3, "1")},
        {"wide fins", figure(2, "30")},
        {"a drawing that fails after its clear", figure(2, "x")},
        {"the fins right again", figure(2, "1")},
        {"the line alone again", comparison(150, 1)},
    };
    StimulusImage image(400, 400);
    EXPECT_TRUE(image.TakePaintedRows().Empty()) << "a new image";
    for (const auto& step : steps) {
        const StimulusImage before = image;
        try {
            step.draw(image);
        } catch (const EConvertError&) {
        }
        const TRowSpan painted = image.TakePaintedRows();
        for (int y = 0; y < 400; ++y) {
            if (y < painted.From || y >= painted.To) {
                ASSERT_TRUE(std::ranges::equal(image.Row(y), before.Row(y)))
                    << step.what << ": row " << y << " changed outside rows " << painted.From << " .. " << painted.To;
            }
        }
        EXPECT_TRUE(image.TakePaintedRows().Empty()) << step.what << ": asked again";
    }
    comparison(151, 1)(image);
    EXPECT_EQ(image.TakePaintedRows(), (TRowSpan{199, 200})) << "one more pixel of the line";
}

} // namespace
