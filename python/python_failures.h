#pragma once

#include <exception>

// The engine's failures as Python's exceptions, each with the message that
// the window shows (its "." included):
//   - a field that is not an integer: ValueError;
//   - a file that cannot be created or written: OSError(errno, message),
//     which Python makes the subclass that the errno names
//     (FileNotFoundError, PermissionError, IsADirectoryError ...).
// Registered once for the module: the one place where failures cross into
// Python.
void TranslateFailure(std::exception_ptr failure);
