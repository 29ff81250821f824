#pragma once

#include "png_encoder.h"
#include "window_fields.h"

#include <vector>

// The two drawings that a stimulus file may hold.
enum class TDrawing { TestFigure, Comparison };

// What a PNG of the drawing records of how it was made, as its text chunks:
// the program and its version, the drawing, and each setting that the
// drawing reads, by the renderer's option names, with the text that the
// drawing converted, as given. Both the renderer and the Python module write
// these, so that a file says how to draw it again and the same settings give
// the same bytes from either.
std::vector<TPngText> DrawingRecord(const TWindowFields& fields, TDrawing drawing);
