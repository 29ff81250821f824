// Every combination of extreme 32-bit settings draws and finishes: nothing
// iterates over coordinates outside the image. (How fast is measured by the
// benchmarks; here it only must not hang or crash.)
#include "drawings.h"
#include "picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const Extremes[] = {"2147483647", "-2147483648", "0", "-1", "1073741824"};

TEST(ExtremeSettings, EveryFigureFinishes)
{
    StimulusImage image(400, 400);
    int drawn = 0;
    for (const char* length : Extremes)
        for (const char* width : Extremes)
            for (const char* thickness : Extremes)
                for (const char* finLength : Extremes)
                    for (const char* angle : {"30", "2147483647", "-2147483648", "90"})
                        for (int kind = 0; kind < 4; ++kind) {
                            TWindowFields fields;
                            fields.Edit1 = length;
                            fields.Edit2 = width;
                            fields.Edit7 = fields.Edit8 = thickness;
                            fields.Edit10 = finLength;
                            fields.Edit11 = angle;
                            fields.Edit12 = length;
                            fields.RadioGroup1ItemIndex = kind;
                            DrawTestFigure(image, fields);
                            ++drawn;
                        }
    EXPECT_EQ(drawn, 5 * 5 * 5 * 5 * 4 * 4);
}

TEST(ExtremeSettings, ComparisonFinishes)
{
    StimulusImage image(400, 400);
    for (const char* length : Extremes)
        for (const char* height : Extremes)
            for (const char* thickness : Extremes) {
                TWindowFields fields;
                fields.SpinEdit1Value = std::stoi(length);
                fields.SpinEdit2Value = std::stoi(height);
                fields.Edit7 = thickness;
                DrawComparison(image, fields);
            }
}

TEST(ExtremeSettings, AHugePenCoversTheWholeImage)
{
    TWindowFields fields;
    fields.Edit8 = "2147483647";
    StimulusImage image(400, 400);
    DrawTestFigure(image, fields);
    EXPECT_EQ(InkedPixels(image).size(), 400u * 400u);
}

} // namespace
