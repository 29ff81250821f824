// The whole reading and drawing path, run under AddressSanitizer and
// UndefinedBehaviorSanitizer, for whatever an experimenter may type. The fuzz
// input decodes to the window's fields: mostly integer texts, often at the
// 32-bit limits where the arithmetic wraps or near the image where pixels are
// painted, so that the figures are really drawn rather than stopped by the
// conversion; sometimes arbitrary bytes. Both drawings must end normally or
// with the EConvertError of the first field in their reading order that is
// not an integer, and a failed drawing must leave its image white.
#include "drawings.h"
#include "errors.h"
#include "text_to_integer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// Where 32-bit sums and products wrap, where rounding or a figure changes its
// shape, and the window's defaults.
constexpr std::array<std::int32_t, 22> kNotableValues = {
    0, 1, -1, 2, 3, -2, 20, 30, 45, 50, 90, 150, 180, 255, 256, 400,
    65536, 1073741824, 2147483647, 2147483646, -2147483647, std::numeric_limits<std::int32_t>::min(),
};

std::int32_t ConsumeValue(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return input.PickValueInArray(kNotableValues);
    case 1:
        return input.ConsumeIntegralInRange(-600, 600);
    default:
        return input.ConsumeIntegral<std::int32_t>();
    }
}

std::string Hexadecimal(std::uint32_t bits)
{
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.begin(), digits.end(), bits, 16).ptr;
    return "$" + std::string(digits.begin(), end);
}

// Arbitrary bytes in one field of 16, so that about half of all inputs
// convert every field and are drawn.
std::string ConsumeText(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 15)) {
    case 0:
        return input.ConsumeRandomLengthString(16);
    case 1:
        return Hexadecimal(static_cast<std::uint32_t>(ConsumeValue(input)));
    default:
        return std::to_string(ConsumeValue(input));
    }
}

// A radio group's index: usually one of its items, sometimes any value.
std::int32_t ConsumeIndex(FuzzedDataProvider& input, std::int32_t items)
{
    return input.ConsumeBool() ? input.ConsumeIntegralInRange(0, items - 1) : ConsumeValue(input);
}

TWindowFields ConsumeFields(FuzzedDataProvider& input)
{
    TWindowFields fields;
    for (std::string* text : {&fields.MainLineLength(), &fields.MainLineWidth(), &fields.FrameBrightness(),
                              &fields.FillBrightness(), &fields.FrameThickness(), &fields.FinThickness(),
                              &fields.FinBrightness(), &fields.FinLength(), &fields.FinAngle(), &fields.PairGap()})
        *text = ConsumeText(input);
    fields.FigureKind() = ConsumeIndex(input, 4);
    fields.FinPlacement() = ConsumeIndex(input, 3);
    fields.ComparisonLength() = ConsumeValue(input);
    fields.ComparisonHeight() = ConsumeValue(input);
    return fields;
}

using FieldText = const std::string& (TWindowFields::*)() const;

// The texts each drawing converts, in the order it converts them.
constexpr std::array<FieldText, 10> kTestFigureReads = {
    &TWindowFields::MainLineLength, &TWindowFields::MainLineWidth, &TWindowFields::FrameBrightness,
    &TWindowFields::FillBrightness, &TWindowFields::FinBrightness, &TWindowFields::FrameThickness,
    &TWindowFields::FinThickness,   &TWindowFields::FinLength,     &TWindowFields::FinAngle,
    &TWindowFields::PairGap,
};
constexpr std::array<FieldText, 7> kComparisonReads = {
    &TWindowFields::FrameBrightness, &TWindowFields::FillBrightness, &TWindowFields::FinBrightness,
    &TWindowFields::FrameThickness,  &TWindowFields::FinThickness,   &TWindowFields::FinLength,
    &TWindowFields::FinAngle,
};

template <std::size_t N>
std::optional<std::string> ExpectedFailure(const TWindowFields& fields, const std::array<FieldText, N>& reads)
{
    for (const FieldText read : reads)
        if (!TryTextToInteger((fields.*read)()))
            // As what() shows it: a C string, cut at a NUL byte.
            return ("'" + (fields.*read)() + "' は整数ではありません").c_str();
    return std::nullopt;
}

// Line by line with memcmp, which is quick under the fuzzer's instrumentation.
bool AllWhite(const StimulusImage& image)
{
    const std::vector<std::uint8_t> white(image.BytesPerLine(), 0xFF);
    for (int y = 0; y < image.Height(); ++y)
        if (std::memcmp(image.Row(y).data(), white.data(), white.size()) != 0)
            return false;
    return true;
}

std::string Outcome(const std::optional<std::string>& failure)
{
    return failure ? "failed with \"" + *failure + "\"" : "drawn";
}

template <std::size_t N>
void CheckDrawing(const char* name, void (*draw)(StimulusImage&, const TWindowFields&), const TWindowFields& fields,
                  const std::array<FieldText, N>& reads)
{
    StimulusImage image(400, 400);
    std::optional<std::string> failure;
    try {
        draw(image, fields);
    } catch (const EConvertError& error) {
        failure = error.what();
    }
    const std::optional<std::string> expected = ExpectedFailure(fields, reads);
    if (failure != expected) {
        std::fprintf(stderr, "%s: %s, expected %s\n", name, Outcome(failure).c_str(), Outcome(expected).c_str());
        std::abort();
    }
    if (failure && !AllWhite(image)) {
        std::fprintf(stderr, "%s fails but leaves pixels that are not white\n", name);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const TWindowFields fields = ConsumeFields(input);
    CheckDrawing("DrawTestFigure", DrawTestFigure, fields, kTestFigureReads);
    CheckDrawing("DrawComparison", DrawComparison, fields, kComparisonReads);
    return 0;
}
