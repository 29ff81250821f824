// The Windows branch of the stimulus file writer, with the POSIX branch's
// promises: a new or replaced file appears only complete and flushed to the
// disk; a read-only file, a folder or a file that another program holds open
// is refused; after any failure an earlier file keeps its contents.
#include "stimulus_file.h"

#include <windows.h>

#include <algorithm>
#include <random>

namespace {

// The system's own words for an error code, in UTF-8, without the line end.
std::string Reason(DWORD error)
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
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string reason(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), reason.data(), size, nullptr,
                          nullptr);
    return reason;
}

// An open file handle, closed when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle)
        : handle_(handle)
    {
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }
    HANDLE Get() const { return handle_; }
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes the handle held and takes `handle` instead.
    void Reset(HANDLE handle)
    {
        if (IsOpen())
            ::CloseHandle(handle_);
        handle_ = handle;
    }
    void Close() { Reset(INVALID_HANDLE_VALUE); }
    // Closes the handle; false when closing failed.
    bool CloseChecked()
    {
        const bool closed = ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

void WriteAll(HANDLE file, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        // WriteFile takes at most 4 GiB less one byte at a time.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 0x40000000));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr))
            throw EWriteError(Reason(::GetLastError()));
        if (written == 0)
            throw EWriteError(Reason(ERROR_WRITE_FAULT));
        bytes = bytes.subspan(written);
    }
}

// A new file beside the target, in the same folder so that it can be put in
// place by renaming; a short name, whatever the target's length. Removed
// again unless it has been put in place.
class TemporaryFile {
public:
    TemporaryFile(const std::filesystem::path& target, const std::string& shownName)
    {
        const std::filesystem::path folder = target.parent_path();
        std::random_device random;
        for (int attempt = 0; attempt < 100 && !file_.IsOpen(); ++attempt) {
            std::wstring name = L"~stimulus-";
            for (unsigned value = random(), digit = 0; digit < 8; ++digit, value >>= 4)
                name += L"0123456789abcdef"[value & 15];
            path_ = folder / (name + L".tmp");
            file_.Reset(
                ::CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            const DWORD error = ::GetLastError();
            if (!file_.IsOpen() && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                throw EFCreateError(shownName, Reason(error));
        }
        if (!file_.IsOpen())
            throw EFCreateError(shownName, Reason(ERROR_FILE_EXISTS));
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        file_.Close();
        if (!placed_)
            ::DeleteFileW(path_.c_str());
    }

    // Writes `bytes` and has them flushed to the disk, then closes the file.
    void WriteFlushed(std::span<const std::uint8_t> bytes)
    {
        WriteAll(file_.Get(), bytes);
        if (!::FlushFileBuffers(file_.Get()))
            throw EWriteError(Reason(::GetLastError()));
        if (!file_.CloseChecked())
            throw EWriteError(Reason(::GetLastError()));
    }

    // Puts the complete file in place of `target`. ReplaceFileW keeps the
    // earlier file's attributes and access rights; when it fails, the earlier
    // file is as it was.
    void PutInPlace(const std::filesystem::path& target, bool replacing, const std::string& shownName)
    {
        const BOOL done = replacing ? ::ReplaceFileW(target.c_str(), path_.c_str(), nullptr,
                                                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                    : ::MoveFileExW(path_.c_str(), target.c_str(),
                                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!done)
            throw EFCreateError(shownName, Reason(::GetLastError()));
        placed_ = true;
    }

private:
    std::filesystem::path path_;
    FileHandle file_{INVALID_HANDLE_VALUE};
    bool placed_ = false;
};

} // namespace

void WriteStimulusFile(const std::filesystem::path& givenPath, const std::string& shownName,
                       std::span<const std::uint8_t> bytes)
{
    if (givenPath.empty())
        throw EFCreateError(shownName, Reason(ERROR_PATH_NOT_FOUND));
    // A NUL would end the name early: the file would get another name.
    if (givenPath.native().find(L'\0') != std::wstring::npos)
        throw EFCreateError(shownName, Reason(ERROR_INVALID_NAME));
    // Resolved against the current folder once, as the system would: wine's
    // ReplaceFileW fails on relative names.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(givenPath, error);
    if (error)
        throw EFCreateError(shownName, Reason(static_cast<DWORD>(error.value())));
    const std::wstring& name = path.native();

    // A read-only file was made so on purpose and is not ours to replace, even
    // for an administrator (or for root, under wine). Opening the earlier file
    // for writing, shared with nobody, also refuses a folder and a file that
    // another program holds open.
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw EFCreateError(shownName, Reason(ERROR_ACCESS_DENIED));
    FileHandle earlier(
        ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!earlier.IsOpen()) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            throw EFCreateError(shownName, Reason(error));
    } else if (::GetFileType(earlier.Get()) != FILE_TYPE_DISK) {
        // A device or a pipe: written where it stands.
        WriteAll(earlier.Get(), bytes);
        return;
    }
    const bool replacing = earlier.IsOpen();
    earlier.Close();

    TemporaryFile file(path, shownName);
    file.WriteFlushed(bytes);
    file.PutInPlace(path, replacing, shownName);
}
