#include "stimulus_image.h"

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
// at most one pass over the image. A stroke that covers the image's four
// corner pixels covers all of it and is filled in one go.
//
// Double precision is plenty here, and faster than the extended format:
// coordinates and widths are exact in it, and for strokes of any sensible
// size the runs come out far within a pixel of the true ones. Only strokes
// built from near-limit 32-bit values (a pen a billion pixels wide, nearly
// flat and a billion rows away) can lose enough to shift an edge by a few
// pixels, and then by the same pixels every time.
namespace {

using Real = double;

constexpr Real Nudge = 1.0 / 256;
constexpr Real Infinity = std::numeric_limits<Real>::infinity();

struct Interval {
    Real Low = Infinity; // empty until something is added
    Real High = -Infinity;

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

// The columns of a round end of the given radius centred at x, on a row e
// below its centre. (r - e)(r + e) keeps its precision where the row grazes
// the end, unlike r^2 - e^2.
Interval RoundEnd(Real x, Real radius, Real e)
{
    if (std::fabs(e) > radius)
        return {};
    const Real half = std::sqrt((radius - e) * (radius + e));
    return {x - half, x + half};
}

// The columns, on each row, of the points whose distance across the segment
// is at most the radius and whose projection falls on the segment. Both
// limits are linear in the row, so they are worked out once per stroke.
class StrokeBody {
public:
    StrokeBody(TPoint from, TPoint to, Real radius)
    {
        const Real dx = Real(to.X) - from.X;
        const Real dy = Real(to.Y) - from.Y;
        const Real length2 = dx * dx + dy * dy;
        x0_ = from.X;
        y0_ = from.Y;
        // Across: |dx e - dy t| <= radius * length, for t = x - from.X and
        // e = y - from.Y.
        if (dy != 0) {
            acrossSlope_ = dx / dy;
            acrossHalf_ = radius * std::sqrt(length2) / std::fabs(dy);
        } else {
            horizontal_ = true;
            radius_ = radius;
        }
        // Along: 0 <= dx t + dy e <= length^2.
        if (dx != 0) {
            alongSlope_ = -dy / dx;
            alongLength_ = length2 / dx;
        } else {
            vertical_ = true;
            dy_ = dy;
        }
    }

    Interval Row(Real y) const
    {
        const Real e = y - y0_;
        Interval across{-Infinity, Infinity};
        if (horizontal_) {
            if (std::fabs(e) > radius_)
                return {};
        } else {
            across = {acrossSlope_ * e - acrossHalf_, acrossSlope_ * e + acrossHalf_};
        }
        Interval along{-Infinity, Infinity};
        if (vertical_) {
            if (dy_ * e < 0 || dy_ * e > dy_ * dy_)
                return {};
        } else {
            const Real a = alongSlope_ * e;
            along = alongLength_ > 0 ? Interval{a, a + alongLength_} : Interval{a + alongLength_, a};
        }
        const Interval t = Intersect(across, along);
        return t.Empty() ? t : Interval{x0_ + t.Low, x0_ + t.High};
    }

private:
    Real x0_ = 0, y0_ = 0;
    bool horizontal_ = false, vertical_ = false;
    Real acrossSlope_ = 0, acrossHalf_ = 0, radius_ = 0;
    Real alongSlope_ = 0, alongLength_ = 0, dy_ = 0;
};

// The first and the last column whose sample point x + Nudge lies within a
// run starting or ending at x, cut to just outside the image. Once cut, the
// value fits an int, and rounding it by hand saves a library call per row.
std::int64_t FirstColumn(Real x, int width)
{
    const Real column = std::clamp<Real>(x - Nudge, -1, width);
    const auto truncated = static_cast<std::int64_t>(column);
    return truncated + (truncated < column ? 1 : 0);
}

std::int64_t LastColumn(Real x, int width)
{
    const Real column = std::clamp<Real>(x - Nudge, -1, width);
    const auto truncated = static_cast<std::int64_t>(column);
    return truncated - (truncated > column ? 1 : 0);
}

} // namespace

void StimulusImage::StrokeWide(TPoint from, TPoint to)
{
    if (Width() == 0 || Height() == 0)
        return;
    const Real radius = Real(Pen().Width) / 2;
    const StrokeBody body(from, to, radius);
    // The stroke's run on row y, in columns whose sample points it holds.
    const auto run = [&](std::int64_t y) {
        const Real sampleY = Real(y) + Nudge;
        const Interval columns = Hull(body.Row(sampleY), Hull(RoundEnd(from.X, radius, sampleY - from.Y),
                                                              RoundEnd(to.X, radius, sampleY - to.Y)));
        return columns.Empty() ? std::pair<std::int64_t, std::int64_t>{0, -1}
                               : std::pair{FirstColumn(columns.Low, Width()), LastColumn(columns.High, Width())};
    };
    const TRgb color = ColorToRgb(Pen().Color);

    const auto coversRow = [&](std::int64_t y) {
        const auto [fromX, toX] = run(y);
        return fromX <= 0 && toX >= Width() - 1;
    };
    if (coversRow(0) && coversRow(Height() - 1)) {
        PaintBlock(0, 0, Width() - 1, Height() - 1, color);
        return;
    }

    const Real topmost = std::min(from.Y, to.Y) - radius - 1;
    const Real bottommost = std::max(from.Y, to.Y) + radius + 1;
    const auto firstRow = static_cast<std::int64_t>(std::clamp<Real>(std::floor(topmost), 0, Height()));
    const auto lastRow = static_cast<std::int64_t>(std::clamp<Real>(std::ceil(bottommost), -1, Height() - 1));
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        if (RowIsAll(y, color))
            continue; // no need to work out the run
        const auto [fromX, toX] = run(y);
        PaintSpan(y, fromX, toX, color);
    }
}
