/*
 * Converts a setting's text to a 32-bit signed integer. After leading spaces, a hexadecimal prefix
 * or a sign decides the base and the limit given to ParseDigits, which checks characters through
 * DigitValue. Failure travels as nullopt and becomes an exception only in TextToInteger.
 */
#include "text_to_integer.h"

#include "errors.h"

#include <string>

namespace {

int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // Refuses letters in decimal: 'a' gives 10, which is not below 10.
    return value < base ? value : -1;
}

// Digits to the end of the text, at least one; nullopt when the value would
// exceed `limit`.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, int base, std::uint64_t limit)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so the value never passes 16 * 4294967295 + 15 with the limits
        // used here and cannot wrap, however long the text.
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::int32_t> TryTextToInteger(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);

    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            const auto bits = ParseDigits(text.substr(prefix.size()), 16, 0xFFFFFFFFu);
            if (!bits)
                return std::nullopt;
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(*bits));
        }
    }

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A minus allows one more, for -2147483648; the negation below is done in 64 bits, where that
    // magnitude fits.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    const auto magnitude = ParseDigits(text, 10, limit);
    if (!magnitude)
        return std::nullopt;
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t TextToInteger(std::string_view text, std::string_view setting)
{
    if (const auto value = TryTextToInteger(text))
        return *value;
    throw EConvertError("'" + std::string(text) + "' は整数ではありません", setting);
}
