#pragma once

#include "form1_controls.h"

#include <windows.h>

// The report of a failure: a box over `owner`, modal to it, with the stop
// icon, the text and one OK button. The window takes no input until it is
// dismissed. Assistive technology hears the box described by the name of
// the field whose text failed, if any.
void ShowErrorBox(HWND owner, const TFailureReport& report);
