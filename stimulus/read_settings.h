#pragma once

#include "settings.h"
#include "window_fields.h"

// Converts the test figure's settings in a fixed order (MainLineLength,
// MainLineWidth, FrameBrightness, FillBrightness, FinBrightness,
// FrameThickness, FinThickness, FinLength, FinAngle, PairGap, then the two
// choices FigureKind and FinPlacement) and stops at the first that is not an
// integer, with its EConvertError, which names the setting: only the first
// bad setting in that order is ever reported.
TStimulusSettings ReadStimulusSettings(const TWindowFields& fields);

// Converts the comparison's settings in a fixed order (ComparisonLength and
// ComparisonHeight, then FrameBrightness, FillBrightness, FinBrightness,
// FrameThickness, FinThickness, FinLength, FinAngle). The fins' settings are
// converted although the comparison has no fins, so a bad fin setting fails
// every comparison drawing too.
TComparisonSettings ReadComparisonSettings(const TWindowFields& fields);

// A trial's start length for the comparison: the first start length for the
// draw 0, the second for 1.
std::int32_t ReadStartLength(const TWindowFields& fields, int draw);
