#include "corner_fins.h"

#include "int32_wrap.h"

void DrawCornerFins(StimulusImage& image, std::int32_t left, std::int32_t top, std::int32_t right,
                    std::int32_t bottom, std::int32_t dx, std::int32_t dy, TFinCorners corners)
{
    const auto fin = [&](TFinCorner corner, std::int32_t x, std::int32_t y, std::int32_t toX, std::int32_t toY) {
        if ((corners & corner) == 0)
            return;
        image.MoveTo(x, y);
        image.LineTo(toX, toY);
    };
    // (left, top)     -> (left - dx, top - dy)
    fin(fcTopLeft, left, top, Sub32(left, dx), Sub32(top, dy));
    // (left, bottom)  -> (left - dx, bottom + dy)
    fin(fcBottomLeft, left, bottom, Sub32(left, dx), Add32(bottom, dy));
    // (right, top)    -> (right + dx, top - dy)
    fin(fcTopRight, right, top, Add32(right, dx), Sub32(top, dy));
    // (right, bottom) -> (right + dx, bottom + dy)
    fin(fcBottomRight, right, bottom, Add32(right, dx), Add32(bottom, dy));
}
