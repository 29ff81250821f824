#pragma once

#include "window_fields.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

// The keyword arguments of a drawing as the window's fields. Each numeric
// setting is an int (any object with __index__, such as numpy's integers),
// which must fit in 32 bits, or a str: the field's text, converted as the
// window converts it when the figure is drawn, so that a text that is not an
// integer fails the drawing with the window's message. `kind` and `fins` take
// the renderer's words. Fails with TypeError for a keyword that is not a
// setting or a value of another type, with ValueError for an int outside 32
// bits or a word that is not offered. `function` names the caller in them.
TWindowFields FieldsFromSettings(const pybind11::kwargs& settings, const char* function);

// A spin edit's value (the comparison's length or height): an int within 32
// bits, or a str converted as a field's text; a text that is not an integer
// fails with the window's message.
std::int32_t SpinValue(pybind11::handle value, const char* name);

// The field's text that a str holds, as UTF-8; TypeError for anything else.
std::string FieldText(pybind11::handle value, const char* name);

// The settings with their defaults as a signature's keywords
// ("kind='inward', fins='both', main_length=150, ..."), and one line of help
// for each, for the docstrings.
std::string SettingsSignature();
std::string SettingsHelp();
