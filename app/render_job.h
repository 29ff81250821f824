#pragma once

#include "window_fields.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

// What one run of the command-line renderer draws and where it writes it.
struct TRenderJob {
    TWindowFields Fields;       // the window's fields, as the options set them
    bool Comparison = false;    // the comparison image rather than the test figure
    QString Output;             // ends in .bmp or .png
    bool Png = false;
    bool HelpOnly = false;      // --help: print HelpText and stop
    QString HelpText;
};

// The command line does not say what to draw: an unknown option, a missing
// value, a choice that does not exist, no output file or one of another type.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments (the program's name first). Each field option takes the
// text that the window's field would hold, unconverted: the drawing converts
// it exactly as the window does.
TRenderJob ParseRenderArguments(const QStringList& arguments);
