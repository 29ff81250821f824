#include "read_settings.h"

#include "text_to_integer.h"

TStimulusSettings ReadStimulusSettings(const TWindowFields& fields)
{
    TStimulusSettings settings;
    settings.MainLineLength = TextToInteger(fields.MainLineLength());
    settings.MainLineWidth = TextToInteger(fields.MainLineWidth());
    settings.FrameBrightness = TextToInteger(fields.FrameBrightness());
    settings.FillBrightness = TextToInteger(fields.FillBrightness());
    settings.FinBrightness = TextToInteger(fields.FinBrightness());
    settings.FrameThickness = TextToInteger(fields.FrameThickness());
    settings.FinThickness = TextToInteger(fields.FinThickness());
    settings.FinLength = TextToInteger(fields.FinLength());
    settings.FinAngle = TextToInteger(fields.FinAngle());
    settings.PairGap = TextToInteger(fields.PairGap());
    settings.FigureKind = static_cast<TFigureKind>(fields.FigureKind());
    settings.FinPlacement = static_cast<TFinPlacement>(fields.FinPlacement());
    return settings;
}

TComparisonSettings ReadComparisonSettings(const TWindowFields& fields)
{
    TComparisonSettings settings;
    settings.ComparisonLength = fields.ComparisonLength();
    settings.ComparisonHeight = fields.ComparisonHeight();
    settings.FrameBrightness = TextToInteger(fields.FrameBrightness());
    settings.FillBrightness = TextToInteger(fields.FillBrightness());
    TextToInteger(fields.FinBrightness());
    settings.FrameThickness = TextToInteger(fields.FrameThickness());
    TextToInteger(fields.FinThickness());
    TextToInteger(fields.FinLength());
    TextToInteger(fields.FinAngle());
    return settings;
}
