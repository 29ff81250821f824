// TextToInteger against a model of its rules written apart from it: the
// grammar as a regular expression (RE2), the digits' value by std::from_chars
// and the 32-bit ranges by comparisons in 64 bits. Both must agree on
// accepting or rejecting every text and on the value, and a rejected text
// must fail with EConvertError quoting it exactly.
#include "errors.h"
#include "text_to_integer.h"

#include <re2/re2.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Spaces (code 32 only), then either an optional sign and decimal digits or a
// hexadecimal prefix and hex digits, then the end of the text. RE2 matches in
// linear time without recursion, so texts of any length are checked.
std::optional<std::int32_t> ModelValue(const std::string& text)
{
    static const RE2 integer(R"( *(?:([+-]?)([0-9]+)|(?:\$|0x|0X|x|X)([0-9A-Fa-f]+)))", RE2::Latin1);
    re2::StringPiece sign;
    re2::StringPiece decimal;
    re2::StringPiece hexadecimal;
    if (!RE2::FullMatch(text, integer, &sign, &decimal, &hexadecimal))
        return std::nullopt;

    const bool isHexadecimal = !hexadecimal.empty();
    const re2::StringPiece digits = isHexadecimal ? hexadecimal : decimal;
    std::uint64_t magnitude = 0;
    // Digits beyond 64 bits are beyond every 32-bit limit too.
    if (std::from_chars(digits.begin(), digits.end(), magnitude, isHexadecimal ? 16 : 10).ec != std::errc())
        return std::nullopt;

    if (isHexadecimal) {
        if (magnitude >= 0x1'0000'0000)
            return std::nullopt;
        // The 32 bits read as two's complement.
        const auto bits = static_cast<std::int64_t>(magnitude);
        return static_cast<std::int32_t>(bits >= 0x8000'0000 ? bits - 0x1'0000'0000 : bits);
    }
    if (magnitude > 0x8000'0000)
        return std::nullopt;
    const auto value = sign == "-" ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string Shown(const std::optional<std::int32_t>& value)
{
    return value ? std::to_string(*value) : "rejected";
}

[[noreturn]] void Fail(const std::string& text, const std::string& what)
{
    std::fprintf(stderr, "TextToInteger disagrees with the model for the text of %zu bytes:", text.size());
    for (const unsigned char c : text)
        std::fprintf(stderr, " %02x", c);
    std::fprintf(stderr, "\n  %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = ModelValue(text);

    const std::optional<std::int32_t> tried = TryTextToInteger(text);
    if (tried != expected)
        Fail(text, "TryTextToInteger gives " + Shown(tried) + ", the model " + Shown(expected));

    try {
        const std::int32_t value = TextToInteger(text);
        if (value != expected)
            Fail(text, "TextToInteger gives " + std::to_string(value) + ", the model " + Shown(expected));
    } catch (const EConvertError& error) {
        // what() is a C string: a text with a NUL byte is quoted up to that byte.
        const std::string message = ("'" + text + "' は整数ではありません").c_str();
        if (expected)
            Fail(text, "TextToInteger fails, the model gives " + Shown(expected));
        if (error.what() != message)
            Fail(text, std::string("TextToInteger fails with the message \"") + error.what() + "\"");
    }
    return 0;
}
