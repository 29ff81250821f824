#pragma once

#include "colour.h"
#include "pixel_store.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

enum TPenStyle { psSolid, psClear };

struct TStimulusPen {
    TPenStyle Style = psSolid;
    TColor Color = clBlack;
    std::int32_t Width = 1;
};

// Rows From up to To (not included) of an image; empty when From >= To.
struct TRowSpan {
    int From = 0;
    int To = 0;
    bool Empty() const { return From >= To; }
    friend bool operator==(TRowSpan, TRowSpan) = default;
};

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(TPoint, TPoint) = default;
};

// A raster of 8 bits each of red, green and blue, with the pen, brush and
// current position that the drawing operations use. Coordinates are 32-bit
// and may lie anywhere: whatever falls outside columns 0 .. Width-1 and rows
// 0 .. Height-1 is not painted. Every operation clips before it iterates, so
// it costs at most a few passes over the image whatever its coordinates.
class StimulusImage {
public:
    // Every pixel white; pen solid, black, 1 pixel; brush white; position (0, 0).
    StimulusImage(int width, int height);
    // The same with the pixels held in `pixels`, width * height * 3 bytes
    // that the caller owns and keeps for the image's life: a picture drawn
    // straight into a file's memory (EncodeBmpInPlace). Copies of the image
    // have memory of their own.
    StimulusImage(int width, int height, std::span<std::uint8_t> pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Every pixel's bytes: Height() rows top to bottom, each BytesPerLine()
    // bytes of Width() pixels of red, green, blue.
    std::span<const std::uint8_t> Bytes() const { return bits_.Bytes(); }
    // The bytes of row y alone.
    std::span<const std::uint8_t> Row(int y) const
    {
        return Bytes().subspan(static_cast<std::size_t>(y) * BytesPerLine(), static_cast<std::size_t>(BytesPerLine()));
    }
    int BytesPerLine() const { return 3 * width_; }
    // The bytes of Bytes() handed over, without a copy, to a caller that
    // keeps the picture beyond the image (an array of another language).
    // Only destroying the image is allowed afterwards.
    std::vector<std::uint8_t> TakeBytes() && { return std::move(bits_).Take(); }
    TRgb Pixel(int x, int y) const;
    // Whether every pixel is a grey, red, green and blue alike, as every
    // colour of grey levels 0 to 255 is: then the bytes read the same in
    // any order of the three, and a file that stores them in another order
    // copies whole rows. True until a colour that is not a grey is painted.
    bool AllGrey() const { return pattern_.empty(); }
    // The rows painted since the last call (or since the image was made),
    // and forgets them: a face that shows the image redraws only these, so
    // that a key that moves one line costs one line. A painted row may show
    // what it showed before; a row outside the span is unchanged.
    TRowSpan TakePaintedRows() { return std::exchange(painted_, TRowSpan{height_, 0}); }

    const TStimulusPen& Pen() const { return pen_; }
    TColor BrushColor() const { return brushColor_; }
    TPoint CurrentPosition() const { return position_; }

    void SetPenStyle(TPenStyle style) { pen_.Style = style; }
    void SetPenColor(TColor color) { pen_.Color = color; }
    // A negative width leaves the width as it was.
    void SetPenWidth(std::int32_t width);
    void SetBrushColor(TColor color) { brushColor_ = color; }

    void MoveTo(std::int32_t x, std::int32_t y);

    // Strokes from the current position to (x, y) with the pen, then moves
    // there. Width 0 or 1: from start to end, end excluded, one pixel per
    // column (or per row, when the segment is steeper than 45 degrees).
    // Width w >= 2: every pixel within w/2 of the segment. psClear paints
    // nothing but still moves. A segment of length zero paints nothing.
    void LineTo(std::int32_t x, std::int32_t y);

    // Fills columns x1 .. x2-2 and rows y1 .. y2-2 with the brush colour,
    // one column and one row less than the corners span; nothing when the
    // corners are 0 or 1 apart. The figures only ever fill with the clear pen,
    // so no outline is drawn whatever the pen. Corners given right-to-left or
    // bottom-to-top are swapped first, as the classic desktop canvas does.
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    // Fills columns x1 .. x2-1 and rows y1 .. y2-1 with the brush colour.
    void FillRect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

private:
    StimulusImage(int width, int height, PixelStore bits);

    // The one place that paints: columns fromX .. toX (both included) of row
    // y in `color`, after cutting them to the image. Every fill and stroke
    // goes through it.
    void PaintSpan(std::int64_t y, std::int64_t fromX, std::int64_t toX, TRgb color);
    // Whether row y is all `color`, so that painting it so changes nothing.
    bool RowIsAll(std::int64_t y, TRgb color) const;
    // Columns fromX .. toX of rows fromY .. toY, all included, cut to the image.
    void PaintBlock(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY, TRgb color);

    void StrokeThin(TPoint from, TPoint to);
    void StrokeWide(TPoint from, TPoint to);

    int width_;
    int height_;
    PixelStore bits_;
    // For each row, a run of its pixels known to be all one colour, as the
    // last paint of that row left it. Painting within that run in the same
    // colour changes nothing and is skipped, so a wide pen's strokes that
    // cover the same ground, as the strokes of a wide frame do, cost little
    // more than the first of them.
    struct TKnownRun {
        std::int64_t From, To; // columns, both included
        TRgb Color;
    };
    std::vector<TKnownRun> knownRuns_;
    // How many rows have a known run that is the whole row in white. When
    // every row has, painting white changes nothing: the clear with which
    // every drawing starts costs nothing on a new image.
    int whiteRows_;
    // The rows painted since TakePaintedRows last took them.
    TRowSpan painted_;
    // A row of pixels of one colour that is not a grey, copied from when a
    // span of that colour is painted: as fast as filling with one byte.
    // Empty until the first such span (AllGrey).
    std::vector<std::uint8_t> pattern_;
    TRgb patternColor_{};
    TStimulusPen pen_;
    TColor brushColor_ = clWhite;
    TPoint position_;
};
