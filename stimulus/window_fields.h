#pragma once

#include "window_defaults.h"

#include <cstdint>
#include <string>

// What the drawings read from the window, as plain data: the texts of the
// fields Edit1 .. Edit13 exactly as they stand (UTF-8, untrimmed), the
// selected items of the two radio groups and the values of the two spin
// edits. The window and the command-line renderer both fill one of these, so
// both draw the same way. The initial values are the window's defaults
// (layout/form1.json).
struct TWindowFields {
    std::string Edit1 = WindowDefaults::Edit1;
    std::string Edit2 = WindowDefaults::Edit2;
    std::string Edit3 = WindowDefaults::Edit3;
    std::string Edit4 = WindowDefaults::Edit4;
    std::string Edit5 = WindowDefaults::Edit5;
    std::string Edit6 = WindowDefaults::Edit6;
    std::string Edit7 = WindowDefaults::Edit7;
    std::string Edit8 = WindowDefaults::Edit8;
    std::string Edit9 = WindowDefaults::Edit9;
    std::string Edit10 = WindowDefaults::Edit10;
    std::string Edit11 = WindowDefaults::Edit11;
    std::string Edit12 = WindowDefaults::Edit12;
    std::string Edit13 = WindowDefaults::Edit13;
    std::int32_t RadioGroup1ItemIndex = WindowDefaults::RadioGroup1;
    std::int32_t RadioGroup2ItemIndex = WindowDefaults::RadioGroup2;
    std::int32_t SpinEdit1Value = WindowDefaults::SpinEdit1;
    std::int32_t SpinEdit2Value = WindowDefaults::SpinEdit2;

    // The same fields by what they hold, for code outside the window:
    // fields.FinAngle() = "60" rather than fields.Edit11 = "60".
    std::string& MainLineLength() { return Edit1; }
    std::string& MainLineWidth() { return Edit2; }
    std::string& SavePath() { return Edit3; }
    std::string& FirstStartLength() { return Edit4; }
    std::string& FrameBrightness() { return Edit5; }
    std::string& FillBrightness() { return Edit6; }
    std::string& FrameThickness() { return Edit7; }
    std::string& FinThickness() { return Edit8; }
    std::string& FinBrightness() { return Edit9; }
    std::string& FinLength() { return Edit10; }
    std::string& FinAngle() { return Edit11; }
    std::string& PairGap() { return Edit12; }
    std::string& SecondStartLength() { return Edit13; }
    std::int32_t& FigureKind() { return RadioGroup1ItemIndex; }
    std::int32_t& FinPlacement() { return RadioGroup2ItemIndex; }
    std::int32_t& ComparisonLength() { return SpinEdit1Value; }
    std::int32_t& ComparisonHeight() { return SpinEdit2Value; }

    const std::string& MainLineLength() const { return Edit1; }
    const std::string& MainLineWidth() const { return Edit2; }
    const std::string& SavePath() const { return Edit3; }
    const std::string& FirstStartLength() const { return Edit4; }
    const std::string& FrameBrightness() const { return Edit5; }
    const std::string& FillBrightness() const { return Edit6; }
    const std::string& FrameThickness() const { return Edit7; }
    const std::string& FinThickness() const { return Edit8; }
    const std::string& FinBrightness() const { return Edit9; }
    const std::string& FinLength() const { return Edit10; }
    const std::string& FinAngle() const { return Edit11; }
    const std::string& PairGap() const { return Edit12; }
    const std::string& SecondStartLength() const { return Edit13; }
    std::int32_t FigureKind() const { return RadioGroup1ItemIndex; }
    std::int32_t FinPlacement() const { return RadioGroup2ItemIndex; }
    std::int32_t ComparisonLength() const { return SpinEdit1Value; }
    std::int32_t ComparisonHeight() const { return SpinEdit2Value; }
};
