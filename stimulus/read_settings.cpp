/*
 * Window fields become plain settings structs, one statement per field, so the order of
 * conversion, and with it the first error raised, is fixed by the order of the lines. An exception
 * leaves before the return, so callers get no half-filled struct.
 */
#include "read_settings.h"

#include "text_to_integer.h"

TStimulusSettings ReadStimulusSettings(const TWindowFields& fields)
{
    TStimulusSettings settings;
    settings.MainLineLength = TextToInteger(fields.MainLineLength(), "MainLineLength");
    settings.MainLineWidth = TextToInteger(fields.MainLineWidth(), "MainLineWidth");
    settings.FrameBrightness = TextToInteger(fields.FrameBrightness(), "FrameBrightness");
    settings.FillBrightness = TextToInteger(fields.FillBrightness(), "FillBrightness");
    settings.FinBrightness = TextToInteger(fields.FinBrightness(), "FinBrightness");
    settings.FrameThickness = TextToInteger(fields.FrameThickness(), "FrameThickness");
    settings.FinThickness = TextToInteger(fields.FinThickness(), "FinThickness");
    settings.FinLength = TextToInteger(fields.FinLength(), "FinLength");
    settings.FinAngle = TextToInteger(fields.FinAngle(), "FinAngle");
    settings.PairGap = TextToInteger(fields.PairGap(), "PairGap");
    // The cast does no range check: a value outside the named kinds is carried on unchanged.
    settings.FigureKind = static_cast<TFigureKind>(fields.FigureKind());
    settings.FinPlacement = static_cast<TFinPlacement>(fields.FinPlacement());
    return settings;
}

TComparisonSettings ReadComparisonSettings(const TWindowFields& fields)
{
    TComparisonSettings settings;
    settings.ComparisonLength = fields.ComparisonLength();
    settings.ComparisonHeight = fields.ComparisonHeight();
    settings.FrameBrightness = TextToInteger(fields.FrameBrightness(), "FrameBrightness");
    settings.FillBrightness = TextToInteger(fields.FillBrightness(), "FillBrightness");
    // Called only for the exception it may throw; the struct has no member for the result. Its
    // place before FrameThickness decides which of two bad fields is reported.
    TextToInteger(fields.FinBrightness(), "FinBrightness");
    settings.FrameThickness = TextToInteger(fields.FrameThickness(), "FrameThickness");
    TextToInteger(fields.FinThickness(), "FinThickness");
    TextToInteger(fields.FinLength(), "FinLength");
    TextToInteger(fields.FinAngle(), "FinAngle");
    return settings;
}

std::int32_t ReadStartLength(const TWindowFields& fields, int draw)
{
    // Only the chosen field is converted, so bad text in the other one raises nothing here. Any
    // draw other than 0 takes the second.
    return draw == 0 ? TextToInteger(fields.FirstStartLength(), "FirstStartLength")
                     : TextToInteger(fields.SecondStartLength(), "SecondStartLength");
}
