#pragma once

#include <string>

// An error of the system: errno on POSIX, GetLastError()'s code on Windows.
#ifdef _WIN32
using SystemError = unsigned long;
#else
using SystemError = int;
#endif

// The system's own words for `error`, in UTF-8 and without a line end: the
// reason that a failure carries ("No such file or directory").
std::string Reason(SystemError error);

// The system's errors for a name that names no file (empty) and for one
// that it would not take as it is (holding a NUL character).
extern const SystemError NoSuchFile;
extern const SystemError InvalidName;
