#pragma once

#include "stimulus_image.h"

#include <cstdint>

// The corners of a main line that carry fins.
enum TFinCorner : unsigned {
    fcTopLeft = 1,
    fcBottomLeft = 2,
    fcTopRight = 4,
    fcBottomRight = 8,
};
using TFinCorners = unsigned;
inline constexpr TFinCorners fcTop = fcTopLeft | fcTopRight;
inline constexpr TFinCorners fcBottom = fcBottomLeft | fcBottomRight;
inline constexpr TFinCorners fcAll = fcTop | fcBottom;

// One fin per selected corner of the anchor rectangle, with the current pen,
// always in the order top-left, bottom-left, top-right, bottom-right; each is
// a MoveTo to its anchor and a LineTo to the anchor moved by the extents:
//
//   top-left     (left, top)      -> (left - dx, top - dy)
//   bottom-left  (left, bottom)   -> (left - dx, bottom + dy)
//   top-right    (right, top)     -> (right + dx, top - dy)
//   bottom-right (right, bottom)  -> (right + dx, bottom + dy)
void DrawCornerFins(StimulusImage& image, std::int32_t left, std::int32_t top, std::int32_t right,
                    std::int32_t bottom, std::int32_t dx, std::int32_t dy, TFinCorners corners);
