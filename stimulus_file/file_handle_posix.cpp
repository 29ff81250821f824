#include "file_handle.h"

#include "file_errors.h"
#include "file_status.h"
#include "quiet_signals.h"
#include "system_errors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

[[noreturn]] void Fail(int error)
{
    throw EWriteError(ErrorCodeOf(error));
}

struct stat StatusOf(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        Fail(errno);
    return status;
}

} // namespace

FileHandle::FileHandle()
    : native_(-1)
{
}

FileHandle::FileHandle(FileHandle&& other) noexcept
    : native_(std::exchange(other.native_, -1))
{
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        if (IsOpen())
            ::close(native_);
        native_ = std::exchange(other.native_, -1);
    }
    return *this;
}

FileHandle::~FileHandle()
{
    if (IsOpen())
        ::close(native_);
}

bool FileHandle::IsOpen() const
{
    return native_ >= 0;
}

void FileHandle::Close()
{
    // After a failed close the descriptor is gone all the same (Linux): never retry.
    if (::close(std::exchange(native_, -1)) != 0)
        Fail(errno);
}

FileIdentity FileHandle::Identity() const
{
    return IdentityOf(StatusOf(native_));
}

std::uint64_t FileHandle::Size() const
{
    return static_cast<std::uint64_t>(StatusOf(native_).st_size);
}

void FileHandle::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    const QuietSignals quiet;
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(native_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            Fail(written < 0 ? errno : EIO);
        bytes = bytes.subspan(static_cast<std::size_t>(written));
        offset += static_cast<std::uint64_t>(written);
    }
}

void FileHandle::WriteWithin(std::span<const std::uint8_t> bytes, std::chrono::milliseconds stall,
                             std::chrono::steady_clock::time_point deadline)
{
    using namespace std::chrono;
    const QuietSignals quiet;
    // Never blocks: a full pipe answers EAGAIN, and poll waits for room.
    ::fcntl(native_, F_SETFL, ::fcntl(native_, F_GETFL) | O_NONBLOCK);
    while (!bytes.empty()) {
        const ssize_t written = ::write(native_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0 || errno != EAGAIN)
            Fail(written < 0 ? errno : EIO);
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        if (left <= milliseconds(0))
            Fail(ETIMEDOUT);
        pollfd ready{native_, POLLOUT, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min(stall, left).count()));
        if (polled == 0)
            Fail(ETIMEDOUT);
        if (polled < 0 && errno != EINTR)
            Fail(errno);
        // Ready, or an error or hang-up that the next write reports.
    }
}

void FileHandle::Flush()
{
    if (::fsync(native_) != 0)
        Fail(errno);
}

SystemError FileHandle::Lock(std::chrono::milliseconds wait)
{
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (::flock(native_, LOCK_EX | LOCK_NB) != 0) {
        // A file system without locks (some network shares): written
        // unlocked, as every other program writes there.
        const int error = errno;
        if (error == ENOLCK || error == EOPNOTSUPP)
            return 0;
        if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() >= giveUp)
            return error;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

bool FileHandle::ReserveRoom(std::uint64_t size)
{
    const QuietSignals quiet;
    // The process's limit on file sizes first: a write past it would fail
    // only after changing every byte before it.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur)
        Fail(EFBIG);
#ifdef __linux__
    if (::fallocate(native_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        Fail(errno);
#endif
    // Not posix_fallocate: where the file system cannot reserve, glibc's
    // stand-in reads the file, which a write-only one does not allow.
    return false;
}

void FileHandle::CutTo(std::uint64_t size)
{
    const QuietSignals quiet;
    if (::ftruncate(native_, static_cast<off_t>(size)) != 0)
        Fail(errno);
}
