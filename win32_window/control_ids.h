#pragma once

#include <string_view>

// The identifier of a control of the window (GetDlgItem), by its name in the
// window's description: FirstControlId and then one more for each control
// in the description's order. -1 for a name that the description does not
// have.
inline constexpr int FirstControlId = 100;
int ControlId(std::string_view name);
