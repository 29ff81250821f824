#include "single_figure.h"

#include "canvas_steps.h"
#include "corner_fins.h"
#include "derived_values.h"
#include "fin_geometry.h"
#include "int32_wrap.h"

namespace {

TFinCorners SelectedCorners(TFigureKind kind, TFinPlacement placement)
{
    const bool outward = kind == fkOutwardOnly;
    switch (placement) {
    case fpTopAndBottom:
        return fcAll;
    case fpTopOnly:
        return outward ? fcBottom : fcTop;
    case fpBottomOnly:
        return outward ? fcTop : fcBottom;
    }
    return 0;
}

} // namespace

void DrawSingleFigure(StimulusImage& image, const TStimulusSettings& settings)
{
    const TDerivedValues d = DeriveValues(settings);
    DrawMainLine(image, d.MainLeft, d.MainTop, d.SpanX, d.SpanY, d.FillColor);

    SetFinPen(image, d.FinsShown, d.FinColor, settings.FinThickness);
    // The inward figure takes its angle as 180 - FinAngle rather than
    // mirroring the outward one, so the two can differ by a pixel where a
    // reach lies within rounding of a half.
    const std::int32_t angle = settings.FigureKind == fkInwardOnly ? Sub32(180, settings.FinAngle) : settings.FinAngle;
    const std::int32_t dx = FinDX(settings.FinLength, angle);
    const std::int32_t dy = FinDY(settings.FinLength, angle);
    DrawCornerFins(image, d.MainLeft, d.MainTop, d.MainRight, d.MainBottom, dx, dy,
                   SelectedCorners(settings.FigureKind, settings.FinPlacement));

    if (d.FrameShown) {
        SetFramePen(image, d.FrameColor, settings.FrameThickness);
        DrawFrameOutline(image, d.MainLeft, d.MainTop, d.MainRight, d.MainBottom);
    }
}
