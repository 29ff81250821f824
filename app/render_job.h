#pragma once

#include "file_format.h"
#include "window_fields.h"

#include <stdexcept>
#include <string>
#include <vector>

// What one run of the command-line renderer draws and where it writes it.
struct TRenderJob {
    TWindowFields Fields;    // the window's fields, as the options set them
    bool Comparison = false; // the comparison image rather than the test figure
    std::string Output;      // as given: ends in .bmp or .png
    TFileFormat Format = TFileFormat::Bmp;
    bool InfoOnly = false; // --help or --version: print InfoText and stop
    std::string InfoText;
};

// The command line does not say what to draw: an unknown option, a missing
// value, a choice that does not exist, no output file or one of another type.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments (the program's name first), as the system gives them:
// bytes on POSIX, UTF-8 on Windows. Each field option takes the text that the
// window's field would hold, unconverted: the drawing converts it exactly as
// the window does.
TRenderJob ParseRenderArguments(const std::vector<std::string>& arguments);
