#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The strict conversion of a field's text to a 32-bit signed integer:
//   - leading spaces (code 32 only) are skipped;
//   - decimal: an optional "+" or "-", then digits to the end of the text,
//     within -2147483648 .. 2147483647 (leading zeros allowed);
//   - hexadecimal: "$", "x", "X", "0x" or "0X", then hex digits to the end,
//     at most 32 bits, which are taken as a signed word ($FFFFFFFF is -1);
//     no sign before the prefix;
//   - anything else (empty, trailing characters, a lone sign or prefix) fails.
std::optional<std::int32_t> TryTextToInteger(std::string_view text);

// As TryTextToInteger, failing with EConvertError "'<text>' は整数ではありません",
// the text quoted exactly as given; the failure names `setting`, the setting
// whose text this is (EConvertError::Setting).
std::int32_t TextToInteger(std::string_view text, std::string_view setting = {});
