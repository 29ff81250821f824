/*
 * Builds the fixed part of a hidden name once, cut to fit the length limit, and appends fresh
 * random characters to it on each call.
 */
#include "temporary_names.h"

#include <algorithm>
#include <random>

namespace {

constexpr std::size_t RandomLength = 6;

using Unit = std::filesystem::path::value_type;

// Whether `unit` continues a character begun before it.
bool Continues(Unit unit)
{
    if constexpr (sizeof(Unit) == 1)
        return (static_cast<unsigned char>(unit) & 0xC0) == 0x80; // UTF-8
    else
        return (static_cast<unsigned>(unit) & 0xFC00) == 0xDC00; // UTF-16's low surrogate
}

} // namespace

TemporaryNames::TemporaryNames(const std::filesystem::path& target, std::size_t maxLength)
{
    const auto& name = target.native();
    const std::size_t fixed = 2 + RandomLength;
    // The inner min keeps the unsigned subtraction from wrapping: a limit of 255 leaves 247 units
    // for the name, a limit of 5 leaves none.
    std::size_t keep = std::min(name.size(), maxLength - std::min(maxLength, fixed));
    while (keep > 0 && keep < name.size() && Continues(name[keep]))
        --keep;
    prefix_ = Unit('.') + name.substr(0, keep) + Unit('.');
}

std::filesystem::path TemporaryNames::Random() const
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    // The size counts the closing NUL, so 63 - 2 = 61 is the last letter's index.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    auto name = prefix_;
    for (std::size_t i = 0; i < RandomLength; ++i)
        name += Unit(letters[pick(random)]);
    return name;
}
