#pragma once

#include <cstdint>
#include <string>

// What the drawings read from the window, as plain data: the texts of the
// fields Edit1 .. Edit13 exactly as they stand (UTF-8, untrimmed), the
// selected items of the two radio groups and the values of the two spin
// edits. The window and the command-line renderer both fill one of these, so
// both draw the same way. The initial values are the window's defaults.
struct TWindowFields {
    std::string Edit1 = "150";             // MainLineLength
    std::string Edit2 = "1";               // MainLineWidth
    std::string Edit3 = "c:\\stimulus.bmp"; // where the test figure is saved
    std::string Edit4 = "50";              // first start length of the comparison
    std::string Edit5 = "0";               // FrameBrightness
    std::string Edit6 = "255";             // FillBrightness
    std::string Edit7 = "1";               // FrameThickness
    std::string Edit8 = "1";               // FinThickness
    std::string Edit9 = "0";               // FinBrightness
    std::string Edit10 = "50";             // FinLength
    std::string Edit11 = "30";             // FinAngle
    std::string Edit12 = "150";            // PairGap
    std::string Edit13 = "250";            // second start length of the comparison
    std::int32_t RadioGroup1ItemIndex = 0; // FigureKind
    std::int32_t RadioGroup2ItemIndex = 0; // FinPlacement
    std::int32_t SpinEdit1Value = 150;     // ComparisonLength
    std::int32_t SpinEdit2Value = 1;       // ComparisonHeight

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
