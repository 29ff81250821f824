/*
 * Shows a bitmap in a plain window and changes one row of it at a key. CreateBareWindow registers
 * the class once, creates the window and hangs a heap-allocated TBitmap on its user data. From
 * then on BareWindowProc finds the bitmap there, edits it at a key, copies it out at a paint and
 * frees it when the window goes.
 */
#include "bare_window.h"

#include <cstdint>
#include <vector>

namespace {

// At 24 bits a row takes 400 * 3 = 1200 bytes, a multiple of 4 as a DIB's rows must be, so Bits
// needs no padding. A width of 401 would need 1204 bytes a row, not 1203.
constexpr int Size = 400;

struct TBitmap {
    BITMAPINFO Info{};
    std::vector<std::uint8_t> Bits = std::vector<std::uint8_t>(Size * Size * 3, 255);
    int Length = 50;
};

LRESULT CALLBACK BareWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for the messages that arrive while CreateWindowExW still runs, before the bitmap is
    // attached; hence the checks below.
    auto* bitmap = reinterpret_cast<TBitmap*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_KEYDOWN:
        if (bitmap && (wParam == VK_UP || wParam == VK_DOWN)) {
            // One row, as the comparison line is: white, then black to its
            // new length.
            bitmap->Length += wParam == VK_UP ? 1 : -1;
            std::uint8_t* row = bitmap->Bits.data() + 199 * Size * 3;
            // The row is rewritten from column 0, so the first Up replaces the mark at columns 124
            // to 273 with 51 black pixels. A length below 0 leaves the row white, one above 400
            // black.
            for (int x = 0; x < Size; ++x)
                for (int channel = 0; channel < 3; ++channel)
                    row[3 * x + channel] = x < bitmap->Length ? 0 : 255;
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC context = BeginPaint(window, &paint);
        if (bitmap)
            SetDIBitsToDevice(context, 0, 0, Size, Size, 0, 0, 0, Size, bitmap->Bits.data(), &bitmap->Info,
                              DIB_RGB_COLORS);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the background as erased, so that no erasing comes before the bitmap is drawn.
        return 1;
    case WM_NCDESTROY:
        // The last message a window gets, after WM_DESTROY, so no paint can follow the delete.
        delete bitmap;
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

HWND CreateBareWindow(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // A second window in the same process finds the class registered and skips this.
    if (!GetClassInfoExW(instance, BareWindowClass, &windowClass)) {
        windowClass.lpfnWndProc = BareWindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = BareWindowClass;
        RegisterClassExW(&windowClass);
    }
    RECT outer{0, 0, Size, Size};
    // Grows the rectangle by borders and caption, leaving left and top negative, so that the
    // client area comes out at 400 x 400.
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExW(0, BareWindowClass, L"bare", WS_OVERLAPPEDWINDOW, 4, 13, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    auto* bitmap = new TBitmap;
    bitmap->Info.bmiHeader.biSize = sizeof bitmap->Info.bmiHeader;
    bitmap->Info.bmiHeader.biWidth = Size;
    // Negative for top-down rows: offset 199 * 1200 is then row 199 from the top, where a positive
    // height would show it as row 200.
    bitmap->Info.bmiHeader.biHeight = -Size;
    bitmap->Info.bmiHeader.biPlanes = 1;
    bitmap->Info.bmiHeader.biBitCount = 24;
    bitmap->Info.bmiHeader.biCompression = BI_RGB;
    // The first frame's mark, as the window's test figure has its main line.
    std::uint8_t* row = bitmap->Bits.data() + 199 * Size * 3;
    for (int x = 124; x < 274; ++x)
        row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = 0;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap));
    return window;
}
