#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

// Windows' own input, as the keyboard and the mouse give it (SendInput): it
// goes to the window in front, of this program or another.

// A virtual key, pressed and released, with the modifiers (VK_SHIFT,
// VK_CONTROL, VK_MENU) held around it; `extended` for the keys of the
// cursor block and the numeric keypad's Enter.
void SendKey(WORD key, const std::vector<WORD>& modifiers = {}, bool extended = false);
// Characters typed, each pressed and released.
void SendText(std::wstring_view characters);
// The left button pressed with the pointer at `point` on the screen, or
// released where the pointer is.
void SendMouseDown(POINT point);
void SendMouseUp();
// The middle of a window on the screen.
POINT MiddleOf(HWND window);
