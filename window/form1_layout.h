#pragma once

#include "window_fields.h"

#include <QRect>
#include <QSize>
#include <Qt>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

class QLabel;
class TBitBtn;
class TButton;
class TEdit;
class TForm1;
class TImage;
class TRadioGroup;
class TSpinEdit;

// A control that shows a setting: it takes its default from, and is read
// into, that member of TWindowFields.
template <typename Control, typename Value>
struct TBound {
    Control* TForm1::*control;
    Value TWindowFields::*field;
};

// The member of TForm1 that holds a control; its type is the control's kind.
using TControlSlot =
    std::variant<QLabel* TForm1::*, TImage* TForm1::*, TButton* TForm1::*, TBitBtn* TForm1::*,
                 TBound<TEdit, std::string>, TBound<TSpinEdit, std::int32_t>, TBound<TRadioGroup, std::int32_t>>;

// A font that differs from the window font in colour and height only.
struct TFontEntry {
    Qt::GlobalColor colour;
    int height;
};

// One control of the window as laid out.
struct TControlRow {
    TControlSlot control;
    const char* name;
    // Left, Top, Width, Height for a window font 19 pixels high. A label
    // keeps its place and takes the size of its text.
    QRect bounds;
    // A label's text, a button's caption, a radio group's frame caption.
    const char* caption = nullptr;
    // Position in the focus order; -1 for controls that take no focus.
    int tab = -1;
    std::optional<TFontEntry> font = std::nullopt;
    std::span<const char* const> items = {};
    bool visible = true;
};

// Every control of the window, in the order of creation.
std::span<const TControlRow> Form1Layout();

inline constexpr QSize DesignClientSize(1008, 698);
inline constexpr int DesignTextHeight = 19;

// A position or size of the layout for a window font whose text is
// `textHeight` pixels high: scaled by textHeight / 19, rounded.
QRect ScaledToFont(const QRect& designed, int textHeight);
QSize ScaledToFont(const QSize& designed, int textHeight);
