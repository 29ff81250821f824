#pragma once

#include "system_errors.h"

#include <chrono>
#include <cstdint>
#include <span>

// Which file an open handle leads to, whatever its names: device and inode
// on POSIX, volume serial number and file index on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

// An open file, folder or device: a descriptor on POSIX, a HANDLE on
// Windows, closed when it goes out of scope. Its methods are the steps that
// the writer takes on an open file; each throws EWriteError with the
// system's reason.
class FileHandle {
public:
#ifdef _WIN32
    using Native = void*; // HANDLE
#else
    using Native = int;
#endif
    FileHandle();
    explicit FileHandle(Native native)
        : native_(native)
    {
    }
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    ~FileHandle();

    Native Get() const
    {
        return native_;
    }
    bool IsOpen() const;
    // Closes now. A failed close (a delayed write error on some file
    // systems) throws; the handle is gone all the same.
    void Close();

    FileIdentity Identity() const;
    std::uint64_t Size() const;

    // Writes all of `bytes` at `offset` of a regular file, however long the
    // disk takes.
    void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // Writes all of `bytes` to a pipe or a device: fails once `stall` passes
    // without a byte taken, or at `deadline`, so that a reader that never
    // reads, or reads a page now and then, cannot hold the save.
    void WriteWithin(std::span<const std::uint8_t> bytes, std::chrono::milliseconds stall,
                     std::chrono::steady_clock::time_point deadline);
    // Has everything written so far put on the disk.
    void Flush();
    // Takes an exclusive lock on the whole file, held until the handle is
    // closed; waits up to `wait` for another program to let go of it. 0, or
    // the system's error (EWOULDBLOCK, ERROR_LOCK_VIOLATION: another
    // program held it all along).
    SystemError Lock(std::chrono::milliseconds wait);
    // Makes room for `size` bytes in the file where the file system can,
    // its length and contents left as they are, so that a full disk (or the
    // process's limit on file sizes) fails here rather than in the middle of
    // a write. False where the file system cannot reserve.
    bool ReserveRoom(std::uint64_t size);
    // Cuts the file to `size` bytes.
    void CutTo(std::uint64_t size);

private:
    Native native_;
};
