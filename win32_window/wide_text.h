#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Windows' texts are UTF-16, the window behaviour's UTF-8. A lone surrogate
// (a half of a character, which a paste can bring) becomes U+FFFD.
std::wstring Wide(std::string_view text);
std::string Utf8(std::wstring_view text);

// A window's text, whole.
std::wstring WindowText(HWND window);
