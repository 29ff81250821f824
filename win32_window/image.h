#pragma once

#include "stimulus_image.h"

#include <windows.h>

// The window class of the two images: a plain child window that the form
// paints.
const wchar_t* RegisterImageClass(HINSTANCE instance);

// Paints the raster at the control's top-left, each of its pixels a whole
// `scale` x `scale` block of device pixels, never smoothed.
void PaintRaster(HDC context, const StimulusImage& raster, int scale);
