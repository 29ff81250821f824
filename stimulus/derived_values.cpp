/*
 * Computes the positions, colours and visibility flags that the drawings need, from plain numbers
 * and without touching an image. The test figure's values are assembled from the same two helpers
 * that the comparison uses, so both follow the same rules.
 */
#include "derived_values.h"

#include "extended_real.h"
#include "int32_wrap.h"

TMainLinePlacement PlaceMainLine(std::int32_t length, std::int32_t width)
{
    TMainLinePlacement p;
    // SpanX = length + 1, SpanY = width + 1
    p.SpanX = Add32(length, 1);
    p.SpanY = Add32(width, 1);
    // MainLeft = 200 - round(SpanX / 2), MainTop = 200 - round(SpanY / 2)
    p.MainLeft = Sub32(StimulusCentre, BankersHalf(p.SpanX));
    // Halves go to the even neighbour, so widths 2 and 4 both start at row 198 (1.5 and 2.5 round
    // to 2), ending at rows 199 and 201.
    p.MainTop = Sub32(StimulusCentre, BankersHalf(p.SpanY));
    // MainRight = MainLeft + SpanX - 2, MainBottom = MainTop + SpanY - 2
    p.MainRight = Sub32(Add32(p.MainLeft, p.SpanX), 2);
    p.MainBottom = Sub32(Add32(p.MainTop, p.SpanY), 2);
    // The exact complement of DrawMainLine's spanY > 2; change both together.
    p.LineMode = p.SpanY <= 2;
    return p;
}

TFrameAndFill DeriveFrameAndFill(std::int32_t frameBrightness, std::int32_t fillBrightness, std::int32_t frameThickness)
{
    return {.FrameShown = frameThickness >= 1,
            .FrameColor = GreyToColor(frameBrightness),
            .FillColor = GreyToColor(fillBrightness)};
}

TDerivedValues DeriveValues(const TStimulusSettings& settings)
{
    TDerivedValues d;
    static_cast<TMainLinePlacement&>(d) = PlaceMainLine(settings.MainLineLength, settings.MainLineWidth);
    static_cast<TFrameAndFill&>(d) =
        DeriveFrameAndFill(settings.FrameBrightness, settings.FillBrightness, settings.FrameThickness);
    d.FinsShown = settings.FinThickness > 0;
    d.FinColor = GreyToColor(settings.FinBrightness);
    d.PairOffset = BankersHalf(settings.PairGap);
    return d;
}
