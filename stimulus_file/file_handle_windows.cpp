/*
 * Wraps one native Windows handle, closing it when the object ends and turning failed system calls
 * into exceptions through Fail. INVALID_HANDLE_VALUE marks an object that owns nothing; moving
 * from a handle or closing it leaves that value behind, so nothing is closed twice. Lock differs
 * by returning its error, and ReserveRoom by answering false where the file system cannot reserve.
 */
#include "file_handle.h"

#include "file_errors.h"
#include "system_errors.h"

#include <windows.h>

#include <algorithm>
#include <thread>
#include <utility>

namespace {

[[noreturn]] void Fail(DWORD error)
{
    throw EWriteError(ErrorCodeOf(error));
}

BY_HANDLE_FILE_INFORMATION InformationOf(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information))
        Fail(::GetLastError());
    return information;
}

} // namespace

FileHandle::FileHandle()
    : native_(INVALID_HANDLE_VALUE)
{
}

FileHandle::FileHandle(FileHandle&& other) noexcept
    : native_(std::exchange(other.native_, INVALID_HANDLE_VALUE))
{
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    // Without this test a move onto itself would close the handle and then keep its dead value.
    if (this != &other) {
        if (IsOpen())
            ::CloseHandle(native_);
        native_ = std::exchange(other.native_, INVALID_HANDLE_VALUE);
    }
    return *this;
}

FileHandle::~FileHandle()
{
    // A failed close goes unreported here; only Close() tells of it.
    if (IsOpen())
        ::CloseHandle(native_);
}

bool FileHandle::IsOpen() const
{
    return native_ != INVALID_HANDLE_VALUE;
}

void FileHandle::Close()
{
    // Emptied before the result is known, so the destructor does not close it again after a
    // failure.
    if (!::CloseHandle(std::exchange(native_, INVALID_HANDLE_VALUE)))
        Fail(::GetLastError());
}

FileIdentity FileHandle::Identity() const
{
    const BY_HANDLE_FILE_INFORMATION information = InformationOf(native_);
    // The high half is widened before the shift: high 1 and low 2 give 0x100000002.
    return {information.dwVolumeSerialNumber,
            std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

std::uint64_t FileHandle::Size() const
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(native_, &size))
        Fail(::GetLastError());
    return static_cast<std::uint64_t>(size.QuadPart);
}

void FileHandle::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    // WriteFile may take less than asked, so the loop goes on from what was written: 2.5 GiB goes
    // as 1, 1 and 0.5 GiB if each chunk is taken whole.
    while (!bytes.empty()) {
        // WriteFile takes at most 4 GiB less one byte at a time.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 0x40000000));
        // Carries the position of this write, split in halves: offset 0x100000005 becomes Offset 5
        // and OffsetHigh 1.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD written = 0;
        if (!::WriteFile(native_, bytes.data(), chunk, &written, &at))
            Fail(::GetLastError());
        // A success that wrote nothing would otherwise repeat forever.
        if (written == 0)
            Fail(ERROR_WRITE_FAULT);
        bytes = bytes.subspan(written);
        offset += written;
    }
}

// Windows' pipes and devices are written as they come: a time limit would
// need overlapped writes, which a handle opened by name does not allow. They
// take no offset, so the one of a file changes nothing.
void FileHandle::WriteWithin(std::span<const std::uint8_t> bytes, std::chrono::milliseconds,
                             std::chrono::steady_clock::time_point)
{
    WriteAt(0, bytes);
}

void FileHandle::Flush()
{
    if (!::FlushFileBuffers(native_))
        Fail(::GetLastError());
}

SystemError FileHandle::Lock(std::chrono::milliseconds wait)
{
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    for (;;) {
        OVERLAPPED whole{};
        // Asks without blocking, since a blocking request could outlast the deadline.
        if (::LockFileEx(native_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
            return 0;
        const DWORD error = ::GetLastError();
        // A file system without locks: written unlocked, as every other
        // program writes there.
        if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION)
            return 0;
        // Only a lock held elsewhere is worth another try. The deadline is checked after the
        // attempt, so a wait of zero still tries once.
        if (error != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= giveUp)
            return error;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Sets the space allocated, not the file's length; a size below the current end would cut the
// file.
bool FileHandle::ReserveRoom(std::uint64_t size)
{
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (::SetFileInformationByHandle(native_, FileAllocationInfo, &allocation, sizeof allocation))
        return true;
    const DWORD error = ::GetLastError();
    // Not every file system reserves (wine does not).
    if (error == ERROR_CALL_NOT_IMPLEMENTED || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_PARAMETER ||
        error == ERROR_INVALID_FUNCTION)
        return false;
    Fail(error);
}

void FileHandle::CutTo(std::uint64_t size)
{
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFileInformationByHandle(native_, FileEndOfFileInfo, &end, sizeof end))
        Fail(::GetLastError());
}
