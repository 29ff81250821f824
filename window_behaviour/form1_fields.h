#pragma once

#include "form1_controls.h"
#include "window_fields.h"

// The fields as the window now shows them, as a drawing reads them: each
// field's text, each spin edit's value (0 for a text that is not an
// integer), each radio group's selected item.
TWindowFields ReadWindowFields(const TForm1Controls& controls);
