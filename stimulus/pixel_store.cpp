/*
 * Pixel bytes are reached through one span, which views either the store's own vector or the
 * caller's memory.
 */
#include "pixel_store.h"

#include <algorithm>
#include <utility>

PixelStore::PixelStore(std::size_t size, std::uint8_t fill)
    : own_(size, fill),
      bytes_(own_)
{
}

PixelStore::PixelStore(std::span<std::uint8_t> memory, std::uint8_t fill)
    : bytes_(memory)
{
    std::fill(bytes_.begin(), bytes_.end(), fill);
}

PixelStore::PixelStore(const PixelStore& other)
    : own_(other.bytes_.begin(), other.bytes_.end()),
      bytes_(own_)
{
}

PixelStore& PixelStore::operator=(const PixelStore& other)
{
    // The copy is complete before this store changes, so a failed allocation leaves it intact.
    PixelStore copy(other);
    return *this = std::move(copy);
}

std::vector<std::uint8_t> PixelStore::Take() &&
{
    if (bytes_.data() != own_.data())
        return {bytes_.begin(), bytes_.end()};
    return std::move(own_);
}
