#include "paired_figures.h"

#include "canvas_steps.h"
#include "corner_fins.h"
#include "derived_values.h"
#include "extended_real.h"
#include "fin_geometry.h"
#include "int32_wrap.h"

void DrawStackedPair(StimulusImage& image, const TStimulusSettings& settings)
{
    const TDerivedValues d = DeriveValues(settings);
    // upperTop = MainTop - PairOffset, upperBottom = MainBottom - PairOffset,
    // lowerTop = MainTop + PairOffset, lowerBottom = MainBottom + PairOffset
    const std::int32_t upperTop = Sub32(d.MainTop, d.PairOffset);
    const std::int32_t upperBottom = Sub32(d.MainBottom, d.PairOffset);
    const std::int32_t lowerTop = Add32(d.MainTop, d.PairOffset);
    const std::int32_t lowerBottom = Add32(d.MainBottom, d.PairOffset);

    DrawMainLine(image, d.MainLeft, upperTop, d.SpanX, d.SpanY, d.FillColor);
    DrawMainLine(image, d.MainLeft, lowerTop, d.SpanX, d.SpanY, d.FillColor);

    SetFinPen(image, d.FinsShown, d.FinColor, settings.FinThickness);
    const std::int32_t dx = FinDX(settings.FinLength, settings.FinAngle);
    const std::int32_t dy = FinDY(settings.FinLength, settings.FinAngle);
    DrawCornerFins(image, d.MainLeft, upperTop, d.MainRight, upperBottom, dx, dy, fcAll);
    // The lower, inward figure: its fins mirrored, -dx.
    DrawCornerFins(image, d.MainLeft, lowerTop, d.MainRight, lowerBottom, Neg32(dx), dy, fcAll);

    if (d.FrameShown) {
        SetFramePen(image, d.FrameColor, settings.FrameThickness);
        DrawFrameOutline(image, d.MainLeft, upperTop, d.MainRight, upperBottom);
        DrawFrameOutline(image, d.MainLeft, lowerTop, d.MainRight, lowerBottom);
    }
}

TBrentanoColumns BrentanoColumns(std::int32_t spanX, std::int32_t finLength)
{
    TBrentanoColumns c;
    c.BrentanoShift = BankersHalf(finLength);
    // BrentanoLeft = 200 - spanX + BrentanoShift
    c.BrentanoLeft = Add32(Sub32(StimulusCentre, spanX), c.BrentanoShift);
    // BrentanoJoin = BrentanoLeft + spanX - 2
    c.BrentanoJoin = Sub32(Add32(c.BrentanoLeft, spanX), 2);
    // BrentanoRight = BrentanoLeft + 2 * spanX - 2
    c.BrentanoRight = Sub32(Add32(c.BrentanoLeft, Mul32(2, spanX)), 2);
    return c;
}

void DrawBrentanoFigure(StimulusImage& image, const TStimulusSettings& settings)
{
    const TDerivedValues d = DeriveValues(settings);
    const TBrentanoColumns c = BrentanoColumns(d.SpanX, settings.FinLength);

    DrawMainLine(image, c.BrentanoLeft, d.MainTop, d.SpanX, d.SpanY, d.FillColor);
    // As a line the right segment is one pixel longer than the left, so that
    // it reaches BrentanoRight, where its fins start; as a bar it stops a
    // column short of it.
    // rightSpan = SpanX + 1 as a line, SpanX as a bar; from BrentanoJoin + 1
    const std::int32_t rightSpan = d.LineMode ? Add32(d.SpanX, 1) : d.SpanX;
    DrawMainLine(image, Add32(c.BrentanoJoin, 1), d.MainTop, rightSpan, d.SpanY, d.FillColor);

    SetFinPen(image, d.FinsShown, d.FinColor, settings.FinThickness);
    const std::int32_t dx = FinDX(settings.FinLength, settings.FinAngle);
    const std::int32_t dy = FinDY(settings.FinLength, settings.FinAngle);
    DrawCornerFins(image, c.BrentanoLeft, d.MainTop, c.BrentanoJoin, d.MainBottom, dx, dy, fcAll);
    // The right end's inward fins: mirrored, -dx.
    DrawCornerFins(image, c.BrentanoRight, d.MainTop, c.BrentanoRight, d.MainBottom, Neg32(dx), dy,
                   fcTopRight | fcBottomRight);

    if (d.FrameShown) {
        SetFramePen(image, d.FrameColor, settings.FrameThickness);
        DrawFrameOutline(image, c.BrentanoLeft, d.MainTop, c.BrentanoJoin, d.MainBottom);
        DrawFrameOutline(image, c.BrentanoJoin, d.MainTop, c.BrentanoRight, d.MainBottom);
    }
}
