#pragma once

#include "form1_controls.h"
#include "window_fields.h"

#include <cstdint>
#include <string>
#include <string_view>

// The fields as the window now shows them, as a drawing reads them: each
// field's text, each spin edit's value (0 for a text that is not an
// integer), each radio group's selected item.
TWindowFields ReadWindowFields(const TForm1Controls& controls);

// What a field or a spin edit shows when the window opens: the settings'
// defaults, a spin edit's value in decimal.
std::string DefaultText(std::string_view control);
// The item that a radio group has selected when the window opens.
std::int32_t DefaultItemIndex(std::string_view group);
