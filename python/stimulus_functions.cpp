#include "stimulus_functions.h"

#include "bmp_encoder.h"
#include "derived_values.h"
#include "drawings.h"
#include "pixel_array.h"
#include "setting_arguments.h"
#include "stimulus_file.h"
#include "text_to_integer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// The drawings, each in a fresh image. Called without the GIL.

StimulusImage DrawnTestFigure(const TWindowFields& fields)
{
    StimulusImage image(StimulusSize, StimulusSize);
    DrawTestFigure(image, fields);
    return image;
}

StimulusImage DrawnComparison(const TWindowFields& fields)
{
    StimulusImage image(StimulusSize, StimulusSize);
    DrawComparison(image, fields);
    return image;
}

} // namespace

py::array_t<std::uint8_t> TestFigure(const py::kwargs& settings)
{
    const TWindowFields fields = FieldsFromSettings(settings, "test_figure");
    return PixelArray([&fields] {
        py::gil_scoped_release unlocked;
        return DrawnTestFigure(fields);
    }());
}

py::array_t<std::uint8_t> Comparison(py::handle length, py::handle height, const py::kwargs& settings)
{
    TWindowFields fields = FieldsFromSettings(settings, "comparison");
    fields.ComparisonLength() = SpinValue(length, "length");
    fields.ComparisonHeight() = SpinValue(height, "height");
    return PixelArray([&fields] {
        py::gil_scoped_release unlocked;
        return DrawnComparison(fields);
    }());
}

py::bytes Bmp(const py::kwargs& settings)
{
    const TWindowFields fields = FieldsFromSettings(settings, "bmp");
    const std::vector<std::uint8_t> file = [&fields] {
        py::gil_scoped_release unlocked;
        return EncodeBmp(DrawnTestFigure(fields));
    }();
    return {reinterpret_cast<const char*>(file.data()), file.size()};
}

void Save(py::handle path, const py::kwargs& settings)
{
    // The name's bytes serve as the file system's name and as the name shown
    // in a message, which turns them back into the str they came from.
    const std::string name = py::module_::import("os").attr("fsencode")(path).cast<std::string>();
    const TWindowFields fields = FieldsFromSettings(settings, "save");
    py::gil_scoped_release unlocked;
    WriteStimulusFile(std::filesystem::path(name), name, EncodeBmp(DrawnTestFigure(fields)));
}

std::int32_t ToInteger(py::handle text)
{
    return TextToInteger(FieldText(text, "text"));
}
