#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A spin edit's text and value. It has no bounds: its value is any 32-bit
// integer, and stepping wraps around at the ends of that range. Its text is
// free text as far as the program is concerned (a paste is not filtered).

// The value of a spin edit's text: the text's integer, or 0 when the text is
// not an integer (empty, letters, a decimal point, out of range). Reading
// never fails.
std::int32_t SpinEditValue(std::string_view text);

// The text of a value: decimal, "-" before a negative one, no leading zeros
// and no "+".
std::string SpinEditText(std::int32_t value);

// The text after one step, as an arrow key or an arrow button gives it: the
// value plus `increment`, wrapping around at the ends of the 32-bit range.
// A text that is not an integer steps from 0.
std::string SteppedText(std::string_view text, std::int32_t increment);

// Whether a typed character goes into a spin edit: the digits, "+", "-", a
// character of the user's decimal separator, and control characters other
// than Enter (Backspace, the Ctrl combinations for copy, cut, paste and
// undo). Any other character, and Enter, is refused with the system's beep.
bool IsTypedIntoSpinEdit(char32_t character, std::u32string_view decimalSeparator);
