#pragma once

#include "settings.h"
#include "stimulus_image.h"

#include <cstdint>

// The two figures that combine an outward and an inward figure. Both carry
// all their fins whatever the fin placement, take their extents from the
// outward angle (FinAngle) and mirror them for the inward fins.

// An outward figure PairOffset rows above the centre and an inward one
// PairOffset rows below it; all lines first, then all fins, then all frames.
void DrawStackedPair(StimulusImage& image, const TStimulusSettings& settings);

// The columns of the Brentano figure: two main lines end to end, sharing the
// middle vertex, the whole shifted right by half a fin length.
struct TBrentanoColumns {
    std::int32_t BrentanoShift; // BankersRound(FinLength / 2)
    std::int32_t BrentanoLeft;  // first column of the left segment
    std::int32_t BrentanoJoin;  // last column of the left segment: the middle vertex
    std::int32_t BrentanoRight; // anchor column of the right end
};

TBrentanoColumns BrentanoColumns(std::int32_t spanX, std::int32_t finLength);

// The left segment reads as an outward figure and the right as an inward one:
//
//   >--------<-------->      fins at BrentanoLeft, BrentanoJoin and BrentanoRight
void DrawBrentanoFigure(StimulusImage& image, const TStimulusSettings& settings);
