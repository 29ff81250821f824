#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>

// The module's functions. Each converts its arguments while it holds the
// GIL, then draws (and encodes, and writes) without it, so that threads draw
// in parallel. Nothing is kept between calls.

// The test figure as the window shows it: (400, 400, 3) uint8, RGB.
pybind11::array_t<std::uint8_t> TestFigure(const pybind11::kwargs& settings);

// The comparison figure of `length` and `height`, in the frame and fill of
// the settings, as the window shows it.
pybind11::array_t<std::uint8_t> Comparison(pybind11::handle length, pybind11::handle height,
                                           const pybind11::kwargs& settings);

// The test figure's 24-bit BMP file, the bytes that the window saves.
pybind11::bytes Bmp(const pybind11::kwargs& settings);

// Saves the test figure's BMP as the file `path` (str, bytes or a path-like
// object, taken as os.fsencode() gives it) through the window's safe writer.
void Save(pybind11::handle path, const pybind11::kwargs& settings);

// A field's text converted as the window converts it.
std::int32_t ToInteger(pybind11::handle text);
