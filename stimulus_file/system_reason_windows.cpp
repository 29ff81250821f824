/*
 * Fetches the system's message for an error code in UTF-16, strips its line end and returns it in
 * UTF-8, or a numbered text where the system has none.
 */
#include "system_reason.h"

#include <windows.h>

const SystemError NoSuchFile = ERROR_PATH_NOT_FOUND;
const SystemError InvalidName = ERROR_INVALID_NAME;

std::string Reason(SystemError error)
{
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide(text ? text : L"", length);
    ::LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
        wide.pop_back();
    if (wide.empty())
        return "system error " + std::to_string(error);
    // The first call only measures: the size is in bytes of UTF-8, without a terminator because
    // the input's length is given, so the second call fills the string exactly.
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string reason(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), reason.data(), size, nullptr,
                          nullptr);
    return reason;
}
