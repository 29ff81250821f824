#pragma once

#include "stimulus_image.h"
#include "window_fields.h"

#include <cstdint>

// The window's images as the engine draws them, each into a fresh image of
// the window's size: what a test expects the window, the renderer or the page
// to show. A field that is not an integer throws EConvertError, as in the
// window.
StimulusImage TestFigureOf(const TWindowFields& fields);
StimulusImage ComparisonOf(const TWindowFields& fields);
// The comparison at `length`, the other fields as in `fields`.
StimulusImage ComparisonAt(std::int32_t length, TWindowFields fields = {});

// An image that no drawing has painted: all white.
StimulusImage WhiteImage();
