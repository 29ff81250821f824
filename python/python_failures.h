#pragma once

#include <pybind11/pybind11.h>

#include <exception>

// Adds the module's own exception types, through which the failures reach
// the Python layer, which raises Python's exceptions from them:
//   FieldError(setting, message): the text of a setting ("FinAngle") is
//   not an integer;
//   FileError(errno, message, reason, incomplete): the file could not be
//   written; `incomplete` says that an earlier file, written in place, is
//   now incomplete, as the reason says too.
void AddFailureTypes(pybind11::module_& module);

// The engine's failures as those exceptions, each message as the window's
// error box shows it (its "." included); a conversion's failure of a text
// that is no setting's (to_integer) as ValueError. Registered once for the
// module: the one place where failures cross into Python.
void TranslateFailure(std::exception_ptr failure);
