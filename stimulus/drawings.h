#pragma once

#include "stimulus_image.h"
#include "window_fields.h"

// The two complete drawings. Each clears its image first, then reads and
// converts the fields it needs; a field that is not an integer ends the
// drawing there with EConvertError, leaving the image white.

// The test figure of the kind that FigureKind selects.
void DrawTestFigure(StimulusImage& image, const TWindowFields& fields);

// The comparison figure: a main line ComparisonLength long and
// ComparisonHeight high, without fins, in the test figure's fill and frame.
void DrawComparison(StimulusImage& image, const TWindowFields& fields);
