#pragma once

#include <QMargins>
#include <QSize>

// Room left around the window's client area for the frame that the window
// manager adds (title bar and borders), in window pixels. The frame is only
// known once the window is shown, after the scale must be fixed; this is
// about the largest of the common desktops' frames.
inline constexpr QMargins FrameAllowance(8, 40, 8, 8);

// The window's scale, how many device pixels each pixel of its layout takes,
// by the rule of layout_scale.h: the whole window, frame included
// (`outerSize`, in window pixels), in the screen's available area (in
// device pixels).
int WindowScale(double screenScale, const QSize& availableDevicePixels, const QSize& outerSize);

// Has Qt use the window's scale on the screen where the window opens. Call
// before the application object exists: it measures the screen with a
// short-lived application of its own (the scale must be fixed before the
// real one is built) and sets Qt's scale for the next one. `argc` and `argv`
// are those that the application will be given.
void UseWindowScale(int& argc, char** argv);
