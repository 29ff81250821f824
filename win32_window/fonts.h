#pragma once

#include <windows.h>

#include <string>

// The window font: "ＭＳ Ｐゴシック", character set SHIFTJIS_CHARSET, where the
// system has it; otherwise the first that it has of the Japanese
// proportional gothics of the same pixel heights (Meiryo, Yu Gothic,
// IPAPGothic, which wine finds through fontconfig).
std::wstring WindowFontFace();

// A font of that face with characters `pixelHeight` device pixels high. The
// caller deletes it.
HFONT CreateWindowFont(const std::wstring& face, int pixelHeight);

// The text height of the face at the layout's own font height (19 pixels):
// the advance of an ideographic space, which the layout scales by.
int TextHeight(const std::wstring& face);
