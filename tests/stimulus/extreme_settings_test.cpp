// Every combination of extreme 32-bit settings draws and finishes: nothing
// iterates over coordinates outside the image. (How fast is measured by the
// benchmarks; here it only must not hang or crash.)
#include "derived_values.h"
#include "drawings.h"
#include "picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const Extremes[] = {"2147483647", "-2147483648", "0", "-1", "1073741824"};

TEST(ExtremeSettings, EveryFigureFinishes)
{
    StimulusImage image(StimulusSize, StimulusSize);
    int drawn = 0;
    for (const char* length : Extremes)
        for (const char* width : Extremes)
            for (const char* thickness : Extremes)
                for (const char* finLength : Extremes)
                    for (const char* angle : {"30", "2147483647", "-2147483648", "90"})
                        for (int kind = 0; kind < 4; ++kind) {
                            TWindowFields fields;
                            fields.MainLineLength() = length;
                            fields.MainLineWidth() = width;
                            fields.FrameThickness() = fields.FinThickness() = thickness;
                            fields.FinLength() = finLength;
                            fields.FinAngle() = angle;
                            fields.PairGap() = length;
                            fields.FigureKind() = kind;
                            DrawTestFigure(image, fields);
                            ++drawn;
                        }
    EXPECT_EQ(drawn, 5 * 5 * 5 * 5 * 4 * 4);
}

TEST(ExtremeSettings, ComparisonFinishes)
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
            }
}

TEST(ExtremeSettings, AHugePenCoversTheWholeImage)
{
    TWindowFields fields;
    fields.FinThickness() = "2147483647";
    StimulusImage image(StimulusSize, StimulusSize);
    DrawTestFigure(image, fields);
    EXPECT_EQ(InkedPixels(image).size(), 400u * 400u);
}

} // namespace
