#pragma once

#include "window_fields.h"

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

// The window's fields as the Python layer hands them over: a dict from the
// name of each control (the window's settings table's "control", such as
// "Edit11" or "RadioGroup1") to a field's text (str) or to an item index or
// spin value (int). Controls not named keep the window's defaults. Fails
// with ValueError for a name that is no control, or a value of the wrong
// type.
TWindowFields WindowFields(const pybind11::dict& values);

// A str as UTF-8: UnicodeEncodeError (a ValueError) for one that holds a
// lone surrogate, which no field can hold.
std::string Utf8(pybind11::handle text);
