/*
 * Reads a monitor's resolution and work area and derives from them the window's whole-number
 * scale.
 */
#include "window_scale.h"

#include "layout_scale.h"

#include <shellscalingapi.h>

namespace {

HMONITOR MonitorAt(POINT point)
{
    // A point on no monitor counts as on the primary one, so there is always a monitor to ask.
    return MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY);
}

} // namespace

int MonitorDpi(POINT point)
{
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (SUCCEEDED(GetDpiForMonitor(MonitorAt(point), MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiX > 0)
        return static_cast<int>(dpiX);
    // Without an answer for the monitor, the screen's own value serves.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

SIZE MonitorWorkArea(POINT point)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorAt(point), &monitor);
    return {monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top};
}

int DesktopScale(int dpi, SIZE workArea, SIZE client, DWORD style, DWORD exStyle)
{
    // The frame as it is at 96 pixels per inch, where a layout pixel is a
    // device pixel.
    RECT outer{0, 0, client.cx, client.cy};
    // The frame grows the rectangle outwards to negative left and top, so the outer size is the
    // difference of the edges. FALSE: the window has no menu.
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    return WindowScale(dpi / 96.0, workArea.cx, workArea.cy, outer.right - outer.left, outer.bottom - outer.top);
}
