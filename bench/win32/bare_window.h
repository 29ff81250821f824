#pragma once

#include <windows.h>

// The floor that the Windows window's times are measured against: a bare
// Win32 window that shows a 400 x 400 bitmap at 1:1 and, at each Up or Down
// key, changes a row of it and repaints, with nothing of the experiment's.
// Its window class is BareWindowClass.
inline constexpr wchar_t BareWindowClass[] = L"MuellerLyerBareWindow";
HWND CreateBareWindow(HINSTANCE instance);
