#pragma once

#include <QMargins>
#include <QSize>

// Room left around the window's client area for the frame that the window
// manager adds (title bar and borders), in window pixels. The frame is only
// known once the window is shown, after the scale must be fixed; this is
// about the largest of the common desktops' frames.
inline constexpr QMargins FrameAllowance(8, 40, 8, 8);

// The window's scale: how many device pixels each pixel of its layout takes.
//
// It is a whole number, so that every pixel of a stimulus is a whole square
// block of screen pixels, never smoothed or spread over a neighbour: a
// fractional scale would show a 1-pixel line 1 or 2 pixels wide depending
// on where it falls. It is at most the screen's own scale (rounded down), so
// the window is never larger than the desktop asks for, and the largest at
// which the whole window, frame included (`outerSize`, in window pixels),
// fits the screen's available area (in device pixels), so that every
// setting can be reached. It is never below 1: on a screen too small even at
// 1 the window keeps its layout and is cut off.
int WindowScale(double screenScale, const QSize& availableDevicePixels, const QSize& outerSize);

// Has Qt use the window's scale on the screen where the window opens. Call
// before the application object exists: it measures the screen with a
// short-lived application of its own (the scale must be fixed before the
// real one is built) and sets Qt's scale for the next one. `argc` and `argv`
// are those that the application will be given.
void UseWindowScale(int& argc, char** argv);
