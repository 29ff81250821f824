#include "derived_values.h"

#include "extended_real.h"
#include "int32_wrap.h"

TMainLinePlacement PlaceMainLine(std::int32_t length, std::int32_t width)
{
    TMainLinePlacement p;
    p.SpanX = Add32(length, 1);
    p.SpanY = Add32(width, 1);
    p.MainLeft = Sub32(StimulusCentre, BankersHalf(p.SpanX));
    p.MainTop = Sub32(StimulusCentre, BankersHalf(p.SpanY));
    p.MainRight = Sub32(Add32(p.MainLeft, p.SpanX), 2);
    p.MainBottom = Sub32(Add32(p.MainTop, p.SpanY), 2);
    p.LineMode = p.SpanY <= 2;
    return p;
}

TDerivedValues DeriveValues(const TStimulusSettings& settings)
{
    TDerivedValues d;
    static_cast<TMainLinePlacement&>(d) = PlaceMainLine(settings.MainLineLength, settings.MainLineWidth);
    d.FinsShown = settings.FinThickness > 0;
    d.FrameShown = settings.FrameThickness >= 1;
    d.FrameColor = GreyToColor(settings.FrameBrightness);
    d.FillColor = GreyToColor(settings.FillBrightness);
    d.FinColor = GreyToColor(settings.FinBrightness);
    d.PairOffset = BankersHalf(settings.PairGap);
    return d;
}
