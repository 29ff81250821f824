/*
 * Opens files with patience for sharing violations, and finds an open handle's full path and the
 * identity of the file a name leads to. The path comes from the system's final-path call first and
 * from the object manager's name only when that call fails.
 */
#include "windows_files.h"

#include <windows.h>

#include <winternl.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr std::chrono::seconds SharingRetry{2};

// The name of an open file as the object manager knows it, where that is
// the DOS form "\??\C:\..." (wine's), made "\\?\C:\...".
std::wstring ObjectNameOf(HANDLE handle)
{
    std::wstring buffer(40000, L'\0');
    ULONG length = 0;
    const auto* name = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
    if (::NtQueryObject(handle, ObjectNameInformation, buffer.data(),
                        static_cast<ULONG>(buffer.size() * sizeof(wchar_t)), &length) != 0 ||
        !name->Buffer)
        return {};
    // Length is in bytes, so it is halved into characters.
    std::wstring path(name->Buffer, name->Length / sizeof(wchar_t));
    if (!path.starts_with(L"\\??\\"))
        return {};
    // Both prefixes are four characters long, so the change is made in place.
    path[1] = L'\\';
    path[2] = L'?';
    return path;
}

} // namespace

Opened OpenRetrying(const std::filesystem::path& path, unsigned long access, unsigned long share,
                    unsigned long disposition, unsigned long flags)
{
    const auto giveUp = std::chrono::steady_clock::now() + SharingRetry;
    // Only a sharing violation is tried again; success or any other error returns at once. The
    // deadline is checked after each try, so at least one is made.
    for (;;) {
        Opened opened{FileHandle(::CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr))};
        opened.error = opened.handle.IsOpen() ? 0 : ::GetLastError();
        if (opened.error != ERROR_SHARING_VIOLATION || std::chrono::steady_clock::now() >= giveUp)
            return opened;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

SystemError FinalPathOf(const FileHandle& handle, std::filesystem::path& path)
{
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(handle.Get(), final.data(), static_cast<DWORD>(final.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        // On success the length leaves out the NUL and is below the buffer's size; when the buffer
        // is too small, it is the size needed with the NUL, and the loop grows the buffer and asks
        // again.
        if (length > 0 && length < final.size()) {
            final.resize(length);
            path = final;
            return 0;
        }
        if (length == 0)
            break;
        final.resize(length);
    }
    // Wine's GetFinalPathNameByHandleW gives up beyond MAX_PATH characters,
    // which its object names do not.
    const SystemError error = ::GetLastError();
    // The error is saved before this query, whose own calls could overwrite it.
    const std::wstring name = ObjectNameOf(handle.Get());
    if (name.empty())
        return error;
    path = name;
    return 0;
}

bool IdentityAt(const std::filesystem::path& path, FileIdentity& identity)
{
    // Backup semantics let a folder be opened too, and a link is opened itself rather than
    // followed. Full sharing avoids hindering other programs' use of the file.
    const FileHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.IsOpen())
        return false;
    identity = file.Identity();
    return true;
}
