#include "quoted_name.h"

#include <cstdio>

namespace {

// The length of the printable character at the start of `text`: a printable
// ASCII character, or a valid UTF-8 sequence of a character from U+00A0 on
// (the C1 controls below it are controls). 0 where there is none.
std::size_t PrintableLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first >= 0x20 && first < 0x7F)
        return 1;
    std::size_t length = 0;
    char32_t character = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        character = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        character = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        character = first & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        character = character << 6 | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and what lies beyond Unicode are no characters.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < smallest[length] || (character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF ||
        character < 0xA0)
        return 0;
    return length;
}

// A byte as $'...' shows it: the C escape of a control that has one, or
// its three octal digits.
std::string Escaped(unsigned char byte)
{
    static constexpr std::string_view controls = "\a\b\t\n\v\f\r", letters = "abtnvfr";
    if (const std::size_t at = controls.find(static_cast<char>(byte)); at != std::string_view::npos)
        return {'\\', letters[at]};
    char octal[5];
    std::snprintf(octal, sizeof octal, "\\%03o", byte);
    return octal;
}

} // namespace

std::string QuotedName(std::string_view name)
{
    if (name.empty())
        return "''";
    std::string quoted;
    while (!name.empty()) {
        if (name.front() == '\'') {
            quoted += "\\'";
            name.remove_prefix(1);
        } else if (std::size_t length = PrintableLength(name)) {
            quoted += '\'';
            do {
                quoted += name.substr(0, length);
                name.remove_prefix(length);
            } while (!name.empty() && name.front() != '\'' && (length = PrintableLength(name)) != 0);
            quoted += '\'';
        } else {
            quoted += "$'";
            do {
                quoted += Escaped(static_cast<unsigned char>(name.front()));
                name.remove_prefix(1);
            } while (!name.empty() && name.front() != '\'' && PrintableLength(name) == 0);
            quoted += '\'';
        }
    }
    return quoted;
}
