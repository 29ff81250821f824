#pragma once

#include <windows.h>

// Registers a window class of this program, once: a later call finds it
// registered and changes nothing.
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HICON icon = nullptr,
                         HBRUSH background = nullptr);

// The window procedure of a class whose every window belongs to an object
// of type T, given to CreateWindowEx as its creation parameter: the window
// keeps the object (GWLP_USERDATA) and hands it each message from the first
// on, T::OnMessage(window, message, wParam, lParam).
template <typename T>
LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* object = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return object ? object->OnMessage(window, message, wParam, lParam)
                  : DefWindowProcW(window, message, wParam, lParam);
}
