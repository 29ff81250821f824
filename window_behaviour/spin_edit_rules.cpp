/*
 * Converts spin edit text to a number and back, steps it, and filters typed characters; stepping
 * goes through both conversions, so it also normalises the text.
 */
#include "spin_edit_rules.h"

#include "int32_wrap.h"
#include "text_to_integer.h"

std::int32_t SpinEditValue(std::string_view text)
{
    return TryTextToInteger(text).value_or(0);
}

std::string SpinEditText(std::int32_t value)
{
    return std::to_string(value);
}

std::string SteppedText(std::string_view text, std::int32_t increment)
{
    // "007" stepped by 1 becomes "8", and "abc" becomes "1"; 2147483647 wraps to -2147483648.
    return SpinEditText(Add32(SpinEditValue(text), increment));
}

bool IsTypedIntoSpinEdit(char32_t character, std::u32string_view decimalSeparator)
{
    // Unicode's control characters (general category Cc).
    const bool control = character < 0x20 || (character >= 0x7F && character <= 0x9F);
    // Both Enter codes lie below 0x20, so they count as control characters unless excluded.
    const bool enter = character == U'\r' || character == U'\n';
    return (character >= U'0' && character <= U'9') || character == U'+' || character == U'-' ||
           decimalSeparator.find(character) != std::u32string_view::npos || (control && !enter);
}
