// The page's engine as the page drives it, built for this machine: each
// field crosses by an index into the tables written from the settings
// table, and an index that names no field is refused.

#include "page_engine.h"

#include "derived_values.h"
#include "drawings.h"
#include "errors.h"
#include "stimulus_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Finds a field by its control's name and returns its position in the table, which is the index
// the engine takes. For an unknown name the test is marked as failed but goes on, and the result
// is N, one past the last field.
template <typename Value, std::size_t N>
int IndexOf(const TNamedField<Value> (&fields)[N], std::string_view control)
{
    const auto found =
        std::find_if(std::begin(fields), std::end(fields), [&](const auto& field) { return field.Control == control; });
    EXPECT_NE(found, std::end(fields)) << control << " is in no table of fields";
    return static_cast<int>(found - std::begin(fields));
}

// Writes the text into the engine's input buffer, sized to fit and without a terminating zero.
// SetText is given only a field index, so this call has to come before it.
void Pass(TPageEngine& engine, const std::string& text)
{
    std::memcpy(engine.Input(text.size()), text.data(), text.size());
}

// The RGBA bytes that the engine shows for `image` after a drawing, against
// those of the same drawing made directly from `fields`.
std::vector<std::uint8_t> Shown(TPageEngine& engine, TPageEngine::TImageIndex image)
{
    engine.UpdateRgba(image);
    const std::uint8_t* rgba = engine.Rgba(image);
    // A copy of the whole image, four bytes to a pixel. The braces pick the vector's range
    // constructor, since pointers cannot be elements of a byte vector.
    return {rgba, rgba + 4 * StimulusSize * StimulusSize};
}

std::vector<std::uint8_t> Expected(void (*draw)(StimulusImage&, const TWindowFields&), const TWindowFields& fields)
{
    StimulusImage image(StimulusSize, StimulusSize);
    draw(image, fields);
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < StimulusSize; ++y)
        for (int x = 0; x < StimulusSize; ++x) {
            const auto row = image.Row(y);
            // A row of the image holds three bytes per pixel, so x = 2 reads bytes 6, 7 and 8; the
            // fourth byte added here is full opacity.
            rgba.insert(rgba.end(), {row[3 * x], row[3 * x + 1], row[3 * x + 2], 255});
        }
    return rgba;
}

TEST(PageEngine, TakesATextAndANumberByTheirFieldsIndices)
{
    TPageEngine engine;
    Pass(engine, "45");
    engine.SetText(IndexOf(TextFields, "Edit11"));
    engine.SetNumber(IndexOf(NumberFields, "SpinEdit2"), 7);
    engine.DrawTestFigure();
    engine.DrawComparison();

    TWindowFields fields;
    fields.FinAngle() = "45";
    fields.ComparisonHeight() = 7;
    EXPECT_EQ(Shown(engine, TPageEngine::TestImage), Expected(DrawTestFigure, fields))
        << "the text given to Edit11's index did not reach the fin angle";
    EXPECT_EQ(Shown(engine, TPageEngine::ComparisonImage), Expected(DrawComparison, fields))
        << "the number given to SpinEdit2's index did not reach the comparison's height";

    // SetText accepts a text that is no integer; the conversion, and so the exception, comes only
    // with the drawing.
    Pass(engine, "4x");
    engine.SetText(IndexOf(TextFields, "Edit1"));
    try {
        engine.DrawTestFigure();
        ADD_FAILURE() << "a main length of '4x' drew";
    } catch (const EConvertError& failure) {
        EXPECT_EQ(failure.Message(), "'4x' は整数ではありません");
    }
}

TEST(PageEngine, RefusesAnIndexThatNamesNoFieldAndKeepsEveryField)
{
    const int texts = static_cast<int>(std::size(TextFields));
    const int numbers = static_cast<int>(std::size(NumberFields));
    TPageEngine engine;
    Pass(engine, "abc");
    // The table's size is itself the first index past the end. "abc" is still in the input buffer,
    // so an index wrongly accepted would put a text into a field that is not a number.
    for (const int index : {-1, texts, texts + 1, INT_MIN, INT_MAX})
        EXPECT_THROW(engine.SetText(index), std::out_of_range) << "a text for the field index " << index;
    for (const int index : {-1, numbers, INT_MIN, INT_MAX})
        EXPECT_THROW(engine.SetNumber(index, 9), std::out_of_range) << "a number for the field index " << index;

    // Both images are drawn after all the refusals and compared with drawings from default fields,
    // which is how a changed field would show.
    engine.DrawTestFigure();
    engine.DrawComparison();
    EXPECT_EQ(Shown(engine, TPageEngine::TestImage), Expected(DrawTestFigure, TWindowFields{}))
        << "a refused index changed a field of the test figure";
    EXPECT_EQ(Shown(engine, TPageEngine::ComparisonImage), Expected(DrawComparison, TWindowFields{}))
        << "a refused index changed a field of the comparison";
}

} // namespace
