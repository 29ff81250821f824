/*
 * Holds the raster and turns rectangles and strokes into painted row spans. Fills run from
 * Rectangle or FillRect through PaintBlock, while LineTo hands its segment to the thin or the wide
 * stroke; both ways end in PaintSpan. That method clips the span and updates the bytes together
 * with the row's known run, the count of white rows and the painted rows. These must stay in step,
 * because the shortcuts that skip painting rely on them.
 */
#include "stimulus_image.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

constexpr TRgb White{255, 255, 255};

std::size_t ByteCount(int width, int height)
{
    // Multiplied as size_t, since 40000 x 40000 x 3 would already overflow an int.
    return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 3;
}

std::span<std::uint8_t> Fitted(std::span<std::uint8_t> memory, std::size_t size)
{
    if (memory.size() < size)
        throw std::invalid_argument("the memory given for an image's pixels is too small");
    return memory.first(size);
}

} // namespace

StimulusImage::StimulusImage(int width, int height)
    : StimulusImage(width, height, PixelStore(ByteCount(width, height), 0xFF))
{
}

StimulusImage::StimulusImage(int width, int height, std::span<std::uint8_t> pixels)
    : StimulusImage(width, height, PixelStore(Fitted(pixels, ByteCount(width, height)), 0xFF))
{
}

// The runs and whiteRows_ declare each row white from the start, so `bits` must arrive filled with
// 255. The painted span starts as {height_, 0}, which is empty and lets min and max in PaintSpan
// widen it correctly.
StimulusImage::StimulusImage(int width, int height, PixelStore bits)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bits_(std::move(bits)),
      knownRuns_(static_cast<std::size_t>(height_), TKnownRun{0, width_ - 1, White}),
      whiteRows_(height_),
      painted_{height_, 0}
{
}

TRgb StimulusImage::Pixel(int x, int y) const
{
    const std::uint8_t* p = &bits_.Bytes()[static_cast<std::size_t>(y) * BytesPerLine() + 3 * x];
    return {p[0], p[1], p[2]};
}

void StimulusImage::SetPenWidth(std::int32_t width)
{
    if (width >= 0)
        pen_.Width = width;
}

void StimulusImage::MoveTo(std::int32_t x, std::int32_t y)
{
    position_ = {x, y};
}

void StimulusImage::LineTo(std::int32_t x, std::int32_t y)
{
    const TPoint from = position_;
    const TPoint to{x, y};
    // Moved before the early return, so a clear pen still moves. Without the zero-length test a
    // wide pen would paint a disc.
    position_ = to;
    if (pen_.Style == psClear || from == to)
        return;
    if (pen_.Width <= 1)
        StrokeThin(from, to);
    else
        StrokeWide(from, to);
}

void StimulusImage::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // FillRect excludes its end corner as well, so (2, 3)-(6, 5) fills columns 2 to 4 of row 3.
    // The subtraction is 64-bit because a corner may be the lowest 32-bit value.
    FillRect(x1, y1, std::int64_t{x2} - 1, std::int64_t{y2} - 1);
}

void StimulusImage::FillRect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    PaintBlock(x1, y1, x2 - 1, y2 - 1, ColorToRgb(brushColor_));
}

void StimulusImage::PaintBlock(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY, TRgb color)
{
    if (color == White && whiteRows_ == height_)
        return;
    const std::int64_t top = std::max<std::int64_t>(fromY, 0);
    const std::int64_t bottom = std::min<std::int64_t>(toY, height_ - 1);
    for (std::int64_t y = top; y <= bottom; ++y)
        PaintSpan(y, fromX, toX, color);
}

bool StimulusImage::RowIsAll(std::int64_t y, TRgb color) const
{
    const TKnownRun& known = knownRuns_[static_cast<std::size_t>(y)];
    return known.Color == color && known.From == 0 && known.To == width_ - 1;
}

void StimulusImage::PaintSpan(std::int64_t y, std::int64_t fromX, std::int64_t toX, TRgb color)
{
    if (y < 0 || y >= height_)
        return;
    fromX = std::max<std::int64_t>(fromX, 0);
    toX = std::min<std::int64_t>(toX, width_ - 1);
    if (fromX > toX)
        return;
    TKnownRun& known = knownRuns_[static_cast<std::size_t>(y)];
    const bool sameColor = known.Color == color;
    if (sameColor && known.From <= fromX && toX <= known.To)
        return;
    const bool wasWhite = RowIsAll(y, White);
    // A run of 3..5 grows to 3..8 when 6..8 is painted alike, but 7..9 leaves a gap at 6 and
    // replaces it. Forgetting a run costs only a repaint; claiming too much would lose pixels.
    if (sameColor && fromX <= known.To + 1 && toX + 1 >= known.From)
        known = {std::min(known.From, fromX), std::max(known.To, toX), color};
    else
        known = {fromX, toX, color};
    // Changes by -1, 0 or +1 as the row stops or starts being known as all white.
    whiteRows_ += static_cast<int>(RowIsAll(y, White)) - static_cast<int>(wasWhite);
    painted_ = {std::min(painted_.From, static_cast<int>(y)), std::max(painted_.To, static_cast<int>(y) + 1)};
    std::uint8_t* p = &bits_.Bytes()[static_cast<std::size_t>(y) * BytesPerLine() + 3 * fromX];
    const std::size_t count = static_cast<std::size_t>(toX - fromX + 1);
    if (color.Red == color.Green && color.Green == color.Blue) {
        // Greys, which is every colour of grey levels 0 to 255.
        std::memset(p, color.Red, 3 * count);
        return;
    }
    if (pattern_.empty() || patternColor_ != color) {
        // A whole row long, so that any clipped span fits.
        pattern_.resize(static_cast<std::size_t>(BytesPerLine()));
        for (std::size_t i = 0; i < pattern_.size(); i += 3) {
            pattern_[i] = color.Red;
            pattern_[i + 1] = color.Green;
            pattern_[i + 2] = color.Blue;
        }
        patternColor_ = color;
    }
    std::memcpy(p, pattern_.data(), 3 * count);
}
