#pragma once

#include "settings.h"
#include "stimulus_image.h"

// The inward or the outward figure into an image already cleared: the main
// line, then the fins at the corners that the fin placement and the kind
// select, then the frame. The outward figure swaps the one-sided placements:
// "top only" gives it the fins at the bottom corners, and "bottom only" those
// at the top.
void DrawSingleFigure(StimulusImage& image, const TStimulusSettings& settings);
