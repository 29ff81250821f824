#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The memory of an image's pixels: its own, or memory that its caller owns
// and keeps for the image's life, so that a picture can be drawn straight
// into a file's buffer. A copy always has memory of its own; a move keeps
// the memory where it is.
class PixelStore {
public:
    // `size` bytes of its own, each `fill`.
    PixelStore(std::size_t size, std::uint8_t fill);
    // The caller's `memory`, each byte set to `fill`.
    PixelStore(std::span<std::uint8_t> memory, std::uint8_t fill);

    PixelStore(const PixelStore& other);
    PixelStore& operator=(const PixelStore& other);
    // A vector's move keeps its buffer, so the bytes stay where they are.
    PixelStore(PixelStore&&) noexcept = default;
    PixelStore& operator=(PixelStore&&) noexcept = default;

    std::span<std::uint8_t> Bytes() const { return bytes_; }
    // The bytes as a vector: its own handed over without a copy, the
    // caller's copied. Only destroying the store is allowed afterwards.
    std::vector<std::uint8_t> Take() &&;

private:
    std::vector<std::uint8_t> own_;
    std::span<std::uint8_t> bytes_;
};
