#include "windows_files.h"

#include <windows.h>

#include <chrono>
#include <thread>

namespace {

constexpr std::chrono::seconds SharingRetry{2};

} // namespace

Opened OpenRetrying(const std::filesystem::path& path, unsigned long access, unsigned long share,
                    unsigned long disposition, unsigned long flags)
{
    const auto giveUp = std::chrono::steady_clock::now() + SharingRetry;
    for (;;) {
        Opened opened{FileHandle(::CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr))};
        opened.error = opened.handle.IsOpen() ? 0 : ::GetLastError();
        if (opened.error != ERROR_SHARING_VIOLATION || std::chrono::steady_clock::now() >= giveUp)
            return opened;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::filesystem::path FinalPathOf(const FileHandle& handle)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(handle.Get(), path.data(), static_cast<DWORD>(path.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

bool IdentityAt(const std::filesystem::path& path, FileIdentity& identity)
{
    const FileHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.IsOpen())
        return false;
    identity = file.Identity();
    return true;
}
