// Extreme 32-bit settings draw what they must: the pixels of a figure far
// larger than the image, cut to it, with every sum wrapping at 32 bits. Each
// drawing clips before it iterates, so these finish at once whatever the
// settings; how fast is measured by the benchmarks.
#include "derived_values.h"
#include "drawings.h"
#include "drawn_images.h"
#include "image_check.h"
#include "picture.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const char* const Extremes[] = {"2147483647", "-2147483648", "0", "-1", "1073741824"};

// Whether `image` shows exactly the top left of `larger`; where it does not,
// ImageIs's report of the difference.
::testing::AssertionResult IsTopLeftOf(const StimulusImage& image, const StimulusImage& larger)
{
    bool same = true;
    for (int y = 0; y < image.Height() && same; ++y)
        same = std::ranges::equal(image.Row(y), larger.Row(y).first(image.Row(y).size()));
    if (same)
        return ::testing::AssertionSuccess();
    std::vector<std::uint8_t> expected;
    for (int y = 0; y < image.Height(); ++y) {
        const auto row = larger.Row(y).first(image.Row(y).size());
        expected.insert(expected.end(), row.begin(), row.end());
    }
    return ImageIs(ViewOf(image), {image.Width(), image.Height(), expected});
}

// Each combination is drawn into an image and into a larger one, each still
// holding the combination before it, as the window draws over its last
// picture; the image must show exactly the top left of the larger one: what a
// drawing paints depends on where the image cuts the figure off at its right
// and bottom edges no more than on what the image held before (rows and runs
// that already show the colour are skipped). Line, fins and frame each have
// a grey of their own, so that every layer shows.
TEST(ExtremeSettings, EveryCombinationDrawsWhatALargerImageShowsOfIt)
{
    StimulusImage image(StimulusSize, StimulusSize);
    StimulusImage larger(StimulusSize + 40, StimulusSize + 40);
    for (const char* length : Extremes)
        for (const char* width : Extremes)
            for (const char* thickness : Extremes)
                for (const char* finLength : Extremes)
                    for (const char* angle : {"30", "2147483647", "-2147483648", "90"})
                        for (int kind = 0; kind < 4; ++kind) {
                            TWindowFields fields;
                            fields.FillBrightness() = "128";
                            fields.FinBrightness() = "64";
                            fields.MainLineLength() = length;
                            fields.MainLineWidth() = width;
                            fields.FrameThickness() = fields.FinThickness() = thickness;
                            fields.FinLength() = finLength;
                            fields.FinAngle() = angle;
                            fields.PairGap() = length;
                            fields.FigureKind() = kind;
                            DrawTestFigure(image, fields);
                            DrawTestFigure(larger, fields);
                            ASSERT_TRUE(IsTopLeftOf(image, larger))
                                << "length " << length << ", width " << width << ", thickness " << thickness
                                << ", fin length " << finLength << ", angle " << angle << ", kind " << kind;
                        }
}

// The comparison is the test figure's main line and frame without fins, at
// any length, height and pen.
TEST(ExtremeSettings, TheComparisonIsTheTestFiguresLineWithoutFins)
{
    StimulusImage image(StimulusSize, StimulusSize);
    for (const char* length : Extremes)
        for (const char* height : Extremes)
            for (const char* thickness : Extremes) {
                TWindowFields fields;
                fields.ComparisonLength() = std::stoi(length);
                fields.ComparisonHeight() = std::stoi(height);
                fields.FrameThickness() = thickness;
                DrawComparison(image, fields);
                TWindowFields finless = fields;
                finless.MainLineLength() = length;
                finless.MainLineWidth() = height;
                finless.FinThickness() = "0";
                ASSERT_TRUE(ImageIs(image, TestFigureOf(finless)))
                    << "length " << length << ", height " << height << ", thickness " << thickness;
            }
}

// Figures far larger than the image, and the pixels that their cut must
// show. The defaults but for the settings named: an inward figure whose main
// line is drawn in white (the fill) under its black frame.
TEST(ExtremeSettings, AFigureLargerThanTheImageShowsItsCut)
{
    struct Case {
        const char* what;
        void (*set)(TWindowFields&);
        PixelSet ink;
    };
    PixelSet all;
    for (int y = 0; y < StimulusSize; ++y)
        all.merge(Row(y, 0, StimulusSize - 1));
    const Case cases[] = {
        // SpanX wraps to -2^31: the line runs from 2^30 + 200 leftward
        // to 199 - 2^30, across the whole row; the fins lie far outside.
        {"main line 2147483647 long", [](TWindowFields& f) { f.MainLineLength() = "2147483647"; }, Row(199, 0, 399)},
        {"main line -2147483648 long", [](TWindowFields& f) { f.MainLineLength() = "-2147483648"; }, Row(199, 0, 399)},
        {"main line 1000 long", [](TWindowFields& f) { f.MainLineLength() = "1000"; }, Row(199, 0, 399)},
        // A line (SpanY wraps to -2^31, which counts as thin) far below the
        // image; of its frame only the two sides cross it.
        {"main line 2147483647 wide", [](TWindowFields& f) { f.MainLineWidth() = "2147483647"; },
         Union({Column(124, 0, 399), Column(273, 0, 399)})},
        // Straight up and straight down from each end of the line; the
        // bottom fins' ends, 199 + 2147483647, wrap to -2147483450, far
        // above the image, so they too point up.
        {"fins 2147483647 long at 90 degrees",
         [](TWindowFields& f) {
             f.FinLength() = "2147483647";
             f.FinAngle() = "90";
         },
         Union({Row(199, 124, 273), Column(124, 0, 199), Column(273, 0, 199)})},
        {"fins 1000 long at 90 degrees",
         [](TWindowFields& f) {
             f.FinLength() = "1000";
             f.FinAngle() = "90";
         },
         Union({Row(199, 124, 273), Column(124, 0, 399), Column(273, 0, 399)})},
        // A bar 4001 high (rows -1801 to 2199) whose negative fins point
        // back across the image: 4000 cos 85 = 348.6 and 4000 sin 85 =
        // 3984.8 give extents -349 and -3985. Each fin enters the image
        // some 1800 pixels from its corner.
        {"fins -4000 long from the corners of a bar 4001 high",
         [](TWindowFields& f) {
             f.FigureKind() = fkOutwardOnly;
             f.MainLineWidth() = "4001";
             f.FinLength() = "-4000";
             f.FinAngle() = "85";
         },
         Union({Column(124, 0, 399), Column(273, 0, 399), ThinLinePixels({124, -1801}, {473, 2184}),
                ThinLinePixels({124, 2199}, {473, -1786}), ThinLinePixels({273, -1801}, {-76, 2184}),
                ThinLinePixels({273, 2199}, {-76, -1786})})},
        {"a fin pen 2147483647 wide", [](TWindowFields& f) { f.FinThickness() = "2147483647"; }, all},
        {"a frame pen 2147483647 wide", [](TWindowFields& f) { f.FrameThickness() = "2147483647"; }, all},
        // Half the gap, 2^30, above and below the centre: both figures far
        // outside.
        {"a stacked pair 2147483647 apart",
         [](TWindowFields& f) {
             f.FigureKind() = fkStackedPair;
             f.PairGap() = "2147483647";
         },
         {}},
    };
    for (const Case& c : cases) {
        TWindowFields fields;
        c.set(fields);
        EXPECT_TRUE(InkIs(TestFigureOf(fields), c.ink)) << c.what;
    }
}

} // namespace
