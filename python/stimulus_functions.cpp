#include "stimulus_functions.h"

#include "control_fields.h"
#include "derived_values.h"
#include "drawings.h"
#include "file_format.h"
#include "python_failures.h"
#include "read_settings.h"
#include "stimulus_file.h"
#include "text_to_integer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

using TDrawing = void (*)(StimulusImage& image, const TWindowFields& fields);

void ReadTestFigure(const TWindowFields& fields)
{
    ReadStimulusSettings(fields);
}

void ReadComparison(const TWindowFields& fields)
{
    ReadComparisonSettings(fields);
}

// `work` run without the GIL, a field that is not an integer named by its
// control.
template <typename Work>
auto Unlocked(const TWindowFields& fields, TReadFields read, Work work)
{
    try {
        py::gil_scoped_release unlocked;
        return work();
    } catch (const EConvertError& error) {
        const auto control = FailingControl(fields, read);
        if (!control)
            throw;
        throw EFieldFailure(std::string(*control), error);
    }
}

StimulusImage Drawn(TDrawing draw, const TWindowFields& fields)
{
    StimulusImage image(StimulusSize, StimulusSize);
    draw(image, fields);
    return image;
}

py::bytes Encoded(const py::dict& values, TFileFormat format)
{
    const TWindowFields fields = WindowFields(values);
    const std::vector<std::uint8_t> file =
        Unlocked(fields, ReadTestFigure, [&] { return EncodeImage(Drawn(DrawTestFigure, fields), format); });
    return {reinterpret_cast<const char*>(file.data()), file.size()};
}

} // namespace

TPixelBuffer TestFigure(const py::dict& values)
{
    const TWindowFields fields = WindowFields(values);
    return TPixelBuffer(Unlocked(fields, ReadTestFigure, [&] { return Drawn(DrawTestFigure, fields); }));
}

TPixelBuffer Comparison(const py::dict& values)
{
    const TWindowFields fields = WindowFields(values);
    return TPixelBuffer(Unlocked(fields, ReadComparison, [&] { return Drawn(DrawComparison, fields); }));
}

py::bytes Bmp(const py::dict& fields)
{
    return Encoded(fields, TFileFormat::Bmp);
}

py::bytes Png(const py::dict& fields)
{
    return Encoded(fields, TFileFormat::Png);
}

void Save(const py::bytes& name, const py::dict& values)
{
    // The name's bytes serve as the file system's name and as the name shown
    // in a message, which turns them back into the str they came from.
    const auto path = static_cast<std::string>(name);
    const TWindowFields fields = WindowFields(values);
    const TFileFormat format = FormatOfName(path).value_or(TFileFormat::Bmp);
    Unlocked(fields, ReadTestFigure, [&] {
        WriteStimulusFile(std::filesystem::path(path), path, EncodeImage(Drawn(DrawTestFigure, fields), format));
    });
}

std::int32_t ToInteger(const std::string& text)
{
    return TextToInteger(text);
}
