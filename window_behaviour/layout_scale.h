#pragma once

// The window's layout on a desktop, whatever toolkit shows it.

// A position or size of the layout for a window font whose text is
// `textHeight` pixels high: scaled by textHeight / the description's text
// height (19), rounded.
int ScaledToFont(int designed, int textHeight);

// The window's scale: how many device pixels each pixel of its layout takes.
//
// It is a whole number, so that every pixel of a stimulus is a whole square
// block of screen pixels, never smoothed or spread over a neighbour: a
// fractional scale would show a 1-pixel line 1 or 2 pixels wide depending
// on where it falls. It is at most the screen's own scale (rounded down), so
// the window is never larger than the desktop asks for, and the largest at
// which the whole window, frame included (outerWidth x outerHeight, in
// layout pixels), fits the screen's available area (in device pixels), so
// that every setting can be reached. It is never below 1: on a screen too
// small even at 1 the window keeps its layout and is cut off.
int WindowScale(double screenScale, int availableWidth, int availableHeight, int outerWidth, int outerHeight);
