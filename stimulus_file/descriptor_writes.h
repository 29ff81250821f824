#pragma once

#include <chrono>
#include <cstdint>
#include <span>

// Writing all of `bytes` to an open file descriptor; both throw EWriteError
// with the system's reason when the write ends short.

// To a regular file: however long the disk takes.
void WriteAll(int fd, std::span<const std::uint8_t> bytes);

// To a descriptor opened with O_NONBLOCK (a pipe, a device): fails once
// `stall` passes without any byte taken.
void WriteWithin(int fd, std::span<const std::uint8_t> bytes, std::chrono::milliseconds stall);
