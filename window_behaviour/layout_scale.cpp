/*
 * Computes font-scaled lengths and the window's whole-number scale.
 */
#include "layout_scale.h"

#include "form1_description.h"

#include <algorithm>
#include <cmath>

int ScaledToFont(int designed, int textHeight)
{
    // Multiplying as double first keeps the fraction for rounding: 10 at text height 24 gives 240
    // / 19 = 12.6, so 13.
    return static_cast<int>(std::lround(double(designed) * textHeight / Form1Description().TextHeight));
}

int WindowScale(double screenScale, int availableWidth, int availableHeight, int outerWidth, int outerHeight)
{
    // A screen scale of 2.5 starts the search at 2.
    int scale = std::max(1, static_cast<int>(std::floor(screenScale)));
    while (scale > 1 && (outerWidth * scale > availableWidth || outerHeight * scale > availableHeight))
        --scale;
    return scale;
}
