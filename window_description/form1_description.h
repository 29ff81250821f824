#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The experiment window as plain data, with no toolkit: what window_description/form1.json
// says, compiled in (form1_description.cpp is generated from it when the
// build is configured). The desktop window builds itself from it, and the web
// page reads the same file when it is bundled. Its settings table is written
// out for the engine (TWindowFields), the scripts' names and the manual.

struct TBounds {
    int Left;
    int Top;
    int Width;
    int Height;
};

// A font that differs from the window font in colour and height only.
struct TFontDescription {
    std::uint32_t Rgb; // 0xRRGGBB
    int Height;
};

struct TControlDescription {
    // label, image, edit, spinEdit, radioGroup, button, bitBtn.
    std::string_view Kind;
    std::string_view Name;
    // In pixels of the client area, for a window font whose text is
    // TextHeight pixels high.
    TBounds Bounds;
    // A label's text, a button's caption, a radio group's frame caption.
    std::string_view Caption = {};
    // Position in the focus order; -1 for controls that take no focus.
    int Tab = -1;
    std::optional<TFontDescription> Font = std::nullopt;
    std::span<const std::string_view> Items = {};
    bool Visible = true;
    // The labels whose captions name a field or an image, in reading order,
    // and the label of its unit.
    std::span<const std::string_view> Labels = {};
    std::string_view Unit = {};
    // The label that tells how to use the control.
    std::string_view Hint = {};
    // An image's description for assistive technology: the choices and
    // fields whose captions and values it names, in that order.
    std::span<const std::string_view> Description = {};
    // The handlers that the control's events run ("Button1Click"): a click
    // of a button or a new choice of a radio group, and any change of a
    // field's or a spin edit's text. Empty for an event the window does not
    // handle.
    std::string_view OnClick = {};
    std::string_view OnChange = {};
    // The setting that the control holds ("FinAngle"), as a failure to
    // convert it names it.
    std::string_view Setting = {};
};

struct TWindowDescription {
    std::string_view Name;
    std::string_view Caption = {};
    int Left;
    int Top;
    int ClientWidth;
    int ClientHeight;
    // The text height of the window font for which the layout's numbers hold.
    int TextHeight;
    // The arrow buttons of a spin edit, held down: the first repeated step,
    // and every further one.
    int FirstRepeatMs;
    int RepeatIntervalMs;
    std::span<const TControlDescription> Controls;
};

const TWindowDescription& Form1Description();
