#pragma once

#include "form1_description.h"
#include "window_fields.h"

#include <QRect>
#include <QSize>

#include <cstdint>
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
    std::variant<QLabel * TForm1::*, TImage * TForm1::*, TButton * TForm1::*, TBitBtn * TForm1::*,
                 TBound<TEdit, std::string>, TBound<TSpinEdit, std::int32_t>, TBound<TRadioGroup, std::int32_t>>;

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
