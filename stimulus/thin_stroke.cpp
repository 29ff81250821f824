#include "stimulus_image.h"

#include "wide_uint.h"

#include <algorithm>
#include <cstdlib>

// A line of pen width 0 or 1: from start to end, end excluded. The longer
// axis of the segment (x when |dx| >= |dy|) is the major axis; at each major
// position from the start's up to, not including, the end's, one pixel is
// painted at the minor position nearest the true line. Where the true line
// passes exactly midway, the pixel nearer the start's row (or column) wins:
//
//   MoveTo(0, 0); LineTo(6, 2)          MoveTo(0, 0); LineTo(4, 1)
//     x 0123456                           x 01234
//     0 ##.....                           0 ###..    (x = 2 lies midway:
//     1 ..###..                           1 ...#.     row 0, nearer the start)
//     2 .....o   o = end, not painted
//
// The tie rule depends only on the distance from the start, so a segment and
// its mirror image (the left and right fins of a figure) paint mirrored
// pixels.
//
// Clipping: only the major positions inside the image are visited, and each
// visited pixel's minor position is computed exactly as for the unclipped
// line (pixels off the image on the minor axis are cut when painted), so a
// clipped line keeps exactly the pixels that the whole line would paint
// there, and any coordinates cost at most one pass across the image.
void StimulusImage::StrokeThin(TPoint from, TPoint to)
{
    const std::int64_t dx = std::int64_t{to.X} - from.X;
    const std::int64_t dy = std::int64_t{to.Y} - from.Y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t majorDelta = xMajor ? dx : dy;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t steps = std::llabs(majorDelta);
    const std::int64_t rise = std::llabs(minorDelta);
    const std::int64_t majorDir = majorDelta > 0 ? 1 : -1;
    const std::int64_t minorDir = minorDelta >= 0 ? 1 : -1;
    const std::int64_t major0 = xMajor ? from.X : from.Y;
    const std::int64_t minor0 = xMajor ? from.Y : from.X;
    const std::int64_t majorLimit = xMajor ? Width() : Height();

    // The steps k (0 <= k < steps) whose major position lies in the image.
    std::int64_t first = 0;
    std::int64_t last = steps - 1;
    if (majorDir > 0) {
        first = std::max(first, -major0);
        last = std::min(last, majorLimit - 1 - major0);
    } else {
        first = std::max(first, major0 - (majorLimit - 1));
        last = std::min(last, major0);
    }

    if (first > last)
        return;

    // offset(k) = round(k * rise / steps), halves toward the start, that is
    // floor((2 k rise + steps - 1) / (2 steps)). The first visited step needs
    // 66 bits when the segment spans the whole 32-bit range; from there the
    // quotient and remainder advance by 2 rise at a time, which is at most
    // one more unit of the quotient per step since rise <= steps.
    const std::int64_t denominator = 2 * steps;
    TProduct64 start = MultiplyFull(2 * static_cast<std::uint64_t>(first), static_cast<std::uint64_t>(rise));
    start.Low += static_cast<std::uint64_t>(steps - 1);
    start.High += start.Low < static_cast<std::uint64_t>(steps - 1) ? 1 : 0;
    std::uint64_t startRemainder = 0;
    auto offset = static_cast<std::int64_t>(DivideWide(start, static_cast<std::uint64_t>(denominator), &startRemainder));
    auto remainder = static_cast<std::int64_t>(startRemainder);

    // The pixels of a row are painted as one run, so that a flat line costs
    // one span rather than one call per pixel.
    const TRgb color = ColorToRgb(Pen().Color);
    std::int64_t runFrom = major0 + majorDir * first;
    for (std::int64_t k = first; k <= last; ++k) {
        const std::int64_t major = major0 + majorDir * k;
        const std::int64_t minor = minor0 + minorDir * offset;
        remainder += 2 * rise;
        const bool minorAdvances = remainder >= denominator;
        if (minorAdvances) {
            remainder -= denominator;
            ++offset;
        }
        if (!xMajor)
            PaintSpan(major, minor, minor, color);
        else if (minorAdvances || k == last)
            PaintSpan(minor, std::min(runFrom, major), std::max(runFrom, major), color);
        if (minorAdvances)
            runFrom = major + majorDir;
    }
}
