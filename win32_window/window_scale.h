#pragma once

#include <windows.h>

// The desktop's pixels per inch on the monitor that holds `point`.
int MonitorDpi(POINT point);

// How many device pixels each pixel of the layout takes on the monitor
// that holds `point` at `dpi` pixels per inch (layout_scale.h's rule): the
// desktop's scale rounded down, lower where the whole window (its client
// area `client` in layout pixels and a frame of `style`) would not fit the
// monitor's work area, never below 1.
int DesktopScale(POINT point, int dpi, SIZE client, DWORD style, DWORD exStyle);
