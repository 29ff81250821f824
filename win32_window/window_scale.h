#pragma once

#include <windows.h>

// The desktop's pixels per inch on the monitor that holds `point`.
int MonitorDpi(POINT point);

// The work area (the screen without the task bar) of the monitor that holds
// `point`, in device pixels.
SIZE MonitorWorkArea(POINT point);

// How many device pixels each pixel of the layout takes on a monitor of
// `dpi` pixels per inch and that work area (layout_scale.h's rule): the
// desktop's scale rounded down, lower where the whole window (its client
// area `client` in layout pixels and a frame of `style`) would not fit the
// work area, never below 1.
int DesktopScale(int dpi, SIZE workArea, SIZE client, DWORD style, DWORD exStyle);
