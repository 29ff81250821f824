#include "stimulus_functions.h"

#include "bmp_encoder.h"
#include "control_fields.h"
#include "derived_values.h"
#include "drawings.h"
#include "drawing_file.h"
#include "stimulus_file.h"
#include "text_to_integer.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

using TDraw = void (*)(StimulusImage& image, const TWindowFields& fields);

// `work` run without the GIL.
template <typename Work>
auto Unlocked(Work work)
{
    py::gil_scoped_release unlocked;
    return work();
}

StimulusImage Drawn(TDraw draw, const TWindowFields& fields)
{
    StimulusImage image(StimulusSize, StimulusSize);
    draw(image, fields);
    return image;
}

} // namespace

TPixelBuffer TestFigure(const py::dict& values)
{
    const TWindowFields fields = WindowFields(values);
    return TPixelBuffer(Unlocked([&] { return Drawn(DrawTestFigure, fields); }));
}

TPixelBuffer Comparison(const py::dict& values)
{
    const TWindowFields fields = WindowFields(values);
    return TPixelBuffer(Unlocked([&] { return Drawn(DrawComparison, fields); }));
}

py::bytes Bmp(const py::dict& values)
{
    const TWindowFields fields = WindowFields(values);
    // The picture is drawn straight into the bytes object that is returned
    // and encoded where it stands, so that a call takes one block of memory.
    // With the image's own as well, the two returned together at the end of
    // each call are given back to the system, and the next call pays for
    // taking them again in page faults, many times the drawing's time.
    const std::size_t size = BmpFileSize(StimulusSize, StimulusSize);
    auto file = py::reinterpret_steal<py::bytes>(PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(size)));
    if (!file)
        throw py::error_already_set();
    const std::span bytes(reinterpret_cast<std::uint8_t*>(PyBytes_AS_STRING(file.ptr())), size);
    Unlocked([&] {
        StimulusImage image(StimulusSize, StimulusSize, bytes.subspan(BmpPixelOffset));
        DrawTestFigure(image, fields);
        EncodeBmpInPlace(image, bytes);
    });
    return file;
}

py::bytes Png(const py::dict& values)
{
    const TWindowFields fields = WindowFields(values);
    const std::vector<std::uint8_t> file =
        Unlocked([&] { return DrawingFile(fields, TDrawing::TestFigure, TFileFormat::Png); });
    return {reinterpret_cast<const char*>(file.data()), file.size()};
}

void Save(const py::bytes& name, const py::dict& values)
{
    // The name's bytes serve as the file system's name and as the name shown
    // in a message, which turns them back into the str they came from.
    const auto path = static_cast<std::string>(name);
    const TWindowFields fields = WindowFields(values);
    const TFileFormat format = FormatOfName(path).value_or(TFileFormat::Bmp);
    Unlocked([&] {
        WriteStimulusFile(std::filesystem::path(path), path, DrawingFile(fields, TDrawing::TestFigure, format));
    });
}

std::int32_t ToInteger(const py::str& text)
{
    return TextToInteger(Utf8(text));
}

py::list RecordKeywords(const std::string& image)
{
    if (image != "test" && image != "comparison")
        throw py::value_error("image must be test or comparison, not '" + image + "'");
    py::list keywords;
    for (const TPngText& text :
         DrawingRecord(TWindowFields{}, image == "comparison" ? TDrawing::Comparison : TDrawing::TestFigure))
        keywords.append(text.Keyword);
    return keywords;
}
