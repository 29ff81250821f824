/*
 * Produces the two sides of a pixel comparison in one format, tightly packed rows of red, green
 * and blue from the top. ScreenPixels copies an area of the display through a 32-bit bitmap;
 * Blocks enlarges a raster in memory.
 */
#include "screen.h"

TScreenPixels ScreenPixels(const RECT& area)
{
    TScreenPixels pixels{area.right - area.left, area.bottom - area.top, {}};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.Width;
    // A negative height makes the rows run from top to bottom.
    info.bmiHeader.biHeight = -pixels.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.Width, pixels.Height, screen, area.left, area.top, SRCCOPY);
    // GDI may batch the BitBlt, so it is flushed before the bits are read directly.
    GdiFlush();
    const auto* bgrx = static_cast<const std::uint8_t*>(bits);
    pixels.Bytes.reserve(static_cast<std::size_t>(pixels.Width) * static_cast<std::size_t>(pixels.Height) * 3);
    // Rows of 32-bit pixels have no padding, so one index runs through them all; each pixel lies
    // as blue, green, red and an unused byte.
    for (std::size_t pixel = 0;
         pixel < static_cast<std::size_t>(pixels.Width) * static_cast<std::size_t>(pixels.Height); ++pixel)
        pixels.Bytes.insert(pixels.Bytes.end(), {bgrx[4 * pixel + 2], bgrx[4 * pixel + 1], bgrx[4 * pixel]});
    // A bitmap must not be deleted while it is selected into a context.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

TScreenPixels Blocks(const StimulusImage& raster, int scale)
{
    TScreenPixels pixels{raster.Width() * scale, raster.Height() * scale, {}};
    pixels.Bytes.reserve(static_cast<std::size_t>(pixels.Width) * static_cast<std::size_t>(pixels.Height) * 3);
    for (int y = 0; y < pixels.Height; ++y)
        for (int x = 0; x < pixels.Width; ++x) {
            // Integer division repeats the pixels: at scale 2, x of 0 and 1 both read column 0.
            const TRgb colour = raster.Pixel(x / scale, y / scale);
            pixels.Bytes.insert(pixels.Bytes.end(), {colour.Red, colour.Green, colour.Blue});
        }
    return pixels;
}
