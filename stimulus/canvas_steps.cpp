/*
 * Sets the pen and brush and issues the canvas calls from which figures are composed. That state
 * stays in the image between steps, so order matters: the main line changes the pen, and a fin or
 * frame pen has to be set after it, before the strokes that use it.
 */
#include "canvas_steps.h"

#include "int32_wrap.h"

void ClearStimulus(StimulusImage& image)
{
    image.SetBrushColor(clWhite);
    image.FillRect(0, 0, image.Width(), image.Height());
    image.SetPenColor(clBlack);
}

void DrawMainLine(StimulusImage& image, std::int32_t left, std::int32_t top, std::int32_t spanX, std::int32_t spanY,
                  TColor color)
{
    image.SetPenStyle(psClear);
    image.SetBrushColor(color);
    // A spanY of 3 gives the thinnest bar, 2 rows high.
    if (spanY > 2) {
        // corners (left, top) and (left + spanX, top + spanY)
        image.Rectangle(left, top, Add32(left, spanX), Add32(top, spanY));
        return;
    }
    image.SetPenStyle(psSolid);
    image.SetPenWidth(1);
    image.SetPenColor(color);
    // Drawing stops short of the end point: from column 124 with a span of 151, columns 124 .. 273
    // are painted.
    image.MoveTo(left, top);
    // to (left + spanX - 1, top)
    image.LineTo(Sub32(Add32(left, spanX), 1), top);
}

void SetFinPen(StimulusImage& image, bool finsShown, TColor finColor, std::int32_t finThickness)
{
    image.SetPenStyle(finsShown ? psSolid : psClear);
    image.SetPenColor(finColor);
    image.SetPenWidth(finThickness);
}

void SetFramePen(StimulusImage& image, TColor frameColor, std::int32_t frameThickness)
{
    image.SetPenStyle(psSolid);
    image.SetPenColor(frameColor);
    image.SetPenWidth(frameThickness);
}

void DrawFrameOutline(StimulusImage& image, std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom)
{
    image.MoveTo(left, top);
    image.LineTo(right, top);
    image.LineTo(right, bottom);
    image.LineTo(left, bottom);
    image.LineTo(left, top);
}
