/*
 * Draws a figure into a white image made for that call, so no result holds pixels of an earlier
 * drawing.
 */
#include "drawn_images.h"

#include "derived_values.h"
#include "drawings.h"

StimulusImage TestFigureOf(const TWindowFields& fields)
{
    StimulusImage image = WhiteImage();
    DrawTestFigure(image, fields);
    return image;
}

StimulusImage ComparisonOf(const TWindowFields& fields)
{
    StimulusImage image = WhiteImage();
    DrawComparison(image, fields);
    return image;
}

StimulusImage ComparisonAt(std::int32_t length, TWindowFields fields)
{
    // `fields` is a copy, so the caller's comparison length stays as it was.
    fields.ComparisonLength() = length;
    return ComparisonOf(fields);
}

StimulusImage WhiteImage()
{
    return StimulusImage(StimulusSize, StimulusSize);
}
