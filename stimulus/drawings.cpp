/*
 * Composes the two drawings from shared steps: clear the image, convert the fields to settings,
 * then paint. The test figure is handed to the routine for its kind, while the comparison places,
 * fills and frames its main line here.
 */
#include "drawings.h"

#include "canvas_steps.h"
#include "derived_values.h"
#include "paired_figures.h"
#include "read_settings.h"
#include "single_figure.h"

// The raster is 24 bits per pixel from its creation, so neither drawing needs
// a final conversion: what is drawn is what is saved.

void DrawTestFigure(StimulusImage& image, const TWindowFields& fields)
{
    ClearStimulus(image);
    const TStimulusSettings settings = ReadStimulusSettings(fields);
    // A kind that matches no case paints nothing, and the image stays white.
    switch (settings.FigureKind) {
    case fkInwardOnly:
    case fkOutwardOnly:
        DrawSingleFigure(image, settings);
        break;
    case fkStackedPair:
        DrawStackedPair(image, settings);
        break;
    case fkBrentano:
        DrawBrentanoFigure(image, settings);
        break;
    }
}

void DrawComparison(StimulusImage& image, const TWindowFields& fields)
{
    ClearStimulus(image);
    const TComparisonSettings settings = ReadComparisonSettings(fields);
    const TMainLinePlacement p = PlaceMainLine(settings.ComparisonLength, settings.ComparisonHeight);
    const TFrameAndFill f =
        DeriveFrameAndFill(settings.FrameBrightness, settings.FillBrightness, settings.FrameThickness);
    DrawMainLine(image, p.MainLeft, p.MainTop, p.SpanX, p.SpanY, f.FillColor);
    // Comes after the fill, which changes the pen. The outline runs through the bar's outermost
    // pixels, so a one-pixel frame covers its edge rather than enlarging it.
    if (f.FrameShown) {
        SetFramePen(image, f.FrameColor, settings.FrameThickness);
        DrawFrameOutline(image, p.MainLeft, p.MainTop, p.MainRight, p.MainBottom);
    }
}
