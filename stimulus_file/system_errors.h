#pragma once

#include <string>
#include <system_error>

// An error of the system: errno on POSIX, GetLastError()'s code on Windows.
#ifdef _WIN32
using SystemError = unsigned long;
#else
using SystemError = int;
#endif

// The error as the failures carry it: the number, for a program that acts
// on it, and the system's own words for it in UTF-8, without a line end
// ("No such file or directory"), as its message().
std::error_code ErrorCodeOf(SystemError error);

// The system's errors for a name that names no file (empty), for one that
// it would not take as it is (holding a NUL character), and for a file or
// name that another program holds for now (a lock, a name that kept
// changing): EAGAIN, ERROR_SHARING_VIOLATION.
extern const SystemError NoSuchFile;
extern const SystemError InvalidName;
extern const SystemError TryAgain;

// Whether `error`, from making a new file in a folder, says that the folder
// takes none from this user: its permissions, or an immutable folder
// (EACCES, EPERM; ERROR_ACCESS_DENIED). Any other error (a disk that
// breaks, one that is full) is not a reason to write an earlier file in
// place instead.
bool RefusesNewFiles(SystemError error);

// Ends a save before it has written anything: EFCreateError naming
// `shownName`, with `error` and, where the error alone would not tell it,
// what happened.
[[noreturn]] void Refuse(const std::string& shownName, SystemError error, const std::string& happened = {});
