/*
 * Converts between UTF-8 and UTF-16 in two calls, the first to measure and the second to fill a
 * string of just that size. Lengths are passed explicitly, so embedded nulls survive and no
 * terminator is counted.
 */
#include "wide_text.h"

#include <climits>
#include <stdexcept>

namespace {

int Length(std::size_t size)
{
    // The Windows calls take an int, in which a larger size could turn negative, and -1 would mean
    // a null-terminated text.
    if (size > INT_MAX)
        throw std::length_error("a text of more than 2^31 units");
    return static_cast<int>(size);
}

} // namespace

std::wstring Wide(std::string_view text)
{
    // The Windows conversion calls fail on a length of 0, so an empty text is answered here.
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), Length(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), Length(text.size()), wide.data(), size);
    return wide;
}

std::string Utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), Length(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), Length(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring WindowText(HWND window)
{
    // One unit more for the terminator that GetWindowTextW writes: "12" gets room for 3, 2 are
    // copied, and the resize drops the rest.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
