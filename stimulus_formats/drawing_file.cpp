#include "drawing_file.h"

#include "derived_values.h"
#include "drawings.h"

std::vector<std::uint8_t> DrawingFile(const TWindowFields& fields, TDrawing drawing, TFileFormat format)
{
    StimulusImage image(StimulusSize, StimulusSize);
    if (drawing == TDrawing::Comparison)
        DrawComparison(image, fields);
    else
        DrawTestFigure(image, fields);
    return EncodeImage(image, format, DrawingRecord(fields, drawing));
}
