#pragma once

#include "form1_components.h"
#include "form1_description.h"
#include "window_fields.h"

#include <QRect>
#include <QSize>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// A control that shows a setting: it takes its default from, and is read
// into, that member of TWindowFields.
template <typename Control, typename Value>
struct TBound {
    Control* TForm1Components::*control;
    Value TWindowFields::*field;
};

// The member of TForm1Components that holds a control; its type is the
// control's kind.
using TControlSlot =
    std::variant<QLabel * TForm1Components::*, TImage * TForm1Components::*, TButton * TForm1Components::*,
                 TBitBtn * TForm1Components::*, TBound<TEdit, std::string>, TBound<TSpinEdit, std::int32_t>,
                 TBound<TRadioGroup, std::int32_t>>;

// Where TForm1Components holds the control of the description named Name.
struct TControlMember {
    std::string_view Name;
    TControlSlot Control;
};

// Every member of TForm1Components, in the description's order
// (form1_members.cpp, written from the description when the build is
// configured, as TForm1Components is).
std::span<const TControlMember> Form1Members();

// One control of the window as laid out: where TForm1 holds it, and what the
// window's description (window_description/form1.json) says of it.
struct TControlRow {
    TControlSlot control;
    const TControlDescription& description;
};

// Every control of the window, in the order of creation. A description
// whose names or kinds do not match TForm1's members is a fault of the
// build, which this reports (std::logic_error) at the first call.
std::span<const TControlRow> Form1Layout();

// The client area and the text height of the window font for which the
// layout's numbers hold.
QSize DesignClientSize();
int DesignTextHeight();

// A position or size of the layout for a window font whose text is
// `textHeight` pixels high: scaled by textHeight / DesignTextHeight(),
// rounded.
QRect ScaledToFont(const TBounds& designed, int textHeight);
QSize ScaledToFont(const QSize& designed, int textHeight);
