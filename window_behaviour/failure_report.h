#pragma once

#include "form1_controls.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The error box's title: the name of the program's file without its folder,
// cut before its first ".", every character after the first in lower case
// ("EXPERIMENT.EXE" gives "Experiment"), by the system's rules of case that
// `lowerCase` applies.
std::string ProgramTitle(const std::filesystem::path& programFile,
                         const std::function<std::string(std::string_view)>& lowerCase);

// How a failure that ends an event handler is reported: the message with a
// "." appended unless it ends in one or in an ASCII character below it, then
// on a line of its own what the failure adds (a save that failed half-way
// says that the file is incomplete); titled after the program's file; and
// for a field that does not convert, the name of that field.
TFailureReport ReportOf(const std::exception& failure, const TForm1Controls& controls);
