// Where an image keeps its pixels, and what it knows of their colours, for
// a caller that draws straight into a file's memory.
#include "image_check.h"
#include "stimulus_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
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

} // namespace
