#include "drawing_file.h"

#include "bmp_encoder.h"
#include "derived_values.h"
#include "drawings.h"

#include <span>

std::vector<std::uint8_t> DrawingFile(const TWindowFields& fields, TDrawing drawing, TFileFormat format)
{
    const auto draw = [&](StimulusImage& image) {
        if (drawing == TDrawing::Comparison)
            DrawComparison(image, fields);
        else
            DrawTestFigure(image, fields);
    };
    if (format == TFileFormat::Bmp) {
        // Drawn straight into the file's bytes, as the Python module's bmp()
        // does: the renderer is a process for each file, which pays for each
        // block of memory it takes in page faults, more than for the drawing.
        std::vector<std::uint8_t> file(BmpFileSize(StimulusSize, StimulusSize));
        StimulusImage image(StimulusSize, StimulusSize, std::span(file).subspan(BmpPixelOffset));
        draw(image);
        EncodeBmpInPlace(image, file);
        return file;
    }
    StimulusImage image(StimulusSize, StimulusSize);
    draw(image);
    return EncodeImage(image, format, DrawingRecord(fields, drawing));
}
