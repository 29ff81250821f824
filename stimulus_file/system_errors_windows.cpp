/*
 * Carries Windows' error codes in std::error_code through a category of its own, whose message()
 * asks the system for its words in UTF-16, trims them and converts them to UTF-8.
 */
#include "system_errors.h"

#include <windows.h>

#include <string>

const SystemError NoSuchFile = ERROR_PATH_NOT_FOUND;
const SystemError InvalidName = ERROR_INVALID_NAME;
const SystemError TryAgain = ERROR_SHARING_VIOLATION;

namespace {

// Windows' errors with their words in UTF-8, whatever the code page.
class WindowsErrors : public std::error_category {
public:
    const char* name() const noexcept override { return "windows"; }

    std::string message(int code) const override
    {
        wchar_t* text = nullptr;
        // The system allocates the text and stores its address in `text`, hence the cast; inserts
        // such as %1 stay as they are, since no arguments are passed.
        const DWORD length = ::FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
            static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        // A failed call leaves `text` null and the length 0, which leads to the numbered message
        // below.
        std::wstring wide(text ? text : L"", length);
        ::LocalFree(text);
        while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
            wide.pop_back();
        if (wide.empty())
            return "system error " + std::to_string(code);
        const int size =
            ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
        std::string words(static_cast<std::size_t>(size), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), words.data(), size, nullptr,
                              nullptr);
        return words;
    }
};

} // namespace

bool RefusesNewFiles(SystemError error)
{
    return error == ERROR_ACCESS_DENIED;
}

std::error_code ErrorCodeOf(SystemError error)
{
    // Static because an error_code keeps only a pointer to its category.
    static const WindowsErrors category;
    return {static_cast<int>(error), category};
}
