#include "stimulus_image.h"

#include "extended_real.h"

#include <algorithm>
#include <cmath>
#include <limits>

// A line of pen width w >= 2: every pixel whose sample point lies within w/2
// of the segment, which gives the stroke round ends. Round ends are what the
// classic desktop pen draws, and they let the four strokes of a wide frame,
// and a wide fin and its main line, meet without notches.
//
// A pixel's sample point is its centre nudged by 1/256 right and down. The
// nudge settles the centres that fall exactly on a stroke's edge, so a
// horizontal stroke of even width w covers w rows (one more above the line
// than below), not w + 1:
//
//   width 2 along row 5       width 3 along row 5
//     row 4  ######             row 4  ######
//     row 5  ######             row 5  ######
//                               row 6  ######
//
// The stroke is convex, so each row meets it in one run of pixels, which is
// worked out directly; only the image's rows are visited and each run is cut
// to the image before it is painted, so any width and any coordinates cost
// at most one pass over the image.
namespace {

constexpr Extended Nudge = 1.0L / 256;
constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();

struct Interval {
    Extended Low = Infinity; // empty until something is added
    Extended High = -Infinity;

    bool Empty() const { return Low > High; }
};

Interval Intersect(Interval a, Interval b)
{
    return {std::max(a.Low, b.Low), std::min(a.High, b.High)};
}

// The smallest interval holding both; the pieces of a convex stroke that
// meet one row always overlap or touch, so this is their union.
Interval Hull(Interval a, Interval b)
{
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return {std::min(a.Low, b.Low), std::max(a.High, b.High)};
}

Interval Shift(Interval a, Extended by)
{
    return a.Empty() ? a : Interval{a.Low + by, a.High + by};
}

// The t with low <= c * t <= high.
Interval Solve(Extended c, Extended low, Extended high)
{
    if (c == 0)
        return low <= 0 && 0 <= high ? Interval{-Infinity, Infinity} : Interval{};
    if (c < 0)
        return {high / c, low / c};
    return {low / c, high / c};
}

// The offsets t from a disk's centre along a row e below that centre.
Interval DiskRow(Extended radius, Extended e)
{
    if (std::fabs(e) > radius)
        return {};
    const Extended half = std::sqrt(radius * radius - e * e);
    return {-half, half};
}

std::int64_t ToColumn(Extended x, int width)
{
    return static_cast<std::int64_t>(std::clamp<Extended>(x, -1, width));
}

} // namespace

void StimulusImage::StrokeWide(TPoint from, TPoint to)
{
    const Extended radius = Extended(Pen().Width) / 2;
    const Extended dx = Extended(to.X) - from.X;
    const Extended dy = Extended(to.Y) - from.Y;
    const Extended length2 = dx * dx + dy * dy;
    const Extended reach = radius * std::sqrt(length2);

    const Extended topmost = std::min(from.Y, to.Y) - radius - 1;
    const Extended bottommost = std::max(from.Y, to.Y) + radius + 1;
    const auto firstRow = static_cast<std::int64_t>(std::clamp<Extended>(std::floor(topmost), 0, Height()));
    const auto lastRow = static_cast<std::int64_t>(std::clamp<Extended>(std::ceil(bottommost), -1, Height() - 1));

    const TRgb color = ColorToRgb(Pen().Color);
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        const Extended sampleY = Extended(y) + Nudge;
        const Extended e = sampleY - from.Y; // the row, measured from the start
        // The body: points (from.X + t, sampleY) whose distance across the
        // segment is at most radius and whose projection falls on it.
        const Interval body = Intersect(Solve(dy, dx * e - reach, dx * e + reach),
                                        Solve(dx, -dy * e, length2 - dy * e));
        const Interval aroundStart = Hull(body, DiskRow(radius, e));
        const Interval run = Hull(Shift(aroundStart, from.X), Shift(DiskRow(radius, sampleY - to.Y), to.X));
        if (run.Empty())
            continue;
        // Pixels x whose sample point x + Nudge lies within the run.
        PaintSpan(y, ToColumn(std::ceil(run.Low - Nudge), Width()), ToColumn(std::floor(run.High - Nudge), Width()),
                  color);
    }
}
