#include "pictures.h"

namespace {

// One shape of the glyph in its colours, or in black for the mask.
template <typename Shape>
void Fill(HDC context, bool mask, COLORREF inside, COLORREF outline, Shape shape)
{
    HBRUSH brush = CreateSolidBrush(mask ? RGB(0, 0, 0) : inside);
    HPEN pen = CreatePen(PS_SOLID, 1, mask ? RGB(0, 0, 0) : outline);
    HGDIOBJ oldBrush = SelectObject(context, brush);
    HGDIOBJ oldPen = SelectObject(context, pen);
    shape();
    SelectObject(context, oldBrush);
    SelectObject(context, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// The glyph's shapes, in eighteenths of its size.
void DrawGlyph(HDC context, int size, bool mask)
{
    const auto at = [size](LONG eighteenths) { return eighteenths * size / 18; };
    const COLORREF frame = RGB(64, 64, 64);
    // The door frame, and the door swung open towards the viewer.
    Fill(context, mask, RGB(40, 40, 40), frame, [&] { Rectangle(context, at(8), at(1), at(17), at(17)); });
    const POINT door[] = {{at(8), at(1)}, {at(13), at(3)}, {at(13), at(17)}, {at(8), at(16)}};
    Fill(context, mask, RGB(196, 148, 72), frame, [&] { Polygon(context, door, 4); });
    // The way out.
    const POINT arrow[] = {{at(1), at(9)},  {at(5), at(5)},  {at(5), at(7)}, {at(9), at(7)},
                           {at(9), at(11)}, {at(5), at(11)}, {at(5), at(13)}};
    const COLORREF green = RGB(0, 140, 0);
    Fill(context, mask, green, green, [&] { Polygon(context, arrow, 7); });
}

} // namespace

HICON CloseGlyph(int size)
{
    HDC screen = GetDC(nullptr);
    HDC context = CreateCompatibleDC(screen);
    HBITMAP colour = CreateCompatibleBitmap(screen, size, size);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    const RECT all{0, 0, size, size};
    // The colour picture on black, the mask black where it is drawn and
    // white (transparent) elsewhere.
    HGDIOBJ old = SelectObject(context, colour);
    FillRect(context, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawGlyph(context, size, false);
    SelectObject(context, mask);
    FillRect(context, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawGlyph(context, size, true);
    SelectObject(context, old);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(colour);
    DeleteObject(mask);
    DeleteDC(context);
    ReleaseDC(nullptr, screen);
    return icon;
}
