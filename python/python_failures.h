#pragma once

#include "errors.h"

#include <pybind11/pybind11.h>

#include <exception>
#include <string>

// A field's text that is not an integer, with the control that holds it.
class EFieldFailure : public EConvertError {
public:
    EFieldFailure(std::string control, const EConvertError& failure)
        : EConvertError(failure.Message()),
          control_(std::move(control))
    {
    }
    const std::string& Control() const { return control_; }

private:
    std::string control_;
};

// Adds the module's own exception types, through which the failures reach
// the Python layer, which raises Python's exceptions from them:
//   FieldError(control, message): a field's text is not an integer;
//   FileError(errno, message, reason, incomplete): the file could not be
//   written; errno is None where the system gave words alone, and
//   `incomplete` says that an earlier file was being written in place.
void AddFailureTypes(pybind11::module_& module);

// The engine's failures as those exceptions, each message as the window's
// error box shows it (its "." included); a conversion's failure without a
// field (to_integer) as ValueError. Registered once for the module: the one
// place where failures cross into Python.
void TranslateFailure(std::exception_ptr failure);
