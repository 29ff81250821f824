#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Parts of a parameterised case's name, which GoogleTest and CTest show in
// place of the parameter's bytes: letters, digits and underscores only.

// -7 as "Minus7", 150 as "150".
std::string CaseNumber(std::int64_t number);

// A text spelt out: letters and digits as they are, other bytes by name or
// as "_" and two hex digits: " 150" as "Space150", "-$96" as "MinusDollar96",
// "" as "Empty".
std::string CaseText(std::string_view text);
