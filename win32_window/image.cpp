#include "image.h"

#include "window_class.h"

#include <vector>

const wchar_t* RegisterImageClass(HINSTANCE instance)
{
    static constexpr wchar_t ClassName[] = L"MuellerLyerImage";
    RegisterWindowClass(instance, ClassName, DefWindowProcW);
    return ClassName;
}

void PaintRaster(HDC context, const StimulusImage& raster, int scale)
{
    // A top-down DIB of 24 bits, blue, green, red: the raster's bytes as
    // they are when every pixel is a grey, as every figure's is, and
    // reordered otherwise. Its rows need no padding at a width that is a
    // multiple of 4.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = raster.Width();
    info.bmiHeader.biHeight = -raster.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const int stride = (raster.BytesPerLine() + 3) / 4 * 4;
    std::vector<std::uint8_t> reordered;
    const std::uint8_t* bits = raster.Bytes().data();
    if (!raster.AllGrey() || stride != raster.BytesPerLine()) {
        reordered.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(raster.Height()), 0);
        for (int y = 0; y < raster.Height(); ++y) {
            const auto row = raster.Row(y);
            std::uint8_t* to = reordered.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
            for (std::size_t x = 0; x + 2 < row.size(); x += 3) {
                to[x] = row[x + 2];
                to[x + 1] = row[x + 1];
                to[x + 2] = row[x];
            }
        }
        bits = reordered.data();
    }
    if (scale == 1) {
        SetDIBitsToDevice(context, 0, 0, static_cast<DWORD>(raster.Width()), static_cast<DWORD>(raster.Height()), 0, 0,
                          0, static_cast<UINT>(raster.Height()), bits, &info, DIB_RGB_COLORS);
        return;
    }
    SetStretchBltMode(context, COLORONCOLOR);
    StretchDIBits(context, 0, 0, raster.Width() * scale, raster.Height() * scale, 0, 0, raster.Width(), raster.Height(),
                  bits, &info, DIB_RGB_COLORS, SRCCOPY);
}
