#include "read_settings.h"

#include "text_to_integer.h"

TStimulusSettings ReadStimulusSettings(const TWindowFields& fields)
{
    TStimulusSettings settings;
    settings.MainLineLength = TextToInteger(fields.Edit1);
    settings.MainLineWidth = TextToInteger(fields.Edit2);
    settings.FrameBrightness = TextToInteger(fields.Edit5);
    settings.FillBrightness = TextToInteger(fields.Edit6);
    settings.FinBrightness = TextToInteger(fields.Edit9);
    settings.FrameThickness = TextToInteger(fields.Edit7);
    settings.FinThickness = TextToInteger(fields.Edit8);
    settings.FinLength = TextToInteger(fields.Edit10);
    settings.FinAngle = TextToInteger(fields.Edit11);
    settings.PairGap = TextToInteger(fields.Edit12);
    settings.FigureKind = static_cast<TFigureKind>(fields.RadioGroup1ItemIndex);
    settings.FinPlacement = static_cast<TFinPlacement>(fields.RadioGroup2ItemIndex);
    return settings;
}

TComparisonSettings ReadComparisonSettings(const TWindowFields& fields)
{
    TComparisonSettings settings;
    settings.ComparisonLength = fields.SpinEdit1Value;
    settings.ComparisonHeight = fields.SpinEdit2Value;
    settings.FrameBrightness = TextToInteger(fields.Edit5);
    settings.FillBrightness = TextToInteger(fields.Edit6);
    TextToInteger(fields.Edit9);
    settings.FrameThickness = TextToInteger(fields.Edit7);
    TextToInteger(fields.Edit8);
    TextToInteger(fields.Edit10);
    TextToInteger(fields.Edit11);
    return settings;
}
