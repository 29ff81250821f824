#pragma once

#include "stimulus_image.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// A failure as the user is told of it: the error box's title and text, and
// the name under which assistive technology knows the field whose text
// failed (empty when the failure is no field's).
struct TFailureReport {
    std::string Title;
    std::string Text;
    std::string FieldName;
};

// What the window's behaviour (TForm1Behaviour) asks of a toolkit's window.
// Controls are named as in the window's description ("Edit6", "Image1");
// texts are UTF-8.
class TForm1Controls {
public:
    virtual ~TForm1Controls() = default;

    // The text of a field or spin edit, exactly as it stands.
    virtual std::string Text(std::string_view control) const = 0;
    // Gives a spin edit this text. When that changes its text, the control's
    // change event runs at once, nested in this call; when the text is the
    // same, nothing is raised.
    virtual void SetText(std::string_view control, const std::string& text) = 0;
    // The position of a radio group's selected item, from 0.
    virtual std::int32_t ItemIndex(std::string_view group) const = 0;

    // An image's raster to draw into, created white at the control's size
    // when it is first asked for. The control shows what a drawing leaves in
    // it, also when the drawing fails midway.
    virtual StimulusImage& Canvas(std::string_view image) = 0;
    // The raster shown; null until the image is first drawn into.
    virtual const StimulusImage* Picture(std::string_view image) const = 0;
    // What assistive technology is told that an image shows.
    virtual void Describe(std::string_view image, const std::string& description) = 0;

    // Makes a control the active one: it takes the keyboard focus (a field
    // with its text selected) unless it has it already; in a window that is
    // not active, when the window next becomes active.
    virtual void ActivateControl(std::string_view control) = 0;

    // A field's text as the file system's name of a file.
    virtual std::filesystem::path FileName(std::string_view field) const = 0;
    // The program's own file, whose name titles the error box.
    virtual std::filesystem::path ProgramFile() const = 0;
    // The text in lower case, as the system's own rules put it.
    virtual std::string LowerCase(std::string_view text) const = 0;

    // Shows a failure in a modal box and returns once the user has closed
    // it. Before the box appears, an arrow button held down is let go: it
    // steps no further.
    virtual void Report(const TFailureReport& report) = 0;
};
