#pragma once

#include "pixel_buffer.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

// The extension's functions, which the Python layer calls with the window's
// fields (see control_fields.h) once it has checked the keywords. Each
// converts its arguments while it holds the GIL, then draws (and encodes,
// and writes) without it, so that threads draw in parallel. Nothing is kept
// between calls. A field's text that is not an integer fails as the window
// fails, at the first in its reading order (python_failures.h).

// The test figure as the window shows it.
TPixelBuffer TestFigure(const pybind11::dict& fields);

// The comparison figure of the spin edits' length and height, in the frame
// and fill of the settings, as the window shows it.
TPixelBuffer Comparison(const pybind11::dict& fields);

// The test figure's file: the 24-bit BMP that the window saves, or a PNG of
// the same pixels with the settings that drew it, as the renderer writes it.
pybind11::bytes Bmp(const pybind11::dict& fields);
pybind11::bytes Png(const pybind11::dict& fields);

// Saves the test figure as the file `name` (the bytes of os.fsencode()),
// through the window's safe writer: as a PNG when the name ends in ".png",
// as the renderer chooses, and as the window's BMP otherwise.
void Save(const pybind11::bytes& name, const pybind11::dict& fields);

// A field's text converted as the window converts it.
std::int32_t ToInteger(const pybind11::str& text);

// The keywords of the text chunks that a PNG of the drawing `image` ("test"
// or "comparison", as the renderer's --image names it) records, in their
// order: what a file must hold to be drawn again.
pybind11::list RecordKeywords(const std::string& image);
