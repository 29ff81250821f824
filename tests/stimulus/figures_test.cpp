// Golden pixels of the four figures and of the comparison, built from the
// worked examples: the main line's pixels, each fin as the one-pixel line
// between the end points that the tables give, and the frame's border.
#include "case_names.h"
#include "derived_values.h"
#include "drawings.h"
#include "drawn_images.h"
#include "errors.h"
#include "picture.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// A fin as ThinLinePixels takes it: from is the anchor on the main line and is painted, to is the
// tables' end point and is not. {124, 199} to {167, 174} therefore inks columns 124 .. 166.
struct Segment {
    TPoint from, to;
};

// All four bounds are inclusive, and the corners, shared by a row and a column, count once.
// Border(124, 194, 273, 203) leaves columns 125 .. 272 of rows 195 .. 202 out, so InkIs demands
// that they stay white.
PixelSet Border(int left, int top, int right, int bottom)
{
    return Union(
        {Row(top, left, right), Row(bottom, left, right), Column(left, top, bottom), Column(right, top, bottom)});
}

// Everything goes into one set, so an anchor shared by two fins or lying on the main line counts
// once. Pixels outside the image may be included, because InkIs clips them.
PixelSet Ink(std::vector<PixelSet> parts, const std::vector<Segment>& fins)
{
    PixelSet pixels = Union(std::move(parts));
    for (const Segment& fin : fins)
        pixels.merge(ThinLinePixels(fin.from, fin.to));
    return pixels;
}

// Values not given here stay at the TWindowFields defaults, and the worked coordinates rely on
// them: another default length, gap or fin angle would move the expected pixels.
TWindowFields Fields(TFigureKind kind, TFinPlacement placement = fpTopAndBottom, std::string width = "1")
{
    TWindowFields fields;
    fields.FigureKind() = kind;
    fields.FinPlacement() = placement;
    fields.MainLineWidth() = width;
    return fields;
}

// The name becomes the last part of the test's name, so GoogleTest needs it to be unique in the
// suite and made of letters and digits.
struct FigureCase {
    std::string name;
    TWindowFields fields;
    PixelSet expected;
};

class Figure : public ::testing::TestWithParam<FigureCase> {};

TEST_P(Figure, PaintsTheWorkedPixels)
{
    // InkIs asks which pixels are not white, not what colour they have: a bar's white inside is no
    // ink, and grey would pass for black.
    EXPECT_TRUE(InkIs(TestFigureOf(GetParam().fields), GetParam().expected));
}

// The default inward and outward fins, by corner.
const Segment InTopLeft{{124, 199}, {167, 174}}, InBottomLeft{{124, 199}, {167, 224}},
    InTopRight{{273, 199}, {230, 174}}, InBottomRight{{273, 199}, {230, 224}};
// The inward fins mirrored about their anchors: 124 - 43 = 81 and 273 + 43 = 316, on the same rows
// 199 - 25 and 199 + 25. FinDX and FinDY give 43 and 25 for length 50 at 30 degrees.
const Segment OutTopLeft{{124, 199}, {81, 174}}, OutBottomLeft{{124, 199}, {81, 224}},
    OutTopRight{{273, 199}, {316, 174}}, OutBottomRight{{273, 199}, {316, 224}};

// Laid out by hand: each fin a line, as the worked examples give them.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Figure,
    ::testing::Values(
        FigureCase{"InwardDefaults", Fields(fkInwardOnly),
                   Ink({Row(199, 124, 273)}, {InTopLeft, InBottomLeft, InTopRight, InBottomRight})},
        FigureCase{"OutwardDefaults", Fields(fkOutwardOnly),
                   Ink({Row(199, 124, 273)}, {OutTopLeft, OutBottomLeft, OutTopRight, OutBottomRight})},
        FigureCase{"StackedPairDefaults", Fields(fkStackedPair),
                   Ink({Row(124, 124, 273), Row(274, 124, 273)}, {{{124, 124}, {81, 99}},
                                                                  {{124, 124}, {81, 149}},
                                                                  {{273, 124}, {316, 99}},
                                                                  {{273, 124}, {316, 149}},
                                                                  {{124, 274}, {167, 249}},
                                                                  {{124, 274}, {167, 299}},
                                                                  {{273, 274}, {230, 249}},
                                                                  {{273, 274}, {230, 299}}})},
        FigureCase{"BrentanoDefaults", Fields(fkBrentano),
                   Ink({Row(199, 74, 374)}, {{{74, 199}, {31, 174}},
                                             {{74, 199}, {31, 224}},
                                             {{223, 199}, {266, 174}},
                                             {{223, 199}, {266, 224}},
                                             {{374, 199}, {331, 174}},
                                             {{374, 199}, {331, 224}}})},
        // Bars of width 10: rows 194 .. 203, white inside a black frame.
        FigureCase{"InwardBar", Fields(fkInwardOnly, fpTopAndBottom, "10"),
                   Ink({Border(124, 194, 273, 203)}, {{{124, 194}, {167, 169}},
                                                      {{124, 203}, {167, 228}},
                                                      {{273, 194}, {230, 169}},
                                                      {{273, 203}, {230, 228}}})},
        // The right frame and the right-end fins stand one column beyond the
        // right bar's last column, 373.
        FigureCase{"BrentanoBar", Fields(fkBrentano, fpTopAndBottom, "10"),
                   Ink({Border(74, 194, 223, 203), Border(223, 194, 374, 203)}, {{{74, 194}, {31, 169}},
                                                                                 {{74, 203}, {31, 228}},
                                                                                 {{223, 194}, {266, 169}},
                                                                                 {{223, 203}, {266, 228}},
                                                                                 {{374, 194}, {331, 169}},
                                                                                 {{374, 203}, {331, 228}}})},
        // The outward figure maps the one-sided placements to the opposite
        // corners.
        FigureCase{"InwardTopOnly", Fields(fkInwardOnly, fpTopOnly), Ink({Row(199, 124, 273)}, {InTopLeft, InTopRight})},
        FigureCase{"InwardBottomOnly", Fields(fkInwardOnly, fpBottomOnly),
                   Ink({Row(199, 124, 273)}, {InBottomLeft, InBottomRight})},
        FigureCase{"OutwardTopOnly", Fields(fkOutwardOnly, fpTopOnly),
                   Ink({Row(199, 124, 273)}, {OutBottomLeft, OutBottomRight})},
        FigureCase{"OutwardBottomOnly", Fields(fkOutwardOnly, fpBottomOnly),
                   Ink({Row(199, 124, 273)}, {OutTopLeft, OutTopRight})},
        FigureCase{"SingleWithPlacementOutOfRange", Fields(fkOutwardOnly, TFinPlacement(7)), Ink({Row(199, 124, 273)}, {})},
        FigureCase{"PairedIgnoreThePlacement", Fields(fkBrentano, fpTopOnly),
                   Ink({Row(199, 74, 374)}, {{{74, 199}, {31, 174}},
                                             {{74, 199}, {31, 224}},
                                             {{223, 199}, {266, 174}},
                                             {{223, 199}, {266, 224}},
                                             {{374, 199}, {331, 174}},
                                             {{374, 199}, {331, 224}}})}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(Figure, FinLength3At60ReachesOneColumnOutwardAndTwoInward)
{
    // 3 cos 60 lies just below 1.5 and rounds to 1, while 3 cos 120 gives -2, so neither figure's
    // fins are the other's mirrored. The outward fin to {123, 196} inks (124, 199), (124, 198) and
    // (123, 197); its end point stays out.
    TWindowFields fields = Fields(fkOutwardOnly);
    fields.FinLength() = "3";
    fields.FinAngle() = "60";
    // Laid out by hand: one fin a line.
    // clang-format off
    EXPECT_TRUE(InkIs(TestFigureOf(fields), Ink({Row(199, 124, 273)}, {{{124, 199}, {123, 196}},
                                                                       {{124, 199}, {123, 202}},
                                                                       {{273, 199}, {274, 196}},
                                                                       {{273, 199}, {274, 202}}})));
    // Length and angle stay set. The end at 126 puts the fin's second pixel in column 125; an end
    // at 125 would leave it in 124.
    fields.FigureKind() = fkInwardOnly;
    EXPECT_TRUE(InkIs(TestFigureOf(fields), Ink({Row(199, 124, 273)}, {{{124, 199}, {126, 196}},
                                                                       {{124, 199}, {126, 202}},
                                                                       {{273, 199}, {271, 196}},
                                                                       {{273, 199}, {271, 202}}})));
    fields.FigureKind() = fkStackedPair;
    EXPECT_TRUE(InkIs(TestFigureOf(fields), Ink({Row(124, 124, 273), Row(274, 124, 273)}, {{{124, 124}, {123, 121}},
                                                                                           {{124, 124}, {123, 127}},
                                                                                           {{273, 124}, {274, 121}},
                                                                                           {{273, 124}, {274, 127}},
                                                                                           {{124, 274}, {125, 271}},
                                                                                           {{124, 274}, {125, 277}},
                                                                                           {{273, 274}, {272, 271}},
                                                                                           {{273, 274}, {272, 277}}})))
        << "the paired figures mirror the outward extent for their inward fins";
    // clang-format on
}

// Fills and frames that are not black, to see which layer wins.
TEST(Figure, LayersAreLineThenFinsThenFrame)
{
    TWindowFields fields = Fields(fkInwardOnly, fpTopAndBottom, "3"); // a bar, rows 198 .. 200
    fields.FillBrightness() = "128";                                  // grey fill
    fields.FinBrightness() = "0";                                     // black fins
    fields.FrameBrightness() = "64";                                  // dark grey frame
    const StimulusImage image = TestFigureOf(fields);
    EXPECT_EQ(image.Pixel(200, 199), (TRgb{128, 128, 128})) << "the bar's inside keeps the fill";
    // The bar's corner fin starts on a pixel of the frame, so fins painted after the frame would
    // show 0 here instead of 64.
    EXPECT_EQ(image.Pixel(124, 198), (TRgb{64, 64, 64})) << "the frame covers the fin's anchor";
    // The fin's second pixel: one column on, 198 - 25 / 43 rounds to row 197, just above the
    // frame's top row.
    EXPECT_EQ(image.Pixel(125, 197), (TRgb{0, 0, 0})) << "the fin beyond the frame";
}

TEST(Figure, BrentanoWithoutFrameShowsTheRightLineOnePixelLonger)
{
    TWindowFields fields = Fields(fkBrentano);
    fields.FrameThickness() = "0"; // no frame
    fields.FinThickness() = "0";   // no fins
    // With neither frame nor fins, the default white fill would leave InkIs no ink to compare.
    fields.FillBrightness() = "0"; // black fill
    // The left line has 150 pixels, columns 74 .. 223, the right one 151, columns 224 .. 374. The
    // default frame hides this, since it inks row 199 from 74 to 374 anyway.
    EXPECT_TRUE(InkIs(TestFigureOf(fields), Ink({Row(199, 74, 223), Row(199, 224, 374)}, {})));
    fields.MainLineWidth() = "10"; // as bars both segments have 150 columns
    PixelSet bars;
    for (int y = 194; y <= 203; ++y)
        bars.merge(Row(y, 74, 373));
    EXPECT_TRUE(InkIs(TestFigureOf(fields), bars));
}

TEST(Figure, BrentanoShiftsByHalfTheFinLength)
{
    TWindowFields fields = Fields(fkBrentano);
    fields.FinThickness() = "0";
    // Half of 51 is 25.5 and goes to the even 26: 49 + 26 = 75 and 349 + 26 = 375. A truncating
    // half would give 25, the default length's shift.
    fields.FinLength() = "51"; // shift 26: columns 75 .. 375
    EXPECT_TRUE(InkIs(TestFigureOf(fields), Row(199, 75, 375)));
    fields.FinLength() = "0"; // shift 0: columns 49 .. 349
    EXPECT_TRUE(InkIs(TestFigureOf(fields), Row(199, 49, 349)));
}

TEST(Figure, StackedPairGapsAndClipping)
{
    TWindowFields fields = Fields(fkStackedPair);
    fields.FinThickness() = "0";
    // Each line lies half the gap from row 199, halves rounded to even: 149 gives 74, so rows 125
    // and 273; 151 gives 76, so rows 123 and 275. At gap 0 the lines coincide, and a negative gap
    // swaps them.
    for (const auto& [gap, upper, lower] : {std::tuple{"149", 125, 273}, std::tuple{"151", 123, 275},
                                            std::tuple{"0", 199, 199}, std::tuple{"-150", 274, 124}}) {
        fields.PairGap() = gap;
        EXPECT_TRUE(InkIs(TestFigureOf(fields), Ink({Row(upper, 124, 273), Row(lower, 124, 273)}, {}))) << gap;
    }
    // Gap 400: the upper line on row -1 is clipped away while its bottom fins
    // still reach into the image; the lower line lies on row 399.
    fields.FinThickness() = "1";
    fields.PairGap() = "400";
    // The upper fins keep their true anchors on row -1, since the slope depends on them; InkIs
    // drops that row before it compares. The outer fins add no ink inside the image.
    EXPECT_TRUE(InkIs(
        TestFigureOf(fields),
        Ink({Row(399, 124, 273)},
            {{{124, -1}, {81, 24}}, {{273, -1}, {316, 24}}, {{124, 399}, {167, 374}}, {{273, 399}, {230, 374}}})));
}

TEST(Figure, ZeroLengthsAndWidths)
{
    TWindowFields fields = Fields(fkInwardOnly);
    fields.MainLineLength() = "0"; // no main-line pixel; the frame paints columns 199 and 200
    fields.FinLength() = "0";
    EXPECT_TRUE(InkIs(TestFigureOf(fields), Row(199, 199, 200)));
    fields = Fields(fkOutwardOnly);
    fields.MainLineWidth() = "0"; // line on row 200, frame over rows 199 and 200
    fields.FinThickness() = "0";
    // Width 0 gives more ink than width 1: two rows of 150 columns, where the default line takes
    // row 199 alone.
    EXPECT_TRUE(InkIs(TestFigureOf(fields), Ink({Row(199, 124, 273), Row(200, 124, 273)}, {})));
}

TEST(Figure, NoFrameLeavesAWhiteLineOnWhite)
{
    TWindowFields fields = Fields(fkInwardOnly);
    fields.FrameThickness() = "0";
    // On row 199 only the anchors, columns 124 and 273, are inked. A white line painted after the
    // fins would erase them.
    EXPECT_TRUE(InkIs(TestFigureOf(fields), Ink({}, {InTopLeft, InBottomLeft, InTopRight, InBottomRight})));
}

TEST(DrawTestFigure, ABadFieldLeavesTheImageWhite)
{
    StimulusImage image(StimulusSize, StimulusSize);
    // A good drawing comes first so that the image has ink; otherwise the check for emptiness
    // would also pass if the failing call touched nothing.
    DrawTestFigure(image, Fields(fkOutwardOnly));
    TWindowFields fields = Fields(fkOutwardOnly);
    fields.PairGap() = "abc";
    EXPECT_THROW(DrawTestFigure(image, fields), EConvertError);
    EXPECT_TRUE(InkedPixels(image).empty());
    EXPECT_EQ(image.Pen().Color, clBlack);
}

struct ComparisonCase {
    std::int32_t length, height;
    PixelSet expected;
};

class Comparison : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(Comparison, IsAMainLineCentredLikeTheTestFigures)
{
    TWindowFields fields;
    fields.ComparisonLength() = GetParam().length;
    fields.ComparisonHeight() = GetParam().height;
    EXPECT_TRUE(InkIs(ComparisonOf(fields), GetParam().expected));
}

// Length 50 starts at 199 - 25 = 174 and ends at 174 + 49 = 223. Height 5 takes rows 197 .. 201,
// two on each side of 199, and only its border is ink because the inside is white. Length 0 still
// leaves two frame columns.
INSTANTIATE_TEST_SUITE_P(Lengths, Comparison,
                         ::testing::Values(ComparisonCase{50, 1, Row(199, 174, 223)},
                                           ComparisonCase{250, 1, Row(199, 74, 323)},
                                           ComparisonCase{150, 1, Row(199, 124, 273)},
                                           ComparisonCase{150, 5, Border(124, 197, 273, 201)},
                                           ComparisonCase{0, 1, Row(199, 199, 200)}),
                         [](const auto& info) {
                             // Both numbers are needed: length 150 occurs with heights 1 and 5,
                             // and GoogleTest refuses duplicate names.
                             return "Length" + CaseNumber(info.param.length) + "Height" + CaseNumber(info.param.height);
                         });

TEST(DrawComparison, FailsOnAFinFieldAndLeavesItsImageWhite)
{
    TWindowFields fields;
    StimulusImage image(StimulusSize, StimulusSize);
    DrawComparison(image, fields);
    fields.FinLength() = "x";
    try {
        DrawComparison(image, fields);
        FAIL() << "a bad fin length must fail the comparison too";
    } catch (const EConvertError& error) {
        // The message quotes the rejected text. Wrapping what() in a std::string makes EXPECT_EQ
        // compare contents; two C strings would be compared as pointers.
        EXPECT_EQ(std::string(error.what()), "'x' は整数ではありません");
    }
    EXPECT_TRUE(InkedPixels(image).empty());
}

} // namespace
