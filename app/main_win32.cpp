#include "form1.h"

#include <commctrl.h>
#include <windows.h>

// The window's program on Windows. It reads no command line; the window is
// shown as the program was asked to start it (normal, maximized or
// minimized).
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    TForm1 Form1(instance);
    ShowWindow(Form1.Handle(), show);
    MSG message;
    while (!Form1.Closed() && GetMessageW(&message, nullptr, 0, 0) > 0)
        if (!Form1.PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    return 0;
}
