#pragma once

#include "colour.h"
#include "stimulus_image.h"

#include <cstdint>

// The drawing steps that every figure shares.

// Every pixel white, whatever pen the previous drawing left; then the pen
// colour black. Pen style, pen width and the current position stay.
void ClearStimulus(StimulusImage& image);

// One main line from (left, top): a filled bar of spanX-1 x spanY-1 pixels when
// spanY > 2, else a one-pixel line of spanX-1 pixels along row `top`.
// Leaves the brush in `color` and the pen clear (bar) or solid, 1 pixel,
// `color` (line).
void DrawMainLine(StimulusImage& image, std::int32_t left, std::int32_t top, std::int32_t spanX, std::int32_t spanY,
                  TColor color);

// The fins' pen: solid, `finColor`, `finThickness` wide; clear when the fins
// are not shown, so that their segments still move the current position but
// paint nothing. A negative thickness leaves the width as it was.
void SetFinPen(StimulusImage& image, bool finsShown, TColor finColor, std::int32_t finThickness);

// The frame's pen: solid, `frameColor`, `frameThickness` wide. Only called
// when the frame is shown.
void SetFramePen(StimulusImage& image, TColor frameColor, std::int32_t frameThickness);

// The closed outline through the four corner pixels, with the current pen.
// With a one-pixel pen it paints exactly the border of columns left .. right
// and rows top .. bottom, corners included; each corner is the first pixel of
// the next side:
//
//   (left, top) 1 1 1 1 2      1..4: the four LineTo calls, in order
//               4       2
//               4 3 3 3 3 (right, bottom)
void DrawFrameOutline(StimulusImage& image, std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom);
