#pragma once

#include <cstdint>

// The test figure's kind: the items of "テスト図形の種類", in order.
enum TFigureKind : std::int32_t {
    fkInwardOnly = 0,
    fkOutwardOnly = 1,
    fkStackedPair = 2,
    fkBrentano = 3,
};

// Which corners of a single figure carry fins: the items of "矢羽", in order.
enum TFinPlacement : std::int32_t {
    fpTopAndBottom = 0,
    fpTopOnly = 1,
    fpBottomOnly = 2,
};

// The test figure's settings as converted from the window's fields. No value
// is limited to a range: zero, negative and huge values are drawn by the same
// formulas.
struct TStimulusSettings {
    std::int32_t MainLineLength = 0;
    std::int32_t MainLineWidth = 0;
    std::int32_t FrameBrightness = 0;
    std::int32_t FillBrightness = 0;
    std::int32_t FrameThickness = 0;
    std::int32_t FinThickness = 0;
    std::int32_t FinBrightness = 0;
    std::int32_t FinLength = 0;
    std::int32_t FinAngle = 0;
    std::int32_t PairGap = 0;
    TFigureKind FigureKind = fkInwardOnly;
    TFinPlacement FinPlacement = fpTopAndBottom;

    friend bool operator==(const TStimulusSettings&, const TStimulusSettings&) = default;
};

// The comparison figure's settings: its own length and height, and the frame
// and fill it shares with the test figure.
struct TComparisonSettings {
    std::int32_t ComparisonLength = 0;
    std::int32_t ComparisonHeight = 0;
    std::int32_t FrameBrightness = 0;
    std::int32_t FillBrightness = 0;
    std::int32_t FrameThickness = 0;

    friend bool operator==(const TComparisonSettings&, const TComparisonSettings&) = default;
};
