/*
 * Sends a whole buffer through POSIX write, which may take fewer bytes than asked. Both functions
 * cut the bytes taken off the front of the span and loop until it is empty, so an empty span makes
 * no system call. Failures leave through Fail as EWriteError.
 */
#include "descriptor_writes.h"

#include "file_errors.h"

#include <cerrno>
#include <poll.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(int error)
{
    throw EWriteError(std::error_code(error, std::generic_category()));
}

} // namespace

void WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write that returns 0 sets no errno, so EIO is reported instead of looping on without
        // progress.
        if (written <= 0)
            Fail(written < 0 ? errno : EIO);
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void WriteWithin(int fd, std::span<const std::uint8_t> bytes, std::chrono::milliseconds stall)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0 || errno != EAGAIN)
            Fail(written < 0 ? errno : EIO);
        pollfd ready{fd, POLLOUT, 0};
        // Each pass waits up to the full stall again, so it bounds one pause, not the whole call.
        const int polled = ::poll(&ready, 1, static_cast<int>(stall.count()));
        if (polled == 0)
            Fail(ETIMEDOUT);
        if (polled < 0 && errno != EINTR)
            Fail(errno);
        // Ready, or an error or hang-up that the next write reports.
    }
}
