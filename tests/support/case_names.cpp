/*
 * Turns parameter values into text made of letters, digits and underscores, fit to stand in a
 * test's name. A number's sign becomes a word, and a text is spelt out byte by byte from the table
 * below or in hex.
 */
#include "case_names.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace {

constexpr std::pair<char, std::string_view> SpeltOut[] = {
    {' ', "Space"}, {'\t', "Tab"}, {'+', "Plus"}, {'-', "Minus"}, {'$', "Dollar"}, {'.', "Point"}, {',', "Comma"},
};

} // namespace

std::string CaseNumber(std::int64_t number)
{
    return number < 0 ? "Minus" + std::to_string(-number) : std::to_string(number);
}

std::string CaseText(std::string_view text)
{
    if (text.empty())
        return "Empty";
    std::string name;
    for (const char c : text) {
        const auto spelt =
            std::find_if(std::begin(SpeltOut), std::end(SpeltOut), [c](const auto& entry) { return entry.first == c; });
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            name += c;
        } else if (spelt != std::end(SpeltOut)) {
            name += spelt->second;
        } else {
            char hex[4];
            // Without the cast a signed char would be widened with its sign: byte 0xE9 must give
            // "_E9", which fills the buffer with its terminator.
            std::snprintf(hex, sizeof hex, "_%02X", static_cast<unsigned char>(c));
            name += hex;
        }
    }
    return name;
}
