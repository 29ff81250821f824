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
};
