// The raster's pixel rules: one-pixel lines, wide strokes, rectangles,
// clipping and clearing.
#include "canvas_steps.h"
#include "derived_values.h"
#include "picture.h"
#include "stimulus_image.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <utility>

namespace {

StimulusImage Line(int size, TPoint from, TPoint to, int width = 1)
{
    StimulusImage image(size, size);
    image.SetPenWidth(width);
    image.MoveTo(from.X, from.Y);
    image.LineTo(to.X, to.Y);
    return image;
}

struct LineCase {
    const char* name;
    TPoint from, to;
    Picture expected; // of the 8 x 5 image
};

class OnePixelLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(OnePixelLine, PaintsFromStartToEndWithTheEndLeftOut)
{
    const LineCase& c = GetParam();
    StimulusImage image(8, 5);
    image.MoveTo(c.from.X, c.from.Y);
    image.LineTo(c.to.X, c.to.Y);
    EXPECT_TRUE(RegionIs(image, 0, 0, c.expected));
    EXPECT_EQ(image.CurrentPosition(), c.to);
}

// Laid out by hand: one line a row.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Segments, OnePixelLine,
    ::testing::Values(LineCase{"Rightwards", {1, 2}, {6, 2}, {"........", "........", ".#####..", "........", "........"}},
                      LineCase{"Leftwards", {6, 2}, {1, 2}, {"........", "........", "..#####.", "........", "........"}},
                      LineCase{"Down", {3, 0}, {3, 4}, {"...#....", "...#....", "...#....", "...#....", "........"}},
                      LineCase{"Shallow", {0, 0}, {6, 2}, {"##......", "..###...", ".....#..", "........", "........"}},
                      // Midway between two rows the pixel nearer the start wins.
                      LineCase{"MidwayTowardStart", {0, 0}, {4, 1}, {"###.....", "...#....", "........", "........", "........"}},
                      LineCase{"MidwayTowardStartBackwards", {7, 4}, {3, 3}, {"........", "........", "........", "....#...", ".....###"}},
                      LineCase{"Diagonal", {0, 4}, {4, 0}, {"........", "...#....", "..#.....", ".#......", "#......."}},
                      LineCase{"Steep", {1, 0}, {3, 4}, {".#......", ".#......", "..#.....", "..#.....", "........"}},
                      LineCase{"ZeroLength", {3, 3}, {3, 3}, {"........", "........", "........", "........", "........"}},
                      LineCase{"PartlyOutside", {-3, 1}, {11, 1}, {"........", "########", "........", "........", "........"}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(OnePixelLine, ConsecutiveSegmentsShareTheirJointOnce)
{
    StimulusImage image(6, 4);
    image.MoveTo(0, 0);
    image.LineTo(4, 0);
    image.LineTo(4, 2);
    EXPECT_TRUE(RegionIs(image, 0, 0, {"#####.", "....#.", "......", "......"}))
        << "the end of one segment is the first pixel of the next";
}

TEST(OnePixelLine, ClearPenPaintsNothingButMoves)
{
    StimulusImage image(4, 4);
    image.SetPenStyle(psClear);
    image.MoveTo(0, 0);
    image.LineTo(3, 3);
    EXPECT_TRUE(InkedPixels(image).empty());
    EXPECT_EQ(image.CurrentPosition(), (TPoint{3, 3}));
}

TEST(OnePixelLine, ANegativeWidthLeavesTheWidth)
{
    StimulusImage image(4, 4);
    image.SetPenWidth(5);
    image.SetPenWidth(-2);
    EXPECT_EQ(image.Pen().Width, 5);
}

// A clipped segment keeps exactly the pixels that the same segment paints
// where it is not clipped: compare a 40 x 40 image with the same drawing
// shifted into the middle of a 400 x 400 one.
TEST(Clipping, KeepsExactlyThePixelsOfTheUnclippedStroke)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> coordinate(-150, 190);
    std::uniform_int_distribution<int> width(0, 9);
    for (int i = 0; i < 400; ++i) {
        const TPoint from{coordinate(random), coordinate(random)};
        const TPoint to{coordinate(random), coordinate(random)};
        const int w = width(random);
        const StimulusImage small = Line(40, from, to, w);
        const StimulusImage large = Line(400, {from.X + 180, from.Y + 180}, {to.X + 180, to.Y + 180}, w);
        ASSERT_EQ(PictureOf(small, 0, 0, 40, 40), PictureOf(large, 180, 180, 40, 40))
            << "(" << from.X << ", " << from.Y << ") -> (" << to.X << ", " << to.Y << ") width " << w;
    }
}

// Strokes in several colours over one another: each pixel shows the colour
// of the last stroke that covers it, whatever the canvas skips as painted
// already. The expected picture is composed from each stroke drawn alone.
TEST(Canvas, OverlappingStrokesShowTheLastColourOnEachPixel)
{
    std::mt19937 random(777);
    std::uniform_int_distribution<int> coordinate(-30, 70);
    std::uniform_int_distribution<int> width(0, 30);
    std::uniform_int_distribution<int> grey(0, 2);
    for (int i = 0; i < 200; ++i) {
        StimulusImage image(40, 40);
        Picture expected(40, std::string(40, '.'));
        for (int stroke = 0; stroke < 8; ++stroke) {
            const TPoint from{coordinate(random), coordinate(random)};
            const TPoint to{coordinate(random), coordinate(random)};
            const int w = width(random);
            const int level = grey(random);
            image.SetPenWidth(w);
            image.SetPenColor(GreyToColor(std::array{0, 128, 255}[level]));
            image.MoveTo(from.X, from.Y);
            image.LineTo(to.X, to.Y);
            const Picture alone = PictureOf(Line(40, from, to, w), 0, 0, 40, 40);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    if (alone[y][x] == '#')
                        expected[y][x] = "#o."[level];
        }
        ASSERT_TRUE(RegionIs(image, 0, 0, expected)) << "case " << i;
    }
}

// The canvas skips painting inside a run of one colour that it knows a row
// to hold; two runs with a gap between them are not one. Strokes over
// columns 0 to 2, then 4 to 6, then 3 leave the row painted through.
TEST(Canvas, AStrokeIntoTheGapBetweenTwoRunsOfItsColourPaintsIt)
{
    StimulusImage image(8, 1);
    for (const auto& [from, to] : {std::pair{0, 3}, std::pair{4, 7}, std::pair{3, 4}}) {
        image.MoveTo(from, 0);
        image.LineTo(to, 0);
    }
    EXPECT_TRUE(RegionIs(image, 0, 0, {"#######."}));
}

TEST(Clipping, FarAwayEndsKeepTheSlopeOfTheWholeLine)
{
    // From (0, 0) toward (2^31 - 1, 1): midway at x = 2^30 the row turns to 1;
    // everything in the image stays on row 0.
    StimulusImage a = Line(8, {0, 0}, {2147483647, 1});
    EXPECT_TRUE(RegionIs(a, 0, 0, {"########", "........"}));
    // From far left to far right through row 3: the whole row.
    StimulusImage b = Line(8, {-2147483647 - 1, 3}, {2147483647, 3});
    EXPECT_TRUE(RegionIs(b, 0, 2, {"........", "########", "........"}));
}

TEST(WideStroke, CoversItsWidthCentredOnTheSegmentWithRoundEnds)
{
    // Width 2 along row 5 from column 2 to 9: rows 4 and 5. The stroke runs
    // from 1 to 10 along the segment's own row, and of that edge the left end
    // counts, the right does not.
    EXPECT_TRUE(
        RegionIs(Line(12, {2, 5}, {9, 5}, 2), 0, 3, {"............", "..########..", ".#########..", "............"}));
    EXPECT_TRUE(RegionIs(Line(12, {2, 5}, {9, 5}, 3), 0, 3,
                         {"............", ".##########.", ".##########.", ".##########.", "............"}));
    // Width 5 down column 5: the ends reach 2.5 pixels beyond the end points,
    // rounded.
    EXPECT_TRUE(RegionIs(Line(13, {5, 2}, {5, 9}, 5), 0, 0,
                         {"....###.....", "...#####....", "...#####....", "...#####....", "...#####....",
                          "...#####....", "...#####....", "...#####....", "...#####....", "...#####....",
                          "...#####....", "....###.....", "............"}));
}

TEST(WideStroke, DiagonalStrokeIsSymmetricAboutItsSegment)
{
    const StimulusImage image = Line(21, {4, 4}, {16, 16}, 4);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(image.Pixel(x, y), image.Pixel(y, x)) << x << ", " << y;
    // An empty image would be symmetric too: the stroke covers its segment
    // and its width across it, and nothing far from it.
    const PixelSet ink = InkedPixels(image);
    for (int k = 4; k <= 16; ++k)
        EXPECT_TRUE(ink.contains({k, k}) && ink.contains({k + 1, k - 1}) && ink.contains({k - 1, k + 1})) << k;
    EXPECT_FALSE(ink.contains({4, 16}) || ink.contains({16, 4}) || ink.contains({0, 20}));
}

TEST(Rectangle, FillsOneColumnAndOneRowLessThanItsCorners)
{
    StimulusImage image(StimulusSize, StimulusSize);
    image.SetPenStyle(psClear);
    image.SetBrushColor(clBlack);
    image.Rectangle(124, 197, 275, 203);
    PixelSet expected;
    for (int y = 197; y <= 201; ++y)
        for (int x = 124; x <= 273; ++x)
            expected.insert({x, y});
    EXPECT_TRUE(InkIs(image, expected));
}

TEST(Rectangle, NothingWhenTheCornersAreZeroOrOneApart)
{
    for (const auto& [x2, y2] : {std::pair{5, 9}, std::pair{6, 9}, std::pair{9, 5}, std::pair{9, 6}}) {
        StimulusImage image(12, 12);
        image.SetBrushColor(clBlack);
        image.Rectangle(5, 5, x2, y2);
        EXPECT_TRUE(InkedPixels(image).empty()) << x2 << ", " << y2;
    }
}

TEST(Rectangle, ReversedCornersAreSwappedFirst)
{
    StimulusImage image(8, 4);
    image.SetBrushColor(clBlack);
    image.Rectangle(6, 3, 1, 0); // as Rectangle(1, 0, 6, 3)
    EXPECT_TRUE(RegionIs(image, 0, 0, {".####...", ".####...", "........", "........"}));
}

TEST(ClearStimulus, WhitensEveryPixelWhateverPenIsLeft)
{
    StimulusImage image(StimulusSize, StimulusSize);
    image.SetPenWidth(20);
    image.SetPenColor(clBlack);
    image.MoveTo(0, 399);
    image.LineTo(399, 399);
    image.LineTo(399, 0);
    image.SetPenStyle(psClear);
    image.MoveTo(17, 23);
    ClearStimulus(image);
    EXPECT_TRUE(InkedPixels(image).empty());
    EXPECT_EQ(image.Pen().Color, clBlack);
    EXPECT_EQ(image.Pen().Width, 20);
    EXPECT_EQ(image.Pen().Style, psClear);
    EXPECT_EQ(image.BrushColor(), clWhite);
    EXPECT_EQ(image.CurrentPosition(), (TPoint{17, 23}));
}

TEST(ClearStimulus, WhitensARowThatWhiteCoversOnlyInPart)
{
    // A clear of an image that is all white already is skipped: a row that
    // is white only in part, or white again after another colour, must not
    // pass for white.
    StimulusImage image(12, 3);
    image.SetBrushColor(clBlack);
    image.FillRect(0, 1, 12, 2);
    image.SetBrushColor(clWhite);
    image.FillRect(0, 1, 6, 2);
    image.FillRect(0, 0, 12, 1);
    ClearStimulus(image);
    EXPECT_TRUE(ImageIs(image, StimulusImage(12, 3)));
    // And one that becomes whole white again counts as white.
    image.SetBrushColor(clBlack);
    image.FillRect(3, 2, 4, 3);
    ClearStimulus(image);
    image.SetBrushColor(clBlack);
    image.FillRect(0, 0, 1, 1);
    ClearStimulus(image);
    EXPECT_TRUE(ImageIs(image, StimulusImage(12, 3)));
}

TEST(DrawFrameOutline, OnePixelPenPaintsTheBorderWithEveryCorner)
{
    StimulusImage image(8, 6);
    image.SetPenColor(clBlack);
    DrawFrameOutline(image, 1, 1, 6, 4);
    EXPECT_TRUE(RegionIs(image, 0, 0, {"........", ".######.", ".#....#.", ".#....#.", ".######.", "........"}));
    StimulusImage flat(8, 3);
    DrawFrameOutline(flat, 1, 1, 6, 1);
    EXPECT_TRUE(RegionIs(flat, 0, 0, {"........", ".######.", "........"})) << "one row high: the whole row";
}

TEST(DrawMainLine, LineModePaintsSpanXMinusOnePixelsOfRowTop)
{
    StimulusImage image(StimulusSize, StimulusSize);
    DrawMainLine(image, 124, 199, 151, 2, clBlack);
    PixelSet expected;
    for (int x = 124; x <= 273; ++x)
        expected.insert({x, 199});
    EXPECT_TRUE(InkIs(image, expected));
    EXPECT_EQ(image.Pen().Style, psSolid);
    EXPECT_EQ(image.Pen().Width, 1);
    EXPECT_EQ(image.BrushColor(), clBlack);
}

TEST(DrawMainLine, ABarFillsSpanXMinusOneBySpanYMinusOne)
{
    StimulusImage image(12, 8);
    DrawMainLine(image, 2, 1, 8, 5, clBlack);
    EXPECT_TRUE(RegionIs(image, 0, 0,
                         {"............", "..#######...", "..#######...", "..#######...", "..#######...",
                          "............", "............", "............"}));
    EXPECT_EQ(image.Pen().Style, psClear);
}

} // namespace
